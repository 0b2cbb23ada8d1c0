#!/usr/bin/env python3
"""The movie's pictures against the bones Blender read from the .glb, and the formats against
each other.

    movie_poses.py OURS.json BLENDER.json PLATE.rgb FRAMES_DIR WIDTH HEIGHT

OURS.json: `zendra export --bones-at` (its movie camera); BLENDER.json: blender_check.py's bone
positions; PLATE.rgb: the land with nobody on it; FRAMES_DIR: raw RGB frames named
{png,avi,mp4}_K.rgb for K in the checked frames and their neighbours.

1. Blender's bones, projected through the movie camera, fall on the characters in the PNG frame
   of the same number (where it differs from the empty land), and mostly off them in the PNG
   frames of the other checked numbers: a frozen movie or a wrong frame fails.
2. The AVI's and the MP4's frame K show what PNG frame K shows (a small mean difference over the
   whole picture), and where PNG frames K and K +- 1 differ they are nearer to K than to the
   neighbour: a movie one frame early or late fails.
"""
import json
import math
import sys

ours, blender = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
plate = open(sys.argv[3], 'rb').read()
folder, W, H = sys.argv[4], int(sys.argv[5]), int(sys.argv[6])
frames = [a['frame'] for a in blender['characters'][0]['at']]
last = ours['frames'] - 1
failed = []
BODY_BONES = 13  # spine to the shins


def load(kind, k):
    b = open(f"{folder}/{kind}_{k}.rgb", 'rb').read()
    if len(b) != W * H * 3:
        sys.exit(f"{kind} frame {k}: {len(b)} bytes, expected {W * H * 3}")
    return b


def qrot(q, v):  # rotate v by unit quaternion q = (x, y, z, w)
    x, y, z, w = q
    tx, ty, tz = 2 * (y * v[2] - z * v[1]), 2 * (z * v[0] - x * v[2]), 2 * (x * v[1] - y * v[0])
    return (v[0] + w * tx + y * tz - z * ty, v[1] + w * ty + z * tx - x * tz, v[2] + w * tz + x * ty - y * tx)


def project(cam, p):  # glTF camera: looks down -z, y up; pixel row 0 at the top
    x, y, z, w = cam['rotation']
    d = qrot((-x, -y, -z, w), [p[i] - cam['translation'][i] for i in range(3)])
    f = 1 / math.tan(cam['yfov'] / 2)
    return ((f * d[0] / -d[2] * H / W + 1) / 2 * W, (1 - f * d[1] / -d[2]) / 2 * H)


def on_character(img, px, py, r=2):
    for yy in range(int(py) - r, int(py) + r + 1):
        for xx in range(int(px) - r, int(px) + r + 1):
            if 0 <= xx < W and 0 <= yy < H:
                i = (yy * W + xx) * 3
                if sum(abs(img[i + c] - plate[i + c]) for c in range(3)) > 60:
                    return True
    return False


cameras = {c['frame']: c for c in ours['cameras']}
png = {k: load('png', k) for k in frames}
# 1. Blender's bones on the pictures.
for a, at in enumerate(frames):
    for b in frames:
        hits = total = 0
        for ch in blender['characters']:
            # The body's bones: the props, ears and tail bones carry nothing drawn here.
            for p in ch['at'][a]['positions'][:BODY_BONES]:
                px, py = project(cameras[at], p)
                total += 1
                hits += on_character(png[b], px, py)
        share = hits / total
        print(f"Blender's bones of frame {at} on PNG frame {b}: {hits}/{total} on a character")
        if at == b and share < 1.0:
            failed.append(f"PNG frame {b} does not show the characters where Blender puts them ({share:.2f})")
        if at != b and share > 0.8:
            failed.append(f"Blender's bones of frame {at} also fit PNG frame {b} ({share:.2f}): "
                          "the check would not see a wrong frame")

# 2. The formats frame for frame.
for k in frames:
    for kind in ('avi', 'mp4'):
        img = load(kind, k)
        whole = sum(abs(x - y) for x, y in zip(img, png[k])) / len(img)
        line = f"{kind} frame {k}: mean difference {whole:.2f} from PNG"
        if whole > 4.0:
            failed.append(f"{kind} frame {k} differs from PNG frame {k} by {whole:.2f} on average")
        for n in (k - 1, k + 1):
            if n < 0 or n > last:
                continue
            other = load('png', n)
            moved = [i for i in range(len(img)) if abs(png[k][i] - other[i]) > 48]
            if len(moved) < 20:
                failed.append(f"PNG frames {k} and {n} hardly differ ({len(moved)} values): no proof")
                continue
            near = sum(abs(img[i] - png[k][i]) for i in moved) / len(moved)
            far = sum(abs(img[i] - other[i]) for i in moved) / len(moved)
            line += f"; where frame {n} differs ({len(moved)} values) {near:.1f} against {far:.1f}"
            if not near < far / 2:
                failed.append(f"{kind} frame {k} is not clearly PNG frame {k} rather than {n}")
        print(line)

for f in failed:
    print("FAIL: " + f)
sys.exit(1 if failed else 0)
