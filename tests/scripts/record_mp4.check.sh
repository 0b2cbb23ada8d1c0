#!/usr/bin/env bash
# ZendraShots/Scene_00.mp4: 14 H.264 frames at 30/1 that ffmpeg decodes silently, each the picture
# `zendra render` draws of that frame (right way up, whole, in its colours), the tone as AAC from
# the start, and the choice kept in the preferences.
set -euo pipefail
run=$3
movie="$run/storage/ZendraShots/Scene_00.mp4"
[ -f "$movie" ] || { echo "no movie at $movie"; exit 1; }
[ ! -e "$run/storage/ZendraShots/Scene_00.avi" ] || { echo "an AVI was written too"; exit 1; }
video=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=codec_name,pix_fmt,r_frame_rate,nb_read_frames -of csv=p=0 "$movie")
[ "$video" = "h264,yuv420p,30/1,14" ] || { echo "video: $video"; exit 1; }
audio=$(ffprobe -v error -select_streams a:0 -show_entries stream=codec_name -of csv=p=0 "$movie")
[ "$audio" = "aac" ] || { echo "audio: $audio"; exit 1; }
decode=$(ffmpeg -nostdin -v error -i "$movie" -f null - 2>&1) || { echo "ffmpeg: $decode"; exit 1; }
[ -z "$decode" ] || { echo "ffmpeg reported: $decode"; exit 1; }
# Against the lossless frames the render command draws of the scene at the window's size: crf 16
# keeps every frame above 38 dB, a frame upside down, shifted, tinted or of the next frame's
# drawing falls below.
size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=s=x:p=0 "$movie")
"$ZENDRA" render --data "$run/data" --storage "$run/storage" --size "$size" --format png \
  --out "$run/drawn/f_####.png" >/dev/null 2>&1 || { echo "render --format png failed"; exit 1; }
psnr=$(ffmpeg -nostdin -v info -i "$movie" -i "$run/drawn/f_%04d.png" \
  -lavfi '[0:v]format=rgb24[a];[1:v]format=rgb24[b];[a][b]psnr' -f null - 2>&1 | sed -n 's/.*PSNR.* min:\([0-9.inf]*\).*/\1/p')
drawn=$(ls "$run/drawn" | wc -l)
[ "$drawn" = 14 ] || { echo "the render drew $drawn frames"; exit 1; }
awk -v p="$psnr" 'BEGIN { exit !(p != "" && (p == "inf" || p >= 38)) }' ||
  { echo "a recorded frame is not the scene's picture: lowest PSNR ${psnr:-none} dB (38 or more expected)"; exit 1; }
python3 - "$run/data/prefs.json" <<'PY'
import json, sys
p = json.load(open(sys.argv[1]))
assert p.get("RecordFormat") == "mp4" and p.get("RecordTransparent") == 0, p
PY
# The stored choice is the editor's: `zendra render` still makes the AVI it is asked for.
avi=$("$ZENDRA" render --data "$run/data" --storage "$run/storage" --size 64x48 2>/dev/null)
[ "$avi" = "$run/storage/ZendraShots/Scene_00.avi" ] || { echo "render wrote: $avi"; exit 1; }
