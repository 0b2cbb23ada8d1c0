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
rm "$shots/Scene_00.avi"
expect_2 "a missing chunk" "missing 4-10" join --scene Scene_00 "$shots/Scene_00.0001-0003.avi" "$shots/Scene_00.0011-0014.avi"
cp "$shots/Scene_00.0001-0003.avi" "$work/Scene_00.0002-0004.avi"
expect_2 "a doubled frame" "in two chunks 2-3" join --scene Scene_00 "$shots" "$work/Scene_00.0002-0004.avi"
head -c 2000 "$shots/Scene_00.0004-0010.avi" >"$work/Scene_00.0004-0010.avi"
expect_2 "a cut chunk" "cannot be joined" join --scene Scene_00 "$shots/Scene_00.0001-0003.avi" "$work/Scene_00.0004-0010.avi" "$shots/Scene_00.0011-0014.avi"
[ ! -e "$shots/Scene_00.avi" ] || fail "a refused join wrote a movie"
echo "render_ranges: ok"
