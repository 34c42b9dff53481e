#!/usr/bin/env bash
# Installs what is missing, builds the game into build/ and starts it in a window. Every argument is
# passed to the game: ./scripts/run.sh --headless --max-seconds 5 --screenshot shot.png
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target voltrex
exec ./build/voltrex "$@"
