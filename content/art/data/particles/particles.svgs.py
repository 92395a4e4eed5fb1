"""The particle pictures, one per type that particles.xml lists, named as it names them.

The game tints and fades particles as they age, so most are drawn light: the exhaust puff is
cream and turns orange to red as its green and blue fade, a spark is gold and cools to red, the
sparkles of a power-up and the confetti are white and take their colour from the game. Smoke and
dust carry their own greys. The debris of an explosion is four pieces of the character's own
ship in its main, light and dark colours. Animated types are sheets read row by row: the big
explosion 13 frames, the bubble pop 4, the confetti 6.
"""
import math
import os
import sys

import quorvel_fx as fx
import quorvel_style as S
from quorvel_style import INK, PAPER

OUT = sys.argv[1]


def num(x):
    text = ("%.2f" % x).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def write_svg(name, document):
    with open(os.path.join(OUT, name + ".svg"), "w") as out:
        out.write(document)


def write(name, width, height, body, comment):
    write_svg(name, S.svg(width, height, body, comment))


def soft_disc(ids, cx, cy, r, stops):
    g = ids()
    return ('<defs>%s</defs><circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>'
            % (fx.radial(g, stops), num(cx), num(cy), num(r), g))


def puff(ids, size, lobes, stops):
    """A soft round cloud of a few overlapping discs inside a size x size picture."""
    body = ""
    for dx, dy, r in lobes:
        body += soft_disc(ids, size / 2 + dx, size / 2 + dy, r, stops)
    return body


# --- the small soft ones ---

ids = fx.Ids("d")
DUST_DARK, DUST_LIGHT = "#9c8f7a", "#d8cdb8"
write("dust.png", 32, 32,
      puff(ids, 32, [(-4, 2, 10), (4, 3, 9.5), (0, -4, 10), (0, 1, 12)],
           [(0, DUST_LIGHT, 0.75), (0.55, DUST_DARK, 0.45), (1, DUST_DARK, 0.0)]),
      "dust kicked up by a crash; grows and fades")

ids = fx.Ids("s")
write("smoke1.png", 32, 32,
      puff(ids, 32, [(-5, 2, 10), (5, 2, 10), (0, -5, 10), (0, 1, 13)],
           [(0, S.MIST, 0.85), (0.55, S.HAZE, 0.6), (1, S.HAZE, 0.0)]),
      "smoke of a damaged ship; the game sets how dense it is")

ids = fx.Ids("k")
SPARK_CORE = "#ffe066"
spark = soft_disc(ids, 6, 6, 6, [(0, SPARK_CORE, 1), (0.5, S.AMBER, 0.7), (1, S.AMBER, 0)])
spark += '<path d="M6 0.5 L7 5 L11.5 6 L7 7 L6 11.5 L5 7 L0.5 6 L5 5 Z" fill="%s"/>' % SPARK_CORE
spark += '<circle cx="6" cy="6" r="1.6" fill="#fff6cc"/>'
write("spark.png", 12, 12, spark, "a spark: gold, cooling to red as the game fades its green")

ids = fx.Ids("t")
EXHAUST_CORE, EXHAUST_RIM = "#fff3cc", "#ffe0a0"
write("thrust.png", 16, 16,
      soft_disc(ids, 8, 8, 8, [(0, EXHAUST_CORE, 1), (0.45, EXHAUST_RIM, 0.85), (1, EXHAUST_RIM, 0)]),
      "an exhaust puff: cream, turned orange then red by the game as it cools")

ids = fx.Ids("n")
nitro = soft_disc(ids, 10, 10, 10, [(0, PAPER, 1), (0.35, S.SHIELD, 0.9), (1, "#3fa8e0", 0)])
nitro += '<circle cx="10" cy="10" r="3" fill="%s"/>' % PAPER
write("thrust_nitro.png", 20, 20, nitro, "a boosted exhaust puff, blue-white")

bubble = ('<circle cx="8" cy="8" r="6.5" fill="%s" fill-opacity="0.25" stroke="%s" stroke-width="1.5"/>'
          % (S.SHIELD, S.SHIELD))
bubble += ('<path d="M4.5 6.5 A4 4 0 0 1 7 4" fill="none" stroke="%s" stroke-width="1.4" stroke-linecap="round"/>'
           % PAPER)
write("bubble_thrust.png", 16, 16, bubble, "a bubble left behind by the bouncy shield")

ids = fx.Ids("e")
fire = puff(ids, 32, [(-5, 3, 10), (5, 2, 10), (0, -5, 11), (0, 0, 13)],
            [(0, PAPER, 1), (0.3, "#ffe28a", 0.95), (0.65, S.FUEL, 0.75), (1, S.DANGER, 0)])
write("explosion.png", 32, 32, fire, "a fireball puff; the game burns it yellower and fades it")

spark4 = ('<path d="M6 0 L7.2 4.8 L12 6 L7.2 7.2 L6 12 L4.8 7.2 L0 6 L4.8 4.8 Z" fill="%s"/>'
          '<circle cx="6" cy="6" r="1.8" fill="%s"/>' % (PAPER, PAPER))
write("base_powerup.png", 12, 12, spark4, "a sparkle of a power-up that goes; the game colours it")


# --- the big explosion: 13 frames of 96 x 96 in a 5 x 3 sheet ---

BIG = 96
BIG_FRAMES = 13


# Lumps of the fireball: (angle, distance, radius) as shares of the fireball's size, uneven on
# purpose so the blast never looks like a disc.
LUMPS = [(10, 0.55, 0.55), (62, 0.75, 0.42), (118, 0.5, 0.6), (170, 0.8, 0.38), (215, 0.6, 0.5),
         (262, 0.85, 0.4), (305, 0.45, 0.58), (340, 0.7, 0.45)]


def big_explosion(k):
    t = k / (BIG_FRAMES - 1.0)             # 0 at the flash, 1 at the last wisp
    c = BIG / 2.0
    ids = fx.Ids("b%d_" % k)
    size = 10 + 26 * (1 - (1 - min(1.0, t * 1.8)) ** 2)   # the fireball swells fast, then holds
    body = ""
    # smoke gathers behind the fire and drifts up as it thins
    if t > 0.25:
        s = (t - 0.25) / 0.75
        fade = min(1.0, s * 3) * (1 - s) ** 0.6
        for angle, dist, rad in LUMPS:
            x, y = fx.polar(c, c - 8 * s, size * dist * (0.9 + 0.5 * s), angle + 20)
            body += ('<g opacity="%.3f">%s</g>'
                     % (0.9 * fade, soft_disc(ids, x, y, size * rad * (1 + 0.4 * s),
                                              [(0, S.MIST, 0.8), (0.5, S.HAZE, 0.6), (1, S.STEEL, 0)])))
    # the shock ring runs out ahead of the fire and thins away
    if t < 0.6:
        u = t / 0.6
        body += fx.ring(c, c, 10 + 34 * u ** 0.6, PAPER, 0.8 + 3.5 * (1 - u), opacity=0.8 * (1 - u))
    # the fireball: lumps round a core that cools from white through gold and orange to red
    heat = max(0.0, 1 - t * 1.35)
    if heat > 0:
        if t < 0.12:
            stops = [(0, "#ffffff", 1), (0.4, "#fff2c0", 1), (0.8, S.AMBER, 0.8), (1, S.AMBER, 0)]
        elif t < 0.4:
            stops = [(0, "#fff2c0", 1), (0.35, S.AMBER, 0.95), (0.75, S.FUEL, 0.75), (1, S.FUEL, 0)]
        else:
            stops = [(0, "#ffd27a", 1), (0.35, S.FUEL, 0.9), (0.75, S.DANGER, 0.7), (1, S.DANGER, 0)]
        lumps = ""
        for n, (angle, dist, rad) in enumerate(LUMPS):
            x, y = fx.polar(c, c, size * dist * 0.7, angle + 6 * k)
            lumps += soft_disc(ids, x, y, size * rad * 1.05, stops)
        lumps += soft_disc(ids, c, c, size * 0.75, stops)
        body += '<g opacity="%.3f">%s</g>' % (min(1.0, heat * 1.4), lumps)
    # the flash at the heart of the first frames
    if t < 0.3:
        body += soft_disc(ids, c, c, 14 * (1 - t / 0.3) + 4,
                          [(0, "#ffffff", 1), (0.6, "#ffffff", 0.7), (1, "#fff2c0", 0)])
    # sparks flung out beyond the ring
    if t < 0.45:
        rays = ""
        for j in range(9):
            a = j * 40 + 13
            p0 = fx.polar(c, c, 16 + 60 * t, a)
            p1 = fx.polar(c, c, 20 + 66 * t, a)
            rays += "M%.2f %.2f L%.2f %.2f " % (p0 + p1)
        body += ('<path d="%s" stroke="%s" stroke-width="2.2" stroke-linecap="round" opacity="%.3f"/>'
                 % (rays, "#ffe066", 1 - t / 0.45))
    return body


write_svg("big_explosion.png",
          fx.sheet(BIG * 5, BIG * 3, BIG, BIG, [big_explosion(k) for k in range(BIG_FRAMES)],
                   "a ship or a deathball blowing up: 13 frames, row by row"))


# --- the bubble pop: 4 frames of 64 x 64 ---

def bubble_pop(k):
    c = 32.0
    body = ""
    if k == 0:
        body += ('<ellipse cx="32" cy="32" rx="27" ry="25" fill="%s" fill-opacity="0.2" stroke="%s" '
                 'stroke-width="3"/>' % (S.SHIELD, S.SHIELD))
        body += ('<path d="M16 24 A18 18 0 0 1 28 13" fill="none" stroke="%s" stroke-width="3" '
                 'stroke-linecap="round"/>' % PAPER)
        return body
    # the skin tears into arcs that fly out and break into drops
    r = 24 + 2.5 * k
    width = 3.2 - 0.8 * k
    opacity = 1.0 - 0.25 * (k - 1)
    arcs = 6 + 2 * k
    for j in range(arcs):
        a0 = j * 360.0 / arcs + 8 * k
        span = (360.0 / arcs) * (0.55 - 0.12 * k)
        p0 = fx.polar(c, c, r, a0)
        p1 = fx.polar(c, c, r, a0 + span)
        body += ('<path d="M%.2f %.2f A%g %g 0 0 1 %.2f %.2f" fill="none" stroke="%s" stroke-width="%.2f" '
                 'stroke-linecap="round" opacity="%.2f"/>' % (p0 + (r, r) + p1 + (S.SHIELD, width, opacity)))
    for j in range(arcs):
        x, y = fx.polar(c, c, r - 5 - 3 * k, j * 360.0 / arcs + 20 + 8 * k)
        body += ('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s" opacity="%.2f"/>'
                 % (x, y, 2.4 - 0.4 * k, PAPER, opacity))
    return body


write_svg("bubble_pop.png", fx.sheet(256, 64, 64, 64, [bubble_pop(k) for k in range(4)], "a bubble bursting: 4 frames"))


# --- confetti: 6 frames of 10 x 14, a slip of paper turning over as it falls ---

def confetti(k):
    # the slip's width as it turns about its long axis; the back is a shade darker
    widths = [8, 6, 2.5, 1.2, 2.5, 6]
    w = widths[k]
    front = k in (0, 1, 5)
    colour = PAPER if front else "#c9cfdb"
    x = 5 - w / 2.0
    skew = [0, 1, 1.5, 0, -1.5, -1][k]
    return ('<path d="M%s 1 L%s %s L%s 13 L%s %s Z" fill="%s"/>'
            % (num(x + skew), num(x + w + skew), num(1.5), num(x + w - skew), num(x - skew), num(12.5), colour))


write_svg("confetti.png", fx.sheet(60, 14, 10, 14, [confetti(k) for k in range(6)],
                                  "a confetti slip turning over: 6 frames; the game gives it its colour"))


# --- debris: four pieces of each character's ship, 16 x 16 ---

OUTLINE = 'stroke="%s" stroke-width="1.6" stroke-linejoin="round"' % INK
SETS = ["kitty", "robot", "sluggy", "springy", "brainy", "speedy", "icey", "ninja"]


def hull_piece(c):
    """A bent plate of hull in the main colour with a light edge."""
    return ('<path d="M2.5 5 L11 2.5 L13.5 9 L9 13.5 L3 11 Z" fill="%s" %s/>' % (c.main, OUTLINE) +
            '<path d="M4.5 6 L10 4.3 L11 6.5 L5.5 8 Z" fill="%s"/>' % c.light)


def wing_piece(c):
    """A broken wing tip in the dark colour with a main stripe."""
    return ('<path d="M2 12.5 L8 2.5 L14 8 L9.5 13.5 Z" fill="%s" %s/>' % (c.dark, OUTLINE) +
            '<path d="M6.5 9.5 L8.5 5.5 L11 8 L9 11 Z" fill="%s"/>' % c.main)


def bolt_piece(c):
    """A loose nut in the trim colour."""
    hexagon = [fx.polar(8, 8, 5, a) for a in range(0, 360, 60)]
    nut = c.light if c.trim == INK else c.trim
    return ('<path d="%s" fill="%s" %s/>' % (fx.poly(hexagon), nut, OUTLINE) +
            '<circle cx="8" cy="8" r="1.8" fill="%s"/>' % c.dark)


def motif_piece(key, c):
    """The piece that tells whose ship it was."""
    if key == "KITTY":     # a cat-ear fin
        return ('<path d="M3 13 L6 2.5 L13 11 Z" fill="%s" %s/>' % (c.main, OUTLINE) +
                '<path d="M5.5 10.5 L6.8 6 L10 10 Z" fill="%s"/>' % c.light)
    if key == "PETE":      # the antenna with its red light
        return ('<path d="M4 13 L11 4" stroke="%s" stroke-width="3.6" stroke-linecap="round"/>' % INK +
                '<path d="M4 13 L11 4" stroke="%s" stroke-width="1.8" stroke-linecap="round"/>' % c.light +
                '<circle cx="11.5" cy="4" r="2.6" fill="%s" stroke="%s" stroke-width="1.2"/>' % (S.DANGER, INK))
    if key == "GASTRO":    # an eye stalk
        return ('<path d="M5 14 C5 9 9 8 10 5" fill="none" stroke="%s" stroke-width="3.6" stroke-linecap="round"/>' % INK +
                '<path d="M5 14 C5 9 9 8 10 5" fill="none" stroke="%s" stroke-width="1.8" stroke-linecap="round"/>' % c.main +
                '<circle cx="10.5" cy="4.5" r="3" fill="%s" stroke="%s" stroke-width="1.2"/>' % (c.trim, INK) +
                '<circle cx="11" cy="4.5" r="1" fill="%s"/>' % INK)
    if key == "BLARF":     # a coil spring
        coil = "M3 13 L6 4 L8 13 L10 4 L13 13"
        return ('<path d="%s" fill="none" stroke="%s" stroke-width="3.6" stroke-linejoin="round" '
                'stroke-linecap="round"/>' % (coil, INK) +
                '<path d="%s" fill="none" stroke="%s" stroke-width="1.8" stroke-linejoin="round" '
                'stroke-linecap="round"/>' % (coil, c.trim))
    if key == "PROF":      # a piece of the glass dome with the brain showing
        return ('<path d="M2.5 12 A7 7 0 0 1 13.5 5 L11 12.5 Z" fill="%s" %s/>' % (c.light, OUTLINE) +
                '<path d="M5 11 C5 8 8 6.5 11 7 L10 11 Z" fill="%s"/>' % c.trim +
                '<path d="M6 9.5 C7 8.5 8.5 9.5 9.5 8.5" fill="none" stroke="#c2407f" stroke-width="0.9"/>')
    if key == "STRIKE":    # the arrow tip with its speed stripe
        return ('<path d="M8 1.5 L13 13 L8 10.5 L3 13 Z" fill="%s" %s/>' % (c.main, OUTLINE) +
                '<path d="M8 5 L9.5 9 L6.5 9 Z" fill="%s"/>' % c.trim)
    if key == "SAMUI":     # a crystal shard
        return ('<path d="M8 1.5 L12.5 6 L10 14.5 L5 11 L4 5 Z" fill="%s" %s/>' % (c.light, OUTLINE) +
                '<path d="M8 3.5 L10.5 6.5 L8.5 12 Z" fill="%s"/>' % PAPER)
    if key == "RAID":      # a blade of the throwing star
        return ('<path d="M2.5 13.5 L9 2 L13.5 6.5 L7.5 10 Z" fill="%s" %s/>' % (c.main, OUTLINE) +
                '<path d="M7 9 L10 4.5 L11.5 6 Z" fill="%s"/>' % c.light)
    raise ValueError(key)


for name, character in zip(SETS, S.CHARACTERS):
    pieces = [hull_piece(character), wing_piece(character), motif_piece(character.key, character),
              bolt_piece(character)]
    for i, body in enumerate(pieces):
        write("%s_explode%d.png" % (name, i + 1), 16, 16, body,
              "%s's ship, piece %d of its explosion" % (character.name, i + 1))
