"""The player numbers shown over a ship while it is spawn-protected: an amber badge with a point
down to the ship, holding 1, 2, 3 or 4 in the time font's style (white strokes ringed with ink).
Four 40 x 40 frames; the game picks frame = player index and draws it unturned with its top-left
7 pixels right of and 35 above the ship's, which puts the point just over the ship's nose."""
import quorvel_fx as fx
import quorvel_style as S

F = 40
# Centre lines of the time font's digits (content/art/data/TimeFont), box 4.5..12.5 x 3.5..15.5.
DIGITS = [
    "M5.5 6.2 L9 3.5 L9 15.5 M5.5 15.5 L12.5 15.5",
    "M4.8 6.2 C5.3 4.4 6.7 3.5 8.5 3.5 C10.8 3.5 12.3 4.9 12.3 7 C12.3 9.8 8 11.6 4.5 15.5 L12.5 15.5",
    "M4.8 5 C5.6 4 6.9 3.5 8.4 3.5 C10.6 3.5 12 4.7 12 6.4 C12 8.2 10.4 9.3 7.8 9.3 "
    "C10.9 9.3 12.5 10.6 12.5 12.5 C12.5 14.4 10.8 15.5 8.4 15.5 C6.8 15.5 5.4 15 4.5 14",
    "M10.5 15.5 L10.5 3.5 L4.5 11.5 L12.5 11.5",
]
CX, CY, R = 20, 17, 13.5


def frame(n):
    badge = ("M%g %g A%g %g 0 1 1 %g %g L%g %g Z"
             % (CX - 5, CY + R - 1, R, R, CX + 5, CY + R - 1, CX, 36.5))
    body = '<path d="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (badge, S.AMBER, S.INK)
    body += ('<path d="M%g %g A%g %g 0 0 1 %g %g" fill="none" stroke="#ffe08f" stroke-width="1.6" '
             'stroke-linecap="round"/>' % (CX - 10.5, CY - 3, R - 2.5, R - 2.5, CX - 6, CY - 9.5))
    # the digit, scaled 1.35 about its box centre (8.5, 9.5) onto the badge's centre
    digit = S.outlined_stroke(DIGITS[n], S.PAPER, 2.6, ring=1.2)
    body += '<g transform="translate(%g %g) scale(1.35) translate(-8.5 -9.5)">%s</g>' % (CX, CY + 0.5, digit)
    return body


print(fx.sheet(4 * F, F, F, F, [frame(n) for n in range(4)], "player numbers 1 to 4"))
