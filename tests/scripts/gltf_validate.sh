#!/usr/bin/env bash
# Every generated mesh must pass the Khronos glTF validator with no errors and no warnings.
# Args: build folder, source folder. Skips (exit 0 with a note) only when node is absent.
set -euo pipefail
build="$1"
src="$2"
if ! command -v node >/dev/null 2>&1; then
  echo "SKIPPED: node is not installed"
  exit 0
fi
validator="$src/tools/validator"
if [ ! -f "$validator/node_modules/gltf-validator/package.json" ]; then
  (cd "$validator" && npm install --no-audit --no-fund --silent)
fi
node "$validator/validate.js" "$build/resources" --warnings
