#!/usr/bin/env bash
# The second character's path: its start node and end node stay one and two units in front of
# where it stands; the middle node moved off the straight line and still lies on the ground.
set -euo pipefail
run=$3
scene=$("$ZENDRA" inspect "$run/data/Scenes/Scene_00.sc2")
python3 - "$scene" <<'PY'
import json, sys
chars = json.loads(sys.argv[1])["characters"]
nodes = chars[1]["pathNodes"]
assert len(nodes) == 3, nodes
start, mid, end = nodes
assert abs(end[2] - start[2] - 2) < 1e-4 and abs(end[0] - start[0]) < 1e-4, nodes
assert abs(mid[0] - start[0]) > 0.2 or abs(mid[2] - start[2] - 1) > 0.2, nodes
assert abs(mid[1] - 3) < 1e-4, nodes
assert len(chars[0]["pathNodes"]) == 1, chars[0]
PY
[ -s "$run/path_node.png" ] || { echo "no shot"; exit 1; }
