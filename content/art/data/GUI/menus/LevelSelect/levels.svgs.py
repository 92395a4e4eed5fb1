"""The level-selection pictures, named as LevelList.xml names them: 281 x 169, a plan of the
arena and its name. The selection lays them over its backdrop with the colour key 0xFF811F11,
a colour no picture here uses.
"""
import os
import sys

import quorvel_style as style
from quorvel_style import INK, MIST, HAZE, AMBER, STEEL

OUT = sys.argv[1]
W, H = 281, 169
WALL = 'fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"' % MIST
BLOCK = 'fill="%s" stroke="%s" stroke-width="3"' % (STEEL, INK)
ROCK = 'fill="#7d6f66" stroke="%s" stroke-width="3"' % INK

PLANS = {
    "arena": ("THE ARENA",
              '<path d="M40 32h200v86h-200z" %s/><rect x="110" y="60" width="60" height="30" rx="4" %s/>'
              % (WALL, BLOCK)),
    "docking_bay": ("DOCKING BAY",
                    '<path d="M30 32h90v20h40v-20h90M30 120h220" %s/>'
                    '<rect x="60" y="72" width="40" height="24" rx="3" %s/><rect x="180" y="72" width="40" '
                    'height="24" rx="3" %s/>' % (WALL, BLOCK, BLOCK)),
    "reactor": ("REACTOR CORE",
                '<circle cx="140" cy="76" r="46" %s/><circle cx="140" cy="76" r="16" fill="%s" stroke="%s" '
                'stroke-width="3"/><path d="M40 32h30M210 32h30M40 120h30M210 120h30" %s/>'
                % (WALL, AMBER, INK, WALL)),
    "asteroid_belt": ("ASTEROID BELT",
                      '<circle cx="80" cy="62" r="20" %s/><circle cx="150" cy="90" r="24" %s/>'
                      '<circle cx="214" cy="52" r="16" %s/><circle cx="226" cy="108" r="10" %s/>'
                      % (ROCK, ROCK, ROCK, ROCK)),
}

for name, (caption, plan) in PLANS.items():
    body = (style.panel(0, 0, W, H) + plan +
            '<rect x="4" y="%d" width="%d" height="36" fill="%s" opacity="0.85"/>' % (H - 40, W - 8, INK) +
            style.text(W / 2.0, H - 13, caption, 26, fill=AMBER, outline=INK))
    with open(os.path.join(OUT, "level_%s.png.svg" % name), "w") as out:
        out.write(style.svg(W, H, body, "Level selection: " + caption.lower()))
