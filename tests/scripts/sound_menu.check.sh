#!/usr/bin/env bash
# Scene_00 keeps the tone as "Sounds/Scene_00.wav"; the refused file and Walk's removed sound
# left nothing behind, and both scenes' own files are still there.
set -euo pipefail
src=$2
data="$3/data"
cmp -s "$data/Sounds/Scene_00.wav" "$src/tests/fixtures/sounds/tone.wav" || { echo "Scene_00's tone is not kept"; exit 1; }
left=$(cd "$data/Sounds" && ls)
[ "$left" = "Scene_00.wav" ] || { echo "Sounds holds: $left"; exit 1; }
for scene in Scene_00 Walk; do
  "$ZENDRA" inspect "$data/Scenes/$scene.sc2" >/dev/null || { echo "$scene.sc2 does not read"; exit 1; }
done
