#!/usr/bin/env bash
# The active (second) character's sword is 0.8 and its hat 1.2, as the taps said.
set -euo pipefail
scene=$("$ZENDRA" inspect "$3/data/Scenes/Scene_00.sc2")
python3 - "$scene" <<'PY'
import json, sys
c = json.loads(sys.argv[1])["characters"][1]
assert c["rightProp"] != 0, c
assert c["rightPropScale"] == 0.8, c["rightPropScale"]
assert abs(c["hatScale"] - 1.2) < 1e-6, c["hatScale"]
PY
