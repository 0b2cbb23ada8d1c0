#!/usr/bin/env python3
"""Appends a camera block to a scene file that has none: the movie camera's keys.

    add_camera_keys.py SCENE.sc2 KEY [KEY ...]

Each KEY is "frame:px,py,pz:tx,ty,tz[:option ...]" with the options roll=DEG, fov=DEG,
ease=BYTE (an EaseKind byte: 0 linear, 1 hold, 2 smooth (the default), 7 ease-out-quad ...), cut,
follow=N (the character's 1-based number). Frames are the movie's, 1-based.
"""
import struct
import sys


def key(text):
    parts = text.split(':')
    frame = int(parts[0])
    pos = [float(v) for v in parts[1].split(',')]
    tgt = [float(v) for v in parts[2].split(',')]
    roll, fov, ease, cut, follow = 0.0, 60.0, 2, 0, 0
    for opt in parts[3:]:
        name, _, value = opt.partition('=')
        if name == 'roll':
            roll = float(value)
        elif name == 'fov':
            fov = float(value)
        elif name == 'ease':
            ease = int(value)
        elif name == 'cut':
            cut = 1
        elif name == 'follow':
            follow = int(value)
        else:
            sys.exit('unknown option ' + opt)
    return (struct.pack('<I3f3fff', frame, *pos, *tgt, roll, fov) + bytes([ease]) +
            struct.pack('<4f', 0.25, 0.1, 0.25, 1.0) + bytes([cut, follow]))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    keys = [key(k) for k in sys.argv[2:]]
    with open(sys.argv[1], 'ab') as f:
        f.write(b'ZCAM' + bytes([1]) + struct.pack('<H', len(keys)) + b''.join(keys))


if __name__ == '__main__':
    main()
