#!/usr/bin/env bash
# The first scene's glTF, with both characters' skeletons and the scene's one animation, is in ZendraShots.
set -euo pipefail
run=$3
python3 - "$run/storage/ZendraShots/Scene_00.glb" <<'PY'
import json, struct, sys
b = open(sys.argv[1], 'rb').read()
assert b[:4] == b'glTF' and struct.unpack('<I', b[8:12])[0] == len(b)
n = struct.unpack('<I', b[12:16])[0]
d = json.loads(b[20:20 + n])
assert len(d['skins']) == 2 and [a['name'] for a in d['animations']] == ['Scene_00'], (len(d['skins']), d['animations'])
PY
