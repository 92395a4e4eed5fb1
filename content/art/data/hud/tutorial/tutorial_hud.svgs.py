"""The tutorial's in-game display, under ./data/hud/tutorial/: player 1's corner panel in two
versions and the larger plate under its number.

The panels are the tag match's left-handed corner panel (content/art/data/hud/hud.svgs.py, same
sizes and places) without the lives hearts, which mean nothing in the tutorial: `panel_timed` for
the lessons won on the clock (the special pips' sockets, a stopwatch beside the clock) and
`panel_score` for the stars lesson (the star picture and the word LEFT beside the count of stars
still to collect). The layouts OnePlayerTimedHud.xml and OnePlayerScoreHud.xml place the bars,
pips, star and numbers over them.
"""
import os
import sys

import quorvel_style as S

PANEL_W, PANEL_H = 296, 84
PORTRAIT, PORTRAIT_AT = 68, (10, 8)
HEALTH_AT, HEALTH_W, HEALTH_H = (111, 12), 170, 12
FUEL_AT, FUEL_W, FUEL_H = (111, 33), 170, 8
SPECIALS_AT = (90, 55)
CLOCK_W, CLOCK_H = 104, 30          # the plate under the number: "10:00" is 85 px of time font
CLOCK_AT = (184, 48)                # where the layouts put it, relative to the panel


def rect(x, y, w, h, r, fill, stroke=None, width=0):
    s = ' stroke="%s" stroke-width="%g"' % (stroke, width) if stroke else ""
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s/>' % (x, y, w, h, r, fill, s)


def track(x, y, w, h):
    return rect(x - 2.5, y - 2.5, w + 5, h + 5, (h + 5) / 2, S.NIGHT, S.INK, 1.5)


def cross(x, y, size):
    a, b = size * 0.36, size * 0.64
    d = ("M%g %g H%g V%g H%g V%g H%g V%g H%g V%g H%g V%g H%g Z"
         % (x + a, y, x + b, y + a, x + size, y + b, x + b, y + size, x + a, y + b, x, y + a, x + a))
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>' % (d, S.GO, S.INK)


def drop(cx, top, h):
    r = h * 0.36
    d = ("M%g %g C%g %g %g %g %g %g A%g %g 0 1 1 %g %g C%g %g %g %g %g %g Z"
         % (cx, top, cx + 1, top + h * 0.25, cx + r, top + h * 0.4, cx + r, top + h - r,
            r, r, cx - r, top + h - r, cx - r, top + h * 0.4, cx - 1, top + h * 0.25, cx, top))
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>' % (d, S.FUEL, S.INK)


def stopwatch(cx, cy, r):
    """A small stopwatch: the clock's mark, as the cross is health's."""
    return ('<rect x="%g" y="%g" width="6" height="5" rx="1.5" fill="%s" stroke="%s" stroke-width="1.4"/>'
            % (cx - 3, cy - r - 5, S.MIST, S.INK) +
            '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="2"/>' % (cx, cy, r, S.PAPER, S.INK) +
            '<path d="M%g %g V%g L%g %g" stroke="%s" stroke-width="2.2" stroke-linecap="round" fill="none"/>'
            % (cx, cy - r + 3, cy, cx + r * 0.5, cy + r * 0.35, S.INK))


def panel(kind):
    body = S.panel(0, 0, PANEL_W, PANEL_H)
    px, py = PORTRAIT_AT
    body += rect(px - 2, py - 2, PORTRAIT + 4, PORTRAIT + 4, 12, S.INK)
    body += track(HEALTH_AT[0], HEALTH_AT[1], HEALTH_W, HEALTH_H) + track(FUEL_AT[0], FUEL_AT[1], FUEL_W, FUEL_H)
    body += cross(HEALTH_AT[0] - 20, HEALTH_AT[1] - 1, 14)
    body += drop(HEALTH_AT[0] - 13, FUEL_AT[1] - 4.5, 15)
    if kind == "timed":
        sx, sy = SPECIALS_AT
        for k in range(3):
            body += '<circle cx="%g" cy="%g" r="6.2" fill="%s"/>' % (sx + 8.5 + 17 * k, sy + 8.5, S.NIGHT)
        body += stopwatch(163, 64, 10)
    else:
        body += S.text(128, 71, "LEFT", S.TEXT_SMALL_PX, fill=S.MIST, anchor="start")
    return body


def clock_plate():
    return rect(1, 1, CLOCK_W - 2, CLOCK_H - 2, 8, S.NIGHT, S.INK, 2)


def write(out, name, w, h, body, comment):
    path = os.path.join(out, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(S.svg(w, h, body, comment))


out = sys.argv[1]
write(out, "panel_timed.png", PANEL_W, PANEL_H, panel("timed"), "the tutorial's panel for the lessons on the clock")
write(out, "panel_score.png", PANEL_W, PANEL_H, panel("score"), "the tutorial's panel for the stars lesson")
write(out, "clock_large.png", CLOCK_W, CLOCK_H, clock_plate(), "the plate under the tutorial's clock or star count")
