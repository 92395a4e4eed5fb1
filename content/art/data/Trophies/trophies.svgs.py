"""The small trophies beside the puzzle modes in the one-player mode list: gold, silver and
bronze cups on a 100 x 100 canvas, the cup in its upper left (see quorvel_puzzles.trophy)."""
import os
import sys

import quorvel_puzzles as P

OUT = sys.argv[1]
for metal in ("gold", "silver", "bronze"):
    with open(os.path.join(OUT, "%ssmall.png.svg" % metal), "w") as f:
        f.write(P.trophy(metal))
