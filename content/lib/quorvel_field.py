"""The attracting and repelling fields (attractionstrip.png, repelstrip.png): one drawing that
runs inward or outward. Rings travel one ring spacing per loop of nine frames, so the loop has
no seam; they fade in where they appear and out where they vanish."""

import quorvel_fx as fx
import quorvel_style as S

SIZE, FRAMES, COLS = 320, 9, 3
CX, CY = 158.5, 157.5
NEAR, FAR = 34.0, 150.0        # the rings live between these radii
RINGS = 3
SPOKES = 8


def field(key, inward):
    c = next(ch for ch in S.CHARACTERS if ch.key == key)
    frames = [_frame(c, f / FRAMES, inward) for f in range(FRAMES)]
    return fx.sheet(SIZE * COLS, SIZE * COLS, SIZE, SIZE, frames,
                    "%s field, %s, 9 frames" % (key.lower(), "inward" if inward else "outward"))


def _frame(c, phase, inward):
    ids = fx.Ids("f%d_" % round(phase * FRAMES))
    haze = ids()
    body = "<defs>" + fx.radial(haze, [(0, c.main, 0.0), (0.25, c.main, 0.16), (0.85, c.main, 0.08),
                                       (1, c.main, 0.0)]) + "</defs>"
    body += '<circle cx="%g" cy="%g" r="%g" fill="url(#%s)"/>' % (CX, CY, FAR + 8, haze)
    span = FAR - NEAR
    for i in range(RINGS):
        u = ((i + phase) / RINGS) % 1.0           # 0..1 along the way the rings travel
        r = FAR - span * u if inward else NEAR + span * u
        # visible in the middle of the way, fading at both ends
        a = fx.smoothstep(NEAR, NEAR + 30, r) * (1 - fx.smoothstep(FAR - 30, FAR, r))
        width = 2 + 4 * (r - NEAR) / span if inward else 6 - 4 * (r - NEAR) / span
        body += fx.ring(CX, CY, r, c.dark, width + 3, opacity=0.55 * a)
        body += fx.ring(CX, CY, r, c.main, width, opacity=0.9 * a)
        body += fx.ring(CX, CY, r, c.light, max(1.0, width / 3), opacity=0.9 * a)
        # arrowheads halfway to the next ring, on the spokes, turned a little each ring
        ra = r - span / RINGS / 2 if inward else r + span / RINGS / 2
        aa = fx.smoothstep(NEAR, NEAR + 30, ra) * (1 - fx.smoothstep(FAR - 30, FAR, ra))
        if aa <= 0.01:
            continue
        heads = ""
        size = 5 + 6 * (ra - NEAR) / span
        point = -1 if inward else 1         # the tip points toward the centre or away from it
        for s in range(SPOKES):
            ang = s * 360.0 / SPOKES + 22.5 * (i % 2)
            tip = fx.polar(CX, CY, ra + point * size, ang)
            left = fx.polar(CX, CY, ra - point * size * 0.4, ang - size * 60 / ra)
            right = fx.polar(CX, CY, ra - point * size * 0.4, ang + size * 60 / ra)
            mid = fx.polar(CX, CY, ra, ang)
            heads += fx.poly([tip, right, mid, left]) + " "
        body += ('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round" opacity="%.3f"/>'
                 % (heads, c.light, c.dark, aa))
    return body
