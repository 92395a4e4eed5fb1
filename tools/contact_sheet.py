#!/usr/bin/env python3
"""Makes a contact sheet of the game's pictures, to judge the look at a glance.

The sheet starts with the style board (palette, the characters' colours and silhouettes, text,
buttons and panels as content/lib/quorvel_style.py draws them, and a line of the time font), then
shows every PNG of the run folder with its path and size: small pictures enlarged by whole
factors without smoothing, large ones reduced to fit, all over a checkerboard so transparency
shows. Needs rsvg-convert and ImageMagick's convert.

usage: tools/contact_sheet.py [--run build/run] [--out build/contact_sheet.png]
"""

import argparse
import base64
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "content", "lib"))
import quorvel_style as S  # noqa: E402

SHEET_W = 1400
MAX_W, MAX_H = 320, 240   # the largest a picture is shown
LABEL_H = 36
SHOWN = 128               # small pictures are enlarged to about this size


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24]) if head.startswith(b"\x89PNG") else None


def embed(path, x, y, w, h):
    with open(path, "rb") as f:
        data = base64.b64encode(f.read()).decode()
    return ('<image x="%d" y="%d" width="%d" height="%d" href="data:image/png;base64,%s"/>'
            % (x, y, w, h, data))


def shown_copy(path, scratch, index, factor=None):
    """The picture at the size it is shown: enlarged by a whole factor to about 128 pixels,
    or reduced to fit when it is larger than the tile."""
    w, h = png_size(path)
    if factor is None:
        factor = max(1, min(SHOWN // max(w, h), MAX_W // w, MAX_H // h))
    if w <= MAX_W and h <= MAX_H:
        size = (w * factor, h * factor)
        scaling = ["-scale", "%d%%" % (factor * 100)]
    else:
        ratio = min(MAX_W / w, MAX_H / h)
        size = (max(1, int(w * ratio)), max(1, int(h * ratio)))
        scaling = ["-resize", "%dx%d!" % size]
    out = os.path.join(scratch, "%d.png" % index)
    subprocess.run(["convert", path, *scaling, "PNG32:" + out], check=True)
    return out, size, factor


def board():
    """The style board: everything here comes straight from quorvel_style."""
    parts, y = [], 20
    parts.append(S.text(20, y + 28, "Quorvel style board", 30, anchor="start"))
    y += 56
    for i, (name, colour) in enumerate(S.PALETTE):
        x = 20 + i * 104
        parts.append('<rect x="%d" y="%d" width="96" height="56" rx="6" fill="%s" stroke="%s" stroke-width="2"/>'
                     % (x, y, colour, S.HAZE))
        parts.append(S.text(x, y + 74, name, 13, anchor="start", fill=S.PAPER))
        parts.append(S.text(x, y + 90, colour, 13, anchor="start", fill=S.MIST, weight="normal"))
    y += 112
    for i, c in enumerate(S.CHARACTERS + [S.ROBOT]):
        x = 20 + i * 150
        parts.append(S.panel(x, y, 142, 196))
        parts.append(S.text(x + 71, y + 30, c.key, 18, fill=c.main))
        parts.append('<g transform="translate(%d %d) scale(2)">%s</g>' % (x + 18, y + 42, S.ship_silhouette(c.key)))
        parts.append('<g transform="translate(%d %d)">%s</g>' % (x + 18, y + 112, S.ship_silhouette(c.key)))
        parts.append('<rect x="%d" y="%d" width="53" height="31" fill="%s"/>' % (x + 76, y + 112, S.MIST))
        parts.append('<g transform="translate(%d %d)">%s</g>' % (x + 76, y + 112, S.ship_silhouette(c.key)))
        for j, colour in enumerate((c.main, c.light, c.dark, c.trim)):
            parts.append('<rect x="%d" y="%d" width="24" height="24" rx="4" fill="%s" stroke="%s"/>'
                         % (x + 18 + j * 28, y + 156, colour, S.INK))
    y += 214
    parts.append(S.panel(20, y, 560, 230))
    parts.append(S.text(44, y + 46, "MAIN MENU", 32, anchor="start", fill=S.AMBER, outline=S.INK))
    parts.append(S.text(44, y + 84, "Normal text: Arial 16 pt (21 px), as the game draws it",
                        S.TEXT_NORMAL_PX, anchor="start"))
    parts.append(S.text(44, y + 110, "Small text: Arial 13 pt (17 px), for help lines and lists",
                        S.TEXT_SMALL_PX, anchor="start", fill=S.MIST))
    parts.append(S.button(44, y + 140, 230, 52, "VERSUS", focused=True))
    parts.append(S.button(294, y + 140, 230, 52, "OPTIONS"))
    parts.append('<rect x="600" y="%d" width="%d" height="230" rx="12" fill="%s"/>' % (y, SHEET_W - 620, S.NIGHT))
    for k, (label, colour) in enumerate((("HEALTH", S.GO), ("FUEL", S.FUEL), ("LOW", S.DANGER), ("SHIELD", S.SHIELD))):
        by = y + 24 + k * 34
        parts.append(S.text(620, by + 17, label, 15, anchor="start", fill=S.MIST))
        parts.append('<rect x="700" y="%d" width="220" height="20" rx="10" fill="%s" stroke="%s" stroke-width="2"/>'
                     % (by, S.SLATE, S.INK))
        parts.append('<rect x="702" y="%d" width="%d" height="16" rx="8" fill="%s"/>' % (by + 2, 200 - k * 40, colour))
    return parts, y + 250


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--run", default=os.path.join(ROOT, "build", "run"))
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "contact_sheet.png"))
    args = parser.parse_args()
    pictures = []
    for folder, dirs, names in os.walk(args.run):
        dirs.sort()
        for name in sorted(names):
            if name.lower().endswith(".png"):
                full = os.path.join(folder, name)
                if png_size(full):
                    pictures.append((os.path.relpath(full, args.run), full))

    parts, y = board()
    glyphs = os.path.join(args.run, "data", "TimeFont")
    with tempfile.TemporaryDirectory() as scratch:
        if os.path.isdir(glyphs):
            # Clock and counter texts as the renderer lays them out: glyphs 17 pixels apart.
            names = {":": "Colon", "-": "Negative"}
            row_y = y - 236
            for sample in ("12:34", "-0:05", "150"):
                files = [os.path.join(glyphs, names.get(ch, ch) + ".png") for ch in sample]
                if not all(os.path.isfile(f) for f in files):
                    continue
                joined = os.path.join(scratch, "time%d.png" % row_y)
                subprocess.run(["convert", *files, "+append", "+repage", "PNG32:" + joined], check=True)
                parts.append(embed(joined, 940, row_y + 19, *png_size(joined)))
                big, size, _ = shown_copy(joined, scratch, row_y, factor=3)
                parts.append(embed(big, 1040, row_y, *size))
                row_y += size[1] + 16

        x, row_h = 20, 0
        for i, (rel, full) in enumerate(pictures):
            shown, (w, h), factor = shown_copy(full, scratch, i)
            tile_w = max(w, 200) + 16
            if x + tile_w > SHEET_W - 20 and x > 20:
                x, y = 20, y + row_h + 16
                row_h = 0
            parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="url(#checker)"/>' % (x, y, w, h))
            parts.append(embed(shown, x, y, w, h))
            ow, oh = png_size(full)
            note = "%dx%d" % (ow, oh) + (" (x%d)" % factor if factor > 1 else "")
            parts.append(S.text(x, y + h + 15, rel, 13, anchor="start", fill=S.PAPER, weight="normal"))
            parts.append(S.text(x, y + h + 31, note, 13, anchor="start", fill=S.MIST, weight="normal"))
            x += tile_w
            row_h = max(row_h, h + LABEL_H)
        height = y + row_h + 20
        checker = ('<defs><pattern id="checker" width="16" height="16" patternUnits="userSpaceOnUse">'
                   '<rect width="16" height="16" fill="%s"/><rect width="8" height="8" fill="%s"/>'
                   '<rect x="8" y="8" width="8" height="8" fill="%s"/></pattern></defs>'
                   % (S.STEEL, S.HAZE, S.HAZE))
        background = '<rect width="100%%" height="100%%" fill="%s"/>' % S.NIGHT
        sheet = os.path.join(scratch, "sheet.svg")
        with open(sheet, "w") as f:
            f.write(S.svg(SHEET_W, height, checker + background + "\n".join(parts)))
        os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
        subprocess.run(["rsvg-convert", "-f", "png", "-o", args.out, sheet], check=True)
    print("contact sheet: %s (%d pictures)" % (args.out, len(pictures)))


if __name__ == "__main__":
    main()
