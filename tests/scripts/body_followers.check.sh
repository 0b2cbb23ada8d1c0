#!/usr/bin/env bash
# Nothing but the number is drawn in either box, so a change in both means it moved with the body.
set -euo pipefail
src=$2
run=$3
for box in "586 262 614 292" "714 262 742 292"; do
  changed=$(python3 "$src/tests/support/png_diff.py" "$run/followers_before.png" "$run/followers_after.png" $box)
  [ "$changed" -gt 30 ] || { echo "the number did not follow the body (box $box: $changed pixels)"; exit 1; }
done
# The bar's red half, on the floor below the characters (above the button panel).
spot() { python3 "$src/tests/support/colour_spot.py" "$run/$1" 255 64 64 40 0 440 1280 600; }
read -r n0 x0 y0 <<< "$(spot mirror_before.png)"
read -r n1 x1 y1 <<< "$(spot mirror_after.png)"
[ "$n0" -gt 10 ] && [ "$n1" -gt 10 ] || { echo "the mirror bar is not seen ($n0 and $n1 red pixels)"; exit 1; }
[ $((x1 - x0)) -gt 60 ] || { echo "the mirror bar did not follow the body: x $x0 -> $x1"; exit 1; }
[ $((y1 - y0)) -le 6 ] && [ $((y0 - y1)) -le 6 ] || { echo "the mirror bar left the floor: y $y0 -> $y1"; exit 1; }
