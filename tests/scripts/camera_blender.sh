#!/usr/bin/env bash
# A two-character scene on paths filmed by camera keys (smooth, eased, rolled, narrowing, one
# following a character, a cut) exported as .glb: Blender, headless, imports one animated camera
# whose place, view and up directions lie within 1e-3 of our movie camera at five frames
# (`zendra export --bones-at`). Skipped (77) only when Blender is not installed.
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
python3 "$src/tests/tools/add_camera_keys.py" "$tmp/data/Scenes/CamDuo.sc2" 1:0,5,-8:0,3,0 \
  20:4,4,-6:0,3,-1:roll=10:fov=50:follow=1 35:-3,6,-5:0,3,-1:ease=7 45:0,8,-10:1,3,-1:fov=40:cut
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
"$blender" -b --factory-startup --python "$src/tests/tools/blender_camera.py" -- "$tmp/CamDuo.glb" "$tmp/ours.json" \
  > "$tmp/blender.log" 2>&1 || {
  grep -E "blender_camera|Error|Traceback" "$tmp/blender.log" || tail -20 "$tmp/blender.log"
  fail "Blender's camera differs from ours"
}
grep "^blender_camera:" "$tmp/blender.log"
echo "camera_blender: all cases passed"
