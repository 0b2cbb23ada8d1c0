#!/usr/bin/env bash
# Damage is never silent: render and export of a scene whose clip or land file is damaged, whose
# clip is missing, or whose clip name would lead out of the clips folder name what is wrong and
# what stands in for it, write nothing and exit 2; with --allow-damaged they say the same as a
# warning, write the output and exit 0. The undamaged scene renders without a word.
set -uo pipefail
build=$1
src=$2
zendra="$build/app/zendra"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data="$tmp/data" store="$tmp/storage"
shots="$store/ZendraShots"
python3 "$src/tests/tools/make_path_scene.py" "$data" PathDuo
run() { "$zendra" "$@" --scene PathDuo --data "$data" --storage "$store" > "$tmp/out" 2> "$tmp/err"; }
run render --size 32x32 || fail "the undamaged scene: exit $?: $(cat "$tmp/err")"
! grep -q "used instead" "$tmp/err" || fail "the undamaged scene got a warning: $(cat "$tmp/err")"
cp "$shots/PathDuo.avi" "$tmp/good.avi"
cp -r "$data" "$tmp/clean"

# case name, what stderr must name, how to damage a clean data folder
check() {
  local name=$1 says=$2
  rm -rf "$data" && cp -r "$tmp/clean" "$data"
  eval "$3"
  for cmd in "render --size 32x32" "export"; do
    run $cmd
    local code=$?
    [ "$code" -eq 2 ] || fail "$name, $cmd: exit $code, expected 2: $(cat "$tmp/err")"
    grep -q "$says" "$tmp/err" && grep -q "used instead: " "$tmp/err" || fail "$name, $cmd: $(cat "$tmp/err")"
    grep -q "nothing was written" "$tmp/err" || fail "$name, $cmd: no word that nothing was written"
  done
  cmp -s "$shots/PathDuo.avi" "$tmp/good.avi" || fail "$name: the earlier movie changed"
  [ ! -e "$shots/PathDuo.glb" ] || fail "$name: the export wrote a file"
  for cmd in "render --size 32x32" "export"; do
    run $cmd --allow-damaged || fail "$name, $cmd --allow-damaged: exit $?: $(cat "$tmp/err")"
    grep -q "warning: .*$says.*; used instead: " "$tmp/err" || fail "$name, $cmd --allow-damaged: $(cat "$tmp/err")"
  done
  [ -s "$shots/PathDuo.glb" ] || fail "$name: --allow-damaged exported nothing"
  rm -f "$shots/PathDuo.glb"
  cp "$tmp/good.avi" "$shots/PathDuo.avi"
}
land="$data/Chunks/PathDuo_land.chn"
check "truncated clip" "clip walk (.*walk.a03) is damaged" 'head -c 100 "$tmp/clean/Anims/walk.a03" > "$data/Anims/walk.a03"'
check "empty clip" "clip wave (.*wave.a03) cannot be read" ': > "$data/Anims/wave.a03"'
check "missing clip" "clip jump is missing" 'rm "$data/Anims/jump.a03"'
check "truncated land" "land PathDuo_land (.*PathDuo_land.chn)" \
  'mkdir -p "$data/Chunks" && head -c 50 "$src/tests/fixtures/lands/land_10x4.chn" > "$land"'
# Same-length names keep the scene file's layout: "walk" becomes "../w", "wave" "/etc".
rename() {
  python3 -c 'import sys; p, a, b = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()
d = open(p, "rb").read(); assert a in d; open(p, "wb").write(d.replace(a, b))' "$data/Scenes/PathDuo.sc2" "$1" "$2"
}
check "clip name with ../" 'clip name "../w" is no plain file name' "rename \$'\\x04walk' \$'\\x04../w'"
check "absolute clip name" 'clip name "/etc" is no plain file name' "rename \$'\\x04wave' \$'\\x04/etc'"
# Commands that change no preference leave prefs.json as it is, damaged or not (not even
# rewritten in place); the editor reads one nested 100,000 deep as damaged and runs on.
rm -rf "$data" && cp -r "$tmp/clean" "$data"
for prefs in '{"UserScene": "PathDuo"}' '{"UserScene": "Path' "$(python3 -c 'print("[" * 100000 + "]" * 100000)')"; do
  printf '%s' "$prefs" > "$data/prefs.json"
  before=$(stat -c '%i %Y %s' "$data/prefs.json")
  run render --size 32x32 --allow-damaged > /dev/null || fail "render with prefs ${prefs:0:20}: $(cat "$tmp/err")"
  run export --allow-damaged > /dev/null || fail "export with prefs ${prefs:0:20}: $(cat "$tmp/err")"
  "$zendra" scenes --data "$data" > /dev/null 2>&1 || fail "scenes with prefs ${prefs:0:20}"
  [ "$(stat -c '%i %Y %s' "$data/prefs.json")" = "$before" ] && [ "$(cat "$data/prefs.json")" = "$prefs" ] ||
    fail "prefs ${prefs:0:20} were written by a command that changes none"
  [ ! -e "$data/prefs.json.damaged" ] || fail "prefs ${prefs:0:20} were moved aside"
done
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$zendra" --frames 3 --data "$data" --storage "$store" > /dev/null 2> "$tmp/err" ||
  fail "the editor with prefs nested 100,000 deep: exit $?: $(tail -c 300 "$tmp/err")"
echo "damaged input: all cases passed"
