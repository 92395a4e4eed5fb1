"""The options screens' pictures: the panel with its sections baked in (the control grid's row
and column heads, the sliders' empty slots, the reset's line of explanation), the plates of the
four section buttons, of the sixteen binding buttons and of the two sliders, and the volume
piece that fills one slot.

The game places the volume pieces itself: piece i of the effects row at (243 + 37 i, 456), of the
music row at (243 + 37 i, 488), each picture 82 x 66. The visible bar sits at (6, 22) inside its
picture, 30 x 26, so the bars of a row stand 7 px apart and the rows 6 px apart; the panel's
empty slots are drawn exactly under them, and the sliders' plates are as tall as the bars, beside
them, so that they too stand 6 px apart.

The panel stands at (40, 26) on the screen; every position below is the panel's own.
"""
import os
import sys

import quorvel_style as style
from quorvel_style import INK, NIGHT, SLATE, STEEL, HAZE, MIST, PAPER, AMBER, AMBER_DARK

OUT = sys.argv[1]
PICTURES = {}

# The focused field of the kit's plates: white captions keep their contrast on it.
AMBER_DEEP = "#8a600f"

PANEL_X, PANEL_Y, PANEL_W, PANEL_H = 40, 26, 944, 716
BAND = 64

# Where the game puts the pieces, and where a piece's bar sits inside its picture.
PIECE_W, PIECE_H = 82, 66
BAR_X, BAR_Y, BAR_W, BAR_H = 6, 22, 30, 26
ROWS_TOP = (456, 488)
STEP = 37

# The binding grid, on the screen: four players across, four controls down.
# The rows are close enough that the line under the grid holds three lines above SOUND.
GRID_LEFT, GRID_TOP, CELL_W, CELL_H, GAP_X, GAP_Y = 247, 220, 160, 36, 20, 4
CONTROLS = ("THRUST", "TURN LEFT", "TURN RIGHT", "SPECIAL")


def num(x):
    text = ("%.2f" % x).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def plate(w, h, fill, border, radius=style.RADIUS_BUTTON, inner=None, line=style.LINE_PANEL):
    half = line / 2
    body = ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
            % (num(half), num(half), num(w - line), num(h - line), num(radius), fill, border, num(line)))
    if inner:
        body += ('<path d="M%s %s H%s" stroke="%s" stroke-width="2" stroke-linecap="round" opacity="0.55"/>'
                 % (num(radius + 2), num(line + 3), num(w - radius - 2), inner))
    return body


def plate_pair(name, w, h, note, radius=style.RADIUS_BUTTON, line=style.LINE_PANEL):
    PICTURES[name] = (w, h, plate(w, h, STEEL, INK, radius, HAZE, line), note)
    PICTURES[name + "_On"] = (w, h, plate(w, h, AMBER_DEEP, AMBER, radius, AMBER, line), note + ", focused")


def title(x, y, words, size=34):
    return style.text(x, y, words, size, fill=AMBER, outline=INK, ring=3)


def heading(x, y, words):
    """A section's name at the left, with a rule running on to the panel's right edge."""
    return (style.text(x, y, words, 20, fill=AMBER, anchor="start", outline=INK) +
            '<path d="M%s %s H%s" stroke="%s" stroke-width="2" opacity="0.7"/>'
            % (num(x + 14 + 12 * len(words)), num(y - 7), num(PANEL_W - 28), STEEL))


def panel():
    w, h = PANEL_W, PANEL_H
    half = style.LINE_PANEL / 2
    body = [style.panel(0, 0, w, h)]
    # The title band, as on the other titled panels.
    body.append('<clipPath id="band"><rect x="%s" y="%s" width="%s" height="%s" rx="%d"/></clipPath>'
                % (num(half), num(half), num(w - style.LINE_PANEL), num(h - style.LINE_PANEL), style.RADIUS_PANEL))
    body.append('<rect x="0" y="0" width="%d" height="%d" fill="%s" clip-path="url(#band)"/>' % (w, BAND, INK))
    body.append('<path d="M%s %d H%s" stroke="%s" stroke-width="3"/>' % (num(half), BAND, num(w - half), STEEL))
    body.append(title(w / 2, BAND / 2 + 12, "OPTIONS"))
    # Two gears beside the title.
    for gx in (w / 2 - 130, w / 2 + 130):
        body.append(gear(gx, BAND / 2))

    # Controls: the player heads over the columns, the control names before the rows.
    ox, oy = -PANEL_X, -PANEL_Y
    # Halfway between the section buttons (down to 156) and the player heads (from 191).
    body.append(heading(28, 181 + oy, "CONTROLS"))
    for p in range(4):
        cx = GRID_LEFT + p * (CELL_W + GAP_X) + CELL_W / 2 + ox
        body.append(player_badge(cx - 44, 203 + oy, p + 1))
        body.append(style.text(cx + 12, 210 + oy, "PLAYER %d" % (p + 1), 17, fill=PAPER))
    for c, words in enumerate(CONTROLS):
        y = GRID_TOP + c * (CELL_H + GAP_Y) + oy
        body.append('<rect x="28" y="%s" width="%s" height="%d" rx="8" fill="%s" fill-opacity="0.7"/>'
                    % (num(y), num(GRID_LEFT + ox - 40), CELL_H, INK))
        body.append(style.text(44, y + 25, words, 18, fill=MIST, anchor="start"))

    # Sound: the empty slots of both rows under where the pieces come.
    body.append(heading(28, 462 + oy, "SOUND"))
    for top in ROWS_TOP:
        for i in range(10):
            x = 243 + STEP * i + BAR_X + ox
            y = top + BAR_Y + oy
            body.append('<rect x="%s" y="%s" width="%d" height="%d" rx="6" fill="%s" stroke="%s" stroke-width="2"/>'
                        % (num(x), num(y), BAR_W, BAR_H, NIGHT, STEEL))
    # A quiet and a loud speaker at the rows' ends.
    body.append(speaker(622 + ox, 507 + oy, 1))
    body.append(speaker(660 + ox, 507 + oy, 3))

    # The reset.
    # Clear of the two lines that the line under the sliders may say.
    body.append(heading(28, 604 + oy, "PROGRESS"))
    return "".join(body)


def gear(cx, cy):
    teeth = []
    for k in range(8):
        teeth.append('<rect x="-4" y="-17" width="8" height="8" rx="1.5" transform="rotate(%d)"/>' % (k * 45))
    return ('<g transform="translate(%s %s)" fill="%s" stroke="%s" stroke-width="2">%s'
            '<circle r="12"/><circle r="5" fill="%s"/></g>' % (num(cx), num(cy), MIST, INK, "".join(teeth), INK))


def player_badge(cx, cy, n):
    return ('<circle cx="%s" cy="%s" r="12" fill="%s" stroke="%s" stroke-width="2"/>' % (num(cx), num(cy), AMBER, INK) +
            style.text(cx, cy + 6, str(n), 17, fill=INK))


def speaker(x, y, waves):
    body = ['<path d="M%s %s h6 l8 -7 v22 l-8 -7 h-6 z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            % (num(x), num(y - 4), MIST, INK)]
    for k in range(waves):
        r = 6 + 5 * k
        body.append('<path d="M%s %s a%d %d 0 0 1 0 %d" fill="none" stroke="%s" stroke-width="2.5" '
                    'stroke-linecap="round"/>' % (num(x + 16), num(y + 3 - r), r, r, 2 * r, MIST))
    return "".join(body)


def piece():
    """One level's bar: amber with a light top and an ink outline, in the slot's place."""
    x, y, w, h = BAR_X, BAR_Y, BAR_W, BAR_H
    return ('<rect x="%d" y="%d" width="%d" height="%d" rx="6" fill="%s" stroke="%s" stroke-width="2"/>'
            % (x + 1, y + 1, w - 2, h - 2, AMBER, INK) +
            '<rect x="%d" y="%d" width="%d" height="6" rx="3" fill="#ffe08a"/>' % (x + 5, y + 4, w - 10) +
            '<rect x="%d" y="%d" width="%d" height="5" rx="2.5" fill="%s"/>' % (x + 5, y + h - 9, w - 10, AMBER_DARK))


PICTURES["options_panel"] = (PANEL_W, PANEL_H, panel(), "the options: controls grid, sliders, reset")
PICTURES["Op_SoundPiece"] = (PIECE_W, PIECE_H, piece(), "one volume level; the bar at (6, 22), 30 x 26")
plate_pair("tab", 200, 52, "section button")
plate_pair("tab_wide", 260, 52, "wide section button")
plate_pair("tab_small", 160, 52, "small section button")
plate_pair("bind", CELL_W, CELL_H, "binding button", radius=8, line=3)
plate_pair("slider", 150, BAR_H, "slider button", radius=8, line=3)

for name, (w, h, body, note) in PICTURES.items():
    with open(os.path.join(OUT, name + ".png.svg"), "w") as out:
        out.write(style.svg(w, h, body, "Options: " + note))
