#!/usr/bin/env bash
# Renders split into frame ranges: chunks of a scene with a soundtrack, joined, make the single
# render's movie byte for byte; ranges are checked and clamped; a join names the frames it lacks
# or has twice; progress comes as whole lines.
# Args: build folder, source folder.
set -euo pipefail
build="$1"
src="$2"
zendra="$build/app/zendra"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
command -v ffprobe >/dev/null || { echo "render_ranges: ffprobe is not installed (scripts/install-deps)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "render_ranges: $*"; exit 1; }
z() { "$zendra" --data "$work/data" --storage "$work/storage" "$@"; }
shots="$work/storage/ZendraShots"

z render --size 160x120 --progress none >/dev/null || fail "first render failed"
mkdir -p "$work/data/Sounds"
cp "$src/tests/fixtures/sounds/tone.wav" "$work/data/Sounds/Scene_00.wav"
z render --size 160x120 --progress none >/dev/null || fail "render with sound failed"
mv "$shots/Scene_00.avi" "$work/single.avi"
[ "$(z render --frame-count)" = 14 ] || fail "--frame-count did not print 14"

# Three uneven chunks, rendered in another order than the movie's.
for r in 11- 1-3 4-10; do
  out=$(z render --size 160x120 --frames "$r" --progress lines) || fail "render --frames $r failed"
  grep -qE '^progress: [0-9]+/[0-9]+$' <<<"$out" || fail "no progress lines for $r: $out"
done
[ -f "$shots/Scene_00.0011-0014.avi" ] || fail "the open range was not cut at the movie's end: $(ls "$shots")"
n=$(ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames -of csv=p=0 "$shots/Scene_00.0004-0010.avi")
[ "$n" = 7 ] || fail "chunk 4-10 has $n frames"
joined=$(z join --scene Scene_00 "$shots") || fail "join failed"
[ "$joined" = "$shots/Scene_00.avi" ] || fail "join printed $joined"
cmp -s "$work/single.avi" "$shots/Scene_00.avi" || fail "the joined movie differs from the single render"

# Five characters at 1280x720: the renderer keeps a still background from a picture's third frame
# on, and a range's first frame must still come out as the whole movie's.
big="$work/big"
printf 'wait 2\ntap AddCharBtn\ntap AddCharBtn\ntap AddCharBtn\nwait 2\nkey ctrl+s\nwait 2\n' >"$work/five.txt"
"$zendra" --data "$big/data" --storage "$big/storage" --script "$work/five.txt" >/dev/null 2>&1 || fail "the five-character scene could not be made"
zb() { "$zendra" --data "$big/data" --storage "$big/storage" "$@"; }
zb render --progress none >/dev/null || fail "the five-character render failed"
mv "$big/storage/ZendraShots/Scene_00.avi" "$work/five.avi"
for r in 1-5 6-; do zb render --frames "$r" --progress none >/dev/null || fail "render --frames $r of five failed"; done
zb join --scene Scene_00 "$big/storage/ZendraShots" >/dev/null || fail "the five-character join failed"
cmp -s "$work/five.avi" "$big/storage/ZendraShots/Scene_00.avi" || fail "a range's first frame differs from the whole movie's"

# PNG frames: each range writes only its own frames, under their movie numbers, the same bytes as
# the whole sequence's; a pattern names them anywhere.
z render --format png --size 160x120 --progress none >/dev/null || fail "png render failed"
mv "$shots/Scene_00_frames" "$work/png_single"
z render --format png --size 160x120 --frames 8- --progress none >/dev/null || fail "png 8- failed"
[ "$(ls "$shots/Scene_00_frames" | wc -l)" = 7 ] || fail "png 8- wrote $(ls "$shots/Scene_00_frames")"
z render --format png --size 160x120 --frames 1-7 --progress none >/dev/null || fail "png 1-7 failed"
diff -r "$work/png_single" "$shots/Scene_00_frames" >/dev/null || fail "png ranges differ from the whole sequence"
out=$(z render --format png --size 160x120 --frames 13-14 --out "$work/pat/walk_%03d.png" --progress none) || fail "png pattern failed"
[ "$out" = "$work/pat" ] || fail "png pattern printed $out"
[ "$(ls "$work/pat")" = "$(printf 'walk_013.png\nwalk_014.png')" ] || fail "png pattern wrote $(ls "$work/pat")"
cmp -s "$work/pat/walk_014.png" "$work/png_single/Scene_00_0014.png" || fail "png pattern frame differs"
# MP4 ranges are movies of their own beside the whole one; joined, the H.264 is copied, not
# encoded again, and the sound is laid once: ffmpeg plays every frame, close to the single render.
z render --format mp4 --size 160x120 --progress none >/dev/null || fail "mp4 render failed"
mv "$shots/Scene_00.mp4" "$work/single.mp4"
for r in 1-2 3-9 10-; do z render --format mp4 --size 160x120 --frames "$r" --progress none >/dev/null || fail "mp4 $r failed"; done
n=$(ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames -of csv=p=0 "$shots/Scene_00.0003-0009.mp4")
[ "$n" = 7 ] || fail "mp4 range 3-9 has $n frames"
z join --scene Scene_00 "$shots"/Scene_00.*-*.mp4 >/dev/null || fail "mp4 join failed"
probe=$(ffprobe -v error -count_frames -show_entries stream=codec_name,nb_read_frames -of compact=p=0 "$shots/Scene_00.mp4")
grep -q 'codec_name=h264|nb_read_frames=14' <<<"$probe" || fail "joined mp4: $probe"
grep -q 'codec_name=aac' <<<"$probe" || fail "joined mp4 has no sound: $probe"
decode=$(ffmpeg -nostdin -v error -i "$shots/Scene_00.mp4" -f null - 2>&1) && [ -z "$decode" ] || fail "ffmpeg: $decode"
psnr=$(ffmpeg -nostdin -i "$work/single.mp4" -i "$shots/Scene_00.mp4" -lavfi '[0:v][1:v]psnr' -f null - 2>&1 |
  grep -o 'average:[0-9.]*' | cut -d: -f2)
awk -v p="$psnr" 'BEGIN { exit !(p >= 40) }' || fail "joined mp4 is $psnr dB from the single render"
z render --format mp4 --size 320x240 --frames 10- --out "$work/Scene_00.0010-0014.mp4" --progress none >/dev/null
expect_2_later=("$shots/Scene_00.0001-0002.mp4" "$shots/Scene_00.0003-0009.mp4" "$work/Scene_00.0010-0014.mp4")

# Refused ranges and joins: exit 2, a message, nothing written.
expect_2() {
  local what=$1 want=$2; shift 2
  set +e
  msg=$(z "$@" 2>&1 >/dev/null)
  rc=$?
  set -e
  [ "$rc" = 2 ] || fail "$what exited $rc (expected 2): $msg"
  grep -q -- "$want" <<<"$msg" || fail "$what: expected '$want' in: $msg"
}
expect_2 "a range past the end" "starts at frame 15" render --frames 15-20
expect_2 "a backwards range" "ends before it starts" render --frames 5-3
expect_2 "frame zero" "from 1" render --frames 0-3
expect_2 "a pattern without a number" "frame number once" render --format png --out "$work/x.png"
expect_2 "an mp4 named otherwise" "must name a .mp4" render --format mp4 --out "$work/x.avi"
rm "$shots/Scene_00.avi"
expect_2 "a missing chunk" "missing 4-10" join --scene Scene_00 "$shots/Scene_00.0001-0003.avi" "$shots/Scene_00.0011-0014.avi"
cp "$shots/Scene_00.0001-0003.avi" "$work/Scene_00.0002-0004.avi"
expect_2 "a doubled frame" "in two chunks 2-3" join --scene Scene_00 "$shots" "$work/Scene_00.0002-0004.avi"
head -c 2000 "$shots/Scene_00.0004-0010.avi" >"$work/Scene_00.0004-0010.avi"
expect_2 "a cut chunk" "cannot be joined" join --scene Scene_00 "$shots/Scene_00.0001-0003.avi" "$work/Scene_00.0004-0010.avi" "$shots/Scene_00.0011-0014.avi"
[ ! -e "$shots/Scene_00.avi" ] || fail "a refused join wrote a movie"
rm "$shots/Scene_00.mp4"
expect_2 "an mp4 chunk of another size" "other settings" join --scene Scene_00 "${expect_2_later[@]}"
[ ! -e "$shots/Scene_00.mp4" ] || fail "a refused mp4 join wrote a movie"
echo "render_ranges: ok"
