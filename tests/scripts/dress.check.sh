#!/usr/bin/env bash
# The saved scene holds what the dress script chose for the active (second) character: type 2
# ("Cat"), the sword (prop code 2), hat 1 made bigger twice, the dropped picture as user skin 0, and the sample
# clip "walk" queued after its own clip; the dropped picture was copied into "mcSkins".
set -euo pipefail
run=$3
data="$run/data"
[ -f "$data/mcSkins/skin_64x64.png" ] || { echo "the dropped skin was not copied"; exit 1; }
scene=$("$ZENDRA" inspect "$data/Scenes/Scene_00.sc2")
python3 - "$scene" <<'PY'
import json, sys
c = json.loads(sys.argv[1])["characters"][1]
assert c["type"] == 2, c
assert c["rightProp"] == 2, c
assert c["hat"] == 1, c
assert abs(c["hatScale"] - 1.2) < 1e-3, c  # two taps on the size button
assert c["userSkin"] is True and c["skin"] == 0, c
clips = [e["clip"] for e in c["queue"]]
assert clips[-1] == "walk" and len(clips) == 2, clips
PY
"$ZENDRA" inspect "$data/Anims/walk.a03" > /dev/null
