#!/usr/bin/env bash
# Nothing but the number is drawn in either box, so a change in both means it moved with the body.
set -euo pipefail
src=$2
run=$3
for box in "586 262 614 292" "714 262 742 292"; do
  changed=$(python3 "$src/tests/support/png_diff.py" "$run/followers_before.png" "$run/followers_after.png" $box)
  [ "$changed" -gt 30 ] || { echo "the number did not follow the body (box $box: $changed pixels)"; exit 1; }
done
