"""The burst of a special move: an amber shock ring with white rays thrown out from the ship in
0.4 seconds. Eight 283 x 283 frames in a 4 x 2 sheet (frame k shows 0.05 k seconds after the
move), drawn unturned with the ship's centre at (141.5, 137.5) of the frame."""
import math

import quorvel_fx as fx
import quorvel_style as S

W, H, F = 1132, 566, 283
CX, CY = 141.5, 137.5
FRAMES = 8
RAYS = 12


def frame(k):
    t = (k + 0.6) / FRAMES                 # time through the burst, 0..1
    grow = 1 - (1 - t) ** 2                # fast out, slowing down
    r = 20 + 112 * grow
    fade = (1 - t) ** 0.8
    ids = fx.Ids("s%d_" % k)
    flash = ids()
    body = "<defs>" + fx.radial(flash, [(0, S.PAPER, 0.65), (0.5, S.AMBER, 0.4), (1, S.AMBER, 0.0)]) + "</defs>"
    body += ('<circle cx="%g" cy="%g" r="%g" fill="url(#%s)" opacity="%.3f"/>'
             % (CX, CY, 18 + 50 * grow, flash, (1 - t) ** 2))
    # rays between the flash and the ring, long and short in turn
    rays = ""
    for j in range(RAYS):
        a = j * 360.0 / RAYS + 15
        inner = r * (0.45 if j % 2 else 0.55)
        outer = r * (0.9 if j % 2 else 1.18)
        p0, p1 = fx.polar(CX, CY, inner, a), fx.polar(CX, CY, outer, a)
        rays += "M%.2f %.2f L%.2f %.2f " % (p0 + p1)
    width = 1.5 + 4 * (1 - t)
    body += ('<path d="%s" stroke="%s" stroke-width="%.2f" stroke-linecap="round" opacity="%.3f"/>'
             % (rays, S.AMBER_DARK, width + 2, 0.6 * fade))
    body += ('<path d="%s" stroke="%s" stroke-width="%.2f" stroke-linecap="round" opacity="%.3f"/>'
             % (rays, S.PAPER, width, fade))
    # the shock ring
    body += fx.ring(CX, CY, r, S.AMBER, 2 + 9 * (1 - t), opacity=fade, outline=S.AMBER_DARK, ring_w=1.2)
    body += fx.ring(CX, CY, r - 1, S.PAPER, 1 + 2.5 * (1 - t), opacity=fade)
    # sparkles just ahead of the ring
    stars = ""
    for j in range(6):
        a = j * 60 + 45
        x, y = fx.polar(CX, CY, r * 1.1 + 6, a)
        s = 3 + 5 * (1 - t)
        stars += ("M%.2f %.2f L%.2f %.2f L%.2f %.2f L%.2f %.2f L%.2f %.2f L%.2f %.2f L%.2f %.2f L%.2f %.2f Z "
                  % (x, y - s, x + s * 0.25, y - s * 0.25, x + s, y, x + s * 0.25, y + s * 0.25,
                     x, y + s, x - s * 0.25, y + s * 0.25, x - s, y, x - s * 0.25, y - s * 0.25))
    body += '<path d="%s" fill="%s" opacity="%.3f"/>' % (stars, S.PAPER, fade)
    return body


print(fx.sheet(W, H, F, F, [frame(k) for k in range(FRAMES)], "special move burst, 8 frames"))
