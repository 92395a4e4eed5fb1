#!/usr/bin/env python3
"""Proves that the content check catches what it is for: each case spoils a copy of the built
run folder in one way and expects the check to fail with a line naming the spoiled file.

usage: test_check_content.py --run build/run --manifest content/manifest.txt
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_content.py")
ARGS = None


def link_copy(src, dst):
    try:
        os.link(src, dst)
    except OSError:
        shutil.copy2(src, dst)


def put(path, data):
    """Writes a file without touching the file it may share its data with (the copy is linked)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.lexists(path):
        os.remove(path)
    with open(path, "wb") as f:
        f.write(data.encode() if isinstance(data, str) else data)


def data_of(path):
    with open(path, "rb") as f:
        return f.read()


def fake_ogg(rate):
    header = b"\x01vorbis" + (0).to_bytes(4, "little") + b"\x01" + rate.to_bytes(4, "little")
    return b"OggS" + bytes(24) + header + bytes(40)


def check(run, *extra):
    done = subprocess.run([sys.executable, CHECK, "--run", run, "--manifest", ARGS.manifest, *extra],
                          capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class ContentCheckCatchesFaults(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.mkdtemp(prefix="content-check-")
        cls.pristine = os.path.join(cls.temp, "pristine")
        shutil.copytree(ARGS.run, cls.pristine, copy_function=link_copy, symlinks=True)
        _, cls.baseline = check(cls.pristine)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.temp)

    def spoiled(self, name):
        run = os.path.join(self.temp, name)
        shutil.copytree(self.pristine, run, copy_function=link_copy, symlinks=True)
        return run

    def assertFailsNaming(self, run, *names, extra=()):
        code, output = check(run, *extra)
        self.assertEqual(code, 1, output)
        new_lines = [line for line in output.splitlines() if line not in self.baseline]
        for name in names:
            self.assertTrue(any(name in line for line in new_lines),
                            "no new problem line names %s:\n%s" % (name, output))

    def test_files_named_by_the_manifest(self):
        cases = [
            ("deleted", lambda r: os.remove(os.path.join(r, "data/TimeFont/Colon.png")),
             ["missing: ./data/TimeFont/Colon.png"]),
            ("misspelled", lambda r: os.rename(os.path.join(r, "data/TimeFont/Colon.png"),
                                               os.path.join(r, "data/TimeFont/colon.png")),
             ["missing: ./data/TimeFont/Colon.png", "./data/TimeFont/colon.png exists"]),
            ("folder misspelled", lambda r: os.rename(os.path.join(r, "data/TimeFont"),
                                                      os.path.join(r, "data/timefont")),
             ["missing: ./data/TimeFont/0.png", "./data/timefont/0.png exists"]),
            ("wrong size", lambda r: put(os.path.join(r, "data/TimeFont/7.png"),
                                         data_of(os.path.join(r, "data/GUI/cursor.png"))),
             ["wrong size: ./data/TimeFont/7.png is 5x5"]),
            ("not a picture", lambda r: put(os.path.join(r, "data/GUI/cursor.png"), "<svg/>"),
             ["not a PNG: ./data/GUI/cursor.png"]),
        ]
        for name, spoil, expected in cases:
            with self.subTest(name):
                run = self.spoiled("manifest " + name)
                spoil(run)
                self.assertFailsNaming(run, *expected)

    def test_files_named_by_data_files(self):
        cases = [
            ("missing image", "data/GUI/menus/test_screen.xml",
             '<menu_screen><menu_box image="./data/GUI/menus/nothing_here.png"/></menu_screen>',
             ["missing: ./data/GUI/menus/nothing_here.png"]),
            ("wrong case", "data/hud/test_hud.xml",
             '<hud><hud_image image="./data/GUI/Cursor.png"/></hud>',
             ["missing: ./data/GUI/Cursor.png", "./data/GUI/cursor.png exists"]),
            ("backslashes", "data/test.xml", '<a image=".\\data\\GUI\\cursor.png"/>',
             ["backslash path"]),
            ("does not parse", "data/broken.xml", "<a><b></a>", ["XML does not parse: ./data/broken.xml"]),
            ("map foreground missing", "maps/testarena.xml",
             '<map><image fg="testarena.png" bg="./data/GUI/cursor.png"/></map>',
             ["missing: ./maps/testarena.png"]),
        ]
        for name, rel, xml, expected in cases:
            with self.subTest(name):
                run = self.spoiled("xml " + name)
                put(os.path.join(run, rel), xml)
                self.assertFailsNaming(run, *expected)

    def test_map_foreground_must_share_the_maps_name(self):
        run = self.spoiled("map name")
        put(os.path.join(run, "maps/testarena.xml"), '<map><image fg="other.png"/></map>')
        link_copy(os.path.join(run, "data/GUI/cursor.png"), os.path.join(run, "maps/other.png"))
        self.assertFailsNaming(run, "./maps/testarena.xml: its foreground 'other.png'")

    def test_data_file_naming_existing_files_adds_no_problem(self):
        run = self.spoiled("good xml")
        put(os.path.join(run, "data/GUI/menus/test_good.xml"),
            '<menu_screen image="./data/GUI/cursor.png"><menu_box image="./data/TimeFont/Colon.png">'
            '<box_item image="./data/GUI/menus/CharSelect/Left/" message_message="v1.0"/>'
            '</menu_box></menu_screen>')
        _, output = check(run)
        self.assertEqual([l for l in output.splitlines() if l not in self.baseline], [], output)

    def test_sound_at_another_rate(self):
        run = self.spoiled("sound rate")
        put(os.path.join(run, "data/sound/test_rate.ogg"), fake_ogg(22050))
        self.assertFailsNaming(run, "not 44100 Hz Ogg Vorbis: ./data/sound/test_rate.ogg (22050 Hz)")

    def test_binary_file_in_the_sources(self):
        sources = os.path.join(self.temp, "sources", "content")
        put(os.path.join(sources, "art/ok.png.svg"), "<svg/>")
        put(os.path.join(sources, "art/shot.png"), b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR")
        code, output = check(self.pristine, "--sources", sources)
        self.assertEqual(code, 1, output)
        self.assertIn("binary file in the content sources: content/art/shot.png", output)
        self.assertNotIn("ok.png.svg", output)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--run", required=True)
    parser.add_argument("--manifest", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
