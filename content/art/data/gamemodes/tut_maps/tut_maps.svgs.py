"""The flight school: the tutorial's four rooms and the hover indicators of its first lesson.

Writes, under ./data/gamemodes/tut_maps/, the foregrounds the tutorial names (the walls of each
room, drawn and collided at 1024 x 768): Hover_blocks.png (lessons 1 and 4), tut2.png (lesson 2),
tut3.png (lesson 3) and AI_Blocks.png (lesson 5); under school/ the background picture and the
back-wall pieces the map files place; under hover/ the three bands' On and Off indicators.

The rooms share one look: a training hall lit for practice, its back wall a dark blue grid, walls
of padded steel with amber and white training stripes, soft teal practice blocks. Every room is
closed, so a ship never wraps round the screen edges; the top-left corner, where the player's
panel sits, is wall in every room.

Layouts (spawn points and star places are in the map files beside this folder):
- Hover_blocks: a tall middle pit under the three hover bands (x 404-620), the launch pad on the
  floor at y 712; a shelf on each side at y 480 and a ledge above each at y 260-292.
- tut2: an open hall with five floating platforms for the stars in between.
- tut3: a cave in three corridors joined at alternate ends: in at the bottom left, along to the
  right, up, back to the left, up, and along the top to the star at the far right.
- AI_Blocks: a hall with three practice blocks and the docking clamp at (200, 500) that holds the
  second ship of the tag lesson.
"""
import os
import sys

import quorvel_arena as A
import quorvel_style as S

OUT = sys.argv[1]

CLEAR = "#1a2130"       # the colour key of every room: the back wall seen through the free space
GRID = "#212a3b"        # the back wall's grid, a step lighter than CLEAR
GRID_BOLD = "#283246"
WALL = "#45536e"
WALL_LIGHT = "#8a98b6"
WALL_DARK = "#2a3247"
SEAM = "#3b475f"
BLOCK = "#2f6a73"        # the soft practice blocks
BLOCK_LIGHT = "#67aab0"
BLOCK_DARK = "#1d454c"
PAD = "#33405a"


def save(name, text):
    path = os.path.join(OUT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def rounded_block(x0, y0, w, h, c=10):
    """A block with cut corners, as one outline."""
    return A.poly([(x0 + c, y0), (x0 + w - c, y0), (x0 + w, y0 + c), (x0 + w, y0 + h - c),
                   (x0 + w - c, y0 + h), (x0 + c, y0 + h), (x0, y0 + h - c), (x0, y0 + c)])


def symmetric(left_half):
    """A closed outline from its left half (top middle to bottom middle), mirrored about x 512."""
    return left_half[:-1] + [(A.W - x, y) for x, y in reversed(left_half[1:])]


# The top corners are housings down to y 96 (the player's panel sits over the left one).
TOP_LEFT = [(512, 56), (300, 56), (286, 70), (286, 88), (278, 96), (36, 96)]


def panel_texture(floor_front=712):
    """Padded panels every 64 pixels with a bolt at each crossing; a dark kick plate under the
    floor's walking surface."""
    seams = ""
    for x in range(64, A.W, 64):
        seams += "M%d 0 V%d " % (x, A.H)
    for y in range(32, A.H, 64):
        seams += "M0 %d H%d " % (y, A.W)
    bolts = "".join('<circle cx="%d" cy="%d" r="2"/>' % (x, y)
                    for x in range(64, A.W, 64) for y in range(32, A.H, 64))
    return ('<path d="%s" stroke="%s" stroke-width="2" fill="none"/>' % (seams, SEAM) +
            '<g fill="%s">%s</g>' % (S.HAZE, bolts) +
            '<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (floor_front + 14, A.W, A.H, WALL_DARK))


def training_stripe(x, y, w, h, uid):
    """The school's marking: white and amber blocks, like a practice course's kerb."""
    body = ""
    k = 0
    while k * 16 < w:
        colour = S.AMBER if k % 2 == 0 else S.PAPER
        body += '<rect x="%s" y="%s" width="16" height="%s" fill="%s"/>' % (A.num(x + 16 * k), A.num(y), A.num(h), colour)
        k += 1
    return A.clipped(uid, "M%s %s h%s v%s h%s Z" % (A.num(x), A.num(y), A.num(w), A.num(h), A.num(-w)),
                     body + '<rect x="%s" y="%s" width="%s" height="%s" fill="%s" fill-opacity="0.3"/>'
                     % (A.num(x), A.num(y + h - 3), A.num(w), 3, S.INK))


def room(cavity, blocks, overlay, title, uid, floor_front=712, sign=None):
    """A room's foreground: the walls round the cavity, the free-standing blocks as masses of
    their own, the markings over them, and the school's name on the floor's front."""
    walls = [A.frame_outline(), A.poly(cavity)]
    text = S.text(512, 752, sign or "FLIGHT SCHOOL", 26, fill=WALL_LIGHT)
    body = A.wall_layer(walls, WALL, WALL_LIGHT, WALL_DARK, texture=panel_texture(floor_front),
                        overlay=overlay + text, uid=uid + "w")
    if blocks:
        stripes = "".join('<rect x="0" y="%d" width="%d" height="6" fill="%s" fill-opacity="0.6"/>'
                          % (y, A.W, BLOCK_DARK) for y in range(12, A.H, 24))
        body += A.wall_layer(blocks, BLOCK, BLOCK_LIGHT, BLOCK_DARK, texture=stripes, uid=uid + "b")
    return S.svg(A.W, A.H, body, "%s: the walls. Opaque pixels are solid." % title)


def launch_pad(cx, y, w=140):
    """Where the first lessons start: a lit pad let into the floor."""
    x0 = cx - w / 2
    out = '<rect x="%s" y="%s" width="%s" height="10" rx="3" fill="%s" stroke="%s" stroke-width="2"/>' % (
        A.num(x0), A.num(y + 3), A.num(w), PAD, S.INK)
    for k in range(7):
        out += '<circle cx="%s" cy="%s" r="3" fill="%s"/>' % (A.num(x0 + 10 + k * (w - 20) / 6.0), A.num(y + 8),
                                                              S.GO if k % 2 == 0 else S.SHIELD)
    return out


# --- Hover_blocks: lessons 1 (hover) and 4 (upside down) --------------------------------------------

HOVER_CAVITY = symmetric(TOP_LEFT + [(36, 480), (236, 480), (236, 712), (512, 712)])
HOVER_BLOCKS = [rounded_block(104, 260, 140, 32), rounded_block(A.W - 104 - 140, 260, 140, 32)]


def hover_overlay():
    out = launch_pad(512, 712)
    for x in (36, A.W - 236):
        out += training_stripe(x + 8, 484, 184, 12, "shelf%d" % x)
    out += training_stripe(470, 60, 84, 10, "lip")
    return out


# --- tut2: lesson 2 (stars) ---------------------------------------------------------------------

STARS_CAVITY = symmetric(TOP_LEFT + [(36, 712), (512, 712)])
STARS_BLOCKS = [rounded_block(392, 420, 240, 28), rounded_block(140, 280, 150, 26),
                rounded_block(A.W - 140 - 150, 280, 150, 26), rounded_block(120, 560, 130, 26),
                rounded_block(A.W - 120 - 130, 560, 130, 26)]


def stars_overlay():
    return launch_pad(512, 712, 120)


# --- tut3: lesson 3 (the cave) ------------------------------------------------------------------

CAVE_CAVITY = [(36, 96), (278, 96), (286, 88), (286, 70), (300, 56), (724, 56), (738, 70), (738, 88),
               (746, 96), (988, 96), (988, 250), (220, 250), (220, 290), (988, 290), (988, 712), (36, 712),
               (36, 510), (800, 510), (800, 470), (36, 470)]


def cave_overlay():
    out = launch_pad(126, 712, 120)
    out += training_stripe(236, 254, 740, 10, "div2")
    out += training_stripe(48, 474, 740, 10, "div1")
    return out


# --- AI_Blocks: lesson 5 (the tag) ---------------------------------------------------------------

TAG_CAVITY = symmetric(TOP_LEFT + [(36, 712), (512, 712)])
TAG_BLOCKS = [rounded_block(440, 300, 144, 50), rounded_block(150, 600, 170, 24),
              rounded_block(700, 620, 180, 26)]


def tag_overlay():
    return launch_pad(786, 712, 120)


# --- the back wall: pieces behind the ships ---------------------------------------------------------

def grid():
    """The back wall's grid over the whole room; the free space shows it."""
    d = ""
    for x in range(0, A.W + 1, 32):
        d += "M%d 0 V%d " % (x, A.H)
    for y in range(0, A.H + 1, 32):
        d += "M0 %d H%d " % (y, A.W)
    bold = ""
    for x in range(0, A.W + 1, 128):
        bold += "M%d 0 V%d " % (x, A.H)
    for y in range(0, A.H + 1, 128):
        bold += "M0 %d H%d " % (y, A.W)
    return ('<path d="%s" stroke="%s" stroke-width="1" fill="none"/>' % (d, GRID) +
            '<path d="%s" stroke="%s" stroke-width="2" fill="none"/>' % (bold, GRID_BOLD))


def lesson_sign(n):
    """The lesson's number painted large on the back wall."""
    return ('<rect x="3" y="3" width="194" height="114" rx="14" fill="none" stroke="%s" stroke-width="6"/>' % GRID_BOLD +
            S.text(100, 48, "LESSON", 30, fill=GRID_BOLD) + S.text(100, 104, str(n), 58, fill=GRID_BOLD))


def arrow(direction, frame):
    """A guide arrow painted on the back wall, pointing the way; its lamps chase along it."""
    body = ""
    for k in range(3):
        lit = k == frame % 3
        colour = S.AMBER if lit else "#4a4430"
        body += ('<path d="M%d 20 l16 20 l-16 20 h14 l16 -20 l-16 -20 Z" fill="%s" stroke="%s" stroke-width="2" '
                 'stroke-linejoin="round"/>' % (8 + 26 * k, colour, S.INK))
    turns = {"right": 0, "left": 180, "up": -90}
    return '<g transform="rotate(%d 48 40)">%s</g>' % (turns[direction], body)


def clamp(frame):
    """The docking clamp that holds the tag lesson's second ship: two arms, a beam between them
    that pulses."""
    glow = [0.25, 0.4, 0.55, 0.4][frame]
    out = '<rect x="12" y="8" width="69" height="47" rx="10" fill="%s" fill-opacity="%s"/>' % (S.SHIELD, A.num(glow))
    for x in (4, 81):
        out += ('<rect x="%d" y="0" width="8" height="63" rx="3" fill="%s" stroke="%s" stroke-width="2"/>'
                % (x, "#4a5670", S.INK))
        out += '<rect x="%d" y="28" width="8" height="8" fill="%s"/>' % (x, S.SHIELD)
    return out


BG_PIECES = {
    # name: (width, height, frames, draw(frame))
    "grid": (A.W, A.H, 1, lambda i: grid()),
    "lesson1": (200, 120, 1, lambda i: lesson_sign(1)),
    "lesson2": (200, 120, 1, lambda i: lesson_sign(2)),
    "lesson3": (200, 120, 1, lambda i: lesson_sign(3)),
    "lesson4": (200, 120, 1, lambda i: lesson_sign(4)),
    "lesson5": (200, 120, 1, lambda i: lesson_sign(5)),
    "arrow_right": (96, 80, 3, lambda i: arrow("right", i)),
    "arrow_left": (96, 80, 3, lambda i: arrow("left", i)),
    "arrow_up": (96, 80, 3, lambda i: arrow("up", i)),
    "clamp": (93, 63, 4, clamp),
}


def piece(name):
    w, h, frames, draw = BG_PIECES[name]
    if frames == 1:
        return S.svg(w, h, draw(0))
    return A.strip(frames, w, h, draw, "f")


# --- the hover indicators: 216 wide; the band the ship must keep to lies 17 below the top and 17
# above the bottom ---

MARGIN = 17
# The ship climbs straight up from its pad at x 484, 53 wide: 80 to 133 inside an indicator. Its
# column ends here, with a few pixels to spare.
SHIP_RIGHT = 138


def indicator(n, height, lit):
    """Band n's indicator: brackets at the band's ends, the band tinted, its number at the side.
    Drawn over the ships, so the band itself is see-through. Off is amber (get in here), On is
    green (you are in)."""
    w = 216
    colour = S.GO if lit else S.AMBER
    top, bottom = MARGIN, height - MARGIN
    out = '<rect x="0" y="%d" width="%d" height="%d" fill="%s" fill-opacity="%s"/>' % (
        top, w, bottom - top, colour, "0.22" if lit else "0.08")
    # dashed guide lines along the band's edges
    for y in (top, bottom):
        out += ('<path d="M8 %d H%d" stroke="%s" stroke-width="3" stroke-dasharray="%s" stroke-opacity="0.85"/>'
                % (y, w - 8, colour, "none" if lit else "10 8"))
    # brackets at both ends, with ink rings so they read over any wall
    for x, sign in ((4, 1), (w - 4, -1)):
        d = "M%d %d h%d M%d %d V%d M%d %d h%d" % (x, top - 12, 18 * sign, x, top - 12, bottom + 12, x, bottom + 12, 18 * sign)
        out += S.outlined_stroke(d, colour, 5, ring=2)
    # the band's number in a round badge, top left inside the bracket
    out += ('<circle cx="30" cy="%d" r="12" fill="%s" stroke="%s" stroke-width="2.5"/>' % (top + 16, colour, S.INK))
    out += S.text(30, top + 23, str(n), 19, fill=S.INK)
    # The words stand right of the ship's column, halfway down the band, so the ship never covers
    # them, not even in the third band, hardly more than twice as tall as the ship.
    words = ["HOLD"] if lit else ["HOVER", "HERE"]
    for k, word in enumerate(words):
        y = (top + bottom) / 2 + 7 + (k - (len(words) - 1) / 2) * 20
        out += S.text(SHIP_RIGHT + (w - 8 - SHIP_RIGHT) / 2, y, word, 19 if lit else 17, fill=S.PAPER,
                      outline=S.INK, ring=2)
    return S.svg(w, height, out, "hover band %d, %s" % (n, "the ship is in" if lit else "the ship is out"))


BANDS = [(1, 209), (2, 179), (3, 109)]

for n, h in BANDS:
    save("hover/Hover_Area_Indicator_%02d_On.png" % n, indicator(n, h, True))
    save("hover/Hover_Area_Indicator_%02d_Off.png" % n, indicator(n, h, False))

save("Hover_blocks.png", room(HOVER_CAVITY, HOVER_BLOCKS, hover_overlay(), "Hover Blocks", "hb"))
save("tut2.png", room(STARS_CAVITY, STARS_BLOCKS, stars_overlay(), "Star Hall", "t2"))
save("tut3.png", room(CAVE_CAVITY, [], cave_overlay(), "The Tunnels", "t3"))
save("AI_Blocks.png", room(TAG_CAVITY, TAG_BLOCKS, tag_overlay(), "Tag Blocks", "ai"))

for name in BG_PIECES:
    save("school/%s.png" % name, piece(name))
save("school/backdrop.png", A.backdrop(CLEAR, [("grid", 0, 0, grid())], "the flight school's back wall"))
