#!/usr/bin/env bash
# `zendra export` writes scenes that the Khronos glTF validator accepts with no errors and no
# warnings (the first scene of a fresh folder, a stored scene whose clips are missing), into the
# storage folder by default, and exits 2 on bad input and 1 when it cannot write.
set -euo pipefail
build=$1
src=$2
zendra="$build/app/zendra"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$tmp/out" "$tmp/data/Scenes"
"$zendra" export --data "$tmp/data" --storage "$tmp/storage" --out "$tmp/out/first.glb" > "$tmp/stdout" \
  || fail "export of the first scene exited $?"
[ "$(cat "$tmp/stdout")" = "$tmp/out/first.glb" ] || fail "stdout does not name the file: $(cat "$tmp/stdout")"
cp "$src/tests/fixtures/scenes/example86.sc2" "$tmp/data/Scenes/example86.sc2"
"$zendra" export --allow-damaged --data "$tmp/data" --storage "$tmp/storage" --scene example86 > /dev/null \
  || fail "export of a stored scene exited $?"
[ -s "$tmp/storage/ZendraShots/example86.glb" ] || fail "no default output in ZendraShots"
cp "$tmp/storage/ZendraShots/example86.glb" "$tmp/out/"

python3 - "$tmp/out/first.glb" <<'PY' || fail "first.glb lacks its parts"
import json, struct, sys
b = open(sys.argv[1], 'rb').read()
assert b[:4] == b'glTF'
n = struct.unpack('<I', b[12:16])[0]
d = json.loads(b[20:20 + n])
assert len(d['skins']) == 2 and all(len(s['joints']) == 19 for s in d['skins'])
assert len(d['animations']) == 1 and d['images'] and any(m['name'] == 'Land' for m in d['materials'])
PY

if command -v node > /dev/null 2>&1; then
  validator="$src/tools/validator"
  if [ ! -f "$validator/node_modules/gltf-validator/package.json" ]; then
    (cd "$validator" && npm install --no-audit --no-fund --silent)
  fi
  node "$validator/validate.js" "$tmp/out" --warnings || fail "the validator reports problems"
else
  echo "note: node is not installed; the validator step is skipped"
fi

expect_exit() {  # code, args...
  local want=$1
  shift
  set +e
  "$zendra" export --data "$tmp/data" --storage "$tmp/storage" "$@" > /dev/null 2> "$tmp/err"
  local code=$?
  set -e
  [ "$code" -eq "$want" ] || fail "export $*: exit $code, expected $want ($(cat "$tmp/err"))"
  [ -s "$tmp/err" ] || fail "export $*: no message"
}
expect_exit 2 --scene no_such_scene
expect_exit 2 --out "$tmp/out/file.txt"
expect_exit 1 --allow-damaged --out "$tmp/missing/folder/x.glb"
echo "gltf_export: all cases passed"
