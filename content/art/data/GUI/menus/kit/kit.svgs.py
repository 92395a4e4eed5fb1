"""The shared kit of the menu screens: panels for a screen's box, button plates, a list box with
its entry rows and arrows, and a text box. Every menu file builds from these pictures.

The game writes a button's caption itself, in white, in its normal font, centred on the plate:
the plates carry no words. So the focused plate (a button's down_image, "_On") keeps a dark amber
field that white reads well on, framed in bright amber, instead of the full amber plate of baked
captions. A text box's words are drawn in black: its field is PAPER.

Buttons and pictures are loaded with black as their colour key; nothing here is pure black, and
the rounded corners are left transparent.
"""
import os
import sys

import quorvel_style as style
from quorvel_style import INK, NIGHT, SLATE, STEEL, HAZE, MIST, PAPER, AMBER

OUT = sys.argv[1]

# The focused field: amber darkened until white captions keep a contrast of about 5 : 1.
AMBER_DEEP = "#8a600f"

PICTURES = {}


def plate(w, h, fill, border, radius=style.RADIUS_BUTTON, inner=None):
    """A rounded plate with a 4 px border; inner draws a 2 px bevel line just inside it."""
    half = style.LINE_PANEL / 2
    body = ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="%g"/>'
            % (half, half, w - style.LINE_PANEL, h - style.LINE_PANEL, radius, fill, border, style.LINE_PANEL))
    if inner:
        body += ('<path d="M%g %g H%g" stroke="%s" stroke-width="2" stroke-linecap="round" opacity="0.55"/>'
                 % (radius + 2, style.LINE_PANEL + 3, w - radius - 2, inner))
    return body


def button_pair(name, w, h):
    """A plate and its focused picture, same size and place, so focus moves without a jump."""
    PICTURES[name] = (w, h, plate(w, h, STEEL, INK, inner=HAZE), "button %dx%d" % (w, h))
    PICTURES[name + "_On"] = (w, h, plate(w, h, AMBER_DEEP, AMBER, inner=AMBER),
                              "button %dx%d, focused" % (w, h))


def arrow(w, h, down, focused):
    """A small plate with a chevron: the list's scroll buttons."""
    fill, border, mark = (AMBER_DEEP, AMBER, AMBER) if focused else (STEEL, INK, PAPER)
    cx, cy = w / 2, h / 2
    d = ("M%g %g L%g %g L%g %g" % (cx - 9, cy - 4, cx, cy + 5, cx + 9, cy - 4) if down else
         "M%g %g L%g %g L%g %g" % (cx - 9, cy + 4, cx, cy - 5, cx + 9, cy + 4))
    return plate(w, h, fill, border) + style.outlined_stroke(d, mark, 4)


# Buttons: the main menus' wide plate, a small one for rows of choices, a square one for icons.
button_pair("button", 280, 52)
button_pair("button_small", 160, 52)
button_pair("button_square", 52, 52)

# Panels: a screen's box. The tall one holds a column of buttons and a text box with 24 px
# margins, the wide one a dialogue, the small one a question, the list one a title, the list box,
# a button and a line of hint over a map.
for name, (w, h) in {"panel": (440, 500), "panel_wide": (640, 360), "panel_small": (440, 240),
                     "panel_list": (560, 616)}.items():
    PICTURES[name] = (w, h, style.panel(0, 0, w, h), "menu panel %dx%d" % (w, h))

# A line of the game's words under a question's panel, such as why a save could not be written.
PICTURES["panel_line"] = (440, 84, style.panel(0, 0, 440, 84), "menu panel 440x84, a line under a question")

# The list box: a panel with a sunken well where six entry rows of 40 px stand 44 px apart, and
# the scroll arrows under it.
LIST_W, LIST_H = 480, 400
WELL_X, WELL_Y, WELL_W, WELL_H = 24, 24, 432, 280
PICTURES["list"] = (LIST_W, LIST_H,
                    style.panel(0, 0, LIST_W, LIST_H) +
                    '<rect x="%d" y="%d" width="%d" height="%d" rx="8" fill="%s" stroke="%s" stroke-width="2"/>'
                    % (WELL_X, WELL_Y, WELL_W, WELL_H, NIGHT, INK),
                    "list box %dx%d with a well for six entries" % (LIST_W, LIST_H))
ENTRY_W, ENTRY_H = 416, 40
PICTURES["list_entry"] = (ENTRY_W, ENTRY_H,
                          '<rect x="1" y="1" width="%d" height="%d" rx="6" fill="%s" stroke="%s" stroke-width="2"/>'
                          % (ENTRY_W - 2, ENTRY_H - 2, SLATE, STEEL),
                          "list entry row")
PICTURES["list_entry_On"] = (ENTRY_W, ENTRY_H,
                             '<rect x="2" y="2" width="%d" height="%d" rx="6" fill="%s" stroke="%s" stroke-width="4"/>'
                             % (ENTRY_W - 4, ENTRY_H - 4, AMBER_DEEP, AMBER),
                             "list entry row, focused")
for name, down in (("list_up", False), ("list_down", True)):
    PICTURES[name] = (64, 44, arrow(64, 44, down, False), "list scroll arrow")
    PICTURES[name + "_On"] = (64, 44, arrow(64, 44, down, True), "list scroll arrow, focused")

# The text box: a paper field in a steel frame, with a caret notch at its left end so it reads as
# a field to type into.
TEXT_W, TEXT_H = 392, 44
PICTURES["textbox"] = (TEXT_W, TEXT_H,
                       plate(TEXT_W, TEXT_H, PAPER, STEEL, radius=8) +
                       '<rect x="12" y="10" width="3" height="%d" rx="1.5" fill="%s"/>' % (TEXT_H - 20, MIST),
                       "text box field")
# The tall one holds the three lines of a map's description.
TALL_TEXT_H = 92
PICTURES["textbox_tall"] = (TEXT_W, TALL_TEXT_H,
                            plate(TEXT_W, TALL_TEXT_H, PAPER, STEEL, radius=8) +
                            '<rect x="12" y="10" width="3" height="%d" rx="1.5" fill="%s"/>' % (TEXT_H - 20, MIST),
                            "tall text box field")

for name, (w, h, body, note) in PICTURES.items():
    with open(os.path.join(OUT, name + ".png.svg"), "w") as out:
        out.write(style.svg(w, h, body, "Menu kit: " + note))
