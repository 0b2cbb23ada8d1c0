"""Checks the movie camera of an exported .glb as Blender reads it, headless:

    blender -b --factory-startup --python blender_camera.py -- FILE.glb OURS.json [OUT WIDTH HEIGHT]

OURS.json is `zendra export --bones-at ...` of the same scene, whose "cameras" say where our movie
camera stands and looks at those frames (glTF's axes). Blender must import one camera, animated,
and at each of those frames its place, its view direction and its up direction must be within
1e-3 of ours, its vertical field of view that of our first frame. Blender 3.4's importer makes no
camera the scene's active one (its source never sets scene.camera), so the one camera is made
active here, as the user would with one click; another camera already active fails. With OUT,
Eevee then renders those frames through that camera on a transparent film, WIDTH x HEIGHT, into
OUT/eevee_FRAME.png, for a check against the movie's own pictures: the frames whose field of view is
the first frame's (Blender 3.4 reads no keyed lens).
Exits 0 when all holds, 1 with the reasons otherwise.
"""
import math
import sys

# Debian's Blender 3.4 reads glTF through numpy.bool, which numpy 1.24 removed.
import numpy
numpy.bool = bool

import bpy
import json
from mathutils import Quaternion, Vector

TOLERANCE = 1e-3


def gltf(v):
    return (v.x, v.z, -v.y)  # Blender's z-up axes back to glTF's y-up ones


def main(argv):
    glb, ours_path = argv[:2]
    out = argv[2:]
    ours = json.load(open(ours_path))
    problems = []
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = int(ours['fps'])
    scene.render.fps_base = 1.0
    bpy.ops.import_scene.gltf(filepath=glb)

    cams = [o for o in bpy.data.objects if o.type == 'CAMERA']
    if len(cams) != 1:
        problems.append(f"{len(cams)} cameras imported, expected the movie camera alone")
    cam = scene.camera
    if cam is None and len(cams) == 1:
        scene.camera = cam = cams[0]
    elif cam is None or cam.type != 'CAMERA' or cam not in cams:
        problems.append("another camera than the imported one is active")
        cam = cams[0] if cams else None
    worst = 0.0
    if cam is not None:
        if not (cam.animation_data and cam.animation_data.action):
            problems.append("the camera has no action: it would stand still")
        first = ours['cameras'][0]
        if abs(cam.data.angle_y - first['yfov']) > TOLERANCE:
            problems.append(f"vertical field of view {cam.data.angle_y:.5f}, ours {first['yfov']:.5f}")
        for at in ours['cameras']:
            scene.frame_set(at['frame'])
            m = cam.matrix_world
            x, y, z, w = at['rotation']
            q = Quaternion((w, x, y, z))
            want = {'place': Vector(at['translation']), 'view': q @ Vector((0, 0, -1)), 'up': q @ Vector((0, 1, 0))}
            rot = m.to_3x3().normalized()
            got = {'place': Vector(gltf(m.translation)), 'view': Vector(gltf(rot @ Vector((0, 0, -1)))),
                   'up': Vector(gltf(rot @ Vector((0, 1, 0))))}
            for what in ('place', 'view', 'up'):
                d = max(abs(a - b) for a, b in zip(got[what], want[what]))
                worst = max(worst, d)
                if d > TOLERANCE:
                    problems.append(f"frame {at['frame']} {what}: Blender {[round(v, 5) for v in got[what]]}, "
                                    f"ours {[round(v, 5) for v in want[what]]}")
    print(f"blender_camera: {len(ours['cameras'])} frames, largest difference {worst:.2e}")
    if out and cam is not None and not problems:
        folder, width, height = out[0], int(out[1]), int(out[2])
        scene.render.engine = 'BLENDER_EEVEE'
        scene.render.film_transparent = True
        scene.render.resolution_x, scene.render.resolution_y = width, height
        scene.render.resolution_percentage = 100
        for at in ours['cameras']:
            # Only frames at the lens Blender has: it does not read a keyed field of view.
            if abs(at['yfov'] - first['yfov']) > 1e-6:
                continue
            scene.frame_set(at['frame'])
            scene.render.filepath = f"{folder}/eevee_{at['frame']}.png"
            bpy.ops.render.render(write_still=True)
    for p in problems[:20]:
        print("blender_camera: " + p)
    return 1 if problems else 0


if __name__ == '__main__':
    args = sys.argv[sys.argv.index('--') + 1:] if '--' in sys.argv else []
    if len(args) not in (2, 5):
        print(__doc__)
        sys.exit(2)
    sys.exit(main(args))
