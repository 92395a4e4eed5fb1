#!/usr/bin/env python3
"""Checks the run folder's content the way the game will meet it on Linux.

  - every XML file parses;
  - every file that a data file names ("./data/...", "./maps/..." or "./AI/..." as an attribute
    value, and a map's foreground `fg` under ./maps) exists with exactly that spelling;
  - every file in the manifests exists, and a PNG listed with a size has that size;
  - every PNG is a PNG and every Ogg file is Vorbis at 44100 Hz;
  - with --sources: the content sources hold no binary file;
  - with --fonts: fontconfig gives Liberation Sans for the game's face "Arial".

A manifest lists the files the code names, one a line: a path as the game spells it, optionally
followed by the picture's size, e.g. "./data/TimeFont/0.png 17x19". "#" starts a comment.
Every problem is printed with the file it concerns; the exit code is 1 when there is any.
"""

import argparse
import ctypes
import ctypes.util
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET

NAMED_PATH = re.compile(r"\./(data|maps|AI)/.*\.[A-Za-z0-9]+")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def ogg_rate(path):
    with open(path, "rb") as f:
        head = f.read(512)
    at = head.find(b"\x01vorbis")
    if not head.startswith(b"OggS") or at < 0 or len(head) < at + 16:
        return None
    return struct.unpack("<I", head[at + 12:at + 16])[0]


def other_spelling(run, rel):
    """The file that matches rel when case is ignored, or None."""
    here = run
    found = []
    for part in rel.split("/"):
        try:
            names = os.listdir(here)
        except OSError:
            return None
        match = part if part in names else next((n for n in names if n.lower() == part.lower()), None)
        if match is None:
            return None
        found.append(match)
        here = os.path.join(here, match)
    return "./" + "/".join(found) if os.path.isfile(here) else None


class Checker:
    def __init__(self, run):
        self.run = os.path.abspath(run)
        self.problems = []

    def problem(self, text):
        self.problems.append(text)

    def files(self):
        for folder, dirs, names in os.walk(self.run):
            dirs.sort()
            for name in sorted(names):
                yield os.path.relpath(os.path.join(folder, name), self.run).replace(os.sep, "/")

    def expect(self, path, named_by):
        """path as the game spells it ("./data/x.png") must be a file of the run folder."""
        rel = path[2:] if path.startswith("./") else path
        if ".." in rel.split("/"):
            self.problem("path leaves the run folder: %s (named by %s)" % (path, named_by))
            return False
        if os.path.isfile(os.path.join(self.run, rel)):
            return True
        text = "missing: %s (named by %s)" % (path, named_by)
        near = other_spelling(self.run, rel)
        if near:
            text += "; a file spelled %s exists, but Linux tells them apart" % near
        self.problem(text)
        return False

    def check_run_folder(self):
        for rel in self.files():
            lower = rel.lower()
            full = os.path.join(self.run, rel)
            if lower.endswith(".xml"):
                self.check_xml(rel, full)
            elif lower.endswith(".png") and png_size(full) is None:
                self.problem("not a PNG: ./%s" % rel)
            elif lower.endswith(".ogg"):
                rate = ogg_rate(full)
                if rate != 44100:
                    self.problem("not 44100 Hz Ogg Vorbis: ./%s (%s)"
                                 % (rel, "%d Hz" % rate if rate else "no Vorbis header"))

    def check_xml(self, rel, full):
        try:
            root = ET.parse(full).getroot()
        except ET.ParseError as e:
            self.problem("XML does not parse: ./%s: %s" % (rel, e))
            return
        for element in root.iter():
            for name, value in element.attrib.items():
                where = "./%s, <%s %s>" % (rel, element.tag, name)
                if value.startswith(".\\"):
                    self.problem("backslash path %r in %s: write it with '/'" % (value, where))
                elif NAMED_PATH.fullmatch(value):
                    self.expect(value, where)
        # A map in ./maps names its foreground image relative to ./maps; the game finds the map's
        # XML from that image's name, so the two must share their base name.
        if root.tag == "map" and rel.startswith("maps/") and rel.count("/") == 1:
            image = root.find("image")
            fg = image.get("fg", "") if image is not None else ""
            if fg:
                if self.expect("./maps/" + fg, "./%s, <image fg>" % rel) and not (
                        re.fullmatch(r"[^/]*\.[A-Za-z0-9]{3}", fg) and fg[:-4] == rel[5:-4]):
                    self.problem("./%s: its foreground %r must be <same name>.<3-letter extension>"
                                 % (rel, fg))

    def check_manifest(self, manifest):
        with open(manifest, encoding="utf-8") as f:
            lines = f.read().splitlines()
        for number, line in enumerate(lines, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            where = "%s line %d" % (os.path.basename(manifest), number)
            size = re.fullmatch(r"(\d+)x(\d+)", words[1]) if len(words) == 2 else None
            if not words[0].startswith("./") or len(words) > 2 or (len(words) == 2 and not size):
                self.problem("%s: write a path starting with ./ and an optional WIDTHxHEIGHT: %r"
                             % (where, line))
                continue
            if not self.expect(words[0], where) or not size:
                continue
            want = (int(size.group(1)), int(size.group(2)))
            got = png_size(os.path.join(self.run, words[0][2:]))
            if got != want:
                self.problem("wrong size: %s is %s, %s wants %dx%d"
                             % (words[0], "%dx%d" % got if got else "not a PNG", where, *want))

    def check_sources(self, sources):
        root = os.path.abspath(sources)
        for folder, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if d != "__pycache__"]
            for name in names:
                full = os.path.join(folder, name)
                with open(full, "rb") as f:
                    data = f.read()
                try:
                    data.decode("utf-8")
                    binary = b"\0" in data
                except UnicodeDecodeError:
                    binary = True
                if binary:
                    self.problem("binary file in the content sources: %s (make it from text)"
                                 % os.path.relpath(full, os.path.dirname(root)))

    def check_fonts(self):
        """The game asks fontconfig for "Arial" at normal weight and at weight 600 (semibold)."""
        name = ctypes.util.find_library("fontconfig")
        if not name:
            self.problem("fontconfig is not installed (libfontconfig1)")
            return
        fc = ctypes.CDLL(name)
        fc.FcInitLoadConfigAndFonts.restype = ctypes.c_void_p
        fc.FcNameParse.restype = ctypes.c_void_p
        fc.FcNameParse.argtypes = [ctypes.c_char_p]
        fc.FcConfigSubstitute.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int]
        fc.FcDefaultSubstitute.argtypes = [ctypes.c_void_p]
        fc.FcFontMatch.restype = ctypes.c_void_p
        fc.FcFontMatch.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.POINTER(ctypes.c_int)]
        fc.FcPatternGetString.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int,
                                          ctypes.POINTER(ctypes.c_char_p)]
        fc.FcPatternDestroy.argtypes = [ctypes.c_void_p]
        config = fc.FcInitLoadConfigAndFonts()
        for request, style in (("Arial", "Regular"), ("Arial:semibold", "Bold")):
            pattern = fc.FcNameParse(request.encode())
            fc.FcConfigSubstitute(config, pattern, 0)
            fc.FcDefaultSubstitute(pattern)
            result = ctypes.c_int()
            match = fc.FcFontMatch(config, pattern, ctypes.byref(result))
            got = {}
            for key in ("family", "style", "file"):
                value = ctypes.c_char_p()
                ok = match and fc.FcPatternGetString(match, key.encode(), 0, ctypes.byref(value)) == 0
                got[key] = value.value.decode() if ok else ""
            if match:
                fc.FcPatternDestroy(match)
            fc.FcPatternDestroy(pattern)
            if got["family"] != "Liberation Sans" or got["style"] != style or not os.path.isfile(got["file"]):
                self.problem('fontconfig gives %s %s (%s) for "%s", not Liberation Sans %s: '
                             "install fonts-liberation" % (got["family"] or "nothing", got["style"],
                                                           got["file"], request, style))


def main():
    parser = argparse.ArgumentParser(description="Checks the game's content in its run folder.")
    parser.add_argument("--run", help="the run folder to check")
    parser.add_argument("--manifest", action="append", default=[], help="a manifest (repeatable)")
    parser.add_argument("--sources", help="the content source folder, checked for binary files")
    parser.add_argument("--fonts", action="store_true", help="check that Arial resolves to Liberation Sans")
    args = parser.parse_args()
    checker = Checker(args.run or ".")
    if args.run:
        if not os.path.isdir(args.run):
            checker.problem("no run folder at %s" % args.run)
        else:
            checker.check_run_folder()
            for manifest in args.manifest:
                checker.check_manifest(manifest)
    if args.sources:
        checker.check_sources(args.sources)
    if args.fonts:
        checker.check_fonts()
    for p in checker.problems:
        print(p)
    print("content check: %s" % ("%d problems" % len(checker.problems) if checker.problems else "all good"))
    return 1 if checker.problems else 0


if __name__ == "__main__":
    sys.exit(main())
