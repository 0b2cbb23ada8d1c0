#!/usr/bin/env bash
# `zendra render` on a fresh data folder records the first scene's movie (two characters, one
# clip of 2 key frames x 7 in-betweens each: 14 frames), which ffprobe and ffmpeg accept; an
# unknown scene and a bad option end with exit code 2 and a message.
# Args: build folder, source folder.
set -euo pipefail
build="$1"
zendra="$build/app/zendra"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for tool in ffprobe ffmpeg; do
  command -v "$tool" >/dev/null || { echo "render_movie: $tool is not installed (scripts/install-deps)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "render_movie: $*"; exit 1; }

out=$("$zendra" render --size 320x240 --data "$work/data" --storage "$work/storage" 2>"$work/stderr") ||
  fail "render failed: $(cat "$work/stderr")"
movie="$work/storage/ZendraShots/Scene_00.avi"
[ "$out" = "$movie" ] || fail "printed '$out', expected '$movie'"
[ -f "$movie" ] || fail "no movie at $movie"
grep -q '14/14 frames' "$work/stderr" || fail "no progress bar with 14/14 frames on stderr: $(cat "$work/stderr")"

probe=$(ffprobe -v error -select_streams v:0 -count_frames \
  -show_entries stream=codec_name,width,height,r_frame_rate,nb_read_frames -of default=nw=1 "$movie")
for want in codec_name=mjpeg width=320 height=240 r_frame_rate=30/1 nb_read_frames=14; do
  grep -qx "$want" <<<"$probe" || fail "ffprobe: expected $want, got: $probe"
done
decode=$(ffmpeg -nostdin -v error -i "$movie" -f null - 2>&1) || fail "ffmpeg could not decode the movie: $decode"
[ -z "$decode" ] || fail "ffmpeg reported: $decode"

# Errors the user can make: clear message, exit code 2, no movie.
expect_2() {
  set +e
  msg=$("$zendra" render "$@" --data "$work/data" --storage "$work/bad" 2>&1 >/dev/null)
  rc=$?
  set -e
  [ "$rc" = 2 ] || fail "render $* exited $rc (expected 2): $msg"
  [ -n "$msg" ] || fail "render $* gave no message"
  [ ! -e "$work/bad/ZendraShots" ] || ! ls "$work/bad/ZendraShots"/*.avi >/dev/null 2>&1 || fail "render $* wrote a movie"
}
expect_2 --scene No_Such_Scene
expect_2 --size 320by240
expect_2 --quality 0
expect_2 --no-such-option
echo "render_movie: ok"
