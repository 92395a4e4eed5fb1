"""Drawing helpers for the two puzzle modes (Skarnvale, Glimmerhaul) and their awards: trophies,
medals, the mode-list plates, the panels of the intro and tally screens, and small pictures of
the things the puzzles are about (deathballs, coins, a ship) to put on them.

Awards come in three metals with the same shapes everywhere: the small trophy in the mode list,
the medal on the tally screen, the rows of thresholds on the tally panel.
"""

import math

import quorvel_style as S
from quorvel_style import INK, PAPER, MIST, STEEL, SLATE, AMBER, AMBER_DARK, DANGER

DANGER_DARK = "#a01818"
DANGER_LIGHT = "#ffa3a3"

# (face, shine, shade) of each metal, lightest shine first.
METALS = {
    "gold": (AMBER, "#ffe7a3", AMBER_DARK),
    "silver": (MIST, PAPER, "#6b7896"),
    "bronze": ("#d9894a", "#ffc89a", "#8f4f22"),
}

ICON_W, ICON_H = 300, 100     # a mode's picture in the mode list (and its focused twin)
TROPHY = 100                  # the small trophy beside it: 100 x 100, the cup in its upper left


def num(x):
    text = ("%.2f" % x).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def star_path(cx, cy, r1, r2, turn=0.0):
    pts = []
    for k in range(10):
        r = r1 if k % 2 == 0 else r2
        a = math.radians(turn + k * 36 - 90)
        pts.append("%s %s" % (num(cx + r * math.cos(a)), num(cy + r * math.sin(a))))
    return "M" + "L".join(pts) + "Z"


def cup(cx, top, size, metal):
    """A trophy cup `size` pixels tall whose top edge is centred at (cx, top): bowl, two handles,
    stem and a stepped base, a star on the bowl; 3 px ink outline at 100 px, thinner when small."""
    face, shine, shade = METALS[metal]
    k = size / 100.0
    line = max(2.0, 4.0 * k)

    def p(x, y):
        return "%s %s" % (num(cx + x * k), num(top + y * k))

    bowl = "M%s C%s %s %s C%s %s %s Z" % (p(-34, 4), p(-34, 44), p(-20, 58), p(0, 58),
                                            p(20, 58), p(34, 44), p(34, 4))
    handles = "M%s C%s %s %s M%s C%s %s %s" % (p(-32, 12), p(-52, 10), p(-52, 36), p(-24, 42),
                                                  p(32, 12), p(52, 10), p(52, 36), p(24, 42))
    stem = "M%s L%s L%s L%s Z" % (p(-7, 57), p(7, 57), p(9, 76), p(-9, 76))
    base = "M%s L%s L%s L%s Z" % (p(-22, 76), p(22, 76), p(26, 94), p(-26, 94))
    return (
        '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
        % (handles, INK, num(line * 3)) +
        '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
        % (handles, face, num(line * 1.4)) +
        '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (stem, shade, INK, num(line)) +
        '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (base, face, INK, num(line)) +
        '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>'
        % (num(cx - 20 * k), num(top + 86 * k), num(40 * k), num(4 * k), shade) +
        '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (bowl, face, INK, num(line)) +
        '<path d="M%s C%s %s %s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
        % (p(-24, 12), p(-24, 32), p(-16, 44), p(-6, 48), shine, num(line * 1.3)) +
        '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
        % (star_path(cx, top + 26 * k, 12 * k, 5 * k), shine, shade, num(max(1.0, line / 2)))
    )


def medal(cx, cy, r, metal, label):
    """A round medal of radius r on two ribbon tails, the metal's name across it."""
    face, shine, shade = METALS[metal]
    ribbon = ('<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="%s" stroke="%s" stroke-width="4" '
              'stroke-linejoin="round"/>'
              % (num(cx - r * 0.75), num(cy - r * 1.55), num(cx - r * 0.1), num(cy - r * 1.55),
                 num(cx + r * 0.35), num(cy - r * 0.2), num(cx - r * 0.3), num(cy - r * 0.2), DANGER, INK) +
              '<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="%s" stroke="%s" stroke-width="4" '
              'stroke-linejoin="round"/>'
              % (num(cx + r * 0.75), num(cy - r * 1.55), num(cx + r * 0.1), num(cy - r * 1.55),
                 num(cx - r * 0.35), num(cy - r * 0.2), num(cx + r * 0.3), num(cy - r * 0.2), "#5cc8ff", INK))
    rim = ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="5"/>' % (num(cx), num(cy), num(r), shade, INK) +
           '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (num(cx), num(cy), num(r - 8), face) +
           '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="3" stroke-dasharray="4 5"/>'
           % (num(cx), num(cy), num(r - 14), shade) +
           '<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
           % (num(cx - r * 0.62), num(cy - r * 0.1), num(r * 0.64), num(r * 0.64), num(cx - r * 0.1),
              num(cy - r * 0.62), shine))
    star = '<path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (
        star_path(cx, cy - r * 0.18, r * 0.38, r * 0.16), shine, INK)
    words = S.text(cx, cy + r * 0.52, label, r * 0.3, fill=PAPER, outline=INK)
    return ribbon + rim + star + words


def plate(x, y, w, h, fill=SLATE, border=STEEL):
    """The dark plate a number in the time font sits on."""
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="8" fill="%s" stroke="%s" stroke-width="3"/>'
            % (num(x + 1.5), num(y + 1.5), num(w - 3), num(h - 3), fill, border))


def deathball(cx, cy, r, turn=0.0):
    """A deathball as the power-up draws it: a red core with eight dark spikes and an amber eye."""
    spikes = "".join('<path transform="translate(%s %s) rotate(%s)" d="M%s %sL0 %sL%s %sZ"/>'
                     % (num(cx), num(cy), num(k * 45 + turn), num(-r * 0.2), num(-r * 0.6), num(-r),
                        num(r * 0.2), num(-r * 0.6)) for k in range(8))
    line = max(1.5, r / 12.0)
    return ('<g fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</g>' % (DANGER_DARK, INK, num(line), spikes) +
            '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
            % (num(cx), num(cy), num(r * 0.64), DANGER, INK, num(line)) +
            '<path d="M%s %s a%s %s 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
            % (num(cx - r * 0.36), num(cy - r * 0.22), num(r * 0.45), num(r * 0.45), num(r * 0.32), num(-r * 0.3),
               DANGER_LIGHT, num(line)) +
            '<circle cx="%s" cy="%s" r="%s" fill="%s"/><circle cx="%s" cy="%s" r="%s" fill="%s"/>'
            % (num(cx), num(cy), num(r * 0.2), INK, num(cx), num(cy), num(r * 0.1), AMBER))


def coin(cx, cy, r, metal):
    """A coin face-on: rim, inner ring and a star, in the metal's colours."""
    face, shine, shade = METALS[metal]
    line = max(1.5, r / 8.0)
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
            % (num(cx), num(cy), num(r), face, INK, num(line)) +
            '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>'
            % (num(cx), num(cy), num(r * 0.72), shade, num(line * 0.8)) +
            '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
            % (star_path(cx, cy, r * 0.46, r * 0.2), shine, shade, num(line * 0.6)))


def ship(cx, cy, colour, turn=0.0, scale=1.0, flame=False):
    """A small arrowhead ship, nose up, for pictures that explain a mode."""
    fire = ('<path d="M-5 9l5 13 5-13z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            % (S.FUEL, INK)) if flame else ""
    return ('<g transform="translate(%s %s) rotate(%s) scale(%s)">%s'
            '<path d="M0 -18l14 26-14-6-14 6z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
            '<circle cx="0" cy="-3" r="4" fill="%s" stroke="%s" stroke-width="2"/></g>'
            % (num(cx), num(cy), num(turn), num(scale), fire, colour, INK, PAPER, INK))


def mode_icon(title, line, scene, focused, size=28):
    """A mode's plate in the mode list, 300 x 100: a scene on the left, the mode's name and what
    it is about on the right. The focused twin is the amber plate of a focused button, so the
    focus moves without anything jumping."""
    half = S.LINE_PANEL / 2
    plate_fill, border, ink = (AMBER, PAPER, INK) if focused else (STEEL, INK, PAPER)
    sub = INK if focused else MIST
    window = ('<rect x="12" y="12" width="96" height="76" rx="8" fill="%s" stroke="%s" stroke-width="3"/>'
              % (S.NIGHT, INK))
    body = ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
            % (num(half), num(half), ICON_W - S.LINE_PANEL, ICON_H - S.LINE_PANEL, S.RADIUS_BUTTON, plate_fill,
               border, S.LINE_PANEL) +
            window +
            '<defs><clipPath id="scene"><rect x="14" y="14" width="92" height="72" rx="6"/></clipPath></defs>'
            '<g clip-path="url(#scene)">%s</g>' % scene +
            S.text(204, 52, title, size, fill=ink) +
            S.text(204, 78, line, 17, fill=sub))
    return S.svg(ICON_W, ICON_H, body, "%s in the mode list%s" % (title, ", focused" if focused else ""))


def trophy(metal):
    """The small trophy beside a mode in the one-player list: 100 x 100 with the cup in the upper
    left, so that, placed 74 pixels left of the mode's plate and 18 below its top, it stands just
    left of the plate at its middle height."""
    return S.svg(TROPHY, TROPHY, cup(37, 6, 58, metal), "%s trophy, small" % metal)
