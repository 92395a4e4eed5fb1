#!/usr/bin/env python3
"""Tests of the content build on a small content tree of its own: every kind of source reaches
the run folder at the right path and size, a second build does nothing, a change redoes only what
it touches, removed sources take their outputs with them, the result does not depend on the run,
and broken sources fail with their own name; a file the player saved is never written over or
deleted, and a player's file whose shipped values moved aside stays."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.path.join(HERE, "build_content.py")

SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s">'
       '<rect x="1" y="1" width="3" height="2" fill="#ff5fb1"/></svg>')
TREE = {
    "data/players/init.xml": '<settings firsttime="1"/>\n',
    "maps/arena.xml": '<map><image fg="arena.png"/></map>\n',
    "AI/PlayerAI.lua": "function Think() return 0 end\n",
    "lib/fixture_lib.py": "WIDTH = 9\n",
    "art/data/hand.png.svg": SVG % (7, 3),
    "art/data/game_entities/spawn_point.PNG.svg": SVG % (20, 20),
    "art/data/made.png.svg.py": "import fixture_lib\nprint(%r %% (fixture_lib.WIDTH, 4))\n" % SVG,
    "art/data/set/many.svgs.py": (
        "import os, sys, fixture_lib\n"
        "os.makedirs(os.path.join(sys.argv[1], 'sub'))\n"
        "for name, w in (('one.png', fixture_lib.WIDTH), ('sub/Two.png', 6)):\n"
        "    open(os.path.join(sys.argv[1], name + '.svg'), 'w').write(%r %% (w, 5))\n" % SVG),
    "sound/data/sound/beep.sox": "# a beep\n-n -r 22050 @out synth 0.05 sine 440\n",
    "sound/data/sound/made.sox.py": (
        "import fixture_lib\n"
        "print('-n -c 2 -r 48000 @a synth 0.0%d square 220' % fixture_lib.WIDTH)\n"
        "print('@a @out \\\\\\n  gain -6')\n"),
}
OUTPUTS = {
    "data/players/init.xml": None, "maps/arena.xml": None, "AI/PlayerAI.lua": None,
    "data/hand.png": (7, 3), "data/game_entities/spawn_point.PNG": (20, 20), "data/made.png": (9, 4),
    "data/set/one.png": (9, 5), "data/set/sub/Two.png": (6, 5),
    "data/sound/beep.ogg": None, "data/sound/made.ogg": None,
}


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24]) if head.startswith(b"\x89PNG") else None


def ogg_rate_and_channels(path):
    with open(path, "rb") as f:
        head = f.read(512)
    at = head.find(b"\x01vorbis")
    return struct.unpack("<I", head[at + 12:at + 16])[0], head[at + 11]


def read(path):
    with open(path, "rb") as f:
        return f.read()


class ContentBuild(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.mkdtemp(prefix="content-build-")
        self.content = os.path.join(self.temp, "content")
        self.run_dir = os.path.join(self.temp, "run")
        self.write_tree(TREE)

    def tearDown(self):
        shutil.rmtree(self.temp)

    def write_tree(self, tree, content=None):
        for rel, text in tree.items():
            self.write(rel, text, content)

    def write(self, rel, text, content=None):
        path = os.path.join(content or self.content, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def build(self, content=None, run=None, state=None):
        done = subprocess.run([sys.executable, BUILD, "--content", content or self.content,
                               "--run", run or self.run_dir,
                               "--state", state or os.path.join(self.temp, "state"), "--jobs", "2"],
                              capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr

    def assertBuilt(self, made):
        code, output = self.build()
        self.assertEqual(code, 0, output)
        self.assertIn("content: %d made" % made, output)

    def test_every_kind_of_source_reaches_the_run_folder(self):
        self.assertBuilt(len(TREE) - 1)  # the helper module makes nothing by itself
        for rel, size in OUTPUTS.items():
            path = os.path.join(self.run_dir, rel)
            self.assertTrue(os.path.isfile(path), rel)
            if size:
                self.assertEqual(png_size(path), size, rel)
        self.assertEqual(read(os.path.join(self.run_dir, "maps/arena.xml")),
                         read(os.path.join(self.content, "maps/arena.xml")))
        self.assertEqual(ogg_rate_and_channels(os.path.join(self.run_dir, "data/sound/beep.ogg")), (44100, 1))
        self.assertEqual(ogg_rate_and_channels(os.path.join(self.run_dir, "data/sound/made.ogg")), (44100, 2))
        self.assertFalse(os.path.exists(os.path.join(self.content, "lib", "__pycache__")))

    def test_rebuilds_only_what_changed(self):
        self.assertBuilt(len(TREE) - 1)
        stamps = {rel: os.stat(os.path.join(self.run_dir, rel)).st_mtime_ns for rel in OUTPUTS}
        self.assertBuilt(0)
        self.write("art/data/hand.png.svg", SVG % (8, 3))
        self.assertBuilt(1)
        self.assertEqual(png_size(os.path.join(self.run_dir, "data/hand.png")), (8, 3))
        self.write("lib/fixture_lib.py", "WIDTH = 5\n")
        self.assertBuilt(3)  # the three generators, nothing else
        self.assertEqual(png_size(os.path.join(self.run_dir, "data/set/one.png")), (5, 5))
        untouched = ["data/players/init.xml", "data/game_entities/spawn_point.PNG", "data/sound/beep.ogg"]
        for rel in untouched:
            self.assertEqual(os.stat(os.path.join(self.run_dir, rel)).st_mtime_ns, stamps[rel], rel)

    def test_an_output_deleted_from_the_run_folder_comes_back(self):
        self.assertBuilt(len(TREE) - 1)
        os.remove(os.path.join(self.run_dir, "data/set/sub/Two.png"))
        self.assertBuilt(1)
        self.assertTrue(os.path.isfile(os.path.join(self.run_dir, "data/set/sub/Two.png")))

    def test_no_build_writes_over_or_deletes_a_file_the_player_saved(self):
        self.assertBuilt(len(TREE) - 1)
        arena, beside = "maps/arena.xml", "maps/arena.xml.shipped"

        def save(text, rel=arena):
            with open(os.path.join(self.run_dir, rel), "w") as f:
                f.write(text)

        def remove(rel, content=False):
            os.remove(os.path.join(self.content if content else self.run_dir, rel))

        new_map, players = "maps/new.xml", "data/players/init.xml"
        new_line = ("content: maps/new.xml was saved by the player and stays; the new one as shipped is "
                    "maps/new.xml.shipped")
        # What the build after the change makes (None: every source, made anew), what the run
        # folder then holds (None: no file) and the one line the build says of it, if any.
        steps = [
            ("the player saved the map", lambda: save("<map>mine</map>"), 0,
             {arena: "<map>mine</map>", beside: None}, None),
            ("its source changed", lambda: self.write(arena, "<map>v2</map>"), 1,
             {arena: "<map>mine</map>", beside: "<map>v2</map>"},
             "content: maps/arena.xml was saved by the player and stays; the new one as shipped is "
             "maps/arena.xml.shipped"),
            ("its source changed again", lambda: self.write(arena, "<map>v3</map>"), 1,
             {arena: "<map>mine</map>", beside: "<map>v3</map>"}, "maps/arena.xml.shipped"),
            ("the player deleted the map", lambda: remove(arena), 1, {arena: "<map>v3</map>", beside: None}, None),
            ("the player saved it as shipped, its source changed",
             lambda: (save("<map>v4</map>"), self.write(arena, "<map>v4</map>")), 1,
             {arena: "<map>v4</map>", beside: None}, None),
            ("the build's own map, its source changed", lambda: self.write(arena, "<map>v5</map>"), 1,
             {arena: "<map>v5</map>", beside: None}, None),
            ("the player saved the map, its source went",
             lambda: (save("<map>mine</map>"), remove(arena, content=True)), 0, {arena: "<map>mine</map>"},
             "content: maps/arena.xml was saved by the player and stays, though the build no longer makes it"),
            ("the build's own file, its source went", lambda: remove("AI/PlayerAI.lua", content=True), 0,
             {"AI/PlayerAI.lua": None}, None),
            # With no record of writing a file, the build takes one that differs from its new file
            # for the player's, and one that holds it for its own.
            ("a map new to the build, named as one the player saved",
             lambda: (save("<map>mine</map>", new_map), self.write(new_map, "<map>new</map>")), 1,
             {new_map: "<map>mine</map>", new_map + ".shipped": "<map>new</map>"}, new_line),
            ("the build's records lost", lambda: shutil.rmtree(os.path.join(self.temp, "state")), None,
             {new_map: "<map>mine</map>", new_map + ".shipped": "<map>new</map>"}, new_line),
            ("a file as shipped, its record lost, then its source changed",
             lambda: self.write(players, '<settings firsttime="2"/>\n'), 1,
             {players: '<settings firsttime="2"/>\n', players + ".shipped": None}, None),
        ]
        for what, change, made, files, line in steps:
            with self.subTest(what):
                change()
                code, output = self.build()
                self.assertEqual(code, 0, output)
                if made is not None:
                    self.assertIn("content: %d made" % made, output)
                for rel, text in files.items():
                    path = os.path.join(self.run_dir, rel)
                    self.assertEqual(read(path).decode() if os.path.isfile(path) else None, text, rel)
                said = [row for row in output.splitlines() if "player" in row]
                self.assertEqual(len(said), 1 if line else 0, output)
                if line:
                    self.assertIn(line, said[0])

    def test_a_file_whose_shipped_values_move_aside_stays_the_players(self):
        self.assertBuilt(len(TREE) - 1)
        saved = os.path.join(self.run_dir, "data/players/init.xml")
        with open(saved, "w") as f:
            f.write('<settings firsttime="0"/>\n')
        os.remove(os.path.join(self.content, "data/players/init.xml"))
        self.write("data/players/shipped/init.xml", '<settings firsttime="1"/>\n')
        self.assertBuilt(1)
        self.assertIn(b'firsttime="0"', read(saved))
        self.assertIn(b'firsttime="1"', read(os.path.join(self.run_dir, "data/players/shipped/init.xml")))

    def test_removed_sources_take_their_outputs_along(self):
        self.assertBuilt(len(TREE) - 1)
        os.remove(os.path.join(self.content, "art/data/hand.png.svg"))
        os.remove(os.path.join(self.content, "sound/data/sound/beep.sox"))
        self.write("art/data/set/many.svgs.py",
                   "import os, sys\nopen(os.path.join(sys.argv[1], 'one.png.svg'), 'w').write(%r)\n"
                   % (SVG % (2, 2)))
        self.assertBuilt(1)
        for rel in ("data/hand.png", "data/sound/beep.ogg", "data/set/sub/Two.png"):
            self.assertFalse(os.path.exists(os.path.join(self.run_dir, rel)), rel)
        self.assertEqual(png_size(os.path.join(self.run_dir, "data/set/one.png")), (2, 2))

    def test_two_builds_give_the_same_bytes(self):
        self.assertBuilt(len(TREE) - 1)
        other = os.path.join(self.temp, "run2")
        code, output = self.build(run=other, state=os.path.join(self.temp, "state2"))
        self.assertEqual(code, 0, output)
        for rel in OUTPUTS:
            self.assertEqual(read(os.path.join(self.run_dir, rel)), read(os.path.join(other, rel)), rel)

    def test_broken_sources_fail_with_their_name(self):
        cases = [
            ("art/data/bad.png.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="50%" height="4"/>',
             "content/art/data/bad.png.svg: the <svg> element needs width in whole pixels"),
            ("art/data/bad.png.svg", "<svg", "content/art/data/bad.png.svg: not a well-formed SVG"),
            ("art/data/bad.png.svg.py", "raise SystemExit('no palette')",
             "content/art/data/bad.png.svg.py failed:\nno palette"),
            ("art/data/empty.svgs.py", "pass", "content/art/data/empty.svgs.py wrote no SVG file"),
            ("art/data/notes.txt", "x", "content/art/data/notes.txt: not a picture source"),
            ("sound/data/bad.sox", "-n @tmp synth 0.1 sine 440",
             "content/sound/data/bad.sox: the recipe never writes @out"),
            ("sound/data/bad.sox", "-n @out synth 0.1 nosuchwave 440", "content/sound/data/bad.sox line 1: sox failed"),
            ("art/data/players/init.xml.svg", SVG % (2, 2),
             "data/players/init.xml is made by two sources: content/art/data/players/init.xml.svg "
             "and content/data/players/init.xml"),
        ]
        for rel, text, expected in cases:
            with self.subTest(rel=rel, expected=expected):
                content = os.path.join(self.temp, "case", "content")
                shutil.rmtree(os.path.dirname(content), ignore_errors=True)
                self.write_tree(TREE, content)
                self.write(rel, text, content)
                code, output = self.build(content=content, run=os.path.join(self.temp, "case", "run"),
                                          state=os.path.join(self.temp, "case", "state"))
                self.assertEqual(code, 1, output)
                self.assertIn(expected, output)

    def test_a_failed_source_is_tried_again(self):
        self.write("art/data/later.png.svg", "<svg")
        code, _ = self.build()
        self.assertEqual(code, 1)
        self.write("art/data/later.png.svg", SVG % (3, 3))
        self.assertBuilt(1)
        self.assertEqual(png_size(os.path.join(self.run_dir, "data/later.png")), (3, 3))


if __name__ == "__main__":
    unittest.main(verbosity=2)
