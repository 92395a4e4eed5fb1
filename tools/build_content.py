#!/usr/bin/env python3
"""Turns the content sources into the files the game reads, redoing only what changed.

    content/data, content/maps, content/AI   copied as they are to <run>/data, <run>/maps, <run>/AI
    content/art/<path>.svg                   rendered to the PNG <run>/<path>
    content/art/<path>.svg.py                prints one SVG on stdout, rendered to <run>/<path>
    content/art/<dir>/<any>.svgs.py          writes several <file>.svg into the folder given as its
                                             argument; each renders to <run>/<dir>/<file less .svg>
    content/sound/<path>.sox                 a sox recipe, rendered to <run>/<path>.ogg
    content/sound/<path>.sox.py              prints a recipe on stdout, rendered the same way
    content/lib/*.py                         helpers the generators import

A PNG is exactly as large as its SVG's width and height (whole pixels). A sound is 16-bit
44100 Hz Ogg Vorbis. content/README.md describes the formats; this file is their reference.

Each source has a key: a hash of its text, its path and, for what is rendered, this script, the
tools it needs and (for generators) content/lib. A source whose key is unchanged and whose outputs all exist is skipped.
Outputs of sources that are gone are deleted, so the run folder never keeps a file that the
sources no longer make.

No build writes over, or deletes, a file the player saved: a copied file that differs from the
new one and that the build has no record of writing there is the player's (a map the editor
saved, a display layout, or one the player saved before a later version ships a map of that name).
It stays; the new file goes beside it as <file>.shipped, a name the game does not load, with one
line of build output naming both. One that holds the new file already is simply the build's.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

COPIED_FOLDERS = ("data", "maps", "AI")
# Put after the name of a file the player saved, for the build's new one beside it.
BESIDE = ".shipped"
RATE = 44100


class ContentError(Exception):
    pass


def sha(*parts):
    h = hashlib.sha256()
    for part in parts:
        if isinstance(part, str):
            part = part.encode()
        h.update(len(part).to_bytes(8, "little"))
        h.update(part)
    return h.hexdigest()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def players_own(out, made):
    """Whether a run-folder file is the players' own: one whose shipped values the build now makes
    in a "shipped" folder beside it. The game writes such a file (settings, bindings, records); an
    older build that made it in place must not take the player's copy away with it."""
    folder, name = os.path.split(out)
    return os.path.join(folder, "shipped", name) in made


def write_atomic(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp-content"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def by_record(wrote, digest=sha):
    """How a build tells its own run-folder file from the player's, the one rule of every build
    script: by its record of what it wrote there (wrote, as digest gives it; None when it has no
    record). The test of a file's bytes that place and forget take, None for no record: a file the
    build has no record of writing is the player's."""
    return None if wrote is None else (lambda have: digest(have) == wrote)


def place(run, rel, data, ours, label):
    """Writes data, the build's output, to run/rel, unless the file there is the player's: one
    that differs from data and that the build has no record of writing there (ours, from
    by_record: None, or false for its bytes). The player's stays and data goes beside it as
    rel + BESIDE, with one line of build output naming both. A file that is data already is
    the build's; a file left beside by an earlier build goes once data stands in place."""
    target, beside = os.path.join(run, rel), os.path.join(run, rel + BESIDE)
    have = read(target) if os.path.isfile(target) else None
    if have is not None and have != data and not (ours and ours(have)):
        write_atomic(beside, data)
        print("%s: %s was saved by the player and stays; the new one as shipped is %s" % (label, rel, rel + BESIDE))
        return
    if have != data:
        write_atomic(target, data)
    if os.path.isfile(beside):
        os.remove(beside)


def forget(run, rel, ours, label):
    """The output of a source that is gone goes, with anything the build left beside it; a file
    the player saved there (ours as place takes it) stays, with one line of build output."""
    target, beside = os.path.join(run, rel), os.path.join(run, rel + BESIDE)
    if os.path.isfile(beside):
        os.remove(beside)
    if not os.path.isfile(target):
        return
    if ours and ours(read(target)):
        os.remove(target)
    else:
        print("%s: %s was saved by the player and stays, though the build no longer makes it" % (label, rel))


def walk_files(root):
    """Every file below root (relative, '/'-separated, sorted); dotfiles and caches are skipped."""
    found = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and d != "__pycache__")
        for name in sorted(files):
            if not name.startswith("."):
                found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found


def tool_identity(name):
    path = shutil.which(name)
    if not path:
        return None
    st = os.stat(path)
    return "%s:%d:%d" % (os.path.realpath(path), st.st_size, int(st.st_mtime))


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def ogg_rate(data):
    """Sample rate from the Vorbis identification header, None when it is not Ogg Vorbis."""
    at = data.find(b"\x01vorbis", 0, 512)
    if not data.startswith(b"OggS") or at < 0:
        return None
    return struct.unpack("<I", data[at + 12:at + 16])[0]


class Builder:
    def __init__(self, content, run, state_dir, jobs):
        self.content = os.path.abspath(content)
        self.run = os.path.abspath(run)
        self.state_dir = os.path.abspath(state_dir)
        self.jobs = jobs
        self.shown_root = os.path.dirname(self.content)
        self.lib = os.path.join(self.content, "lib")
        self.python = sys.executable
        me = read(os.path.abspath(__file__))
        lib_parts = []
        if os.path.isdir(self.lib):
            for rel in walk_files(self.lib):
                lib_parts += [rel, read(os.path.join(self.lib, rel))]
        self.lib_hash = sha(*lib_parts)
        self.tools = {name: tool_identity(name) for name in ("rsvg-convert", "sox", "oggenc")}
        self.salt = {
            "copy": "copy",
            "svg": sha(me, self.tools["rsvg-convert"] or ""),
            "sound": sha(me, self.tools["sox"] or "", self.tools["oggenc"] or ""),
            "gen": sha(self.python, self.lib_hash),
        }

    def shown(self, path):
        return os.path.relpath(path, self.shown_root)

    # --- finding the sources ------------------------------------------------------------------

    def sources(self):
        """(kind, path relative to content/, outputs known beforehand or None) for every source."""
        found, errors = [], []
        for top in COPIED_FOLDERS:
            base = os.path.join(self.content, top)
            if os.path.isdir(base):
                for rel in walk_files(base):
                    found.append(("copy", top + "/" + rel, [top + "/" + rel]))
        art = os.path.join(self.content, "art")
        if os.path.isdir(art):
            for rel in walk_files(art):
                src = "art/" + rel
                if rel.endswith(".svgs.py"):
                    found.append(("svgs.py", src, None))
                elif rel.endswith(".svg.py"):
                    found.append(("svg.py", src, [rel[:-len(".svg.py")]]))
                elif rel.endswith(".svg"):
                    found.append(("svg", src, [rel[:-len(".svg")]]))
                elif not rel.endswith(".md"):
                    errors.append("%s: not a picture source (.svg, .svg.py or .svgs.py)"
                                  % self.shown(os.path.join(art, rel)))
        sound = os.path.join(self.content, "sound")
        if os.path.isdir(sound):
            for rel in walk_files(sound):
                src = "sound/" + rel
                if rel.endswith(".sox.py"):
                    found.append(("sox.py", src, [rel[:-len(".sox.py")] + ".ogg"]))
                elif rel.endswith(".sox"):
                    found.append(("sox", src, [rel[:-len(".sox")] + ".ogg"]))
                elif not rel.endswith(".md"):
                    errors.append("%s: not a sound source (.sox or .sox.py)"
                                  % self.shown(os.path.join(sound, rel)))
        for kind, _, outputs in found:
            if kind in ("svg", "svg.py", "svgs.py"):
                self.need("rsvg-convert", errors)
            if kind in ("sox", "sox.py"):
                self.need("sox", errors)
                self.need("oggenc", errors)
        return found, errors

    def need(self, tool, errors):
        message = "%s is not installed (bash tools/install-deps.sh installs it)" % tool
        if self.tools[tool] is None and message not in errors:
            errors.append(message)

    def key(self, kind, src):
        text = read(os.path.join(self.content, src))
        if kind == "copy":
            return self.copy_key(src, text)
        if kind == "svg":
            return sha(self.salt["svg"], src, text)
        if kind in ("svg.py", "svgs.py"):
            return sha(self.salt["svg"], self.salt["gen"], src, text)
        if kind == "sox":
            return sha(self.salt["sound"], src, text)
        return sha(self.salt["sound"], self.salt["gen"], src, text)

    def copy_key(self, src, text):
        return sha(self.salt["copy"], src, text)

    def written(self, src, before):
        """The test of whether bytes are what the build last wrote for src (see by_record), from
        its record before: a copy's key is the hash of the bytes it copied; a rendered file the
        game never rewrites. None without a record."""
        if before is None:
            return None
        if src.split("/")[0] not in COPIED_FOLDERS:
            return lambda have: True
        return by_record(before["key"], lambda have: self.copy_key(src, have))

    # --- making one source ---------------------------------------------------------------------

    def make(self, kind, src, outputs, before=None):
        path = os.path.join(self.content, src)
        if kind == "copy":
            place(self.run, outputs[0], read(path), self.written(src, before), "content")
            return outputs
        if kind == "svg":
            self.render_svg(path, self.shown(path), outputs[0])
            return outputs
        if kind == "svg.py":
            svg_text = self.generate(path)
            staged = os.path.join(self.state_dir, "staging", src[:-len(".py")])
            write_atomic(staged, svg_text)
            self.render_svg(staged, self.shown(path), outputs[0])
            return outputs
        if kind == "svgs.py":
            return self.make_many(path, src)
        recipe = read(path).decode() if kind == "sox" else self.generate(path).decode()
        self.render_sound(recipe, self.shown(path), outputs[0])
        return outputs

    def generate(self, script, *args):
        env = dict(os.environ, PYTHONPATH=self.lib, PYTHONDONTWRITEBYTECODE="1", PYTHONHASHSEED="0")
        done = subprocess.run([self.python, script, *args], cwd=os.path.dirname(script), env=env,
                              capture_output=True)
        if done.returncode != 0:
            raise ContentError("%s failed:\n%s" % (self.shown(script), done.stderr.decode(errors="replace")))
        return done.stdout

    def make_many(self, script, src):
        folder = os.path.dirname(src[len("art/"):])
        staging = os.path.join(self.state_dir, "staging", src + ".d")
        shutil.rmtree(staging, ignore_errors=True)
        os.makedirs(staging)
        self.generate(script, staging)
        written = walk_files(staging)
        if not written:
            raise ContentError("%s wrote no SVG file" % self.shown(script))
        outputs = []
        for rel in written:
            if not rel.endswith(".svg"):
                raise ContentError("%s wrote %s, which is not an .svg file" % (self.shown(script), rel))
            out = (folder + "/" if folder else "") + rel[:-len(".svg")]
            self.render_svg(os.path.join(staging, rel), "%s (%s)" % (self.shown(script), rel), out)
            outputs.append(out)
        return outputs

    def render_svg(self, svg_path, label, out):
        try:
            root = ET.parse(svg_path).getroot()
        except ET.ParseError as e:
            raise ContentError("%s: not a well-formed SVG: %s" % (label, e))
        size = []
        for attr in ("width", "height"):
            m = re.fullmatch(r"\s*(\d+)(px)?\s*", root.get(attr, ""))
            if not root.tag.endswith("svg") or not m:
                raise ContentError("%s: the <svg> element needs %s in whole pixels" % (label, attr))
            size.append(int(m.group(1)))
        target = os.path.join(self.run, out)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        tmp = target + ".tmp-content"
        done = subprocess.run(["rsvg-convert", "-f", "png", "-o", tmp, svg_path], capture_output=True)
        if done.returncode != 0:
            raise ContentError("%s: rsvg-convert failed: %s" % (label, done.stderr.decode(errors="replace")))
        got = png_size(read(tmp)[:24])
        if got != tuple(size):
            os.remove(tmp)
            raise ContentError("%s: rendered %s, expected %dx%d" % (label, got, size[0], size[1]))
        os.replace(tmp, target)

    def render_sound(self, recipe, label, out):
        """Runs the recipe's sox lines (@name is a scratch WAV, @out the result), then encodes."""
        os.makedirs(self.state_dir, exist_ok=True)
        with tempfile.TemporaryDirectory(dir=self.state_dir) as scratch:
            recipe = recipe.replace("\\\n", " ")
            ran = 0
            for number, line in enumerate(recipe.splitlines(), 1):
                try:
                    words = shlex.split(line, comments=True)
                except ValueError as e:
                    raise ContentError("%s line %d: %s" % (label, number, e))
                if not words:
                    continue
                words = [os.path.join(scratch, w[1:] + ".wav") if re.fullmatch(r"@\w+", w) else w
                         for w in words]
                done = subprocess.run(["sox", "-R", "-V1", *words], capture_output=True, cwd=scratch)
                if done.returncode != 0:
                    raise ContentError("%s line %d: sox failed: %s"
                                       % (label, number, done.stderr.decode(errors="replace").strip()))
                ran += 1
            result = os.path.join(scratch, "out.wav")
            if not ran or not os.path.exists(result):
                raise ContentError("%s: the recipe never writes @out" % label)
            final = os.path.join(scratch, "final.wav")
            subprocess.run(["sox", "-R", "-V1", result, "-b", "16", "-r", str(RATE), final], check=True)
            ogg = os.path.join(scratch, "final.ogg")
            serial = str(zlib.crc32(out.encode()) & 0x7FFFFFFF)
            done = subprocess.run(["oggenc", "-Q", "-q", "4", "--serial", serial, "-o", ogg, final],
                                  capture_output=True)
            if done.returncode != 0:
                raise ContentError("%s: oggenc failed: %s" % (label, done.stderr.decode(errors="replace")))
            data = read(ogg)
            if ogg_rate(data) != RATE:
                raise ContentError("%s: encoded at %s Hz, not %d" % (label, ogg_rate(data), RATE))
            write_atomic(os.path.join(self.run, out), data)

    # --- the whole build -----------------------------------------------------------------------

    def build(self):
        state_path = os.path.join(self.state_dir, "state.json")
        try:
            with open(state_path) as f:
                old = json.load(f)["sources"]
        except (OSError, ValueError, KeyError):
            old = {}
        found, errors = self.sources()
        if errors:
            return errors, 0, 0
        new, todo = {}, []
        for kind, src, outputs in found:
            key = self.key(kind, src)
            before = old.get(src)
            if (before and before["key"] == key and (outputs is None or outputs == before["outputs"])
                    and all(os.path.isfile(os.path.join(self.run, o)) for o in before["outputs"])):
                new[src] = before
            else:
                todo.append((kind, src, outputs, key))

        with concurrent.futures.ThreadPoolExecutor(max_workers=self.jobs) as pool:
            running = {pool.submit(self.make, kind, src, outputs, old.get(src)): (src, key)
                       for kind, src, outputs, key in todo}
            for done in concurrent.futures.as_completed(running):
                src, key = running[done]
                try:
                    new[src] = {"key": key, "outputs": done.result()}
                except ContentError as e:
                    errors.append(str(e))
                    if src in old:
                        new[src] = dict(old[src], key="failed")

        owner = {}
        for src in sorted(new):
            for out in new[src]["outputs"]:
                if out in owner:
                    errors.append("%s is made by two sources: content/%s and content/%s"
                                  % (out, owner[out], src))
                owner[out] = src
        for src, entry in old.items():
            for out in entry["outputs"]:
                if out not in owner and not players_own(out, owner):
                    forget(self.run, out, self.written(src, entry), "content")
        os.makedirs(self.state_dir, exist_ok=True)
        write_atomic(state_path, json.dumps({"sources": new}, indent=1, sort_keys=True).encode())
        return sorted(errors), len(todo), len(found) - len(todo)


def report(label, errors, made, kept):
    """The build's errors and its one summary line; the exit code."""
    for e in errors:
        print("%s: error: %s" % (label, e), file=sys.stderr)
    print("%s: %d made, %d up to date%s" % (label, made, kept, ", %d errors" % len(errors) if errors else ""))
    return 1 if errors else 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--content", default=os.path.join(here, "..", "content"))
    parser.add_argument("--run", default=os.path.join(here, "..", "build", "run"))
    parser.add_argument("--state", default=os.path.join(here, "..", "build", "content"),
                        help="folder for the build's own records and staged SVGs")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    args = parser.parse_args()
    return report("content", *Builder(args.content, args.run, args.state, max(1, args.jobs)).build())


if __name__ == "__main__":
    sys.exit(main())
