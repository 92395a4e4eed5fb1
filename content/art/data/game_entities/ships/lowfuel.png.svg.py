"""Low fuel: orange corner brackets round the ship and a sputter at its tail, blinking twice a
second. Two 53 x 31 frames (on, off), drawn turned with the ship."""
import quorvel_fx as fx
import quorvel_style as S

W, H = 53, 31
L = 7      # length of a bracket's arms
corners = ""
for x, y, sx, sy in ((2.5, 2.5, 1, 1), (50.5, 2.5, -1, 1), (2.5, 28.5, 1, -1), (50.5, 28.5, -1, -1)):
    corners += "M%g %g L%g %g L%g %g " % (x + L * sx, y, x, y, x, y + L * sy)
ids = fx.Ids("l")
puff = ids()
on = "<defs>" + fx.radial(puff, [(0, S.FUEL, 0.75), (1, S.FUEL, 0.0)]) + "</defs>"
on += '<ellipse cx="26.5" cy="28" rx="11" ry="3" fill="url(#%s)"/>' % puff
on += ('<path d="%s" fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round"/>'
       % (corners, S.INK))
on += ('<path d="%s" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>'
       % (corners, S.FUEL))
print(fx.sheet(2 * W, H, W, H, [on, ""], "low fuel blink: on, off"))
