"""A frozen ship: a block of ice over the ship's frame, clear enough to see who is inside,
with bright facets, a crack and frost in the corners. 53 x 31, drawn turned with the ship."""
import quorvel_fx as fx
import quorvel_style as S

W, H = 53, 31
ICE_DARK = "#2c86c4"
ids = fx.Ids("f")
fill = ids()
body = "<defs>" + fx.radial(fill, [(0, S.SHIELD, 0.25), (0.7, S.SHIELD, 0.45), (1, "#d8f6ff", 0.7)]) + "</defs>"
block = "M6 1.5 L47 1.5 L51.5 6 L51.5 25 L47 29.5 L6 29.5 L1.5 25 L1.5 6 Z"
body += '<path d="%s" fill="url(#%s)"/>' % (block, fill)
# facets: two light planes on the upper left, one shadowed plane on the lower right
body += '<path d="M6 2.5 L30 2.5 L20 12 L2.5 12 L2.5 6 Z" fill="%s" opacity="0.38"/>' % S.PAPER
body += '<path d="M33 2.5 L38 2.5 L25 16 L21 16 Z" fill="%s" opacity="0.3"/>' % S.PAPER
body += '<path d="M50.5 14 L50.5 25 L46.5 28.5 L30 28.5 Z" fill="%s" opacity="0.25"/>' % ICE_DARK
# a crack
body += ('<path d="M40 2.5 L36.5 9 L40 12.5 L35 19 M36.5 9 L31 10.5" fill="none" stroke="%s" stroke-width="1" '
         'opacity="0.9" stroke-linecap="round"/>' % S.PAPER)
# frost in the corners
for x, y, sx, sy in ((4.5, 4.5, 1, 1), (48.5, 26.5, -1, -1), (4.5, 26.5, 1, -1)):
    body += ('<path d="M%g %g l%g 0 M%g %g l0 %g M%g %g l%g %g" stroke="%s" stroke-width="1.2" stroke-linecap="round"/>'
             % (x, y, 5 * sx, x, y, 4 * sy, x, y, 3 * sx, 3 * sy, S.PAPER))
body += '<path d="%s" fill="none" stroke="%s" stroke-width="2" stroke-linejoin="round" opacity="0.95"/>' % (block, ICE_DARK)
body += ('<path d="M6.5 2.5 L46.5 2.5 L50.5 6.5" fill="none" stroke="%s" stroke-width="1" opacity="0.9" '
         'stroke-linecap="round"/>' % "#e6fbff")
print(S.svg(W, H, body, "frozen ship: ice block"))
