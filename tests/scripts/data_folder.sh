#!/usr/bin/env bash
# The data folder shared or unwritable: while one process holds it, a second says so and writes
# nothing into it; a read-only folder is said to be read-only and the editor never claims a save.
# A full disk during a recording keeps the earlier movie and leaves no temporary file.
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
zendra="$build/app/zendra"
fixtures="$src/tests/fixtures"
tmp=$(mktemp -d)
mounted=()
cleanup() { for m in "${mounted[@]}"; do umount "$m" 2> /dev/null; done; rm -rf "$tmp"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
data="$tmp/d"
mkdir -p "$data/Scenes"
cp "$fixtures/scenes/example86.sc2" "$data/Scenes/Good.sc2"

# Another zendra holds the folder's lock: the second process says so and writes nothing.
"$zendra" render --allow-damaged --size 64x64 --data "$data" --storage "$tmp/s" --scene Good > /dev/null 2>&1 || fail "first render"
# The holder is the sleep itself (flock's own child would outlive a kill of flock and keep
# ctest's output pipe open until it ends).
( flock 9 && exec sleep 30 ) 9> "$data/zendra.lock" &
holder=$!
sleep 0.3
before=$(cd "$data" && find . -type f -newer zendra.lock -o -type f -print | sort | xargs -r md5sum)
SDL_VIDEODRIVER=offscreen "$zendra" --data "$data" --storage "$tmp/s" --frames 5 > "$tmp/out" 2> "$tmp/err"
grep -q "in use by another zendra" "$tmp/err" || fail "second editor: no word of the lock: $(cat "$tmp/err")"
"$zendra" render --allow-damaged --size 64x64 --data "$data" --storage "$tmp/s" --scene Good > "$tmp/out" 2> "$tmp/err"
grep -q "in use by another zendra" "$tmp/err" || fail "second render: no word of the lock: $(cat "$tmp/err")"
after=$(cd "$data" && find . -type f -newer zendra.lock -o -type f -print | sort | xargs -r md5sum)
[ "$before" = "$after" ] || fail "a second process wrote into the data folder"
kill $holder; wait $holder 2> /dev/null
# The lock goes with its process, however it ended: a killed editor does not lock the folder for good.
SDL_VIDEODRIVER=offscreen "$zendra" --data "$data" --storage "$tmp/s" --frames 2 > /dev/null 2> "$tmp/err" &
pid=$!; kill -KILL $pid; wait $pid 2> /dev/null
"$zendra" render --allow-damaged --size 64x64 --data "$data" --storage "$tmp/s" --scene Good > /dev/null 2> "$tmp/err"
! grep -q "in use" "$tmp/err" || fail "a killed process left the folder locked"

# Mounts need root; without them the rest is skipped.
mkdir -p "$tmp/ro" "$tmp/full"
if ! mount -t tmpfs -o size=1m tmpfs "$tmp/ro" 2> /dev/null; then
  echo "data folder: lock cases passed (no mount here: read-only and full-disk cases skipped)"
  exit 0
fi
mounted+=("$tmp/ro")
mkdir -p "$tmp/ro/Scenes" && cp "$fixtures/scenes/example86.sc2" "$tmp/ro/Scenes/Good.sc2"
mount -o remount,ro "$tmp/ro" || fail "remount read-only"
SDL_VIDEODRIVER=offscreen "$zendra" --data "$tmp/ro" --storage "$tmp/s" --frames 5 > "$tmp/out" 2> "$tmp/err"
code=$?
[ $code -eq 0 ] || fail "read-only folder: the editor exited $code: $(cat "$tmp/err")"
grep -q "read-only" "$tmp/err" || fail "read-only folder: no message: $(cat "$tmp/err")"
# The editor opens the scene and a save says it failed (Ctrl+S), never "saved".
cat > "$tmp/ro.txt" <<'SCRIPT'
wait 20
expect message the data folder
drag-at 488 364 0 0 1
wait 20
key ctrl+s
SCRIPT
SDL_VIDEODRIVER=offscreen "$zendra" --data "$tmp/ro" --storage "$tmp/s" --script "$tmp/ro.txt" > "$tmp/out" 2> "$tmp/err" \
  || fail "read-only script: $(grep -v '^\[zendra\]' "$tmp/err")"
grep -qi "message: scene Good not saved" "$tmp/err" || fail "read-only folder: the save did not say it failed: $(grep message "$tmp/err")"
! grep -q "message: scene Good saved" "$tmp/err" || fail "read-only folder: a save claimed success"
"$zendra" render --allow-damaged --size 64x64 --data "$tmp/ro" --storage "$tmp/s" --scene Good > /dev/null 2> "$tmp/err" \
  || fail "read-only folder: render failed: $(cat "$tmp/err")"

# A full disk under the movie folder: the earlier movie stays, no temporary file is left.
mount -t tmpfs -o size=1m tmpfs "$tmp/full" || fail "mount a small disk"
mounted+=("$tmp/full")
cp "$fixtures/scenes/example86.sc2" "$data/Scenes/Big.sc2"
"$zendra" render --allow-damaged --size 64x64 --data "$data" --storage "$tmp/full" --scene Big > /dev/null 2>&1 || fail "small movie"
cp "$tmp/full/ZendraShots/Big.avi" "$tmp/small.avi"
"$zendra" render --allow-damaged --size 1280x720 --quality 100 --data "$data" --storage "$tmp/full" --scene Big > "$tmp/out" 2> "$tmp/err"
code=$?
[ $code -eq 1 ] || fail "full disk: exit $code, expected 1: $(tail -c 300 "$tmp/err")"
grep -q "No space left on device" "$tmp/err" || fail "full disk: the reason is not given: $(tail -c 300 "$tmp/err")"
! grep -q " 0/[0-9]* frames *[0-9.]* fps$" "$tmp/err" || fail "full disk: the progress bar fell back to 0"
cmp -s "$tmp/full/ZendraShots/Big.avi" "$tmp/small.avi" || fail "full disk: the earlier movie changed"
[ "$(ls -A "$tmp/full/ZendraShots")" = "Big.avi" ] || fail "full disk: left $(ls -A "$tmp/full/ZendraShots")"
echo "data folder: all cases passed"
