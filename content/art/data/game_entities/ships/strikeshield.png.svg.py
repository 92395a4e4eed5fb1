"""The boost shield round STRIKE's ship: a red energy shell with hot sparks running on it. Two
85 x 78 frames, drawn unturned and centred on the ship: frame 0 alone for the first 4 seconds,
then both alternating at 10 per second as a warning that the boost ends (frame 1 is the
same shell, fainter and broken)."""
import quorvel_fx as fx
import quorvel_style as S

FW, FH = 85, 78
CX, CY, RX, RY = 42.5, 39.5, 39, 35.5
MAIN, LIGHT, DARK = "#ff3f3f", "#ffa3a3", "#a01818"


def frame(k):
    ids = fx.Ids("s%d_" % k)
    inside, soft = ids(), ids()
    fade = 1.0 if k == 0 else 0.5
    body = ("<defs>" + fx.radial(inside, [(0, MAIN, 0.0), (0.6, MAIN, 0.08), (0.9, MAIN, 0.3), (1, MAIN, 0.5)])
            + fx.blur(soft, 1.5) + "</defs>")
    ell = 'cx="%g" cy="%g" rx="%g" ry="%g"' % (CX, CY, RX, RY)
    body += '<ellipse %s fill="url(#%s)" opacity="%g"/>' % (ell, inside, fade)
    body += '<ellipse %s fill="none" stroke="%s" stroke-width="5" opacity="%g" filter="url(#%s)"/>' % (ell, MAIN, fade, soft)
    body += '<ellipse %s fill="none" stroke="%s" stroke-width="4.5" opacity="%g"/>' % (ell, S.INK, 0.6 * fade)
    dash = "" if k == 0 else 'stroke-dasharray="14 6"'
    body += '<ellipse %s fill="none" stroke="%s" stroke-width="2.5" opacity="%g" %s/>' % (ell, MAIN, fade, dash)
    body += '<ellipse %s fill="none" stroke="%s" stroke-width="1" opacity="%g" %s/>' % (ell, LIGHT, fade, dash)
    # sparks: short white streaks along the shell, moved between the two frames
    sparks = ""
    for j in range(8):
        a = j * 45 + (22.5 if k else 0) + 10
        p0 = fx.polar(CX, CY, 1, a - 9)
        p1 = fx.polar(CX, CY, 1, a + 9)
        sparks += "M%.2f %.2f L%.2f %.2f " % (CX + (p0[0] - CX) * RX, CY + (p0[1] - CY) * RY,
                                              CX + (p1[0] - CX) * RX, CY + (p1[1] - CY) * RY)
    body += ('<path d="%s" stroke="%s" stroke-width="2" stroke-linecap="round" opacity="%g"/>'
             % (sparks, S.PAPER, 0.95 * fade))
    body += ('<path d="M%g %g C%g %g %g %g %g %g" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round" '
             'opacity="%g"/>' % (CX - 31, CY - 12, CX - 28, CY - 24, CX - 18, CY - 30, CX - 8, CY - 31.5,
                                 LIGHT, 0.8 * fade))
    return body


print(fx.sheet(2 * FW, FH, FW, FH, [frame(0), frame(1)], "boost shield: steady, ending"))
