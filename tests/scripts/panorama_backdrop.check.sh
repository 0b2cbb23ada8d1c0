#!/usr/bin/env bash
# The backdrop is farther along the start-up view's ground direction than every character.
set -euo pipefail
scene=$("$ZENDRA" inspect "$3/data/Scenes/Scene_00.sc2")
python3 - "$scene" <<'PY'
import json, math, sys
s = json.loads(sys.argv[1])
prop = s["freeProp"]
assert prop["object"] == 7, prop
# The editor opens looking along yaw 210 degrees.
ahead = (math.sin(math.radians(210)), math.cos(math.radians(210)))
depth = lambda p: p[0] * ahead[0] + p[2] * ahead[1]
chars = [depth(c["pathNodes"][0]) for c in s["characters"]]
assert depth(prop["position"]) > max(chars) + 1, (prop, chars)
PY
