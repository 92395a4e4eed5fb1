"""Frost Field: floating ice floes under a frozen shelf, in falling snow and northern lights.

Writes the foreground ./maps/icefield.png (the shelf with its icicles, the ice cliffs, the snowy
floor and the floes) and, under ./maps/icefield/, the background picture, the animations and the
obstacles (ice blocks) that ./maps/icefield.xml places.

Layout (mirrored left to right): the ice shelf at y 70 with icicles down to about y 125, thick in
the top corners where the in-game display sits; cliffs at x 40-60; the floor at y 680 with
raised corners; floes at x 170-330, y 284-318 on each side, x 126-234, y 504-534 low on each
side, a small floe at x 466-558, y 208-232 and an iceberg at x 412-612, y 404-452 in the middle.
"""
import math
import os
import sys

import quorvel_arena as A
import quorvel_style as S

OUT = sys.argv[1]

CLEAR = "#0f1d27"      # the colour key: the polar night
ICE = "#6f91a4"
ICE_LIGHT = "#eef5f8"  # the snow on every face turned up
ICE_DARK = "#46667a"
FACET_LIGHT = "#7b9db0"
FACET_DARK = "#65879a"
CRACK = "#587a8e"
SNOW = "#e6eff3"
FAR = "#172a36"          # far glaciers, a step lighter than the night


def save(name, text):
    path = os.path.join(OUT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# --- walls ----------------------------------------------------------------------------------------

def icicles(x0, x1, y, rng, depth=(22, 52), width=(16, 26)):
    """A row of icicles hanging from an edge at height y, from x0 toward x1 (either way)."""
    pts = []
    step = 1 if x1 > x0 else -1
    x = x0
    while (x1 - x) * step > 30:
        w = rng.uniform(*width)
        d = rng.uniform(*depth)
        pts += [(x, y), (x + step * w * 0.5, y + d), (x + step * w, y)]
        x += step * (w + rng.uniform(4, 14))
    return pts


def cavity():
    rng = A.seeded("icefield cave")
    left = [(512, 70)]
    left += icicles(500, 270, 70, rng)
    left += [(256, 70), (240, 96), (214, 104)]
    left += icicles(200, 70, 108, rng, depth=(14, 34))
    left += [(62, 112), (48, 150),
             (58, 260), (44, 380), (60, 470), (50, 560), (70, 600),
             (120, 618), (170, 626), (220, 650), (262, 672), (330, 680), (420, 676), (470, 684), (512, 682)]
    left = A.jagged(left[:1] + left[1:], rng, 40, 3, closed=False)
    pts = left[:-1] + [(A.W - x, y) for x, y in reversed(left[1:])]
    return A.poly(pts)


def floe(cx, cy, w, h, seed, keel=1.0):
    """The outline of a floating floe: a flat snowy top and a faceted keel."""
    rng = A.seeded(seed)
    x0, x1 = cx - w / 2, cx + w / 2
    top = [(x0 + 6, cy - h / 2 + rng.uniform(0, 4)), (cx - w / 4, cy - h / 2 - rng.uniform(2, 6)),
           (cx + w / 5, cy - h / 2 - rng.uniform(0, 4)), (x1 - 6, cy - h / 2 + rng.uniform(0, 4))]
    side = [(x1, cy - h / 6), (x1 - w * 0.15, cy + h / 2 * keel * 0.7), (cx + w * 0.1, cy + h / 2 * keel),
            (cx - w * 0.2, cy + h / 2 * keel * 0.85), (x0 + w * 0.12, cy + h / 2 * keel * 0.6), (x0, cy - h / 6)]
    return top + side


FLOES = [  # centre x, centre y, width, height, seed; each side floe is drawn on the left and mirrored
    (250, 300, 160, 36, "floe a", True),
    (180, 518, 108, 30, "floe b", True),
    (512, 220, 92, 26, "floe c", False),
    (512, 426, 200, 46, "berg", False),
]


def floe_shapes():
    out = []
    for cx, cy, w, h, seed, pair in FLOES:
        pts = floe(cx, cy, w, h, seed)
        out.append(A.poly(pts))
        if pair:
            out.append(A.poly(A.mirror(pts)))
    return out


def ice_texture(seed):
    """Low facets of lighter and darker ice, and a few cracks."""
    rng = A.seeded(seed)
    out = ""
    for (x, y) in A.scatter(rng, 150, (0, 0, A.W, A.H)):
        s = rng.uniform(24, 60)
        a = rng.uniform(0, 6.283)
        pts = [(x, y), (x + s, y + s * 0.3 * rng.uniform(-1, 1)), (x + s * rng.uniform(0.2, 0.8), y + s)]
        colour = FACET_LIGHT if rng.random() < 0.5 else FACET_DARK
        out += '<path d="%s" fill="%s" transform="rotate(%d %s %s)"/>' % (
            A.poly(pts), colour, int(a * 57.3), A.num(x), A.num(y))
    for (x, y) in A.scatter(rng, 24, (0, 0, A.W, A.H)):
        d = "M%s %s" % (A.num(x), A.num(y))
        for _ in range(3):
            x += rng.uniform(-16, 16)
            y += rng.uniform(6, 18)
            d += " L%s %s" % (A.num(x), A.num(y))
        out += '<path d="%s" stroke="%s" stroke-width="2" fill="none" stroke-linejoin="round"/>' % (d, CRACK)
    return out


def foreground():
    shapes = [A.frame_outline(), cavity()] + floe_shapes()
    body = A.wall_layer(shapes, ICE, ICE_LIGHT, ICE_DARK, texture=ice_texture("icefield ice"),
                        uid="ice", light_width=14, shift=(1, 7), dark_width=8)
    return S.svg(A.W, A.H, body, "Frost Field: the ice. Opaque pixels are solid.")


# --- obstacles: ice blocks -----------------------------------------------------------------------------

def ice_block(w, h):
    d = A.poly([(6, 8), (w - 10, 4), (w - 4, 14), (w - 6, h - 4), (10, h - 2), (4, h - 14)])
    body = A.wall_layer([d], ICE, ICE_LIGHT, ICE_DARK, texture=ice_texture("block ice"),
                        overlay='<path d="M14 16 L%d 12 M12 22 L20 %d" stroke="%s" stroke-width="3" '
                                'stroke-linecap="round" opacity="0.8"/>' % (w // 2, h - 12, S.PAPER),
                        uid="b", light_width=10, shift=(1, 5), dark_width=6)
    return S.svg(w, h, body, "Frost Field: an ice block, solid")


# --- animations ---------------------------------------------------------------------------------------

def aurora(seed):
    """Northern lights: two soft ribbons, thin at both ends, waving over six frames."""
    rng = A.seeded(seed)
    phases = [rng.uniform(0, 6.283) for _ in range(3)]

    def frame(i):
        out = ""
        for k, (colour, base, amp, thick) in enumerate(((S.GO, 62, 18, 30), (S.SHIELD, 80, 14, 18))):
            top, bottom, middle = [], [], []
            for x in range(0, 441, 12):
                envelope = math.sin(math.pi * x / 440.0)
                wave = (math.sin(x / 70.0 + phases[k] + i * 6.283 / 6) * amp +
                        math.sin(x / 31.0 + phases[2] - i * 6.283 / 6) * 4)
                y = base + wave * envelope
                top.append((x, y - thick * envelope))
                bottom.append((x, y + thick * 0.3 * envelope))
                middle.append((x, y - thick * 0.35 * envelope))
            d = A.poly(top + list(reversed(bottom)))
            out += '<path d="%s" fill="%s" fill-opacity="0.12"/>' % (d, colour)
            d2 = "M" + " L".join("%s %s" % (A.num(x), A.num(y)) for x, y in middle)
            out += '<path d="%s" stroke="%s" stroke-opacity="0.22" stroke-width="3" fill="none"/>' % (d2, colour)
        return out
    return frame


def far_hills(seed, w, h):
    """Far glaciers under the night sky, a step lighter than it."""
    rng = A.seeded(seed)
    pts = [(0, h)]
    x = 0
    while x < w:
        pts.append((x, rng.uniform(h * 0.2, h * 0.7)))
        x += rng.uniform(40, 90)
    pts += [(w, rng.uniform(h * 0.2, h * 0.7)), (w, h)]
    return '<path d="%s" fill="%s"/>' % (A.poly(pts), FAR)


def night_stars(i):
    rng = A.seeded("icefield stars")
    out = ""
    for k in range(22):
        x, y = rng.uniform(4, 508), rng.uniform(4, 120)
        level = (0.3, 0.55, 0.8, 0.55)[(i + k) % 4] if k % 3 == 0 else 0.55
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="%s"/>' % (
            A.num(x), A.num(y), A.num(rng.choice((0.8, 1.1, 1.4))), S.PAPER, A.num(level))
    return out


def snow(seed):
    """A 512 x 512 tile of falling snow; the flakes wobble between two frames."""
    rng = A.seeded(seed)
    flakes = [(rng.uniform(4, 508), rng.uniform(4, 508), rng.choice((1.4, 1.8, 2.3, 2.8))) for _ in range(46)]

    def frame(i):
        out = ""
        for k, (x, y, r) in enumerate(flakes):
            dx = (1.5 if (k + i) % 2 else -1.5)
            out += '<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="0.8"/>' % (
                A.num(x + dx), A.num(y), A.num(r), SNOW)
        return out
    return frame


def spindrift(i):
    """Snow blown low over the floor: a few streaks that stretch and fade."""
    out = ""
    for k, (y, length) in enumerate(((14, 90), (24, 140), (34, 70))):
        t = (i + k * 2) % 6
        x = 10 + t * 18
        out += '<path d="M%d %d h%d" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-opacity="%s"/>' % (
            x, y, length - t * 8, SNOW, A.num(3 - k * 0.6), A.num(0.45 - t * 0.05))
    return out




BG_ANIMS = [
    ("stars", 0, 70, night_stars(0)), ("stars", 512, 70, night_stars(0)),
    ("aurora_a", 40, 80, aurora("aurora a")(0)), ("aurora_b", 330, 110, aurora("aurora b")(0)),
    ("aurora_a", 580, 76, aurora("aurora a")(0)),
    ("far_hills", 0, 560, far_hills("hills", 1024, 140)),
]


def backdrop():
    return A.backdrop(CLEAR, BG_ANIMS, "Frost Field: the polar night")


OBSTACLES = [  # (picture, x, y) as icefield.xml places them, for the level picture
    ("ice_block", 380, 632),
    ("ice_block", 588, 632),
]
PICTURES = {
    "ice_block": ice_block(56, 48),
}

save("icefield.png", foreground())
save("icefield/backdrop.png", backdrop())
save("icefield/level.png", A.level_picture("Frost Field", [(backdrop(), 0, 0), (foreground(), 0, 0)] +
                                      [(PICTURES[p], x, y) for p, x, y in OBSTACLES]))
save("icefield/ice_block.png", PICTURES["ice_block"])
save("icefield/stars.png", A.strip(4, 512, 128, night_stars, "f"))
save("icefield/aurora_a.png", A.strip(6, 440, 130, aurora("aurora a"), "f"))
save("icefield/aurora_b.png", A.strip(6, 440, 130, aurora("aurora b"), "f"))
save("icefield/far_hills.png", S.svg(1024, 140, far_hills("hills", 1024, 140)))
save("icefield/snow.png", A.strip(2, 512, 512, snow("snow"), "f"))
save("icefield/spindrift.png", A.strip(6, 200, 48, spindrift, "f"))
save("icefield/glint.png", A.strip(8, 24, 24, A.glint, "f"))
