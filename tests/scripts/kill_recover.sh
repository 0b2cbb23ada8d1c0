#!/usr/bin/env bash
# Unsaved work survives a SIGKILL: the editor's recovery copy (every 30 s while something is
# unsaved) is offered at the next start, restored and saved; the user's own files are never
# touched by the copy.
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
zendra="$build/app/zendra"
here="$src/tests/scripts/restart"
run=$(mktemp -d)
trap 'kill -KILL $pid 2> /dev/null; rm -rf "$run"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$run"
"$zendra" --data data --storage storage --script "$here/change_then_wait.txt" > out1 2> err1 &
pid=$!
for _ in $(seq 1 900); do [ -e data/Recovery/recovery.json ] && break; sleep 0.1; done
[ -e data/Recovery/recovery.json ] || fail "no recovery copy within 90 s: $(grep -v '^\[zendra\]' err1)"
sleep 0.5
find data/Anims data/Scenes -type f | sort | xargs md5sum > before
kill -KILL $pid
wait $pid 2> /dev/null
clip=$("$zendra" inspect data/Scenes/Scene_00.sc2 | python3 -c 'import json,sys; print(json.load(sys.stdin)["characters"][1]["queue"][0]["clip"])')
frames=$("$zendra" inspect "data/Anims/$clip.a03" | python3 -c 'import json,sys; print(len(json.load(sys.stdin)["frames"]))')
[ "$frames" -eq 2 ] || fail "the unsaved key frame reached the user's file before any save ($frames frames)"
"$zendra" --data data --storage storage --script "$here/restore.txt" > out2 2> err2 || fail "restore run: $(grep -v '^\[zendra\]' err2)"
frames=$("$zendra" inspect "data/Anims/$clip.a03" | python3 -c 'import json,sys; print(len(json.load(sys.stdin)["frames"]))')
[ "$frames" -eq 3 ] || fail "after restoring and saving, $clip has $frames frames, expected 3"
[ ! -e data/Recovery ] || fail "the copy is still there after the save: $(ls -R data/Recovery)"
echo "kill and recover: ok"
