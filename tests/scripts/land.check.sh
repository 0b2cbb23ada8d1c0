#!/usr/bin/env bash
# The fresh land is 400 grass bricks (code 2) on 800 earth bricks (code 1): one grass brick was
# dug out and two earth bricks were built.
set -euo pipefail
land=$("$ZENDRA" inspect "$3/data/Chunks/Scene_00_land.chn")
want='{"kind":"land","width":20,"height":8,"bricks":{"1":802,"2":399}}'
[ "$land" = "$want" ] || { echo "land: $land, expected $want"; exit 1; }
