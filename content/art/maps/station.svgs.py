"""Orbital Ring: a space station in open space; the ships circle inside its ring and outside it.

Writes the foreground ./maps/station.png (the hub, the ring, the solar wings' trusses) and,
under ./maps/station/, the background picture, the animations and the obstacles (the solar
panels) that ./maps/station.xml places.

Layout (mirrored left to right and nearly top to bottom): the station's centre is (512, 364),
halfway between the top of the screen and the line where a falling ship wraps round to the top
(y 716 for its top edge). The hub has radius 92; the ring runs from radius 212 to 256, so the
corridor inside it is 120 pixels wide; four airlocks 30 degrees wide open it at the diagonals.
Trusses run from the ring out to x 150 and 874, where the solar panels hang. The screen's edges
are open: ships leaving one edge come back at the other.
"""
import math
import os
import sys

import quorvel_arena as A
import quorvel_style as S

OUT = sys.argv[1]

CX, CY = 512, 364
HUB_R, RING_IN, RING_OUT = 92, 212, 256
GAP = 30                       # airlock width, degrees

CLEAR = "#0e1425"              # the colour key: space
HULL = "#66728c"
HULL_LIGHT = "#a8b3ca"
HULL_DARK = "#3c455d"
PLATE = "#58637c"
WINDOW = "#e8c872"
WINDOW_DARK = "#2a3145"
STAR = "#cfd8ea"


def save(name, text):
    path = os.path.join(OUT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# --- walls ----------------------------------------------------------------------------------------

def ring_segments():
    """The four pieces of the ring, centred right, down, left and up, with rounded ends."""
    out = []
    for centre in (0, 90, 180, 270):
        a0, a1 = centre - (90 - GAP) / 2, centre + (90 - GAP) / 2
        outer = A.circle_points(CX, CY, RING_OUT, 28, a0, a1)
        inner = list(reversed(A.circle_points(CX, CY, RING_IN, 28, a0, a1)))
        rmid = (RING_IN + RING_OUT) / 2
        cap1 = [(CX + rmid * math.cos(math.radians(a1 + 2.6)), CY + rmid * math.sin(math.radians(a1 + 2.6)))]
        cap0 = [(CX + rmid * math.cos(math.radians(a0 - 2.6)), CY + rmid * math.sin(math.radians(a0 - 2.6)))]
        out.append(A.poly(outer + cap1 + inner + cap0))
    return out


def hub():
    return A.poly(A.circle_points(CX, CY, HUB_R, 72)[:-1])


TRUSS_Y = 10                   # half the truss thickness


def trusses():
    """The solar wings' beams: from inside the ring's side pieces out to the panels."""
    out = []
    for x0, x1 in ((150, CX - RING_OUT + 14), (CX + RING_OUT - 14, A.W - 150)):
        out.append(A.poly([(x0, CY - TRUSS_Y), (x1, CY - TRUSS_Y), (x1, CY + TRUSS_Y), (x0, CY + TRUSS_Y)]))
    return out


def hull_texture():
    """Hull plating: plate lines on the ring following its curve, rows of lit windows on the ring
    and the hub, lattice on the trusses."""
    out = ""
    # plate seams across the ring
    seams = ""
    for a in range(0, 360, 8):
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        seams += "M%s %s L%s %s " % (A.num(CX + RING_IN * c), A.num(CY + RING_IN * s),
                                    A.num(CX + RING_OUT * c), A.num(CY + RING_OUT * s))
    out += '<path d="%s" stroke="%s" stroke-width="2"/>' % (seams, HULL_DARK)
    out += '<circle cx="%d" cy="%d" r="%d" fill="none" stroke="%s" stroke-width="8"/>' % (
        CX, CY, (RING_IN + RING_OUT) // 2, PLATE)
    # windows along the ring's middle line
    rmid = (RING_IN + RING_OUT) / 2
    for a in range(2, 360, 8):
        c, s = math.cos(math.radians(a + 2)), math.sin(math.radians(a + 2))
        lit = (a // 8) % 3 != 1
        out += '<circle cx="%s" cy="%s" r="3" fill="%s"/>' % (
            A.num(CX + rmid * c), A.num(CY + rmid * s), WINDOW if lit else WINDOW_DARK)
    # the hub: plates, a ring of windows, the docking collar in the middle
    out += '<circle cx="%d" cy="%d" r="70" fill="%s"/>' % (CX, CY, PLATE)
    out += '<circle cx="%d" cy="%d" r="70" fill="none" stroke="%s" stroke-width="3"/>' % (CX, CY, HULL_DARK)
    for a in range(0, 360, 15):
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        out += '<rect x="-5" y="-3" width="10" height="6" rx="2" fill="%s" transform="translate(%s %s) rotate(%d)"/>' % (
            WINDOW if a % 45 else WINDOW_DARK, A.num(CX + 81 * c), A.num(CY + 81 * s), a + 90)
    out += '<circle cx="%d" cy="%d" r="44" fill="%s" stroke="%s" stroke-width="4"/>' % (CX, CY, HULL_DARK, S.INK)
    out += '<circle cx="%d" cy="%d" r="30" fill="%s" stroke="%s" stroke-width="3"/>' % (CX, CY, "#2c3347", PLATE)
    # truss lattice
    for x0, x1 in ((150, CX - RING_OUT + 14), (CX + RING_OUT - 14, A.W - 150)):
        d = ""
        for x in range(x0, x1, 16):
            d += "M%d %d L%d %d L%d %d " % (x, CY - TRUSS_Y, x + 8, CY + TRUSS_Y, x + 16, CY - TRUSS_Y)
        out += '<path d="%s" stroke="%s" stroke-width="2" fill="none"/>' % (d, HULL_DARK)
    return out


def overlay():
    """Airlock frames: the ring's ends, painted with warning stripes."""
    out = ""
    for centre in (0, 90, 180, 270):
        for end in (-1, 1):
            a = centre + end * (90 - GAP) / 2
            rmid = (RING_IN + RING_OUT) / 2
            back = a - end * 3.5      # a little way in from the end
            x, y = CX + rmid * math.cos(math.radians(back)), CY + rmid * math.sin(math.radians(back))
            out += ('<g transform="translate(%s %s) rotate(%s)">%s</g>' % (
                A.num(x), A.num(y), A.num(back),
                A.hazard(-(RING_OUT - RING_IN) / 2 - 2, -6, RING_OUT - RING_IN + 4, 12,
                         "lock%d_%d" % (centre, end), pitch=12)))
    return out


def foreground():
    shapes = [hub()] + ring_segments() + trusses()
    body = A.wall_layer(shapes, HULL, HULL_LIGHT, HULL_DARK, texture=hull_texture(),
                        overlay=overlay(), uid="station", light_width=6, dark_width=7)
    return S.svg(A.W, A.H, body, "Orbital Ring: the station. Opaque pixels are solid.")


# --- obstacles: solar panels ----------------------------------------------------------------------

def solar_panel(w, h):
    cells = ""
    for y in range(10, h - 10, 16):
        for x in range(8, w - 8, 14):
            cells += '<rect x="%d" y="%d" width="12" height="14" fill="%s"/>' % (x, y, "#2f4f86")
    return S.svg(w, h, (
        '<rect x="2" y="2" width="%d" height="%d" rx="3" fill="%s" stroke="%s" stroke-width="4"/>'
        % (w - 4, h - 4, "#3a4766", S.INK) + cells +
        '<path d="M8 10 L%d %d" stroke="%s" stroke-width="3" opacity="0.5"/>' % (w - 8, h // 3, "#8fb0e8") +
        '<rect x="%d" y="%d" width="10" height="%d" fill="%s"/>' % (w // 2 - 5, h // 2 - 14, 28, HULL)),
        "Orbital Ring: a solar panel, solid")


# --- animations ---------------------------------------------------------------------------------------

def stars(seed):
    """A 256 x 256 tile of stars; four frames in which a few of them twinkle."""
    rng = A.seeded(seed)
    field = [(rng.uniform(3, 253), rng.uniform(3, 253), rng.choice((0.8, 1.0, 1.2, 1.6)), rng.random() < 0.3)
             for _ in range(34)]

    def frame(i):
        out = ""
        for k, (x, y, r, twinkles) in enumerate(field):
            level = 0.75
            if twinkles:
                level = (0.35, 0.6, 0.95, 0.6)[(i + k) % 4]
            out += '<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="%s"/>' % (
                A.num(x), A.num(y), A.num(r), STAR, A.num(level))
            if twinkles and (i + k) % 4 == 2:
                out += '<path d="M%s %s h8 M%s %s v8" stroke="%s" stroke-width="1" opacity="0.6"/>' % (
                    A.num(x - 4), A.num(y), A.num(x), A.num(y - 4), STAR)
        return out
    return frame


def planet():
    """A far planet with a moon, muted so it stays behind everything."""
    return ('<defs><clipPath id="p"><circle cx="100" cy="100" r="84"/></clipPath></defs>'
            '<circle cx="100" cy="100" r="84" fill="#3b2f4f"/>'
            '<g clip-path="url(#p)">'
            '<path d="M0 70 C60 58 140 84 200 72 L200 90 C140 102 60 76 0 88 Z" fill="#4a3b60"/>'
            '<path d="M0 118 C70 110 130 134 200 122 L200 134 C130 148 70 124 0 132 Z" fill="#4a3b60"/>'
            '<circle cx="150" cy="140" r="92" fill="#221b30" opacity="0.75"/></g>'
            '<circle cx="196" cy="30" r="12" fill="#3a3a52"/><circle cx="200" cy="34" r="10" fill="#26263a"/>')


def comet(i):
    """A small comet with its tail, drifting across the far sky."""
    flicker = (0.5, 0.7, 0.6, 0.8)[i]
    return ('<path d="M4 24 L84 16 L84 24 Z" fill="%s" fill-opacity="%s"/>' % (STAR, A.num(flicker * 0.35)) +
            '<path d="M30 22 L84 18 L84 22 Z" fill="%s" fill-opacity="%s"/>' % (STAR, A.num(flicker * 0.6)) +
            '<circle cx="86" cy="20" r="4" fill="%s"/>' % STAR)


def nav_light(colour):
    """A navigation light: dark (the frame that stands during the pause), then a flash."""
    def frame(i):
        if i == 1:
            return ('<circle cx="12" cy="12" r="11" fill="%s" fill-opacity="0.3"/>' % colour +
                    '<circle cx="12" cy="12" r="4.5" fill="%s" stroke="%s" stroke-width="2"/>' % (colour, S.INK) +
                    '<circle cx="11" cy="11" r="1.6" fill="%s"/>' % S.PAPER)
        return '<circle cx="12" cy="12" r="4.5" fill="%s" stroke="%s" stroke-width="2"/>' % (HULL_DARK, S.INK)
    return frame


def core(i):
    """The hub's reactor window, its light pulsing."""
    level = [0.35, 0.5, 0.65, 0.8, 0.65, 0.5][i]
    return ('<circle cx="30" cy="30" r="24" fill="%s" fill-opacity="%s"/>' % (S.SHIELD, A.num(level * 0.6)) +
            '<circle cx="30" cy="30" r="14" fill="%s" fill-opacity="%s"/>' % (S.SHIELD, A.num(level)) +
            '<circle cx="30" cy="30" r="6" fill="%s"/>' % S.PAPER)


STAR_TILES = [("stars_a", x, y) for x, y in ((0, 0), (512, 0), (256, 256), (768, 256), (0, 512), (512, 512))] + \
             [("stars_b", x, y) for x, y in ((256, 0), (768, 0), (0, 256), (512, 256), (256, 512), (768, 512))]


def backdrop():
    body = '<rect width="%d" height="%d" fill="%s"/>' % (A.W, A.H, CLEAR)
    frames = {"stars_a": stars("stars a")(0), "stars_b": stars("stars b")(0)}
    for name, x, y in STAR_TILES:
        body += '<g transform="translate(%d %d)">%s</g>' % (x, y, frames[name])
    body += '<g transform="translate(412 556)">%s</g>' % planet()
    return S.svg(A.W, A.H, body, "Orbital Ring: space")


OBSTACLES = [  # (picture, x, y) as station.xml places them, for the level picture
    ("solar_panel", 94, 274),
    ("solar_panel", 874, 274),
]
PICTURES = {
    "solar_panel": solar_panel(56, 180),
}

save("station.png", foreground())
save("station/backdrop.png", backdrop())
save("station/level.png", A.level_picture("Orbital Ring", [(backdrop(), 0, 0), (foreground(), 0, 0)] +
                                      [(PICTURES[p], x, y) for p, x, y in OBSTACLES]))
save("station/solar_panel.png", PICTURES["solar_panel"])
save("station/stars_a.png", A.strip(4, 256, 256, stars("stars a"), "f"))
save("station/stars_b.png", A.strip(4, 256, 256, stars("stars b"), "f"))
save("station/planet.png", S.svg(220, 200, planet()))
save("station/comet.png", A.strip(4, 92, 40, comet, "f"))
save("station/nav_red.png", A.strip(2, 24, 24, nav_light(S.DANGER), "f"))
save("station/nav_green.png", A.strip(2, 24, 24, nav_light(S.GO), "f"))
save("station/core.png", A.strip(6, 60, 60, core, "f"))
