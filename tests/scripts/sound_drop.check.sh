#!/usr/bin/env bash
# The dropped tone is "Sounds/Scene_00.wav", the refused file left no trace, and the scene's
# movie then carries the tone: an MP4 with an AAC stream of 0.25 s.
set -euo pipefail
src=$2
run=$3
sounds="$run/data/Sounds"
cmp -s "$sounds/Scene_00.wav" "$src/tests/fixtures/sounds/tone.wav" || { echo "the tone was not kept"; exit 1; }
[ ! -e "$sounds/Scene_00.mp3" ] || { echo "the refused file was kept"; exit 1; }
movie=$("$ZENDRA" render --data "$run/data" --storage "$run/storage" --size 64x48 --format mp4 2>/dev/null)
samples=$(ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,duration_ts -of csv=p=0 "$movie")
[ "$samples" = "aac,12000" ] || { echo "the movie's audio: $samples, expected aac,12000"; exit 1; }
