"""The ships as the game draws them: the reference silhouettes of quorvel_style, shaded and detailed.

`ship_picture(key)` gives the SVG elements of one ship in a 53 x 31 frame, nose up, pivot (26, 15):
the same outline and colours as `quorvel_style.ship_silhouette(key)`, with the flat shading of
the style sheet (a light rim on the upper left, a dark rim on the lower right of every hull
part), a small exhaust nozzle at the bottom centre where the flame comes out, and a few marks of
the character. Portraits and win pictures that enlarge a ship can use the same elements under
a scale transform.

Ships are loaded with OFFBLACK (0xFF000001) as their colour key and everything outside the hull
is transparent, so nothing here is ever black; INK is the darkest colour.
"""

import quorvel_style as S

W, H = S.SHIP_W, S.SHIP_H
CX = W / 2
RIM = 2.2      # width of the light and the dark rim inside a hull part, before the ink covers 1 px


def _character(key):
    return S.ROBOT if key == "ROBOT" else next(c for c in S.CHARACTERS if c.key == key)


class _Ids:
    """Unique ids for the clip paths of one picture."""

    def __init__(self, prefix):
        self.prefix, self.n = prefix, 0

    def __call__(self):
        self.n += 1
        return "%s%d" % (self.prefix, self.n)


def _attr(shape, attributes):
    """The one-element `shape` (ending in '/>') with more attributes."""
    return shape[:-2].rstrip() + " " + attributes + "/>"


def _outline(shape, width=S.LINE_SPRITE):
    return _attr(shape, 'fill="none" stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (S.INK, width))


def shaded(ids, shape, main, light, dark, rim=RIM, line=S.LINE_SPRITE):
    """One hull part: `shape` is an SVG element without fill or stroke (a path, circle, ellipse or
    rect ending in '/>'). Filled with `main`, a `light` rim along its upper-left edges and a `dark`
    rim along its lower-right edges, then outlined in ink."""
    a, b = ids(), ids()
    plus = _attr(shape, 'transform="translate(%g %g)"' % (rim, rim))
    minus = _attr(shape, 'transform="translate(%g %g)"' % (-rim, -rim))
    fill = lambda el, colour: _attr(el, 'fill="%s"' % colour)  # noqa: E731
    return ('<defs><clipPath id="%s">%s</clipPath><clipPath id="%s">%s</clipPath></defs>' % (a, shape, b, plus) +
            '<g clip-path="url(#%s)">%s' % (a, fill(shape, light)) +
            fill(plus, dark) +
            '<g clip-path="url(#%s)">%s</g></g>' % (b, fill(minus, main)) +
            _outline(shape, line))


def _poly(points):
    return "M" + " L".join("%g %g" % p for p in points) + " Z"


def _mirror(points):
    return points + [(W - x, y) for (x, y) in reversed(points)]


def _path(d):
    return '<path d="%s"/>' % d


def nozzle(y, width=9):
    """The exhaust nozzle below the tail; drawn before the hull so only its lower end shows."""
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="1" fill="%s" stroke="%s" stroke-width="1"/>'
            '<rect x="%g" y="%g" width="%g" height="1" fill="%s"/>'
            % (CX - width / 2, y, width, 3, S.STEEL, S.INK, CX - width / 2 + 1.5, y + 1, width - 3, S.HAZE))


def glint(x, y, r=1.3):
    """A small white highlight on glass."""
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (x, y, r, S.PAPER)


def _kitty(c, ids):
    hull = _path(_poly(_mirror([(CX, 9), (17, 11), (9, 2.5), (4, 16), (6, 26), (CX, 29)])))
    whiskers = "M18.5 16.5 L10 14.5 M18.5 19 L9 19.5 M18.5 21.5 L10.5 24 "
    whiskers += "M34.5 16.5 L43 14.5 M34.5 19 L44 19.5 M34.5 21.5 L42.5 24"
    return (nozzle(26) +
            shaded(ids, hull, c.main, c.light, c.dark) +
            '<path d="M10 7 L14 12 L9 14 Z M43 7 L39 12 L44 14 Z" fill="%s"/>' % c.dark +
            '<path d="M10.6 8.6 L12.6 11.6 L10 12.6 Z M42.4 8.6 L40.4 11.6 L43 12.6 Z" fill="%s"/>' % c.light +
            '<path d="%s" fill="none" stroke="%s" stroke-width="1" stroke-linecap="round"/>' % (whiskers, c.dark) +
            shaded(ids, '<circle cx="%g" cy="18" r="5.5"/>' % CX, c.trim, S.PAPER, "#c9d3e6", rim=1.6) +
            # a cat's eyes behind the glass
            '<ellipse cx="%g" cy="18.3" rx="0.9" ry="1.8" fill="%s"/><ellipse cx="%g" cy="18.3" rx="0.9" ry="1.8" fill="%s"/>'
            % (CX - 2, c.dark, CX + 2, c.dark) +
            glint(CX - 2.6, 15.4, 1))


def _pete(c, ids):
    pod_l = '<rect x="3" y="14" width="9" height="13" rx="2"/>'
    pod_r = '<rect x="41" y="14" width="9" height="13" rx="2"/>'
    body = '<rect x="10" y="8" width="33" height="20" rx="3"/>'
    rivets = "".join('<circle cx="%g" cy="%g" r="0.9" fill="%s"/>' % (x, y, c.dark)
                     for x, y in ((13.5, 11), (39.5, 11), (13.5, 24.5), (39.5, 24.5)))
    grille = "".join('<path d="M%g 22 L%g 25" stroke="%s" stroke-width="1.2" stroke-linecap="round"/>'
                     % (x, x, c.dark) for x in (22.5, 25, 27.5, 30, 32.5))
    return (nozzle(26, 11) +
            # the pods' own small nozzles
            '<rect x="5" y="25.5" width="5" height="3.5" rx="1" fill="%s" stroke="%s"/>' % (S.STEEL, S.INK) +
            '<rect x="43" y="25.5" width="5" height="3.5" rx="1" fill="%s" stroke="%s"/>' % (S.STEEL, S.INK) +
            shaded(ids, pod_l, c.dark, c.main, "#6e3405", rim=1.8) +
            shaded(ids, pod_r, c.dark, c.main, "#6e3405", rim=1.8) +
            '<path d="M%g 9 L%g 3" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (CX, CX, S.INK) +
            '<path d="M%g 9 L%g 3" stroke="%s" stroke-width="2"/>' % (CX, CX, c.light) +
            shaded(ids, body, c.main, c.light, c.dark) +
            rivets + grille +
            shaded(ids, '<rect x="16" y="12" width="21" height="7" rx="1.5"/>', c.trim, "#d4f8ff", "#3aa9c4",
                   rim=1.4, line=1.6) +
            '<path d="M19 17.2 L22 13.6 M21.5 17.2 L24.5 13.6" stroke="%s" stroke-width="1" opacity="0.9"/>' % S.PAPER +
            '<circle cx="%g" cy="3.5" r="2" fill="%s" stroke="%s" stroke-width="1"/>' % (CX, S.DANGER, S.INK) +
            glint(CX - 0.7, 2.9, 0.7))


def _gastro(c, ids):
    body = _path("M4 26 C4 13 14 7 %g 7 C39 7 49 13 49 26 C40 29.5 13 29.5 4 26 Z" % CX)
    stalks = "M21 9 L17 3.5 M32 9 L36 3.5"
    return (nozzle(26) +
            '<path d="%s" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (stalks, S.INK) +
            '<path d="%s" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % (stalks, c.main) +
            '<circle cx="17" cy="3.5" r="2" fill="%s" stroke="%s"/><circle cx="36" cy="3.5" r="2" fill="%s" stroke="%s"/>'
            % (c.trim, S.INK, c.trim, S.INK) +
            '<circle cx="17.4" cy="3.8" r="0.9" fill="%s"/><circle cx="36.4" cy="3.8" r="0.9" fill="%s"/>'
            % (S.INK, S.INK) +
            shaded(ids, body, c.main, c.light, c.dark) +
            # the soft foot along the underside
            '<path d="M7 25.5 C16 27.6 37 27.6 46 25.5" fill="none" stroke="%s" stroke-width="1.2" stroke-linecap="round"/>'
            % c.dark +
            '<circle cx="15" cy="19" r="2.5" fill="%s"/><circle cx="37" cy="17" r="2" fill="%s"/>'
            '<circle cx="28" cy="22" r="2.2" fill="%s"/><circle cx="42" cy="22.5" r="1.4" fill="%s"/>'
            '<circle cx="21" cy="13.5" r="1.2" fill="%s"/>' % ((c.dark,) * 5) +
            '<ellipse cx="%g" cy="13" rx="6" ry="3" fill="%s"/>' % (CX + 1, c.light) +
            '<ellipse cx="%g" cy="12.4" rx="2.4" ry="1.1" fill="%s"/>' % (CX - 0.5, S.PAPER))


def _blarf(c, ids):
    coil = "M8 17 L10 12 L12 22 L14 12 L16 17"
    coil_r = "M45 17 L43 12 L41 22 L39 12 L37 17"
    seam = "M%g 16 C%g 19.5 %g 19.5 %g 16" % (CX - 10.5, CX - 6, CX + 6, CX + 10.5)
    return (nozzle(25.5) +
            '<path d="%s %s" fill="none" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (coil, coil_r, S.INK) +
            '<path d="%s %s" fill="none" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (coil, coil_r, c.trim) +
            shaded(ids, '<rect x="2" y="9" width="6" height="16" rx="3"/>', c.dark, c.main, "#3a1d80", rim=1.5) +
            shaded(ids, '<rect x="45" y="9" width="6" height="16" rx="3"/>', c.dark, c.main, "#3a1d80", rim=1.5) +
            shaded(ids, '<circle cx="%g" cy="16" r="11"/>' % CX, c.main, c.light, c.dark, rim=2.6) +
            '<path d="%s" fill="none" stroke="%s" stroke-width="1.2"/>' % (seam, c.dark) +
            "".join('<circle cx="%g" cy="%g" r="0.9" fill="%s"/>' % (x, y, c.trim)
                    for x, y in ((CX - 6, 18.4), (CX, 19.4), (CX + 6, 18.4))) +
            '<circle cx="%g" cy="12.5" r="4" fill="%s"/>' % (CX - 1, c.light) +
            glint(CX - 2.2, 11.4, 1.5))


def _prof(c, ids):
    wings = _path(_poly(_mirror([(CX, 21), (16, 17), (2, 26), (14, 28)])))
    folds = "M%g 7 C23 9 30 10 %g 12 M22 14 C25 12 28 16 31 14 M21 10.5 C22.5 9 23.5 11.5 24.5 10" % (CX - 2, CX)
    return (nozzle(25.5) +
            shaded(ids, wings, c.dark, c.main, "#0b4f42", rim=1.8) +
            shaded(ids, '<ellipse cx="%g" cy="14" rx="11" ry="10"/>' % CX, c.main, c.light, c.dark) +
            '<ellipse cx="%g" cy="12" rx="7.5" ry="6.5" fill="%s"/>' % (CX, c.trim) +
            '<path d="%s" fill="none" stroke="%s" stroke-width="1.2" stroke-linecap="round"/>' % (folds, "#c2407f") +
            '<ellipse cx="%g" cy="11" rx="9" ry="8" fill="none" stroke="%s" stroke-width="1" opacity="0.8"/>'
            % (CX, c.light) +
            '<path d="M%g 8 C%g 6 %g 5.2 %g 5.2" fill="none" stroke="%s" stroke-width="1.5" stroke-linecap="round"/>'
            % (CX - 6, CX - 5, CX - 3, CX - 1, S.PAPER) +
            # the dome's collar
            '<path d="M%g 20.5 C%g 23 %g 23 %g 20.5" fill="none" stroke="%s" stroke-width="1.2"/>'
            % (CX - 8, CX - 4, CX + 4, CX + 8, c.dark))


def _strike(c, ids):
    hull = _path(_poly(_mirror([(CX, 2), (19, 14), (3, 27), (19, 24), (CX - 3, 29)])))
    return (nozzle(26, 7) +
            shaded(ids, hull, c.main, c.light, c.dark, rim=2) +
            '<path d="M8 24 L19 16 M12 26 L21 19 M45 24 L34 16 M41 26 L32 19" stroke="%s" stroke-width="1.6" '
            'stroke-linecap="round"/>' % c.trim +
            # the spine from the nose to the tail
            '<path d="M%g 5 L%g 27" stroke="%s" stroke-width="1"/>' % (CX, CX, c.dark) +
            '<path d="M%g 7 L29.5 17 L%g 21 L23.5 17 Z" fill="%s" stroke="%s" stroke-width="1"/>' % (CX, CX, "#3a0a0a", S.INK) +
            '<path d="M%g 9.5 L24.7 16 L%g 16 Z" fill="%s" opacity="0.85"/>' % (CX - 0.2, CX - 0.2, c.light))


def _samui(c, ids):
    hexa = _path(_poly([(CX, 2.5), (35, 9), (35, 22), (CX, 28.5), (18, 22), (18, 9)]))
    shards = _path("M18 11 L3 6 L10 16 L2 25 L18 20 Z M35 11 L50 6 L43 16 L51 25 L35 20 Z")
    return (nozzle(26, 7) +
            shaded(ids, shards, c.light, S.PAPER, c.main, rim=1.8) +
            '<path d="M17 15.5 L9 15.8 M36 15.5 L44 15.8" stroke="%s" stroke-width="1" opacity="0.9"/>' % c.main +
            shaded(ids, hexa, c.main, c.light, c.dark) +
            '<path d="M%g 2.5 L%g 28.5 M18 9 L35 22 M35 9 L18 22" stroke="%s" stroke-width="1" opacity="0.9"/>'
            % (CX, CX, c.light) +
            '<path d="M%g 9 L31 15.5 L%g 22 L22 15.5 Z" fill="%s" stroke="%s" stroke-width="1"/>'
            % (CX, CX, c.trim, c.dark) +
            '<path d="M%g 10.8 L29 15.5 L%g 15.5 Z" fill="%s"/>' % (CX, CX, "#d6f2ff"))


def _raid(c, ids):
    star = [(CX, 2), (31, 11), (49, 7), (37, 17), (44, 29), (CX, 22), (9, 29), (16, 17), (4, 7), (22, 11)]
    # each blade folded along its middle: one half in shadow
    folds = ""
    hub = (CX, 15.5)
    tips = [star[i] for i in (0, 2, 4, 6, 8)]
    inner = [star[i] for i in (1, 3, 5, 7, 9)]
    for k, tip in enumerate(tips):
        after = inner[k]
        folds += "M%g %g L%g %g L%g %g Z " % (hub[0], hub[1], tip[0], tip[1], after[0], after[1])
    return (nozzle(21.5, 7) +
            shaded(ids, _path(_poly(star)), c.main, c.light, c.dark, rim=1.8) +
            '<path d="%s" fill="%s" opacity="0.55"/>' % (folds, c.dark) +
            _outline(_path(_poly(star))) +
            shaded(ids, '<circle cx="%g" cy="15.5" r="7.5"/>' % CX, S.STEEL, S.HAZE, "#262e40", rim=1.5) +
            '<rect x="%g" y="13" width="15" height="5" rx="1" fill="%s"/>' % (CX - 7.5, S.INK) +
            '<path d="M21.5 15.5 L25 15.5 M28 15.5 L31.5 15.5" stroke="%s" stroke-width="1.6"/>' % S.PAPER)


def _robot(c, ids):
    hull = _path(_poly(_mirror([(19, 4), (10, 18), (5, 27)])))
    rivets = "".join('<circle cx="%g" cy="%g" r="0.8" fill="%s"/>' % (x, y, c.dark)
                     for x, y in ((11, 24.5), (18, 24.5), (35, 24.5), (42, 24.5)))
    return ('<path d="M8 25 L6.5 28.3 M45 25 L46.5 28.3" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % S.INK +
            '<path d="M8 25 L6.5 28.3 M45 25 L46.5 28.3" stroke="%s" stroke-width="1.2" stroke-linecap="round"/>' % S.HAZE +
            nozzle(26) +
            shaded(ids, hull, c.main, c.light, c.dark) +
            shaded(ids, '<rect x="21" y="9" width="11" height="6" rx="1.5"/>', c.trim, "#d4f8ff", "#3aa9c4",
                   rim=1.2, line=1) +
            '<path d="M23 13.5 L25 10.5" stroke="%s" stroke-width="1"/>' % S.PAPER +
            '<path d="M9 22 L44 22" stroke="%s" stroke-width="1.5"/>' % c.dark + rivets)


_DRAW = {"KITTY": _kitty, "PETE": _pete, "GASTRO": _gastro, "BLARF": _blarf, "PROF": _prof,
         "STRIKE": _strike, "SAMUI": _samui, "RAID": _raid, "ROBOT": _robot}

# The file each ship is loaded from, under ./data/game_entities/ships/.
SHIP_FILES = {"KITTY": "kittyship.png", "PETE": "peteship.png", "GASTRO": "gastroship.png",
              "BLARF": "blarfship.png", "PROF": "profship.png", "STRIKE": "strikeship.png",
              "SAMUI": "samuiship.png", "RAID": "raidship.png", "ROBOT": "robotshipsmall.png"}


def ship_picture(key, id_prefix=None):
    """SVG elements of a ship in its 53 x 31 frame; id_prefix keeps clip ids apart when several
    ships share one SVG."""
    return _DRAW[key](_character(key), _Ids(id_prefix or key.lower()))
