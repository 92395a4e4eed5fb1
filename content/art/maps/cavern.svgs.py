"""Crystal Cavern: a cave split by two broken pillars, with a floating rock in the middle.

Writes the foreground ./maps/cavern.png (the rock) and, under ./maps/cavern/, the background
picture, the animations and the obstacles that ./maps/cavern.xml places.

Layout (mirrored left to right): the rock fills the corners (where the in-game display sits) and
hangs from the ceiling; at x 300-370 on each side a stalactite reaches down to about y 255 and a
stalagmite, broken off level at about y 462, up to it, so each side chamber opens to the middle
through a gap 200 pixels high; the middle holds a floating rock at x 430-594, y 400-450 with
crystals on top.
"""
import math
import os
import sys

import quorvel_arena as A
import quorvel_style as S

OUT = sys.argv[1]

CLEAR = "#1a1419"      # the colour key: the cave's dark depths
FAR = "#261d24"        # far rock in the background, a step lighter
ROCK = "#5b4d4a"
ROCK_LIGHT = "#95827a"
ROCK_DARK = "#382d2d"
STRATA = "#4e4140"
ROCK_BED = "#524543"
PEBBLE_LIGHT = "#6a5a56"
PEBBLE_DARK = "#44393a"
CRYSTAL = "#4f9e96"
CRYSTAL_LIGHT = "#9fdcd0"
CRYSTAL_DARK = "#2f6460"


def save(name, text):
    path = os.path.join(OUT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# --- walls ----------------------------------------------------------------------------------------

LEFT_HALF = [
    (512, 62), (476, 68), (458, 96), (446, 70), (404, 60),
    # the stalactite of the left pillar
    (376, 76), (362, 150), (350, 215), (340, 252), (330, 258), (318, 230), (306, 160), (296, 100),
    # the ceiling over the left chamber, low in the top-left corner
    (262, 112), (246, 140), (232, 114), (200, 138), (150, 150), (120, 176), (96, 150), (60, 158),
    # the left wall, bulging at the bottom corner
    (42, 260), (56, 380), (42, 480), (58, 556), (104, 606), (190, 628), (250, 660),
    # the stalagmite of the left pillar, broken off level: a stump a ship can stand on
    (278, 600), (298, 530), (314, 478), (318, 462), (326, 462), (334, 462), (342, 462), (350, 462),
    (354, 478), (372, 548), (404, 640),
    # the floor, a little mound in the middle
    (450, 684), (512, 680),
]


def cavity():
    rng = A.seeded("cavern cave")
    left = A.jagged(LEFT_HALF, rng, 26, 6, closed=False)
    pts = left[:-1] + [(A.W - x, y) for x, y in reversed(left[1:])]
    return A.smooth(pts, 0.9)


ISLAND = [(428, 424), (440, 404), (470, 394), (500, 400), (524, 392), (556, 398), (586, 408),
          (596, 426), (578, 446), (548, 456), (524, 476), (502, 462), (476, 456), (446, 446)]


def island():
    return A.smooth(A.jagged(ISLAND, A.seeded("cavern island"), 20, 3), 1.0)


def rock_texture(seed):
    """Strata lines and pebbles, lighter and darker than the rock."""
    rng = A.seeded(seed)
    out = ""
    # broad darker and lighter beds, so the rock is not one flat colour
    for (x, y) in A.scatter(rng, 26, (0, 0, A.W, A.H)):
        pts = [(x + math.cos(a / 7 * 6.283) * rng.uniform(40, 90), y + math.sin(a / 7 * 6.283) * rng.uniform(25, 50))
               for a in range(7)]
        out += '<path d="%s" fill="%s"/>' % (A.smooth(pts), ROCK_BED if rng.random() < 0.6 else PEBBLE_LIGHT)
    for y in range(20, A.H, 26):
        d = "M-10 %d" % y
        for x in range(0, A.W + 40, 40):
            d += " Q%d %s %d %s" % (x + 10, A.num(y + rng.uniform(-7, 7)), x + 20, A.num(y + rng.uniform(-3, 3)))
        out += '<path d="%s" stroke="%s" stroke-width="2" fill="none"/>' % (d, STRATA)
    for (x, y) in A.scatter(rng, 520, (0, 0, A.W, A.H)):
        r = rng.uniform(3, 9)
        colour = PEBBLE_LIGHT if rng.random() < 0.5 else PEBBLE_DARK
        out += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" transform="rotate(%d %s %s)"/>' % (
            A.num(x), A.num(y), A.num(r), A.num(r * 0.6), colour, rng.randint(0, 180), A.num(x), A.num(y))
    return out


def crystal(x, y, length, width, angle):
    """One crystal: a long hexagon with a light face, pointing at `angle` degrees (0 = up)."""
    w2 = width / 2
    shape = "M0 0 L%s %s L%s %s L0 %s L%s %s L%s %s Z" % (
        A.num(-w2), A.num(-w2), A.num(-w2), A.num(-length + w2), A.num(-length),
        A.num(w2), A.num(-length + w2), A.num(w2), A.num(-w2))
    face = "M0 0 L%s %s L%s %s L0 %s Z" % (A.num(-w2), A.num(-w2), A.num(-w2), A.num(-length + w2),
                                          A.num(-length))
    return ('<g transform="translate(%s %s) rotate(%s)">'
            '<path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="%s" fill="%s"/></g>' % (A.num(x), A.num(y), A.num(angle), shape, CRYSTAL, S.INK,
                                              face, CRYSTAL_LIGHT))


def cluster(x, y, angle, size=1.0):
    """Three to four crystals growing out of the rock at (x, y)."""
    return "".join(crystal(x + dx * size, y, l * size, w * size, angle + da)
                   for dx, l, w, da in ((-8, 30, 11, -24), (8, 26, 10, 22), (0, 42, 13, 0), (14, 16, 8, 40)))


CLUSTERS = [  # crystal veins in the thick rock, left half; mirrored to the right
    (150, 740, 10, 1.2), (300, 716, -20, 1.0), (24, 330, 70, 0.8),
]


def overlay():
    out = ""
    for x, y, a, s in CLUSTERS:
        out += cluster(x, y, a, s) + cluster(A.W - x, y, -a, s)
    out += cluster(512, 752, 0, 1.3)
    # a vein in the floating rock
    out += cluster(512, 464, 0, 0.7)
    return out


def foreground():
    shapes = [A.frame_outline(), cavity(), island()]
    body = A.wall_layer(shapes, ROCK, ROCK_LIGHT, ROCK_DARK, texture=rock_texture("cavern rock"),
                        overlay=overlay(), uid="cave", light_width=7, dark_width=10)
    return S.svg(A.W, A.H, body, "Crystal Cavern: the rock. Opaque pixels are solid.")


# --- obstacles: fallen boulders -------------------------------------------------------------------------

def boulder(w, h, seed):
    rng = A.seeded(seed)
    cx, cy = w / 2, h / 2 + 2
    pts = [(cx + (w / 2 - 4) * rng.uniform(0.85, 1.0) * math.cos(a / 9 * 6.283),
            cy + (h / 2 - 4) * rng.uniform(0.8, 1.0) * math.sin(a / 9 * 6.283)) for a in range(9)]
    d = A.smooth(pts, 1.0)
    body = A.wall_layer([d], ROCK, ROCK_LIGHT, ROCK_DARK, texture=rock_texture(seed + " texture"),
                        uid="b", light_width=6, dark_width=8)
    return S.svg(w, h, body, "Crystal Cavern: a boulder, solid")


# --- animations ---------------------------------------------------------------------------------------

def glow(i):
    """A crystal deep in the back wall, its light swelling and fading over eight frames."""
    level = [0.10, 0.16, 0.24, 0.32, 0.36, 0.30, 0.22, 0.14][i]
    return ('<circle cx="32" cy="34" r="30" fill="%s" fill-opacity="%s"/>' % (CRYSTAL_LIGHT, A.num(level * 0.5)) +
            '<circle cx="32" cy="34" r="18" fill="%s" fill-opacity="%s"/>' % (CRYSTAL_LIGHT, A.num(level)) +
            '<path d="M32 50 L26 40 L28 18 L32 12 L36 18 L38 40 Z M22 50 L16 42 L18 30 L22 26 L26 32 Z" '
            'fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (CRYSTAL_DARK, FAR))


def drip(i):
    """Water gathering under the ceiling and falling: a drop swells for six frames, then drops."""
    if i < 6:
        r = 1.5 + i * 0.6
        return '<ellipse cx="8" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (
            A.num(4 + r), A.num(r), A.num(r * 1.2), "#6f8fa6")
    y = 12 + (i - 5) ** 2 * 7
    return ('<path d="M8 %s l-3 7 a3.4 3.4 0 1 0 6 0 Z" fill="%s"/>' % (A.num(y), "#6f8fa6") +
            '<path d="M8 %s V%s" stroke="%s" stroke-width="1.5" opacity="0.5"/>' % (A.num(y - 10), A.num(y - 2), "#6f8fa6"))


def far_rock(seed, w, h, up=False):
    """A far row of stalactites (or, up, stalagmites), darker than anything near: the depth
    behind the cave."""
    rng = A.seeded(seed)
    pts = [(0, 0), (w, 0)]
    x = w
    while x > 0:
        tip = rng.uniform(h * 0.35, h)
        half = rng.uniform(14, 30)
        pts += [(x, rng.uniform(4, 20)), (x - half, tip), (x - 2 * half, rng.uniform(4, 20))]
        x -= 2 * half + rng.uniform(0, 20)
    pts.append((0, 10))
    pts = [(max(0, min(w, px)), h - py if up else py) for px, py in pts]
    return '<path d="%s" fill="%s"/>' % (A.smooth(pts, 0.6), FAR)


def spores(i):
    """Glowing spores floating in the air; they twinkle as they drift."""
    rng = A.seeded("spores")
    out = ""
    for k in range(6):
        x, y = rng.uniform(10, 150), rng.uniform(10, 150)
        phase = (i + k) % 4
        r = (2.0, 2.6, 3.2, 2.6)[phase]
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="0.25"/>' % (A.num(x), A.num(y), A.num(r * 2.4), CRYSTAL_LIGHT)
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="0.85"/>' % (A.num(x), A.num(y), A.num(r * 0.7), CRYSTAL_LIGHT)
    return out




BG_ANIMS = [
    ("far_rocks_left", 60, 70, far_rock("far left", 420, 220)),
    ("far_rocks_right", 544, 70, far_rock("far right", 420, 220)),
    ("far_floor_left", 60, 520, far_rock("far floor left", 400, 170, up=True)),
    ("far_floor_right", 564, 520, far_rock("far floor right", 400, 170, up=True)),
    ("glow", 120, 320, glow(3)), ("glow", 840, 320, glow(3)), ("glow", 480, 560, glow(3)),
]


def backdrop():
    return A.backdrop(CLEAR, BG_ANIMS, "Crystal Cavern: the depths")


OBSTACLES = [  # (picture, x, y) as cavern.xml places them, for the level picture
    ("boulder", 414, 640),
    ("boulder", 538, 640),
]
PICTURES = {
    "boulder": boulder(72, 48, "boulder"),
}

save("cavern.png", foreground())
save("cavern/backdrop.png", backdrop())
save("cavern/level.png", A.level_picture("Crystal Cavern", [(backdrop(), 0, 0), (foreground(), 0, 0)] +
                                      [(PICTURES[p], x, y) for p, x, y in OBSTACLES]))
save("cavern/boulder.png", PICTURES["boulder"])
save("cavern/far_rocks_left.png", S.svg(420, 220, far_rock("far left", 420, 220)))
save("cavern/far_rocks_right.png", S.svg(420, 220, far_rock("far right", 420, 220)))
save("cavern/far_floor_left.png", S.svg(400, 170, far_rock("far floor left", 400, 170, up=True)))
save("cavern/far_floor_right.png", S.svg(400, 170, far_rock("far floor right", 400, 170, up=True)))
save("cavern/glow.png", A.strip(8, 64, 64, glow, "f"))
save("cavern/drip.png", A.strip(12, 16, 140, drip, "f"))
save("cavern/spores.png", A.strip(4, 160, 160, spores, "f"))
save("cavern/glint.png", A.strip(8, 24, 24, A.glint, "f"))
