#!/usr/bin/env python3
"""Makes the AI-node graph of every map in the run folder, beside the map, redoing only what changed.

The build with computer players runs this after the content step: each map's graph is built by
the game's own engine and graph builder (the program quorvel_ai_graphs, given the maps to make)
and written where the game looks for it, the map's picture path with "ain" for its last three
letters (./maps/hangar.png -> ./maps/hangar.ain). The maps are those tools/check_arenas.py
checks: ./maps/*.xml and the game modes' own under ./data/gamemodes.

A map's key is a hash of what its graph is made from: the builder's recipe (its parameters, as
"quorvel_ai_graphs --recipe" prints them), the map file and every file the map names (its
picture, its obstacles' pictures, ...); a map whose key is unchanged and whose graph exists is
skipped. Relinking the builder changes no key. No build writes over, or deletes, a graph the
player saved with the AI-node editor: by the content build's rule (build_content.place), a graph
that differs from the new one and that the build has no record of writing there is the player's,
and stays; the new one goes beside it as <graph>.shipped, with one line of build output. The
graph of a map that is gone is deleted unless it is the player's. The builder runs in a scratch
folder of the state folder that reaches the run folder's data, maps and AI, so the engine's logs
stay out of the run folder; they are shown when it fails.

    build_ai_graphs.py --run build/run --tool build/program/quorvel_ai_graphs --state build/content
    build_ai_graphs.py --self-test      the same on a small run folder with a stand-in builder
"""

import argparse
import contextlib
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from build_content import (by_record, forget, place, read, report, sha,  # noqa: E402  (the content build's own)
                           write_atomic)
from check_arenas import map_files  # noqa: E402  (the same maps the arena check knows)

STATE_FILE = "ai_graphs.json"
# The folders of the run folder the engine reads.
REACHED = ("data", "maps", "AI")
NAMED = re.compile(r"\./(data|maps|AI)/.*\.[A-Za-z0-9]+")


def contents(path):
    """A file's bytes; none for a file a map names but the run folder lacks (the checks say so)."""
    return read(path) if os.path.isfile(path) else b""


def recipe(tool):
    """What the builder builds by besides the map, as it prints it; None when it does not say."""
    done = subprocess.run([tool, "--recipe"], capture_output=True, text=True)
    return done.stdout.strip() if done.returncode == 0 and done.stdout.strip() else None


def written_by_build(entry):
    """The test of whether a graph's bytes are what the build last wrote there (see by_record): the
    record's hash of them. A record from before the build kept that is no record of writing."""
    return by_record((entry or {}).get("wrote"))


def map_picture(run, where):
    """The map's picture as the game names the map ("./maps/a.png"), or None without one."""
    try:
        image = ET.parse(os.path.join(run, where[2:])).getroot().find("image")
    except ET.ParseError:
        return None
    fg = image.get("fg", "") if image is not None else ""
    return os.path.dirname(where) + "/" + fg if fg else None


def map_key(run, made_by, where, picture):
    """Everything the graph is made of: the builder's recipe, the map file and the files it names."""
    text = contents(os.path.join(run, where[2:]))
    values = (v.decode(errors="replace") for v in re.findall(rb'"([^"]*)"', text))
    named = sorted({picture} | {v for v in values if NAMED.fullmatch(v)})
    parts = [made_by, where, text]
    for path in named:
        parts += [path, contents(os.path.join(run, path[2:]))]
    return sha(*parts)


def run_builder(run, tool, state, pictures):
    """The builder over the pictures, in a scratch folder that reaches the run folder's data;
    the error text when it fails, else None."""
    scratch = os.path.join(state, "ai_graphs")
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    for folder in REACHED:
        os.symlink(os.path.join(run, folder), os.path.join(scratch, folder))
    done = subprocess.run([tool, *pictures], cwd=scratch, capture_output=True, text=True)
    if done.returncode == 0:
        return None
    logs = ""
    for name in ("GameLog.txt", "XMLParserLog.txt"):
        text = contents(os.path.join(scratch, "logs", name)).decode(errors="replace")
        if text:
            logs += "\n%s:\n%s" % (name, text)
    return "%s failed (%d):\n%s%s" % (os.path.basename(tool), done.returncode, done.stderr, logs)


def build(run, tool, state):
    run, tool, state = os.path.abspath(run), os.path.abspath(tool), os.path.abspath(state)
    state_path = os.path.join(state, STATE_FILE)
    try:
        with open(state_path) as f:
            old = json.load(f)["maps"]
    except (OSError, ValueError, KeyError):
        old = {}
    made_by = recipe(tool)
    if made_by is None:
        return ["%s --recipe says nothing of what it builds by" % os.path.basename(tool)], 0, 0
    new, todo, errors = {}, [], []
    for where in map_files(run):
        picture = map_picture(run, where)
        if not picture:
            errors.append("%s names no picture, so its graph has no name" % where)
            continue
        graph = picture[:-3] + "ain"
        key = map_key(run, made_by, where, picture)
        new[where] = {"key": key, "graph": graph}
        before = old.get(where)
        if (before and before["key"] == key and before["graph"] == graph
                and os.path.isfile(os.path.join(run, graph[2:]))):
            new[where]["wrote"] = before.get("wrote")
        else:
            todo.append((where, picture))
    if todo:
        # The builder writes in place: what stood there is put back before the new graph is
        # placed, so that a graph the player saved is never lost.
        targets = {where: os.path.join(run, new[where]["graph"][2:]) for where, _ in todo}
        had = {where: read(target) for where, target in targets.items() if os.path.isfile(target)}
        failed = run_builder(run, tool, state, [picture for _, picture in todo])
        for where, target in targets.items():
            made = read(target) if not failed and os.path.isfile(target) else None
            if where in had:
                write_atomic(target, had[where])
            elif os.path.isfile(target):
                os.remove(target)
            if made is None:
                # Made again at the next build; what stands there is still the build's last.
                new[where].update(key="failed", wrote=(old.get(where) or {}).get("wrote"))
                continue
            place(run, new[where]["graph"][2:], made, written_by_build(old.get(where)), "AI graphs")
            new[where]["wrote"] = sha(made)
        if failed:
            errors.append(failed)
    for where, entry in old.items():
        if where not in new or new[where]["graph"] != entry["graph"]:
            forget(run, entry["graph"][2:], written_by_build(entry), "AI graphs")
    write_atomic(state_path, json.dumps({"maps": new}, indent=1, sort_keys=True).encode())
    return errors, len(todo), len(new) - len(todo)


# A stand-in for quorvel_ai_graphs: a graph that tells which picture it was made from, the recipe
# in the file "recipe" beside it, and a failure when asked to.
STAND_IN = """#!%s
import os, sys
here = os.path.dirname(sys.argv[0])
if sys.argv[1:] == ["--recipe"]:
    print(open(os.path.join(here, "recipe")).read())
    sys.exit(0)
if os.path.exists(os.path.join(here, "fail")):
    sys.exit("the arena has no free space for a node")
for picture in sys.argv[1:]:
    with open(picture[:-3] + "ain", "w") as f:
        f.write("<NodeList from=\\"%%s\\"/>" %% open(picture).read())
"""


def self_test():
    failures = []
    with tempfile.TemporaryDirectory() as top:
        run, state, tool = os.path.join(top, "run"), os.path.join(top, "state"), os.path.join(top, "builder")
        with open(tool, "w") as f:
            f.write(STAND_IN % sys.executable)
        os.chmod(tool, 0o755)
        files = {"maps/a.xml": '<map><image fg="a.png"/><obsticle image="./maps/t/box.png"/></map>',
                 "maps/a.png": "a", "maps/t/box.png": "box", "maps/b.xml": '<map><image fg="b.png"/></map>',
                 "maps/b.png": "b", "data/gamemodes/m/m.xml": '<map><image fg="m.png"/></map>',
                 "data/gamemodes/m/m.png": "m", "data/gamemodes/m/settings.xml": "<mode/>", "AI/PlayerAI.lua": "",
                 "../recipe": "recipe 1"}

        def write(rel, text):
            os.makedirs(os.path.dirname(os.path.join(run, rel)), exist_ok=True)
            with open(os.path.join(run, rel), "w") as f:
                f.write(text)

        def content(rel):
            path = os.path.join(run, rel)
            return open(path).read() if os.path.isfile(path) else None

        def lose_records():
            os.remove(os.path.join(state, STATE_FILE))

        for rel, text in files.items():
            write(rel, text)
        graph = '<NodeList from="%s"/>'
        # What a build after the change makes, the files it leaves (None: none there) and the line it
        # says. A graph the player saved stays whatever changes, the new one beside it, one line
        # naming both; relinking the builder makes nothing.
        steps = [
            ("the first build makes every map's graph", None, 3, {"maps/a.ain": graph % "a"}, None),
            ("nothing changed", None, 0, {}, None),
            ("an obstacle's picture changed", lambda: write("maps/t/box.png", "new"), 1, {}, None),
            ("a graph went missing", lambda: os.remove(os.path.join(run, "maps/b.ain")), 1,
             {"maps/b.ain": graph % "b"}, None),
            ("the builder relinked", lambda: os.utime(tool, (1, 1)), 0, {}, None),
            ("the builder's recipe changed", lambda: write("../recipe", "recipe 2"), 3, {}, None),
            ("the player saved a graph", lambda: write("maps/a.ain", "player's"), 0, {"maps/a.ain": "player's"}, None),
            ("the player's graph, its map changed", lambda: write("maps/a.png", "a2"), 1,
             {"maps/a.ain": "player's", "maps/a.ain.shipped": graph % "a2"},
             "maps/a.ain was saved by the player and stays; the new one as shipped is maps/a.ain.shipped"),
            ("the player's graph, the recipe changed", lambda: write("../recipe", "recipe 3"), 3,
             {"maps/a.ain": "player's", "maps/a.ain.shipped": graph % "a2", "maps/b.ain": graph % "b"}, "maps/a.ain"),
            ("the player's graph deleted", lambda: os.remove(os.path.join(run, "maps/a.ain")), 1,
             {"maps/a.ain": graph % "a2", "maps/a.ain.shipped": None}, None),
            ("the build's own graph, its map changed", lambda: write("maps/a.png", "a3"), 1,
             {"maps/a.ain": graph % "a3", "maps/a.ain.shipped": None}, None),
            # With no record of writing a graph, the build takes one that differs from its new graph
            # for the player's, and one that holds it for its own.
            ("the build's records lost, every graph as it makes them", lose_records, 3,
             {"maps/a.ain": graph % "a3", "maps/a.ain.shipped": None}, None),
            ("then a map changed", lambda: write("maps/a.png", "a4"), 1,
             {"maps/a.ain": graph % "a4", "maps/a.ain.shipped": None}, None),
            ("the build's records lost and a map changed", lambda: (lose_records(), write("maps/a.png", "a3")), 3,
             {"maps/a.ain": graph % "a4", "maps/a.ain.shipped": graph % "a3"},
             "maps/a.ain was saved by the player and stays; the new one as shipped is maps/a.ain.shipped"),
            ("that graph deleted", lambda: os.remove(os.path.join(run, "maps/a.ain")), 1,
             {"maps/a.ain": graph % "a3", "maps/a.ain.shipped": None}, None),
            ("a map went", lambda: os.remove(os.path.join(run, "data/gamemodes/m/m.xml")), 0,
             {"data/gamemodes/m/m.ain": None}, None),
            ("a map whose graph the player saved went",
             lambda: (write("maps/b.ain", "player's b"), os.remove(os.path.join(run, "maps/b.xml"))), 0,
             {"maps/b.ain": "player's b"}, "maps/b.ain was saved by the player and stays"),
        ]
        for what, change, expected_made, expected_files, expected_line in steps:
            if change:
                change()
            said = io.StringIO()
            with contextlib.redirect_stdout(said):
                errors, made, _ = build(run, tool, state)
            if errors or made != expected_made:
                failures.append("%s: %d made, %d expected; errors %s" % (what, made, expected_made, errors))
            for rel, text in expected_files.items():
                if content(rel) != text:
                    failures.append("%s: %s holds %r, not %r" % (what, rel, content(rel), text))
            lines = said.getvalue().splitlines()
            if (lines != [] if not expected_line else len(lines) != 1 or expected_line not in lines[0]):
                failures.append("%s: the build said %r" % (what, lines))
        # A builder that fails is reported, changes no graph, and what it had to make is made at the
        # next build.
        open(os.path.join(top, "fail"), "w").close()
        write("maps/a.png", "a, redrawn")
        errors, _, _ = build(run, tool, state)
        if not any("no free space" in e for e in errors):
            failures.append("a failing builder is not reported: %s" % errors)
        if content("maps/a.ain") != graph % "a3":
            failures.append("a failing builder changed a graph: %r" % content("maps/a.ain"))
        os.remove(os.path.join(top, "fail"))
        errors, made, _ = build(run, tool, state)
        if errors or made != 1 or content("maps/a.ain") != graph % "a, redrawn":
            failures.append("the build after a failure: %d made; errors %s" % (made, errors))
    for f in failures:
        print(f)
    print("AI graphs self-test: %s" % ("%d failures" % len(failures) if failures else "all good"))
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--run", help="the run folder")
    parser.add_argument("--tool", help="the program quorvel_ai_graphs")
    parser.add_argument("--state", help="folder for the build's own records")
    parser.add_argument("--self-test", action="store_true", help="check the build on a small run folder")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    if not (args.run and args.tool and args.state):
        parser.error("--run, --tool and --state are needed")
    return report("AI graphs", *build(args.run, args.tool, args.state))


if __name__ == "__main__":
    sys.exit(main())
