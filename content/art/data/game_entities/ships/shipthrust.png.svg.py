"""The thrust flame, 30 x 30, drawn under the ship so its upper part hides below the tail. The
renderer tints it with the ship's colour with blue set to 148, so it is drawn in white and pale
warm tints: in the game the white core turns yellow and the peach rim orange. Centred on x 16.5, where the ship's centre line
falls both nose up and nose down."""
import quorvel_fx as fx
import quorvel_style as S

W, H = 30, 30
X = 16.5
ids = fx.Ids("t")
halo = ids()
body = "<defs>" + fx.radial(halo, [(0, "#ffffff", 0.7), (0.6, "#ffffff", 0.25), (1, "#ffffff", 0.0)], cy=0.4) + "</defs>"
body += '<ellipse cx="%g" cy="15" rx="12" ry="14.5" fill="url(#%s)"/>' % (X, halo)


def tongue(top, half, tip, bulge):
    """A flame body from y = top (hidden under the tail) to its tip at y = tip."""
    return ("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z"
            % (X - half, top, X - half - bulge, top + 12, X - half * 0.3, tip - 5, X, tip,
               X + half * 0.3, tip - 5, X + half + bulge, top + 12, X + half, top))


PEACH, CREAM = "#ffbe8c", "#ffe6cc"
body += '<path d="%s" fill="%s" stroke="%s" stroke-width="1" stroke-opacity="0.5"/>' % (
    tongue(4, 7, 29.6, 1.2), PEACH, S.AMBER_DARK)
body += '<path d="%s" fill="%s"/>' % (tongue(5, 5, 27, 0.8), CREAM)
body += '<path d="%s" fill="#ffffff"/>' % tongue(6, 3, 23, 0.4)
print(S.svg(W, H, body, "thrust flame, tinted by the game"))
