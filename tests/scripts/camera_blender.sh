#!/usr/bin/env bash
# A two-character scene on paths filmed by camera keys (linear, smooth, eased, rolled, narrowing, one
# following a character, a cut) exported as .glb: Blender, headless, imports one animated camera
# whose place, view and up directions lie within 1e-3 of our movie camera at five frames
# (`zendra export --bones-at`), and Eevee's pictures through it cover what our movie's pictures of
# those frames cover (the land's and the characters' outline on a transparent film), not what a
# frame of another shot covers. Skipped (77) only when Blender is not installed.
# Args: build folder, source folder.
set -euo pipefail
build=$1
src=$2
zendra="$build/app/zendra"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
blender=${BLENDER:-blender}
if ! command -v "$blender" > /dev/null; then
  echo "SKIP: $blender is not installed (scripts/install-deps installs it)"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "camera_blender: $*"; exit 1; }
run() { "$zendra" "$@" --data "$tmp/data" --storage "$tmp/storage"; }
python3 "$src/tests/tools/make_path_scene.py" "$tmp/data" CamDuo
python3 "$src/tests/tools/add_camera_keys.py" "$tmp/data/Scenes/CamDuo.sc2" 1:0,5,-8:0,3,0:ease=0 \
  20:4,4,-6:0,3,-1:roll=10:follow=1 35:-3,6,-5:0,3,-1:ease=7:fov=45 45:0,8,-10:1,3,-1:cut
run export --scene CamDuo --out "$tmp/CamDuo.glb" > /dev/null 2> "$tmp/err" || fail "export exited $?: $(cat "$tmp/err")"
run export --scene CamDuo --bones-at 0,15,27,50,last > "$tmp/ours.json" 2> "$tmp/err" ||
  fail "export --bones-at exited $?: $(cat "$tmp/err")"
validator="$src/tools/validator"
if [ -f "$validator/node_modules/gltf-validator/package.json" ]; then
  mkdir "$tmp/check" && cp "$tmp/CamDuo.glb" "$tmp/check/"
  node "$validator/validate.js" "$tmp/check" --warnings > /dev/null || fail "the validator reports problems with the camera"
fi
# The camera moves between the frames checked, or the check would show nothing.
python3 - "$tmp/ours.json" <<'PY' || fail "our camera does not move between the frames checked"
import json, sys
cams = json.load(open(sys.argv[1]))['cameras']
places = [tuple(round(v, 3) for v in c['translation']) for c in cams]
assert len(set(places[:4])) == 4, places
PY
w=128 h=72
mkdir "$tmp/eevee"
"$blender" -b --factory-startup --python "$src/tests/tools/blender_camera.py" -- "$tmp/CamDuo.glb" "$tmp/ours.json" \
  "$tmp/eevee" $w $h > "$tmp/blender.log" 2>&1 || {
  grep -E "blender_camera|Error|Traceback" "$tmp/blender.log" || tail -20 "$tmp/blender.log"
  fail "Blender's camera differs from ours"
}
grep "^blender_camera:" "$tmp/blender.log"

# Outlines: alpha above one half, ours from the PNG frame of the same movie frame (k + 1).
run render --scene CamDuo --format png --transparent --size ${w}x$h --progress none > /dev/null 2> "$tmp/err" ||
  fail "render exited $?: $(cat "$tmp/err")"
alpha() { ffmpeg -nostdin -v error -i "$1" -vf alphaextract -f rawvideo -pix_fmt gray - > "$2"; }
for k in 0 15 50 59; do
  [ -f "$tmp/eevee/eevee_$k.png" ] || fail "Eevee rendered no frame $k: $(ls "$tmp/eevee")"
  alpha "$tmp/eevee/eevee_$k.png" "$tmp/eevee/$k.b"
  alpha "$tmp/storage/ZendraShots/CamDuo_frames/CamDuo_$(printf %04d $((k + 1))).png" "$tmp/eevee/ours_$k.b"
done
python3 - "$tmp/eevee" <<'PY' || fail "Eevee's pictures through the camera do not cover what the movie's do"
import sys
d = sys.argv[1]
def mask(name):
    return [b > 127 for b in open(f"{d}/{name}", 'rb').read()]
def iou(a, b):
    both = sum(1 for x, y in zip(a, b) if x and y)
    either = sum(1 for x, y in zip(a, b) if x or y)
    return both / either if either else 1.0
ok = True
for k, other in ((0, 50), (15, 50), (50, 15), (59, 0)):
    same, wrong = iou(mask(f"{k}.b"), mask(f"ours_{k}.b")), iou(mask(f"{k}.b"), mask(f"ours_{other}.b"))
    print(f"camera_blender: frame {k}: outline overlap {same:.3f} with ours, {wrong:.3f} with frame {other}")
    ok &= same > 0.95 and wrong < same - 0.05
sys.exit(0 if ok else 1)
PY
echo "camera_blender: all cases passed"
