#!/usr/bin/env bash
# `cmake --install` into a fresh prefix gives a zendra that runs from there alone: found through
# PATH, it renders the same frames as the build's binary and opens its help pages from the
# installed resources; the desktop entry, its scene MIME type and the icon are in place.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install exited $?"

res="$prefix/share/zendra/resources"
for f in bin/zendra share/zendra/resources/CharsDescripts.txt share/zendra/resources/help/helpMain.html \
  share/zendra/resources/TrssNew/Classic.bytes share/applications/zendra.desktop \
  share/icons/hicolor/scalable/apps/zendra.svg share/mime/packages/zendra.xml share/man/man1/zendra.1.gz; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
[ ! -e "$res/.stamp" ] || fail "the build's stamp file is installed"
grep -qx 'MimeType=application/x-zendra-scene;' "$prefix/share/applications/zendra.desktop" || fail "no MIME type in the entry"
grep -qx 'Exec=zendra %f' "$prefix/share/applications/zendra.desktop" || fail "the entry does not pass the file"
grep -q 'type="application/x-zendra-scene"' "$prefix/share/mime/packages/zendra.xml" &&
  grep -q 'pattern="\*.sc2"' "$prefix/share/mime/packages/zendra.xml" || fail "the MIME type does not name *.sc2"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/zendra.desktop" || fail "desktop-file-validate"
fi

# The same frames from the installed program (through PATH, so argv[0] names no folder) and the build's.
PATH="$prefix/bin:$PATH" zendra render --data "$tmp/d1" --storage "$tmp/s1" --size 96x54 --format png >/dev/null 2>"$tmp/err" ||
  fail "the installed render exited $?"
"$build/app/zendra" render --data "$tmp/d2" --storage "$tmp/s2" --size 96x54 --format png >/dev/null 2>"$tmp/err" ||
  fail "the build's render exited $?"
installed=$(cd "$tmp/s1/ZendraShots/Scene_00_frames" && ls)
[ -n "$installed" ] || fail "no frames from the installed program"
[ "$installed" = "$(cd "$tmp/s2/ZendraShots/Scene_00_frames" && ls)" ] || fail "different frame files"
for f in $installed; do
  cmp -s "$tmp/s1/ZendraShots/Scene_00_frames/$f" "$tmp/s2/ZendraShots/Scene_00_frames/$f" || fail "$f differs"
done

# The help button hands the opener the installed page; a stand-in opener tells the URL through a
# pipe, which the read below waits on (no sleep).
mkdir "$tmp/opener"
mkfifo "$tmp/url"
cat >"$tmp/opener/xdg-open" <<SH
#!/bin/sh
printf '%s\n' "\$1" > "$tmp/url"
SH
chmod +x "$tmp/opener/xdg-open"
printf 'wait 2\ntap CallMenuBtn\nwait 2\ntap HelpBtn\nwait 2\n' >"$tmp/help.txt"
PATH="$tmp/opener:$prefix/bin:$PATH" zendra --data "$tmp/d3" --storage "$tmp/s3" --script "$tmp/help.txt" 2>"$tmp/err" ||
  { cat "$tmp/err"; fail "the help script exited $?"; }
url=$(timeout 20 cat "$tmp/url") || fail "the opener was not started"
[ "$url" = "file://$res/help/helpMain.html" ] || fail "the help page opened is $url"
echo "install prefix: ok"
