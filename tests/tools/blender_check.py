"""Checks an exported .glb as Blender reads it, headless:

    blender -b --factory-startup --python blender_check.py -- FILE.glb OURS.json FRAMES OUT.json

OURS.json is `zendra export --bones-at ...` of the same scene: where our own playback puts every
bone at some movie frames. FRAMES is the movie's frame count as `zendra render` made it. Blender
must find one armature of 19 bones per character, each playing its action of the scene's one
animation as imported (nothing switched on by hand), actions spanning exactly the movie's frames,
every bone within 1e-3 of ours at each frame of OURS.json, and each armature's pose changing
between those frames wherever ours does. OUT.json gets the
bone positions Blender evaluated (glTF's axes), for checks against the rendered pictures.
Exits 0 when all holds, 1 with the reasons otherwise.
"""
import json
import sys

# Debian's Blender 3.4 reads glTF through numpy.bool, which numpy 1.24 removed.
import numpy
numpy.bool = bool

import bpy

TOLERANCE = 1e-3


def main(argv):
    glb, ours_path, movie_frames, out_path = argv
    movie_frames = int(movie_frames)
    ours = json.load(open(ours_path))
    problems = []

    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    # One key per movie frame: the file's 30 samples a second land on whole frames.
    scene.render.fps = int(ours['fps'])
    scene.render.fps_base = 1.0
    bpy.ops.import_scene.gltf(filepath=glb)

    armatures = {o.name: o for o in bpy.data.objects if o.type == 'ARMATURE'}
    names = [c['name'] for c in ours['characters']]
    if sorted(armatures) != sorted(names):
        problems.append(f"armatures {sorted(armatures)}, expected one per character {names}")
    if len(bpy.data.actions) != len(names):
        problems.append(f"{len(bpy.data.actions)} actions {[a.name for a in bpy.data.actions]}, "
                        f"expected one per character ({len(names)})")

    # A default import plays the file's first animation only; the scene's one animation must
    # leave every armature playing, with no track to switch on.
    start, end = None, None
    for name in names:
        arm = armatures.get(name)
        if arm is None:
            continue
        if len(arm.data.bones) != 19:
            problems.append(f"{name}: {len(arm.data.bones)} bones, expected 19")
        ad = arm.animation_data
        if not ad or not ad.action:
            problems.append(f"{name}: no active action after import (it would stand still)")
            continue
        first, last = ad.action.frame_range
        if (round(first), round(last)) != (0, movie_frames - 1):
            problems.append(f"{name}: action over frames {first:g}..{last:g}, expected 0..{movie_frames - 1}")
        start = first if start is None else min(start, first)
        end = last if end is None else max(end, last)
    if start is not None:
        scene.frame_start, scene.frame_end = int(round(start)), int(round(end))
        count = scene.frame_end - scene.frame_start + 1
        if scene.frame_start != 0 or count != movie_frames:
            problems.append(f"frame range {scene.frame_start}..{scene.frame_end} ({count} frames), "
                            f"expected 0..{movie_frames - 1} ({movie_frames}, the movie's)")

    blender = {'characters': []}
    worst = 0.0
    for character in ours['characters']:
        arm = armatures.get(character['name'])
        if arm is None:
            continue
        found = {'name': character['name'], 'at': []}
        for at in character['at']:
            scene.frame_set(at['frame'])
            positions = []
            for b, bone in enumerate(character['bones']):
                pose = arm.pose.bones.get(bone)
                if pose is None:
                    problems.append(f"{character['name']}: no bone {bone}")
                    positions.append(None)
                    continue
                p = arm.matrix_world @ pose.head
                gltf = (p.x, p.z, -p.y)  # Blender's z-up axes back to glTF's y-up ones
                positions.append(gltf)
                d = max(abs(a - b) for a, b in zip(gltf, at['positions'][b]))
                worst = max(worst, d)
                if d > TOLERANCE:
                    problems.append(f"{character['name']} {bone} at frame {at['frame']}: Blender "
                                    f"{[round(v, 5) for v in gltf]}, ours {at['positions'][b]}")
            found['at'].append({'frame': at['frame'], 'positions': positions})
        blender['characters'].append(found)
        # Where ours moves between two checked frames, Blender's must too.
        for a, b in zip(found['at'], found['at'][1:]):
            theirs = [p for p in a['positions'] + b['positions'] if p is not None]
            if len(theirs) != 2 * len(character['bones']):
                continue
            def moved(p, q):
                return max(abs(u - v) for s, t in zip(p, q) for u, v in zip(s, t))
            ours_at = {x['frame']: x['positions'] for x in character['at']}
            if moved(ours_at[a['frame']], ours_at[b['frame']]) > 10 * TOLERANCE and \
                    moved(a['positions'], b['positions']) <= TOLERANCE:
                problems.append(f"{character['name']}: Blender's pose stands still from frame "
                                f"{a['frame']} to {b['frame']}, ours moves")
    json.dump(blender, open(out_path, 'w'))

    checked = sum(len(c['at']) for c in ours['characters'])
    print(f"blender_check: {len(armatures)} armatures, {len(bpy.data.actions)} actions, frames "
          f"{scene.frame_start}..{scene.frame_end}; {checked} poses, largest bone difference {worst:.2e}")
    for p in problems[:20]:
        print("blender_check: " + p)
    return 1 if problems else 0


if __name__ == '__main__':
    args = sys.argv[sys.argv.index('--') + 1:] if '--' in sys.argv else []
    if len(args) != 4:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(args))
