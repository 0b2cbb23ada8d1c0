#!/usr/bin/env bash
# The dropped map was stored as "ChunkMap.png" while in use and removed by the block-map button;
# the palette showed the map's own colours: the shot's top-left tile is the map's tile (0, 0).
set -euo pipefail
run=$3
[ ! -e "$run/data/ChunkMap.png" ] || { echo "the block map was not removed"; exit 1; }
[ -s "$run/landmap.png" ] && [ -s "$run/landmap_removed.png" ] || { echo "no shots"; exit 1; }
python3 - "$run/landmap.png" <<'PY'
import sys, zlib, struct
data = open(sys.argv[1], "rb").read()
pos, chunks = 8, {}
w = h = 0
idat = b""
while pos < len(data):
    n, = struct.unpack(">I", data[pos:pos + 4]); t = data[pos + 4:pos + 8]; d = data[pos + 8:pos + 8 + n]
    if t == b"IHDR": w, h, depth, ctype = struct.unpack(">IIBB", d[:10])
    if t == b"IDAT": idat += d
    pos += 12 + n
raw = zlib.decompress(idat)
bpp = 4 if ctype == 6 else 3
stride = w * bpp
rows, prev = [], bytearray(stride)
i = 0
for y in range(h):
    f = raw[i]; line = bytearray(raw[i + 1:i + 1 + stride]); i += 1 + stride
    for x in range(stride):
        a = line[x - bpp] if x >= bpp else 0; b = prev[x]; c = prev[x - bpp] if x >= bpp else 0
        if f == 1: line[x] = (line[x] + a) & 255
        elif f == 2: line[x] = (line[x] + b) & 255
        elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line); prev = line
# The palette is 320 points square in the middle of the window: its top-left tile's middle.
px = rows[h // 2 - 160 + 20][(w // 2 - 160 + 20) * bpp:(w // 2 - 160 + 20) * bpp + 3]
assert abs(px[0] - 0) < 30 and abs(px[1] - 0) < 30 and abs(px[2] - 255) < 30, tuple(px)
PY
