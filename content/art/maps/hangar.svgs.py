"""Hangar Nine: an open hangar, steel and amber, lit like a night shift.

Writes the foreground ./maps/hangar.png (the walls: the hangar's shell, three floating landing
decks) and, under ./maps/hangar/, the background picture, the animations and the obstacles that
./maps/hangar.xml places. The shell fills the four corners, where the in-game display sits.

Layout (mirrored left to right, x 512 is the axis): ceiling at y 56 with machine housings in the
top corners down to y 96 and a crane trolley hanging to y 104 in the middle; side walls at x 36;
floor at y 690 with raised ends at y 610; side decks at x 150-320, y 300-326; the middle deck at
x 392-632, y 430-458. Cargo containers (obstacles) stand on the floor and on the side decks.
"""
import os
import sys

import quorvel_arena as A
import quorvel_style as S

OUT = sys.argv[1]

CLEAR = "#1d2533"      # the colour key of the map: the hangar's back wall, seen through the free space
BACK_LINE = "#252f40"  # markings on the back wall, a step lighter than CLEAR
WALL = "#4a5670"
WALL_LIGHT = "#8794b0"
WALL_DARK = "#2b3346"
SEAM = "#3d475e"
RIVET = "#6b7896"


def save(name, text):
    path = os.path.join(OUT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# --- walls ----------------------------------------------------------------------------------------

LEFT_HALF = [(512, 104), (470, 104), (462, 96), (462, 56), (244, 56), (230, 70), (230, 88), (222, 96),
             (36, 96), (36, 610), (176, 610), (240, 690), (512, 690)]
CAVITY = LEFT_HALF[:-1] + [(A.W - x, y) for x, y in reversed(LEFT_HALF[1:])]


def deck(x0, y0, w, h, chamfer=8):
    return A.poly([(x0 + chamfer, y0), (x0 + w - chamfer, y0), (x0 + w, y0 + chamfer),
                   (x0 + w, y0 + h - chamfer), (x0 + w - chamfer, y0 + h), (x0 + chamfer, y0 + h),
                   (x0, y0 + h - chamfer), (x0, y0 + chamfer)])


DECKS = [(150, 300, 170, 26), (A.mirror_x(150, 170), 300, 170, 26), (392, 430, 240, 28)]


def metal_texture():
    """Panel seams every 64 pixels with rivets at the crossings, and a darker kick plate low on
    the side walls."""
    seams = ""
    for x in range(64, A.W, 64):
        seams += "M%d 0 V%d " % (x, A.H)
    for y in range(32, A.H, 64):
        seams += "M0 %d H%d " % (y, A.W)
    rivets = ""
    for x in range(64, A.W, 64):
        for y in range(32, A.H, 64):
            for dx, dy in ((-6, -6), (6, -6), (-6, 6), (6, 6)):
                rivets += '<circle cx="%d" cy="%d" r="1.6"/>' % (x + dx, y + dy)
    return ('<path d="%s" stroke="%s" stroke-width="2" fill="none"/>' % (seams, SEAM) +
            '<g fill="%s">%s</g>' % (RIVET, rivets) +
            # the floor's front: a darker band under the walking surface
            '<rect x="0" y="704" width="%d" height="64" fill="%s"/>' % (A.W, WALL_DARK) +
            '<path d="M0 704 H%d" stroke="%s" stroke-width="2"/>' % (A.W, SEAM))


def overlay():
    """Markings painted on the walls, over the rims: warning stripes on the deck fronts and the
    trolley, floor vents, housing grilles, the bay number on the floor's front."""
    out = ""
    for i, (x, y, w, h) in enumerate(DECKS):
        out += A.hazard(x + 10, y + 9, w - 20, h - 17, "deck%d" % i)
    out += A.hazard(470, 84, 84, 12, "trolley")
    # the trolley's cable drum and the rail it runs on
    out += '<rect x="0" y="20" width="%d" height="10" fill="%s"/>' % (A.W, WALL_DARK)
    out += '<circle cx="512" cy="62" r="11" fill="%s" stroke="%s" stroke-width="3"/>' % (WALL_DARK, S.INK)
    # floor vents, where the steam comes out
    for cx in (420, A.W - 420):
        out += '<rect x="%d" y="694" width="52" height="8" rx="2" fill="%s"/>' % (cx - 26, S.INK)
        out += ''.join('<rect x="%d" y="695" width="3" height="6" fill="%s"/>' % (cx - 22 + 8 * k, SEAM)
                       for k in range(6))
    # grilles on the corner housings
    for x0 in (40, A.W - 40 - 110):
        out += ''.join('<rect x="%d" y="%d" width="110" height="4" rx="2" fill="%s"/>' % (x0, 44 + 9 * k, WALL_DARK)
                       for k in range(4))
    # the bay number on the floor's front, and yellow curb marks at the deck edges of the floor
    out += S.text(512, 752, "HANGAR NINE", 28, fill=WALL_LIGHT)
    for x in (60, A.W - 60 - 90):
        out += A.hazard(x, 726, 90, 14, "curb%d" % x)
    return out


def foreground():
    shapes = [A.frame_outline(), A.poly(CAVITY)] + [deck(*d) for d in DECKS]
    body = A.wall_layer(shapes, WALL, WALL_LIGHT, WALL_DARK, texture=metal_texture(),
                        overlay=overlay(), uid="hangar")
    return S.svg(A.W, A.H, body, "Hangar Nine: the walls. Opaque pixels are solid.")


# --- obstacles: cargo containers and crates ----------------------------------------------------------------------

def container(w, h, body, door, mark, uid):
    """A cargo container of w x h: ribbed sides, a door with its locking bars, an ink edge."""
    ribs = "".join('<rect x="%d" y="6" width="4" height="%d" fill="%s"/>' % (x, h - 12, door)
                   for x in range(12, w - 8, 12))
    return S.svg(w, h, (
        '<rect x="2" y="2" width="%d" height="%d" rx="4" fill="%s" stroke="%s" stroke-width="4"/>'
        % (w - 4, h - 4, body, S.INK) + ribs +
        '<rect x="5" y="5" width="%d" height="4" fill="#ffffff" fill-opacity="0.25"/>' % (w - 10) +
        '<rect x="5" y="%d" width="%d" height="4" fill="%s" fill-opacity="0.35"/>' % (h - 9, w - 10, S.INK) +
        '<rect x="%d" y="%d" width="%d" height="%d" rx="2" fill="%s" stroke="%s" stroke-width="2"/>'
        % (w // 2 - 10, h // 2 - 7, 20, 14, mark, S.INK)), "Hangar Nine: %s, solid" % uid)


# --- animations ---------------------------------------------------------------------------------------

def fan(i):
    """A vent fan on the back wall, three blades, 20 degrees further each frame."""
    blades = ""
    for k in range(3):
        a = i * 20 + k * 120
        blades += ('<path d="M40 40 C46 30 52 18 44 10 C36 14 36 28 40 40 Z" fill="#3a455b" '
                   'transform="rotate(%d 40 40)"/>' % a)
    return ('<circle cx="40" cy="40" r="36" fill="#192030" stroke="%s" stroke-width="4"/>' % BACK_LINE +
            blades + '<circle cx="40" cy="40" r="7" fill="#4a5670"/>' +
            '<path d="M8 40 H72 M40 8 V72" stroke="%s" stroke-width="2" opacity="0.8"/>' % BACK_LINE)


def chase(i):
    """Guide lights along the back wall over the floor, a pulse running toward the middle."""
    out = '<rect x="0" y="6" width="400" height="4" rx="2" fill="%s"/>' % BACK_LINE
    for k in range(10):
        # both halves run toward the middle: the left five from the left, the right five mirrored
        step = k if k < 5 else 9 - k
        lit = (step - i) % 8 == 0
        near = (step - i) % 8 == 1
        colour = S.AMBER if lit else (S.AMBER_DARK if near else "#3a3426")
        out += '<circle cx="%d" cy="8" r="%d" fill="%s"/>' % (20 + 40 * k, 5 if lit else 4, colour)
        if lit:
            out += '<circle cx="%d" cy="8" r="8" fill="%s" fill-opacity="0.25"/>' % (20 + 40 * k, S.AMBER)
    return out


def bay_sign():
    """The bay number painted large on the back wall."""
    return ('<rect x="4" y="4" width="252" height="142" rx="16" fill="none" stroke="%s" stroke-width="6"/>'
            % BACK_LINE +
            S.text(130, 118, "9", 120, fill=BACK_LINE) +
            '<path d="M20 132 H240" stroke="%s" stroke-width="4" stroke-dasharray="16 10"/>' % BACK_LINE)


def girder():
    """A roof girder on the back wall: two rails and cross bracing."""
    bracing = ""
    for y in range(0, 520, 40):
        bracing += "M6 %d L34 %d M34 %d L6 %d " % (y, y + 40, y, y + 40)
    return ('<path d="%s" stroke="%s" stroke-width="3" fill="none"/>' % (bracing, BACK_LINE) +
            '<rect x="2" y="0" width="6" height="520" fill="%s"/><rect x="32" y="0" width="6" height="520" fill="%s"/>'
            % (BACK_LINE, BACK_LINE))


def bay_door():
    """The great door in the back wall behind the middle deck: ribbed leaves and a striped lintel."""
    ribs = "".join('<rect x="%d" y="26" width="6" height="188" fill="%s"/>' % (x, BACK_LINE) for x in range(24, 400, 32))
    return ('<rect x="3" y="3" width="414" height="214" fill="none" stroke="%s" stroke-width="6"/>' % BACK_LINE +
            '<rect x="6" y="6" width="408" height="16" fill="#2a2a2e"/>' +
            ''.join('<path d="M%d 22 l10 -16 h8 l-10 16 Z" fill="#3a3426"/>' % x for x in range(6, 404, 20)) +
            ribs + '<path d="M210 22 V217" stroke="%s" stroke-width="4"/>' % CLEAR)


def window(i):
    """A high window in the back wall, the night outside; a star or two twinkles."""
    stars = ((16, 22, 1.2), (40, 48, 1.0), (24, 80, 1.4), (44, 100, 0.9), (14, 112, 1.0))
    out = '<rect x="3" y="3" width="54" height="134" rx="6" fill="#121827" stroke="%s" stroke-width="6"/>' % BACK_LINE
    out += '<path d="M30 6 V134 M6 70 H54" stroke="%s" stroke-width="4"/>' % BACK_LINE
    for k, (x, y, r) in enumerate(stars):
        out += '<circle cx="%d" cy="%d" r="%s" fill="%s" fill-opacity="%s"/>' % (
            x, y, r, S.MIST, "0.9" if (k + i) % 2 else "0.4")
    return out


def beacon(i):
    """A rotating warning beacon on a corner housing: an amber dome and a beam sweeping round."""
    a = i * 45
    return ('<circle cx="20" cy="20" r="19" fill="%s" fill-opacity="%s"/>' % (S.AMBER, "0.28" if i in (0, 4) else "0.12") +
            '<path d="M20 20 L40 14 L40 26 Z" fill="%s" fill-opacity="0.55" transform="rotate(%d 20 20)"/>' % (S.AMBER, a) +
            '<path d="M20 20 L40 14 L40 26 Z" fill="%s" fill-opacity="0.55" transform="rotate(%d 20 20)"/>' % (S.AMBER, a + 180) +
            '<rect x="10" y="26" width="20" height="6" rx="2" fill="%s" stroke="%s" stroke-width="2"/>' % (WALL_DARK, S.INK) +
            '<path d="M12 26 A8 9 0 0 1 28 26 Z" fill="%s" stroke="%s" stroke-width="2"/>' % (S.AMBER, S.INK) +
            '<path d="M16 22 A4 4 0 0 1 20 19" stroke="%s" stroke-width="2" fill="none"/>' % S.PAPER)


def steam(i):
    """Four puffs of steam from a floor vent, each rising and thinning away over nine frames; the
    first frame is empty, since it stands during the pause between bursts."""
    out = ""
    for k in range(4):
        t = (i - 1 - k * 2) / 9.0
        if t < 0 or t > 1:
            continue
        y = 104 - t * 90
        r = 6 + t * 16
        x = 24 + (k % 2 * 2 - 1) * t * 6
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="%s"/>' % (
            A.num(x), A.num(y), A.num(r), S.PAPER, A.num(0.55 * (1 - t) + 0.05))
    return out


BG_ANIMS = [  # (file, x, y, svg of the first frame) for the background picture
    ("bay_door", 302, 476, bay_door()),
    ("window", 70, 112, window(0)), ("window", 150, 112, window(0)),
    ("window", 814, 112, window(0)), ("window", 894, 112, window(0)),
    ("girder", 330, 104, girder()), ("girder", 654, 104, girder()),
    ("bay_sign", 382, 150, bay_sign()),
    ("fan", 262, 120, fan(0)), ("fan", 682, 120, fan(0)),
    ("chase", 312, 668, chase(0)),
]


def backdrop():
    """The background picture: the back wall as the free space shows it (the clear colour and the
    background animations standing still)."""
    return A.backdrop(CLEAR, BG_ANIMS, "Hangar Nine: the back wall")


OBSTACLES = [  # (picture, x, y) as hangar.xml places them, for the level picture
    ("container", 300, 634),
    ("container", 628, 634),
    ("crate", 158, 260),
    ("crate", 818, 260),
]
PICTURES = {
    "container": container(96, 56, "#8a5a3c", "#6c432b", S.AMBER_DARK, "a container"),
    "crate": container(48, 40, "#46707a", "#34555d", S.MIST, "a crate"),
}

save("hangar.png", foreground())
save("hangar/backdrop.png", backdrop())
save("hangar/level.png", A.level_picture("Hangar Nine", [(backdrop(), 0, 0), (foreground(), 0, 0)] +
                                      [(PICTURES[p], x, y) for p, x, y in OBSTACLES]))
save("hangar/container.png", PICTURES["container"])
save("hangar/crate.png", PICTURES["crate"])
save("hangar/fan.png", A.strip(6, 80, 80, fan, "f"))
save("hangar/chase.png", A.strip(8, 400, 16, chase, "f"))
save("hangar/bay_sign.png", S.svg(260, 150, bay_sign()))
save("hangar/girder.png", S.svg(40, 520, girder()))
save("hangar/bay_door.png", S.svg(420, 220, bay_door()))
save("hangar/window.png", A.strip(2, 60, 140, window, "f"))
save("hangar/beacon.png", A.strip(8, 40, 40, beacon, "f"))
save("hangar/steam.png", A.strip(16, 48, 110, steam, "f"))
