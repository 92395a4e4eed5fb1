"""The in-game display's pictures, under ./data/hud/.

Each player has a compact SLATE panel in one corner of the screen: the character's portrait at
one end, the health bar (with a cross) and the fuel bar (with a drop) beside it, and below them
the special pips, the lives hearts and the player's clock. Panels come in two hands that mirror
each other: `panel_L` with the portrait on the left and `panel_R` with it on the right. The
layout files (content/data/hud/basehud.xml, 4playhud.xml) place these pictures; the positions
below are what they give, relative to the panel's top-left corner.

The game cuts a bar from its right end to the player's value, and turns the bars of a
right-handed panel half a turn so they empty toward the portrait's far side. The `_R` bar
pictures are therefore drawn upside down: after the turn their light edge is on top again and
their hearts stand upright.

Portraits enlarge the ships (quorvel_ships), tilted toward the bars: `newhud/left/<name>_L.png`
for the first player, `newhud/right/<name>_R.png` for the others, the robot's
`hud_profiles/racerX_hud.png` for a ship without a character, and `newhud/vacant.png` for a seat
without a player.
"""
import os
import sys

import quorvel_ships as ships
import quorvel_style as S

PANEL_W, PANEL_H = 296, 84
PORTRAIT = 68                      # square, at (10, 8) on a left-handed panel
PORTRAIT_AT = (10, 8)
HEALTH_W, HEALTH_H = 170, 12       # the bar pictures: their width is the full bar
HEALTH_AT = (111, 12)
FUEL_W, FUEL_H = 170, 8
FUEL_AT = (111, 33)
SPECIALS_W, SPECIALS_H = 3 * 17, 17   # 17 px a special, three at most
SPECIALS_AT = (90, 55)
HEARTS_W, HEARTS_H = 3 * 14, 14       # 14 px a life, three in the tag match
HEARTS_AT = (150, 57)
CLOCK_W, CLOCK_H = 88, 24          # the timer's plate; "10:00" is 85 px of time font
CLOCK_AT = (200, 52)
BADGE = 26                         # the player-number badge, over the portrait's corner
BADGE_AT = (4, 56)

DANGER_PART = 0.25                 # the low end of the health bar, what is left when health is low


def mirror_x(x, w):
    """The left edge of a w-wide piece at x on a left-handed panel, on a right-handed one."""
    return PANEL_W - x - w


def flipped(body, h):
    """The body turned upside down within a picture h high."""
    return '<g transform="translate(0 %g) scale(1 -1)">%s</g>' % (h, body)


def rect(x, y, w, h, r, fill, stroke=None, width=0, extra=""):
    s = ' stroke="%s" stroke-width="%g"' % (stroke, width) if stroke else ""
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s%s/>'
            % (x, y, w, h, r, fill, s, extra))


# --- bars ---

def health_bar():
    w, h = HEALTH_W, HEALTH_H
    red = w * DANGER_PART
    body = rect(0, 0, w, h, h / 2, S.GO)
    # the low end: DANGER, with a short amber step between it and the green
    body += ('<clipPath id="hb"><rect x="0" y="0" width="%g" height="%g" rx="%g"/></clipPath>'
             '<g clip-path="url(#hb)">' % (w, h, h / 2) +
             rect(0, 0, red, h, 0, S.DANGER) + rect(red, 0, 8, h, 0, S.AMBER) +
             rect(0, h - 3, w, 3, 0, S.INK, extra=' fill-opacity="0.25"') +
             rect(0, 2, w, 2.5, 0, S.PAPER, extra=' fill-opacity="0.45"') + '</g>')
    return body


def fuel_bar():
    w, h = FUEL_W, FUEL_H
    return ('<clipPath id="fb"><rect x="0" y="0" width="%g" height="%g" rx="%g"/></clipPath>'
            '<g clip-path="url(#fb)">' % (w, h, h / 2) + rect(0, 0, w, h, 0, S.FUEL) +
            rect(0, h - 2, w, 2, 0, S.INK, extra=' fill-opacity="0.25"') +
            rect(0, 1.5, w, 2, 0, S.PAPER, extra=' fill-opacity="0.45"') + '</g>')


def pip(cx, cy):
    return ('<circle cx="%g" cy="%g" r="6.2" fill="%s" stroke="%s" stroke-width="1.6"/>'
            '<circle cx="%g" cy="%g" r="2" fill="%s" fill-opacity="0.85"/>'
            % (cx, cy, S.AMBER, S.AMBER_DARK, cx - 2, cy - 2, S.PAPER))


def specials():
    return "".join(pip(8.5 + 17 * k, 8.5) for k in range(3))


def special_rings():
    """Drawn over the pips: the sockets' rims, so a full and an empty slot share one outline."""
    out = ""
    for k in range(3):
        out += ('<circle cx="%g" cy="8.5" r="7.2" fill="none" stroke="%s" stroke-width="2.6"/>'
                '<circle cx="%g" cy="8.5" r="7.2" fill="none" stroke="%s" stroke-width="1.2"/>'
                % (8.5 + 17 * k, S.INK, 8.5 + 17 * k, S.STEEL))
    return out


HEART = ("M7 12.2 C5.2 10.7 1.2 8 1.2 4.9 C1.2 3 2.6 1.6 4.3 1.6 C5.5 1.6 6.4 2.2 7 3.2 "
         "C7.6 2.2 8.5 1.6 9.7 1.6 C11.4 1.6 12.8 3 12.8 4.9 C12.8 8 8.8 10.7 7 12.2 Z")


def heart(x, fill, stroke, shine=True):
    body = '<path transform="translate(%g 0)" d="%s" fill="%s" stroke="%s" stroke-width="1.4" ' \
           'stroke-linejoin="round"/>' % (x, HEART, fill, stroke)
    if shine:
        body += '<circle cx="%g" cy="4.6" r="1.3" fill="%s" fill-opacity="0.85"/>' % (x + 4.2, S.PAPER)
    return body


def hearts():
    return "".join(heart(14 * k, S.DANGER, S.INK) for k in range(3))


# --- the panel ---

def cross(x, y, size):
    """The health mark: a GO cross with an ink ring."""
    a, b = size * 0.36, size * 0.64
    d = ("M%g %g H%g V%g H%g V%g H%g V%g H%g V%g H%g V%g H%g Z"
         % (x + a, y, x + b, y + a, x + size, y + b, x + b, y + size, x + a, y + b, x, y + a, x + a))
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>' % (d, S.GO, S.INK)


def drop(cx, top, h):
    """The fuel mark: a FUEL drop with an ink ring."""
    r = h * 0.36
    d = ("M%g %g C%g %g %g %g %g %g A%g %g 0 1 1 %g %g C%g %g %g %g %g %g Z"
         % (cx, top, cx + 1, top + h * 0.25, cx + r, top + h * 0.4, cx + r, top + h - r,
            r, r, cx - r, top + h - r, cx - r, top + h * 0.4, cx - 1, top + h * 0.25, cx, top))
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>' % (d, S.FUEL, S.INK)


def track(x, y, w, h):
    """The dark groove a bar lies in, with an ink rim two pixels around the bar."""
    return rect(x - 2.5, y - 2.5, w + 5, h + 5, (h + 5) / 2, S.NIGHT, S.INK, 1.5)


def panel(right):
    """A corner panel; right-handed panels mirror the left-handed one piece by piece."""
    def at(pos, w):
        return (mirror_x(pos[0], w), pos[1]) if right else pos

    body = S.panel(0, 0, PANEL_W, PANEL_H)
    px, py = at(PORTRAIT_AT, PORTRAIT)
    body += rect(px - 2, py - 2, PORTRAIT + 4, PORTRAIT + 4, 12, S.INK)  # the portrait's well
    hx, hy = at(HEALTH_AT, HEALTH_W)
    fx, fy = at(FUEL_AT, FUEL_W)
    body += track(hx, hy, HEALTH_W, HEALTH_H) + track(fx, fy, FUEL_W, FUEL_H)
    mark_x = hx - 20 if not right else hx + HEALTH_W + 5
    body += cross(mark_x, hy - 1, 14)
    body += drop(mark_x + 7, fy - 4.5, 15)
    # the empty sockets of the pips and the faint outlines of lives lost
    sx, sy = at(SPECIALS_AT, SPECIALS_W)
    for k in range(3):
        body += '<circle cx="%g" cy="%g" r="6.2" fill="%s"/>' % (sx + 8.5 + 17 * k, sy + 8.5, S.NIGHT)
    tx, ty = at(HEARTS_AT, HEARTS_W)
    body += '<g transform="translate(%g %g)">%s</g>' % (
        tx, ty, "".join(heart(14 * k, S.NIGHT, S.HAZE, shine=False) for k in range(3)))
    return body


def clock_plate():
    return rect(1, 1, CLOCK_W - 2, CLOCK_H - 2, 7, S.NIGHT, S.INK, 2)


# --- player numbers: the amber badge of the ships' spawn markers, smaller ---

DIGITS = [  # the time font's centre lines (content/art/data/TimeFont), box 4.5..12.5 x 3.5..15.5
    "M5.5 6.2 L9 3.5 L9 15.5 M5.5 15.5 L12.5 15.5",
    "M4.8 6.2 C5.3 4.4 6.7 3.5 8.5 3.5 C10.8 3.5 12.3 4.9 12.3 7 C12.3 9.8 8 11.6 4.5 15.5 L12.5 15.5",
    "M4.8 5 C5.6 4 6.9 3.5 8.4 3.5 C10.6 3.5 12 4.7 12 6.4 C12 8.2 10.4 9.3 7.8 9.3 "
    "C10.9 9.3 12.5 10.6 12.5 12.5 C12.5 14.4 10.8 15.5 8.4 15.5 C6.8 15.5 5.4 15 4.5 14",
    "M10.5 15.5 L10.5 3.5 L4.5 11.5 L12.5 11.5",
]


def badge(n):
    c = BADGE / 2
    body = '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="2.5"/>' % (c, c, c - 1.5, S.AMBER, S.INK)
    digit = S.outlined_stroke(DIGITS[n], S.PAPER, 2.6, ring=1.2)
    body += '<g transform="translate(%g %g) scale(1.05) translate(-8.5 -9.5)">%s</g>' % (c, c + 0.3, digit)
    return body


# --- portraits ---

def portrait(key, tilt, prefix):
    c = S.ROBOT if key == "ROBOT" else next(ch for ch in S.CHARACTERS if ch.key == key)
    n = PORTRAIT
    body = rect(1.5, 1.5, n - 3, n - 3, 10, c.dark)
    body += '<circle cx="%g" cy="%g" r="%g" fill="%s" fill-opacity="0.55"/>' % (n / 2, n / 2 + 2, n * 0.36, c.main)
    body += '<circle cx="%g" cy="%g" r="%g" fill="%s" fill-opacity="0.35"/>' % (n / 2 - 9, n / 2 - 9, n * 0.14, c.light)
    scale = 1.12
    ship = ships.ship_picture(key, prefix)
    body += ('<g transform="translate(%g %g) rotate(%g) scale(%g) translate(%g %g)">%s</g>'
             % (n / 2, n / 2 + 1, tilt, scale, -S.SHIP_W / 2, -S.SHIP_H / 2, ship))
    body += rect(1.5, 1.5, n - 3, n - 3, 10, "none", S.INK, S.LINE_LARGE)
    return body


def vacant():
    n = PORTRAIT
    outline = S.ship_silhouette("ROBOT")
    body = rect(1.5, 1.5, n - 3, n - 3, 10, S.NIGHT, S.STEEL, S.LINE_LARGE, ' stroke-dasharray="6 5"')
    body += ('<g opacity="0.3" transform="translate(%g %g) scale(1.05) translate(%g %g)">%s</g>'
             % (n / 2, n / 2, -S.SHIP_W / 2, -S.SHIP_H / 2, outline))
    return body


def write(out, name, w, h, body, comment):
    path = os.path.join(out, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(S.svg(w, h, body, comment))


out = sys.argv[1]
TILT = 14  # degrees; left portraits lean toward the bars on their right, right ones the other way
for ch in S.CHARACTERS:
    write(out, "newhud/left/%s_L.png" % ch.name, PORTRAIT, PORTRAIT, portrait(ch.key, TILT, ch.name + "l"),
          "%s portrait, left" % ch.name)
    write(out, "newhud/right/%s_R.png" % ch.name, PORTRAIT, PORTRAIT, portrait(ch.key, -TILT, ch.name + "r"),
          "%s portrait, right" % ch.name)
write(out, "hud_profiles/racerX_hud.png", PORTRAIT, PORTRAIT, portrait("ROBOT", 0, "robot"), "robot portrait")
write(out, "newhud/vacant.png", PORTRAIT, PORTRAIT, vacant(), "a seat without a player")

write(out, "newhud/panel_L.png", PANEL_W, PANEL_H, panel(False), "corner panel, portrait on the left")
write(out, "newhud/panel_R.png", PANEL_W, PANEL_H, panel(True), "corner panel, portrait on the right")
write(out, "newhud/health.png", HEALTH_W, HEALTH_H, health_bar(), "health bar")
write(out, "newhud/health_R.png", HEALTH_W, HEALTH_H, flipped(health_bar(), HEALTH_H), "health bar, for turning")
write(out, "newhud/fuel.png", FUEL_W, FUEL_H, fuel_bar(), "fuel bar")
write(out, "newhud/fuel_R.png", FUEL_W, FUEL_H, flipped(fuel_bar(), FUEL_H), "fuel bar, for turning")
write(out, "newhud/specials.png", SPECIALS_W, SPECIALS_H, specials(), "special pips")
write(out, "newhud/specials_R.png", SPECIALS_W, SPECIALS_H, flipped(specials(), SPECIALS_H), "special pips, for turning")
write(out, "newhud/special_rings.png", SPECIALS_W, SPECIALS_H, special_rings(), "rims over the special pips")
write(out, "newhud/hearts.png", HEARTS_W, HEARTS_H, hearts(), "lives")
write(out, "newhud/hearts_R.png", HEARTS_W, HEARTS_H, flipped(hearts(), HEARTS_H), "lives, for turning")
write(out, "newhud/clock.png", CLOCK_W, CLOCK_H, clock_plate(), "the plate under a player's clock")
for n in range(4):
    write(out, "newhud/P%d.png" % (n + 1), BADGE, BADGE, badge(n), "player %d" % (n + 1))
