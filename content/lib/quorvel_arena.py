"""Drawing helpers for the versus arenas under ./maps.

What the game draws of an arena, back to front: the screen cleared to the map's colour key (the
`alpha` of its `name` element), the background animations, the foreground image (the walls), the
obstacles, power-ups, ships, and the foreground animations. The `bg` picture of a map is loaded
but never drawn, so the look of the free space is the clear colour plus the background
animations; everything solid must be in the foreground image or an obstacle.

The foreground's opaque pixels are the walls (any alpha above 0 counts), so wall art stays inside
the wall shapes: `wall_layer` fills a set of closed outlines, textures them inside a clip, gives
them a lit rim on the upper-left faces and a shaded rim on the lower-right ones, and rings them
with a 4 px ink edge, half of which lies outside the shape. What the player sees is what he hits.

Wall masses must not overlap each other (a rim would show where they meet): draw each mass as
one outline. Everything random is seeded, so the pictures are the same at every build.
"""

import math
import random

import quorvel_style as style

W, H = 1024, 768          # the arena: the screen
EDGE = 4                  # ink edge around the walls, half of it outside


def num(v):
    """A coordinate as short text: one decimal at most."""
    text = "%.1f" % v
    return text[:-2] if text.endswith(".0") else text


def argb_decimal(hex_colour):
    """The decimal unsigned ARGB of an opaque colour, as a map file's `alpha` numbers are written."""
    return 0xFF000000 | int(hex_colour.lstrip("#"), 16)


def poly(points):
    """A closed outline through the points, straight edges."""
    return "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in points) + " Z"


def smooth(points, tension=1.0):
    """A closed curve through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    out = "M%s %s" % (num(points[0][0]), num(points[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        out += " C%s %s %s %s %s %s" % (num(c1[0]), num(c1[1]), num(c2[0]), num(c2[1]),
                                         num(p2[0]), num(p2[1]))
    return out + " Z"


def mirror(points, width=W):
    """The outline mirrored left to right (reversed, so it keeps its winding)."""
    return [(width - x, y) for x, y in reversed(points)]


def mirror_x(x, w=0, width=W):
    """The mirrored left edge of something w wide whose left edge is at x."""
    return width - x - w


def jagged(points, rng, step, amp, closed=True, keep_edges=True):
    """The outline with each edge cut into pieces about `step` long whose inner corners are moved
    up to `amp` across the edge: rock and ice instead of straight lines. Points on the screen's
    border stay on it, so a wall that reaches the edge still covers it."""
    out = []
    n = len(points)
    count = n if closed else n - 1
    for i in range(count):
        a, b = points[i], points[(i + 1) % n]
        out.append(a)
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        pieces = max(1, int(round(length / step)))
        nx, ny = (-dy / length, dx / length) if length else (0, 0)
        on_border = keep_edges and _on_border(a, b)
        for k in range(1, pieces):
            t = k / pieces
            off = 0 if on_border else rng.uniform(-amp, amp)
            out.append((a[0] + dx * t + nx * off, a[1] + dy * t + ny * off))
    if not closed:
        out.append(points[-1])
    return out


def _on_border(a, b):
    """Both ends on the same edge of the screen, or beyond it."""
    return ((a[0] == b[0] and (a[0] <= 0 or a[0] >= W)) or
            (a[1] == b[1] and (a[1] <= 0 or a[1] >= H)))


def circle_points(cx, cy, r, n, a0=0.0, a1=360.0):
    """n + 1 points on an arc from a0 to a1 degrees (0 = right, 90 = down on screen)."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def arc_band(cx, cy, r0, r1, a0, a1, n=24):
    """A piece of a ring between radii r0 < r1 and angles a0 to a1, as a closed outline."""
    return circle_points(cx, cy, r1, n, a0, a1) + list(reversed(circle_points(cx, cy, r0, n, a0, a1)))


def wall_layer(shapes, fill, light, dark, texture="", overlay="", uid="walls", light_width=6,
               shift=(3, 3), dark_width=8, edge=style.INK):
    """Wall masses from outlines (path data; the even-odd rule, so an outline inside another one
    cuts a hole: a frame round the arena is the screen's rectangle plus the cave's outline):
    flat fill, the texture (SVG drawn inside the walls only), a lit rim on faces turned up and
    left, a shaded rim on the others, the overlay (inside the walls, over the rims), and the ink
    edge."""
    d = " ".join(shapes)
    return (
        '<defs><clipPath id="%(u)s"><path d="%(d)s" clip-rule="evenodd"/></clipPath></defs>\n'
        '<path d="%(d)s" fill="%(f)s" fill-rule="evenodd"/>\n'
        '<g clip-path="url(#%(u)s)">\n%(t)s\n'
        '<path d="%(d)s" fill="none" stroke="%(k)s" stroke-width="%(kw)s" stroke-linejoin="round"/>\n'
        '<path d="%(d)s" fill="none" stroke="%(l)s" stroke-width="%(lw)s" stroke-linejoin="round" '
        'transform="translate(%(sx)s %(sy)s)"/>\n%(o)s\n'
        '</g>\n'
        '<path d="%(d)s" fill="none" stroke="%(e)s" stroke-width="%(ew)s" stroke-linejoin="round"/>\n'
        % dict(u=uid, d=d, f=fill, t=texture, o=overlay, k=dark, kw=dark_width, l=light,
               lw=light_width, sx=shift[0], sy=shift[1], e=edge, ew=EDGE))


def frame_outline(margin=10):
    """The screen's rectangle, a little larger: with a cave outline inside it, the walls of a
    closed arena."""
    return poly([(-margin, -margin), (W + margin, -margin), (W + margin, H + margin), (-margin, H + margin)])


def clipped(uid, shape_d, body):
    """body drawn only inside the outline shape_d."""
    return ('<defs><clipPath id="%s"><path d="%s"/></clipPath></defs>'
            '<g clip-path="url(#%s)">%s</g>' % (uid, shape_d, uid, body))


def strip(frames, fw, fh, draw, uid):
    """An animation strip: `frames` frames of fw x fh side by side, frame i drawn by draw(i) in
    its own coordinates and clipped to its cell, so nothing bleeds into the next frame."""
    body = '<defs><clipPath id="%s"><rect x="0" y="0" width="%d" height="%d"/></clipPath></defs>' % (
        uid, fw, fh)
    for i in range(frames):
        body += '<g transform="translate(%d 0)" clip-path="url(#%s)">%s</g>\n' % (i * fw, uid, draw(i))
    return style.svg(frames * fw, fh, body)


def scatter(rng, count, box, avoid=None):
    """count points spread at random in box (x0, y0, x1, y1), skipping those avoid(x, y) rejects."""
    x0, y0, x1, y1 = box
    out = []
    tries = 0
    while len(out) < count and tries < count * 50:
        tries += 1
        p = (rng.uniform(x0, x1), rng.uniform(y0, y1))
        if avoid is None or not avoid(*p):
            out.append(p)
    return out


def hazard(x, y, w, h, uid, a=style.AMBER, b=style.INK, pitch=16):
    """A band of diagonal warning stripes."""
    body = '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (num(x), num(y), num(w), num(h), a)
    s = ""
    k = -h
    while k < w:
        s += "M%s %s l%s %s l%s 0 l%s %s Z " % (num(x + k), num(y + h), num(h), num(-h), num(pitch / 2),
                                                  num(-h), num(h))
        k += pitch
    body += '<path d="%s" fill="%s"/>' % (s, b)
    return clipped(uid, "M%s %s h%s v%s h%s Z" % (num(x), num(y), num(w), num(h), num(-w)), body)


def seeded(name):
    """The random generator of one picture: the same numbers at every build."""
    return random.Random(name)


LEVEL_W, LEVEL_H = 281, 169   # the level selection's picture of a map


def nested(svg_text, x=0, y=0):
    """A whole SVG document placed as an element of another one, its top-left corner at (x, y)."""
    body = svg_text[svg_text.index("<svg"):]
    return body.replace("<svg ", '<svg x="%s" y="%s" ' % (num(x), num(y)), 1)


def level_picture(title, layers):
    """The picture of an arena for the level selection: the arena as the game shows it (layers are
    (SVG document, x, y) from back to front: backdrop, walls, obstacles), reduced to 281 pixels
    wide with its top and bottom edges cut off, and its name along the bottom."""
    scale = LEVEL_W / float(W)
    drop = (H * scale - LEVEL_H) / 2
    inner = "".join(nested(svg_text, x, y) for svg_text, x, y in layers)
    body = ('<rect width="%d" height="%d" fill="%s"/>' % (LEVEL_W, LEVEL_H, style.INK) +
            '<g transform="translate(0 %s) scale(%s)">%s</g>' % (num(-drop), "%.5f" % scale, inner) +
            '<rect x="0" y="%d" width="%d" height="30" fill="%s" fill-opacity="0.85"/>'
            % (LEVEL_H - 30, LEVEL_W, style.SLATE) +
            style.text(LEVEL_W / 2, LEVEL_H - 8, title.upper(), 20, fill=style.PAPER) +
            '<rect x="1.5" y="1.5" width="%d" height="%d" rx="6" fill="none" stroke="%s" stroke-width="3"/>'
            % (LEVEL_W - 3, LEVEL_H - 3, style.INK))
    return style.svg(LEVEL_W, LEVEL_H, body, "%s: its picture in the level selection" % title)


def glint(i):
    """Frame i of an 8-frame sparkle (24 x 24) that flares and fades; the map gives the pause."""
    size = [0, 4, 8, 11, 8, 4, 0, 0][i]
    if not size:
        return ""
    return ('<path d="M12 %s L13.5 10.5 L%s 12 L13.5 13.5 L12 %s L10.5 13.5 L%s 12 L10.5 10.5 Z" fill="%s"/>'
            % (num(12 - size), num(12 + size), num(12 + size), num(12 - size), style.PAPER))


def backdrop(clear, placed, title):
    """The background picture: the clear colour with each (name, x, y, svg) of placed on it, the
    background animations standing still as the free space shows them."""
    body = '<rect width="%d" height="%d" fill="%s"/>' % (W, H, clear)
    for _, x, y, svg in placed:
        body += '<g transform="translate(%d %d)">%s</g>' % (x, y, svg)
    return style.svg(W, H, body, title)
