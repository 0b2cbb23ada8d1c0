#!/usr/bin/env bash
# ZendraShots/Scene_00.mp4: 14 H.264 frames at 30/1 that ffmpeg decodes silently, the tone as
# AAC from the start, and the choice kept in the preferences.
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
python3 - "$run/data/prefs.json" <<'PY'
import json, sys
p = json.load(open(sys.argv[1]))
assert p.get("RecordFormat") == "mp4" and p.get("RecordTransparent") == 0, p
PY
# The stored choice is the editor's: `zendra render` still makes the AVI it is asked for.
avi=$("$ZENDRA" render --data "$run/data" --storage "$run/storage" --size 64x48 2>/dev/null)
[ "$avi" = "$run/storage/ZendraShots/Scene_00.avi" ] || { echo "render wrote: $avi"; exit 1; }
