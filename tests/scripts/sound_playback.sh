#!/usr/bin/env bash
# Paths-mode playback plays the scene's sound through SDL audio from the frame playback starts at
# (frame k at k/30 s): with SDL's disk driver the device's output is a file, whose first samples
# must be the generated tone's from that frame on (left channel; the right one is silent). A second
# start, later in the queue, starts later in the sound. Without an audio device the editor plays
# on silently and says so once.
# Args: build folder, source folder.
set -euo pipefail
build=$1
zendra="$build/app/zendra"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
python3 - "$tmp/tone.wav" <<'PY'
import math, struct, sys, wave
w = wave.open(sys.argv[1], 'wb')
w.setnchannels(2); w.setsampwidth(2); w.setframerate(48000)
w.writeframes(b''.join(struct.pack('<hh', round(12000 * math.sin(2 * math.pi * 440 * i / 48000)), 0)
                       for i in range(48000 * 4)))
w.close()
PY
cat >"$tmp/play.txt" <<EOF2
wait 2
drop $tmp/tone.wav
tap EditModeFwdBtnSprite
expect mode paths
tap PlayBtn
wait 20
tap PlayBtn
wait 5
tap PlayBtn
wait 20
tap PlayBtn
wait 5
EOF2
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/out.raw" \
  "$zendra" --verbose --data "$tmp/data" --storage "$tmp/storage" --script "$tmp/play.txt" >"$tmp/stdout" 2>"$tmp/stderr" ||
  fail "the editor stopped: $(cat "$tmp/stderr")"
starts=$(grep -o 'sound: .* from frame [0-9]* at [0-9]* Hz' "$tmp/stderr" | sed 's/.* from frame \([0-9]*\) at \([0-9]*\) Hz/\1 \2/')
[ "$(wc -l <<<"$starts")" = 2 ] || fail "expected two starts of the sound, got: $starts"
python3 - "$tmp/out.raw" "$tmp/tone.wav" $starts <<'PY'
import struct, sys, wave
raw, tone, f1, r1, f2, r2 = sys.argv[1], sys.argv[2], *map(int, sys.argv[3:])
assert f2 > f1, f"the second start (frame {f2}) is not after the first ({f1})"
assert r2 == 48000, f"device rate {r2}"
w = wave.open(tone, 'rb')
pcm = w.readframes(w.getnframes())
left = [v / 32768 for v in struct.unpack('<%dh' % (len(pcm) // 2), pcm)[0::2]]
b = open(raw, 'rb').read()
out = struct.unpack('<%df' % (len(b) // 4), b)
assert len(out) >= 2048, f"only {len(out)} samples played"
start = f2 * r2 // 30  # the file holds the last playback
# A device may play a block of silence before its first callback; that is not the sound's.
block = 2 * 1024
while len(out) > block and not any(out[:block]):
    out = out[block:]
for i in range(512):
    assert abs(out[2 * i] - left[start + i]) < 1e-3, (i, out[2 * i], left[start + i])
    assert abs(out[2 * i + 1]) < 1e-6, ("right", i, out[2 * i + 1])
PY
# No audio device: playback goes on silently, and the user is told once.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=nosuchdriver \
  "$zendra" --verbose --data "$tmp/data" --storage "$tmp/storage" --script "$tmp/play.txt" >"$tmp/stdout" 2>"$tmp/stderr" ||
  fail "the editor stopped without audio: $(cat "$tmp/stderr")"
told=$(grep -c 'no audio device: playback is silent' "$tmp/stderr" || true)
[ "$told" = 1 ] || fail "told $told times of the missing audio device"
echo "sound_playback: ok"
