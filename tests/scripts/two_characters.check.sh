#!/usr/bin/env bash
# Both characters and their queues as the interface built them: character 1 repeats its 4-frame
# clip three times with 8 in-betweens and then walks "Jump" along its path; character 2 plays its
# 3-frame clip once.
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
q1, q2 = chars[0]["queue"], chars[1]["queue"]
assert [(e["cycles"], e["inbetweens"], e["onPath"]) for e in q1] == [(3, 8, False), (1, 7, True)], q1
assert q1[1]["clip"] == "Jump", q1
assert [(e["cycles"], e["inbetweens"], e["onPath"]) for e in q2] == [(1, 7, False)], q2
counts = [frames(q1[0]["clip"]), frames("Jump"), frames(q2[0]["clip"])]
assert counts == [4, 2, 3], counts
assert len(chars[0]["pathNodes"]) == 3, chars[0]["pathNodes"]
PY
