"""The map editor's side panel: a tall column at the right edge of the screen that holds the
editor's buttons, so the arena being edited stays in view to its left. A title band at the top
and a hint well at the bottom, where the menu files write their words.

Loaded with black as its colour key; nothing here is pure black.
"""
import os
import sys

import quorvel_style as style
from quorvel_style import INK, NIGHT, STEEL, AMBER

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
