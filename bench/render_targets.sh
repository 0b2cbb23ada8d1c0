#!/usr/bin/env bash
# `zendra render` in every format against its yardsticks, each figure a ratio of medians over
# paired whole-process runs (A B A B ...: the host's load drifts more than the differences
# measured, and neighbouring runs see the same load), on five cores (taskset -c 0-4) and on two
# (taskset -c 0,1). The scene: five characters walking at 1280x720, so every frame differs.
#   AVI:  frames/s of the render against the JPEG limit: as many tjbench processes as cores side by
#         side on a frame of the same movie (quality 90, 4:2:0, compression only); and the render's
#         wall time against ffmpeg's bare MJPEG encode of the same frames from raw RGB in memory, at
#         the ffmpeg quality whose PSNR (ffmpeg's psnr filter, against the lossless frames) is the
#         nearest to ours without being below it. Bytes of both movies.
#   PNG:  the render's wall time against the AVI render's, and against ffmpeg's PNG encoder (frame
#         threads) on the same raw frames.
#   MP4:  the render's wall time against ffmpeg with libx264 (crf and pixel format as ours, its
#         default preset as ours) reading the same raw frames from a file; CPU seconds of both
#         (steadier than wall time on a loaded machine); PSNR and bytes of both movies.
#   Peak memory of every render, and of ffmpeg for MP4.
# Usage: render_targets.sh BUILD_DIR [PAIRS]   (PAIRS: runs of each side, default 5)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
pairs=${2:-5}
zendra="$build/app/zendra"
maker="$build/bench/avi_scene_bench"
width=1280 height=720 quality=90 crf=16  # crf: Mp4Writer::CrfOfQuality(90)
for f in "$zendra" "$maker"; do
  [ -x "$f" ] || { echo "render_targets: $f is not built (cmake --build $build --target zendra avi_scene_bench)"; exit 1; }
done
for tool in ffmpeg tjbench taskset /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "render_targets: $tool is not installed (scripts/install-deps)"; exit 1; }
done
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
work=$(mktemp -d "$shm/zendra-targets.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$maker" --make-scene "$work/data" Five >/dev/null

calc() { awk "BEGIN { print $1 }"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
now() { date +%s.%N; }

# timed NAME: runs the command the last cmd_* function set, appends its wall seconds to
# $work/NAME.wall, its peak KiB to $work/NAME.kib and its CPU seconds (user + system) to
# $work/NAME.cpu.
timed() {
  local name=$1 t0 t1
  t0=$(now)
  /usr/bin/time -f '%M %U %S' -o "$work/last.time" "${cmd[@]}" >"$work/last.out" 2>"$work/last.err" ||
    { echo "render_targets: $name failed:"; cat "$work/last.err"; exit 1; }
  t1=$(now)
  calc "$t1 - $t0" >>"$work/$name.wall"
  awk '{ print $1 }' "$work/last.time" >>"$work/$name.kib"
  awk '{ print $2 + $3 }' "$work/last.time" >>"$work/$name.cpu"
}
cmd_render() {  # format, then the taskset prefix
  local format=$1
  shift
  cmd=("$@" "$zendra" render --scene Five --size ${width}x${height} --quality $quality --format "$format" \
    --data "$work/data" --storage "$work/out")
}
psnr() {  # movie: average PSNR in RGB against the lossless frames
  ffmpeg -nostdin -v info -i "$1" -f rawvideo -pix_fmt rgb24 -s ${width}x${height} -r 30 -i "$work/frames.rgb" \
    -lavfi '[0:v]format=rgb24[a];[1:v]format=rgb24[b];[a][b]psnr' -f null - 2>&1 |
    sed -n 's/.*PSNR.* average:\([0-9.inf]*\).*/\1/p' | tail -1
}
cmd_mjpeg() {  # q, output, then the taskset prefix
  local q=$1 out=$2
  shift 2
  cmd=("$@" ffmpeg -nostdin -y -v error -f rawvideo -pix_fmt rgb24 -s ${width}x${height} -r 30 -i "$work/frames.rgb"
    -pix_fmt yuvj420p -c:v mjpeg -q:v "$q" "$out")
}
cmd_ffpng() {
  rm -rf "$work/ffpng" && mkdir -p "$work/ffpng"
  cmd=("$@" ffmpeg -nostdin -y -v error -f rawvideo -pix_fmt rgb24 -s ${width}x${height} -r 30 -i "$work/frames.rgb"
    -c:v png -threads 0 "$work/ffpng/f_%04d.png")
}
cmd_ffmp4() {
  cmd=("$@" ffmpeg -nostdin -y -v error -f rawvideo -pix_fmt rgb24 -s ${width}x${height} -r 30 -i "$work/frames.rgb"
    -c:v libx264 -crf $crf -pix_fmt yuv420p -movflags +faststart "$work/ffmpeg.mp4")
}
run() { "${cmd[@]}" >/dev/null 2>&1; }
# tjbench side by side, one process per core, for `seconds`: frames/s of all together.
jpeg_limit() {
  local cores=$1 seconds=$2
  shift 2
  for i in $(seq "$cores"); do
    "$@" tjbench "$work/frame.ppm" $quality -subsamp 420 -rgb -componly -nowrite -benchtime "$seconds" \
      -warmup 0.3 -quiet >"$work/tj_$i.txt" &
  done
  wait
  cat "$work"/tj_*.txt | awk -v px=$((width * height)) '/^RGB/ {s += $7} END {print s * 1000000 / px}'
  rm -f "$work"/tj_*.txt
}

# The lossless frames (a PNG render), which every side encodes and every PSNR is measured against.
cmd_render png && run
ffmpeg -nostdin -v error -i "$work/out/ZendraShots/Five_frames/Five_%04d.png" -f rawvideo -pix_fmt rgb24 \
  "$work/frames.rgb"
frames=$(($(stat -c %s "$work/frames.rgb") / (width * height * 3)))
ffmpeg -nostdin -v error -i "$work/out/ZendraShots/Five_frames/Five_%04d.png" -vf "select=eq(n\,$((frames / 2)))" \
  -frames:v 1 "$work/frame.ppm"
cmd_render avi && run
ours_avi="$work/out/ZendraShots/Five.avi"
ours_psnr=$(psnr "$ours_avi")
ours_bytes=$(stat -c %s "$ours_avi")
# ffmpeg's quality scale: 2 is its best with the default qmin, higher is coarser.
match_q="" match_psnr=0
for q in 2 2.5 3 3.5 4 5 6 8; do
  cmd_mjpeg "$q" "$work/try.avi" && run
  p=$(psnr "$work/try.avi")
  if awk "BEGIN { exit !($p >= $ours_psnr) }"; then
    match_q=$q match_psnr=$p match_bytes=$(stat -c %s "$work/try.avi")
  fi
done
[ -n "$match_q" ] || { match_q=2; match_psnr=$(psnr "$work/try.avi"); match_bytes=0; }
printf 'scene: 5 characters walking, %d frames at %dx%d\n' "$frames" $width $height
printf 'AVI quality %d: PSNR %.2f dB, %.1f MiB; ffmpeg MJPEG -q:v %s (nearest PSNR not below ours): %.2f dB, %.1f MiB\n' \
  $quality "$ours_psnr" "$(calc "$ours_bytes / 1048576")" "$match_q" "$match_psnr" "$(calc "$match_bytes / 1048576")"
cmd_render mp4 && run
cmd_ffmp4 && run
printf 'MP4 crf %d: PSNR %.2f dB, %.2f MiB; ffmpeg libx264: %.2f dB, %.2f MiB\n' $crf \
  "$(psnr "$work/out/ZendraShots/Five.mp4")" "$(calc "$(stat -c %s "$work/out/ZendraShots/Five.mp4") / 1048576")" \
  "$(psnr "$work/ffmpeg.mp4")" "$(calc "$(stat -c %s "$work/ffmpeg.mp4") / 1048576")"

measure() {
  local cpus=$1 cores=$2 pin=(taskset -c "$1")
  rm -f "$work"/*.wall "$work"/*.kib "$work"/*.cpu "$work"/*.ratio
  for _ in $(seq "$pairs"); do
    cmd_render avi "${pin[@]}" && timed avi
    local avi_wall
    avi_wall=$(tail -1 "$work/avi.wall")
    calc "100 * $frames / $avi_wall / $(jpeg_limit "$cores" "$avi_wall" "${pin[@]}")" >>"$work/limit.ratio"
    cmd_mjpeg "$match_q" "$work/ffmpeg.avi" "${pin[@]}" && timed mjpeg
    calc "$avi_wall / $(tail -1 "$work/mjpeg.wall")" >>"$work/mjpeg.ratio"
    cmd_render png "${pin[@]}" && timed png
    calc "$(tail -1 "$work/png.wall") / $avi_wall" >>"$work/png_avi.ratio"
    cmd_ffpng "${pin[@]}" && timed ffpng
    calc "$(tail -1 "$work/png.wall") / $(tail -1 "$work/ffpng.wall")" >>"$work/png_ffmpeg.ratio"
    cmd_render mp4 "${pin[@]}" && timed mp4
    cmd_ffmp4 "${pin[@]}" && timed ffmp4
    calc "$(tail -1 "$work/mp4.wall") / $(tail -1 "$work/ffmp4.wall")" >>"$work/mp4.ratio"
    calc "$(tail -1 "$work/mp4.kib") / $(tail -1 "$work/ffmp4.kib")" >>"$work/mp4_kib.ratio"
    calc "$(tail -1 "$work/mp4.cpu") / $(tail -1 "$work/ffmp4.cpu")" >>"$work/mp4_cpu.ratio"
  done
  m() { median <"$work/$1"; }
  mib() { calc "$(m "$1.kib") / 1024"; }
  printf '\n== taskset -c %s (%d cores), medians of %d pairs\n' "$cpus" "$cores" "$pairs"
  printf 'AVI render:  %6.2f s, %6.1f frames/s, peak %5.1f MiB (target <= 160)\n' \
    "$(m avi.wall)" "$(calc "$frames / $(m avi.wall)")" "$(mib avi)"
  printf '  / JPEG limit (%d tjbench side by side):  %5.1f %%  (target >= 70 %%)\n' "$cores" "$(m limit.ratio)"
  printf '  / ffmpeg MJPEG -q:v %s (%.2f s):        %5.2f x  (target <= 0.4)\n' "$match_q" "$(m mjpeg.wall)" \
    "$(m mjpeg.ratio)"
  printf 'PNG render:  %6.2f s, peak %5.1f MiB (target <= 160)\n' "$(m png.wall)" "$(mib png)"
  printf '  / AVI render:                           %5.2f x  (target <= 2)\n' "$(m png_avi.ratio)"
  printf '  / ffmpeg PNG, frame threads (%.2f s):   %5.2f x  (target < 1)\n' "$(m ffpng.wall)" "$(m png_ffmpeg.ratio)"
  printf 'MP4 render:  %6.2f s, peak %5.1f MiB\n' "$(m mp4.wall)" "$(mib mp4)"
  printf '  / ffmpeg libx264 from a file (%.2f s):  %5.2f x  (target <= 1.0)\n' "$(m ffmp4.wall)" "$(m mp4.ratio)"
  printf '  peak / ffmpeg'"'"'s (%5.1f MiB):             %5.2f x  (target <= 1.0)\n' "$(mib ffmp4)" "$(m mp4_kib.ratio)"
  printf '  CPU / ffmpeg'"'"'s (%.2f s against %.2f s):  %5.2f x\n' "$(m mp4.cpu)" "$(m ffmp4.cpu)" "$(m mp4_cpu.ratio)"
}
measure 0-4 5
measure 0,1 2
