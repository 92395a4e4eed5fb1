"""The nine ship pictures, 53 x 31, nose up, loaded with OFFBLACK as colour key (so the
background is left transparent and nothing is black). The drawings live in
content/lib/quorvel_ships.py so that portraits and win pictures can enlarge the same ships."""
import os
import sys

import quorvel_ships as ships
import quorvel_style as style

out = sys.argv[1]
for key, name in ships.SHIP_FILES.items():
    with open(os.path.join(out, name + ".svg"), "w") as f:
        f.write(style.svg(style.SHIP_W, style.SHIP_H, ships.ship_picture(key), "%s ship" % key.lower()))
