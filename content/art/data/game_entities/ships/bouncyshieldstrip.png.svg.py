"""The bouncy shield: a green jelly bubble round the ship. 674 x 94 holds six whole frames of
97 x 94 (the game cuts 674 / 97 = 6 columns; the strip's last 92 pixels are never shown). Frame 0
is the bubble at rest, shown while nothing was hit; frames 1 to 5 wobble it after a wall hit, at
28 frames per second, squashing and stretching less each time and settling into frame 0 again.
Drawn unturned, centred on the ship."""
import quorvel_fx as fx
import quorvel_style as S

W, H, FW = 674, 94, 97
CX, CY, R = 48.5, 47.5, 40.5
RIM, LIGHT = "#2e9c4a", "#bff5c9"
SQUASH = [0.0, 0.11, -0.085, 0.055, -0.03, 0.012]


def frame(k):
    a = SQUASH[k]
    rx, ry = R * (1 + a), R * (1 - a)
    ids = fx.Ids("b%d_" % k)
    inside = ids()
    body = "<defs>" + fx.radial(inside, [(0, S.GO, 0.04), (0.7, S.GO, 0.14), (0.93, S.GO, 0.38),
                                         (1, S.GO, 0.55)]) + "</defs>"
    body += '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="url(#%s)"/>' % (CX, CY, rx, ry, inside)
    body += ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="5" opacity="0.55"/>'
             % (CX, CY, rx, ry, S.INK))
    body += ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="3" opacity="0.95"/>'
             % (CX, CY, rx, ry, S.GO))
    body += ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="1" opacity="0.7"/>'
             % (CX, CY, rx - 3.5, ry - 3.5, RIM))
    # gloss: an arc on the upper left and a drop of light beside it
    body += ('<g transform="translate(%g %g) scale(%g %g)">'
             '<path d="M-30 -8 C-28 -20 -18 -28 -6 -30" fill="none" stroke="%s" stroke-width="4" '
             'stroke-linecap="round" opacity="0.85"/>'
             '<circle cx="5" cy="-30" r="2.2" fill="%s" opacity="0.85"/>'
             '<path d="M27 12 C25 19 20 24 14 27" fill="none" stroke="%s" stroke-width="2" '
             'stroke-linecap="round" opacity="0.5"/></g>'
             % (CX, CY, rx / R, ry / R, LIGHT, LIGHT, LIGHT))
    return body


print(fx.sheet(W, H, FW, H, [frame(k) for k in range(len(SQUASH))], "bouncy shield: rest, 5 wobbles"))
