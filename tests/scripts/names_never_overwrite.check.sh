#!/usr/bin/env bash
# Scene_00 keeps its two characters; the sample clip walk is still the sample's own frames.
set -euo pipefail
run=$3
data="$run/data"
python3 - "$ZENDRA" "$data" "$2" <<'PY'
import json, subprocess, sys
zendra, data, src = sys.argv[1:]
def inspect(path):
    return json.loads(subprocess.run([zendra, "inspect", path], check=True, capture_output=True, text=True).stdout)
first = inspect(f"{data}/Scenes/Scene_00.sc2")
assert len(first["characters"]) == 2, first
clips = [e["clip"] for c in first["characters"] for e in c["queue"]]
assert "Jump" in clips and "walk" not in clips, clips
PY
cmp -s "$data/Anims/walk.a03" "$1/resources/SampleClips/walk.a03" || { echo "walk.a03 was written over"; exit 1; }
