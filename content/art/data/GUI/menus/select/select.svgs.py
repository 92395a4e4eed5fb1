"""The pictures of the mode list and the player count, under ./data/GUI/menus/select/.

The mode list is a whole-screen picture with its panel and title, six places for the modes'
300 x 100 plates in two columns of three, and the one-player path's own pieces, which the game
leaves out on the versus path: a ribbon under the title, the wells the trophies stand in and a
line that says what the trophies mean. The player count is a panel for three buttons.
"""
import os
import sys

import quorvel_puzzles as P
import quorvel_style as S
from quorvel_style import INK, NIGHT, SLATE, STEEL, HAZE, MIST, PAPER, AMBER

OUT = sys.argv[1]
W, H = 1024, 768
# The places of the mode list's plates, as content/data/GUI/menus/mode_select_menu.xml gives them.
COLUMNS = (200, 624)
ROWS = (170, 300, 430)


def save(name, w, h, body, note):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(S.svg(w, h, body, note))


def stars(seed, count):
    out = []
    state = seed
    for _ in range(count):
        state = (state * 1103515245 + 12345) % 2147483648
        x = state % W
        state = (state * 1103515245 + 12345) % 2147483648
        y = state % H
        out.append('<circle cx="%d" cy="%d" r="1.2" fill="%s" fill-opacity="0.5"/>' % (x, y, HAZE))
    return "".join(out)


def mode_backdrop():
    body = '<rect width="%d" height="%d" fill="%s"/>' % (W, H, NIGHT) + stars(4711, 120)
    body += S.panel(80, 40, 864, 660)
    body += '<rect x="84" y="44" width="856" height="64" rx="10" fill="%s"/>' % INK
    body += S.text(W / 2, 90, "CHOOSE A MODE", 36, fill=AMBER, outline=INK, ring=3)
    # A faint place for each plate, so an empty place reads as empty and not as missing.
    for x in COLUMNS:
        for y in ROWS:
            body += ('<rect x="%d" y="%d" width="300" height="100" rx="10" fill="none" stroke="%s" '
                     'stroke-width="2" stroke-dasharray="8 8"/>' % (x, y, STEEL))
    return body


def ribbon():
    # The best is any player's of any match, a versus haul too: it is not only this player's own.
    w, h = 520, 34
    return ('<rect x="1" y="1" width="%d" height="%d" rx="17" fill="%s" stroke="%s" stroke-width="2"/>'
            % (w - 2, h - 2, SLATE, AMBER) + S.text(w / 2, 24, "ONE PLAYER: BEAT THE BEST SO FAR", 19, fill=AMBER))


def trophy_wells():
    """Placed at (120, 160): a well behind each place's trophy, whose cup the game stands 37
    pixels left of the plate's left edge and about 52 below its top."""
    x0, y0 = 120, 160
    w, h = 870, 380
    body = ""
    for col in COLUMNS:
        for row in ROWS:
            body += ('<circle cx="%d" cy="%d" r="36" fill="%s" fill-opacity="0.8" stroke="%s" stroke-width="2"/>'
                     % (col - 37 - x0, row + 52 - y0, INK, STEEL))
    return w, h, body


def legend():
    w, h = 520, 40
    body = ""
    x = 16
    for metal, words in (("gold", "GOLD"), ("silver", "SILVER"), ("bronze", "BRONZE")):
        face, shine, shade = P.METALS[metal]
        body += ('<circle cx="%d" cy="20" r="9" fill="%s" stroke="%s" stroke-width="2"/>' % (x + 9, face, INK))
        body += S.text(x + 26, 26, words, 17, fill=MIST, anchor="start")
        x += 120
    body += S.text(w - 8, 26, "the best so far", 17, fill=HAZE, anchor="end")
    return w, h, body


def count_panel():
    w, h = 440, 360
    body = S.panel(0, 0, w, h)
    body += '<rect x="4" y="4" width="%d" height="60" rx="10" fill="%s"/>' % (w - 8, INK)
    body += S.text(w / 2, 46, "HOW MANY PLAYERS?", 30, fill=AMBER, outline=INK, ring=3)
    return w, h, body


save("mode_backdrop.png", W, H, mode_backdrop(), "the mode list's screen")
save("mode_ribbon.png", 520, 34, ribbon(), "the one-player mode list's ribbon")
w, h, body = trophy_wells()
save("mode_trophy_wells.png", w, h, body, "the wells the one-player list's trophies stand in")
w, h, body = legend()
save("mode_legend.png", w, h, body, "what the trophies mean")
w, h, body = count_panel()
save("count_panel.png", w, h, body, "the player count's panel")
