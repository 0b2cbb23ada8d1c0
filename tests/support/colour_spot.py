#!/usr/bin/env python3
"""Finds a colour in a shot: colour_spot.py SHOT.png R G B TOL X0 Y0 X1 Y1 prints how many pixels
of the box (window pixels from the top left, X1 and Y1 excluded) are within TOL of (R, G, B) in
every channel, and the mean x and y of those pixels (0 0 when there are none)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_read import read  # noqa: E402

w, h, bpp, rows = read(sys.argv[1])
r, g, b, tol, x0, y0, x1, y1 = (int(v) for v in sys.argv[2:10])
n = sx = sy = 0
for y in range(max(0, y0), min(h, y1)):
    row = rows[y]
    for x in range(max(0, x0), min(w, x1)):
        p = row[x * bpp:x * bpp + 3]
        if abs(p[0] - r) <= tol and abs(p[1] - g) <= tol and abs(p[2] - b) <= tol:
            n, sx, sy = n + 1, sx + x, sy + y
print(n, round(sx / n) if n else 0, round(sy / n) if n else 0)
