#!/usr/bin/env bash
# Without --verbose the editor's stderr holds the message line's echo and nothing of the developer's.
set -euo pipefail
run=$3
[ -f "$run/storage/ZendraShots/Scene_00_imgs/Scene_00_fr_01.jpg" ] || { echo "no shot written"; exit 1; }
if grep -v '^\[zendra\] message: ' "$run/stderr" | grep -q .; then
  echo "developer lines on stderr:"; grep -v '^\[zendra\] message: ' "$run/stderr"; exit 1
fi
