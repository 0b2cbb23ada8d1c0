#!/usr/bin/env bash
# A zendra copied away from its resources (or with some of them gone) stops at start-up with the
# folder it looked in and exit 2, for the editor and every command that draws or exports; the
# commands that read only the user's files still run.
set -uo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bare/bin" "$tmp/data" "$tmp/storage"
cp "$build/app/zendra" "$tmp/bare/bin/zendra"
fail() { echo "FAIL: $*"; exit 1; }
printf 'wait 1\n' >"$tmp/one.txt"

# expect_refused LABEL WORD ARGS...: exit 2, WORD on stderr, nothing written below storage.
expect_refused() {
  local label=$1 word=$2; shift 2
  "$@" --data "$tmp/data" --storage "$tmp/storage" >"$tmp/out" 2>"$tmp/err"
  local rc=$?
  [ $rc -eq 2 ] || { cat "$tmp/err"; fail "$label exited $rc, not 2"; }
  grep -qF -- "$word" "$tmp/err" || { cat "$tmp/err"; fail "$label did not name $word"; }
  [ -z "$(find "$tmp/storage" -type f)" ] || fail "$label wrote output"
}
zb="$tmp/bare/bin/zendra"
for cmd in "render" "render --format png" "export" "export --bones-at 0" "--frames 2" "--script $tmp/one.txt"; do
  # shellcheck disable=SC2086
  expect_refused "bare: $cmd" "$tmp/bare/bin/resources" "$zb" $cmd
done
# Reading the user's own files needs no resources.
"$zb" scenes --data "$tmp/data" >/dev/null || fail "scenes refused without resources"
"$zb" inspect "$2/tests/fixtures/animation/turn2.a03" >/dev/null ||
  fail "inspect refused without resources"

# A resource folder with one character mesh and one rig setup gone names both.
mkdir -p "$tmp/part/bin"
cp "$build/app/zendra" "$tmp/part/bin/zendra"
cp -r "$build/resources" "$tmp/part/bin/resources"
rm "$tmp/part/bin/resources/Characters/cat_tail.glb" "$tmp/part/bin/resources/TrssNew/Dino.bytes"
for cmd in "render" "export" "--frames 2"; do
  # shellcheck disable=SC2086
  expect_refused "partial: $cmd" "Characters/cat_tail.glb" "$tmp/part/bin/zendra" $cmd
  grep -qF "TrssNew/Dino.bytes" "$tmp/err" || fail "partial: $cmd did not name the rig setup"
done
# Catalogues count too.
cp "$build/resources/Characters/cat_tail.glb" "$tmp/part/bin/resources/Characters/"
cp "$build/resources/TrssNew/Dino.bytes" "$tmp/part/bin/resources/TrssNew/"
rm "$tmp/part/bin/resources/CapsDescriptions.txt"
expect_refused "no hats catalogue" "CapsDescriptions.txt" "$tmp/part/bin/zendra" render
echo "missing resources: ok"
