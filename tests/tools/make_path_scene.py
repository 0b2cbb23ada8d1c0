#!/usr/bin/env python3
"""Writes a two-character scene on paths into a data folder: DATA/Scenes/NAME.sc2.

The clips are the sample clips every fresh data folder gets (walk, wave, jump), so the scene
needs no clip files of its own. Character 1 walks a curve twice over, then waves standing at its
end; character 2 walks one curve, jumps along the next and waves standing at its end. The movie
is 60 frames long (the longer queue: 4 x 2 x 5 + 5 x 1 x 4).

With --away the same land holds the two characters far behind the camera, for a picture of
the empty land: a short scene of 2 frames.

Usage: make_path_scene.py [--away] DATA [NAME]
"""
import os
import struct
import sys


def string(s):
    b = s.encode('utf-8')
    assert len(b) < 128
    return bytes([len(b)]) + b


def floats(*v):
    return struct.pack('<%df' % len(v), *v)


def character(skin, entries, nodes, turns):
    """entries: (clip, cycles, in-betweens, on path)."""
    out = bytes([15, skin, 0, 5, 0, 0, 10, 10, 0, 0, 0]) + floats(1.0, 0.0)
    out += bytes([len(entries)])
    for clip, cycles, inbetweens, on_path in entries:
        out += string(clip) + bytes([cycles, inbetweens, 1 if on_path else 0])
        if on_path:
            out += bytes([0])
    assert len(nodes) == 1 + 2 * sum(1 for e in entries if e[3])
    out += bytes([len(nodes)]) + b''.join(floats(*n) for n in nodes)
    out += bytes([len(turns)]) + floats(*turns)
    return out


def scene(name, land):
    out = bytes([4, 0]) + string(land) + bytes([0]) + floats(0, 0, 0) + floats(0)
    out += bytes([2])
    out += character(3, [('walk', 2, 5, True), ('wave', 1, 4, False)],
                     [(-1.5, 3, 0), (-0.5, 3, -1.5), (0.5, 3, -1.0)], [0.0, 30.0])
    out += character(6, [('walk', 1, 6, True), ('jump', 1, 4, True), ('wave', 1, 3, False)],
                     [(1.5, 3, 0), (2.5, 3, -0.5), (3.0, 3, -1.5), (3.0, 3, -2.5), (2.0, 3, -3.0)],
                     [0.0, 0.0, -120.0])
    return out


def away(name, land):
    out = bytes([4, 0]) + string(land) + bytes([0]) + floats(0, 0, 0) + floats(0)
    out += bytes([2])
    for x in (-1.0, 1.0):
        out += character(3, [('sit', 1, 1, False)], [(x, 3, 80.0)], [0.0])
    return out


def main():
    args = sys.argv[1:]
    empty = '--away' in args
    args = [a for a in args if a != '--away']
    if len(args) not in (1, 2):
        sys.exit(__doc__)
    data = args[0]
    name = args[1] if len(args) == 2 else 'PathDuo'
    os.makedirs(os.path.join(data, 'Scenes'), exist_ok=True)
    with open(os.path.join(data, 'Scenes', name + '.sc2'), 'wb') as f:
        f.write(away(name, 'PathDuo_land') if empty else scene(name, 'PathDuo_land'))


if __name__ == '__main__':
    main()
