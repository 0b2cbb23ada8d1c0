#!/usr/bin/env bash
# `zendra render` of a five-character scene at 1280 x 720 on the offscreen driver: movie frames
# per second (the command's own progress figure) and peak memory (/usr/bin/time -v), against the
# targets: at least 60 frames/s, peak memory under 1.3 x the movie's size + 100 MiB.
# Usage: render_movie.sh BUILD_DIR [RUNS]. The best run counts for speed, the worst for memory.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-3}
zendra="$build/app/zendra"
maker="$build/bench/avi_scene_bench"
for f in "$zendra" "$maker"; do
  [ -x "$f" ] || { echo "render_movie: $f is not built (cmake --build $build --target zendra avi_scene_bench)"; exit 1; }
done
[ -x /usr/bin/time ] || { echo "render_movie: /usr/bin/time is not installed (scripts/install-deps: time)"; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$maker" --make-scene "$work/data" Five >/dev/null

best_fps=0 worst_kib=0 movie_bytes=0
for _ in $(seq "$runs"); do
  /usr/bin/time -v "$zendra" render --scene Five --size 1280x720 --data "$work/data" --storage "$work/out" \
    >"$work/stdout" 2>"$work/stderr"
  fps=$(tr '\r' '\n' <"$work/stderr" | sed -n 's/.* \([0-9.]*\) fps$/\1/p' | tail -1)
  kib=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/stderr")
  movie_bytes=$(stat -c %s "$(cat "$work/stdout")")
  best_fps=$(awk -v a="$best_fps" -v b="$fps" 'BEGIN { print (b > a) ? b : a }')
  worst_kib=$(( kib > worst_kib ? kib : worst_kib ))
done
frames=$(tr '\r' '\n' <"$work/stderr" | sed -n 's/.*\] \([0-9]*\)\/[0-9]* frames.*/\1/p' | tail -1)
movie_mib=$(awk -v b="$movie_bytes" 'BEGIN { printf "%.1f", b / 1048576 }')
peak_mib=$(awk -v k="$worst_kib" 'BEGIN { printf "%.1f", k / 1024 }')
limit_mib=$(awk -v m="$movie_mib" 'BEGIN { printf "%.1f", 1.3 * m + 100 }')
printf 'scene: 5 characters, %s frames at 1280x720, quality 90\n' "$frames"
printf 'movie frames per second (best of %d): %8.1f   (target >= 60)\n' "$runs" "$best_fps"
printf 'movie size:                         %8.1f MiB\n' "$movie_mib"
printf 'peak memory (worst of %d):           %8.1f MiB (target < 1.3 x movie + 100 = %s MiB)\n' "$runs" "$peak_mib" \
  "$limit_mib"
