#!/usr/bin/env bash
# The active character (the second, the last one the first scene adds) saved its clip with the three
# key frames it ended with; the first keeps its two; the scene names both clips.
set -euo pipefail
run=$3
data="$run/data"
scene=$("$ZENDRA" inspect "$data/Scenes/Scene_00.sc2")
python3 - "$scene" "$data" "$ZENDRA" <<'PY'
import json, subprocess, sys
scene, data, zendra = json.loads(sys.argv[1]), sys.argv[2], sys.argv[3]
chars = scene["characters"]
assert len(chars) == 2, chars
def frames(clip):
    out = subprocess.run([zendra, "inspect", f"{data}/Anims/{clip}.a03"], check=True, capture_output=True, text=True)
    return len(json.loads(out.stdout)["frames"])
counts = [frames(c["queue"][0]["clip"]) for c in chars]
assert counts == [2, 3], counts
PY
[ -s "$run/toolbar.png" ] || { echo "no shot"; exit 1; }
