#!/usr/bin/env bash
# `zendra render` of a five-character scene at 1280x720 against ffmpeg encoding the same frames:
# the movie's own pictures, decoded to raw RGB in memory (/dev/shm), encoded to MJPEG at the same
# quality (ours 90, ffmpeg -q:v 2, its best with the default qmin; the file sizes are printed
# beside). Both are timed as whole processes, wall clock, alternating three times; the best run of
# each side counts. Once on all CPUs and once under `taskset -c 0,1`. Also the peak memory of the
# render against 1.3 x the movie + 100 MiB.
# Usage: render_vs_ffmpeg.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
zendra="$build/app/zendra"
maker="$build/bench/avi_scene_bench"
runs=3 width=1280 height=720
for f in "$zendra" "$maker"; do
  [ -x "$f" ] || { echo "render_vs_ffmpeg: $f is not built (cmake --build $build --target zendra avi_scene_bench)"; exit 1; }
done
for tool in ffmpeg taskset /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "render_vs_ffmpeg: $tool is not installed (scripts/install-deps)"; exit 1; }
done
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
work=$(mktemp -d "$shm/zendra-render.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$maker" --make-scene "$work/data" Five >/dev/null

calc() { awk "BEGIN { print $1 }"; }
best() { sort -g | head -1; }
now() { date +%s.%N; }

render() {  # "$@": the taskset prefix, if any; prints the wall time, keeps the peak memory
  local t0 t1
  t0=$(now)
  /usr/bin/time -f '%M' -o "$work/peak_kib" "$@" "$zendra" render --scene Five --size ${width}x${height} \
    --data "$work/data" --storage "$work/out" >"$work/movie_path" 2>"$work/render_err" ||
    { cat "$work/render_err"; exit 1; }
  t1=$(now)
  calc "$t1 - $t0"
}

encode() {
  local t0 t1
  t0=$(now)
  "$@" ffmpeg -nostdin -y -v error -f rawvideo -pix_fmt rgb24 -s ${width}x${height} -r 30 -i "$work/frames.rgb" \
    -pix_fmt yuvj420p -c:v mjpeg -q:v 2 "$work/ffmpeg.avi"
  t1=$(now)
  calc "$t1 - $t0"
}

# A first render gives the frames ffmpeg encodes (and warms the caches for both).
render >/dev/null
movie=$(cat "$work/movie_path")
ffmpeg -nostdin -v error -i "$movie" -f rawvideo -pix_fmt rgb24 "$work/frames.rgb"
frames=$(( $(stat -c %s "$work/frames.rgb") / (width * height * 3) ))
movie_bytes=$(stat -c %s "$movie")

printf 'scene: 5 characters, %d frames at %dx%d; ours quality 90, ffmpeg -q:v 2\n' "$frames" $width $height
worst_kib=0
for cpus in "" "0,1"; do
  pin=()
  label="all CPUs ($(nproc))"
  [ -n "$cpus" ] && pin=(taskset -c "$cpus") && label="taskset -c $cpus"
  ours=() theirs=()
  for _ in $(seq $runs); do
    ours+=("$(render "${pin[@]}")")
    kib=$(cat "$work/peak_kib")
    worst_kib=$(( kib > worst_kib ? kib : worst_kib ))
    theirs+=("$(encode "${pin[@]}")")
  done
  o=$(printf '%s\n' "${ours[@]}" | best)
  t=$(printf '%s\n' "${theirs[@]}" | best)
  printf '\n== %s\n' "$label"
  printf 'zendra render:    %6.2f s  %6.1f frames/s (runs: %s s)\n' "$o" "$(calc "$frames / $o")" "${ours[*]}"
  printf 'ffmpeg encode:    %6.2f s  %6.1f frames/s (runs: %s s)\n' "$t" "$(calc "$frames / $t")" "${theirs[*]}"
  printf 'render / ffmpeg:  %6.2f    (target <= 1.0)\n' "$(calc "$o / $t")"
done
movie_mib=$(calc "$movie_bytes / 1048576")
printf '\nmovie: %.1f MiB, ffmpeg'"'"'s %.1f MiB\n' "$movie_mib" "$(calc "$(stat -c %s "$work/ffmpeg.avi") / 1048576")"
printf 'peak render memory (worst run): %.1f MiB (target <= 1.3 x movie + 100 = %.1f MiB)\n' \
  "$(calc "$worst_kib / 1024")" "$(calc "1.3 * $movie_mib + 100")"
