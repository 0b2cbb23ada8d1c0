#!/usr/bin/env bash
# A relative --storage folder: the screenshot lands in it and the share button takes that picture
# (its folder opened by absolute path, the opener never handed a relative one). A stand-in
# xdg-open on PATH records what it is asked to open.
set -euo pipefail
build=$(cd "$1" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
mkdir -p "$run/bin" "$run/work"
cat > "$run/bin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$1" >> "$OPENED"
OPENER
chmod +x "$run/bin/xdg-open"
cat > "$run/share.txt" <<'SCRIPT'
wait 2
tap ScreenShutBtn
wait 3
expect message image saved to
tap ShareBtn
expect message picture
SCRIPT
: > "$run/opened"
cd "$run/work"
OPENED="$run/opened" PATH="$run/bin:$PATH" "$build/app/zendra" --data data --storage ./pics/../pics/ \
  --script "$run/share.txt" > "$run/out" 2> "$run/err" || { grep -v '^\[zendra\] ' "$run/err"; fail "the script stopped"; }
[ -n "$(ls -A "$run/work/pics/ZendraShots/Scene_00_imgs" 2> /dev/null)" ] || fail "no picture in the relative storage folder"
for _ in $(seq 50); do [ -s "$run/opened" ] && break; sleep 0.1; done
opened=$(cat "$run/opened")
[ "$opened" = "$run/work/pics/ZendraShots/Scene_00_imgs" ] || fail "the opener was asked for '$opened'"
echo "share with a relative storage folder: ok"
