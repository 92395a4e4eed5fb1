"""The pictures of the screens that frame the game: the intro, the main menu, the game tip, the
pause and post-match menus, the one-player and tutorial menus, the versus screen and the
credits.

Every screen's box is a whole-screen picture at (0, 0): the night backdrop for the menus, a dark
veil for the menus over a match, so the arena stays in sight behind them. Its items stand on it
at screen positions: a panel with the screen's title baked in, the kit's buttons (the game
writes their captions), and lines of help text that the game writes in its small font.

The main menu leaves the right half of the screen to the announcer's robot, which rests at
(600, 200) beside the menu, 290 x 397.
"""
import math
import os
import sys

import quorvel_style as style
from quorvel_style import (INK, NIGHT, SLATE, STEEL, HAZE, MIST, PAPER, AMBER, AMBER_DARK, DANGER, GO,
                           FUEL, SHIELD)

OUT = sys.argv[1]
W, H = 1024, 768
PICTURES = {}


def num(x):
    text = ("%.2f" % x).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def title(x, y, words, size=34, fill=AMBER, anchor="middle"):
    return style.text(x, y, words, size, fill=fill, outline=INK, ring=3, anchor=anchor)


class Rand:
    """A small fixed generator: the same stars every build."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return self.state / 2147483648.0


def ship(key, x, y, turn=0.0, scale=1.0, opacity=1.0):
    """A character's ship, its pivot at (x, y)."""
    return ('<g transform="translate(%s %s) rotate(%s) scale(%s) translate(-26.5 -15.5)" opacity="%s">%s</g>'
            % (num(x), num(y), num(turn), num(scale), num(opacity), style.ship_silhouette(key)))


def flame(x, y, turn, scale):
    return ('<g transform="translate(%s %s) rotate(%s) scale(%s)">'
            '<path d="M-6 14 L0 34 L6 14 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            '<path d="M-3 14 L0 25 L3 14 Z" fill="%s"/></g>'
            % (num(x), num(y), num(turn), num(scale), FUEL, INK, PAPER))


def stars(seed, count, width, height, top=0):
    r = Rand(seed)
    body = []
    for _ in range(count):
        x, y = r.next() * width, top + r.next() * (height - top)
        size = 0.8 + r.next() * 1.6
        shade = (PAPER, MIST, HAZE, SHIELD)[int(r.next() * 4)]
        body.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>'
                    % (num(x), num(y), num(size), shade, num(0.35 + r.next() * 0.55)))
    return "".join(body)


def sparkle(x, y, r, fill=PAPER):
    thin = r * 0.22
    d = ("M%s %s L%s %s L%s %s L%s %s Z M%s %s L%s %s L%s %s L%s %s Z"
         % (num(x), num(y - r), num(x + thin), num(y), num(x), num(y + r), num(x - thin), num(y),
            num(x - r), num(y), num(x), num(y - thin), num(x + r), num(y), num(x), num(y + thin)))
    return '<path d="%s" fill="%s" opacity="0.9"/>' % (d, fill)


# --- the night every menu stands on ----------------------------------------------------------

def backdrop():
    body = ['<rect width="%d" height="%d" fill="%s"/>' % (W, H, NIGHT)]
    # A faint grid, brighter toward the floor, as if the arena's floor ran away under the menus.
    body.append('<g stroke="%s" stroke-width="1" opacity="0.22">' % STEEL)
    for x in range(0, W + 1, 64):
        body.append('<path d="M%d 0 V%d"/>' % (x, H))
    for y in range(0, H + 1, 64):
        body.append('<path d="M0 %d H%d"/>' % (y, W))
    body.append('</g>')
    body.append(stars(20260105, 140, W, 600))
    for (x, y, r) in ((88, 70, 7), (952, 120, 6), (560, 34, 5), (980, 470, 5), (40, 420, 6)):
        body.append(sparkle(x, y, r))
    # A ringed planet low on the right, behind everything.
    body.append('<circle cx="930" cy="660" r="120" fill="%s" stroke="%s" stroke-width="3"/>' % (SLATE, STEEL))
    body.append('<path d="M842 604 A106 106 0 0 1 1010 588" fill="none" stroke="%s" stroke-width="10" '
                'stroke-linecap="round" opacity="0.5"/>' % HAZE)
    body.append('<ellipse cx="930" cy="660" rx="190" ry="34" fill="none" stroke="%s" stroke-width="6" '
                'transform="rotate(-12 930 660)" opacity="0.7"/>' % MIST)
    # The hangar's floor band with its hazard stripes, as under the arenas.
    body.append('<rect x="0" y="708" width="%d" height="60" fill="%s"/>' % (W, SLATE))
    body.append('<path d="M0 708 H%d" stroke="%s" stroke-width="4"/>' % (W, STEEL))
    for x0 in (60, 874):
        body.append('<g transform="translate(%d 726)">' % x0)
        body.append('<rect width="90" height="14" fill="%s"/>' % AMBER)
        for k in range(-1, 8):
            body.append('<path d="M%d 14 L%d 0 L%d 0 L%d 14 Z" fill="%s"/>' % (k * 14, k * 14 + 10, k * 14 + 17,
                                                                            k * 14 + 7, INK))
        body.append('</g>')
    # Far away, two ships chase each other across the sky.
    body.append(ship("STRIKE", 790, 120, turn=70, scale=0.55, opacity=0.55))
    body.append(ship("SAMUI", 870, 150, turn=62, scale=0.55, opacity=0.55))
    return "".join(body)


PICTURES["backdrop"] = (W, H, backdrop(), "the night behind the menus")

# Over a match: the arena shows through, dimmed, so the panel reads.
PICTURES["veil"] = (W, H, '<rect width="%d" height="%d" fill="%s" opacity="0.62"/>' % (W, H, INK),
                    "the veil over a paused or finished match")


# --- the title -------------------------------------------------------------------------------

def logo_word(x, y, size):
    """QUORVEL in amber with a thick ink ring and a paper highlight line."""
    return (style.text(x, y + size * 0.06, "QUORVEL", size, fill=INK, outline=INK, ring=size * 0.11) +
            style.text(x, y, "QUORVEL", size, fill=AMBER, outline=INK, ring=size * 0.07) +
            '<clipPath id="top%d"><rect x="0" y="%s" width="2000" height="%s"/></clipPath>'
            % (size, num(y - size * 0.72), num(size * 0.3)) +
            style.text(x, y, "QUORVEL", size, fill="#ffe08a", anchor="middle").replace(
                "<text ", '<text clip-path="url(#top%d)" ' % size))


def orbit(cx, cy, rx, ry, width):
    """The swoosh of a flight path around the word."""
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="%s" '
            'stroke-dasharray="2 14" stroke-linecap="round" opacity="0.8"/>'
            % (num(cx), num(cy), num(rx), num(ry), MIST, num(width)))


def logo(w, h, size):
    """The word on its flight path, a ship at each end of the path, clear of the letters."""
    cx, cy = w / 2, h / 2 + size * 0.34
    body = [orbit(w / 2, h / 2 + 4, w * 0.46, h * 0.34, max(2, size / 26))]
    body.append(logo_word(cx, cy, size))
    # Two ships on the path: one chases the other round the word.
    scale = size / 84
    body.append(flame(w * 0.055, h * 0.36, 160, scale))
    body.append(ship("KITTY", w * 0.055, h * 0.36, turn=160, scale=scale))
    body.append(flame(w * 0.945, h * 0.66, -20, scale))
    body.append(ship("BLARF", w * 0.945, h * 0.66, turn=-20, scale=scale))
    return "".join(body)


PICTURES["logo"] = (520, 140, logo(520, 140, 70), "the game's title over the main menu")


def intro():
    """The whole intro over the backdrop: it fades out as one picture in the intro's last second."""
    body = ['<g transform="translate(112 170)">%s</g>' % logo(800, 260, 124)]
    # The four first ships fly up out of the floor in formation.
    for i, (key, x) in enumerate((("STRIKE", 302), ("SAMUI", 432), ("GASTRO", 592), ("RAID", 722))):
        y = 560 + (i % 2) * 36
        body.append(flame(x, y, 0, 1.4))
        body.append(ship(key, x, y, scale=1.4))
    body.append(style.text(W / 2, 490, "TAG, YOU ARE IT!", 30, fill=PAPER, outline=INK, ring=3))
    return "".join(body)


PICTURES["intro_logo"] = (W, H, intro(), "the intro's title, ships and line, faded out as one")


# --- panels with their titles ------------------------------------------------------------------

def titled_panel(w, h, words, band=64):
    """A panel whose top band holds the title, amber on a darker strip."""
    half = style.LINE_PANEL / 2
    body = [style.panel(0, 0, w, h)]
    body.append('<clipPath id="band"><rect x="%s" y="%s" width="%s" height="%s" rx="%d"/></clipPath>'
                % (num(half), num(half), num(w - style.LINE_PANEL), num(h - style.LINE_PANEL), style.RADIUS_PANEL))
    body.append('<rect x="0" y="0" width="%d" height="%d" fill="%s" clip-path="url(#band)"/>' % (w, band, INK))
    body.append('<path d="M%s %d H%s" stroke="%s" stroke-width="3"/>' % (num(half), band, num(w - half), STEEL))
    body.append(title(w / 2, band / 2 + 12, words))
    # The outline again, over the band.
    body.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%d" fill="none" stroke="%s" stroke-width="%d"/>'
                % (num(half), num(half), num(w - style.LINE_PANEL), num(h - style.LINE_PANEL), style.RADIUS_PANEL,
                   STEEL, style.LINE_PANEL))
    return "".join(body)


PICTURES["pause_panel"] = (440, 300, titled_panel(440, 300, "PAUSED"), "the pause menu: three buttons")
PICTURES["pause_panel_short"] = (440, 240, titled_panel(440, 240, "PAUSED"), "the tutorial's pause menu: two buttons")
PICTURES["postmatch_panel"] = (440, 300, titled_panel(440, 300, "WHAT NEXT?"), "the post-match menu")


def tip_panel():
    w, h = 640, 400
    body = [titled_panel(w, h, "GAME TIP")]
    # A light bulb beside the title.
    for bx in (150, w - 150):
        body.append('<g transform="translate(%d 32)">' % bx)
        body.append('<circle cx="0" cy="-3" r="12" fill="%s" stroke="%s" stroke-width="3"/>' % (AMBER, INK))
        body.append('<rect x="-6" y="8" width="12" height="9" rx="2" fill="%s" stroke="%s" stroke-width="2"/>'
                    % (MIST, INK))
        body.append('<path d="M-4 -4 Q0 -10 4 -4" fill="none" stroke="%s" stroke-width="2"/>' % PAPER)
        body.append('</g>')
    # The picture's frame and the text's well.
    body.append('<rect x="156" y="84" width="328" height="208" rx="14" fill="%s" stroke="%s" stroke-width="2"/>'
                % (INK, STEEL))
    body.append('<rect x="24" y="304" width="592" height="76" rx="10" fill="%s" fill-opacity="0.8" stroke="%s" '
                'stroke-width="2"/>' % (INK, STEEL))
    return "".join(body)


PICTURES["tip_panel"] = (640, 400, tip_panel(), "the game tip's panel: title, picture frame, text well")


def prompt(w, h, fill):
    x = w / 2
    return (style.text(x, h / 2 + 9, "PRESS ANY KEY TO PLAY", 26, fill=fill, outline=INK, ring=3) +
            '<path d="M18 %s l12 -8 v16 z M%s %s l-12 -8 v16 z" fill="%s" stroke="%s" stroke-width="2" '
            'stroke-linejoin="round"/>' % (num(h / 2 + 8), num(w - 18), num(h / 2 + 8), fill, INK))


def continue_prompt():
    w, h = 420, 44
    return prompt(w, h, AMBER) + '<g transform="translate(%d 0)">%s</g>' % (w, prompt(w, h, AMBER_DARK))


PICTURES["continue"] = (840, 44, continue_prompt(), "the game tip's prompt: two frames, bright and dim")


def single_panel():
    w, h = 520, 460
    body = [titled_panel(w, h, "SINGLE PLAYER")]
    # A small ship beside each choice's line of text.
    return "".join(body)


PICTURES["single_panel"] = (520, 460, single_panel(), "the one-player menu")


def tutorial_panel():
    w, h = 560, 440
    body = [titled_panel(w, h, "TUTORIAL")]
    # A ship hovering over its landing pad: what the first lesson teaches. (No map of the
    # lessons: they are taken one after another, never chosen.)
    body.append('<rect x="200" y="262" width="160" height="16" rx="4" fill="%s" stroke="%s" stroke-width="3"/>'
                % (STEEL, INK))
    body.append('<path d="M214 270 H346" stroke="%s" stroke-width="3" stroke-dasharray="10 8"/>' % AMBER)
    body.append(flame(280, 214, 0, 1.1))
    body.append(ship("SAMUI", 280, 214, turn=0, scale=1.1))
    return "".join(body)


PICTURES["tutorial_panel"] = (560, 440, tutorial_panel(), "the tutorial menu: a ship over its pad")


def credits_panel():
    w, h = 640, 540
    body = [titled_panel(w, h, "CREDITS")]
    body.append(logo_word(w / 2, 142, 58))
    body.append(style.text(w / 2, 184, "a game by the Quorvel developers", 22, fill=MIST))
    rows = (("GAME DESIGN AND CODE", "the Quorvel developers"),
            ("PICTURES AND ARENAS", "the Quorvel developers"),
            ("SOUNDS AND MUSIC", "the Quorvel developers"),
            ("TESTING", "the Quorvel developers"))
    for i, (role, who) in enumerate(rows):
        y = 238 + i * 52
        body.append('<path d="M60 %d H%d" stroke="%s" stroke-width="2" opacity="0.6"/>' % (y - 30, w - 60, STEEL))
        body.append(style.text(70, y, role, 19, fill=AMBER, anchor="start"))
        body.append(style.text(w - 70, y, who, 19, fill=PAPER, anchor="end"))
    body.append(style.text(w / 2, 470, "Thank you for playing!", 24, fill=PAPER, outline=INK))
    for i, key in enumerate(("KITTY", "PETE", "GASTRO", "BLARF", "PROF", "STRIKE", "SAMUI", "RAID")):
        body.append(ship(key, 96 + i * 64, 506, scale=0.8))
    return "".join(body)


PICTURES["credits_panel"] = (640, 540, credits_panel(), "the credits: this game's own makers")


def badge(x, y, n):
    return ('<circle cx="%s" cy="%s" r="17" fill="%s" stroke="%s" stroke-width="3"/>' % (num(x), num(y), AMBER, INK) +
            style.text(x, y + 7, str(n), 20, fill=INK))


# The versus screen's table: a row a player, a column a control. The keys are not drawn: the
# screen file writes each player's bound keys into the cells, so the table shows what the
# options have made of them, not only what shipped.
VS_ROW_TOP, VS_ROW_STEP, VS_ROW_H = 200, 64, 54
VS_CELL_LEFT, VS_CELL_STEP = 120, 150


def vs_panel():
    w, h = 760, 520
    body = [titled_panel(w, h, "VERSUS")]
    body.append(style.text(w / 2, 106, "Up to four ships, one arena. Whoever is IT loses health:", 19, fill=PAPER))
    body.append(style.text(w / 2, 132, "ram another ship to pass it on. The last ship flying wins.", 19,
                           fill=PAPER))
    # Column heads, over the cells' words (which start 5 px into their cell).
    for k, words in enumerate(("THRUST", "TURN LEFT", "TURN RIGHT", "SPECIAL")):
        body.append(style.text(VS_CELL_LEFT + 5 + k * VS_CELL_STEP, 180, words, 17, fill=MIST, anchor="start"))
    for i in range(4):
        y = VS_ROW_TOP + i * VS_ROW_STEP
        body.append('<rect x="28" y="%d" width="%d" height="%d" rx="10" fill="%s" fill-opacity="0.85" '
                    'stroke="%s" stroke-width="2"/>' % (y, w - 56, VS_ROW_H, INK, STEEL))
        body.append(badge(62, y + VS_ROW_H / 2, i + 1))
    body.append(style.text(w / 2, 490, "A pad's thrust button chooses in the menus, its special goes back.",
                           16, fill=MIST))
    return "".join(body)


PICTURES["vs_panel"] = (760, 520, vs_panel(), "the versus screen: the rules and the table of every player's keys")

# The label the version button shows the game's version on.
PICTURES["version"] = (120, 32, '<rect x="1" y="1" width="118" height="30" rx="15" fill="%s" stroke="%s" '
                                 'stroke-width="2" opacity="0.9"/>' % (SLATE, STEEL), "the version label's plate")

for name, (w, h, body, note) in PICTURES.items():
    with open(os.path.join(OUT, name + ".png.svg"), "w") as out:
        out.write(style.svg(w, h, body, "Screens: " + note))
