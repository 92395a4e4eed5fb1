"""Low health: the ship blinks red, twice a second. Two 53 x 31 frames: a red glow around and
over the ship, then nothing. Drawn turned with the ship; the glow stays see-through over the
hull so the character is still recognised."""
import quorvel_fx as fx
import quorvel_style as S

W, H = 53, 31
ids = fx.Ids("h")
glow = ids()
on = "<defs>" + fx.radial(glow, [(0, S.DANGER, 0.22), (0.6, S.DANGER, 0.4), (0.85, S.DANGER, 0.75),
                                 (1, S.DANGER, 0.0)]) + "</defs>"
on += '<ellipse cx="26.5" cy="15.5" rx="26.5" ry="15.5" fill="url(#%s)"/>' % glow
on += ('<ellipse cx="26.5" cy="15.5" rx="24" ry="13.5" fill="none" stroke="#ffb3a6" stroke-width="1" '
       'opacity="0.8" stroke-dasharray="6 4"/>')
print(fx.sheet(2 * W, H, W, H, [on, ""], "low health blink: on, off"))
