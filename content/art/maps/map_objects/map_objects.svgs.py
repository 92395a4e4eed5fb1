"""The map editor's palette of foreground decorations, named as map_objects.xml names them.

Playfield pieces: steel greys and muted colours, a small signal light at most, so that ships and
power-ups keep the bright colours. Animated ones are strips of frames side by side.
"""
import os
import sys

import quorvel_style as style
from quorvel_style import INK, PAPER, STEEL, HAZE, MIST

OUT = sys.argv[1]
ROCK, ROCK_LIGHT, ROCK_DARK = "#7d6f66", "#a39488", "#5e534c"


def num(x):
    text = ("%.2f" % x).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def write(name, width, height, body, comment):
    with open(os.path.join(OUT, name + ".svg"), "w") as out:
        out.write(style.svg(width, height, body, comment))


def strip(count, frame_width, draw):
    return "\n".join('<g transform="translate(%d 0)">%s</g>' % (i * frame_width, draw(i)) for i in range(count))


def beacon(i):
    # The lamp breathes: dark, warm, bright, warm.
    glow = [0.15, 0.5, 1.0, 0.5][i]
    lamp = ["#7a2020", "#c23434", style.DANGER, "#c23434"][i]
    return ('<circle cx="16" cy="8" r="7" fill="%s" opacity="%g"/>' % (style.DANGER, glow * 0.45) +
            '<path d="M14 12h4l3 17h-10z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            % (MIST, INK) +
            '<rect x="8" y="27" width="16" height="4" rx="1" fill="%s" stroke="%s" stroke-width="2"/>' % (HAZE, INK) +
            '<circle cx="16" cy="8" r="4" fill="%s" stroke="%s" stroke-width="2"/>' % (lamp, INK) +
            '<circle cx="14.8" cy="6.8" r="1.2" fill="%s" opacity="%g"/>' % (PAPER, glow))


def fan(i):
    # Four blades: a sixteenth of a turn a frame loops after a quarter turn.
    blades = "".join('<path transform="rotate(%s)" d="M0 -2c6 -2 13 -1 17 3c-5 2 -11 2 -17 1z"/>'
                     % num(k * 90 + i * 22.5) for k in range(4))
    screws = "".join('<circle cx="%d" cy="%d" r="1.5" fill="%s"/>' % (x, y, HAZE)
                     for x, y in ((6, 6), (42, 6), (6, 42), (42, 42)))
    return ('<rect x="2" y="2" width="44" height="44" rx="6" fill="%s" stroke="%s" stroke-width="2"/>' % (STEEL, INK) +
            '<circle cx="24" cy="24" r="19" fill="%s" stroke="%s" stroke-width="2"/>' % (style.SLATE, INK) +
            '<g transform="translate(24 24)" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round">%s</g>'
            % (MIST, INK, blades) +
            '<circle cx="24" cy="24" r="4" fill="%s" stroke="%s" stroke-width="1.5"/>' % (style.AMBER, INK) + screws)


def radar(i):
    # Tilts from side to side and back again.
    tilt = [-24, -8, 8, 24, 8, -8][i]
    return ('<path d="M20 30h8l4 15h-16z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            % (MIST, INK) +
            '<g transform="translate(24 28) rotate(%d)">' % tilt +
            '<path d="M0 0v-16" stroke="%s" stroke-width="2"/>' % INK +
            '<path d="M-17 -14q17 20 34 0z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            % (PAPER, INK) +
            '<path d="M-12 -12q12 12 24 0" fill="none" stroke="%s" stroke-width="1.5"/>' % MIST +
            '<path d="M0 -6v-16" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % INK +
            '<circle cx="0" cy="-23" r="2.5" fill="%s" stroke="%s" stroke-width="1.5"/></g>' % (style.SHIELD, INK) +
            '<circle cx="24" cy="29" r="3" fill="%s" stroke="%s" stroke-width="1.5"/>' % (HAZE, INK))


def crystal(i):
    # A glint climbs the tallest shard.
    glint_y = [40, 30, 20, 12][i]
    return ('<path d="M4 46l4-18 6-4 4 22z" fill="#4aa8c9" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            % INK +
            '<path d="M12 46l2-30 6-12 6 12 0 30z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            % (style.SHIELD, INK) +
            '<path d="M22 46l2-20 5-6 3 8-2 18z" fill="#4aa8c9" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            % INK +
            '<path d="M20 4v42" stroke="%s" stroke-width="1.5"/>' % PAPER +
            '<path d="M17 %dl3-3 3 3-3 3z" fill="%s"/>' % (glint_y, PAPER))


def steam_vent(i):
    # Puffs rise and grow, one more each frame, then the vent rests.
    puffs = [(0, 0, 0), (32, 44, 6), (30, 32, 9), (33, 20, 11)]
    body = ""
    for k in range(1, i + 1):
        x, y, r = puffs[k]
        body += ('<circle cx="%d" cy="%d" r="%d" fill="%s" stroke="%s" stroke-width="1.5" opacity="%s"/>'
                 % (x, y - 4 * (i - k), r, PAPER, INK, num(0.9 - 0.2 * (i - k))))
    bars = "".join('<line x1="%d" y1="52" x2="%d" y2="60" stroke="%s" stroke-width="2"/>' % (x, x, INK)
                   for x in (18, 26, 34, 42, 50))
    return body + ('<rect x="10" y="50" width="44" height="12" rx="2" fill="%s" stroke="%s" stroke-width="2"/>'
                   % (HAZE, INK)) + bars


ASTEROID = ('<path d="M8 12l9-8 13 1 11 7 4 12-6 11-14 3-13-3-8-10z" fill="%s" stroke="%s" stroke-width="2" '
            'stroke-linejoin="round"/>' % (ROCK, INK) +
            '<path d="M12 14l7-6 10 1" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % ROCK_LIGHT +
            '<circle cx="30" cy="20" r="5" fill="%s" stroke="%s" stroke-width="1.5"/>' % (ROCK_DARK, INK) +
            '<circle cx="17" cy="27" r="3.5" fill="%s" stroke="%s" stroke-width="1.5"/>' % (ROCK_DARK, INK) +
            '<circle cx="36" cy="30" r="2" fill="%s" stroke="%s" stroke-width="1.2"/>' % (ROCK_DARK, INK))

write("beacon.png", 128, 32, strip(4, 32, beacon), "Beacon")
write("fan.png", 192, 48, strip(4, 48, fan), "Vent fan")
write("radar.png", 288, 48, strip(6, 48, radar), "Radar dish")
write("crystal.png", 128, 48, strip(4, 32, crystal), "Crystal cluster")
write("steam_vent.png", 256, 64, strip(4, 64, steam_vent), "Steam vent")
write("asteroid.png", 48, 40, ASTEROID, "Asteroid")
