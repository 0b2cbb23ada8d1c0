#!/usr/bin/env bash
# Runs one editor script (tests/scripts/NAME.txt) on fresh data and storage folders, then its
# checker NAME.check.sh when there is one. The checker gets the build folder, the source folder
# and the run's folder (data/, storage/ and the shots are in it) as arguments, and ZENDRA set to
# the program. Args: build folder, source folder, script.
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
script=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
export ZENDRA="$build/app/zendra"
cd "$run"
if ! "$ZENDRA" --data "$run/data" --storage "$run/storage" --script "$script" >"$run/stdout" 2>"$run/stderr"; then
  echo "FAIL: $(basename "$script") stopped:"
  grep -v '^\[zendra\] ' "$run/stderr" || cat "$run/stderr"
  exit 1
fi
checker="${script%.txt}.check.sh"
if [ -f "$checker" ]; then
  bash "$checker" "$build" "$src" "$run" || { echo "FAIL: $(basename "$checker")"; exit 1; }
fi
echo "$(basename "$script"): ok"
