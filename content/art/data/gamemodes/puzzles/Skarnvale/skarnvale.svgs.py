"""Skarnvale: the survival pit. A quarry hall of dark violet stone, a trapdoor in the ceiling that
drops the deathballs, nothing to hide behind.

Writes into ./data/gamemodes/puzzles/Skarnvale/ (beside Skarnvale.xml, which places them):
  Skarnvale.png      the walls, 1024 x 768: walls only along the edges of the field (left and
                     right walls, the ceiling, the floor), because a deathball that touches a wall
                     is sent back from the nearest edge of the 1024 x 716 field: a wall anywhere
                     else would bounce it the wrong way. The floor's face below the floor (y 694)
                     carries the in-game display.
  backdrop.png       the map's background picture (the back wall as the free space shows it)
  backwall.png       the back wall's carvings, one still background animation over the whole cave
  brazier.png        a brazier's flame, 6 frames of 48 x 64
  rune.png           a carved rune that glows and fades, 6 frames of 40 x 40
  trapdoor.png       the trapdoor, 5 frames of 263 x 111 (the mode sets the frame): 0 shut,
                     1 opening, 2 open, 3 and 4 closing again
  Avoid.png, Avoid_On.png   the mode in the mode list, 300 x 100
  intro.png          the start screen's board, 540 x 300 (left of where the announcer's strip rests)

Layout: cave x 32-992, y 44-694 with cut corners; the trapdoor's housing hangs at x 391-654 from
y 48, the balls come out at (512, 70); four ship starts on two levels away from it.
"""
import math
import os
import sys

import quorvel_arena as A
import quorvel_puzzles as P
import quorvel_style as S
from quorvel_style import INK, PAPER, MIST, AMBER, DANGER

OUT = sys.argv[1]

CLEAR = "#1b1724"       # the colour key: the cave's gloom
BACK = "#231e2e"        # carvings on the back wall, a step lighter
BACK_LIGHT = "#2c2639"
WALL = "#4b4358"
WALL_LIGHT = "#8a80a0"
WALL_DARK = "#2e2839"
MORTAR = "#3a3347"
EMBER = "#c8643c"       # the glow in the cracks, dimmed

LEFT, RIGHT, TOP, FLOOR = 32, 992, 44, 694
CUT = 22


def save(name, text):
    path = os.path.join(OUT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# --- walls ----------------------------------------------------------------------------------------

CAVE = [(LEFT + CUT, TOP), (400, TOP), (404, 50), (641, 50), (645, TOP), (RIGHT - CUT, TOP), (RIGHT, TOP + CUT),
        (RIGHT, FLOOR - CUT), (RIGHT - CUT, FLOOR), (LEFT + CUT, FLOOR), (LEFT, FLOOR - CUT), (LEFT, TOP + CUT)]


def stone_texture():
    """Courses of cut stone, 32 high, blocks of 48 to 96 staggered from course to course, a few
    lighter or darker; ember-lit cracks here and there."""
    rng = A.seeded("skarnvale-stone")
    out = ""
    for row, y in enumerate(range(0, A.H, 32)):
        x = -rng.randint(0, 60)
        while x < A.W:
            w = rng.choice((48, 64, 64, 80, 96))
            shade = rng.choice((WALL, WALL, WALL, "#524a60", "#443d51"))
            out += '<rect x="%d" y="%d" width="%d" height="32" fill="%s"/>' % (x, y, w, shade)
            out += '<path d="M%d %d V%d" stroke="%s" stroke-width="3"/>' % (x, y, y + 32, MORTAR)
            x += w
        out += '<path d="M0 %d H%d" stroke="%s" stroke-width="3"/>' % (y, A.W, MORTAR)
    for _ in range(14):
        x, y = rng.uniform(0, A.W), rng.choice((rng.uniform(0, TOP - 8), rng.uniform(FLOOR + 8, A.H),
                                                  rng.uniform(0, A.H)))
        pts = [(x, y)]
        for _ in range(4):
            x += rng.uniform(-14, 14)
            y += rng.uniform(6, 14)
            pts.append((x, y))
        d = "M" + " L".join("%s %s" % (A.num(px), A.num(py)) for px, py in pts)
        out += ('<path d="%s" fill="none" stroke="%s" stroke-width="2" stroke-linejoin="round" opacity="0.7"/>'
                % (d, EMBER))
    return out


def overlay():
    """On the walls: the trapdoor's socket in the ceiling with warning chevrons, iron bands on the
    side walls, and the floor's face where the display sits."""
    out = A.hazard(404, 36, 237, 10, "socket")
    out += '<rect x="396" y="22" width="253" height="10" rx="3" fill="%s" stroke="%s" stroke-width="2"/>' % (WALL_DARK, INK)
    for x in (420, 470, 575, 625):
        out += '<circle cx="%d" cy="27" r="3" fill="%s" stroke="%s" stroke-width="1.5"/>' % (x, MIST, INK)
    for y in (160, 420):
        for x0 in (0, RIGHT):
            out += '<rect x="%d" y="%d" width="32" height="18" fill="#3a3440" stroke="%s" stroke-width="2"/>' % (x0, y, INK)
            out += '<circle cx="%d" cy="%d" r="3" fill="%s"/>' % (x0 + 16, y + 9, WALL_LIGHT)
    # the floor's face under the display: a darker band and a lip of worn slabs
    out += '<rect x="0" y="706" width="%d" height="62" fill="%s"/>' % (A.W, WALL_DARK)
    out += '<path d="M0 706 H%d" stroke="%s" stroke-width="3"/>' % (A.W, INK)
    return out


def foreground():
    shapes = [A.frame_outline(), A.poly(CAVE)]
    body = A.wall_layer(shapes, WALL, WALL_LIGHT, WALL_DARK, texture=stone_texture(), overlay=overlay(),
                        uid="skarnvale")
    return S.svg(A.W, A.H, body, "Skarnvale: the walls. Opaque pixels are solid.")


# --- the back wall --------------------------------------------------------------------------------

BACKWALL_X, BACKWALL_Y, BACKWALL_W, BACKWALL_H = LEFT, TOP, RIGHT - LEFT, FLOOR - TOP


def backwall():
    """Everything carved in the back wall, in cave coordinates less (LEFT, TOP): two pillars, an
    arch between them, hanging chains, the deathball sigil above the trapdoor, and a prisoner's
    tally of days scratched low on the left."""
    out = ""
    for px in (150, 760):
        out += '<rect x="%d" y="0" width="50" height="%d" fill="%s"/>' % (px, BACKWALL_H, BACK)
        out += '<rect x="%d" y="0" width="50" height="%d" fill="none" stroke="%s" stroke-width="3"/>' % (px, BACKWALL_H, BACK_LIGHT)
        for y in range(40, BACKWALL_H, 90):
            out += '<path d="M%d %d H%d" stroke="%s" stroke-width="3"/>' % (px, y, px + 50, BACK_LIGHT)
    out += ('<path d="M200 %d V260 A280 220 0 0 1 760 260 V%d" fill="none" stroke="%s" stroke-width="18"/>'
            % (BACKWALL_H, BACKWALL_H, BACK))
    out += ('<path d="M200 %d V260 A280 220 0 0 1 760 260 V%d" fill="none" stroke="%s" stroke-width="3"/>'
            % (BACKWALL_H, BACKWALL_H, BACK_LIGHT))
    # the sigil: a deathball carved in a ring, high in the middle
    cx, cy = 480, 190
    out += '<circle cx="%d" cy="%d" r="74" fill="none" stroke="%s" stroke-width="10"/>' % (cx, cy, BACK)
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        out += ('<path d="M%s %s L%s %s" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
                % (A.num(cx + 34 * math.cos(a)), A.num(cy + 34 * math.sin(a)), A.num(cx + 58 * math.cos(a)),
                   A.num(cy + 58 * math.sin(a)), BACK_LIGHT))
    out += '<circle cx="%d" cy="%d" r="30" fill="%s" stroke="%s" stroke-width="4"/>' % (cx, cy, BACK, BACK_LIGHT)
    # chains hanging from the ceiling
    for x, length in ((90, 180), (320, 120), (640, 140), (880, 200)):
        for y in range(0, length, 14):
            out += ('<ellipse cx="%d" cy="%d" rx="%d" ry="8" fill="none" stroke="%s" stroke-width="3"/>'
                    % (x, y + 7, 3 if (y // 14) % 2 else 5, BACK_LIGHT))
        out += '<path d="M%d %d l-9 14 h18 z" fill="%s" stroke="%s" stroke-width="3"/>' % (x, length, BACK, BACK_LIGHT)
    # tally marks
    for k in range(4):
        x0 = 40 + k * 42
        out += "".join('<path d="M%d 520 L%d 560" stroke="%s" stroke-width="3"/>' % (x0 + 6 * i, x0 + 6 * i + 2, BACK_LIGHT)
                       for i in range(4))
        out += '<path d="M%d 532 L%d 548" stroke="%s" stroke-width="3"/>' % (x0 - 4, x0 + 26, BACK_LIGHT)
    return out


def brazier(i):
    """A flame in a brazier bowl, flickering: six frames of 48 x 64, dim so it stays behind."""
    rng = A.seeded("brazier%d" % i)
    h = [30, 36, 32, 38, 29, 34][i]
    sway = [0, 3, -2, 2, -3, 1][i]
    flame = ('<path d="M14 50 C12 40 %s %s %s %s C%s %s 36 40 34 50 Z" fill="%s" fill-opacity="0.55"/>'
             % (A.num(18 + sway), A.num(50 - h * 0.6), A.num(24 + sway), A.num(50 - h), A.num(30 + sway),
                A.num(50 - h * 0.6), "#e07a3c") +
             '<path d="M19 50 C18 44 %s %s %s %s C%s %s 31 44 29 50 Z" fill="%s" fill-opacity="0.6"/>'
             % (A.num(21 + sway), A.num(50 - h * 0.4), A.num(24 + sway * 0.5), A.num(50 - h * 0.65),
                A.num(27 + sway), A.num(50 - h * 0.4), "#f2b25c"))
    sparks = "".join('<circle cx="%s" cy="%s" r="1.2" fill="#f2b25c" fill-opacity="0.6"/>'
                     % (A.num(rng.uniform(16, 32)), A.num(rng.uniform(4, 24))) for _ in range(2))
    bowl = ('<path d="M8 48 H40 L34 58 H14 Z" fill="%s" stroke="%s" stroke-width="2"/>' % (BACK_LIGHT, "#3a3347") +
            '<path d="M22 58 V64 M26 58 V64" stroke="%s" stroke-width="3"/>' % BACK_LIGHT)
    return flame + sparks + bowl


def rune(i):
    """A rune cut in the pillar that glows up and fades again; frame 0 is dark."""
    glow = [0.0, 0.25, 0.55, 0.8, 0.55, 0.25][i]
    shape = "M20 6 L20 34 M10 12 L30 28 M30 12 L10 28"
    out = '<path d="%s" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (shape, BACK_LIGHT)
    if glow:
        out += ('<circle cx="20" cy="20" r="17" fill="%s" fill-opacity="%s"/>' % (EMBER, A.num(glow * 0.25)) +
                '<path d="%s" stroke="%s" stroke-width="3" stroke-linecap="round" stroke-opacity="%s"/>'
                % (shape, "#f2b25c", A.num(glow)))
    return out


BRAZIERS = [(96, 630), (880, 630)]
RUNES = [(155, 140), (155, 420), (765, 140), (765, 420)]


def backdrop():
    placed = [("backwall", BACKWALL_X, BACKWALL_Y, backwall())]
    placed += [("brazier", x, y, brazier(0)) for x, y in BRAZIERS]
    placed += [("rune", x + BACKWALL_X, y + BACKWALL_Y, rune(0)) for x, y in RUNES]
    return A.backdrop(CLEAR, placed, "Skarnvale: the back wall")


# --- the trapdoor ---------------------------------------------------------------------------------

DOOR_ANGLES = [0, 35, 80, 55, 22]   # degrees each leaf hangs down, frame by frame
HINGE_Y = 30
HINGES = (58, 204)                   # the opening spans the balls' way out: x 121 to 185


def trapdoor(i):
    """Frame i: the iron hopper hanging from the socket, its two leaves at DOOR_ANGLES[i], the lamp
    red while a ball is on its way out (frames 1 and 2)."""
    a = math.radians(DOOR_ANGLES[i])
    leaf = (HINGES[1] - HINGES[0]) / 2.0
    out = ""
    if DOOR_ANGLES[i] > 30:
        # the chute's red glow through the open doors
        out += ('<path d="M62 %d L200 %d L186 %d L76 %d Z" fill="%s" fill-opacity="0.35"/>'
                % (HINGE_Y, HINGE_Y, HINGE_Y + 40, HINGE_Y + 40, DANGER))
    hopper = "M30 0 L233 0 L233 12 L210 %d L52 %d L30 12 Z" % (HINGE_Y + 4, HINGE_Y + 4)
    out += '<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (hopper, "#5a5060", INK)
    out += '<path d="M36 6 L227 6" stroke="%s" stroke-width="3"/>' % "#8a80a0"
    out += A.hazard(70, 12, 123, 12, "hop%d" % i)
    for x in (44, 219):
        out += '<circle cx="%d" cy="14" r="4" fill="%s" stroke="%s" stroke-width="2"/>' % (x, MIST, INK)
    lit = i in (1, 2)
    for side, hx in ((1, HINGES[0]), (-1, HINGES[1])):
        ex = hx + side * leaf * math.cos(a)
        ey = HINGE_Y + 3 + leaf * math.sin(a)
        out += ('<path d="M%s %s L%s %s" stroke="%s" stroke-width="16" stroke-linecap="round"/>'
                % (A.num(hx), HINGE_Y + 3, A.num(ex), A.num(ey), INK) +
                '<path d="M%s %s L%s %s" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
                % (A.num(hx), HINGE_Y + 3, A.num(ex), A.num(ey), "#7a6e88"))
        out += '<circle cx="%d" cy="%d" r="5" fill="%s" stroke="%s" stroke-width="2"/>' % (hx, HINGE_Y + 3, MIST, INK)
    # the warning lamps on both flanks: red while a ball comes
    for x in (20, 243):
        out += ('<circle cx="%d" cy="8" r="7" fill="%s" stroke="%s" stroke-width="2"/>'
                % (x, DANGER if lit else "#5a2a2a", INK))
        if lit:
            out += '<circle cx="%d" cy="8" r="13" fill="%s" fill-opacity="0.3"/>' % (x, DANGER)
    return out


# --- the mode list and the start screen -------------------------------------------------------------

def avoid_scene():
    out = '<rect x="0" y="0" width="120" height="100" fill="%s"/>' % CLEAR
    out += '<path d="M38 14 H82 L76 24 H44 Z" fill="#5a5060" stroke="%s" stroke-width="2"/>' % INK
    out += P.deathball(50, 40, 11) + P.deathball(82, 58, 15, 20) + P.deathball(32, 66, 9, 10)
    out += P.ship(62, 78, S.CHARACTERS[6].main, turn=-20, scale=0.6, flame=True)
    return out


def intro():
    """The start screen's board: the name, what happens and what to do."""
    w, h = 540, 300
    body = S.panel(0, 0, w, h)
    body += S.text(w / 2, 52, "SKARNVALE", 36, fill=AMBER, outline=INK)
    body += '<path d="M30 72 H510" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % S.STEEL
    # on the left: the trapdoor and balls flying out of it
    body += '<rect x="30" y="92" width="170" height="176" rx="10" fill="%s" stroke="%s" stroke-width="3"/>' % (CLEAR, INK)
    body += '<path d="M70 100 H160 L150 116 H80 Z" fill="#5a5060" stroke="%s" stroke-width="3"/>' % INK
    body += P.deathball(100, 140, 10) + P.deathball(140, 180, 16, 15) + P.deathball(70, 200, 8, 30)
    body += '<path d="M110 150 L134 170 M92 152 L76 188" stroke="%s" stroke-width="2" stroke-dasharray="4 5"/>' % MIST
    body += P.ship(118, 240, S.CHARACTERS[6].main, turn=15, scale=0.9, flame=True)
    lines = [("Deathballs drop from above", PAPER), ("and bounce round the pit.", PAPER),
             ("Small ones are fast, big ones", PAPER), ("hit hard. One touch hurts.", PAPER),
             ("Last as long as you can!", AMBER)]
    for k, (words, colour) in enumerate(lines):
        body += S.text(368, 118 + 34 * k, words, S.TEXT_NORMAL_PX, fill=colour)
    return S.svg(w, h, body, "Skarnvale's start screen")


save("Skarnvale.png", foreground())
save("backdrop.png", backdrop())
save("backwall.png", S.svg(BACKWALL_W, BACKWALL_H, backwall(), "Skarnvale: carvings on the back wall"))
save("brazier.png", A.strip(6, 48, 64, brazier, "f"))
save("rune.png", A.strip(6, 40, 40, rune, "f"))
save("trapdoor.png", A.strip(5, 263, 111, trapdoor, "f"))
save("Avoid.png", P.mode_icon("SKARNVALE", "Dodge the deathballs", avoid_scene(), False))
save("Avoid_On.png", P.mode_icon("SKARNVALE", "Dodge the deathballs", avoid_scene(), True))
save("intro.png", intro())
