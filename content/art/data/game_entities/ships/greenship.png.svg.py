"""The rubbery coat of a ship whose bouncy shield is up: a green, see-through, glossy skin over
the ship's frame, drawn turned with the ship (with the bubble of bouncyshieldstrip.png around it)."""
import quorvel_fx as fx
import quorvel_style as S

W, H = 53, 31
LIGHT = "#bff5c9"
ids = fx.Ids("g")
skin = ids()
body = "<defs>" + fx.radial(skin, [(0, S.GO, 0.1), (0.75, S.GO, 0.24), (1, S.GO, 0.5)]) + "</defs>"
body += '<rect x="1.5" y="1.5" width="50" height="28" rx="13" fill="url(#%s)"/>' % skin
body += '<rect x="1.5" y="1.5" width="50" height="28" rx="13" fill="none" stroke="%s" stroke-width="2" opacity="0.85"/>' % "#2e9c4a"
body += ('<path d="M6 13 C6 7.5 10 4.5 17 4.5 L24 4.5" fill="none" stroke="%s" stroke-width="2.2" '
         'stroke-linecap="round" opacity="0.9"/>' % LIGHT)
body += '<circle cx="29" cy="4.6" r="1.2" fill="%s" opacity="0.9"/>' % LIGHT
print(S.svg(W, H, body, "bouncy coat"))
