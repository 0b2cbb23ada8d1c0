#!/usr/bin/env bash
# Both scenes are saved; the new one has one character whose clip has three key frames, on a land
# of its own name; the first keeps its two characters.
set -euo pipefail
data="$3/data"
python3 - "$ZENDRA" "$data" <<'PY'
import json, subprocess, sys
zendra, data = sys.argv[1:]
def inspect(path):
    return json.loads(subprocess.run([zendra, "inspect", path], check=True, capture_output=True, text=True).stdout)
walk = inspect(f"{data}/Scenes/Walk.sc2")
first = inspect(f"{data}/Scenes/Scene_00.sc2")
assert len(walk["characters"]) == 1, walk
assert walk["land"] == "Walk_land", walk["land"]
clip = walk["characters"][0]["queue"][0]["clip"]
assert len(inspect(f"{data}/Anims/{clip}.a03")["frames"]) == 3
assert len(first["characters"]) == 2, first
PY
