#!/usr/bin/env bash
# The second key follows character 1 and is a cut; the first neither; both survived the drag
# onto a taken frame and the undone delete.
set -euo pipefail
run=$3
scene=$("$ZENDRA" inspect "$run/data/Scenes/Scene_00.sc2")
python3 - "$scene" <<'PY'
import json, sys
keys = json.loads(sys.argv[1])["camera"]
assert [k["frame"] for k in keys] == [1, 10], keys
assert keys[0]["follow"] is None and not keys[0]["cut"], keys[0]
assert keys[1]["follow"] == 1 and keys[1]["cut"], keys[1]
PY
