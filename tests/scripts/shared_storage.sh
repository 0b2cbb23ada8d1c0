#!/usr/bin/env bash
# Full, read-only and shared storage folders, and a stop. A PNG render that meets a full disk (a
# small tmpfs as the movie folder) exits 1 and keeps the earlier sequence whole, with nothing of
# its own left; so does one stopped by SIGTERM (exit 143). Every render and export into a
# read-only storage folder exits 1 and says so (not "No such file or directory"). Two renders in
# separate pid namespaces (`unshare --pid`: two containers, both their process 1) on one storage
# folder both finish: neither takes the other's temporary file for a dead writer's nor writes
# through the same name, though the second starts while the first is half way.
# Skipped (77) where mounts or pid namespaces cannot be made (not root, or a sandbox forbids it).
set -uo pipefail
build=$(cd "$1" && pwd)
zendra="$build/app/zendra"
if ! unshare --mount --pid --fork --mount-proc true 2> /dev/null; then
  echo "SKIP: this user cannot make mount and pid namespaces (unshare needs root or user namespaces)"
  exit 77
fi
tmp=$(mktemp -d)
trap 'kill -CONT $first 2> /dev/null; rm -rf "$tmp"' EXIT
first=
fail() { echo "FAIL: $*"; exit 1; }

# A full disk: 256 KiB hold a 32x32 sequence, not a 640x360 one.
cat > "$tmp/full.sh" <<'SH'
set -u
zendra=$1 tmp=$2
mkdir -p "$tmp/storage/ZendraShots"
mount -t tmpfs -o size=256k tmpfs "$tmp/storage/ZendraShots" || exit 77
run() { "$zendra" render --format png --data "$tmp/data" --storage "$tmp/storage" "$@"; }
run --size 32x32 > /dev/null 2> "$tmp/err1" || { echo "the small render failed: $(cat "$tmp/err1")"; exit 1; }
frames="$tmp/storage/ZendraShots/Scene_00_frames"
echo mine > "$frames/notes.txt"
(cd "$frames" && md5sum ./*) > "$tmp/before"
run --size 640x360 > /dev/null 2> "$tmp/err2"
code=$?
[ "$code" -eq 1 ] || { echo "the render on a full disk exited $code: $(cat "$tmp/err2")"; exit 1; }
grep -q "No space left on device" "$tmp/err2" || { echo "no word of the full disk: $(cat "$tmp/err2")"; exit 1; }
(cd "$frames" && md5sum ./*) | cmp -s - "$tmp/before" || { echo "the earlier frames changed"; exit 1; }
left=$(ls -A "$tmp/storage/ZendraShots" | grep -v '^Scene_00_frames$')
[ -z "$left" ] || { echo "left behind: $left"; exit 1; }
SH
unshare --mount bash "$tmp/full.sh" "$zendra" "$tmp"
code=$?
[ "$code" -eq 77 ] && { echo "SKIP: no tmpfs could be mounted"; exit 77; }
[ "$code" -eq 0 ] || fail "full disk"
rm -rf "$tmp/storage" "$tmp/data"

# A stop keeps the earlier sequence too: SIGTERM while a new one grows beside it.
run() { "$zendra" render --format png --data "$tmp/data" --storage "$tmp/storage" "$@"; }
run --size 32x32 > /dev/null 2>&1 || fail "the small png render"
frames="$tmp/storage/ZendraShots/Scene_00_frames"
(cd "$frames" && md5sum ./*) > "$tmp/before"
"$zendra" render --format png --size 1920x1080 --data "$tmp/data" --storage "$tmp/storage" > /dev/null 2> "$tmp/err" &
pid=$!  # the render itself, not a shell around it
for _ in $(seq 1 400); do
  ls "$tmp/storage/ZendraShots"/.Scene_00_frames.tmp-*/*.png > /dev/null 2>&1 && break
  sleep 0.05
done
kill -TERM $pid
wait $pid
code=$?
[ "$code" -eq 143 ] || fail "png render stopped by SIGTERM: exit $code: $(tail -c 300 "$tmp/err")"
(cd "$frames" && md5sum ./*) | cmp -s - "$tmp/before" || fail "the stop changed the earlier frames"
[ "$(ls -A "$tmp/storage/ZendraShots")" = Scene_00_frames ] || fail "the stop left $(ls -A "$tmp/storage/ZendraShots")"
rm -rf "$tmp/storage" "$tmp/data"

cat > "$tmp/readonly.sh" <<'SH'
set -u
zendra=$1 tmp=$2
mkdir -p "$tmp/storage"
mount -t tmpfs -o size=64k,ro tmpfs "$tmp/storage" || exit 77
for cmd in "render --size 32x32" "render --format mp4 --size 32x32" "render --format png --size 32x32" export; do
  $zendra $cmd --data "$tmp/data" --storage "$tmp/storage" > /dev/null 2> "$tmp/err"
  code=$?
  [ "$code" -eq 1 ] && grep -q "Read-only file system" "$tmp/err" ||
    { echo "$cmd into a read-only storage folder: exit $code: $(tail -c 300 "$tmp/err")"; exit 1; }
done
SH
unshare --mount bash "$tmp/readonly.sh" "$zendra" "$tmp" || fail "read-only storage"
rm -rf "$tmp/storage" "$tmp/data"

# Two containers on one storage folder, each with its own data folder and scene.
store="$tmp/storage"
for k in 1 2; do mkdir -p "$tmp/data$k"; done
render() {  # k
  unshare --pid --fork --mount-proc "$zendra" render --format mp4 --size 640x360 \
    --data "$tmp/data$1" --storage "$store" > "$tmp/out$1" 2> "$tmp/err$1"
}
render 1 &
first=$!
# The first holds its temporary movie; it is stopped there while the second starts and ends.
for _ in $(seq 1 300); do
  ls -A "$store/ZendraShots" 2> /dev/null | grep -q 'tmp-' && break
  sleep 0.05
done
ls -A "$store/ZendraShots" | grep -q 'tmp-' || fail "the first render made no temporary movie: $(cat "$tmp/err1")"
inner=$first  # the shell's child is unshare, whose child is the render
while next=$(cat /proc/$inner/task/$inner/children 2> /dev/null) && [ -n "$next" ]; do inner=${next%% *}; done
grep -q zendra /proc/$inner/cmdline || fail "the first render's process was not found"
kill -STOP $inner
render 2 || fail "the second render exited $?: $(tail -c 300 "$tmp/err2")"
kill -CONT $inner
wait $first || fail "the first render exited $?: $(tail -c 300 "$tmp/err1")"
first=
[ "$(cat "$tmp/out1")" = "$store/ZendraShots/Scene_00.mp4" ] || fail "the first render printed $(cat "$tmp/out1")"
left=$(ls -A "$store/ZendraShots" | grep -v '^Scene_00.mp4$')
[ -z "$left" ] || fail "left behind: $left"
if command -v ffprobe > /dev/null; then
  ffprobe -v error -show_entries stream=codec_name -of csv=p=0 "$store/ZendraShots/Scene_00.mp4" | grep -q h264 ||
    fail "the movie is not H.264"
fi
echo "shared storage: all cases passed"
