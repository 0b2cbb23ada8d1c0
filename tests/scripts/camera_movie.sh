#!/usr/bin/env bash
# A still scene filmed through four camera keys (a hold, a straight move, a hold, a cut): ffmpeg
# decodes the AVI, the PNG frames and the MP4, and the frames differ exactly where the camera
# moves and match where it holds; a range renders its frames as the whole movie does; the MP4's
# moving frames are the PNG's of the same number. Without keys the movie is the default view.
# Args: build folder, source folder.
set -euo pipefail
build="$1"
src="$2"
zendra="$build/app/zendra"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for tool in ffprobe ffmpeg python3; do
  command -v "$tool" >/dev/null || { echo "camera_movie: $tool is not installed (scripts/install-deps)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "camera_movie: $*"; exit 1; }
z() { "$zendra" --data "$work/data" --storage "$work/storage" "$@"; }
shots="$work/storage/ZendraShots"
size=160x96

# The first scene: two characters standing still for 14 frames.
printf 'wait 2\nkey ctrl+s\nwait 2\n' >"$work/save.txt"
z --script "$work/save.txt" >/dev/null 2>&1 || fail "the scene could not be saved"
scene="$work/data/Scenes/Scene_00.sc2"
[ -f "$scene" ] || fail "no scene file"
z render --size $size --progress none >/dev/null || fail "render without keys failed"
mv "$shots/Scene_00.avi" "$work/plain.avi"

python3 "$src/tests/tools/add_camera_keys.py" "$scene" \
  1:0,4.5,-6:0,3.5,0:ease=0 4:0,4.5,-6:0,3.5,0:ease=0 8:3,5,-5:0,3.5,0:ease=0 11:-2,4,-3:0,3.5,0:fov=40:cut
frames=$(z inspect "$scene" | python3 -c 'import json,sys; print(" ".join(str(k["frame"]) for k in json.load(sys.stdin)["camera"]))')
[ "$frames" = "1 4 8 11" ] || fail "inspect shows camera keys at $frames"

md5s() {  # movie -> one line per frame: its decoded picture's md5
  ffmpeg -nostdin -v error -i "$1" -map 0:v -f framemd5 - | grep -v '^#' | awk -F', *' '{print $6}'
}
# "same" where frame k shows what frame k - 1 shows, "moved" where it does not.
pattern() { awk 'NR > 1 { printf "%s ", ($0 == prev ? "same" : "moved") } { prev = $0 } END { print "" }'; }
want="same same same moved moved moved moved same same moved same same same "

z render --size $size --progress none >/dev/null || fail "avi render failed"
[ "$(md5s "$shots/Scene_00.avi" | wc -l)" = 14 ] || fail "the avi does not have 14 frames"
got=$(md5s "$shots/Scene_00.avi" | pattern)
[ "$got" = "$want" ] || fail "avi frames 2-14: $got, expected $want"
[ "$(md5s "$work/plain.avi" | sort -u | wc -l)" = 1 ] || fail "without keys the still scene's frames differ"
[ "$(md5s "$work/plain.avi" | head -1)" != "$(md5s "$shots/Scene_00.avi" | head -1)" ] ||
  fail "the first key's view is the default one: the test shows nothing"

# Frame k is the same whichever range renders it, also right after a move and at the cut.
z render --size $size --frames 6-11 --progress none >/dev/null || fail "avi range failed"
diff <(md5s "$shots/Scene_00.avi" | sed -n 6,11p) <(md5s "$shots/Scene_00.0006-0011.avi") >/dev/null ||
  fail "frames 6-11 of a range differ from the whole movie's"

z render --format png --size $size --progress none >/dev/null || fail "png render failed"
got=$(for f in "$shots"/Scene_00_frames/*.png; do ffmpeg -nostdin -v error -i "$f" -f framemd5 - | grep -v '^#' | awk -F', *' '{print $6}'; done | pattern)
[ "$got" = "$want" ] || fail "png frames 2-14: $got, expected $want"
z render --format png --size $size --frames 9-12 --out "$work/part/p_####.png" --progress none >/dev/null || fail "png range failed"
for k in 0009 0010 0011 0012; do
  cmp -s "$work/part/p_$k.png" "$shots/Scene_00_frames/Scene_00_$k.png" || fail "png frame $k of a range differs"
done

# The AVI's (the record button's) and the MP4's moving frames show the PNG's frame of the same
# number, not a neighbour's.
z render --format mp4 --size $size --progress none >/dev/null || fail "mp4 render failed"
psnr() {  # movie, frame (0-based), png number
  ffmpeg -nostdin -i "$1" -i "$shots/Scene_00_frames/Scene_00_$3.png" \
    -lavfi "[0:v]select=eq(n\,$2)[a];[a][1:v]psnr" -f null - 2>&1 | grep -o 'average:[0-9.inf]*' | cut -d: -f2
}
for movie in "$shots/Scene_00.avi" "$shots/Scene_00.mp4"; do
  for k in 5 7; do
    own=$(psnr "$movie" $((k - 1)) "000$k")
    for j in $((k - 1)) $((k + 1)); do
      other=$(psnr "$movie" $((k - 1)) "000$j")
      awk -v a="$own" -v b="$other" 'BEGIN { exit !(a == "inf" || a > b + 1) }' ||
        fail "$(basename "$movie") frame $k is $own dB from png $k and $other dB from png $j"
    done
  done
done
# A damaged camera block: the command says so and writes nothing; allowed, the scene films the
# default view, the very movie it made before it had keys.
python3 - "$scene" <<'PY'
import sys
data = bytearray(open(sys.argv[1], 'rb').read())
data[-23:-19] = bytes(4)  # the last key's field of view (before ease, handles, cut, follow): 0 degrees
open(sys.argv[1], 'wb').write(bytes(data))
PY
set +e
z render --size $size --progress none >/dev/null 2>"$work/err"
code=$?
set -e
[ "$code" = 2 ] || fail "render of a damaged camera exited $code"
grep -q "camera.*damaged" "$work/err" || fail "no message names the damaged camera: $(cat "$work/err")"
set +e
z inspect "$scene" >"$work/inspect.json" 2>"$work/err"
code=$?
set -e
[ "$code" = 2 ] || fail "inspect of a damaged camera exited $code"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert len(d["characters"]) == 2 and "camera" not in d' \
  "$work/inspect.json" || fail "inspect does not show the rest of a scene whose camera is damaged"
z render --size $size --allow-damaged --progress none >/dev/null 2>&1 || fail "--allow-damaged render failed"
cmp -s "$work/plain.avi" "$shots/Scene_00.avi" || fail "the damaged camera's movie is not the default view's"
echo "camera_movie: all cases passed"
