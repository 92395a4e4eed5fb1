"""The cloak round PROF's ship: a teal shimmer, a dotted shell with faint ripples inside, seen
through while the ship itself is half transparent. Two 85 x 78 frames drawn unturned and centred
on the ship: frame 0 for the first 2 seconds, then both alternating at 10 per second as a
warning that the cloak ends (frame 1 fainter, its dots moved on)."""
import quorvel_fx as fx
import quorvel_style as S

FW, FH = 85, 78
CX, CY, RX, RY = 42.5, 39.5, 38.5, 35
MAIN, LIGHT, DARK = "#2fd6b5", "#a4f2e2", "#137a66"


def frame(k):
    ids = fx.Ids("p%d_" % k)
    inside, soft = ids(), ids()
    fade = 1.0 if k == 0 else 0.45
    body = ("<defs>" + fx.radial(inside, [(0, MAIN, 0.0), (0.55, MAIN, 0.06), (0.9, MAIN, 0.22), (1, MAIN, 0.4)])
            + fx.blur(soft, 1.2) + "</defs>")
    ell = 'cx="%g" cy="%g"' % (CX, CY)
    body += '<ellipse %s rx="%g" ry="%g" fill="url(#%s)" opacity="%g"/>' % (ell, RX, RY, inside, fade)
    # ripples: two faint rings inside the shell, bent like heat haze
    for j, s in enumerate((0.62, 0.8)):
        body += ('<ellipse %s rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="1.2" opacity="%g" '
                 'stroke-dasharray="9 5 3 5" stroke-dashoffset="%g"/>'
                 % (ell, RX * s, RY * s, LIGHT, 0.55 * fade, 7 * k + 5 * j))
    body += ('<ellipse %s rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="4" opacity="%g" filter="url(#%s)"/>'
             % (ell, RX, RY, MAIN, 0.8 * fade, soft))
    body += ('<ellipse %s rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="4.5" opacity="%g" '
             'stroke-dasharray="0.1 6" stroke-linecap="round" stroke-dashoffset="%g"/>'
             % (ell, RX, RY, S.INK, 0.7 * fade, 3 * k))
    body += ('<ellipse %s rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="2.8" opacity="%g" '
             'stroke-dasharray="0.1 6" stroke-linecap="round" stroke-dashoffset="%g"/>'
             % (ell, RX, RY, LIGHT, fade, 3 * k))
    body += ('<ellipse %s rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="1.2" opacity="%g"/>'
             % (ell, RX - 3, RY - 3, MAIN, 0.8 * fade))
    return body


print(fx.sheet(2 * FW, FH, FW, FH, [frame(0), frame(1)], "cloak shimmer: steady, ending"))
