#!/usr/bin/env bash
# Every benchmark program must report in CSV (--benchmark_format=csv): the CSV reporter aborts
# when a later run of a program has a counter the first one lacked. Runs each briefly and says
# which fail. Usage: csv_check.sh BUILD_DIR
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
status=0
for b in "$build"/bench/*_bench; do
  [ -x "$b" ] || continue
  if out=$("$b" --benchmark_format=csv --benchmark_min_time=0.01 2>&1); then
    printf '%-24s ok (%d rows)\n' "$(basename "$b")" "$(grep -c '^"BM_' <<<"$out")"
  else
    printf '%-24s FAILS: %s\n' "$(basename "$b")" "$(grep -m1 -i 'check\|error' <<<"$out")"
    status=1
  fi
done
exit $status
