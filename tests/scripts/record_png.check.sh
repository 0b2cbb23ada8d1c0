#!/usr/bin/env bash
# ZendraShots/Scene_00_frames holds Scene_00_0001.png ... _0014.png of the window's size, RGBA,
# with the sky left out (alpha 0 in the top corner) and the characters opaque; the choice is kept.
set -euo pipefail
run=$3
python3 - "$run/storage/ZendraShots/Scene_00_frames" "$run/data/prefs.json" <<'PY'
import json, os, struct, sys, zlib
folder, prefs = sys.argv[1:]
names = sorted(os.listdir(folder))
assert names == [f"Scene_00_{i:04d}.png" for i in range(1, 15)], names
def rgba(path):
    b = open(path, 'rb').read()
    w, h, depth, kind = struct.unpack('>IIBB', b[16:26])
    assert depth == 8 and kind == 6, (depth, kind)  # 8-bit RGBA
    data, i = b'', 8
    while i < len(b):
        n, = struct.unpack('>I', b[i:i + 4]); t = b[i + 4:i + 8]
        if t == b'IDAT': data += b[i + 8:i + 8 + n]
        i += 12 + n
    raw, rows, stride, prev = zlib.decompress(data), [], w * 4, bytearray(w * 4)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0; up = prev[x]; c = prev[x - 4] if x >= 4 else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + up) & 255
            elif f == 3: line[x] = (line[x] + (a + up) // 2) & 255
            elif f == 4:
                p = a + up - c; pa, pb, pc = abs(p - a), abs(p - up), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else up if pb <= pc else c)) & 255
        rows.append(line); prev = line
    return w, h, rows
w, h, rows = rgba(os.path.join(folder, names[0]))
assert rows[0][3] == 0, "the sky is drawn"
assert any(rows[y][x * 4 + 3] == 255 for y in range(h) for x in range(w)), "nothing opaque"
p = json.load(open(prefs))
assert p.get("RecordFormat") == "png" and p.get("RecordTransparent") == 1, p
PY
