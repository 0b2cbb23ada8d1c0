#!/usr/bin/env bash
# A 600-frame, five-character scene at 1280x720: one `zendra render` against the same movie split
# into 2 and 4 frame ranges rendered side by side on this machine (then joined). For each split:
# wall time of the whole job (renders and join, as a farm on one machine would run it), the join
# alone, and the CPU time of every process together (user + system). Runs alternate between the
# splits; medians of RUNS. Once on all CPUs and once under `taskset -c 0,1`. The joined movie is
# compared with the single render's each time: a split that changed a byte would not count.
# Usage: render_chunks.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-3}
zendra="$build/app/zendra"
maker="$build/bench/avi_scene_bench"
for f in "$zendra" "$maker"; do
  [ -x "$f" ] || { echo "render_chunks: $f is not built (cmake --build $build --target zendra avi_scene_bench)"; exit 1; }
done
command -v /usr/bin/time >/dev/null || { echo "render_chunks: /usr/bin/time is not installed (scripts/install-deps)"; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
work=$(mktemp -d "$shm/zendra-chunks.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$maker" --make-scene "$work/data" Long --keys 4 --cycles 6 >/dev/null
frames=$("$zendra" --data "$work/data" --storage "$work/s" render --scene Long --frame-count 2>/dev/null)

now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One job split into N ranges: prints "wall join cpu", seconds.
job() {
  local pin=$1 n=$2 storage="$work/s$2" size first last i start mid end cpu=0 t
  rm -rf "$storage"
  size=$(( (frames + n - 1) / n ))
  start=$(now)
  for (( i = 0; i < n; i++ )); do
    first=$(( i * size + 1 )); last=$(( (i + 1) * size ))
    $pin /usr/bin/time -f '%U %S' -o "$work/cpu$i" "$zendra" --data "$work/data" --storage "$storage" \
      render --scene Long --frames "$first-$last" --progress none >/dev/null 2>"$work/err$i" &
  done
  wait
  mid=$(now)
  if (( n > 1 )); then
    $pin /usr/bin/time -f '%U %S' -o "$work/cpujoin" "$zendra" --data "$work/data" --storage "$storage" \
      join --scene Long "$storage/ZendraShots" >/dev/null
  else
    mv "$storage/ZendraShots/Long.0001-$(printf %04d "$frames").avi" "$storage/ZendraShots/Long.avi"
    echo "0 0" >"$work/cpujoin"
  fi
  end=$(now)
  for t in "$work"/cpu*; do cpu=$(awk -v c="$cpu" '{ print c + $1 + $2 }' "$t"); done
  rm -f "$work"/cpu*
  cmp -s "$storage/ZendraShots/Long.avi" "$work/reference.avi" || { echo "render_chunks: the $n-range movie differs from the single render" >&2; exit 1; }
  awk -v s="$start" -v m="$mid" -v e="$end" -v c="$cpu" 'BEGIN { printf "%.3f %.3f %.3f\n", e - s, e - m, c }'
}

series() {
  local label=$1 pin=$2 r n
  "$zendra" --data "$work/data" --storage "$work/ref" render --scene Long --progress none >/dev/null 2>&1
  mv "$work/ref/ZendraShots/Long.avi" "$work/reference.avi"
  for n in 1 2 4; do : >"$work/runs$n"; done
  for (( r = 0; r < runs; r++ )); do
    for n in 1 2 4; do job "$pin" "$n" >>"$work/runs$n"; done
  done
  echo "== $label: $frames frames at 1280x720, medians of $runs runs (wall = renders + join) =="
  printf '%-12s %9s %9s %9s %9s %12s\n' split wall join cpu fps "vs 1 process"
  local one
  one=$(cut -d' ' -f1 "$work/runs1" | median)
  for n in 1 2 4; do
    local wall join cpu
    wall=$(cut -d' ' -f1 "$work/runs$n" | median)
    join=$(cut -d' ' -f2 "$work/runs$n" | median)
    cpu=$(cut -d' ' -f3 "$work/runs$n" | median)
    printf '%-12s %8.2fs %8.2fs %8.2fs %9.1f %11.2fx\n' "$n range(s)" "$wall" "$join" "$cpu" \
      "$(awk -v f="$frames" -v w="$wall" 'BEGIN { print f / w }')" "$(awk -v a="$one" -v b="$wall" 'BEGIN { print a / b }')"
  done
}

series "all $(nproc) CPUs" ""
series "two cores" "taskset -c 0,1"
