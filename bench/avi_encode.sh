#!/usr/bin/env bash
# Movie encoding rate: our AVI writer against ffmpeg's MJPEG encoder on the same 300 synthetic
# 1280x720 RGB frames read from one file, and against the codec's own limit (tjbench's
# single-thread compression rate at quality 90, 4:2:0, times our worker threads).
# Usage: avi_encode.sh BUILD_DIR. Each side runs three times; the best run counts.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
bin="$build/bench/avi_encode_bench"
work="$build/bench-avi"
frames=300 width=1280 height=720 runs=3
[ -x "$bin" ] || { echo "avi_encode: $bin is not built (cmake --build $build --target avi_encode_bench)"; exit 1; }
for tool in ffmpeg tjbench; do
  command -v "$tool" >/dev/null || { echo "avi_encode: $tool is not installed (scripts/install-deps)"; exit 1; }
done
mkdir -p "$work"
raw="$work/frames.rgb"
if [ "$(stat -c %s "$raw" 2>/dev/null || echo 0)" != $((frames * width * height * 3)) ]; then
  "$bin" --generate "$raw" --frames $frames --size ${width}x${height} --ppm "$work/frame0.ppm"
fi
cat "$raw" > /dev/null  # both sides read the frames from the page cache

best() { sort -g | tail -1; }
calc() { awk "BEGIN { print $1 }"; }
field() { tr ' ' '\n' | sed -n "s/^$1=//p"; }

ours_fps=() ; ours_encode=() ; ours_copy=()
for _ in $(seq $runs); do
  line=$("$bin" --encode "$raw" --out "$work/ours.avi" --size ${width}x${height} --quality 90)
  ours_fps+=("$(field fps <<<"$line")")
  ours_encode+=("$(field encode_fps <<<"$line")")
  workers=$(field workers <<<"$line")
  line=$("$bin" --encode "$raw" --out "$work/ours_copy.avi" --size ${width}x${height} --quality 90 --copy)
  ours_copy+=("$(field encode_fps <<<"$line")")
done
ours=$(printf '%s\n' "${ours_fps[@]}" | best)
encode=$(printf '%s\n' "${ours_encode[@]}" | best)
copy=$(printf '%s\n' "${ours_copy[@]}" | best)

ffmpeg_runs=()
for _ in $(seq $runs); do
  t0=$(date +%s.%N)
  ffmpeg -nostdin -y -v error -f rawvideo -pix_fmt rgb24 -s ${width}x${height} -r 30 -i "$raw" \
    -pix_fmt yuvj420p -c:v mjpeg -q:v 2 "$work/ffmpeg.avi"
  t1=$(date +%s.%N)
  ffmpeg_runs+=("$(calc "$frames / ($t1 - $t0)")")
done
ffm=$(printf '%s\n' "${ffmpeg_runs[@]}" | best)

# tjbench prints the compression rate in megapixels per second (column 7 of its quiet table).
mpix=$(tjbench "$work/frame0.ppm" 90 -subsamp 420 -rgb -componly -nowrite -benchtime 3 -warmup 1 -quiet |
  awk '/^RGB/ {print $7}')
tj_fps=$(calc "$mpix * 1000000 / ($width * $height)")
limit=$(calc "$tj_fps * $workers")
# For context: what the machine gives when as many tjbench processes run side by side.
for i in $(seq "$workers"); do
  tjbench "$work/frame0.ppm" 90 -subsamp 420 -rgb -componly -nowrite -benchtime 2 -warmup 0.5 -quiet \
    > "$work/tjbench_$i.txt" &
done
wait
parallel=$(cat "$work"/tjbench_*.txt | awk -v px=$((width * height)) '/^RGB/ {s += $7} END {print s * 1000000 / px}')
rm -f "$work"/tjbench_*.txt

printf 'frames: %d x %dx%d RGB, quality 90 / -q:v 2, 4:2:0\n' $frames $width $height
printf 'ours (whole run, movie synced on disk): %8.1f frames/s\n' "$ours"
printf 'ffmpeg mjpeg (whole run):               %8.1f frames/s\n' "$ffm"
printf 'ours / ffmpeg:                          %8.2f   (target >= 2)\n' "$(calc "$ours / $ffm")"
printf 'ours encoding (to the last frame):      %8.1f frames/s with %d worker threads\n' "$encode" "$workers"
printf 'ours encoding, frames copied in:        %8.1f frames/s\n' "$copy"
printf 'codec limit (tjbench %.1f/s x %d):      %8.1f frames/s\n' "$tj_fps" "$workers" "$limit"
printf 'ours / codec limit:                     %8.1f %%  (target >= 75 %%)\n' "$(calc "100 * $encode / $limit")"
printf '%d tjbench processes side by side:      %8.1f frames/s (ours: %.1f %% of it)\n' "$workers" "$parallel" \
  "$(calc "100 * $encode / $parallel")"
