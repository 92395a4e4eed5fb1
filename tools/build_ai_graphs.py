#!/usr/bin/env python3
"""Makes the AI-node graph of every map in the run folder, beside the map, redoing only what changed.

The build with computer players runs this after the content step: each map's graph is built by
the game's own engine and graph builder (the program quorvel_ai_graphs, given the maps to make)
and written where the game looks for it, the map's picture path with "ain" for its last three
letters (./maps/hangar.png -> ./maps/hangar.ain). The maps are those tools/check_arenas.py
checks: ./maps/*.xml and the game modes' own under ./data/gamemodes.

A map's key is a hash of the builder's identity, the map file and every file the map names (its
picture, its obstacles' pictures, ...); a map whose key is unchanged and whose graph exists is
skipped, so a graph the AI-node editor saved stays until its map changes. The graph of a map that
is gone is deleted. The builder runs in a scratch folder of the state folder that reaches the run
folder's data, maps and AI, so the engine's logs stay out of the run folder; they are shown when
it fails.

    build_ai_graphs.py --run build/run --tool build/program/quorvel_ai_graphs --state build/content
    build_ai_graphs.py --self-test      the same on a small run folder with a stand-in builder
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from build_content import read, report, sha, write_atomic  # noqa: E402  (the content build's own)
from check_arenas import map_files  # noqa: E402  (the same maps the arena check knows)

STATE_FILE = "ai_graphs.json"
# The folders of the run folder the engine reads.
REACHED = ("data", "maps", "AI")
NAMED = re.compile(r"\./(data|maps|AI)/.*\.[A-Za-z0-9]+")


def contents(path):
    """A file's bytes; none for a file a map names but the run folder lacks (the checks say so)."""
    return read(path) if os.path.isfile(path) else b""


def tool_identity(path):
    st = os.stat(path)
    return "%s:%d:%d" % (os.path.realpath(path), st.st_size, st.st_mtime_ns)


def map_picture(run, where):
    """The map's picture as the game names the map ("./maps/a.png"), or None without one."""
    try:
        image = ET.parse(os.path.join(run, where[2:])).getroot().find("image")
    except ET.ParseError:
        return None
    fg = image.get("fg", "") if image is not None else ""
    return os.path.dirname(where) + "/" + fg if fg else None


def map_key(run, tool, where, picture):
    """Everything the graph is made of: the builder, the map file and the files it names."""
    text = contents(os.path.join(run, where[2:]))
    values = (v.decode(errors="replace") for v in re.findall(rb'"([^"]*)"', text))
    named = sorted({picture} | {v for v in values if NAMED.fullmatch(v)})
    parts = [tool, where, text]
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
    identity = tool_identity(tool)
    new, todo, errors = {}, [], []
    for where in map_files(run):
        picture = map_picture(run, where)
        if not picture:
            errors.append("%s names no picture, so its graph has no name" % where)
            continue
        graph = picture[:-3] + "ain"
        key = map_key(run, identity, where, picture)
        new[where] = {"key": key, "graph": graph}
        before = old.get(where)
        if not (before and before == new[where] and os.path.isfile(os.path.join(run, graph[2:]))):
            todo.append((where, picture))
    if todo:
        failed = run_builder(run, tool, state, [picture for _, picture in todo])
        if failed:
            errors.append(failed)
            # Made again at the next build: a graph the builder may have left half made.
            for where, _ in todo:
                new[where]["key"] = "failed"
    for where, entry in old.items():
        gone = os.path.join(run, entry["graph"][2:])
        if (where not in new or new[where]["graph"] != entry["graph"]) and os.path.isfile(gone):
            os.remove(gone)
    write_atomic(state_path, json.dumps({"maps": new}, indent=1, sort_keys=True).encode())
    return errors, len(todo), len(new) - len(todo)


# A stand-in for quorvel_ai_graphs: writes each picture's graph, and fails when asked to.
STAND_IN = """#!%s
import os, sys
if os.path.exists(os.path.join(os.path.dirname(sys.argv[0]), "fail")):
    sys.exit("the arena has no free space for a node")
for picture in sys.argv[1:]:
    with open(picture[:-3] + "ain", "w") as f:
        f.write("<NodeList/>")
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
                 "data/gamemodes/m/m.png": "m", "data/gamemodes/m/settings.xml": "<mode/>", "AI/PlayerAI.lua": ""}
        for rel, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(run, rel)), exist_ok=True)
            with open(os.path.join(run, rel), "w") as f:
                f.write(text)
        graphs = {"a": "maps/a.ain", "b": "maps/b.ain", "m": "data/gamemodes/m/m.ain"}

        def step(what, expected_made, change=None):
            if change:
                change()
            errors, made, _ = build(run, tool, state)
            if errors or made != expected_made:
                failures.append("%s: %d made, %d expected; errors %s" % (what, made, expected_made, errors))

        step("the first build makes every map's graph", 3)
        step("nothing changed", 0)
        step("an obstacle's picture changed", 1, lambda: open(os.path.join(run, "maps/t/box.png"), "w").write("new"))
        step("a graph went missing", 1, lambda: os.remove(os.path.join(run, graphs["b"])))
        step("a map went", 0, lambda: os.remove(os.path.join(run, "data/gamemodes/m/m.xml")))
        if os.path.exists(os.path.join(run, graphs["m"])):
            failures.append("the graph of a map that went is still there")
        # A builder that fails is reported, and what it had to make is made at the next build.
        open(os.path.join(top, "fail"), "w").close()
        open(os.path.join(run, "maps/a.png"), "w").write("a, redrawn")
        errors, _, _ = build(run, tool, state)
        if not any("no free space" in e for e in errors):
            failures.append("a failing builder is not reported: %s" % errors)
        os.remove(os.path.join(top, "fail"))
        step("the build after a failure", 1)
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
