#!/usr/bin/env bash
# Gives a build folder the content another one has rendered already, with the record that says
# so, so that its own content step finds everything up to date instead of rendering it again:
#
#   bash tools/share_content.sh <build folder that has it> <build folder to give it>
#
# The content does not depend on the configuration. Does nothing when the first has none.
set -euo pipefail
from="$1"
to="$2"
[ -f "$from/content/state.json" ] || exit 0
mkdir -p "$to/content" "$to/run"
python3 - "$from" "$to" <<'PY'
import json, os, shutil, sys
source, target = sys.argv[1], sys.argv[2]
with open(os.path.join(source, "content", "state.json")) as f:
    state = json.load(f)
for entry in state["sources"].values():
    for out in entry["outputs"]:
        made = os.path.join(source, "run", out)
        if os.path.isfile(made):
            os.makedirs(os.path.dirname(os.path.join(target, "run", out)), exist_ok=True)
            shutil.copy2(made, os.path.join(target, "run", out))
shutil.copy2(os.path.join(source, "content", "state.json"), os.path.join(target, "content", "state.json"))
PY
