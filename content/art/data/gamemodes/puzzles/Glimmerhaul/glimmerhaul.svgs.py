"""Glimmerhaul: the vault. Coins rain from the slots of a mint's ceiling for one minute; energy
barriers crackle along the top and the bottom of the hall.

Writes into ./data/gamemodes/puzzles/Glimmerhaul/ (beside glimmerhaul.xml, which places them):
  glimmerhaul.png    the walls, 1024 x 768 (lower case, as the mode names it): side walls
                     inside x 66-958 and a ceiling and a floor inside the two barrier bands
                     (a ship's position above y 40 or below y 620), so that touching the ceiling or
                     the floor wrecks a ship and touching a side wall between the bands does not.
                     Coins appear at y 40 between x 72 and 903, clear of every wall. The face of
                     the floor carries the in-game display.
  backdrop.png       the map's background picture (the back wall as the free space shows it)
  backwall.png       the vault's back wall: its great door, shelves of coin stacks; one still
                     background animation
  glint.png          a sparkle on a coin stack, 8 frames of 24 x 24
  energybarrierstrip1.png  the barrier, 882 x 728: four frames of 882 x 182 in a column, played at
                     20 frames a second; the mode puts one at (74, -45) and one at (76, 600), so
                     the crackling band (rows 45 to 110 of a frame) lies over the ceiling's edge
                     and over the floor's
  Collect.png, Collect_On.png   the mode in the mode list, 300 x 100
  intro.png          the start screen's board, 540 x 300 (left of where the announcer's strip rests)
"""
import math
import os
import sys

import quorvel_arena as A
import quorvel_fx as FX
import quorvel_puzzles as P
import quorvel_style as S
from quorvel_style import INK, PAPER, MIST, AMBER, AMBER_DARK, DANGER

OUT = sys.argv[1]

CLEAR = "#121a24"       # the colour key: the vault's dark
BACK = "#18222f"        # the back wall's fittings, a step lighter
BACK_LIGHT = "#1f2b3a"
BACK_GOLD = "#2e2a22"
WALL = "#3a4356"
WALL_LIGHT = "#6f7c96"
WALL_DARK = "#222938"
SEAM = "#2f3747"
BRASS = AMBER_DARK
ENERGY = "#ff5f6f"
ENERGY_LIGHT = "#ffc2c8"

LEFT, RIGHT, TOP, FLOOR = 66, 958, 26, 690


def save(name, text):
    path = os.path.join(OUT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# --- walls ----------------------------------------------------------------------------------------

HALL = [(LEFT, TOP), (RIGHT, TOP), (RIGHT, FLOOR), (LEFT, FLOOR)]


def vault_texture():
    """Riveted steel plates, 128 x 96, and a brass rail along the foot of the walls."""
    out = ""
    d = ""
    for x in range(0, A.W + 1, 128):
        d += "M%d 0 V%d " % (x, A.H)
    for y in range(0, A.H + 1, 96):
        d += "M0 %d H%d " % (y, A.W)
    out += '<path d="%s" stroke="%s" stroke-width="3" fill="none"/>' % (d, SEAM)
    rivets = ""
    for x in range(0, A.W + 1, 128):
        for y in range(0, A.H + 1, 96):
            for dx, dy in ((8, 8), (-8, 8), (8, -8), (-8, -8)):
                rivets += '<circle cx="%d" cy="%d" r="2"/>' % (x + dx, y + dy)
    out += '<g fill="%s">%s</g>' % (WALL_LIGHT, rivets)
    return out


def emitter(x, y, facing):
    """A barrier emitter set in a side wall, centred at (x, y): a brass housing with a red lens on
    the side that faces the hall. It stays inside the wall, where it is drawn."""
    lens_x = x + (12 if facing > 0 else -12)
    return ('<rect x="%d" y="%d" width="44" height="44" rx="6" fill="%s" stroke="%s" stroke-width="3"/>'
            % (x - 22, y - 22, BRASS, INK) +
            '<rect x="%d" y="%d" width="30" height="6" rx="2" fill="%s"/>' % (x - 15, y - 16, AMBER) +
            '<circle cx="%d" cy="%d" r="11" fill="%s" stroke="%s" stroke-width="3"/>' % (lens_x, y, ENERGY, INK) +
            '<circle cx="%d" cy="%d" r="4" fill="%s"/>' % (lens_x - 2 * facing, y - 3, ENERGY_LIGHT))


def overlay():
    """On the walls: the coin slots along the ceiling, the barrier emitters, brass edging on the
    hall's rim, and the floor's face where the display sits."""
    out = '<rect x="%d" y="6" width="%d" height="12" rx="4" fill="%s" stroke="%s" stroke-width="2"/>' % (
        LEFT + 6, RIGHT - LEFT - 12, WALL_DARK, INK)
    for x in range(LEFT + 24, RIGHT - 20, 36):
        out += '<rect x="%d" y="9" width="20" height="6" rx="3" fill="%s"/>' % (x, INK)
        out += '<rect x="%d" y="10" width="14" height="2" rx="1" fill="%s"/>' % (x + 3, BRASS)
    for y in (50, 652):
        out += emitter(LEFT - 30, y, 1) + emitter(RIGHT + 30, y, -1)
    # the brass edge along the floor and the face below it
    out += '<rect x="0" y="706" width="%d" height="62" fill="%s"/>' % (A.W, WALL_DARK)
    out += '<path d="M0 706 H%d" stroke="%s" stroke-width="3"/>' % (A.W, INK)
    out += '<path d="M%d %d H%d" stroke="%s" stroke-width="4"/>' % (LEFT, FLOOR + 6, RIGHT, BRASS)
    return out


def foreground():
    shapes = [A.frame_outline(), A.poly(HALL)]
    body = A.wall_layer(shapes, WALL, WALL_LIGHT, WALL_DARK, texture=vault_texture(), overlay=overlay(),
                        uid="glimmerhaul")
    return S.svg(A.W, A.H, body, "Glimmerhaul: the walls. Opaque pixels are solid.")


# --- the back wall --------------------------------------------------------------------------------

BACKWALL_X, BACKWALL_Y, BACKWALL_W, BACKWALL_H = LEFT, TOP, RIGHT - LEFT, FLOOR - TOP
STACKS = []   # (x, y) of the coin stacks' tops on the back wall, in hall coordinates


def coin_stack(x, y, n):
    """n coins stacked, seen from the side, the top one at (x, y)."""
    out = ""
    for k in range(n):
        out += ('<ellipse cx="%d" cy="%d" rx="16" ry="5" fill="%s" stroke="%s" stroke-width="2"/>'
                % (x, y + 6 * (n - 1 - k), BACK_GOLD, BACK_LIGHT))
    return out


def backwall():
    """The vault door, round and barred, in the middle; shelves of coin stacks on either side."""
    out = ""
    cx, cy = 446, 300
    out += '<circle cx="%d" cy="%d" r="170" fill="%s" stroke="%s" stroke-width="6"/>' % (cx, cy, BACK, BACK_LIGHT)
    out += '<circle cx="%d" cy="%d" r="128" fill="none" stroke="%s" stroke-width="4" stroke-dasharray="12 10"/>' % (
        cx, cy, BACK_LIGHT)
    for k in range(6):
        a = math.radians(k * 60)
        out += ('<path d="M%s %s L%s %s" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
                % (A.num(cx + 24 * math.cos(a)), A.num(cy + 24 * math.sin(a)), A.num(cx + 96 * math.cos(a)),
                   A.num(cy + 96 * math.sin(a)), BACK_LIGHT))
    out += '<circle cx="%d" cy="%d" r="26" fill="%s" stroke="%s" stroke-width="4"/>' % (cx, cy, BACK_GOLD, BACK_LIGHT)
    rng = A.seeded("glimmerhaul-stacks")
    for x0 in (24, 700):
        for shelf_y in (170, 330, 490):
            out += '<rect x="%d" y="%d" width="170" height="10" rx="2" fill="%s"/>' % (x0, shelf_y, BACK_LIGHT)
            x = x0 + 22
            while x < x0 + 160:
                n = rng.randint(2, 7)
                top = shelf_y - 6 * n
                out += coin_stack(x, top, n)
                STACKS.append((x, top))
                x += rng.randint(34, 44)
    return out


def glint(i):
    return A.glint(i)


BACKWALL_SVG = backwall()


def backdrop():
    placed = [("backwall", BACKWALL_X, BACKWALL_Y, BACKWALL_SVG)]
    return A.backdrop(CLEAR, placed, "Glimmerhaul: the back wall")


# --- the energy barrier ---------------------------------------------------------------------------

BAR_W, BAR_H, BAR_FRAMES = 882, 182, 4
BAND_TOP, BAND_BOTTOM = 45, 110


def arc(rng, y0, spread):
    """A lightning arc across the frame: a jagged line from end to end about y0."""
    pts = [(0, y0)]
    x = 0
    while x < BAR_W:
        x = min(BAR_W, x + rng.uniform(18, 40))
        pts.append((x, y0 + rng.uniform(-spread, spread)))
    return "M" + " L".join("%s %s" % (A.num(px), A.num(py)) for px, py in pts)


def barrier(i):
    """Frame i: a glowing band with three arcs flickering across it and the emitters' sparks at
    both ends; each frame draws new arcs."""
    rng = A.seeded("barrier%d" % i)
    mid = (BAND_TOP + BAND_BOTTOM) / 2.0
    out = ('<rect x="0" y="%d" width="%d" height="%d" fill="%s" fill-opacity="0.14"/>'
           % (BAND_TOP, BAR_W, BAND_BOTTOM - BAND_TOP, ENERGY) +
           '<rect x="0" y="%s" width="%d" height="%s" fill="%s" fill-opacity="0.18"/>'
           % (A.num(mid - 12), BAR_W, 24, ENERGY))
    for k in range(3):
        d = arc(rng, mid + rng.uniform(-14, 14), 14)
        out += '<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-opacity="0.35" stroke-linejoin="round"/>' % (
            d, ENERGY)
        out += '<path d="%s" fill="none" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (
            d, ENERGY_LIGHT if k == i % 3 else ENERGY)
    for x in (6, BAR_W - 6):
        r = 9 + 3 * ((i + (x > 100)) % 2)
        out += '<circle cx="%d" cy="%s" r="%d" fill="%s" fill-opacity="0.5"/>' % (x, A.num(mid), r, ENERGY)
        out += '<circle cx="%d" cy="%s" r="4" fill="%s"/>' % (x, A.num(mid), ENERGY_LIGHT)
    return out


def barrier_sheet():
    return FX.sheet(BAR_W, BAR_H * BAR_FRAMES, BAR_W, BAR_H, [barrier(i) for i in range(BAR_FRAMES)],
                    "Glimmerhaul: the energy barrier, four frames in a column")


# --- the mode list and the start screen -------------------------------------------------------------

def collect_scene():
    out = '<rect x="0" y="0" width="120" height="100" fill="%s"/>' % CLEAR
    out += P.coin(40, 30, 8, "gold") + P.coin(70, 22, 7, "silver") + P.coin(86, 46, 7, "bronze")
    out += P.coin(54, 52, 6, "bronze")
    out += '<path d="M14 84 H106" stroke="%s" stroke-width="3" stroke-opacity="0.8"/>' % ENERGY
    out += P.ship(60, 72, S.CHARACTERS[7].main, turn=10, scale=0.6, flame=True)
    return out


def intro():
    w, h = 540, 300
    body = S.panel(0, 0, w, h)
    body += S.text(w / 2, 52, "GLIMMERHAUL", 36, fill=AMBER, outline=INK)
    body += '<path d="M30 72 H510" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % S.STEEL
    body += '<rect x="30" y="92" width="170" height="176" rx="10" fill="%s" stroke="%s" stroke-width="3"/>' % (CLEAR, INK)
    body += '<path d="M36 104 H194" stroke="%s" stroke-width="5" stroke-opacity="0.8"/>' % ENERGY
    body += '<path d="M36 256 H194" stroke="%s" stroke-width="5" stroke-opacity="0.8"/>' % ENERGY
    body += P.coin(70, 140, 12, "gold") + P.coin(120, 128, 10, "silver") + P.coin(160, 170, 9, "bronze")
    body += P.coin(90, 186, 9, "bronze")
    body += P.ship(115, 222, S.CHARACTERS[7].main, turn=-12, scale=0.9, flame=True)
    # The coins' worth shown on the coins themselves: their metals' names are the awards' too, and
    # read as award targets.
    lines = [("Coins rain for one minute.", PAPER), ("Every coin you catch scores:", PAPER), None,
             ("Hit the top or the bottom", PAPER), ("and the barrier wrecks you.", PAPER),
             ("Haul all you can!", AMBER)]
    for k, line in enumerate(lines):
        y = 110 + 32 * k
        if line is None:
            for cx, metal, worth in ((288, "bronze", "1"), (358, "silver", "5"), (428, "gold", "20")):
                body += P.coin(cx, y - 7, 11, metal)
                body += S.text(cx + 16, y, worth, S.TEXT_NORMAL_PX, fill=AMBER, anchor="start")
            continue
        words, colour = line
        body += S.text(368, y, words, S.TEXT_NORMAL_PX, fill=colour)
    return S.svg(w, h, body, "Glimmerhaul's start screen")


save("glimmerhaul.png", foreground())
save("backdrop.png", backdrop())
save("backwall.png", S.svg(BACKWALL_W, BACKWALL_H, BACKWALL_SVG, "Glimmerhaul: the vault's back wall"))
save("glint.png", A.strip(8, 24, 24, glint, "f"))
save("energybarrierstrip1.png", barrier_sheet())
save("Collect.png", P.mode_icon("GLIMMERHAUL", "Haul the falling coins", collect_scene(), False, size=23))
save("Collect_On.png", P.mode_icon("GLIMMERHAUL", "Haul the falling coins", collect_scene(), True, size=23))
save("intro.png", intro())
