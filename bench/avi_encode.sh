#!/usr/bin/env bash
# Movie encoding rate: our AVI writer against ffmpeg's MJPEG encoder on the same 300 synthetic
# 1280x720 RGB frames, and against the codec's own limit: as many tjbench processes (quality 90,
# 4:2:0, compression only) run at once as there are CPUs to run on.
# Both sides read the frames from memory: the raw file lies in /dev/shm, ffmpeg reads it from
# there, our bench reads it into its own memory before its clock starts. Each comparison runs on
# all CPUs and again under `taskset -c 0,1`.
# Against ffmpeg, the runs of both sides alternate three times and the best of each side counts.
# Against tjbench, which encodes one frame over and over, our writer goes through the 300 frames
# for as long as a tjbench run lasts, timed as a whole process (start-up and writing the movie
# included); the two run in turn five times and each pair gives a ratio.
# The median ratio counts: a shared host's load drifts by more than the difference measured, and
# neighbouring runs see the same load.
# Usage: avi_encode.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
bin="$build/bench/avi_encode_bench"
frames=300 width=1280 height=720 runs=3 pairs=5 pair_seconds=1.5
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
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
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
  local ratios=() ours_paired=() tj_paired=() encode_fps side_by_side cores
  cores=$("${pin[@]}" nproc)
  for _ in $(seq $pairs); do
    t0=$(now)
    line=$("${pin[@]}" "$bin" --encode "$raw" --out "$work/paired.avi" --size ${width}x${height} --quality 90 --copy \
      --seconds $pair_seconds)
    t1=$(now)
    encode_fps=$(calc "$(field frames <<<"$line") / ($t1 - $t0)")
    for i in $(seq "$cores"); do
      "${pin[@]}" tjbench "$work/frame0.ppm" 90 -subsamp 420 -rgb -componly -nowrite -benchtime $pair_seconds \
        -warmup 0.5 -quiet >"$work/tjbench_$i.txt" &
    done
    wait
    side_by_side=$(cat "$work"/tjbench_*.txt | awk -v px=$((width * height)) '/^RGB/ {s += $7} END {print s * 1000000 / px}')
    rm -f "$work"/tjbench_*.txt "$work/paired.avi"
    ours_paired+=("$encode_fps")
    tj_paired+=("$side_by_side")
    ratios+=("$(calc "100 * $encode_fps / $side_by_side")")
  done

  local label="all CPUs ($(nproc))"
  [ -n "$cpus" ] && label="taskset -c $cpus"
  printf "\n== %s\n" "$label"
  printf 'ours, whole process:                  %8.1f frames/s (runs: %s)\n' "$ours" "${ours_whole[*]}"
  printf 'ffmpeg mjpeg, whole process:          %8.1f frames/s (runs: %s)\n' "$ffm" "${ffmpeg_whole[*]}"
  printf 'ours / ffmpeg:                        %8.2f\n' "$(calc "$ours / $ffm")"
  printf 'movie sizes, ours / ffmpeg:           %8.2f\n' \
    "$(calc "$(stat -c %s "$work/ours.avi") / $(stat -c %s "$work/ffmpeg.avi")")"
  printf 'ours encoding (first to last frame):  %8.1f frames/s with %d worker threads, best of the ffmpeg runs\n' \
    "$encode" "$workers"
  printf 'ours, whole process, paired runs:               frames/s: %s\n' "${ours_paired[*]}"
  printf '%2d tjbench processes side by side:              frames/s: %s\n' "$cores" "${tj_paired[*]}"
  printf 'ours / side-by-side tjbench, each pair:             %%: %s\n' "$(printf '%.1f ' "${ratios[@]}")"
  printf 'ours / side-by-side tjbench, median:  %8.1f %%  (target >= 90 %%)\n' \
    "$(printf '%s\n' "${ratios[@]}" | median)"
}

printf 'frames: %d x %dx%d RGB, quality 90 / -q:v 2, 4:2:0, read from %s\n' $frames $width $height "$shm"
measure ""
measure "0,1"
