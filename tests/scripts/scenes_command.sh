#!/usr/bin/env bash
# `zendra scenes` lists what `zendra render --scene` takes, one name a line: only real scene
# files, damaged ones named on stderr; --json tells what each holds. Two renders of one data
# folder run side by side, as a batch runner starts them.
set -uo pipefail
build=$1
src=$2
zendra="$build/app/zendra"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data="$tmp/d"
mkdir -p "$data/Scenes"
cp "$src/tests/fixtures/scenes/example86.sc2" "$data/Scenes/Beta.sc2"
cp "$src/tests/fixtures/scenes/v1_two_chars.sc2" "$data/Scenes/Alpha.sc2"
head -c 10 "$src/tests/fixtures/scenes/example86.sc2" > "$data/Scenes/Broken.sc2"
touch "$data/Scenes/Alpha.sc2.tmp42" "$data/Scenes/notes.txt"
printf 'x' > "$data/Scenes/$(printf 'Odd\033]0;t\007')"".sc2"
# An intact scene under a name `render --scene` refuses is no scene to list either.
cp "$src/tests/fixtures/scenes/v1_two_chars.sc2" "$data/Scenes/$(printf 'Tab\tName')"".sc2"

"$zendra" scenes --data "$data" > "$tmp/out" 2> "$tmp/err" || fail "exit $?"
[ "$(cat "$tmp/out")" = "$(printf 'Alpha\nBeta')" ] || fail "listed: $(cat -A "$tmp/out")"
grep -q "Broken.sc2" "$tmp/err" || fail "the damaged scene is not named: $(cat "$tmp/err")"
grep -q "Tab.x09Name.sc2: the name is no plain scene name" "$tmp/err" || fail "the unplain name is not named: $(cat "$tmp/err")"
grep -q $'\033' "$tmp/err" && fail "a control byte reached the terminal"

"$zendra" --data "$data" scenes --json > "$tmp/json" 2> /dev/null || fail "json: exit $?"
python3 - "$tmp/json" <<'PY' || fail "json content"
import json, sys
scenes = {s["name"]: s for s in json.load(open(sys.argv[1]))}
assert set(scenes) >= {"Alpha", "Beta", "Broken"}, scenes.keys()
assert "error" in scenes["Broken"] and "characters" not in scenes["Broken"]
assert len(scenes["Alpha"]["characters"]) == 2, scenes["Alpha"]
assert scenes["Beta"]["characters"][0]["clips"], scenes["Beta"]
PY

# An empty data folder lists nothing and succeeds; a scenes "folder" that is a file does not.
"$zendra" scenes --data "$tmp/empty" > "$tmp/out" || fail "empty folder: exit $?"
[ ! -s "$tmp/out" ] || fail "empty folder listed $(cat "$tmp/out")"
mkdir -p "$tmp/f" && touch "$tmp/f/Scenes"
"$zendra" scenes --data "$tmp/f" > /dev/null 2>&1; [ $? -eq 2 ] || fail "a file as the scenes folder is not refused"

# Every listed scene rendered at once from one data folder.
rm "$data/Scenes/Broken.sc2" "$data/Scenes/"Odd* "$data/Scenes/"Tab*
pids=()
for s in $("$zendra" scenes --data "$data"); do
  "$zendra" render --allow-damaged --size 64x64 --scene "$s" --data "$data" --storage "$tmp/s" > "$tmp/$s.out" 2> "$tmp/$s.err" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || fail "a parallel render failed: $(cat "$tmp"/*.err)"; done
for s in Alpha Beta; do [ -s "$tmp/s/ZendraShots/$s.avi" ] || fail "no movie for $s"; done
echo ok
