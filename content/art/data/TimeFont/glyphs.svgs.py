"""The time font: twelve 17 x 19 glyphs for the HUD's clocks and counters.

The renderer places the glyphs 17 pixels apart and centres the line in its rectangle, so every
glyph is drawn centred in its own cell. Strokes are PAPER, 3 px, with a 1 px INK ring, so the
numbers read on the dark arena and on bright pictures alike; the ends are round to match the
friendly, rounded look of the menus.
"""
import os
import sys

import quorvel_style as style

W, H = 17, 19
STROKE = 3

# Centre lines of the digits, in a box from x 4.5 to 12.5 and y 3.5 to 15.5.
DIGITS = {
    "0": "M8.5 3.5 C11.2 3.5 12.5 5.8 12.5 9.5 C12.5 13.2 11.2 15.5 8.5 15.5 "
         "C5.8 15.5 4.5 13.2 4.5 9.5 C4.5 5.8 5.8 3.5 8.5 3.5 Z",
    "1": "M5.5 6.2 L9 3.5 L9 15.5 M5.5 15.5 L12.5 15.5",
    "2": "M4.8 6.2 C5.3 4.4 6.7 3.5 8.5 3.5 C10.8 3.5 12.3 4.9 12.3 7 "
         "C12.3 9.8 8 11.6 4.5 15.5 L12.5 15.5",
    "3": "M4.8 5 C5.6 4 6.9 3.5 8.4 3.5 C10.6 3.5 12 4.7 12 6.4 C12 8.2 10.4 9.3 7.8 9.3 "
         "C10.9 9.3 12.5 10.6 12.5 12.5 C12.5 14.4 10.8 15.5 8.4 15.5 C6.8 15.5 5.4 15 4.5 14",
    "4": "M10.5 15.5 L10.5 3.5 L4.5 11.5 L12.5 11.5",
    "5": "M12 3.5 L5.6 3.5 L5.1 8.7 C6 8.2 7.1 8 8.2 8 C10.9 8 12.5 9.5 12.5 11.8 "
         "C12.5 14.1 10.7 15.5 8.3 15.5 C6.7 15.5 5.4 15 4.5 14.2",
    "6": "M11.8 4.6 C11 3.9 9.9 3.5 8.7 3.5 C6 3.5 4.5 6 4.5 10 C4.5 13.6 6.2 15.5 8.6 15.5 "
         "C11 15.5 12.5 13.9 12.5 11.7 C12.5 9.5 11 8 8.7 8 C6.7 8 5.2 9.2 4.6 10.8",
    "7": "M4.5 3.5 L12.5 3.5 L7.5 15.5",
    "8": "M8.5 9.2 C6.2 9.2 5 8.1 5 6.4 C5 4.6 6.5 3.5 8.5 3.5 C10.5 3.5 12 4.6 12 6.4 "
         "C12 8.1 10.8 9.2 8.5 9.2 C6 9.2 4.5 10.5 4.5 12.4 C4.5 14.3 6.2 15.5 8.5 15.5 "
         "C10.8 15.5 12.5 14.3 12.5 12.4 C12.5 10.5 11 9.2 8.5 9.2 Z",
}
# A nine is a six turned half a turn about the centre of the digit box.
NINE = '<g transform="rotate(180 8.5 9.5)">%s</g>'


def glyph(name):
    if name == "Colon":
        dots = ""
        for y in (6.5, 12.5):
            dots += '<circle cx="8.5" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="1"/>' % (
                y, STROKE / 2 + 0.5, style.PAPER, style.INK)
        return dots
    if name == "Negative":
        return style.outlined_stroke("M5 9.5 L12 9.5", style.PAPER, STROKE)
    if name == "9":
        return NINE % style.outlined_stroke(DIGITS["6"], style.PAPER, STROKE)
    return style.outlined_stroke(DIGITS[name], style.PAPER, STROKE)


out = sys.argv[1]
for name in [str(d) for d in range(10)] + ["Colon", "Negative"]:
    with open(os.path.join(out, name + ".png.svg"), "w") as f:
        f.write(style.svg(W, H, glyph(name), "time font glyph " + name))
