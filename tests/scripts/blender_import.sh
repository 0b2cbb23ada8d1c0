#!/usr/bin/env bash
# A two-character scene on paths (key frames, in-betweens, a cycle, two curves in a row, a stand
# after a curve) exported as .glb and read by Blender headless: one armature of 19 bones per
# character, every one playing as imported, the movie's frame count as the frame range, every bone
# within 1e-3 of our own playback at frames 0, 15 and the last (`zendra export --bones-at`), and
# Eevee's picture of the land from above shows the land (its faces wind as glTF's fronts do, so
# back-face culling keeps them). Then the movie of that
# scene as PNG frames, AVI and MP4: Blender's bones, seen through the movie camera, fall on the
# characters in the PNG frames of the same number and not in the others, and the AVI's and MP4's
# frames are the PNG's, not their neighbours'. Skipped (77) only when Blender is not installed.
# Args: build folder, source folder.
set -euo pipefail
build=$1
src=$2
zendra="$build/app/zendra"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
blender=${BLENDER:-blender}  # another Blender may be named in BLENDER
if ! command -v "$blender" > /dev/null; then
  echo "SKIP: $blender is not installed (scripts/install-deps installs it)"
  exit 77
fi
for tool in ffprobe ffmpeg python3; do
  command -v "$tool" > /dev/null || { echo "blender_import: $tool is not installed (scripts/install-deps)"; exit 1; }
done
tmp=$(mktemp -d)
trap "rm -rf \"$tmp\"" EXIT
fail() { echo "FAIL: $*"; exit 1; }
data="$tmp/data" store="$tmp/storage"
shots="$store/ZendraShots"
w=384 h=216
python3 "$src/tests/tools/make_path_scene.py" "$data" PathDuo
python3 "$src/tests/tools/make_path_scene.py" --away "$data" Plate
run() { "$zendra" "$@" --data "$data" --storage "$store"; }

run export --scene PathDuo --out "$tmp/PathDuo.glb" > /dev/null 2> "$tmp/err" || fail "export exited $?: $(cat "$tmp/err")"
run export --scene PathDuo --bones-at 0,15,last > "$tmp/ours.json" 2> "$tmp/err" ||
  fail "export --bones-at exited $?: $(cat "$tmp/err")"
count() {
  ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$1"
}
render() {  # scene, format
  run render --scene "$1" --format "$2" --size ${w}x$h > /dev/null 2> "$tmp/err" ||
    fail "render --scene $1 --format $2 exited $?: $(cat "$tmp/err")"
}
# The movie's frame count as the render makes it; Blender reads the file meanwhile.
render PathDuo avi
n=$(count "$shots/PathDuo.avi")
[ "$n" -eq 60 ] || fail "the scene's movie has $n frames, expected 60"
"$blender" -b --factory-startup --python "$src/tests/tools/blender_check.py" -- \
  "$tmp/PathDuo.glb" "$tmp/ours.json" "$n" "$tmp/blender.json" > "$tmp/blender.log" 2>&1 &
reader=$!
"$blender" -b --factory-startup --python "$src/tests/tools/blender_land.py" -- "$tmp/PathDuo.glb" \
  > "$tmp/land.log" 2>&1 &
lander=$!
render PathDuo png
render PathDuo mp4
render Plate png
[ "$(ls "$shots/PathDuo_frames" | wc -l)" -eq "$n" ] || fail "$(ls "$shots/PathDuo_frames" | wc -l) PNG frames, the AVI has $n"
[ "$(count "$shots/PathDuo.mp4")" -eq "$n" ] || fail "the MP4 has $(count "$shots/PathDuo.mp4") frames, the AVI $n"
wait $reader || {
  grep -E "blender_check|Error|Traceback" "$tmp/blender.log" || tail -20 "$tmp/blender.log"
  fail "Blender's reading of the file differs from the movie"
}
grep "^blender_check:" "$tmp/blender.log"
wait $lander || {
  grep -E "blender_land|Error|Traceback" "$tmp/land.log" || tail -20 "$tmp/land.log"
  fail "Eevee does not show the exported land"
}
grep "^blender_land:" "$tmp/land.log"

# Frames 0, 15 and the last of each format (with the PNG's neighbours), as raw RGB.
picked=(0 1 14 15 16 $((n - 2)) $((n - 1)))
rgb() {  # input, output prefix, frame numbers from 0...
  local in=$1 out=$2 sel="" k i=0
  shift 2
  for k in "$@"; do sel+="${sel:++}eq(n\\,$k)"; done
  ffmpeg -nostdin -v error -i "$in" -vf "select=$sel" -fps_mode passthrough -f rawvideo -pix_fmt rgb24 - > "$tmp/all.rgb"
  [ "$(stat -c %s "$tmp/all.rgb")" -eq $((w * h * 3 * $#)) ] || fail "$in: not $# frames decoded"
  for k in "$@"; do
    dd if="$tmp/all.rgb" of="$tmp/frames/${out}_$k.rgb" bs=$((w * h * 3)) skip=$i count=1 status=none
    i=$((i + 1))
  done
}
mkdir "$tmp/frames"
rgb "$shots/Plate_frames/Plate_0001.png" plate 0
rgb "$shots/PathDuo_frames/PathDuo_%04d.png" png "${picked[@]}"
rgb "$shots/PathDuo.avi" avi 0 15 $((n - 1))
rgb "$shots/PathDuo.mp4" mp4 0 15 $((n - 1))
python3 "$src/tests/tools/movie_poses.py" "$tmp/ours.json" "$tmp/blender.json" "$tmp/frames/plate_0.rgb" "$tmp/frames" $w $h ||
  fail "the movie does not show the poses Blender reads from the file"

# The frames asked for must lie in the movie; bad lists and --out with it are refused.
expect_exit() {  # code, args...
  local want=$1
  shift
  set +e
  run export --scene PathDuo "$@" > /dev/null 2> "$tmp/err"
  local code=$?
  set -e
  [ "$code" -eq "$want" ] || fail "export $*: exit $code, expected $want ($(cat "$tmp/err"))"
  [ -s "$tmp/err" ] || fail "export $*: no message"
}
expect_exit 2 --bones-at 60
expect_exit 2 --bones-at 0,,3
expect_exit 2 --bones-at -1
expect_exit 2 --bones-at 0 --out "$tmp/x.glb"
echo "blender_import: all cases passed"
