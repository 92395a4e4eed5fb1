#!/usr/bin/env python3
"""Names every include that runs against the program's layers.

Each folder may include only the folders of its own layer and of the layers below it; SDL's
headers belong to the SDL implementations of the platform (and the tests and benchmarks, which
drive SDL directly). The CMake targets enforce the same order at link time; this check catches a
stray include before it turns into a link error, and names the file and line.

    check_layers.py [--root DIR]      check the tree, exit 1 on any stray include
    check_layers.py --self-test       plant stray includes in a tree of its own and expect them named
"""
import argparse
import os
import re
import sys
import tempfile

# folder -> the folders it may include from (its own always included). Longest folder wins.
BASE = ["interfaces", "common"]
CORE = BASE + ["platform", "core"]
GAMEPLAY = CORE + ["gameplay"]
ENGINE = GAMEPLAY + ["engine"]
FRONTEND = ENGINE + ["frontend"]
LAYERS = {
    # The shared declarations and the helpers every deliverable links form one base layer.
    "interfaces": BASE,
    "common": BASE,
    "platform": ["interfaces", "platform"],
    "platform/sdl": ["interfaces", "platform", "platform/sdl"],
    "core": CORE,
    "gameplay": GAMEPLAY,
    "engine": ENGINE,
    "frontend": FRONTEND,
    "program": FRONTEND + ["platform/sdl", "program"],
    # The plug-ins reach the game only through the shared declarations.
    "gamemodes": BASE + ["gamemodes"],
}
# Folders whose files may include anything of the project (test and measuring code).
FREE = ["tests", "bench"]
# Where SDL's own headers may appear.
SDL_ALLOWED = ["platform/sdl", "tests", "bench"]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def layer_of(path):
    """The most specific layer folder that holds path, or None."""
    best = None
    for folder in LAYERS:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def under(path, folders):
    return any(path == f or path.startswith(f + "/") for f in folders)


def target_folder(include):
    """The project folder an include names (its most specific layer folder), or None."""
    return layer_of(include)


def check_file(root, rel):
    problems = []
    layer = layer_of(rel)
    free = under(rel, FREE)
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            kind, name = m.groups()
            if kind == "<":
                if name.startswith("SDL") and not under(rel, SDL_ALLOWED) and not rel.startswith("program/"):
                    problems.append(f"{rel}:{number}: includes <{name}>: SDL belongs in platform/sdl/")
                continue
            if free or layer is None:
                continue
            target = target_folder(name)
            if target is None:
                continue
            if target not in LAYERS[layer]:
                problems.append(f"{rel}:{number}: {layer}/ includes \"{name}\" from {target}/, "
                                f"which is not below it (allowed: {', '.join(LAYERS[layer])})")
    return problems


def check_tree(root):
    problems = []
    for folder in list(LAYERS) + FREE:
        base = os.path.join(root, folder)
        if not os.path.isdir(base):
            continue
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                    problems.extend(check_file(root, rel))
    return sorted(set(problems))


def self_test():
    planted = {
        "gameplay/Bad.cpp": '#include "engine/GameEngine.h"\n',
        "core/Bad.h": '#include "gameplay/Ship.h"\n',
        "engine/Bad.cpp": '#include "frontend/GuiManager.h"\n',
        "gamemodes/Bad.cpp": '#include "core/Sprite.h"\n',
        "engine/media/Sdl.cpp": "#include <SDL.h>\n",
        "platform/Bad.h": '#include "platform/sdl/SdlWindow.h"\n',
    }
    fine = {
        "frontend/Good.cpp": '#include "engine/GameEngine.h"\n#include "core/Sprite.h"\n#include <vector>\n',
        "platform/sdl/Good.cpp": "#include <SDL.h>\n#include \"platform/Clock.h\"\n",
        "tests/unit/Good.cpp": '#include "platform/sdl/SdlWindow.h"\n#include <SDL.h>\n',
        "program/Main.cpp": '#include "frontend/GameFrontEnd.h"\n#include "platform/sdl/SdlPlatform.h"\n',
    }
    with tempfile.TemporaryDirectory() as root:
        for rel, text in {**planted, **fine}.items():
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w") as f:
                f.write(text)
        problems = check_tree(root)
    named = {p.split(":")[0] for p in problems}
    missed = sorted(set(planted) - named)
    wrong = sorted(named - set(planted))
    if missed or wrong:
        print("self-test failed; missed:", missed, "wrongly named:", wrong)
        return 1
    print(f"self-test passed: {len(planted)} planted faults named, {len(fine)} clean files passed")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    problems = check_tree(os.path.abspath(args.root))
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) run against the layers")
        return 1
    print("every include keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
