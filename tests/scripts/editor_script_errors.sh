#!/usr/bin/env bash
# `zendra --script`: a line that cannot run stops the session with exit code 2 and one line
# "FILE:LINE: reason" on stderr; syntax errors are found before the editor starts; a good script
# exits 0. Args: build folder.
set -euo pipefail
zendra="$1/app/zendra"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

n=0
expect_stop() {  # script text, line, reason (grep -F)
  n=$((n + 1))
  local f="$tmp/s$n.txt"
  printf '%b' "$1" > "$f"
  set +e
  "$zendra" --data "$tmp/data" --storage "$tmp/storage" --script "$f" >/dev/null 2>"$tmp/err"
  local rc=$?
  set -e
  [ "$rc" = 2 ] || fail "script $n ($1): exit $rc, expected 2: $(cat "$tmp/err")"
  local lines
  lines=$(grep -v '^\[zendra\] ' "$tmp/err" | grep -v '^open it' || true)
  [ "$(wc -l <<<"$lines")" = 1 ] || fail "script $n: expected one line on stderr, got: $lines"
  [[ "$lines" == "$f:$2: "*"$3"* ]] || fail "script $n: expected '$f:$2: ...$3...', got: $lines"
}

expect_stop 'wait 1\n# comment\n\ntap NoSuchControl\n' 4 'unknown name NoSuchControl'
expect_stop 'wait 1\ntap UndoBtn\n' 2 'UndoBtn is hidden'
expect_stop 'wait 1\nexpect frame 5/9\n' 2 'the frame is 1/2, expected 5/9'
expect_stop 'wait 1\nexpect mode land\n' 2 'the mode is posing, expected land'
expect_stop 'wait 1\nexpect shown SaveSceneBtn\nexpect hidden PlayBtn\n' 3 'PlayBtn is shown'
expect_stop 'wait 1\nexpect message no such words\n' 2 'says "First scene created", expected "no such words"'
expect_stop 'wait 1\ntap 4:footTarg_R\n' 2 'there is no character 4'
expect_stop 'wait 1\ntap EditModeFwdBtnSprite\ntap Knob\n' 3 'Knob matches 2 shown objects'
expect_stop 'wait 1\ndrag-at 5000 10 0 0\n' 2 'is outside the window'
# The palette lies over the crosshair: a finger there would reach the palette.
expect_stop 'wait 1\ntap EditModeFwdBtnSprite\ntap EditModeFwdBtnSprite\ntap PaletteBtn\ntap Crosshair\n' 5 'Crosshair is covered by UIRoot/LandBuildPanel/Palette'
expect_stop 'wait 1\ntype Walk\n' 2 'no text field has the keyboard focus'
# Every check also fails when only part of it is right.
expect_stop 'wait 1\nexpect frame 1/9\n' 2 'the frame is 1/2, expected 1/9'
expect_stop 'wait 1\nexpect frame 2/2\n' 2 'the frame is 1/2, expected 2/2'
expect_stop 'wait 1\nexpect message First scene created twice\n' 2 'expected "First scene created twice"'
expect_stop 'wait 1\nexpect shown SaveSceneBtn\nexpect shown UndoBtn\n' 3 'UndoBtn is hidden'
expect_stop 'wait 1\nexpect mode posing\nexpect mode paths\n' 3 'the mode is posing, expected paths'
# Syntax: found before anything runs, even after lines that would fail.
expect_stop 'tap NoSuchControl\nwait 1\nwiat 3\n' 3 "unknown action 'wiat'"
expect_stop 'drag PlayBtn 10\n' 1 'expected: drag NAME DX DY [STEPS]'
expect_stop 'key ctrl+nosuchkey\n' 1 "unknown key 'ctrl+nosuchkey'"
expect_stop 'expect mode flying\n' 1 'the mode must be posing, paths, land or menu'
expect_stop 'shot picture.jpg\n' 1 'must end in .png'

# A missing script: exit 2, named.
set +e
"$zendra" --script "$tmp/missing.txt" >/dev/null 2>"$tmp/err"
rc=$?
set -e
[ "$rc" = 2 ] && grep -qF "$tmp/missing.txt: no such script file" "$tmp/err" || fail "missing script: exit $rc: $(cat "$tmp/err")"
# A script past 16 MiB names the line where it would be cut; a pipe is read as a script; a folder
# is named for what it is.
python3 -c 'import sys; sys.stdout.write("wait 1\n" * (3 << 20))' > "$tmp/huge.txt"
set +e
"$zendra" --script "$tmp/huge.txt" >/dev/null 2>"$tmp/err"
rc=$?
set -e
[ "$rc" = 2 ] && grep -qF "$tmp/huge.txt:2396746: the script goes on past 16 MiB" "$tmp/err" ||
  fail "huge script: exit $rc: $(head -c 300 "$tmp/err")"
"$zendra" --data "$tmp/data3" --storage "$tmp/storage3" --script <(printf 'wait 1\nexpect mode posing\n') \
  >/dev/null 2>"$tmp/err" || fail "a script from a pipe: $(cat "$tmp/err")"
set +e
"$zendra" --script "$tmp" >/dev/null 2>"$tmp/err"
rc=$?
set -e
[ "$rc" = 2 ] && grep -qF "$tmp: not a script file (a folder)" "$tmp/err" || fail "folder as script: exit $rc: $(cat "$tmp/err")"
# Stopped by SIGTERM or SIGINT while a script plays: 143 and 130, as the shell expects of a
# program a signal ended, not the 2 of a failed line.
printf 'wait 100000\n' > "$tmp/long.txt"
for sig in TERM INT; do
  rm -f "$tmp/err"
  "$zendra" --data "$tmp/data4" --storage "$tmp/storage4" --script "$tmp/long.txt" >/dev/null 2>"$tmp/err" &
  pid=$!
  for _ in $(seq 1 200); do grep -q "First scene" "$tmp/err" 2>/dev/null && break; sleep 0.05; done
  kill -$sig $pid
  set +e
  wait $pid
  rc=$?
  set -e
  want=$([ $sig = INT ] && echo 130 || echo 143)
  [ "$rc" = "$want" ] || fail "SIG$sig: exit $rc, expected $want: $(tail -c 300 "$tmp/err")"
done
# --frames and --script do not go together.
if "$zendra" --frames 3 --script "$tmp/s1.txt" >/dev/null 2>&1; then fail "--frames with --script accepted"; fi

# A good script runs to the end: exit 0, its shots written where the session runs. The camera
# gestures reach the camera: each changes the picture.
cat > "$tmp/good.txt" <<'SCRIPT'
wait 1
tap AddFrameBtn
expect frame 2/3
key left
expect frame 1/3
shot 0.png
wheel 640 300 2
wait 5
shot 1.png
pinch 640 300 0.5
wait 5
shot 2.png
drag-at 640 300 60 0 4 right
wait 5
shot 3.png
drag-at 640 300 0 -40
wait 5
shot 4.png
drop notes.txt
expect message cannot open notes.txt
SCRIPT
(cd "$tmp" && "$zendra" --data "$tmp/data2" --storage "$tmp/storage2" --script good.txt 2>"$tmp/err") ||
  fail "good script: $(cat "$tmp/err")"
[ "$(head -c 8 "$tmp/0.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the shot is not a PNG"
for i in 1 2 3 4; do
  ! cmp -s "$tmp/$((i - 1)).png" "$tmp/$i.png" || fail "gesture $i before shot $i.png left the picture unchanged"
done
echo "editor script errors: all cases passed"
