#!/usr/bin/env bash
# The active character's clip holds the bounce and both durations; the movie is as long as the
# keys' durations make it, by `zendra render --frame-count` and by ffprobe on the rendered movie.
set -euo pipefail
run=$3
data="$run/data"
scene=$("$ZENDRA" inspect "$data/Scenes/Scene_00.sc2")
count=$("$ZENDRA" render --data "$data" --storage "$run/storage" --frame-count 2>/dev/null)
movie=$("$ZENDRA" render --data "$data" --storage "$run/storage" --size 64x48 2>/dev/null)
probed=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$movie")
python3 - "$scene" "$data" "$ZENDRA" "$count" "$probed" <<'PY'
import json, math, subprocess, sys
scene, data, zendra, count, probed = json.loads(sys.argv[1]), sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
def clip(name):
    out = subprocess.run([zendra, "inspect", f"{data}/Anims/{name}.a03"], check=True, capture_output=True, text=True)
    return json.loads(out.stdout)
def segment(n, d):
    return n if d == 1 or n <= 0 else max(1, math.floor(n * d + 0.5))
timed = []
total = 0
for ch in scene["characters"]:
    frames = 0
    for e in ch["queue"]:
        c = clip(e["clip"])
        if c["version"] == 1:
            timed.append(c)
        frames += e["cycles"] * sum(segment(e["inbetweens"], f["duration"]) for f in c["frames"])
    total = max(total, frames)
assert len(timed) == 1, [c["frames"] for c in timed]
keys = timed[0]["frames"]
assert keys[0]["easing"] == "ease-out-bounce" and keys[0]["duration"] == 1.25, keys[0]
assert keys[1]["easing"] == "cubic-bezier" and keys[1]["duration"] > 1, keys[1]
# The drag went up and right from the preview's middle: the handle nearer to it moved there.
assert keys[1]["bezier"] != [0.25, 0.1, 0.25, 1], keys[1]
assert 0 <= keys[1]["bezier"][0] <= 1 and 0 <= keys[1]["bezier"][2] <= 1, keys[1]
assert count == total, (count, total)
assert probed == count, (probed, count)
PY
