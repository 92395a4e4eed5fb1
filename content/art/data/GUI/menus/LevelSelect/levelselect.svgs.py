"""The level selection's frame pictures, under ./data/GUI/menus/LevelSelect/, 281 x 169 each, all
drawn at the same place below the character buttons: the backdrop (seen only behind a level
whose picture is missing) and its two twins with the left or the right arrow lit."""
import os
import sys

import quorvel_style as S
from quorvel_style import INK, NIGHT, STEEL, HAZE, MIST, AMBER

OUT = sys.argv[1]
W, H = 281, 169


def arrow(cx, turn, lit):
    fill = AMBER if lit else HAZE
    return ('<path transform="translate(%d %d) rotate(%d)" d="M-8 -18 L10 0 L-8 18 Z" fill="%s" stroke="%s" '
            'stroke-width="3" stroke-linejoin="round"/>' % (cx, H // 2, turn, fill, INK))


def frame(lit_left, lit_right):
    body = ('<rect x="1.5" y="1.5" width="%d" height="%d" rx="6" fill="%s" stroke="%s" stroke-width="3"/>'
            % (W - 3, H - 3, NIGHT, STEEL))
    body += ('<rect x="40" y="30" width="%d" height="%d" rx="6" fill="none" stroke="%s" stroke-width="2" '
             'stroke-dasharray="8 6"/>' % (W - 80, H - 60, HAZE))
    body += S.text(W / 2, H / 2 - 4, "ARENA", 28, fill=MIST)
    body += S.text(W / 2, H / 2 + 22, "no picture", 17, fill=HAZE)
    body += arrow(20, 180, lit_left) + arrow(W - 20, 0, lit_right)
    return body


for name, left, right in (("Lv_Back.png", False, False), ("Lv_Back_LeftOn.png", True, False),
                          ("Lv_Back_RightOn.png", False, True)):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(S.svg(W, H, frame(left, right), "level selection frame"))
