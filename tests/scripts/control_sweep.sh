#!/usr/bin/env bash
# The control sweep: the script made from the view table walks the editor through its modes, the
# player, the clip files and every menu panel by taps, and checks every row shown or hidden there
# (shown means on screen and not covered at its centre).
set -euo pipefail
build=$(cd "$1" && pwd)
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
"$build/tests/control_sweep" > "$run/sweep.txt"
cd "$run"
if ! "$build/app/zendra" --data "$run/data" --storage "$run/storage" --script "$run/sweep.txt" >"$run/stdout" 2>"$run/stderr"; then
  echo "FAIL: the control sweep stopped:"
  grep -v '^\[zendra\] ' "$run/stderr" || cat "$run/stderr"
  exit 1
fi
tail -1 "$run/sweep.txt" | sed 's/^# /control_sweep: /'
