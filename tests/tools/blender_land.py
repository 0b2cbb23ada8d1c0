"""Renders an exported .glb's land from above with Blender's Eevee, headless:

    blender -b --factory-startup --python blender_land.py -- FILE.glb

Eevee culls the back faces of the materials glTF marks single-sided, so a land whose triangles
wind the wrong way about their normals vanishes and leaves the film transparent. The land alone
is drawn (the characters hidden), from a camera above its centre whose view it fills. Exits 0
when every pixel shows the land, 1 otherwise.
"""
import sys

# Debian's Blender 3.4 reads glTF through numpy.bool, which numpy 1.24 removed.
import numpy
numpy.bool = bool

import bpy
import mathutils


def main(glb):
    bpy.ops.wm.read_factory_settings(use_empty=True)
    bpy.ops.import_scene.gltf(filepath=glb)
    scene = bpy.context.scene
    scene.render.engine = 'BLENDER_EEVEE'
    scene.render.film_transparent = True
    scene.render.resolution_x = scene.render.resolution_y = 32
    scene.world = bpy.data.worlds.new('light')
    scene.world.color = (1, 1, 1)
    land = bpy.data.objects.get('Land')
    if land is None:
        print("blender_land: no Land object in the file")
        return 1
    if not all(m.use_backface_culling for m in land.data.materials):
        print("blender_land: the land's materials are double-sided; culling would not show winding")
        return 1
    for o in bpy.data.objects:
        if o.type == 'MESH' and o != land:
            o.hide_render = True
    box = [land.matrix_world @ mathutils.Vector(c) for c in land.bound_box]
    camera = bpy.data.objects.new('above', bpy.data.cameras.new('above'))
    scene.collection.objects.link(camera)
    scene.camera = camera
    # Looking straight down; 20 above a 20-wide land, the default lens sees 14.4 across.
    camera.location = (sum(v.x for v in box) / 8, sum(v.y for v in box) / 8, max(v.z for v in box) + 20)
    scene.render.filepath = bpy.app.tempdir + 'land.png'
    bpy.ops.render.render(write_still=True)
    pixels = list(bpy.data.images.load(scene.render.filepath).pixels)
    alpha = [pixels[i + 3] for i in range(0, len(pixels), 4)]
    shown = sum(1 for a in alpha if a > 0.99)
    print(f"blender_land: Eevee shows the land on {shown} of {len(alpha)} pixels")
    return 0 if shown == len(alpha) else 1


if __name__ == '__main__':
    args = sys.argv[sys.argv.index('--') + 1:] if '--' in sys.argv else []
    if len(args) != 1:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(args[0]))
