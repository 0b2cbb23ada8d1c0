#!/usr/bin/env bash
# The previous frame's ghost stands over the active character (window box 540,280 - 660,450): its
# look changed; the preference says so.
set -euo pipefail
src=$2
run=$3
changed=$(python3 "$src/tests/support/png_diff.py" "$run/ghost_before.png" "$run/ghost_after.png" 540 280 660 450)
[ "$changed" -gt 500 ] || { echo "the ghost's look did not change ($changed pixels)"; exit 1; }
python3 -c 'import json, sys; assert json.load(open(sys.argv[1]))["NewGhostShader"] == 1' "$run/data/prefs.json"
