"""The look of Quorvel in code: palette, character colours, line weights and a few SVG helpers.

Every picture generator imports this module (the content build puts content/lib on the Python
path), so a colour changed here changes everywhere at the next build. content/STYLE.md explains
the rules behind these numbers; keep the two in step.

Pure black (#000000) is never drawn: most sprites use black as their colour key, so an opaque
black pixel would turn into a hole. INK is the darkest colour we use.
"""

from collections import namedtuple

# Neutrals, darkest first.
INK = "#10131a"      # outlines and the darkest shadow
NIGHT = "#161b26"    # arena background, menu backdrop
SLATE = "#232a3a"    # panels
STEEL = "#3b465e"    # panel borders, inactive plates
HAZE = "#6b7896"     # disabled text, grid lines
MIST = "#a9b4cc"     # secondary text, the robot ship
PAPER = "#f2f5fb"    # main text and numbers

# Signals: meanings that stay the same on every screen.
AMBER = "#ffc53d"    # focus, selection, the cursor, the player's own marker
AMBER_DARK = "#b8841a"
DANGER = "#ff4f4f"   # low health, STOP, losing
GO = "#5fe07c"       # health, GO, winning
FUEL = "#ffa12e"     # the fuel bar
SHIELD = "#8fe3ff"   # shields and freezing

PALETTE = [
    ("INK", INK), ("NIGHT", NIGHT), ("SLATE", SLATE), ("STEEL", STEEL), ("HAZE", HAZE),
    ("MIST", MIST), ("PAPER", PAPER), ("AMBER", AMBER), ("AMBER_DARK", AMBER_DARK),
    ("DANGER", DANGER), ("GO", GO), ("FUEL", FUEL), ("SHIELD", SHIELD),
]

# The eight characters, in the order of their Character value (KITTY 0 ... RAID 7), then the plain
# robot ship. main is the colour a player learns to look for; light and dark shade it; trim is a
# second colour kept small (canopies, eyes, stripes). The hues sit about 45 degrees apart so no
# two players can be mistaken for each other.
Character = namedtuple("Character", "key name main light dark trim motif")

CHARACTERS = [
    Character("KITTY", "kitty", "#ff5fb1", "#ffb3da", "#a8226b", PAPER,
              "cat: two ear fins at the top corners, round canopy; attracting field"),
    Character("PETE", "pete", "#ff8a24", "#ffc48a", "#a8500a", "#7fe8ff",
              "robot: boxy hull, antenna at the nose, side thruster pods; bomb"),
    Character("GASTRO", "gastro", "#8fdc3a", "#c9f59a", "#4d8a14", "#f7e35a",
              "slug: soft dome, two eye stalks at the front, spots; repelling field"),
    Character("BLARF", "blarf", "#a070ff", "#d0b8ff", "#5a32b0", "#ffe066",
              "springy: round body on two coiled springs with bumper pads; bouncy shield"),
    Character("PROF", "prof", "#2fd6b5", "#a4f2e2", "#137a66", "#ffb3da",
              "brainy: big glass dome with a brain, thin swept wings; cloak"),
    Character("STRIKE", "strike", "#ff3f3f", "#ffa3a3", "#a01818", PAPER,
              "speedy: sharp arrowhead, swept wings, speed stripes; boost"),
    Character("SAMUI", "samui", "#5cc8ff", "#bfeaff", "#1f6fa8", PAPER,
              "icy: hexagonal crystal hull with shard wings; ring of freeze charges"),
    Character("RAID", "raid", "#ffd23a", "#fff0a8", "#a88410", INK,
              "ninja: four-bladed throwing star, dark mask band with eye slits; caltrops"),
]
ROBOT = Character("ROBOT", "robot", MIST, PAPER, "#5d6780", "#7fe8ff",
                  "plain robot ship: flat trapezoid lander, grey, no trim")

# Line weights, in pixels at the size the picture is drawn on screen.
LINE_SPRITE = 2      # outline of sprites up to 64 px (ships, power-ups, glyphs: 1 px inside each side)
LINE_LARGE = 3       # outline of pictures from 64 to 256 px (portraits, strips)
LINE_PANEL = 4       # border of menu panels and HUD frames
RADIUS_PANEL = 12    # corner radius of panels
RADIUS_BUTTON = 10   # corner radius of buttons

# The game's own text is "Arial", which fontconfig resolves to Liberation Sans; text baked into
# pictures uses the same face so the two never look different.
FONT_FAMILY = "Liberation Sans"
TEXT_NORMAL_PX = 21  # the game's normal font: Arial 16 points at 96 dpi
TEXT_SMALL_PX = 17   # the small font: Arial 13 points

SHIP_W, SHIP_H = 53, 31   # one ship frame, nose up, pivot (26, 15)


def svg(width, height, body, comment=None):
    """A whole SVG document of width x height pixels; the render is exactly that size."""
    note = "<!-- %s -->\n" % comment if comment else ""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n%s'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '%s\n</svg>\n' % (note, width, height, width, height, body))


def outlined_stroke(d, colour, width, outline=INK, ring=1):
    """A stroked path with an ink outline `ring` pixels wide on each side (round ends)."""
    return ('<g fill="none" stroke-linecap="round" stroke-linejoin="round">'
            '<path d="%s" stroke="%s" stroke-width="%g"/>'
            '<path d="%s" stroke="%s" stroke-width="%g"/></g>'
            % (d, outline, width + 2 * ring, d, colour, width))


def text(x, y, words, size, fill=PAPER, anchor="middle", weight="bold", outline=None, ring=2):
    """Baked text in the game's face; outline draws an ink ring behind the letters."""
    stroke = ""
    if outline:
        stroke = (' stroke="%s" stroke-width="%g" stroke-linejoin="round" paint-order="stroke"'
                  % (outline, 2 * ring))
    return ('<text x="%g" y="%g" font-family="%s" font-size="%g" font-weight="%s" '
            'text-anchor="%s" fill="%s"%s>%s</text>'
            % (x, y, FONT_FAMILY, size, weight, anchor, fill, stroke, escape(words)))


def escape(words):
    return words.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def panel(x, y, w, h, fill=SLATE, border=STEEL, opacity=0.94):
    """A menu or HUD panel: rounded, bordered, nearly opaque so text over it stays readable."""
    half = LINE_PANEL / 2
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" fill-opacity="%g" '
            'stroke="%s" stroke-width="%g"/>'
            % (x + half, y + half, w - LINE_PANEL, h - LINE_PANEL, RADIUS_PANEL, fill, opacity,
               border, LINE_PANEL))


def button(x, y, w, h, label, focused=False, size=None):
    """A menu button plate with its caption; the focused look (a file's _On picture) is amber."""
    size = size or TEXT_NORMAL_PX + 3
    half = LINE_PANEL / 2
    if focused:
        plate = ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" '
                 'stroke-width="%g"/>' % (x + half, y + half, w - LINE_PANEL, h - LINE_PANEL,
                                          RADIUS_BUTTON, AMBER, PAPER, LINE_PANEL))
        caption = text(x + w / 2, y + h / 2 + size * 0.36, label, size, fill=INK)
    else:
        plate = ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" '
                 'stroke-width="%g"/>' % (x + half, y + half, w - LINE_PANEL, h - LINE_PANEL,
                                          RADIUS_BUTTON, STEEL, INK, LINE_PANEL))
        caption = text(x + w / 2, y + h / 2 + size * 0.36, label, size, fill=PAPER)
    return plate + caption


def _poly(points):
    return "M" + " L".join("%g %g" % p for p in points) + " Z"


def _mirror(points):
    """Left half of a symmetric outline (nose to tail) -> the whole outline."""
    return points + [(SHIP_W - x, y) for (x, y) in reversed(points)]


def ship_silhouette(key):
    """Reference outline of a character's ship in a 53 x 31 frame, nose up: SVG elements.

    These fix the silhouettes the style sheet describes; the ship pictures are drawn on them.
    """
    c = ROBOT if key == "ROBOT" else next(ch for ch in CHARACTERS if ch.key == key)
    o = 'stroke="%s" stroke-width="%d" stroke-linejoin="round"' % (INK, LINE_SPRITE)
    cx = SHIP_W / 2
    if key == "KITTY":
        hull = _mirror([(cx, 9), (17, 11), (9, 2.5), (4, 16), (6, 26), (cx, 29)])
        return ('<path d="%s" fill="%s" %s/>' % (_poly(hull), c.main, o) +
                '<path d="M10 7 L14 12 L9 14 Z M43 7 L39 12 L44 14 Z" fill="%s"/>' % c.light +
                '<circle cx="%g" cy="18" r="5.5" fill="%s" %s/>' % (cx, c.trim, o))
    if key == "PETE":
        return ('<rect x="3" y="14" width="9" height="13" rx="2" fill="%s" %s/>' % (c.dark, o) +
                '<rect x="41" y="14" width="9" height="13" rx="2" fill="%s" %s/>' % (c.dark, o) +
                '<path d="M%g 9 L%g 3" stroke="%s" stroke-width="4"/>' % (cx, cx, INK) +
                '<path d="M%g 9 L%g 3" stroke="%s" stroke-width="2"/>' % (cx, cx, c.light) +
                '<rect x="10" y="8" width="33" height="20" rx="3" fill="%s" %s/>' % (c.main, o) +
                '<rect x="16" y="12" width="21" height="7" rx="1.5" fill="%s" %s/>' % (c.trim, o) +
                '<circle cx="%g" cy="3" r="2.2" fill="%s" %s/>' % (cx, DANGER, 'stroke="%s" stroke-width="1"' % INK))
    if key == "GASTRO":
        body = ("M4 26 C4 13 14 7 %g 7 C39 7 49 13 49 26 C40 29.5 13 29.5 4 26 Z" % cx)
        return ('<path d="M21 9 L17 3 M32 9 L36 3" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % INK +
                '<path d="M21 9 L17 3 M32 9 L36 3" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % c.main +
                '<circle cx="17" cy="3" r="2.2" fill="%s" stroke="%s"/><circle cx="36" cy="3" r="2.2" fill="%s" stroke="%s"/>'
                % (c.trim, INK, c.trim, INK) +
                '<path d="%s" fill="%s" %s/>' % (body, c.main, o) +
                '<circle cx="15" cy="19" r="2.5" fill="%s"/><circle cx="37" cy="17" r="2" fill="%s"/>'
                '<circle cx="28" cy="22" r="2.2" fill="%s"/>' % (c.dark, c.dark, c.dark) +
                '<ellipse cx="%g" cy="14" rx="6" ry="3.5" fill="%s"/>' % (cx, c.light))
    if key == "BLARF":
        coil = "M8 17 L10 12 L12 22 L14 12 L16 17"
        coil_r = "M45 17 L43 12 L41 22 L39 12 L37 17"
        return ('<path d="%s %s" fill="none" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (coil, coil_r, INK) +
                '<path d="%s %s" fill="none" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (coil, coil_r, c.trim) +
                '<rect x="2" y="9" width="6" height="16" rx="3" fill="%s" %s/>' % (c.dark, o) +
                '<rect x="45" y="9" width="6" height="16" rx="3" fill="%s" %s/>' % (c.dark, o) +
                '<circle cx="%g" cy="16" r="11" fill="%s" %s/>' % (cx, c.main, o) +
                '<circle cx="%g" cy="12.5" r="4" fill="%s"/>' % (cx, c.light))
    if key == "PROF":
        wings = _mirror([(cx, 21), (16, 17), (2, 26), (14, 28)])
        return ('<path d="%s" fill="%s" %s/>' % (_poly(wings), c.dark, o) +
                '<ellipse cx="%g" cy="14" rx="11" ry="10" fill="%s" %s/>' % (cx, c.main, o) +
                '<ellipse cx="%g" cy="12" rx="7.5" ry="6.5" fill="%s"/>' % (cx, c.trim) +
                '<path d="M%g 7 C23 9 30 10 %g 12 M22 14 C25 12 28 16 31 14" fill="none" stroke="%s" stroke-width="1.2"/>'
                % (cx - 2, cx, "#c2407f") +
                '<ellipse cx="%g" cy="11" rx="9" ry="8" fill="none" stroke="%s" stroke-width="1" opacity="0.8"/>' % (cx, c.light))
    if key == "STRIKE":
        hull = _mirror([(cx, 1.5), (19, 14), (3, 27), (19, 24), (cx - 3, 29)])
        return ('<path d="%s" fill="%s" %s/>' % (_poly(hull), c.main, o) +
                '<path d="M8 24 L19 16 M12 26 L21 19 M45 24 L34 16 M41 26 L32 19" stroke="%s" stroke-width="1.6"/>' % c.trim +
                '<path d="M%g 7 L29.5 17 L%g 21 L23.5 17 Z" fill="%s" stroke="%s" stroke-width="1"/>' % (cx, cx, c.dark, INK))
    if key == "SAMUI":
        hexa = [(cx, 2.5), (35, 9), (35, 22), (cx, 28.5), (18, 22), (18, 9)]
        shards = "M18 11 L3 6 L10 16 L2 25 L18 20 Z M35 11 L50 6 L43 16 L51 25 L35 20 Z"
        return ('<path d="%s" fill="%s" %s/>' % (shards, c.light, o) +
                '<path d="%s" fill="%s" %s/>' % (_poly(hexa), c.main, o) +
                '<path d="M%g 2.5 L%g 28.5 M18 9 L35 22 M35 9 L18 22" stroke="%s" stroke-width="1" opacity="0.9"/>'
                % (cx, cx, c.light) +
                '<path d="M%g 9 L31 15.5 L%g 22 L22 15.5 Z" fill="%s"/>' % (cx, cx, c.trim))
    if key == "RAID":
        star = [(cx, 1), (31, 11), (49, 7), (37, 17), (44, 29.5), (cx, 22), (9, 29.5), (16, 17), (4, 7), (22, 11)]
        return ('<path d="%s" fill="%s" %s/>' % (_poly(star), c.main, o) +
                '<circle cx="%g" cy="15.5" r="7.5" fill="%s" %s/>' % (cx, STEEL, o) +
                '<rect x="%g" y="13" width="15" height="5" rx="1" fill="%s"/>' % (cx - 7.5, INK) +
                '<path d="M21.5 15.5 L25 15.5 M28 15.5 L31.5 15.5" stroke="%s" stroke-width="1.6"/>' % PAPER)
    # The plain robot ship.
    hull = _mirror([(19, 4), (10, 18), (5, 27)])
    return ('<path d="%s" fill="%s" %s/>' % (_poly(hull), c.main, o) +
            '<rect x="21" y="9" width="11" height="6" rx="1.5" fill="%s" %s/>' % (c.trim, 'stroke="%s" stroke-width="1"' % INK) +
            '<path d="M9 22 L44 22" stroke="%s" stroke-width="1.5"/>' % c.dark)
