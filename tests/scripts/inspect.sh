#!/usr/bin/env bash
# `zendra inspect` prints one JSON object for each kind of file and exits 2 on a damaged one.
set -euo pipefail
build=$1
src=$2
zendra="$build/app/zendra"
fixtures="$src/tests/fixtures"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

check() {  # file, python expression over the parsed object `j`
  local out
  out=$("$zendra" inspect "$1") || fail "inspect $1 exited $?"
  python3 -c "import json,sys; j=json.loads(sys.argv[1]); assert $2, j" "$out" || fail "$1: $2"
}

check "$fixtures/animation/turn2.a03" 'j["kind"]=="clip" and j["format"]=="a03" and j["version"]==0 and len(j["frames"])==2 and all(len(f["rotations"])==19 and len(f["position"])==3 for f in j["frames"])'
check "$fixtures/animation/turn2.a03" 'all(f["easing"]=="linear" and f["duration"]==1 and "bezier" not in f for f in j["frames"])'
check "$fixtures/animation/bounce2.a03" 'j["version"]==1 and [f["easing"] for f in j["frames"]]==["ease-out-bounce","cubic-bezier"] and [f["duration"] for f in j["frames"]]==[2,0.5] and j["frames"][1]["bezier"]==[0.1,0.7,0.9,0.3]'
check "$fixtures/animation/walk3.a01" 'j["format"]=="a01" and len(j["frames"])==3 and all(len(f["rotations"])==14 for f in j["frames"])'
check "$fixtures/scenes/example86.sc2" 'j["kind"]=="scene" and j["version"]==4 and j["land"]=="Scene_00_land" and j["characters"][0]["type"]==15'
check "$fixtures/lands/land_10x4.chn" 'j=={"kind":"land","width":10,"height":4,"bricks":{"1":100,"7":1}}'
rig=$(ls "$build"/resources/TrssNew/* | head -1)
cp "$rig" "$tmp/rig.trs"
check "$tmp/rig.trs" 'j["kind"]=="rig" and len(j["positions"]) in (19, 21)'

# Damaged files: one line on stderr naming the file, exit 2, nothing on stdout.
head -c 100 "$fixtures/animation/turn2.a03" > "$tmp/short.a03"
head -c 500 "$fixtures/animation/bounce2.a03" > "$tmp/untimed.a03"
{ printf '\x02'; tail -c +2 "$fixtures/animation/turn2.a03"; } > "$tmp/newer.a03"
printf '\x00\x00' > "$tmp/empty.chn"
head -c 40 "$fixtures/scenes/example86.sc2" > "$tmp/cut.sc2"
# Rig setups cut inside their foot records: the bone records alone would still read.
head -c 234 "$rig" > "$tmp/cut234.trs"
head -c 247 "$rig" > "$tmp/cut247.trs"
for f in "$tmp/short.a03" "$tmp/untimed.a03" "$tmp/newer.a03" "$tmp/empty.chn" "$tmp/cut.sc2" "$tmp/missing.a03" \
         "$tmp/cut234.trs" "$tmp/cut247.trs"; do
  set +e
  "$zendra" inspect "$f" > "$tmp/out" 2> "$tmp/err"
  code=$?
  set -e
  [ "$code" -eq 2 ] || fail "$f: exit $code, expected 2"
  [ ! -s "$tmp/out" ] || fail "$f: printed on stdout"
  [ "$(wc -l < "$tmp/err")" -eq 1 ] || fail "$f: expected one line on stderr: $(cat "$tmp/err")"
  grep -q "$f" "$tmp/err" || fail "$f: the message does not name the file"
done
echo "inspect: all cases passed"
