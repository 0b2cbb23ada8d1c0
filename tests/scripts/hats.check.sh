#!/usr/bin/env bash
# The active (second) character wears hat 10, raised by one step; the first wears none.
set -euo pipefail
run=$3
"$ZENDRA" inspect "$run/data/Scenes/Scene_00.sc2" | python3 -c '
import json, sys
first, active = json.load(sys.stdin)["characters"]
assert first["hat"] == 0, first["hat"]
assert active["hat"] == 10, active["hat"]
assert abs(active["hatHeight"] - 0.125) < 1e-4, active["hatHeight"]
'
[ -s "$run/hats.png" ] || { echo "no shot"; exit 1; }
