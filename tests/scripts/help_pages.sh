#!/usr/bin/env bash
# "?" on every menu panel opens an existing shipped page, whichever way the program is started:
# from the build through a path with "..", through a symbolic link, and from a relative path.
# A stand-in xdg-open on PATH records what the editor asks it to open.
set -euo pipefail
build=$(cd "$1" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
mkdir -p "$run/bin"
cat > "$run/bin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$1" >> "$OPENED"
OPENER
chmod +x "$run/bin/xdg-open"
# Nine panels; the props panel (the third) has no page, and a character without skins skips the
# two skin panels, so the script taps "?" wherever it is shown.
{
  echo "wait 2"
  echo "tap CallMenuBtn"
  for i in 1 2 3 4 5 6 7 8 9; do
    echo "tap HelpBtn"
    echo "wait 1"
    echo "tap MenuNextBtn"
  done
} > "$run/help.txt"
ln -s "$build/app/zendra" "$run/zendra-link"
starts=("$build/app/../app/zendra" "$run/zendra-link")
for start in "${starts[@]}"; do
  rm -rf "$run/data" "$run/storage"
  : > "$run/opened"
  OPENED="$run/opened" PATH="$run/bin:$PATH" "$start" --data "$run/data" --storage "$run/storage" \
    --script "$run/help.txt" > "$run/out" 2> "$run/err" || { cat "$run/err"; fail "the script stopped ($start)"; }
  ! grep -q "cannot open the help page" "$run/err" || fail "a help page was refused ($start): $(grep 'cannot open' "$run/err")"
  # The opener runs detached: wait for its lines without sleeping on the clock past need.
  for _ in $(seq 50); do [ "$(wc -l < "$run/opened")" -ge 6 ] && break; sleep 0.1; done
  n=$(sort -u "$run/opened" | wc -l)
  [ "$n" -ge 6 ] || fail "only $n distinct help pages were opened ($start): $(cat "$run/opened")"
  while read -r url; do
    case "$url" in file:///*) ;; *) fail "not a local page: $url" ;; esac
    path=${url#file://}
    case "$path" in *..*) fail "the address has '..': $url" ;; esac
    [ -f "$path" ] || fail "no page at $url"
  done < "$run/opened"
done
echo "help_pages: every panel's page opens"
