#!/usr/bin/env bash
# The first land is on disk with its dug brick (one brick fewer than the generated ground of
# "hills"), and the scene names "hills", which has a file.
set -euo pipefail
data="$3/data"
python3 - "$ZENDRA" "$data" <<'PY'
import json, subprocess, sys
zendra, data = sys.argv[1:]
def inspect(path):
    return json.loads(subprocess.run([zendra, "inspect", path], check=True, capture_output=True, text=True).stdout)
scene = inspect(f"{data}/Scenes/Scene_00.sc2")
assert scene["land"] == "hills", scene["land"]
dug, fresh = inspect(f"{data}/Chunks/Scene_00_land.chn"), inspect(f"{data}/Chunks/hills.chn")
count = lambda land: sum(land["bricks"].values())
assert count(dug) == count(fresh) - 1, (dug["bricks"], fresh["bricks"])
PY
