#!/usr/bin/env bash
# The scenes browser at start-up: with three saved scenes it offers the last one opened, counts
# it among the three and shows both arrows; on a first run the menu's scenes panel lists the open
# scene alone, with no arrows. Its panel is called "Scenes".
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
zendra="$build/app/zendra"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

mkdir -p "$tmp/d/Scenes"
for n in Alpha Beta Gamma; do cp "$src/tests/fixtures/scenes/example86.sc2" "$tmp/d/Scenes/$n.sc2"; done
echo '{"UserScene":"Beta"}' > "$tmp/d/prefs.json"
cat > "$tmp/three.txt" <<'SCRIPT'
wait 3
expect text TitleLebel Scenes
expect text NumLbl 2 of 3
expect text SceneFileInput Beta
expect shown SceneFwdBtn
expect shown SceneBackwdBtn
shot scenes_startup.png
tap SceneFwdBtn
expect text NumLbl 3 of 3
expect hidden SceneFwdBtn
SCRIPT
(cd "$tmp" && "$zendra" --data "$tmp/d" --storage "$tmp/s" --script three.txt 2> "$tmp/err") ||
  fail "three scenes: $(grep -v '^\[zendra\]' "$tmp/err")"
[ -s "$tmp/scenes_startup.png" ] || fail "no shot"

cat > "$tmp/first.txt" <<'SCRIPT'
wait 3
tap CallMenuBtn
expect text TitleLebel Scenes
expect text NumLbl 1 of 1
expect hidden SceneFwdBtn
expect hidden SceneBackwdBtn
SCRIPT
"$zendra" --data "$tmp/d2" --storage "$tmp/s" --script "$tmp/first.txt" 2> "$tmp/err" ||
  fail "first run: $(grep -v '^\[zendra\]' "$tmp/err")"
echo "scenes at start-up: both cases passed"
