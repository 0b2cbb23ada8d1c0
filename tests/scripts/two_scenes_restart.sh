#!/usr/bin/env bash
# Two scenes made in two runs of the editor on one data folder: the second scene's new clip takes
# a free name, so saving it leaves the first scene's clip files as they were.
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
zendra="$build/app/zendra"
here="$src/tests/scripts/restart"
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$run"
"$zendra" --data data --storage storage --script "$here/first_run.txt" > out1 2> err1 || fail "first run: $(grep -v '^\[zendra\]' err1)"
# The sample clips that the first start puts into the clips folder are not the scenes' own.
ls data/Anims | grep '^AnimClip_' > first_clips
[ "$(wc -l < first_clips)" -eq 2 ] || fail "first run wrote $(cat first_clips)"
cp -r data/Anims first_anims
"$zendra" --data data --storage storage --script "$here/second_run.txt" > out2 2> err2 || fail "second run: $(grep -v '^\[zendra\]' err2)"
for f in $(cat first_clips); do
  cmp -s "first_anims/$f" "data/Anims/$f" || fail "the second scene's save changed the first scene's $f"
done
[ "$(ls data/Anims | grep -c '^AnimClip_')" -eq 3 ] || fail "expected a third clip file, found $(ls data/Anims)"
second=$("$zendra" inspect data/Scenes/Scene_002.sc2 | python3 -c 'import json,sys; print(json.load(sys.stdin)["characters"][0]["queue"][0]["clip"])')
! grep -qx "$second.a03" first_clips || fail "the second scene plays the first scene's clip $second"
first=$("$zendra" inspect data/Scenes/Scene_00.sc2 | python3 -c 'import json,sys; print(" ".join(c["queue"][0]["clip"] for c in json.load(sys.stdin)["characters"]))')
for c in $first; do grep -qx "$c.a03" first_clips || fail "Scene_00 names $c, which has no file"; done
echo "two scenes across a restart: ok"
