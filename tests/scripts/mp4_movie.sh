#!/usr/bin/env bash
# `zendra render --format mp4` writes H.264 in yuv420p at 30/1 with the index at the front, with as
# many frames as the AVI of the same scene and the same pictures (frames 0, 15 and the last,
# decoded, within a small mean difference) and the scene's sound file as AAC (and in the AVI as
# PCM); a write that fails exits 1 and leaves the earlier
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
[ -z "$(ffprobe -v error -select_streams a -show_entries stream=index -of csv=p=0 "$mp4")" ] ||
  fail "a scene without sound got an audio stream"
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

# The scene's sound file goes in as AAC from the first frame: a 1.5 s tone at 44.1 kHz becomes
# 72000 samples at 48 kHz, starting with the video, its decoded samples the tone's; a longer one
# is cut at the movie's end; a damaged one gives a warning and a movie without sound.
mkdir -p "$data/Sounds"
ffmpeg -nostdin -v error -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=1.5" -ac 2 "$data/Sounds/Walk.wav"
render --format mp4 > /dev/null 2> "$tmp/err" || fail "mp4 with sound exited $?: $(cat "$tmp/err")"
decode=$(ffmpeg -nostdin -v error -i "$mp4" -f null - 2>&1) || fail "ffmpeg could not decode the movie: $decode"
[ -z "$decode" ] || fail "ffmpeg reported on the movie with sound: $decode"
audio=$(ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,channels,duration_ts,start_time \
  -of default=nw=1 "$mp4")
for want in codec_name=aac sample_rate=48000 channels=2 duration_ts=72000; do
  grep -qx "$want" <<<"$audio" || fail "ffprobe audio: expected $want, got: $audio"
done
starts=$(ffprobe -v error -show_entries stream=start_time -of csv=p=0 "$mp4" | tr '\n' ' ')
python3 -c "import sys; v, a = map(float, sys.argv[1:3]); sys.exit(0 if abs(v - a) < 1 / 30 else 1)" $starts ||
  fail "audio and video start more than a frame apart: $starts"
ffmpeg -nostdin -v error -i "$data/Sounds/Walk.wav" -ar 48000 -f s16le - > "$tmp/tone.pcm"
same_sound() {  # movie: its decoded sound is the tone, in sync
  ffmpeg -nostdin -v error -i "$1" -map 0:a -f s16le - > "$tmp/movie.pcm"
  python3 - "$tmp/tone.pcm" "$tmp/movie.pcm" <<'PY'
import array, math, sys
t, m = array.array('h'), array.array('h')
t.frombytes(open(sys.argv[1], 'rb').read())
m.frombytes(open(sys.argv[2], 'rb').read())
n = 72000 * 2 - 2 * 2400  # the tone but its last 50 ms, where a codec fades out
if len(m) < n:
    sys.exit(f"{len(m) // 2} samples decoded")
def err(lag):  # relative RMS difference with the movie shifted by `lag` samples
    d = sum((m[i + 2 * lag] - t[i]) ** 2 for i in range(4800, n, 7))
    return math.sqrt(d / sum(t[i] ** 2 for i in range(4800, n, 7)))
at, off = err(0), min(err(27), err(-27))  # half a period of 440 Hz is ~55 samples
print(f"sound: relative error {at:.3f} in sync, {off:.3f} shifted by 27 samples")
sys.exit(0 if at < 0.1 and off > 5 * at else 1)
PY
}
same_sound "$mp4" || fail "the MP4's sound is not the tone"

# The AVI carries it as 16-bit stereo PCM at the output rate (48 kHz headless), every sample.
cp "$avi" "$tmp/silent.avi"
render > /dev/null 2> "$tmp/err" || fail "avi with sound exited $?: $(cat "$tmp/err")"
audio=$(ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,channels,nb_frames \
  -of default=nw=1 "$avi")
for want in codec_name=pcm_s16le sample_rate=48000 channels=2 nb_frames=72000; do
  grep -qx "$want" <<<"$audio" || fail "ffprobe AVI audio: expected $want, got: $audio"
done
[ "$(ffmpeg -nostdin -v error -i "$avi" -map 0:a -f s16le - | wc -c)" -eq 288000 ] || fail "AVI sound bytes lost"
starts=$(ffprobe -v error -show_entries stream=start_time -of csv=p=0 "$avi" | tr '\n' ' ')
python3 -c "import sys; v, a = map(float, sys.argv[1:3]); sys.exit(0 if abs(v - a) < 1 / 30 else 1)" $starts ||
  fail "AVI audio and video start more than a frame apart: $starts"
[ "$(ffprobe -v error -select_streams v -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$avi")" -eq "$n" ] ||
  fail "the AVI with sound lost frames"
same_sound "$avi" || fail "the AVI's sound is not the tone"

ffmpeg -nostdin -y -v error -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=4" -ac 2 "$data/Sounds/Walk.wav"
render --format mp4 > /dev/null 2>&1 || fail "mp4 with a long sound exited $?"
len=$(ffprobe -v error -select_streams a:0 -show_entries stream=duration_ts -of csv=p=0 "$mp4")
[ "$len" -eq $((n * 1600)) ] || fail "a sound longer than the movie: $len samples, expected $((n * 1600))"
head -c 100 /dev/urandom > "$data/Sounds/Walk.wav"
render --format mp4 > /dev/null 2> "$tmp/err" || fail "mp4 with a damaged sound exited $?: $(cat "$tmp/err")"
grep -q "no sound" "$tmp/err" || fail "no warning for a damaged sound file: $(cat "$tmp/err")"
[ -z "$(ffprobe -v error -select_streams a -show_entries stream=index -of csv=p=0 "$mp4")" ] ||
  fail "a damaged sound file gave an audio stream"
rm "$data/Sounds/Walk.wav"
render > /dev/null 2>&1 || fail "avi render without sound exited $?"
cmp -s "$avi" "$tmp/silent.avi" || fail "without its sound file the AVI is not the silent one byte for byte"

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
