#!/usr/bin/env bash
# The tap changed the picture: the ball and the button took the next colour.
set -euo pipefail
src=$2
run=$3
changed=$(python3 "$src/tests/support/png_diff.py" "$run/before.png" "$run/colour_button.png")
[ "$changed" -gt 100 ] || { echo "the tap changed $changed pixels"; exit 1; }
