#!/usr/bin/env bash
# Movie encoding rate: our AVI writer against ffmpeg's MJPEG encoder on the same 300 synthetic
# 1280x720 RGB frames, and against the codec's own limit: as many tjbench processes (quality 90,
# 4:2:0, compression only) run at once as the writer has worker threads.
# Both sides read the frames from memory: the raw file lies in /dev/shm, ffmpeg reads it from
# there, our bench reads it into its own memory before its clock starts. Each comparison runs on
# all CPUs and again under `taskset -c 0,1`; the runs of both sides alternate three times and the
# best of each side counts.
# Usage: avi_encode.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
bin="$build/bench/avi_encode_bench"
frames=300 width=1280 height=720 runs=3
[ -x "$bin" ] || { echo "avi_encode: $bin is not built (cmake --build $build --target avi_encode_bench)"; exit 1; }
for tool in ffmpeg tjbench taskset; do
  command -v "$tool" >/dev/null || { echo "avi_encode: $tool is not installed (scripts/install-deps)"; exit 1; }
done
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
work=$(mktemp -d "$shm/zendra-avi.XXXXXX")
trap 'rm -rf "$work"' EXIT
raw="$work/frames.rgb"
"$bin" --generate "$raw" --frames $frames --size ${width}x${height} --ppm "$work/frame0.ppm"

best() { sort -g | tail -1; }
calc() { awk "BEGIN { print $1 }"; }
field() { tr ' ' '\n' | sed -n "s/^$1=//p"; }
now() { date +%s.%N; }

# $1: "" for every CPU, or a CPU list for taskset.
measure() {
  local cpus=$1 pin=()
  [ -n "$cpus" ] && pin=(taskset -c "$cpus")
  local ours_whole=() ours_encode=() ffmpeg_whole=() workers=0 t0 t1 line
  for _ in $(seq $runs); do
    t0=$(now)
    line=$("${pin[@]}" "$bin" --encode "$raw" --out "$work/ours.avi" --size ${width}x${height} --quality 90 --copy)
    t1=$(now)
    ours_whole+=("$(calc "$frames / ($t1 - $t0)")")
    ours_encode+=("$(field encode_fps <<<"$line")")
    workers=$(field workers <<<"$line")
    t0=$(now)
    "${pin[@]}" ffmpeg -nostdin -y -v error -f rawvideo -pix_fmt rgb24 -s ${width}x${height} -r 30 -i "$raw" \
      -pix_fmt yuvj420p -c:v mjpeg -q:v 2 "$work/ffmpeg.avi"
    t1=$(now)
    ffmpeg_whole+=("$(calc "$frames / ($t1 - $t0)")")
  done
  local ours encode ffm
  ours=$(printf '%s\n' "${ours_whole[@]}" | best)
  encode=$(printf '%s\n' "${ours_encode[@]}" | best)
  ffm=$(printf '%s\n' "${ffmpeg_whole[@]}" | best)

  # tjbench prints the compression rate in megapixels per second (column 7 of its quiet table).
  for i in $(seq "$workers"); do
    "${pin[@]}" tjbench "$work/frame0.ppm" 90 -subsamp 420 -rgb -componly -nowrite -benchtime 3 -warmup 1 \
      -quiet >"$work/tjbench_$i.txt" &
  done
  wait
  local side_by_side
  side_by_side=$(cat "$work"/tjbench_*.txt | awk -v px=$((width * height)) '/^RGB/ {s += $7} END {print s * 1000000 / px}')
  rm -f "$work"/tjbench_*.txt

  local label="all CPUs ($(nproc))"
  [ -n "$cpus" ] && label="taskset -c $cpus"
  printf "\n== %s\n" "$label"
  printf 'ours, whole process:                  %8.1f frames/s (runs: %s)\n' "$ours" "${ours_whole[*]}"
  printf 'ffmpeg mjpeg, whole process:          %8.1f frames/s (runs: %s)\n' "$ffm" "${ffmpeg_whole[*]}"
  printf 'ours / ffmpeg:                        %8.2f\n' "$(calc "$ours / $ffm")"
  printf 'movie sizes, ours / ffmpeg:           %8.2f\n' \
    "$(calc "$(stat -c %s "$work/ours.avi") / $(stat -c %s "$work/ffmpeg.avi")")"
  printf 'ours encoding (first to last frame):  %8.1f frames/s with %d worker threads\n' "$encode" "$workers"
  printf '%2d tjbench processes side by side:    %8.1f frames/s\n' "$workers" "$side_by_side"
  printf 'ours / side-by-side tjbench:          %8.1f %%  (target >= 90 %%)\n' "$(calc "100 * $encode / $side_by_side")"
}

printf 'frames: %d x %dx%d RGB, quality 90 / -q:v 2, 4:2:0, read from %s\n' $frames $width $height "$shm"
measure ""
measure "0,1"
