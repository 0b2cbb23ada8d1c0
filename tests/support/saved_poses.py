"""The key frames a scripted session saved, as `zendra inspect` reads them, for the checkers.

    python3 saved_poses.py ZENDRA DATA 'assertions'

runs the assertions with `first` and `active` (the key frames of the first and the second
character's first clip) and `changed(a, b)` (the bones whose rotations differ between two
frames) in scope.
"""
import json
import subprocess
import sys


def inspect(zendra, path):
    out = subprocess.run([zendra, "inspect", path], check=True, capture_output=True, text=True)
    return json.loads(out.stdout)


def changed(a, b):
    return [i for i, (x, y) in enumerate(zip(a["rotations"], b["rotations"]))
            if any(min(abs(p - q), 360 - abs(p - q)) > 1e-3 for p, q in zip(x, y))]


def main(zendra, data, checks):
    scene = inspect(zendra, f"{data}/Scenes/Scene_00.sc2")
    first, active = (inspect(zendra, f"{data}/Anims/{c['queue'][0]['clip']}.a03")["frames"]
                     for c in scene["characters"])
    exec(checks, {"first": first, "active": active, "changed": changed})


if __name__ == "__main__":
    main(*sys.argv[1:4])
