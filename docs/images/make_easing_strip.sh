#!/usr/bin/env bash
# Makes docs/images/easing_strip.png: the first eight movie frames of the same two-key jump, once
# with the default linear key (top row) and once with the first key set to ease-out-bounce
# (bottom row). The scene is the first one the editor makes; the clips are written from the
# clip file's byte table. Usage: make_easing_strip.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
zendra="$build/app/zendra"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

printf 'wait 2\nkey ctrl+s\nexpect message scene Scene_00 saved\n' > "$tmp/save.txt"
(cd "$tmp" && "$zendra" --data "$tmp/data" --storage "$tmp/storage" --script "$tmp/save.txt" >/dev/null 2>&1)

for variant in linear bounce; do
  "$zendra" inspect "$tmp/data/Scenes/Scene_00.sc2" > "$tmp/scene.json"
  python3 - "$tmp" "$zendra" "$variant" <<'PY'
import json, struct, subprocess, sys
tmp, zendra, variant = sys.argv[1:4]
scene = json.load(open(f"{tmp}/scene.json"))
for ch in scene["characters"]:
    name = ch["queue"][0]["clip"]
    path = f"{tmp}/data/Anims/{name}.a03"
    rest = json.loads(subprocess.run([zendra, "inspect", path], check=True, capture_output=True, text=True).stdout)["frames"][0]
    up = [list(r) for r in rest["rotations"]]
    up[5][2] += 150.0   # upper arms raised
    up[6][2] -= 150.0
    frames = [(rest["rotations"], rest["position"]),
              (up, [rest["position"][0], rest["position"][1] + 0.6, rest["position"][2]])]
    out = bytes([1 if variant == "bounce" else 0, len(frames)])
    for rots, pos in frames:
        for r in rots:
            out += struct.pack("<3f", *r)
        out += struct.pack("<3f", *pos)
    if variant == "bounce":
        # key 0: ease-out-bounce (kind 31); key 1: linear (0); durations 1, CSS "ease" handles
        for kind in (31, 0):
            out += bytes([kind]) + struct.pack("<5f", 1.0, 0.25, 0.1, 0.25, 1.0)
    open(path, "wb").write(out)
PY
  "$zendra" render --data "$tmp/data" --storage "$tmp/storage" --format png --size 640x360 --frames 1-8 \
    --progress none --out "$tmp/$variant-%04d.png" >/dev/null
  ffmpeg -loglevel error -y -start_number 1 -i "$tmp/$variant-%04d.png" \
    -vf "crop=160:200:240:50,tile=8x1" -frames:v 1 "$tmp/$variant-row.png"
done
ffmpeg -loglevel error -y -i "$tmp/linear-row.png" -i "$tmp/bounce-row.png" -filter_complex vstack \
  "$here/easing_strip.png"
echo "$here/easing_strip.png"
