#!/usr/bin/env bash
# One grass brick (code 2) of the fresh land's 400 was dug out, and the scene that names the land
# was written with it.
set -euo pipefail
land=$("$ZENDRA" inspect "$3/data/Chunks/Scene_00_land.chn")
want='{"kind":"land","width":20,"height":8,"bricks":{"1":800,"2":399}}'
[ "$land" = "$want" ] || { echo "land: $land, expected $want"; exit 1; }
"$ZENDRA" inspect "$3/data/Scenes/Scene_00.sc2" > /dev/null
