"""The pictures of the puzzle modes' in-game display (SkarnvaleHud.xml, Skarnvale4Hud.xml,
GlimmerhaulHud.xml, Glimmerhaul4Hud.xml), into ./data/gamemodes/puzzles/hud/.

Both arenas keep their playing field above their floors (y 694 and 690), so the display is one
row along the bottom edge, over the floor's face: a 212 x 72 panel per player (the portrait on the
left, the player's number on it, then the player's bars or score) and the match clock in the
middle. Portraits are the display's own, 68 x 68 (./data/hud/newhud/).

  panel.png      212 x 72   a player's panel in Skarnvale (the layout's LABEL_1, one per player):
                            the portrait's frame and the health bar's track
  panel_score.png 212 x 72  the same in Glimmerhaul: the portrait's frame and the health track
                            under the score
  empty.png       68 x 68   what a layout's portrait entry shows for a player who is not in the
                            match: nothing (every other entry of such a player is dropped)
  p1.png .. p4.png 20 x 20  the player numbers (PLAYER_NUM), amber like every "you" marker
  health.png     126 x 12   the health bar of Skarnvale (cut from the right as health goes)
  health_small.png 126 x 10 the health bar under Glimmerhaul's score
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


PANEL_W, PANEL_H = 212, 72


def panel(track_y, track_h):
    return (S.panel(0, 0, PANEL_W, PANEL_H) +
            '<rect x="2" y="2" width="68" height="68" rx="8" fill="%s"/>' % NIGHT +
            '<rect x="76" y="%d" width="130" height="%d" rx="%s" fill="%s" stroke="%s" stroke-width="2"/>'
            % (track_y, track_h, P.num(track_h / 2.0), NIGHT, INK))


save("panel", PANEL_W, PANEL_H, panel(28, 16), "A player's panel of the puzzle display")
save("panel_score", PANEL_W, PANEL_H, panel(46, 14), "A player's panel of the puzzle display, with a score")
save("empty", 68, 68, "", "Nothing: the portrait's place of a player who is not in the match")
for n in range(1, 5):
    save("p%d" % n, 20, 20,
         '<circle cx="10" cy="10" r="8.5" fill="%s" stroke="%s" stroke-width="2"/>' % (AMBER, INK) +
         S.text(10, 15.5, str(n), 14, fill=INK),
         "Player %d" % n)
save("health", 126, 12, bar(126, 12, GO, "#b8f5c6"), "Health bar, full")
save("health_small", 126, 10, bar(126, 10, GO, "#b8f5c6"), "Health bar under the score, full")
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
