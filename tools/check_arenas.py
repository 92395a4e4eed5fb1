#!/usr/bin/env python3
"""Checks the arenas in the run folder the way the game will build and draw them.

For every map file, the level list's ./maps/<name>.xml and the game modes' own under
./data/gamemodes:
  - the foreground <fg>, beside the map file, is 1024 x 768; its walls are the pixels whose alpha is not 0 and
    that differ from the map's colour key (`name` `alpha`), to which every obstacle image adds its
    own opaque pixels, whole image at its place (that is how the collision mask is made);
  - no wall pixel equals the colour key (it would turn into a hole in the wall), and no pixel of an
    animation or obstacle equals its own colour key;
  - at least four ship spawn points, each with a ship's turning circle of free space around the
    ship's centre (spawn point + the ship's pivot) and inside the screen, and no two so close that
    the spawn choice (the spawn spacing in x and y) takes them for one; the arena's size, the
    pivot and the spacing are read from interfaces/ArenaGeometry.h, where the game defines them;
  - below every ship spawn point a floor: wall under the middle half of the ship that a ship let
    go there meets before its top edge passes the row where it wraps round to the top;
  - on the level list's maps, where the tag match respawns ships among others lying still: every
    ship (each hull as its picture shows it, the pictures named by engine/GameEnginePlayers.cpp)
    let go at a ship spawn point first meets the walls on a floor, by the physics' reading (12 and
    3 pixels to each side of where it lies the walls fall away no faster than 45 degrees), close
    enough below for the spawn choice to see it lying there. This reads where a hull first lands;
    where the landing's bounce carries it along a floor that is not level, only the real drops
    show (the arena table of tests/e2e/TagMatchE2ETest.cpp measures them);
  - every power-up spawn point names a bonus type of the table and lies on free space, and no
    trap (bomb, caltrops) lies where a ship lying still on a floor would cover it;
  - every animation and obstacle gives the size of its picture, a frame width that divides it
    (a background animation without one is never drawn), and a scale that is not 0; an obstacle
    has one frame (the mask is stamped from its whole image);
  - colour-key and behaviour names are those of the tables;
  - with --graphs (in the build with computer players, which makes them): the map's AI-node graph
    beside its picture (./maps/a.png -> ./maps/a.ain) parses, holds nodes numbered 0, 1, 2, ... in
    order, each on free space, and every link leads to another node of the graph.

usage: tools/check_arenas.py --run build/run [--graphs]   exit code 1 when any problem is found
       tools/check_arenas.py --self-test            shows that the check finds planted faults
"""

import argparse
import math
import os
import re
import struct
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib


def game_measures():
    """The arena's size, the ship's pivot, the spawn points' spacing and the row past which a
    falling ship wraps to the top, as the game defines them, read from its header so that the
    check and the game cannot disagree."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "interfaces", "ArenaGeometry.h")
    with open(header) as f:
        text = f.read()

    def number(name):
        return int(re.search(r"\b%s\s*=\s*(\d+)\s*;" % name, text).group(1))

    pivot = re.search(r"\bkShipPivot\s*\{\s*(\d+)\s*,\s*(\d+)\s*\}", text)
    return (number("kArenaWidth"), number("kArenaHeight"), (int(pivot.group(1)), int(pivot.group(2))),
            number("kShipSpawnSpacing"), number("kShipWrapHeight"))


SCREEN_W, SCREEN_H, SHIP_PIVOT, SPAWN_APART, SHIP_WRAP = game_measures()


def game_ship_pictures():
    """The pictures of the ships the game gives its characters, as the engine's table names them."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "engine", "GameEnginePlayers.cpp")
    with open(source) as f:
        table = re.search(r"\bkShipImages\[\]\s*=\s*\{(.*?)\};", f.read(), re.S).group(1)
    return re.findall(r'"(\./[^"]+)"', table)


SHIP_PICTURES = game_ship_pictures()
SHIP_KEY = 0xFF000001      # the colour key ships are made with
SHIP_W, SHIP_H = 53, 31
FRAME = [(x, 0, SHIP_H - 1) for x in range(SHIP_W)]  # a ship's whole frame, as a hull
SHIP_CLEARANCE = 44        # free radius around a spawning ship's centre: its turning circle is 31
SLIDE_SPAN = 12            # how far to each side of a lying ship the physics reads the walls' fall
# How far a hull let down from a spawn point may drop before it first meets the walls and still
# lie where the next respawn sees it (its centre within the spawn spacing of the centre a ship
# made at the point would have, the point plus the pivot). On a level floor it comes to rest a
# pixel below where it first met it; the bounce of a landing on a floor that is not level can
# carry it further down (over the arenas' spawn points and every hull, at most 6 pixels, into a
# hollow): 3 are kept in hand.
REST_REACH = SPAWN_APART - 1 - 3
NO_WALL = 1 << 20          # the row of the wall below, in a column with none
# The ship spawn points a map needs: one per player of the largest match played on it. The
# tutorial's lessons are flown by one player (the last adds its held computer ship).
SHIPS_NEEDED = {"./data/gamemodes/tut_maps/": 1}
SHIPS_NEEDED_ELSEWHERE = 4
# The maps of the level list, the tag match's (the arenas and the editor's saved maps), where
# ships that lie still are many and respawn: each lies within sight of the next respawn at its
# point. The game modes' own maps play by their modes' rules: Glimmerhaul's floor wrecks a ship,
# Skarnvale never respawns one, a lesson flies one.
LYING_IN_SIGHT = "./maps/"
POWERUP_SIZE = 32          # power-ups are drawn with their top-left corner at the point
POWERUP_CLEARANCE = 20

COLOUR_KEYS = {"BLACK": 0xFF000000, "OFFBLACK": 0xFF000001, "WHITE": 0xFFFFFFFF,
               "BROWN": 0xFF811F22, "ICE": 0xFFB7BCD1, "CRAZY": 0xFFF5D7B1,
               "JAPAN": 0xFF968B7E, "RED": 0xFFFF0000}
# The power-ups that harm the ship that meets them: set for ships in flight, never under one at rest.
TRAPS = ("BOMB_BONUS", "CALTROP_BONUS", "CALTROP1_BONUS")
BONUS_TYPES = ["HEALTH_BONUS", "FUEL_BONUS", "SPECIAL_BONUS", "FREEZE_BONUS", "BOMB_BONUS",
               "CALTROP_BONUS", "CALTROP1_BONUS", "STAR_BONUS", "DEATHBALL_LARGE_BONUS",
               "DEATHBALL_MED_BONUS", "DEATHBALL_SMALL_BONUS", "COIN_GOLD_BONUS",
               "COIN_SILVER_BONUS", "COIN_BRONZE_BONUS", "BUBBLE_LARGE_BONUS",
               "BUBBLE_MED_BONUS", "BUBBLE_SMALL_BONUS"]
BEHAVIOURS = ["BEHAVE_WAIT", "BEHAVE_DESTROY", "BEHAVE_WRAP", "BEHAVE_RESPAWN"]


# --- PNG ------------------------------------------------------------------------------------------

def read_png(path):
    """(width, height, ARGB words row by row) of an 8-bit PNG without interlacing."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header, palette, trns = 8, [], None, None, None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"PLTE":
            palette = chunk
        elif kind == b"tRNS":
            trns = chunk
        elif kind == b"IDAT":
            idat.append(chunk)
    w, h, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    if depth != 8 or interlace:
        raise ValueError("only 8-bit PNGs without interlacing are read here")
    raw = zlib.decompress(b"".join(idat))
    stride = w * channels
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        c = channels
        if kind == 1:
            for i in range(c, stride):
                line[i] = (line[i] + line[i - c]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - c] if i >= c else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - c] if i >= c else 0
                b = prev[i]
                cc = prev[i - c] if i >= c else 0
                p = a + b - cc
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - cc)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else cc)) & 255
        rows.append(line)
        prev = line
    pixels = []
    for line in rows:
        for x in range(w):
            px = line[x * channels:(x + 1) * channels]
            if colour == 6:
                r, g, b, a = px
            elif colour == 2:
                r, g, b, a = px[0], px[1], px[2], 255
            elif colour == 4:
                r = g = b = px[0]
                a = px[1]
            elif colour == 0:
                r = g = b = px[0]
                a = 255
            else:
                r, g, b = palette[px[0] * 3:px[0] * 3 + 3]
                a = trns[px[0]] if trns and px[0] < len(trns) else 255
            pixels.append((a << 24) | (r << 16) | (g << 8) | b)
    return w, h, pixels


def write_png(path, w, h, argb):
    """An RGBA PNG from ARGB words (used by the self-test)."""
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for v in argb[y * w:(y + 1) * w]:
            raw += bytes(((v >> 16) & 255, (v >> 8) & 255, v & 255, v >> 24))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b""))


# --- the check ------------------------------------------------------------------------------------

def as_int(element, name):
    """An attribute as the game reads a whole number: leading digits, 0 when there are none."""
    text = element.get(name, "").strip()
    digits = ""
    for i, ch in enumerate(text):
        if ch.isdigit() or (i == 0 and ch in "+-"):
            digits += ch
        else:
            break
    try:
        return int(digits)
    except ValueError:
        return 0


def map_files(run):
    """Every map file of the run folder, as the game names files ("./maps/a.xml"): the level list's
    under ./maps, then the game modes' own under ./data/gamemodes (any XML file there whose root is
    map)."""
    folder = os.path.join(run, "maps")
    names = ["./maps/" + n for n in sorted(os.listdir(folder)) if n.endswith(".xml")] if os.path.isdir(folder) else []
    for base, _, files in sorted(os.walk(os.path.join(run, "data", "gamemodes"))):
        for n in sorted(files):
            full = os.path.join(base, n)
            if not n.endswith(".xml"):
                continue
            try:
                if ET.parse(full).getroot().tag == "map":
                    names.append("./" + os.path.relpath(full, run))
            except ET.ParseError:
                pass  # no map that can be judged; the content check reports bad XML
    return names


class ArenaChecker:
    def __init__(self, run, graphs=False):
        self.run = os.path.abspath(run)
        self.graphs = graphs
        self.problems = []
        self.images = {}
        self.columns = {}
        self.ship_hulls = None

    def problem(self, text):
        self.problems.append(text)

    def image(self, path):
        """The picture that a map names ("./maps/..."), or None when it cannot be read."""
        if path not in self.images:
            full = os.path.join(self.run, path[2:] if path.startswith("./") else path)
            try:
                self.images[path] = read_png(full)
            except (OSError, ValueError, KeyError, TypeError, zlib.error) as e:
                self.images[path] = None
                self.problem("cannot read %s: %s" % (path, e))
        return self.images[path]

    def check_all(self):
        """Every map of the run folder (map_files). Answers their paths."""
        names = map_files(self.run)
        for where in names:
            self.check_map(where)
        return names

    def check_map(self, where):
        """The map file at where ("./maps/a.xml"); its foreground lies beside it."""
        try:
            root = ET.parse(os.path.join(self.run, where[2:])).getroot()
        except ET.ParseError as e:
            self.problem("%s does not parse: %s" % (where, e))
            return
        if root.tag != "map":
            return
        head, image, elements = root.find("name"), root.find("image"), root.find("map_elements")
        if head is None or image is None or elements is None:
            self.problem("%s needs name, image and map_elements" % where)
            return
        key = int(head.get("alpha", "0") or 0)
        picture = os.path.dirname(where) + "/" + image.get("fg", "")
        fg = self.image(picture)
        if fg is None:
            return
        w, h, pixels = fg
        if (w, h) != (SCREEN_W, SCREEN_H):
            self.problem("%s: the foreground is %dx%d, the map is drawn at 1024x768" % (where, w, h))
            return
        keyed = sum(1 for v in pixels if key and v == key)
        if keyed:
            self.problem("%s: %d wall pixels have the colour key's colour and become holes" % (where, keyed))
        wall = bytearray(1 if (v >> 24) and not (key and v == key) else 0 for v in pixels)
        self.check_sprites(where, elements, wall)
        self.check_spawns(where, elements, wall)
        if self.graphs:
            self.check_graph(where, picture, wall)

    def check_sprites(self, where, elements, wall):
        for element in elements:
            kind = element.tag
            if kind not in ("fg_anim", "bg_anim", "obsticle"):
                continue
            what = "%s <%s image=%r>" % (where, kind, element.get("image", ""))
            picture = self.image(element.get("image", ""))
            if picture is None:
                continue
            pw, ph, pixels = picture
            width, height = as_int(element, "width"), as_int(element, "height")
            if (width, height) != (pw, ph):
                self.problem("%s: width x height %dx%d, the picture is %dx%d" % (what, width, height, pw, ph))
            frame_w = as_int(element, "framewidth")
            if frame_w == 0 and kind != "bg_anim":
                frame_w = width
            frame_h = as_int(element, "frameheight") or height
            if frame_w <= 0 or width % frame_w or height % frame_h:
                self.problem("%s: frames of %dx%d do not divide the picture (a background animation "
                             "needs a frame width)" % (what, frame_w, frame_h))
            key = (int(element.get("alpha", "0") or 0) if kind == "obsticle"
                   else COLOUR_KEYS.get(element.get("alpha"), COLOUR_KEYS["BLACK"]))
            keyed = sum(1 for v in pixels if key and v == key)
            if keyed:
                self.problem("%s: %d opaque pixels have the colour key's colour and become holes" % (what, keyed))
            scale = (as_int(element, "scaleX"), as_int(element, "scaleY"))
            if kind == "bg_anim" and 0 in scale:
                self.problem("%s: scale %dx%d draws nothing" % (what, scale[0], scale[1]))
            if kind == "obsticle":
                if frame_w != width or frame_h != height:
                    self.problem("%s: an obstacle stamps its whole picture into the walls, so it has "
                                 "one frame" % what)
                x0, y0 = as_int(element, "coordX"), as_int(element, "coordY")
                for y in range(ph):
                    for x in range(pw):
                        v = pixels[y * pw + x]
                        if (v >> 24) and not (key and v == key):
                            sx, sy = x0 + x, y0 + y
                            if 0 <= sx < SCREEN_W and 0 <= sy < SCREEN_H:
                                wall[sy * SCREEN_W + sx] = 1
            else:
                if element.get("alpha") not in COLOUR_KEYS:
                    self.problem("%s: alpha %r is not a colour-key name" % (what, element.get("alpha")))
                if element.get("behave", "BEHAVE_WAIT") not in BEHAVIOURS:
                    self.problem("%s: behave %r is not a behaviour name" % (what, element.get("behave")))

    def check_graph(self, where, picture, wall):
        """The map's AI-node graph, named as the game names it: the picture's path with its last
        three characters made "ain"."""
        path = picture[:-3] + "ain"
        try:
            root = ET.parse(os.path.join(self.run, path[2:])).getroot()
        except (OSError, ET.ParseError) as e:
            self.problem("%s: its AI-node graph %s does not read: %s" % (where, path, e))
            return
        nodes = root.findall("AINode") if root.tag == "NodeList" else []
        if not nodes:
            self.problem("%s: its AI-node graph %s holds no node" % (where, path))
        for i, node in enumerate(nodes):
            x, y = as_int(node, "x"), as_int(node, "y")
            if as_int(node, "id") != i:
                self.problem("%s: AI node %d of %s has the id %s" % (where, i, path, node.get("id")))
            if not (0 <= x < SCREEN_W and 0 <= y < SCREEN_H) or wall[y * SCREEN_W + x]:
                self.problem("%s: AI node %d of %s at (%d, %d) is not on free space" % (where, i, path, x, y))
            for link in node.findall("AIChild"):
                to = as_int(link, "id")
                if to == i or not 0 <= to < len(nodes):
                    self.problem("%s: AI node %d of %s links to %d, no other node of the graph"
                                 % (where, i, path, to))

    def free_disc(self, wall, cx, cy, r):
        """The first wall pixel within r of (cx, cy), (x, y) or None; outside the screen counts."""
        if cx - r < 0 or cy - r < 0 or cx + r >= SCREEN_W or cy + r >= SCREEN_H:
            return ("screen edge",)
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and wall[y * SCREEN_W + x]:
                    return (x, y)
        return None

    def wall_from(self, wall, column, row):
        """The first wall row at or below row in the column, or NO_WALL when there is none; a
        column off the screen has none. Each column is read once."""
        if not 0 <= column < SCREEN_W:
            return NO_WALL
        below = self.columns.get(column)
        if below is None:
            below, first = [NO_WALL] * (SCREEN_H + 1), NO_WALL
            for r in range(SCREEN_H - 1, -1, -1):
                if wall[r * SCREEN_W + column]:
                    first = r
                below[r] = first
            self.columns[column] = below
        return below[max(0, min(row, SCREEN_H))]

    def hulls(self):
        """Each ship's hull as its picture's first frame shows it: (column, top row, bottom row) of
        every column that has a solid pixel."""
        if self.ship_hulls is None:
            self.ship_hulls = []
            for path in SHIP_PICTURES:
                picture = self.image(path)
                if picture is None:
                    continue
                w, _, pixels = picture
                hull = []
                for x in range(min(w, SHIP_W)):
                    rows = [y for y in range(SHIP_H) if (pixels[y * w + x] >> 24) and pixels[y * w + x] != SHIP_KEY]
                    if rows:
                        hull.append((x, rows[0], rows[-1]))
                self.ship_hulls.append((path, hull))
        return self.ship_hulls

    def hull_free(self, wall, hull, x, y):
        """Whether the hull with its frame's top-left corner at (x, y) covers no wall pixel."""
        return all(self.wall_from(wall, x + c, y + top) > y + bottom for c, top, bottom in hull)

    def drop_room(self, wall, hull, x, y, most):
        """How far the free hull at (x, y) can be let down before it meets a wall, most + 1 when
        nothing lies within most."""
        return min([most + 1] + [self.wall_from(wall, x + c, y + bottom + 1) - (y + bottom + 1)
                                 for c, _, bottom in hull])

    def lands_on_floor(self, wall, hull, x, y, most):
        """Where the hull let go with its frame at (x, y) first meets the walls, within most pixels
        below: (drop, True) on a floor that holds it there, (drop, False) on a slope or an edge it
        slides or tips off; None when nothing lies within reach. The physics' reading of what
        bears a ship: moved 12 pixels and 3 to each side from where it lies, the walls there
        fall away no faster than 45 degrees."""
        drop = self.drop_room(wall, hull, x, y, most)
        if drop > most:
            return None
        lying = y + drop

        def fall_over(across):
            if not self.hull_free(wall, hull, x + across, lying):
                return -1  # the walls rise there, or something stands in the way
            return self.drop_room(wall, hull, x + across, lying, 3 * SLIDE_SPAN)

        for way in (-1, 1):
            fall = fall_over(way * SLIDE_SPAN)
            if fall <= SLIDE_SPAN:
                near = fall_over(way * SLIDE_SPAN // 4)
                fall = max(fall, 4 * near)
            if fall > SLIDE_SPAN:
                return drop, False
        return drop, True

    def floor_below(self, wall, x, y):
        """Whether a ship let go with its top-left corner at (x, y) lands: some wall pixel under
        the middle half of its columns, no lower than where its bottom row stands as its top edge
        reaches the wrap."""
        bottom = y + SHIP_H - 1
        lowest = min(SHIP_WRAP + SHIP_H - 1, SCREEN_H - 1)
        for column in range(max(0, x + SHIP_W // 4), min(SCREEN_W, x + SHIP_W - SHIP_W // 4)):
            for row in range(max(0, bottom + 1), lowest + 1):
                if wall[row * SCREEN_W + column]:
                    return True
        return False

    def check_spawns(self, where, elements, wall):
        self.columns = {}  # the walls below, read anew for each map
        ships = [(as_int(e, "coordX"), as_int(e, "coordY")) for e in elements.findall("spawn_point")]
        needed = next((n for folder, n in SHIPS_NEEDED.items() if where.startswith(folder)),
                      SHIPS_NEEDED_ELSEWHERE)
        if len(ships) < needed:
            self.problem("%s: %d ship spawn points, %d needed" % (where, len(ships), needed))
        for x, y in ships:
            cx, cy = x + SHIP_PIVOT[0], y + SHIP_PIVOT[1]
            hit = self.free_disc(wall, cx, cy, SHIP_CLEARANCE)
            if hit:
                self.problem("%s: ship spawn point (%d, %d) is within %d pixels of a wall at %s"
                             % (where, x, y, SHIP_CLEARANCE, hit))
            if not self.floor_below(wall, x, y):
                self.problem("%s: ship spawn point (%d, %d) has no floor below it: a ship let go there "
                             "falls through the wrap at %d" % (where, x, y, SHIP_WRAP))
            elif not hit and where.startswith(LYING_IN_SIGHT):
                self.check_lying_in_sight(where, wall, x, y)
        for i, a in enumerate(ships):
            for b in ships[i + 1:]:
                if abs(a[0] - b[0]) < SPAWN_APART and abs(a[1] - b[1]) < SPAWN_APART:
                    self.problem("%s: ship spawn points %s and %s are too close to tell apart" % (where, a, b))
        for e in elements.findall("powerup"):
            x, y, kind = as_int(e, "coordX"), as_int(e, "coordY"), e.get("type", "")
            if kind not in BONUS_TYPES:
                self.problem("%s: power-up type %r is not a bonus type" % (where, kind))
            hit = self.free_disc(wall, x + POWERUP_SIZE / 2, y + POWERUP_SIZE / 2, POWERUP_CLEARANCE)
            if hit:
                self.problem("%s: power-up spawn point (%d, %d) is within %d pixels of a wall at %s"
                             % (where, x, y, POWERUP_CLEARANCE, hit))
            elif kind in TRAPS:
                lying = self.lying_over(wall, x, y)
                if lying:
                    self.problem("%s: %s spawn point (%d, %d) is where a ship lies still, its frame at %s"
                                 % (where, kind, x, y, lying))

    def check_lying_in_sight(self, where, wall, x, y):
        """Every ship let go at the spawn point (x, y) comes to rest on a floor close enough below
        it for the spawn choice to see it there."""
        for path, hull in self.hulls():
            landing = self.lands_on_floor(wall, hull, x, y, REST_REACH)
            ship = os.path.basename(path)
            if landing is None:
                self.problem("%s: ship spawn point (%d, %d) lies more than %d pixels above the floor under %s: "
                             "lying there, the ship is out of sight of the next respawn" % (where, x, y, REST_REACH, ship))
                return
            if not landing[1]:
                self.problem("%s: ship spawn point (%d, %d) is over a slope steeper than 45 degrees under %s: "
                             "the ship slides away from it" % (where, x, y, ship))
                return

    def lying_over(self, wall, x, y):
        """The frame (x, y) of a ship lying still on a floor over the power-up square at (x, y),
        or None: every frame that covers the square's columns is let down from the highest place
        where it covers the square's rows."""
        for fx in range(x - SHIP_W + 1, x + POWERUP_SIZE):
            for fy in range(y - SHIP_H + 1, y + POWERUP_SIZE):
                if self.hull_free(wall, FRAME, fx, fy):
                    landing = self.lands_on_floor(wall, FRAME, fx, fy, y + POWERUP_SIZE - 1 - fy)
                    if landing and landing[1]:
                        return fx, fy + landing[0]
                    break
        return None


# --- self-test ------------------------------------------------------------------------------------

def self_test():
    """A tiny arena with planted faults; every one must be reported, the good parts must not."""
    failures = []
    with tempfile.TemporaryDirectory() as run:
        os.makedirs(os.path.join(run, "maps", "t"))
        key = 0xFF202020
        fg = [0] * (SCREEN_W * SCREEN_H)
        for y in range(SCREEN_H):                      # a wall: the left 200 columns
            for x in range(200):
                fg[y * SCREEN_W + x] = 0xFF808080
        for y in range(700, SCREEN_H):                 # a floor, open over x 880 to 1000
            for x in range(SCREEN_W):
                if not 880 <= x < 1000:
                    fg[y * SCREEN_W + x] = 0xFF808080
        for x in range(400, 461):                      # a slope steeper than 45 degrees on it
            for y in range(700 - 2 * (x - 400), 700):
                fg[y * SCREEN_W + x] = 0xFF808080
        fg[400 * SCREEN_W + 600] = key                 # one wall pixel in the colour key
        write_png(os.path.join(run, "maps", "a.png"), SCREEN_W, SCREEN_H, fg)
        # Every ship a flat hull, the width of its frame less two columns each side.
        hull = [0xFFFFFFFF if 2 <= x <= 50 and 5 <= y <= 28 else SHIP_KEY for y in range(SHIP_H) for x in range(SHIP_W)]
        for path in SHIP_PICTURES:
            os.makedirs(os.path.join(run, os.path.dirname(path[2:])), exist_ok=True)
            write_png(os.path.join(run, path[2:]), SHIP_W, SHIP_H, hull)
        write_png(os.path.join(run, "maps", "t", "strip.png"), 30, 10, [0xFFFFFFFF] * 300)
        write_png(os.path.join(run, "maps", "t", "box.png"), 20, 20, [0xFFFFFFFF] * 399 + [0xFF000000])
        with open(os.path.join(run, "maps", "a.xml"), "w") as f:
            f.write("""<map><name name="a" description="d" alpha="%d"/>
<image fg="a.png" bg="" alpha="0"/><map_elements>
<bg_anim image="./maps/t/strip.png" width="30" height="10" fps="5" scaleX="1" scaleY="1" alpha="BLACK"/>
<fg_anim image="./maps/t/strip.png" width="30" height="10" framewidth="7" alpha="PINK"/>
<obsticle image="./maps/t/strip.png" width="30" height="10" framewidth="10" coordX="700" coordY="100"/>
<obsticle image="./maps/t/box.png" width="20" height="20" framewidth="20" coordX="800" coordY="600"/>
<fg_anim image="./maps/t/box.png" width="20" height="20" framewidth="20" alpha="BLACK"/>
<spawn_point coordX="150" coordY="300"/>
<spawn_point coordX="500" coordY="640"/>
<spawn_point coordX="530" coordY="630"/>
<spawn_point coordX="780" coordY="580"/>
<spawn_point coordX="300" coordY="640"/>
<spawn_point coordX="900" coordY="300"/>
<spawn_point coordX="840" coordY="640"/>
<spawn_point coordX="380" coordY="574"/>
<spawn_point coordX="600" coordY="500"/>
<powerup type="GOLD" coordX="400" coordY="100"/>
<powerup type="FUEL_BONUS" coordX="190" coordY="100"/>
<powerup type="HEALTH_BONUS" coordX="400" coordY="500"/>
<powerup type="BOMB_BONUS" coordX="700" coordY="660"/>
<powerup type="BOMB_BONUS" coordX="650" coordY="300"/>
<powerup type="HEALTH_BONUS" coordX="260" coordY="660"/>
</map_elements></map>""" % key)
        # A game mode's own map, beside its picture under ./data/gamemodes: found and checked too.
        os.makedirs(os.path.join(run, "data", "gamemodes", "m"))
        write_png(os.path.join(run, "data", "gamemodes", "m", "m.png"), SCREEN_W, SCREEN_H, fg)
        with open(os.path.join(run, "data", "gamemodes", "m", "m.xml"), "w") as f:
            f.write("""<map><name name="m" alpha="%d"/><image fg="m.png" bg="" alpha="0"/><map_elements>
<spawn_point coordX="300" coordY="300"/><spawn_point coordX="500" coordY="300"/>
<spawn_point coordX="700" coordY="300"/><spawn_point coordX="160" coordY="500"/>
</map_elements></map>""" % key)
        with open(os.path.join(run, "data", "gamemodes", "m", "settings.xml"), "w") as f:
            f.write("<mode/>")
        # The first map's graph: a sound node, one numbered out of order, one in the wall, one
        # linking past the graph's end; the mode's map has none.
        with open(os.path.join(run, "maps", "a.ain"), "w") as f:
            f.write("""<NodeList><AINode id="0" x="400" y="400"><AIChild id="1" cost="1"/></AINode>
<AINode id="7" x="600" y="400"/><AINode id="2" x="100" y="400"/>
<AINode id="3" x="600" y="600"><AIChild id="9" cost="1"/></AINode></NodeList>""")
        plain = ArenaChecker(run)
        plain.check_all()
        if any("AI node" in p for p in plain.problems):
            failures.append("graphs checked without --graphs:\n" + "\n".join(plain.problems))
        checker = ArenaChecker(run, graphs=True)
        checker.check_all()
        found = "\n".join(checker.problems)
        expected = ["AI node 1 of ./maps/a.ain has the id 7", "AI node 2 of ./maps/a.ain at (100, 400)",
                    "AI node 3 of ./maps/a.ain links to 9",
                    "./data/gamemodes/m/m.xml: its AI-node graph ./data/gamemodes/m/m.ain does not read",
                    "1 wall pixels have the colour key", "1 opaque pixels have the colour key", "bg_anim image='./maps/t/strip.png'>: frames",
                    "fg_anim image='./maps/t/strip.png'>: frames", "alpha 'PINK'",
                    "obstacle stamps its whole picture", "spawn point (150, 300)",
                    "(500, 640) and (530, 630)", "spawn point (780, 580)", "'GOLD'",
                    "power-up spawn point (190, 100)", "./data/gamemodes/m/m.xml: ship spawn point (160, 500)",
                    "ship spawn point (900, 300) has no floor below it",
                    "ship spawn point (380, 574) is over a slope steeper than 45 degrees",
                    "ship spawn point (600, 500) lies more than %d pixels above the floor" % REST_REACH,
                    "BOMB_BONUS spawn point (700, 660) is where a ship lies still",
                    "./data/gamemodes/m/m.xml: 1 wall pixels"]
        for text in expected:
            if text not in found:
                failures.append("not reported: %s" % text)
        # Over a flat floor, at the clearance and with a column of the hull over the open shaft; a
        # game mode's start high over its floor; a bomb in the air, a health bonus on the floor.
        for text in ("spawn point (300, 640)", "spawn point (840, 640)", "m.xml: ship spawn point (300, 300)",
                     "power-up spawn point (400, 500)", "(650, 300)", "(260, 660)",
                     "bg_anim image='./maps/t/strip.png'>: scale"):
            if text in found:
                failures.append("reported although fine: %s" % text)
        if len(checker.problems) != len(expected):
            failures.append("expected %d problems, got:\n%s" % (len(expected), found))
    for f in failures:
        print(f)
    print("arena check self-test: %s" % ("%d failures" % len(failures) if failures else "all good"))
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description="Checks the arenas under ./maps of a run folder.")
    parser.add_argument("--run", default="build/run", help="the run folder")
    parser.add_argument("--graphs", action="store_true", help="each map has its AI-node graph beside it")
    parser.add_argument("--self-test", action="store_true", help="check the check on planted faults")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    checker = ArenaChecker(args.run, args.graphs)
    names = checker.check_all()
    for p in checker.problems:
        print(p)
    print("arena check: %d maps, %s" % (len(names), "%d problems" % len(checker.problems)
                                        if checker.problems else "all good"))
    return 1 if checker.problems or not names else 0


if __name__ == "__main__":
    sys.exit(main())
