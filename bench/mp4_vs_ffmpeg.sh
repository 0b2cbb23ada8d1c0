#!/usr/bin/env bash
# Our in-process MP4 encode against the ffmpeg command, fed the same raw frames by pipe with the
# same encoder settings, in one run: the first 300 frames of a five-character scene's movie at
# 1280x720 (rendered by `zendra render`, decoded to raw RGBA in /dev/shm), then bench/mp4_vs_ffmpeg
# times both, alternating. Once on all CPUs and once under `taskset -c 0,1`.
# Usage: mp4_vs_ffmpeg.sh BUILD_DIR [QUALITY]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
quality=${2:-90}
zendra="$build/app/zendra"
maker="$build/bench/avi_scene_bench"
bench="$build/bench/mp4_vs_ffmpeg"
width=1280 height=720
for f in "$zendra" "$maker" "$bench"; do
  [ -x "$f" ] || { echo "mp4_vs_ffmpeg: $f is not built (cmake --build $build --target zendra benchmarks)"; exit 1; }
done
for tool in ffmpeg taskset; do
  command -v "$tool" >/dev/null || { echo "mp4_vs_ffmpeg: $tool is not installed (scripts/install-deps)"; exit 1; }
done
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
work=$(mktemp -d "$shm/zendra-mp4.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$maker" --make-scene "$work/data" Five >/dev/null
"$zendra" render --scene Five --size ${width}x$height --quality 95 --data "$work/data" --storage "$work/storage" \
  > /dev/null 2>&1
ffmpeg -nostdin -v error -i "$work/storage/ZendraShots/Five.avi" -frames:v 300 -f rawvideo -pix_fmt rgba \
  "$work/frames.rgba"
rm -rf "$work/storage"

echo "== all CPUs ($(nproc))"
"$bench" "$work/frames.rgba" $width $height "$work" "$quality" 3
echo "== two cores (taskset -c 0,1)"
taskset -c 0,1 "$bench" "$work/frames.rgba" $width $height "$work" "$quality" 3
