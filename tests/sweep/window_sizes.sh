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
status=0
script=$run/walk.txt
# The smallest window the editor allows, the narrowest at a common height, a laptop, a large screen.
for size in 1024x720 1024x768 1366x768 1920x1080; do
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
