"""The power-ups: one picture per bonus type, named as power_ups.xml names them.

Good things are round bodies in the signal colours (health GO, fuel FUEL, special AMBER, freeze
SHIELD) with a PAPER symbol and a soft halo that breathes; harmful things (bomb, caltrops,
deathballs) are DANGER over a darker body. Animated ones are strips of four frames side by side.
"""
import math
import os
import sys

import quorvel_style as style
from quorvel_style import INK, PAPER

OUT = sys.argv[1]
DANGER_DARK = "#a01818"
GO_LIGHT = "#b8f5c6"
FUEL_LIGHT = "#ffd29a"
AMBER_LIGHT = "#ffe7a3"
SHIELD_LIGHT = "#d8f6ff"


def num(x):
    text = ("%.2f" % x).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def write(name, width, height, body, comment):
    with open(os.path.join(OUT, name + ".svg"), "w") as out:
        out.write(style.svg(width, height, body, comment))


def strip(count, frame_width, draw):
    return "\n".join('<g transform="translate(%d 0)">%s</g>' % (i * frame_width, draw(i)) for i in range(count))


def halo(colour, i):
    opacity = [0.85, 0.55, 0.3, 0.55][i]
    return ('<circle cx="16" cy="16" r="14.5" fill="none" stroke="%s" stroke-width="2" opacity="%g"/>'
            % (colour, opacity))


def star_path(r1, r2, turn=0.0):
    points = []
    for k in range(10):
        r = r1 if k % 2 == 0 else r2
        a = math.radians(turn + k * 36 - 90)
        points.append("%s %s" % (num(r * math.cos(a)), num(r * math.sin(a))))
    return "M" + "L".join(points) + "z"


def health(i):
    return (halo(GO_LIGHT, i) +
            '<circle cx="16" cy="16" r="11.5" fill="%s" stroke="%s" stroke-width="2"/>' % (style.GO, INK) +
            '<path d="M13.5 8.5h5v5h5v5h-5v5h-5v-5h-5v-5h5z" fill="%s" stroke="%s" stroke-width="1.5" '
            'stroke-linejoin="round"/>' % (PAPER, INK) +
            '<path d="M9 12a8 8 0 0 1 5-5" fill="none" stroke="%s" stroke-width="1.5" stroke-linecap="round"/>'
            % GO_LIGHT)


def fuel(i):
    return (halo(FUEL_LIGHT, i) +
            '<path d="M9 10l4-3h9a2 2 0 0 1 2 2v15a2 2 0 0 1-2 2h-11a2 2 0 0 1-2-2z" fill="%s" stroke="%s" '
            'stroke-width="2" stroke-linejoin="round"/>' % (style.FUEL, INK) +
            '<rect x="18" y="4" width="5" height="3" rx="1" fill="%s" stroke="%s" stroke-width="1.5"/>'
            % (style.STEEL, INK) +
            '<path d="M16.5 12.5c2.5 3.2 3.5 4.8 3.5 6.3a3.5 3.5 0 0 1-7 0c0-1.5 1-3.1 3.5-6.3z" fill="%s" '
            'stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' % (PAPER, INK))


def special(i):
    a = math.radians(i * 90 - 45)
    return (halo(AMBER_LIGHT, i) +
            '<circle cx="16" cy="16" r="11.5" fill="%s" stroke="%s" stroke-width="2"/>' % (style.AMBER, INK) +
            '<path d="M18 6.5l-7 10.5h4.5l-2 8.5 7.5-11h-4.5z" fill="%s" stroke="%s" stroke-width="1.5" '
            'stroke-linejoin="round"/>' % (PAPER, INK) +
            '<circle cx="%s" cy="%s" r="2" fill="%s"/>'
            % (num(16 + 13 * math.cos(a)), num(16 + 13 * math.sin(a)), PAPER))


def snowflake_arms():
    return "".join('<g transform="rotate(%d)"><path d="M0 0v-12M0 -7l-4 -4M0 -7l4 -4"/></g>' % (k * 60)
                   for k in range(6))


def freeze(i):
    # Six-fold: a sixth of a turn over the four frames loops without a jump.
    arms = snowflake_arms()
    return ('<g transform="translate(16 16) rotate(%g)">' % (i * 15) +
            '<g fill="none" stroke="%s" stroke-width="5" stroke-linecap="round">%s</g>' % (INK, arms) +
            '<g fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round">%s</g>' % (style.SHIELD, arms) +
            '<circle r="3" fill="%s" stroke="%s" stroke-width="1.5"/></g>' % (SHIELD_LIGHT, INK))


def star(i):
    scale = [1.0, 0.92, 0.84, 0.92][i]
    glint = [1, 0.6, 0.2, 0.6][i]
    return ('<g transform="translate(16 16.5) scale(%g)">' % scale +
            '<path d="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            % (star_path(14, 6), style.AMBER, INK) +
            '<path d="%s" fill="%s"/></g>' % (star_path(7, 3), AMBER_LIGHT) +
            '<path d="M25 4v6M22 7h6" stroke="%s" stroke-width="1.5" stroke-linecap="round" opacity="%g"/>'
            % (PAPER, glint))


# Nose up, fins down: the game turns a bomb about (13, 21) and trails smoke from (13, 40).
BOMB = ('<path d="M7 31l-5 9h9zM19 31l5 9h-9z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>'
        % (style.DANGER, INK) +
        '<rect x="10.5" y="30" width="5" height="10" fill="%s" stroke="%s" stroke-width="1.5"/>' % (style.MIST, INK) +
        '<path d="M13 2c6 3 9 9 9 16v10a3 3 0 0 1-3 3h-12a3 3 0 0 1-3-3v-10c0-7 3-13 9-16z" fill="%s" '
        'stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (DANGER_DARK, INK) +
        '<rect x="4" y="20" width="18" height="4" fill="%s" stroke="%s" stroke-width="1.5"/>' % (style.DANGER, INK) +
        '<path d="M9 7c-2 3-2.5 6-2.5 10" fill="none" stroke="%s" stroke-width="1.5" stroke-linecap="round"/>'
        % style.DANGER)


def caltrop(turn):
    spikes = "".join('<path transform="rotate(%d)" d="M-5.5 0L0 -11.5L5.5 0z"/>' % (turn + k * 90) for k in range(4))
    return ('<g transform="translate(12 12)">'
            '<g fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round">%s</g>' % (style.DANGER, INK, spikes) +
            '<circle r="4" fill="%s" stroke="%s" stroke-width="1.5"/>' % (style.MIST, INK) +
            '<circle r="1.5" fill="%s"/></g>' % INK)


def deathball(size):
    c = size / 2.0
    core = size * 0.30
    tip = size * 0.47
    base = size * 0.10
    line = max(1.5, size / 28.0)

    def draw(i):
        # Eight spikes: an eighth of their spacing a frame loops without a jump.
        spikes = "".join('<path transform="rotate(%s)" d="M%s %sL0 %sL%s %sz"/>'
                         % (num(k * 45 + i * 11.25), num(-base), num(-core + 1), num(-tip), num(base),
                            num(-core + 1)) for k in range(8))
        eye = size * 0.09
        return ('<g transform="translate(%s %s)">' % (num(c), num(c)) +
                '<g fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</g>'
                % (DANGER_DARK, INK, num(line), spikes) +
                '<circle r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (num(core), style.DANGER, INK, num(line)) +
                '<path d="M%s %sa%s %s 0 0 1 %s %s" fill="none" stroke="#ffa3a3" stroke-width="%s" '
                'stroke-linecap="round"/>' % (num(-core * 0.55), num(-core * 0.35), num(core * 0.7), num(core * 0.7),
                                              num(core * 0.5), num(-core * 0.45), num(line)) +
                '<circle r="%s" fill="%s"/><circle r="%s" fill="%s"/></g>'
                % (num(eye * 1.7), INK, num(eye * 0.9), style.AMBER))
    return draw


COINS = {"gold": (style.AMBER, AMBER_LIGHT, style.AMBER_DARK),
         "silver": (style.MIST, PAPER, style.HAZE),
         "bronze": ("#d9894a", "#ffc89a", "#8f4f22")}


def coin(colours):
    face, shine, edge = colours

    def draw(i):
        # Face, three-quarter, edge, three-quarter: a coin spinning about its upright axis.
        rx = [13, 9, 2.5, 9][i]
        body = '<ellipse cx="16" cy="16" rx="%g" ry="13" fill="%s" stroke="%s" stroke-width="2"/>' % (rx, face, INK)
        if rx > 5:
            body += ('<ellipse cx="16" cy="16" rx="%g" ry="9.5" fill="none" stroke="%s" stroke-width="1.5"/>'
                     % (rx - 3.5, edge) +
                     '<g transform="translate(16 16) scale(%s 1)"><path d="%s" fill="%s" stroke="%s" '
                     'stroke-width="1"/></g>' % (num(rx / 13.0), star_path(6, 2.6), shine, edge))
        else:
            body += '<line x1="16" y1="5" x2="16" y2="27" stroke="%s" stroke-width="1.5"/>' % shine
        return body
    return draw


def bubble(size):
    c = size / 2.0
    r = c - 2
    line = max(1.5, size / 24.0)
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="0.35" stroke="%s" stroke-width="%s"/>'
            % (num(c), num(c), num(r), style.SHIELD, INK, num(line + 1)) +
            '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>'
            % (num(c), num(c), num(r - line), SHIELD_LIGHT, num(line)) +
            '<path d="M%s %sa%s %s 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
            % (num(c - r * 0.6), num(c - r * 0.05), num(r * 0.62), num(r * 0.62), num(r * 0.55), num(-r * 0.55),
               PAPER, num(line * 1.3)) +
            '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.8"/>'
            % (num(c + r * 0.35), num(c + r * 0.4), num(max(1.2, r * 0.08)), PAPER))


write("health.png", 128, 32, strip(4, 32, health), "Health: mends the hull")
write("fuel.png", 128, 32, strip(4, 32, fuel), "Fuel: fills the tank")
write("special.png", 128, 32, strip(4, 32, special), "Special: one more special move")
write("freeze.png", 128, 32, strip(4, 32, freeze), "Freeze charge")
write("bomb.png", 26, 42, BOMB, "Bomb")
write("caltrop.png", 24, 24, caltrop(0), "Caltrop")
write("caltrop1.png", 24, 24, caltrop(45), "Caltrop, turned")
write("star.png", 128, 32, strip(4, 32, star), "Star")
for name, size in (("deathball_large", 64), ("deathball_med", 44), ("deathball_small", 28)):
    write(name + ".png", size * 4, size, strip(4, size, deathball(size)), name.replace("_", " "))
for metal, colours in COINS.items():
    write("coin_%s.png" % metal, 128, 32, strip(4, 32, coin(colours)), "%s coin" % metal)
for name, size in (("bubble_large", 56), ("bubble_med", 40), ("bubble_small", 26)):
    write(name + ".png", size, size, bubble(size), name.replace("_", " "))
