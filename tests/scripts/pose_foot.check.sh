#!/usr/bin/env bash
# The active (second) character's clip: only the right thigh (bone 10) and the right shin (bone
# 12) of the current frame (frame 1) differ from the untouched second frame; the first
# character's clip is untouched.
set -euo pipefail
python3 "$2/tests/support/saved_poses.py" "$ZENDRA" "$3/data" '
assert changed(active[0], active[1]) == [10, 12], changed(active[0], active[1])
assert changed(first[0], first[1]) == [], changed(first[0], first[1])
assert active[0]["position"] == active[1]["position"]
'
[ -s "$3/pose_foot.png" ] || { echo "no shot"; exit 1; }
