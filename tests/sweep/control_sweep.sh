#!/usr/bin/env bash
# The control sweep, one part of it: the script made from the view table walks the editor through
# its modes, the player, the clip files and every menu panel by taps, checks every row shown or
# hidden there (shown: on screen and not covered), that no two controls overlap, and, in this
# part's states, taps each control shown and checks what it did.
#   control_sweep.sh BUILD SOURCE PART PARTS
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
part=$3 parts=$4
run=$(mktemp -d)
# The share button opens the picture's folder: a stand-in opener notes it instead.
mkdir -p "$run/bin"
printf '#!/bin/sh\necho "$@" >> "%s/opened"\n' "$run" > "$run/bin/xdg-open"
chmod +x "$run/bin/xdg-open"
# The sample download reaches a stand-in site on this machine that serves a clip of the tests;
# the port is read once the server listens.
mkdir -p "$run/site/animations"
cp "$source/tests/fixtures/animation/walk3.a01" "$run/site/animations/onHorse.a01"
exec 3< <(python3 - "$run/site" <<'PY'
import functools, http.server, sys
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=sys.argv[1]))
print(server.server_address[1], flush=True)
server.serve_forever()
PY
)
site_pid=$!
trap 'kill "$site_pid" 2>/dev/null; rm -rf "$run"' EXIT
read -r port <&3
# Effects pick other files (a sound) by paths below the script's folder.
ln -s "$source/tests/fixtures" "$run/fixtures"
{
  # The user picture panels' file chooser answers with one picture.
  echo "pick fixtures/images/skin_64x64.png"
  "$build/tests/control_sweep" "$part" "$parts"
} > "$run/sweep.txt"
cd "$run"
if ! PATH="$run/bin:$PATH" "$build/app/zendra" --data "$run/data" --storage "$run/storage" --script "$run/sweep.txt" --site "http://127.0.0.1:$port" \
    >"$run/stdout" 2>"$run/stderr"; then
  echo "FAIL: the control sweep stopped:"
  grep -v '^\[zendra\] ' "$run/stderr" || cat "$run/stderr"
  line=$(grep -o 'sweep.txt:[0-9]*' "$run/stderr" | head -1 | cut -d: -f2)
  [ -n "$line" ] && { echo "--- where (the state and the effect being tried):"; head -n "$line" "$run/sweep.txt" | grep '^# ' | tail -2; }
  exit 1
fi
# The help button's effect is the page handed to the opener.
if grep -q '^# effect of HelpBtn' "$run/sweep.txt" && ! grep -q '^file://.*/help/.*\.html' "$run/opened" 2>/dev/null; then
  echo "FAIL: the help button opened no help page (the opener got: $(cat "$run/opened" 2>/dev/null))"
  exit 1
fi
# The sample download's effect is the clip the site served, in the clips folder.
if grep -q '^# effect of SampleDownloadBtn' "$run/sweep.txt" && ! cmp -s "$run/site/animations/onHorse.a01" "$run/data/Anims/onHorse.a01"; then
  echo "FAIL: the sample download did not store the clip the site served"
  exit 1
fi
grep '^# .* rows in ' "$run/sweep.txt" | sed 's/^# /control_sweep: /'
