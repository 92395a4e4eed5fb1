"""The "it" mark drawn under the tagged ship: a hot red glow with a ring of amber teeth that
turns and a ripple that keeps leaving it. 8 frames of 142 x 142 at 10 per second, centred on the
ship (its pivot lands on the ship's pivot); the ship covers the middle, so all of it lies outside
the ship's 53 x 31 frame or under it."""
import math

import quorvel_fx as fx
import quorvel_style as S

FRAMES, SIZE = 8, 142
CX, CY = 70.5, 73.5          # where the ship's centre falls in the frame
RING = 37                    # clears the ship's corners (30.7 px from its centre)
TEETH = 12


def frame(f):
    t = f / FRAMES
    ids = fx.Ids("t%d_" % f)
    glow, soft = ids(), ids()
    pulse = 0.85 + 0.15 * math.cos(2 * math.pi * t)
    body = ("<defs>" + fx.radial(glow, [(0, S.DANGER, 0.0), (0.45, S.DANGER, 0.22), (0.56, S.DANGER, 0.55), (0.72, S.DANGER, 0.3),
                                        (1, S.DANGER, 0.0)]) + fx.blur(soft, 1.2) + "</defs>")
    body += '<circle cx="%g" cy="%g" r="66" fill="url(#%s)" opacity="%.3f"/>' % (CX, CY, glow, pulse)
    # the ripple: leaves the ring once a loop and fades out before the frame's edge
    r = RING + 8 + 22 * t
    body += fx.ring(CX, CY, r, S.AMBER, 3 - 2 * t, opacity=0.85 * (1 - t) ** 1.3)
    # teeth around the ring, turning a whole tooth per loop so the loop has no seam
    spin = 360.0 / TEETH * t
    teeth = ""
    for k in range(TEETH):
        a = spin + k * 360.0 / TEETH
        teeth += fx.poly([fx.polar(CX, CY, RING + 1, a - 8), fx.polar(CX, CY, RING + 11, a + 4),
                          fx.polar(CX, CY, RING + 1, a + 10)]) + " "
    body += '<path d="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (teeth, S.AMBER, S.INK)
    body += fx.ring(CX, CY, RING, S.DANGER, 5, outline=S.INK, ring_w=1.5)
    body += fx.ring(CX, CY, RING - 1, "#ffb0a0", 1.2, opacity=0.9, extra='filter="url(#%s)"' % soft)
    return body


print(fx.sheet(FRAMES * SIZE, SIZE, SIZE, SIZE, [frame(f) for f in range(FRAMES)], "the it mark, 8 frames"))
