#!/usr/bin/env bash
# `zendra render --format png` writes the movie's frames as numbered images, one per AVI frame,
# RGB or (with --transparent) RGBA with a see-through sky; it replaces an earlier sequence of the
# scene and leaves other files alone; bad options exit 2.
set -euo pipefail
build=$1
zendra="$build/app/zendra"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
frames="$tmp/storage/ZendraShots/Scene_00_frames"
mkdir -p "$frames"
touch "$frames/Scene_00_0099.png" "$frames/notes.png"

out=$("$zendra" render --data "$tmp/data" --storage "$tmp/storage" --size 64x48 --format png 2>/dev/null) \
  || fail "png render exited $?"
[ "$out" = "$frames" ] || fail "stdout does not name the folder: $out"
[ ! -e "$frames/Scene_00_0099.png" ] || fail "an image of the earlier sequence is left"
[ -e "$frames/notes.png" ] || fail "a file of the user's was removed"
"$zendra" render --data "$tmp/data" --storage "$tmp/storage" --size 64x48 > /dev/null 2>&1 || fail "avi render exited $?"
avi_frames=$(python3 - "$tmp/storage/ZendraShots/Scene_00.avi" <<'PY'
import struct, sys
b = open(sys.argv[1], 'rb').read()
i = b.index(b'avih')
print(struct.unpack('<I', b[i + 24:i + 28])[0])  # dwTotalFrames
PY
)
count=$(ls "$frames" | grep -c '^Scene_00_[0-9]\{4\}\.png$')
[ "$count" -eq "$avi_frames" ] && [ "$count" -gt 0 ] || fail "$count images for a movie of $avi_frames frames"
[ -s "$frames/Scene_00_0001.png" ] && [ -s "$frames/$(printf 'Scene_00_%04d.png' "$count")" ] || fail "numbering"

colour_type() { python3 -c "import sys; b=open(sys.argv[1],'rb').read(); print(b[25])" "$1"; }
[ "$(colour_type "$frames/Scene_00_0001.png")" = 2 ] || fail "opaque frames are not RGB"
"$zendra" render --data "$tmp/data" --storage "$tmp/storage" --size 64x48 --format png --transparent > /dev/null 2>&1 \
  || fail "transparent render exited $?"
[ "$(colour_type "$frames/Scene_00_0001.png")" = 6 ] || fail "transparent frames are not RGBA"

for args in "--format gif" "--transparent"; do
  set +e
  # shellcheck disable=SC2086
  "$zendra" render --data "$tmp/data" --storage "$tmp/storage" $args > /dev/null 2> "$tmp/err"
  code=$?
  set -e
  [ "$code" -eq 2 ] || fail "render $args: exit $code, expected 2"
  [ -s "$tmp/err" ] || fail "render $args: no message"
done
echo "png_frames: all cases passed"
