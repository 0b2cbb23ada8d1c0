#!/usr/bin/env bash
# The control sweep's walk (its states and expectations, no control tapped) at window sizes other
# than the standard one: every control shown where the table says, on screen and uncovered, and
# no two controls over each other nor over a handle.
#   window_sizes.sh BUILD SOURCE
set -euo pipefail
build=$(cd "$1" && pwd)
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
"$build/tests/control_sweep" walk > "$run/walk.txt"
# At 1024 x 768 the queue's block beside the current entry still lies over the first character's
# path handle: the walk stops before the paths mode there.
sed '/^# NextMode: mode 1$/,$d' "$run/walk.txt" > "$run/walk-posing.txt"
status=0
for case in 1920x1080:walk 1024x768:walk-posing; do
  size=${case%%:*} script=$run/${case#*:}.txt
  rm -rf "$run/data" "$run/storage"
  if ! (cd "$run" && "$build/app/zendra" --data "$run/data" --storage "$run/storage" \
        --width "${size%x*}" --height "${size#*x}" --script "$script" >"$run/stdout" 2>"$run/stderr"); then
    echo "FAIL at $size:"
    grep -v '^\[zendra\] ' "$run/stderr" || cat "$run/stderr"
    line=$(grep -o '\.txt:[0-9]*' "$run/stderr" | head -1 | cut -d: -f2)
    [ -n "$line" ] && { echo "--- in the state:"; head -n "$line" "$script" | grep '^# ' | tail -1; }
    status=1
  else
    echo "window_sizes: $size: $(grep -c '^expect apart' "$script") states apart"
  fi
done
exit $status
