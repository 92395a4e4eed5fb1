"""Pictures of the game tips, named as gametips.xml names them: 320 x 200 each, a small scene on
a panel that illustrates the tip's line of text.
"""
import math
import os
import sys

import quorvel_style as style
from quorvel_style import INK, PAPER, MIST, STEEL, HAZE, AMBER, DANGER, GO, FUEL, SHIELD

OUT = sys.argv[1]
W, H = 320, 200
KITTY, SAMUI, GASTRO, STRIKE, BLARF = (style.CHARACTERS[i].main for i in (0, 6, 2, 5, 3))


def num(x):
    text = ("%.2f" % x).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def title(x, y, words, size=28, fill=PAPER):
    return style.text(x, y, words, size, fill=fill, outline=INK)


def label(x, y, words, fill=MIST, size=18):
    return style.text(x, y, words, size, fill=fill, outline=INK)


def ship(x, y, turn=0, colour=SAMUI, scale=1.0, opacity=1.0, flame=False):
    fire = ('<path d="M-5 9l5 13 5-13z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            % (FUEL, INK)) if flame else ""
    return ('<g transform="translate(%s %s) rotate(%s) scale(%s)" opacity="%s">%s'
            '<path d="M0 -18l14 26-14-6-14 6z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
            '<circle cx="0" cy="-3" r="4" fill="%s" stroke="%s" stroke-width="2"/></g>'
            % (num(x), num(y), num(turn), num(scale), num(opacity), fire, colour, INK, PAPER, INK))


def key(x, y, cap):
    return ('<rect x="%d" y="%d" width="34" height="32" rx="6" fill="%s" stroke="%s" stroke-width="3"/>'
            % (x, y, MIST, INK) +
            '<rect x="%d" y="%d" width="26" height="22" rx="4" fill="%s"/>' % (x + 4, y + 3, PAPER) +
            style.text(x + 17, y + 23, cap, 18, fill=INK))


def star(cx, cy, r1, r2, fill):
    points = []
    for k in range(10):
        r = r1 if k % 2 == 0 else r2
        a = math.radians(k * 36 - 90)
        points.append("%s %s" % (num(cx + r * math.cos(a)), num(cy + r * math.sin(a))))
    return ('<path d="M%sz" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
            % ("L".join(points), fill, INK))


def burst(cx, cy, r, fill=AMBER):
    points = []
    for k in range(16):
        rr = r if k % 2 == 0 else r * 0.5
        a = math.radians(k * 22.5)
        points.append("%s %s" % (num(cx + rr * math.cos(a)), num(cy + rr * math.sin(a))))
    return ('<path d="M%sz" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
            % ("L".join(points), fill, INK))


def orb(cx, cy, r, body, symbol):
    k = r / 11.5
    return ('<g transform="translate(%s %s) scale(%s)"><circle r="11.5" fill="%s" stroke="%s" stroke-width="2"/>%s</g>'
            % (num(cx), num(cy), num(k), body, INK, symbol))


CROSS = ('<path d="M-2.5 -7.5h5v5h5v5h-5v5h-5v-5h-5v-5h5z" fill="%s" stroke="%s" stroke-width="1.5" '
         'stroke-linejoin="round"/>' % (PAPER, INK))
BOLT = ('<path d="M2 -9.5l-7 10.5h4.5l-2 8.5 7.5-11h-4.5z" fill="%s" stroke="%s" stroke-width="1.5" '
        'stroke-linejoin="round"/>' % (PAPER, INK))


def fuel_can(cx, cy, r):
    k = r / 11.5
    return ('<g transform="translate(%s %s) scale(%s)">'
            '<path d="M9 10l4-3h9a2 2 0 0 1 2 2v15a2 2 0 0 1-2 2h-11a2 2 0 0 1-2-2z" fill="%s" stroke="%s" '
            'stroke-width="2" stroke-linejoin="round"/>'
            '<path d="M16.5 12.5c2.5 3.2 3.5 4.8 3.5 6.3a3.5 3.5 0 0 1-7 0c0-1.5 1-3.1 3.5-6.3z" fill="%s" '
            'stroke="%s" stroke-width="1.5"/></g>'
            % (num(cx - 16 * k), num(cy - 16 * k), num(k), FUEL, INK, PAPER, INK))


def bomb(cx, cy, k):
    return ('<g transform="translate(%s %s) scale(%s)">'
            '<path d="M7 31l-5 9h9zM19 31l5 9h-9z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>'
            '<path d="M13 2c6 3 9 9 9 16v10a3 3 0 0 1-3 3h-12a3 3 0 0 1-3-3v-10c0-7 3-13 9-16z" fill="#a01818" '
            'stroke="%s" stroke-width="2"/>'
            '<rect x="4" y="20" width="18" height="4" fill="%s" stroke="%s" stroke-width="1.5"/></g>'
            % (num(cx - 13 * k), num(cy - 21 * k), num(k), DANGER, INK, INK, DANGER, INK))


def snowflake(cx, cy, k):
    arms = "".join('<g transform="rotate(%d)"><path d="M0 0v-12M0 -7l-4 -4M0 -7l4 -4"/></g>' % (a * 60)
                   for a in range(6))
    return ('<g transform="translate(%s %s) scale(%s)">' % (num(cx), num(cy), num(k)) +
            '<g fill="none" stroke="%s" stroke-width="5" stroke-linecap="round">%s</g>' % (INK, arms) +
            '<g fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round">%s</g>' % (SHIELD, arms) +
            '<circle r="3" fill="%s" stroke="%s" stroke-width="1.5"/></g>' % (PAPER, INK))


def deathball(cx, cy, r):
    spikes = "".join('<path transform="rotate(%d)" d="M%s %sL0 %sL%s %sz"/>'
                     % (a * 45, num(-r * 0.3), num(-r * 0.9), num(-r * 1.5), num(r * 0.3), num(-r * 0.9))
                     for a in range(8))
    return ('<g transform="translate(%s %s)">' % (num(cx), num(cy)) +
            '<g fill="#a01818" stroke="%s" stroke-width="2.5" stroke-linejoin="round">%s</g>' % (INK, spikes) +
            '<circle r="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (num(r), DANGER, INK) +
            '<circle r="%s" fill="%s"/><circle r="%s" fill="%s"/></g>' % (num(r * 0.38), INK, num(r * 0.2), AMBER))


def coin(cx, cy, r, face, edge, value, size):
    return ('<circle cx="%d" cy="%d" r="%d" fill="%s" stroke="%s" stroke-width="3"/>' % (cx, cy, r, face, INK) +
            '<circle cx="%d" cy="%d" r="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (cx, cy, num(r * 0.72), edge) +
            style.text(cx, cy + size * 0.36, value, size, fill=INK))


def arrow_key_hint(x, y, words):
    return label(x, y, words, fill=MIST, size=17)


TIPS = {}

TIPS["tip_controls"] = (
    title(80, 36, "PLAYER 1", 20, fill=KITTY) + title(240, 36, "PLAYER 2", 20, fill=SAMUI) +
    key(63, 46, "\u2191") + key(23, 82, "\u2190") + key(63, 82, "\u2193") + key(103, 82, "\u2192") +
    key(223, 46, "W") + key(183, 82, "A") + key(223, 82, "S") + key(263, 82, "D") +
    arrow_key_hint(80, 140, "\u2191 go  \u2193 special") + arrow_key_hint(240, 140, "W go  S special") +
    '<rect x="92" y="154" width="136" height="34" rx="17" fill="%s" stroke="%s" stroke-width="3"/>' % (STEEL, INK) +
    '<circle cx="112" cy="171" r="8" fill="%s" stroke="%s" stroke-width="2"/>' % (HAZE, INK) +
    '<circle cx="202" cy="165" r="5" fill="%s" stroke="%s" stroke-width="2"/>' % (GO, INK) +
    '<circle cx="212" cy="177" r="5" fill="%s" stroke="%s" stroke-width="2"/>' % (DANGER, INK) +
    style.text(158, 178, "P3  P4", 18, fill=AMBER))

TIPS["tip_tag"] = (
    title(160, 42, "PASS IT ON!") +
    ship(92, 112, 60, KITTY, 1.8) + burst(160, 96, 26) + ship(226, 88, -120, SAMUI, 1.8) +
    '<rect x="60" y="146" width="66" height="32" rx="8" fill="%s" stroke="%s" stroke-width="3"/>' % (AMBER, INK) +
    style.text(93, 170, "IT", 22, fill=INK) + label(226, 170, "-2 a second", DANGER))

TIPS["tip_hover"] = (
    title(160, 42, "HOVER") + ship(160, 100, 0, GASTRO, 2.0, flame=True) +
    '<path d="M256 64v62" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % DANGER +
    '<path d="M244 118l12 18 12-18z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
    % (DANGER, INK) +
    label(256, 164, "gravity", DANGER) +
    "".join('<path d="M%d 146q7 -12 14 0" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
            % (50 + i * 14, AMBER) for i in range(3)) +
    label(72, 176, "tap, tap", AMBER))

TIPS["tip_walls"] = (
    '<rect x="238" y="22" width="40" height="156" rx="4" fill="%s" stroke="%s" stroke-width="3"/>' % (HAZE, INK) +
    "".join('<path d="M238 %dl40 -12" stroke="%s" stroke-width="2"/>' % (40 + i * 30, INK) for i in range(5)) +
    '<path d="M230 94q-50 -30 -110 -60" fill="none" stroke="%s" stroke-width="3" stroke-dasharray="8 8"/>' % MIST +
    '<path d="M60 150q120 -40 170 -56" fill="none" stroke="%s" stroke-width="3" stroke-dasharray="8 8"/>' % MIST +
    burst(232, 94, 22, FUEL) + ship(108, 40, -70, BLARF, 1.5) + title(118, 180, "SLOW DOWN!", 26))

TIPS["tip_powerups"] = (
    orb(60, 80, 26, GO, CROSS) + fuel_can(160, 80, 26) + orb(260, 80, 26, AMBER, BOLT) +
    title(60, 144, "+20", 26, GO) + title(160, 144, "+30", 26, FUEL) + title(260, 144, "+1", 26, AMBER) +
    label(60, 176, "health") + label(160, 176, "fuel") + label(260, 176, "special"))

TIPS["tip_bomb"] = bomb(110, 100, 2.6) + burst(204, 86, 40, FUEL) + burst(204, 86, 22, AMBER) + title(220, 172, "-40", 36, DANGER)

TIPS["tip_specials"] = (
    ship(90, 108, 0, STRIKE, 2.0) + orb(200, 84, 24, AMBER, BOLT) + orb(262, 84, 24, AMBER, BOLT) +
    title(232, 148, "x2", 30, AMBER) + label(160, 184, "after every respawn"))

TIPS["tip_freeze"] = (
    '<rect x="150" y="48" width="110" height="100" rx="10" fill="%s" fill-opacity="0.35" stroke="%s" '
    'stroke-width="4"/>' % (SHIELD, PAPER) +
    ship(205, 100, 30, KITTY, 1.6) + snowflake(80, 98, 2.6) + title(205, 182, "2 SECONDS", 24, SHIELD))

TIPS["tip_respawn"] = (
    ship(110, 100, 0, SAMUI, 2.0, opacity=0.25) + ship(210, 100, 0, SAMUI, 2.0, opacity=0.7) +
    star(262, 56, 12, 5, PAPER) + star(160, 46, 8, 3.5, PAPER) + star(64, 150, 7, 3, PAPER) +
    title(160, 182, "NO TAGS FOR 1.5 s", 22, SHIELD))

TIPS["tip_deathballs"] = (
    '<rect x="110" y="14" width="100" height="18" rx="4" fill="%s" stroke="%s" stroke-width="3"/>' % (HAZE, INK) +
    '<rect x="140" y="28" width="40" height="10" fill="%s"/>' % INK +
    deathball(92, 88, 22) + deathball(188, 118, 15) + deathball(262, 80, 9) +
    label(92, 178, "crush", DANGER) + label(188, 178, "hurt", "#ff8f8f") + label(262, 178, "sting", "#ffbdbd"))

TIPS["tip_coins"] = (
    coin(70, 88, 34, AMBER, style.AMBER_DARK, "20", 26) + coin(170, 94, 28, MIST, HAZE, "5", 24) +
    coin(256, 100, 22, "#d9894a", "#8f4f22", "1", 20) + title(160, 176, "GO FOR THE SHINE", 22, AMBER))

for name, scene in TIPS.items():
    with open(os.path.join(OUT, name + ".png.svg"), "w") as out:
        out.write(style.svg(W, H, style.panel(0, 0, W, H) + scene, "Game tip picture: " + name[4:]))
