#!/usr/bin/env python3
"""Draws each arena of the run folder as the game shows it, with its spawn points marked.

Back to front, as the game draws a frame: the clear colour (the map's colour key), the background
animations, the foreground, the obstacles, the foreground animations (each at its first frame);
then, on top, the ship spawn points (the ship's 53 x 31 box, numbered, with its turning circle)
and the power-up spawn points (a 32 x 32 box lettered by bonus type). One PNG per map (the level list's under ./maps and the game modes' own under
./data/gamemodes), written to build/arena_<name>.png; --clean leaves the markers out. Needs ImageMagick's convert.

usage: tools/preview_arenas.py [--run build/run] [--out build] [--clean]
"""

import argparse
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

LETTERS = {"HEALTH_BONUS": ("H", "#5fe07c"), "FUEL_BONUS": ("F", "#ffa12e"),
           "SPECIAL_BONUS": ("S", "#ffc53d"), "FREEZE_BONUS": ("Z", "#8fe3ff"),
           "BOMB_BONUS": ("B", "#ff4f4f"), "CALTROP_BONUS": ("C", "#ff4f4f"),
           "CALTROP1_BONUS": ("C", "#ff4f4f")}


def num(e, name):
    try:
        return int(float(e.get(name, "0") or 0))
    except ValueError:
        return 0


def layer(run, e, bg):
    """convert arguments that paint one animation or obstacle at its place, first frame only."""
    path = os.path.join(run, e.get("image", "")[2:])
    w, h = num(e, "width"), num(e, "height")
    fw = num(e, "framewidth") or (0 if bg else w)
    fh = num(e, "frameheight") or h
    if not os.path.isfile(path) or fw <= 0:
        return []
    sx, sy = num(e, "scaleX"), num(e, "scaleY")
    if not bg and (sx == 0 or sy == 0):
        sx = sy = 1
    resize = [] if (sx, sy) == (1, 1) else ["-resize", "%dx%d!" % (fw * sx, fh * sy)]
    return (["(", path, "-crop", "%dx%d+0+0" % (fw, fh), "+repage"] + resize +
            [")", "-geometry", "+%d+%d" % (num(e, "coordX"), num(e, "coordY")), "-composite"])


def preview(run, xml_path, out, clean):
    root = ET.parse(xml_path).getroot()
    key = int(root.find("name").get("alpha", "0") or 0)
    clear = "#%06x" % (key & 0xFFFFFF)
    elements = root.find("map_elements")
    args = ["convert", "-size", "1024x768", "xc:" + clear]
    for e in elements.findall("bg_anim"):
        args += layer(run, e, True)
    # The foreground lies beside its map file: ./maps for the level list's maps, the mode's own
    # folder for a game mode's map.
    args += [os.path.join(os.path.dirname(xml_path), root.find("image").get("fg")), "-geometry", "+0+0", "-composite"]
    for e in elements.findall("obsticle"):
        args += layer(run, e, False)
    for e in elements.findall("fg_anim"):
        args += layer(run, e, False)
    if not clean:
        draw = []
        for i, e in enumerate(elements.findall("spawn_point")):
            x, y = num(e, "coordX"), num(e, "coordY")
            draw += ["-fill", "none", "-stroke", "#ffc53d", "-strokewidth", "2",
                     "-draw", "rectangle %d,%d %d,%d" % (x, y, x + 53, y + 31),
                     "-strokewidth", "1", "-draw", "circle %d,%d %d,%d" % (x + 26, y + 15, x + 26 + 44, y + 15),
                     "-stroke", "none", "-fill", "#ffc53d", "-pointsize", "20",
                     "-draw", "text %d,%d 'P%d'" % (x + 14, y + 23, i + 1)]
        for e in elements.findall("powerup"):
            x, y = num(e, "coordX"), num(e, "coordY")
            letter, colour = LETTERS.get(e.get("type"), ("?", "#ffffff"))
            draw += ["-fill", "none", "-stroke", colour, "-strokewidth", "2",
                     "-draw", "rectangle %d,%d %d,%d" % (x, y, x + 32, y + 32),
                     "-stroke", "none", "-fill", colour, "-pointsize", "20",
                     "-draw", "text %d,%d '%s'" % (x + 9, y + 24, letter)]
        args += draw
    args.append(out)
    subprocess.run(args, check=True)


def main():
    parser = argparse.ArgumentParser(description="Previews the arenas with their spawn points.")
    parser.add_argument("--run", default="build/run")
    parser.add_argument("--out", default="build")
    parser.add_argument("--clean", action="store_true", help="no spawn markers")
    args = parser.parse_args()
    for xml_path in map_files(args.run):
        name = os.path.basename(xml_path)[:-4]
        out = os.path.join(args.out, "arena_%s%s.png" % (name, "_clean" if args.clean else ""))
        preview(args.run, xml_path, out, args.clean)
        print(out)
    return 0


def map_files(run):
    """Every map file of the run folder: the level list's under ./maps, then the game modes' own
    under ./data/gamemodes (any XML there whose root is map)."""
    folder = os.path.join(run, "maps")
    found = [os.path.join(folder, n) for n in sorted(os.listdir(folder)) if n.endswith(".xml")]
    for base, _, names in sorted(os.walk(os.path.join(run, "data", "gamemodes"))):
        for n in sorted(names):
            path = os.path.join(base, n)
            if n.endswith(".xml") and ET.parse(path).getroot().tag == "map":
                found.append(path)
    return found


if __name__ == "__main__":
    sys.exit(main())
