#!/usr/bin/env bash
# Tests the browser build: builds it (scripts/web.sh), checks that one seed plays one game natively
# and in the web build under node, then plays the page in headless Chromium (tests/web/).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/web.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target voltrex >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run=(--headless --autoplay --seed 7 --max-seconds 120)
mkdir -p "$work/native" "$work/web"
echo "web-test: the same seed natively and in the web build under node"
./build/voltrex "${run[@]}" --data-dir "$work/native" --dump-state "$work/native/state.json"
node --no-experimental-fetch build-web/voltrex_node.js "${run[@]}" --data-dir "$work/web" \
  --dump-state "$work/web/state.json"
node tests/web/compare_dumps.mjs "$work/native/state.json" "$work/web/state.json"

# Screens full of drawn shapes (the map, the settings panel), natively and in the web build: the two
# compilers may differ by a shade at an edge (and the art's scattered details), not by a shape.
echo "web-test: the same screens drawn natively and in the web build"
export SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for screen in map settings; do
  shot=(--headless --seed 1 --size 1280x720 --lang en --script "docs/screenshots/scripts/$screen.txt")
  ./build/voltrex "${shot[@]}" --data-dir "$work/native-$screen" --screenshot "$work/$screen-native.png"
  node --no-experimental-fetch build-web/voltrex_node.js "${shot[@]}" --data-dir "$work/web-$screen" \
    --screenshot "$work/$screen-web.png"
  node tests/web/compare_pictures.mjs "$work/$screen-native.png" "$work/$screen-web.png" 0.005
done

echo "web-test: the page in headless Chromium"
node --experimental-websocket tests/web/browser_test.mjs build-web
