#!/usr/bin/env bash
# The browser build's figures: frames per second of the row-110 fight in headless Chromium at
# 1280x720 and 1920x1080 (tests/web/bench.mjs), then the size of the program's WebAssembly.
# Builds the browser version first when it is missing (scripts/web.sh).
#   ./scripts/web-bench.sh [SECONDS]     SECONDS of the fight counted per size (default 12, at least 10)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-12}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 10 ]; then
  echo "usage: scripts/web-bench.sh [SECONDS]  (whole seconds, at least 10)" >&2
  exit 2
fi
[ -f build-web/voltrex.wasm ] || ./scripts/web.sh

node --experimental-websocket tests/web/bench.mjs build-web "$seconds" 1280x720 1920x1080
wasm=build-web/voltrex.wasm
bytes=$(stat -c %s "$wasm")
gz=$(gzip -9 -c "$wasm" | wc -c)
awk -v b="$bytes" -v g="$gz" 'BEGIN { printf "voltrex.wasm %d bytes (%.2f MiB, %.2f MB; gzipped %.2f MB)\n", b, b / 1048576, b / 1e6, g / 1e6 }'
