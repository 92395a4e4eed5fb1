"""The pictures of the puzzle modes' in-game display (SkarnvaleHud.xml, Skarnvale4Hud.xml,
GlimmerhaulHud.xml, Glimmerhaul4Hud.xml), into ./data/gamemodes/puzzles/hud/.

Both arenas keep their playing field above y 716, so the display is one row along the bottom
edge, over the floor: a 216 x 48 panel per player (portrait on the left, the player's number on
it, then the player's bars or score) and the match clock in the middle.

  panel.png      216 x 48   a player's panel in Skarnvale (the layout's LABEL_1, one per player):
                            the portrait's frame and the health bar's track
  panel_score.png 216 x 48  the same in Glimmerhaul: the portrait's frame and a short track
  noface.png      40 x 40   the portrait's place when no portrait is given
  p1.png .. p4.png 20 x 20  the player numbers (PLAYER_NUM), amber like every "you" marker
  health.png     150 x 12   the health bar of Skarnvale (cut from the right as health goes)
  health_small.png 50 x 10  the health bar beside Glimmerhaul's score
  clock.png      144 x 44   the match clock's plate with a stopwatch at its left end (TIMER; the
                            time font is centred on the plate, clear of the stopwatch)
  score.png       82 x 32   the score's plate (SCORE_COUNTER)
  coin_icon.png   24 x 24   a coin, beside the score (SPECIAL_BAR_OVERLAY: a still picture per player)
"""
import os
import sys

import quorvel_puzzles as P
import quorvel_style as S
from quorvel_style import INK, PAPER, MIST, AMBER, SLATE, STEEL, NIGHT, GO

OUT = sys.argv[1]


def save(name, w, h, body, comment):
    with open(os.path.join(OUT, name + ".png.svg"), "w") as f:
        f.write(S.svg(w, h, body, comment))


def bar(w, h, colour, light):
    """A full bar: rounded, ink-edged, a light streak along its top."""
    r = h / 2.0
    return ('<rect x="1" y="1" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="2"/>'
            % (w - 2, h - 2, P.num(r - 1), colour, INK) +
            '<rect x="%s" y="3" width="%s" height="%s" rx="1" fill="%s" fill-opacity="0.8"/>'
            % (P.num(r), P.num(w - 2 * r), P.num(max(1.0, h / 5.0)), light))


save("panel", 216, 48,
     S.panel(0, 0, 216, 48) +
     # the portrait's frame and the track the bars run in
     '<rect x="4" y="4" width="40" height="40" rx="6" fill="%s"/>' % NIGHT +
     '<rect x="52" y="16" width="154" height="16" rx="8" fill="%s" stroke="%s" stroke-width="2"/>' % (NIGHT, INK),
     "A player's panel of the puzzle display")
save("panel_score", 216, 48,
     S.panel(0, 0, 216, 48) +
     '<rect x="4" y="4" width="40" height="40" rx="6" fill="%s"/>' % NIGHT +
     '<rect x="158" y="17" width="54" height="14" rx="7" fill="%s" stroke="%s" stroke-width="2"/>' % (NIGHT, INK),
     "A player's panel of the puzzle display, with a score")
save("noface", 40, 40,
     '<rect x="1.5" y="1.5" width="37" height="37" rx="6" fill="%s" stroke="%s" stroke-width="3"/>' % (SLATE, STEEL) +
     P.ship(20, 22, S.MIST, scale=0.8),
     "No portrait")
for n in range(1, 5):
    save("p%d" % n, 20, 20,
         '<circle cx="10" cy="10" r="8.5" fill="%s" stroke="%s" stroke-width="2"/>' % (AMBER, INK) +
         S.text(10, 15.5, str(n), 14, fill=INK),
         "Player %d" % n)
save("health", 150, 12, bar(150, 12, GO, "#b8f5c6"), "Health bar, full")
save("health_small", 50, 10, bar(50, 10, GO, "#b8f5c6"), "Health bar beside the score, full")
save("clock", 144, 44,
     S.panel(0, 0, 144, 44, fill=NIGHT, border=AMBER) +
     '<g transform="translate(6 8)">'
     '<circle cx="14" cy="16" r="10.5" fill="%s" stroke="%s" stroke-width="3"/>' % (PAPER, INK) +
     '<rect x="11" y="1.5" width="6" height="4" rx="1" fill="%s" stroke="%s" stroke-width="2"/>' % (AMBER, INK) +
     '<path d="M14 16 V9.5 M14 16 L18.5 18.5" stroke="%s" stroke-width="2.5" stroke-linecap="round"/></g>' % INK,
     "The match clock's plate")
save("score", 82, 32,
     '<rect x="1.5" y="1.5" width="79" height="29" rx="8" fill="%s" stroke="%s" stroke-width="3"/>' % (NIGHT, STEEL),
     "The score's plate")
save("coin_icon", 24, 24, P.coin(12, 12, 10.5, "gold"), "A coin")
