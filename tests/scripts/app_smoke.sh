#!/usr/bin/env bash
# The editor starts headless, shows its scene for 30 frames, saves the last one and quits cleanly;
# --data and --storage are honoured.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
SDL_VIDEODRIVER=offscreen "$build/app/zendra" --frames 30 --screenshot "$tmp/x.png" \
  --data "$tmp/data" --storage "$tmp/storage" 2>"$tmp/err" || { cat "$tmp/err"; echo "FAIL: exit code"; exit 1; }
[ -s "$tmp/x.png" ] || { echo "FAIL: no screenshot"; exit 1; }
[ "$(head -c 8 "$tmp/x.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "FAIL: not a PNG"; exit 1; }
# A uniform picture compresses to almost nothing; the land, sky and pads do not.
[ "$(stat -c %s "$tmp/x.png")" -gt 20000 ] || { echo "FAIL: the picture looks empty"; exit 1; }
[ -d "$tmp/data/Chunks" ] || { echo "FAIL: --data was not used"; exit 1; }
[ -d "$tmp/data/Skybox" ] || { echo "FAIL: the sky folder was not made"; exit 1; }
# Bad arguments are refused, not run.
if "$build/app/zendra" --frames -3 >/dev/null 2>&1; then echo "FAIL: --frames -3 accepted"; exit 1; fi
# libav and libcurl are opened when first needed: linked in, they slow every start by about 80 ms.
if readelf -d "$build/app/zendra" | grep -E "NEEDED.*\[lib(av|sw|curl)"; then echo "FAIL: linked at start-up"; exit 1; fi
echo "app smoke: ok"
