#!/usr/bin/env bash
# A scene opened from the browser at start-up shows its characters where they were saved (their
# stored node and heading), not at their creation spots: the characters look as they did when
# the scene was saved (shots compared in the box around them).
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
zendra="$build/app/zendra"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cat > "$tmp/save.txt" <<'SCRIPT'
wait 2
tap EditModeFwdBtnSprite
expect mode paths
drag PosController_2 -150 40 8
wait 5
tap EditModeBackwdBtnSprite
wait 5
shot saved.png
key ctrl+s
expect message scene Scene_00 saved
SCRIPT
cat > "$tmp/open.txt" <<'SCRIPT'
wait 3
tap ProcessSceneBtn
wait 30
expect message opened
shot opened.png
SCRIPT
(cd "$tmp" && "$zendra" --data "$tmp/d" --storage "$tmp/s" --script save.txt 2> "$tmp/err") ||
  fail "save: $(grep -v '^\[zendra\]' "$tmp/err")"
(cd "$tmp" && "$zendra" --data "$tmp/d" --storage "$tmp/s" --script open.txt 2> "$tmp/err") ||
  fail "open: $(grep -v '^\[zendra\]' "$tmp/err")"
# Only the number labels' colours differ (the active character is the first after opening).
changed=$(python3 "$src/tests/support/png_diff.py" "$tmp/saved.png" "$tmp/opened.png" 300 150 1000 500)
[ "$changed" -lt 2000 ] || fail "the reopened scene looks otherwise ($changed pixels differ)"
echo "reopened scene: characters where they were saved"
