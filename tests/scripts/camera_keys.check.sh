#!/usr/bin/env bash
# The three camera keys the session set are in the saved scene (`zendra inspect`): at frames 1, 15
# and about 30 (where the drag left the last), three different views, the first held.
set -euo pipefail
run=$3
data="$run/data"
scene=$("$ZENDRA" inspect "$data/Scenes/Scene_00.sc2")
python3 - "$scene" <<'PY'
import json, sys
keys = json.loads(sys.argv[1])["camera"]
assert len(keys) == 3, keys
frames = [k["frame"] for k in keys]
assert frames[:2] == [1, 15] and 28 <= frames[2] <= 32, frames
assert keys[0]["ease"] in (1, "hold"), keys[0]
poses = [tuple(k["position"]) + tuple(k["target"]) for k in keys]
assert len(set(poses)) == 3, poses
assert not any(k["cut"] or k["follow"] for k in keys), keys
PY
