#!/usr/bin/env bash
# Only the active (second) character's head (bone 4) turned in its current frame.
set -euo pipefail
python3 "$2/tests/support/saved_poses.py" "$ZENDRA" "$3/data" '
assert changed(active[0], active[1]) == [4], changed(active[0], active[1])
assert changed(first[0], first[1]) == [], changed(first[0], first[1])
'
