#!/usr/bin/env bash
# Only the active (second) character's head (bone 4) turned in its current frame.
set -euo pipefail
run=$3
data="$run/data"
scene=$("$ZENDRA" inspect "$data/Scenes/Scene_00.sc2")
python3 - "$scene" "$data" "$ZENDRA" <<'PY'
import json, subprocess, sys
scene, data, zendra = json.loads(sys.argv[1]), sys.argv[2], sys.argv[3]
def clip(name):
    out = subprocess.run([zendra, "inspect", f"{data}/Anims/{name}.a03"], check=True, capture_output=True, text=True)
    return json.loads(out.stdout)["frames"]
def changed(a, b):
    return [i for i, (x, y) in enumerate(zip(a["rotations"], b["rotations"]))
            if any(min(abs(p - q), 360 - abs(p - q)) > 1e-3 for p, q in zip(x, y))]
first, active = (clip(c["queue"][0]["clip"]) for c in scene["characters"])
assert changed(active[0], active[1]) == [4], changed(active[0], active[1])
assert changed(first[0], first[1]) == [], changed(first[0], first[1])
PY
