#!/usr/bin/env bash
# The mouse wheel scrolls the clip list under the pointer: a turn towards the user brings the
# later clips up, and the same turn back brings the list back as far, through the shifts of its
# window of names. A drag that scrolls the pick out of the window keeps the pick: "add" queues it.
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
zendra="$build/app/zendra"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mkdir -p "$tmp/d/Anims"
for i in $(seq 10 24); do cp "$src/tests/fixtures/animation/bounce2.a03" "$tmp/d/Anims/Clip_$i.a03"; done
cat > "$tmp/wheel.txt" <<'SCRIPT'
wait 2
tap EditModeFwdBtnSprite
expect mode paths
tap CallAnimFilesBtn
wait 2
expect shown Clip_10
expect hidden Clip_18
wheel 385 300 -3
wait 3
expect shown Clip_18
wheel 385 300 3
wait 3
expect shown Clip_10
wheel 385 300 -6
wait 3
expect shown Clip_19
expect hidden Clip_13
wheel 385 300 6
wait 3
expect shown Clip_10
tap Clip_12
drag Clip_14 0 -250 10
wait 3
tap AddAnimToListBtn
tap CallAnimFilesBtn
wait 2
expect text AnimNameInput2 Clip_12
SCRIPT
"$zendra" --data "$tmp/d" --storage "$tmp/s" --script "$tmp/wheel.txt" 2> "$tmp/err" ||
  fail "$(grep -v '^\[zendra\]' "$tmp/err")"
echo "clip list: the wheel scrolls it both ways, a scroll keeps the pick"
