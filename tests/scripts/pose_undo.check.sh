#!/usr/bin/env bash
# After the undo both frames of the active character's clip are the untouched rest pose again.
set -euo pipefail
run=$3
data="$run/data"
scene=$("$ZENDRA" inspect "$data/Scenes/Scene_00.sc2")
python3 - "$scene" "$data" "$ZENDRA" <<'PY'
import json, subprocess, sys
scene, data, zendra = json.loads(sys.argv[1]), sys.argv[2], sys.argv[3]
name = scene["characters"][1]["queue"][0]["clip"]
out = subprocess.run([zendra, "inspect", f"{data}/Anims/{name}.a03"], check=True, capture_output=True, text=True)
frames = json.loads(out.stdout)["frames"]
for f in frames:
    bad = [i for i, r in enumerate(f["rotations"]) if any(min(abs(v), 360 - abs(v)) > 1e-3 for v in r)]
    assert bad == [], bad
PY
