#!/usr/bin/env bash
# A scene whose clip file is missing keeps pointing at it: the editor says which file is missing,
# the row plays the rest pose, and a save of the scene still names that clip (not a shared
# placeholder), so the restored file plays again at the next start.
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
zendra="$build/app/zendra"
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$run"
play() {  # script text
  printf '%s\n' "$1" > s.txt
  "$zendra" --data data --storage storage --script s.txt > out 2> err || fail "$(grep -v '^\[zendra\]' err)"
}
clips() { "$zendra" inspect data/Scenes/Scene_00.sc2 | python3 -c 'import json,sys; print(" ".join(c["queue"][0]["clip"] for c in json.load(sys.stdin)["characters"]))'; }
play "wait 2
tap AddFrameBtn
key ctrl+s
expect message scene Scene_00 saved"
read -r first second <<< "$(clips)"
[ "$first" != "$second" ] || fail "the two characters share $first"
mv "data/Anims/$first.a03" kept.a03
# Opened again (the browser offers the last scene): character 1's clip is missing.
play "wait 20
drag-at 488 364 0 0 1
wait 20
expect message $first

tap EditModeFwdBtnSprite
tap CyclesUpBtn
key ctrl+s
expect message scene Scene_00 saved"
read -r a b <<< "$(clips)"
[ "$a" = "$first" ] || fail "the scene now names $a instead of the missing $first"
[ "$b" = "$second" ] || fail "character 2 plays $b instead of $second"
[ ! -e "data/Anims/$first.a03" ] || fail "the save wrote a rest-pose file over the missing $first"
[ ! -e data/Anims/LostAnimation.a03 ] || fail "the save wrote a shared placeholder clip"
echo "missing clip keeps its name: ok"
