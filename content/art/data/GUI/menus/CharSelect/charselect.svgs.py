"""The character selection's pictures, under ./data/GUI/menus/CharSelect/.

The screen stands the eight character buttons in the middle, two columns of four, and gives each
side of the screen a column of its own: players 1 and 3 on the left, 2 and 4 on the right. A side
shows the focused character as the choosing player sees it: portrait, name plate, special move
and ship, and the amber mark of the player whose turn it is. Left portraits look right, right
ones look left, toward the buttons.

  Names/<Name>.png          name plate, 240 x 48
  Special/S_<Name>.png      the special move, 240 x 96
  Left/<Name>_L.png         portrait on the left side, 240 x 240
  Right/<Name>_R.png        portrait on the right side, 240 x 240
  Buttons/<Name>.png        the character's button, 132 x 96, and its focused twin _On
  marks.png                 the player marks: four frames of 120 x 40, frame n for player n + 1
  side_right.png            the right side's frame, 304 x 632: shown only when a player will
                            choose there, so one player alone sees no empty place for others
  side_left_heading.png     the left side's heading, 304 x 32, over its frame: shown only when
                            more than one player chooses, so one player alone is not told of
                            players 1 and 3
  backdrop.png              the screen behind them, 1024 x 768, with the left side's frame; the
                            level selection brings its own frame below the buttons when a map is
                            to be chosen, so nothing waits for it there

<Name> is the word the game uses for a character's files: PROF's is Esteban.
"""
import os
import sys

import quorvel_ships as ships
import quorvel_style as S
from quorvel_style import INK, NIGHT, SLATE, STEEL, HAZE, MIST, PAPER, AMBER, AMBER_DARK

OUT = sys.argv[1]

FILE_WORD = {"KITTY": "Kitty", "PETE": "Pete", "GASTRO": "Gastro", "BLARF": "Blarf", "PROF": "Esteban",
             "STRIKE": "Strike", "SAMUI": "Samui", "RAID": "Raid"}
SPECIAL = {"KITTY": "ATTRACTING FIELD", "PETE": "BOMB", "GASTRO": "REPELLING FIELD", "BLARF": "BOUNCY SHIELD",
           "PROF": "CLOAK", "STRIKE": "BOOST", "SAMUI": "FREEZE RING", "RAID": "CALTROPS"}
# The screen's layout, which content/data/GUI/menus/char_select_menu.xml gives again.
PORTRAIT = 240
NAME_W, NAME_H = 240, 48
SPECIAL_W, SPECIAL_H = 240, 96
BUTTON_W, BUTTON_H = 132, 96
MARK_W, MARK_H = 120, 40
W, H = 1024, 768
# A side's frame: its label above the panel, the panel, the well its ship stands in. The left one
# is part of the backdrop at (32, 64), its label a picture of its own there; the right one is a
# picture of its own at (688, 64), label and all.
SIDE_W, SIDE_H = 304, 632
LABEL_H = 32


def num(x):
    text = ("%.2f" % x).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def rect(x, y, w, h, r, fill, stroke=None, width=0, extra=""):
    s = ' stroke="%s" stroke-width="%s"' % (stroke, num(width)) if stroke else ""
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s%s/>'
            % (num(x), num(y), num(w), num(h), num(r), fill, s, extra))


def ship_at(key, cx, cy, scale, turn, prefix):
    return ('<g transform="translate(%s %s) rotate(%s) scale(%s) translate(%s %s)">%s</g>'
            % (num(cx), num(cy), num(turn), num(scale), num(-S.SHIP_W / 2), num(-S.SHIP_H / 2),
               ships.ship_picture(key, prefix)))


def write(name, w, h, body, comment):
    path = os.path.join(OUT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(S.svg(w, h, body, comment))


def portrait(c, turn, prefix):
    n = PORTRAIT
    body = rect(1.5, 1.5, n - 3, n - 3, 18, c.dark)
    # Rays of the character's light behind the ship.
    for k in range(12):
        body += ('<path transform="translate(%d %d) rotate(%d)" d="M0 0 L-14 -170 L14 -170 Z" fill="%s" '
                 'fill-opacity="0.18"/>' % (n // 2, n // 2, k * 30 + 15, c.light))
    body += '<circle cx="%d" cy="%d" r="%d" fill="%s" fill-opacity="0.6"/>' % (n // 2, n // 2 + 6, 86, c.main)
    body += '<circle cx="%d" cy="%d" r="%d" fill="%s" fill-opacity="0.35"/>' % (n // 2 - 30, n // 2 - 30, 30, c.light)
    body += ship_at(c.key, n / 2, n / 2 + 6, 3.6, turn, prefix)
    body += rect(1.5, 1.5, n - 3, n - 3, 18, "none", INK, S.LINE_LARGE)
    return body


def name_plate(c):
    body = rect(1.5, 1.5, NAME_W - 3, NAME_H - 3, 10, SLATE, INK, S.LINE_LARGE)
    body += rect(10, 10, 12, NAME_H - 20, 4, c.main, INK, 2)
    body += rect(NAME_W - 22, 10, 12, NAME_H - 20, 4, c.main, INK, 2)
    body += S.text(NAME_W / 2, 35, c.key, 30, fill=c.main, outline=INK, ring=2)
    return body


def special_icon(c, cx, cy):
    """A small sign of the special move in a 64-pixel disc."""
    key = c.key
    g = ['<circle cx="%s" cy="%s" r="32" fill="%s" stroke="%s" stroke-width="3"/>' % (cx, cy, NIGHT, INK)]
    if key in ("KITTY", "GASTRO"):
        for r in (24, 16):
            g.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="3" '
                     'stroke-dasharray="6 5"/>' % (cx, cy, r, c.main))
        sign = -1 if key == "KITTY" else 1
        for k in range(4):
            g.append('<path transform="translate(%s %s) rotate(%d)" d="M0 %s l-5 %s h10 z" fill="%s"/>'
                     % (cx, cy, k * 90 + 45, num(-20 if sign > 0 else -8), num(-7 * sign), PAPER))
        g.append('<circle cx="%s" cy="%s" r="6" fill="%s" stroke="%s" stroke-width="2"/>' % (cx, cy, c.main, INK))
    elif key == "PETE":
        g.append('<circle cx="%s" cy="%s" r="15" fill="%s" stroke="%s" stroke-width="3"/>' % (cx, cy + 4, STEEL, INK))
        g.append('<path d="M%s %s q6 -10 14 -8" fill="none" stroke="%s" stroke-width="3"/>' % (cx + 8, cy - 8, MIST))
        g.append('<circle cx="%s" cy="%s" r="5" fill="%s"/>' % (cx + 23, cy - 17, c.main))
        g.append('<circle cx="%s" cy="%s" r="4" fill="%s"/>' % (cx - 5, cy - 1, MIST))
    elif key == "BLARF":
        g.append('<circle cx="%s" cy="%s" r="22" fill="%s" fill-opacity="0.35" stroke="%s" stroke-width="5"/>'
                 % (cx, cy, c.light, c.main))
        g.append('<path d="M%s %s l6 -8 l6 8 l6 -8 l6 8 l6 -8 l6 8" fill="none" stroke="%s" stroke-width="3" '
                 'stroke-linejoin="round"/>' % (cx - 18, cy + 4, c.trim))
    elif key == "PROF":
        g.append('<g opacity="0.55" transform="translate(%s %s) scale(1.1) translate(%s %s)">%s</g>'
                 % (cx, cy, num(-S.SHIP_W / 2), num(-S.SHIP_H / 2), S.ship_silhouette("PROF")))
        g.append('<circle cx="%s" cy="%s" r="24" fill="none" stroke="%s" stroke-width="3" stroke-dasharray="4 6"/>'
                 % (cx, cy, c.main))
    elif key == "STRIKE":
        for dy in (-10, 6):
            g.append('<path d="M%s %s l14 -12 l14 12" fill="none" stroke="%s" stroke-width="6" '
                     'stroke-linecap="round" stroke-linejoin="round"/>' % (cx - 14, cy + dy + 8, c.main))
    elif key == "SAMUI":
        for k in range(6):
            g.append('<path transform="translate(%s %s) rotate(%d)" d="M0 -24 l5 7 l-5 7 l-5 -7 z" fill="%s" '
                     'stroke="%s" stroke-width="1.5"/>' % (cx, cy, k * 60, c.light, INK))
        g.append('<circle cx="%s" cy="%s" r="6" fill="%s"/>' % (cx, cy, c.main))
    else:  # RAID
        for dx, dy in ((-11, -9), (11, -9), (0, 11)):
            g.append('<path transform="translate(%s %s)" d="M0 -9 L3 -3 L9 0 L3 3 L0 9 L-3 3 L-9 0 L-3 -3 Z" '
                     'fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                     % (cx + dx, cy + dy, c.main, INK))
    return "".join(g)


def special_plate(c):
    body = rect(1.5, 1.5, SPECIAL_W - 3, SPECIAL_H - 3, 10, SLATE, INK, S.LINE_LARGE)
    body += special_icon(c, 48, 48)
    body += S.text(92, 34, "SPECIAL", 17, fill=MIST, anchor="start")
    words = SPECIAL[c.key].split(" ")
    lines = [" ".join(words[:1]), " ".join(words[1:])] if len(words) > 1 else [words[0]]
    for i, line in enumerate(lines):
        body += S.text(92, 60 + i * 24, line, 22, fill=PAPER, anchor="start")
    return body


def char_button(c, focused, prefix):
    half = S.LINE_PANEL / 2
    fill, border = (AMBER, PAPER) if focused else (STEEL, INK)
    body = rect(half, half, BUTTON_W - S.LINE_PANEL, BUTTON_H - S.LINE_PANEL, S.RADIUS_BUTTON, fill, border,
                S.LINE_PANEL)
    body += '<circle cx="%d" cy="%d" r="30" fill="%s" stroke="%s" stroke-width="3"/>' % (
        BUTTON_W // 2, 42, c.dark if not focused else c.main, INK)
    body += ship_at(c.key, BUTTON_W / 2, 42, 1.45, 0, prefix)
    body += S.text(BUTTON_W / 2, 87, c.key, 17, fill=INK if focused else PAPER)
    return body


def marks():
    body = ""
    for n in range(4):
        x = n * MARK_W
        body += rect(x + 2, 2, MARK_W - 4, MARK_H - 4, 12, AMBER, INK, S.LINE_PANEL)
        body += S.text(x + MARK_W / 2, 28, "PLAYER %d" % (n + 1), 21, fill=INK)
    return body


def side_label(label):
    """A side's label in the side's own pixels, above its panel."""
    return S.text(SIDE_W / 2, 24, label, 17, fill=MIST)


def side_frame():
    """A side's frame in its own pixels: the panel a label's height below the top, the ship's well."""
    return (S.panel(0, LABEL_H, SIDE_W, SIDE_H - LABEL_H) +
            rect((SIDE_W - 240) / 2, 476, 240, 70, 12, INK, STEEL, 2, ' fill-opacity="0.8"'))


def backdrop():
    body = [rect(0, 0, W, H, 0, NIGHT)]
    # A fixed field of stars.
    state = 20260612
    for _ in range(140):
        state = (state * 1103515245 + 12345) % 2147483648
        x = state % W
        state = (state * 1103515245 + 12345) % 2147483648
        y = state % H
        state = (state * 1103515245 + 12345) % 2147483648
        r = 0.8 + (state % 100) / 100.0
        body.append('<circle cx="%d" cy="%d" r="%s" fill="%s" fill-opacity="0.55"/>' % (x, y, num(r), HAZE))
    body.append(S.text(W / 2, 62, "CHOOSE YOUR SHIP", 36, fill=AMBER, outline=INK, ring=3))
    # The left side's frame and the middle column; the right side and the left side's label are
    # pictures of their own.
    body.append('<g transform="translate(32 64)">%s</g>' % side_frame())
    body.append(S.panel(356, 96, 312, 460))
    return "".join(body)


for c in S.CHARACTERS:
    word = FILE_WORD[c.key]
    write("Names/%s.png" % word, NAME_W, NAME_H, name_plate(c), "%s: name plate" % c.key)
    write("Special/S_%s.png" % word, SPECIAL_W, SPECIAL_H, special_plate(c), "%s: special move" % c.key)
    write("Left/%s_L.png" % word, PORTRAIT, PORTRAIT, portrait(c, 90 - 20, c.name + "l"),
          "%s: portrait on the left, looking right" % c.key)
    write("Right/%s_R.png" % word, PORTRAIT, PORTRAIT, portrait(c, -90 + 20, c.name + "r"),
          "%s: portrait on the right, looking left" % c.key)
    write("Buttons/%s.png" % word, BUTTON_W, BUTTON_H, char_button(c, False, c.name + "b"), "%s: button" % c.key)
    write("Buttons/%s_On.png" % word, BUTTON_W, BUTTON_H, char_button(c, True, c.name + "f"),
          "%s: button, focused" % c.key)
write("marks.png", MARK_W * 4, MARK_H, marks(), "the choosing player's mark, one frame per player")
write("side_right.png", SIDE_W, SIDE_H, side_label("PLAYERS 2 + 4") + side_frame(),
      "the frame of the side of players 2 and 4")
write("side_left_heading.png", SIDE_W, LABEL_H, side_label("PLAYERS 1 + 3"), "the heading of the side of players 1 and 3")
write("backdrop.png", W, H, backdrop(), "the character selection's screen")
