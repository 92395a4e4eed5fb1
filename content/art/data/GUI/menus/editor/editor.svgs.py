"""The map editor's side panel: a tall column at the right edge of the screen that holds the
editor's buttons, so the arena being edited stays in view to its left. A title band at the top
and a hint well at the bottom, where the menu files write their words.

Loaded with black as its colour key; nothing here is pure black.
"""
import os
import sys

import quorvel_style as style
from quorvel_style import INK, NIGHT, STEEL, AMBER, AMBER_DARK

OUT = sys.argv[1]

W, H = 320, 768
BAND_H = 64
WELL_Y, WELL_H = 622, 126

body = style.panel(0, 0, W, H)
# The title band: a darker strip with an amber underline, the editor's mark.
body += ('<rect x="12" y="12" width="%d" height="%d" rx="10" fill="%s" stroke="%s" stroke-width="2"/>'
         % (W - 24, BAND_H - 12, NIGHT, INK))
body += ('<path d="M28 %d H%d" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
         % (BAND_H + 6, W - 28, AMBER))
# The hint well for the keys of the screen.
body += ('<rect x="12" y="%d" width="%d" height="%d" rx="10" fill="%s" stroke="%s" stroke-width="2"/>'
         % (WELL_Y, W - 24, WELL_H, NIGHT, STEEL))

with open(os.path.join(OUT, "editor_panel.png.svg"), "w") as out:
    out.write(style.svg(W, H, body, "Map editor: side panel"))

# The selection frame of the editor without a mouse: four amber corner brackets, one a frame
# (top left, top right, bottom left, bottom right). The editor sets one at each corner of what is
# selected, whatever its shape; nothing is stretched, so the brackets stay square.
C = 24
ARM = 18
corners = ""
for i, (x0, y0, dx, dy) in enumerate(((3, 3, 1, 1), (C - 3, 3, -1, 1), (3, C - 3, 1, -1), (C - 3, C - 3, -1, -1))):
    x0 += i * C
    corners += ('<path d="M%d %d V%d H%d" fill="none" stroke="%s" stroke-width="6" stroke-linecap="square"/>'
                % (x0, y0 + dy * ARM, y0, x0 + dx * ARM, INK))
    corners += ('<path d="M%d %d V%d H%d" fill="none" stroke="%s" stroke-width="3" stroke-linecap="square"/>'
                % (x0, y0 + dy * ARM, y0, x0 + dx * ARM, AMBER))
with open(os.path.join(OUT, "select_frame.png.svg"), "w") as out:
    out.write(style.svg(4 * C, C, corners, "Map editor: selection frame corners, 4 frames"))

# The strip at the screen's edge that names an edit mode's keys while the panel is away: a dark
# band with an amber rule on each long edge, hardly see-through, so that its white words stay
# legible over the brightest map (and the names painted on some), whatever lies under it. It
# is taller than any strip the editor shows: only as much as its lines need stands on the screen,
# the rest lies beyond the screen's edge, so the rule on its inner edge always shows.
SW, SH = 1024, 200
strip = ('<rect x="0" y="0" width="%d" height="%d" fill="%s" fill-opacity="0.94"/>' % (SW, SH, NIGHT))
strip += ('<path d="M0 1 H%d M0 %d H%d" stroke="%s" stroke-width="2"/>' % (SW, SH - 1, SW, AMBER_DARK))
with open(os.path.join(OUT, "editor_hint.png.svg"), "w") as out:
    out.write(style.svg(SW, SH, strip, "Map editor: key strip"))

# The AI-node editor's help: a dark panel in a top corner, hardly see-through, so that its white
# words stay legible over every arena's rock, hull and space. Like the strip it is taller than any
# help shown: only as much as the lines need stands on the screen and the rest reaches up past
# its top, so the amber rule along its lower edge always shows; its sides are steel.
HW, HH = 300, 600
help_panel = ('<rect x="1" y="-12" width="%d" height="%d" rx="10" fill="%s" fill-opacity="0.94" stroke="%s" '
              'stroke-width="2"/>' % (HW - 2, HH + 11, NIGHT, STEEL))
help_panel += ('<path d="M10 %d H%d" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
               % (HH - 3, HW - 10, AMBER_DARK))
with open(os.path.join(OUT, "node_help.png.svg"), "w") as out:
    out.write(style.svg(HW, HH, help_panel, "AI-node editor: help panel"))
