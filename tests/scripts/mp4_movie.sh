#!/usr/bin/env bash
# `zendra render --format mp4` writes H.264 in yuv420p at 30/1 with the index at the front, with as
# many frames as the AVI of the same scene and the same pictures (frames 0, 15 and the last,
# decoded, within a small mean difference); a write that fails exits 1 and leaves the earlier
# movie and no temporary file; an odd size exits 2.
# Args: build folder, source folder.
set -euo pipefail
build=$1
src=$2
zendra="$build/app/zendra"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for tool in ffprobe ffmpeg python3; do
  command -v "$tool" >/dev/null || { echo "mp4_movie: $tool is not installed (scripts/install-deps)"; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data="$tmp/data" store="$tmp/storage"
shots="$store/ZendraShots"
w=320 h=240
mkdir -p "$data/Scenes"
# The one-character fixture scene playing the built-in "walk" three times (42 frames).
python3 - "$src/tests/fixtures/scenes/example86.sc2" "$data/Scenes/Walk.sc2" <<'PY'
import sys
b = open(sys.argv[1], 'rb').read()
entry = b.index(b'\x0aAnimClip_1')
assert b[entry + 11:entry + 13] == b'\x01\x07'  # cycles, in-betweens
b = b[:entry] + b'\x04walk\x03' + b[entry + 12:]
open(sys.argv[2], 'wb').write(b)
PY
render() { "$zendra" render --scene Walk --size ${w}x$h --data "$data" --storage "$store" "$@"; }

out=$(render --format mp4 2> "$tmp/err") || fail "mp4 render exited $?: $(cat "$tmp/err")"
mp4="$shots/Walk.mp4"
[ "$out" = "$mp4" ] || fail "stdout does not name the movie: $out"
render > /dev/null 2>&1 || fail "avi render exited $?"
avi="$shots/Walk.avi"

count() {
  ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$1"
}
n=$(count "$avi")
[ "$n" -ge 16 ] || fail "the fixture scene has only $n frames"
probe=$(ffprobe -v error -select_streams v:0 -count_frames \
  -show_entries stream=codec_name,pix_fmt,width,height,r_frame_rate,nb_read_frames -of default=nw=1 "$mp4")
for want in codec_name=h264 pix_fmt=yuv420p width=$w height=$h r_frame_rate=30/1 nb_read_frames=$n; do
  grep -qx "$want" <<<"$probe" || fail "ffprobe: expected $want, got: $probe"
done
decode=$(ffmpeg -nostdin -v error -i "$mp4" -f null - 2>&1) || fail "ffmpeg could not decode the movie: $decode"
[ -z "$decode" ] || fail "ffmpeg reported: $decode"

# The index ("moov") comes before the frames ("mdat") among the top-level boxes.
python3 - "$mp4" <<'PY' || fail "the index is not at the front"
import struct, sys
b = open(sys.argv[1], 'rb').read()
at, order = 0, []
while at + 8 <= len(b):
    size, kind = struct.unpack('>I4s', b[at:at + 8])
    if size == 1:
        size = struct.unpack('>Q', b[at + 8:at + 16])[0]
    order.append(kind)
    if size < 8:
        break
    at += size
sys.exit(0 if b'moov' in order and b'mdat' in order and order.index(b'moov') < order.index(b'mdat') else 1)
PY

# The same pictures as the AVI. Both are lossy, so the whole frame may differ by a few levels; a
# flipped or shifted frame differs by far more. The character is small, so where the pose shows
# (the pixels that change between AVI frames k and k +- 7) the MP4's frame k must be much nearer
# to the AVI's frame k than to that other pose: an off-by-one or frozen movie fails there.
frame() {  # movie, index -> raw RGB on stdout
  ffmpeg -nostdin -v error -i "$1" -vf "select=eq(n\\,$2)" -frames:v 1 -f rawvideo -pix_fmt rgb24 -
}
for k in 0 15 $((n - 1)); do
  other=$((k + 7 < n ? k + 7 : k - 7))
  frame "$mp4" "$k" > "$tmp/m.rgb"
  frame "$avi" "$k" > "$tmp/a.rgb"
  frame "$avi" "$other" > "$tmp/o.rgb"
  python3 - "$tmp/m.rgb" "$tmp/a.rgb" "$tmp/o.rgb" "$k" $((w * h * 3)) <<'PY' || fail "frame $k differs from the AVI's"
import sys
m, a, o = (open(f, 'rb').read() for f in sys.argv[1:4])
k, want = sys.argv[4], int(sys.argv[5])
if not len(m) == len(a) == len(o) == want:
    sys.exit(f"frame {k}: {len(m)}, {len(a)} and {len(o)} bytes, expected {want}")
whole = sum(abs(x - y) for x, y in zip(m, a)) / want
pose = [i for i in range(want) if abs(a[i] - o[i]) > 48]
if len(pose) < 50:
    sys.exit(f"frame {k}: the poses hardly differ ({len(pose)} values), the check proves nothing")
near = sum(abs(m[i] - a[i]) for i in pose) / len(pose)
far = sum(abs(m[i] - o[i]) for i in pose) / len(pose)
print(f"frame {k}: mean abs difference {whole:.2f}; where the pose shows {near:.1f} (other pose {far:.1f})")
sys.exit(0 if whole < 4.0 and near < far / 3 else 1)
PY
done

# A write that fails (a file size limit stands in for a full disk): exit 1 with a message, the
# earlier movie byte for byte, no temporary file.
cp "$mp4" "$tmp/good.mp4"
set +e
(trap '' XFSZ; ulimit -f 8; render --format mp4 --quality 100 > /dev/null 2> "$tmp/err")
code=$?
set -e
[ "$code" -eq 1 ] || fail "full disk: exit $code, expected 1: $(cat "$tmp/err")"
grep -q "could not be written" "$tmp/err" || fail "full disk: no message: $(cat "$tmp/err")"
cmp -s "$mp4" "$tmp/good.mp4" || fail "full disk: the earlier movie changed"
ls -a "$shots" | grep -q 'Walk\.mp4\.' && fail "full disk: a temporary file is left: $(ls -a "$shots")"

# The movie's name taken by a folder: the rename fails, exit 1, nothing half-written left.
rm "$mp4"
mkdir -p "$mp4/keep"
set +e
render --format mp4 > /dev/null 2> "$tmp/err"
code=$?
set -e
[ "$code" -eq 1 ] || fail "name taken: exit $code, expected 1"
[ -d "$mp4/keep" ] || fail "name taken: the folder was touched"
ls -a "$shots" | grep -q 'Walk\.mp4\.' && fail "name taken: a temporary file is left: $(ls -a "$shots")"

set +e
render --format mp4 --size 321x240 > /dev/null 2> "$tmp/err"
code=$?
set -e
[ "$code" -eq 2 ] && [ -s "$tmp/err" ] || fail "odd size: exit $code, expected 2 with a message"
echo "mp4_movie: all cases passed"
