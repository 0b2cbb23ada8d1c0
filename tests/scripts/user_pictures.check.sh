#!/usr/bin/env bash
# Five pictures were copied into the skins folder.
set -euo pipefail
run=$3
n=$(ls "$run/data/mcSkins" | wc -l)
[ "$n" -eq 5 ] || { echo "expected 5 pictures, found $n: $(ls "$run/data/mcSkins")"; exit 1; }
