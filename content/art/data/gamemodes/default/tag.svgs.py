"""The tag match's plates in the mode list, under ./data/gamemodes/default/: Tag.png and its
focused twin Tag_On.png, 300 x 100, in the puzzle modes' plate style: a little scene of the it
ship, glowing, chasing another one, the mode's name and what it is about."""
import os
import sys

import quorvel_puzzles as P
import quorvel_style as S
from quorvel_style import INK, AMBER, DANGER

OUT = sys.argv[1]


def scene():
    pink = next(c for c in S.CHARACTERS if c.key == "KITTY").main
    sky = next(c for c in S.CHARACTERS if c.key == "SAMUI").main
    body = '<rect x="10" y="10" width="100" height="80" fill="%s"/>' % S.NIGHT
    # The it ship's glow and the dashes of its chase.
    body += '<circle cx="40" cy="58" r="17" fill="%s" fill-opacity="0.35"/>' % DANGER
    body += ('<path d="M50 48 Q64 38 74 34" fill="none" stroke="%s" stroke-width="3" stroke-dasharray="4 5" '
             'stroke-linecap="round"/>' % AMBER)
    body += P.ship(40, 56, pink, turn=45, scale=0.8, flame=True)
    body += P.ship(84, 32, sky, turn=60, scale=0.8, flame=True)
    body += ('<text x="64" y="80" font-family="%s" font-size="12" font-weight="bold" text-anchor="middle" '
             'fill="%s" stroke="%s" stroke-width="2" paint-order="stroke">IT</text>' % (S.FONT_FAMILY, AMBER, INK))
    return body


for name, focused in (("Tag.png", False), ("Tag_On.png", True)):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(P.mode_icon("TAG MATCH", "Pass the tag, survive", scene(), focused))
