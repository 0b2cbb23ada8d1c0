#!/usr/bin/env bash
# The movie is an MJPEG AVI of the scene's 14 frames that ffmpeg decodes without a complaint.
set -euo pipefail
movie="$3/storage/ZendraShots/Scene_00.avi"
[ -f "$movie" ] || { echo "no movie at $movie"; exit 1; }
probe=$(ffprobe -v error -select_streams v:0 -count_frames \
  -show_entries stream=codec_name,nb_read_frames -of default=nw=1 "$movie")
for want in codec_name=mjpeg nb_read_frames=14; do
  grep -qx "$want" <<<"$probe" || { echo "ffprobe: expected $want, got: $probe"; exit 1; }
done
decode=$(ffmpeg -nostdin -v error -i "$movie" -f null - 2>&1) || { echo "ffmpeg: $decode"; exit 1; }
[ -z "$decode" ] || { echo "ffmpeg reported: $decode"; exit 1; }
