#!/usr/bin/env bash
# The characters and their handles, in the start view (window box 420,240 - 760,560).
set -euo pipefail
changed=$(python3 "$2/tests/support/png_diff.py" "$3/strip_before.png" "$3/strip_after.png" 420 240 760 560)
[ "$changed" -lt 20 ] || { echo "after scrolling the strip $changed pixels of the characters differ"; exit 1; }
