"""The puzzle modes' one-player end screens (TallyScreenTime.xml, TallyScreenScore.xml) and the
award medals they show.

Writes, into ./data/announcer/:
  Awarded_Gold.png, Awarded_Silver.png, Awarded_Bronze.png  200 x 200: the medal of the award
      that this run earned (the TROPHY element; no award shows nothing there);
  tally/time_panel.png, tally/score_panel.png  560 x 440: the board behind the numbers, with
      its headings and the three award rows baked in;
  tally/plate_large.png 200 x 56, tally/plate_small.png 120 x 40: the plates the numbers sit on
      (the announcer writes them over the plate in the time font, centred).

The board stands at (20, 150), left of where the announcer's strip rests (from x 600). The
layout, in screen pixels, is what the two screen files place:
  this run's number: large plate at (65, 272);  the best: small plate at (105, 372);
  the medal: 200 x 200 at (335, 232);  under the best and the medal's stand, across the board,
  the band from y 414 to 486 whose middle holds the two lines that say when the best could not
  be kept (left empty otherwise);
  gold, silver, bronze: small plates at (55, 540), (240, 540), (425, 540).
"""
import os
import sys

import quorvel_puzzles as P
import quorvel_style as S
from quorvel_style import INK, PAPER, MIST, AMBER, SLATE, STEEL, NIGHT

OUT = sys.argv[1]
PANEL_W, PANEL_H = 560, 474
# Where the award rows begin: below the two lines kept free under the best.
AWARDS = 340


def save(name, text):
    path = os.path.join(OUT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def award(metal):
    glow = ('<circle cx="100" cy="118" r="88" fill="%s" fill-opacity="0.18"/>' % P.METALS[metal][1] +
            '<circle cx="100" cy="118" r="76" fill="%s" fill-opacity="0.22"/>' % P.METALS[metal][0])
    rays = "".join('<path transform="rotate(%d 100 118)" d="M100 118 L96 34 L104 34 Z" fill="%s" fill-opacity="0.35"/>'
                   % (k * 30, P.METALS[metal][1]) for k in range(12))
    return S.svg(200, 200, rays + glow + P.medal(100, 124, 62, metal, metal.upper()),
                 "The %s award on the tally screen" % metal)


def panel(title, mine, best):
    """The board: title, this run's heading on the left, the best below it, a pedestal on the
    right where the medal lands, room under both for a note, and the three award rows along the
    bottom."""
    body = S.panel(0, 0, PANEL_W, PANEL_H)
    body += S.text(PANEL_W / 2, 54, title, 36, fill=AMBER, outline=INK)
    body += '<path d="M36 76 H524" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % STEEL
    body += S.text(145, 112, mine, S.TEXT_NORMAL_PX, fill=PAPER)
    body += S.text(145, 214, best, S.TEXT_SMALL_PX, fill=MIST)
    # where the medal lands: a dim round stand, left empty by a run that earned none. Nothing is
    # written on it: the medal comes a moment after the board, and words under it would show
    # until then, whatever the run earned.
    body += ('<ellipse cx="415" cy="196" rx="92" ry="92" fill="%s" stroke="%s" stroke-width="3" '
             'stroke-dasharray="6 8"/>' % (NIGHT, STEEL))
    body += '<path d="M36 %d H524" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (AWARDS, STEEL)
    for k, metal in enumerate(("gold", "silver", "bronze")):
        cx = 95 + 185 * k
        body += P.cup(cx - 62, AWARDS + 8, 40, metal)
        body += S.text(cx + 12, AWARDS + 34, metal.upper(), S.TEXT_SMALL_PX, fill=P.METALS[metal][1], anchor="middle")
    body += S.text(PANEL_W / 2, AWARDS + 112, "the least needed for each award", S.TEXT_SMALL_PX, fill=S.HAZE)
    return S.svg(PANEL_W, PANEL_H, body, "Tally screen board: %s" % title)


for metal in ("gold", "silver", "bronze"):
    save("Awarded_%s.png" % metal.capitalize(), award(metal))
save("tally/time_panel.png", panel("TIME SURVIVED", "YOU LASTED", "BEST TIME"))
save("tally/score_panel.png", panel("COINS HAULED", "YOUR HAUL", "BEST HAUL"))
save("tally/plate_large.png", S.svg(200, 56, P.plate(0, 0, 200, 56, fill=NIGHT, border=AMBER), "A large number plate"))
save("tally/plate_small.png", S.svg(120, 40, P.plate(0, 0, 120, 40, fill=NIGHT, border=STEEL), "A small number plate"))
