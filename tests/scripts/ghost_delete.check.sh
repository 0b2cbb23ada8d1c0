#!/usr/bin/env bash
# No ghost stands over the characters (window box 540,250 - 720,450) after the delete.
set -euo pipefail
src=$2
run=$3
changed=$(python3 "$src/tests/support/png_diff.py" "$run/no_ghost.png" "$run/after_delete.png" 540 250 720 450)
[ "$changed" -lt 300 ] || { echo "a ghost is still shown ($changed pixels differ)"; exit 1; }
