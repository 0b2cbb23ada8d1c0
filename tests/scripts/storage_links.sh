#!/usr/bin/env bash
# No writer follows a symbolic link out of the data or storage folder: frames, shots, movies,
# glTF, clips, lands and scenes each meet a link to a folder outside, put where they write, and
# either refuse with a message naming the link or replace the link by a real folder; the folder
# the link points to is never touched. (The recovery copy has its test in tests/assembly.)
set -uo pipefail
build=$1
zendra="$build/app/zendra"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
outside="$tmp/outside"
mkdir -p "$outside"
echo theirs > "$outside/victim.png"
untouched() {
  [ "$(ls -A "$outside")" = victim.png ] && [ "$(cat "$outside/victim.png")" = theirs ] ||
    fail "$1: the folder behind the link changed: $(ls -A "$outside")"
}
fresh() { rm -rf "$tmp/data" "$tmp/storage"; mkdir -p "$tmp/data" "$tmp/storage/ZendraShots"; }
run() { "$zendra" "$@" --data "$tmp/data" --storage "$tmp/storage" > "$tmp/out" 2> "$tmp/err"; }
refused() {  # what, expected exit, command...
  local what=$1 want=$2
  shift 2
  run "$@"
  local code=$?
  [ "$code" -eq "$want" ] || fail "$what: exit $code, expected $want: $(cat "$tmp/err")"
  grep -q "is a symbolic link" "$tmp/err" || fail "$what: no word of the link: $(cat "$tmp/err")"
  untouched "$what"
}

# Frames: a link in the sequence folder's place becomes a real folder of the new frames.
fresh
ln -s "$outside" "$tmp/storage/ZendraShots/Scene_00_frames"
run render --format png --size 32x32 || fail "png render over a linked frames folder: $(cat "$tmp/err")"
frames="$tmp/storage/ZendraShots/Scene_00_frames"
[ -d "$frames" ] && [ ! -L "$frames" ] && [ -s "$frames/Scene_00_0001.png" ] || fail "the frames are not in a real folder"
untouched "png frames"

# Movies and glTF below a linked ZendraShots: refused.
fresh
rmdir "$tmp/storage/ZendraShots"
ln -s "$outside" "$tmp/storage/ZendraShots"
refused "avi movie" 1 render --size 32x32
refused "mp4 movie" 1 render --format mp4 --size 32x32
refused "png frames below a linked ZendraShots" 1 render --format png --size 32x32
refused "glTF" 1 export

# The editor: a shot into a linked images folder, and saves into linked clip, land and scene
# folders, each say so in red and write nothing there.
editor() {  # what, folder to link, script lines...
  local what=$1 link=$2
  shift 2
  fresh
  ln -s "$outside" "$link"
  printf '%s\n' "$@" > "$tmp/script.txt"
  run --script "$tmp/script.txt" || fail "$what: $(cat "$tmp/err")"
  untouched "$what"
}
editor "shot" "$tmp/storage/ZendraShots/Scene_00_imgs" "wait 2" "tap ScreenShutBtn" "wait 2" \
  "expect message is a symbolic link"
for folder in Anims Scenes; do
  editor "save into $folder" "$tmp/data/$folder" "wait 2" "key ctrl+s" "wait 1" "expect message is a symbolic link"
done
editor "save into Chunks" "$tmp/data/Chunks" "wait 2" "tap EditModeFwdBtnSprite" "tap EditModeFwdBtnSprite" \
  "expect mode land" "tap DelBrickBtn" "key ctrl+s" "wait 1" "expect message is a symbolic link"

# The data folder's lock file as a link: its target would be truncated; the folder is refused.
fresh
ln -s "$outside/victim.png" "$tmp/data/zendra.lock"
run render --size 32x32
[ $? -eq 2 ] && grep -q "symbolic link" "$tmp/err" || fail "a linked lock file: $(cat "$tmp/err")"
untouched "lock file"
echo "storage links: all cases passed"
