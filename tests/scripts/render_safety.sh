#!/usr/bin/env bash
# `zendra render` and the command line on bad input: damaged or odd scene files give a message
# and exit 2 and leave the earlier movie alone; hostile counts are bounded; Ctrl+C and SIGTERM stop
# a render cleanly; leftovers of crashed writers go at start-up; names reach the terminal escaped.
set -uo pipefail
build=$1
src=$2
zendra="$build/app/zendra"
fixtures="$src/tests/fixtures"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data="$tmp/d"
store="$tmp/s"
shots="$store/ZendraShots"
mkdir -p "$data/Scenes"

render() { "$zendra" render --allow-damaged --size 64x64 --data "$data" --storage "$store" "$@" > "$tmp/out" 2> "$tmp/err"; }

# A good movie first; every refusal below must leave it byte for byte.
cp "$fixtures/scenes/example86.sc2" "$data/Scenes/Good.sc2"
render --scene Good || fail "good scene: exit $? $(cat "$tmp/err")"
[ -s "$shots/Good.avi" ] || fail "no movie for the good scene"
cp "$shots/Good.avi" "$tmp/good.avi"

expect_refusal() {  # what, expected text on stderr
  local code=$1; shift
  [ "$code" -eq 2 ] || fail "$1: exit $code, expected 2: $(cat "$tmp/err")"
  grep -q "$2" "$tmp/err" || fail "$1: stderr lacks \"$2\": $(cat "$tmp/err")"
  cmp -s "$shots/Good.avi" "$tmp/good.avi" || fail "$1: the earlier movie changed"
}

head -c 40 "$fixtures/scenes/example86.sc2" > "$data/Scenes/Good.sc2"
render --scene Good; expect_refusal $? "damaged scene" "is damaged"
rm "$data/Scenes/Good.sc2"
mkfifo "$data/Scenes/Good.sc2"
timeout 30 "$zendra" render --size 64x64 --data "$data" --storage "$store" --scene Good > "$tmp/out" 2> "$tmp/err"
expect_refusal $? "fifo" "not a regular file"
rm "$data/Scenes/Good.sc2"
mkdir "$data/Scenes/Good.sc2"
render --scene Good; expect_refusal $? "folder" "not a regular file"
rmdir "$data/Scenes/Good.sc2"
ln -s /dev/zero "$data/Scenes/Good.sc2"
timeout 30 "$zendra" render --size 64x64 --data "$data" --storage "$store" --scene Good > "$tmp/out" 2> "$tmp/err"
expect_refusal $? "device link" "not a regular file"
# Without --scene, a FIFO named like the first scene must not let a fresh first scene be recorded.
rm "$data/Scenes/Good.sc2"
mkfifo "$data/Scenes/Scene_00.sc2"
timeout 30 "$zendra" render --size 64x64 --data "$data" --storage "$store" > "$tmp/out" 2> "$tmp/err"
expect_refusal $? "fifo first scene" "not a regular file"
[ ! -e "$shots/Scene_00.avi" ] || fail "fifo first scene: a movie was made"
rm "$data/Scenes/Scene_00.sc2"

# Cycles and in-betweens of 255 are brought to 7 and 25 when read: the movie stays bounded.
cp "$fixtures/scenes/example86.sc2" "$data/Scenes/Hostile.sc2"
printf '\xff\xff' | dd of="$data/Scenes/Hostile.sc2" bs=1 seek=65 conv=notrunc status=none
"$zendra" inspect "$data/Scenes/Hostile.sc2" | python3 -c '
import json,sys; q=json.load(sys.stdin)["characters"][0]["queue"][0]
assert (q["cycles"], q["inbetweens"]) == (7, 25), q' || fail "hostile counts are not clamped when read"
timeout 120 "$zendra" render --allow-damaged --size 32x32 --data "$data" --storage "$store" --scene Hostile > "$tmp/out" 2> "$tmp/err" \
  || fail "hostile scene: exit $? $(tail -c 300 "$tmp/err")"
size=$(stat -c %s "$shots/Hostile.avi")
[ "$size" -lt 20000000 ] || fail "hostile scene: movie of $size bytes"

# Ctrl+C and SIGTERM: exit 130 and 143, no movie, no temporary file; the earlier movie stays.
cp "$tmp/good.avi" "$shots/Hostile.avi"
for sig in INT TERM; do
  rm -f "$tmp/err"  # the poll below must not read the previous run's progress
  "$zendra" render --allow-damaged --size 1280x720 --data "$data" --storage "$store" --scene Hostile > "$tmp/out" 2> "$tmp/err" &
  pid=$!
  for _ in $(seq 1 200); do grep -q " [1-9][0-9]*/[0-9]* frames" "$tmp/err" 2>/dev/null && break; sleep 0.1; done
  kill -$sig $pid
  wait $pid
  code=$?
  want=$([ $sig = INT ] && echo 130 || echo 143)
  [ "$code" -eq "$want" ] || fail "SIG$sig: exit $code, expected $want: $(tail -c 300 "$tmp/err")"
  cmp -s "$shots/Hostile.avi" "$tmp/good.avi" || fail "SIG$sig: the earlier movie changed"
  leftovers=$(ls -A "$shots" | grep -v '^Good.avi$' | grep -v '^Hostile.avi$' || true)
  [ -z "$leftovers" ] || fail "SIG$sig: left $leftovers"
done

# Leftovers of crashed writers of every kind go at start-up: this machine's whose process ended,
# and anyone's untouched for a day; another machine's or pid namespace's fresh ones stay.
host=$(hostname | tr -c 'A-Za-z0-9_\n' '_' | head -c 40)
boot=$(tr -dc '0-9a-f' < /proc/sys/kernel/random/boot_id | head -c 16)
ns=$(stat -L -c %i /proc/self/ns/pid)
tag() { echo ".tmp-$1-$boot-$ns-999999999-0123456789abcdef0"; }  # a process that ended
mkdir -p "$data/Anims" "$shots/.Good_frames$(tag "$host")"
touch "$shots/.Good_frames$(tag "$host")/Good_0001.png"
dead=("$data/Scenes/Scene_00.sc2$(tag "$host")" "$shots/.movie$(tag "$host")" "$shots/Good.mp4$(tag "$host")"
      "$data/prefs.json$(tag "$host")" "$data/Anims/AnimClip_0.a03$(tag "$host")" "$shots/.Good_frames$(tag "$host")"
      "$data/Scenes/Old.sc2.tmp999999999" "$shots/.movie999999999_0.avi.tmp" "$shots/Far.avi$(tag elsewhere)")
touch "${dead[@]:0:5}"
touch -d '2 days ago' "$data/Scenes/Old.sc2.tmp999999999" "$shots/.movie999999999_0.avi.tmp" "$shots/Far.avi$(tag elsewhere)"
kept=("$shots/Near.avi$(tag elsewhere)" "$data/Scenes/New.sc2.tmp999999999")
touch "${kept[@]}"
"$zendra" inspect "$fixtures/scenes/example86.sc2" > /dev/null  # inspect writes nothing and cleans nothing
[ -e "${dead[0]}" ] || fail "inspect touched the data folder"
render --scene Good2 || true
for f in "${dead[@]}"; do [ ! -e "$f" ] || fail "left over: $f"; done
for f in "${kept[@]}"; do [ -e "$f" ] || fail "removed another writer's file: $f"; rm -f "$f"; done

# Names reach the terminal with their control bytes escaped and without colour mark-up.
cp "$fixtures/scenes/example86.sc2" "$data/Scenes/$(printf 'evil\033]0;owned\007\033[2J').sc2"
render --scene Missing
[ $? -eq 2 ] || fail "unknown scene: exit not 2"
grep -q 'evil\\x1B' "$tmp/err" || fail "the escape byte is not shown escaped: $(cat -v "$tmp/err")"
! grep -q $'\033' "$tmp/err" || fail "a raw escape byte reached stderr"
! grep -q '\[[0-9A-Fa-f]\{6\}\]' "$tmp/err" || fail "colour mark-up reached stderr"

# The command line: a data folder that is a file, --frames 0, screenshot extensions, inspect.
touch "$tmp/file"
"$zendra" render --data "$tmp/file" --storage "$store" > "$tmp/out" 2> "$tmp/err"
[ $? -eq 2 ] && grep -q "not a folder" "$tmp/err" || fail "--data naming a file: $(cat "$tmp/err")"
"$zendra" --frames 0 > "$tmp/out" 2> "$tmp/err"
[ $? -eq 2 ] && [ "$(head -1 "$tmp/err" | wc -c)" -lt 100 ] || fail "--frames 0: $(cat "$tmp/err")"
"$zendra" --frames 1 --screenshot "$tmp/x.gif" > "$tmp/out" 2> "$tmp/err"
[ $? -eq 2 ] && grep -q ".png, .jpg or .jpeg" "$tmp/err" || fail "--screenshot x.gif: $(cat "$tmp/err")"
"$zendra" inspect "$tmp" > "$tmp/out" 2> "$tmp/err"
[ $? -eq 2 ] && grep -q "is a folder" "$tmp/err" || fail "inspect of a folder: $(cat "$tmp/err")"
lines=$("$zendra" inspect --pretty "$fixtures/lands/land_10x4.chn" | wc -l)
[ "$lines" -gt 3 ] || fail "inspect --pretty printed $lines lines"
lines=$("$zendra" inspect "$fixtures/lands/land_10x4.chn" | wc -l)
[ "$lines" -eq 1 ] || fail "inspect into a pipe printed $lines lines"
if command -v script > /dev/null; then
  script -qc "$zendra inspect $fixtures/lands/land_10x4.chn" /dev/null > "$tmp/tty" < /dev/null
  [ "$(wc -l < "$tmp/tty")" -gt 3 ] || fail "inspect on a terminal is not indented"
fi
help=$("$zendra" render --help)
for word in --data --storage ZendraShots 130; do
  grep -q -- "$word" <<< "$help" || fail "render --help does not mention $word"
done
# Global options before or after the command's name.
cp "$fixtures/scenes/example86.sc2" "$data/Scenes/Good.sc2"
"$zendra" --data "$data" --storage "$store" render --allow-damaged --size 64x64 --scene Good > /dev/null 2>&1 || fail "options before render"
"$zendra" render --allow-damaged --scene Good --size 64x64 --data "$data" --storage "$store" > /dev/null 2>&1 || fail "options after render"
echo "render safety: all cases passed"
