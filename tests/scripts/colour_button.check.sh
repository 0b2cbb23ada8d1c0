#!/usr/bin/env bash
# The tap changed the picture: the ball and the button took the next colour.
set -euo pipefail
run=$3
python3 - "$run/before.png" "$run/colour_button.png" <<'PY'
import sys, zlib, struct
def pixels(path):
    data = open(path, "rb").read()
    chunks, i = [], 8
    while i < len(data):
        n, kind = struct.unpack(">I4s", data[i:i + 8])
        chunks.append((kind, data[i + 8:i + 8 + n]))
        i += 12 + n
    return zlib.decompress(b"".join(c for k, c in chunks if k == b"IDAT"))
a, b = pixels(sys.argv[1]), pixels(sys.argv[2])
differing = sum(1 for x, y in zip(a, b) if x != y)
assert differing > 300, f"only {differing} bytes changed"
PY
