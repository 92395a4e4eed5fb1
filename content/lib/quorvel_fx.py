"""Helpers for effect pictures: sprite sheets of animation frames, glows and rings.

A sheet's frames are laid left to right, then row by row, as the game cuts them; each frame is
drawn in its own coordinates and clipped to its cell, so nothing bleeds into a neighbour.
Scripts must print the same SVG every run, so everything here is plain arithmetic.
"""

import math

import quorvel_style as S


def sheet(width, height, frame_w, frame_h, frames, comment=None):
    """A whole SVG: `frames` (SVG bodies in frame coordinates) placed in width x height cells."""
    cols = width // frame_w
    parts = []
    for i, body in enumerate(frames):
        x, y = (i % cols) * frame_w, (i // cols) * frame_h
        assert y + frame_h <= height, "more frames than the sheet holds"
        parts.append('<clipPath id="cell%d"><rect x="0" y="0" width="%d" height="%d"/></clipPath>'
                     '<g transform="translate(%d %d)"><g clip-path="url(#cell%d)">%s</g></g>'
                     % (i, frame_w, frame_h, x, y, i, body))
    return S.svg(width, height, "\n".join(parts), comment)


class Ids:
    """Unique ids for gradients and filters inside one SVG."""

    def __init__(self, prefix="fx"):
        self.prefix, self.n = prefix, 0

    def __call__(self):
        self.n += 1
        return "%s%d" % (self.prefix, self.n)


def radial(ident, stops, cx=0.5, cy=0.5, r=0.5):
    """A radial gradient in the shape's bounding box; stops are (offset, colour, opacity)."""
    return ('<radialGradient id="%s" cx="%g" cy="%g" r="%g">%s</radialGradient>'
            % (ident, cx, cy, r, "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>'
                                         % (o, c, a) for o, c, a in stops)))


def blur(ident, amount):
    return ('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%g"/></filter>' % (ident, amount))


def ring(cx, cy, r, colour, width, opacity=1.0, outline=None, ring_w=1.0, extra=""):
    """A circle stroke, optionally on a wider ink (or other) stroke that rings it."""
    out = ""
    if outline:
        out += ('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="%g" opacity="%g"/>'
                % (cx, cy, r, outline, width + 2 * ring_w, opacity))
    out += ('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="%g" opacity="%g" %s/>'
            % (cx, cy, r, colour, width, opacity, extra))
    return out


def polar(cx, cy, r, degrees):
    """The point at distance r from (cx, cy), degrees clockwise from straight up."""
    a = math.radians(degrees)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def poly(points):
    return "M" + " L".join("%.2f %.2f" % p for p in points) + " Z"


def smoothstep(e0, e1, x):
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)
