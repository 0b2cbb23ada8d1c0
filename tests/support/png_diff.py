#!/usr/bin/env python3
"""Counts the pixels that differ between two shots within a box: png_diff.py A.png B.png [X0 Y0 X1 Y1].
The box is in window pixels from the top left, X1 and Y1 excluded; no box means the whole picture."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_read import read  # noqa: E402

(wa, ha, ba, a), (wb, hb, bb, b) = read(sys.argv[1]), read(sys.argv[2])
if (wa, ha) != (wb, hb):
    sys.exit("the shots differ in size")
x0, y0, x1, y1 = (int(v) for v in sys.argv[3:7]) if len(sys.argv) >= 7 else (0, 0, wa, ha)
count = 0
for y in range(max(0, y0), min(ha, y1)):
    for x in range(max(0, x0), min(wa, x1)):
        if a[y][x * ba:x * ba + 3] != b[y][x * bb:x * bb + 3]:
            count += 1
print(count)
