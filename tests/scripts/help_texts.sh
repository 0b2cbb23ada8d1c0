#!/usr/bin/env bash
# `zendra render --help` and `zendra export --help` name every output format, where it goes, the
# soundtrack and the exit statuses, and exit 0.
set -euo pipefail
zendra="$1/app/zendra"
fail() { echo "FAIL: $*"; exit 1; }
render=$("$zendra" render --help) || fail "render --help exited $?"
export=$("$zendra" export --help) || fail "export --help exited $?"
for word in "--format avi" "--format mp4" "--format png" --transparent ZendraShots/SCENE.avi ZendraShots/SCENE.mp4 \
  ZendraShots/SCENE_frames/SCENE_0001.png DATA/Sounds/SCENE.wav "Exit status: 0" "2 bad input" "1 the output"; do
  grep -qF -- "$word" <<< "$render" || fail "render --help does not mention \"$word\""
done
for word in ZendraShots/SCENE.glb --out --bones-at "19-bone" "30 frames per second" Sounds/SCENE "Exit status: 0" \
  "2 bad input" "1 the file"; do
  grep -qF -- "$word" <<< "$export" || fail "export --help does not mention \"$word\""
done
echo "help_texts: all cases passed"
