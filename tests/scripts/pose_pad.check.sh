#!/usr/bin/env bash
# The pad moved the right foot's target of the active character: its leg's chain changed (and
# nothing else); the first character's clip is untouched.
set -euo pipefail
python3 "$2/tests/support/saved_poses.py" "$ZENDRA" "$3/data" '
moved = changed(active[0], active[1])
assert moved and set(moved) <= {10, 12}, moved
assert changed(first[0], first[1]) == [], changed(first[0], first[1])
'
