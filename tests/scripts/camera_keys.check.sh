#!/usr/bin/env bash
# The three camera keys the session set are in the saved scene (`zendra inspect`): at frames 1, 15
# and about 30 (where the drag left the last), three different views, the first held. The movie
# `zendra render` makes of the scene (whose characters stand still) holds still where the camera
# holds and changes every frame where it moves, by ffmpeg's hash of each decoded frame.
set -euo pipefail
run=$3
data="$run/data"
scene=$("$ZENDRA" inspect "$data/Scenes/Scene_00.sc2")
movie=$("$ZENDRA" render --data "$data" --storage "$run/storage" --size 320x180 --progress none)
hashes=$(ffmpeg -v error -i "$movie" -map 0:v -f framemd5 - | grep -v '^#' | awk -F', *' '{print $6}')
# Looking through at frame 22 showed what the movie's frame 22 shows: over a patch of land and
# sky clear of the editor's controls and handles, the shot is nearer to frame 22 than to its
# neighbours, whose cameras stand a frame's move away.
size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=s=x:p=0 "$run/look_through.png")
psnr=""
for f in 21 22 23; do
  "$ZENDRA" render --data "$data" --storage "$run/storage" --format png --size "$size" --frames $f \
    --out "$run/movie_####.png" --progress none >/dev/null
  p=$(ffmpeg -v info -i "$run/look_through.png" -i "$run/movie_00$f.png" -filter_complex \
    "[0]format=rgb24,crop=560:200:660:100[a];[1]format=rgb24,crop=560:200:660:100[b];[a][b]psnr" -f null - 2>&1 |
    grep -o 'average:[0-9.]*' | cut -d: -f2)
  psnr="$psnr $p"
done
python3 - "$psnr" <<'PY'
import sys
before, at, after = map(float, sys.argv[1].split())
assert at > before + 2 and at > after + 2, (before, at, after)
PY
python3 - "$scene" "$hashes" <<'PY'
import json, sys
keys = json.loads(sys.argv[1])["camera"]
assert len(keys) == 3, keys
frames = [k["frame"] for k in keys]
assert frames[:2] == [1, 15] and 28 <= frames[2] <= 32, frames
assert keys[0]["ease"] in (1, "hold"), keys[0]
poses = [tuple(k["position"]) + tuple(k["target"]) for k in keys]
assert len(set(poses)) == 3, poses
assert not any(k["cut"] or k["follow"] for k in keys), keys

movie = sys.argv[2].split()  # movie[i] is frame i + 1
assert len(movie) == 42, len(movie)
k1, k2, k3 = frames
held = movie[k1 - 1:k2 - 1]
assert len(set(held)) == 1, f"frames {k1}-{k2 - 1} should hold key 1's view"
assert movie[k2 - 1] != movie[k2 - 2], "the hold should end on key 2"
moving = movie[k2 - 1:k3]
assert all(a != b for a, b in zip(moving, moving[1:])), f"frames {k2}-{k3} should all differ from the next"
assert len(set(movie[k3 - 1:])) == 1, f"frames {k3}-42 should hold the last key's view"
assert len({movie[0], movie[k2 - 1], movie[k3 - 1]}) == 3, "the three keys' views should differ"
PY
