#!/usr/bin/env bash
# The drag moved the body and the undo brought back the picture, the shadow under the feet included
# (a few pixels of the handles' light may differ).
set -euo pipefail
src=$2
run=$3
box="500 250 800 480"
moved=$(python3 "$src/tests/support/png_diff.py" "$run/body_before.png" "$run/body_dragged.png" $box)
[ "$moved" -gt 2000 ] || { echo "the drag did not move the body ($moved pixels)"; exit 1; }
left=$(python3 "$src/tests/support/png_diff.py" "$run/body_before.png" "$run/body_after.png" $box)
[ "$left" -lt 300 ] || { echo "after the undo $left pixels still differ around the characters"; exit 1; }
