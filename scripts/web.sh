#!/usr/bin/env bash
# The browser build. Installs what is missing (Debian's emscripten, chromium, tcl), builds the C
# libraries from Debian's source packages once per machine into a cache outside the clone, then builds
# the game into build-web/ (voltrex.html, .js, .wasm, and voltrex.data with the font), plus the same
# program linked for node (voltrex_node.js) for the native/web comparison.
#   ./scripts/web.sh           build
#   ./scripts/web.sh --serve   build, then serve build-web/ on 127.0.0.1 and print the address
# VOLTREX_WEB_CACHE moves the library cache (default ${XDG_CACHE_HOME:-~/.cache}/voltrex-web);
# VOLTREX_WEB_PORT picks the port (default 8080; a taken one tries the next).
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
case "${1:-}" in
  "") ;;
  --serve) serve=1 ;;
  *) echo "usage: scripts/web.sh [--serve]" >&2; exit 2 ;;
esac

./scripts/setup.sh  # cmake, ninja, nlohmann-json3-dev, fonts-play (the font the page carries)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in emscripten chromium tcl make; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The library sources come from the same Debian archive apt already uses for binaries.
src_list=/etc/apt/sources.list.d/voltrex-deb-src.sources
updated=0
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$src_list" >/dev/null
  else
    grep -hE '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee "${src_list%.sources}.list" >/dev/null
  fi
  echo "web: added Debian's source packages to apt"
  $SUDO apt-get update -qq >/dev/null
  updated=1
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  [ "$updated" = 1 ] || $SUDO apt-get update -qq >/dev/null
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# emcc runs parts of itself in node and needs Debian's node modules (acorn) from here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The library cache is keyed by the source packages' versions, the compiler and the recipe (one apt
# call for all six: each call reads the whole package lists).
versions=$(apt-get source --print-uris libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype sqlite3 \
  2>/dev/null | grep -o "/[^/']*\.dsc'" | tr -d "/'")
if [ "$(echo "$versions" | grep -c dsc)" -ne 6 ]; then
  echo "web: apt does not offer the library sources (apt-get source); check the deb-src entries" >&2
  exit 1
fi
key=$( (echo "$versions"; emcc --version | head -1; cat scripts/web-libs.sh) | sha256sum | cut -c1-16)
cache=${VOLTREX_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/voltrex-web}
prefix="$cache/$key"
if [ ! -f "$prefix/.complete" ]; then
  echo "web: building SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, FreeType and SQLite into $prefix (once per machine)"
  start=$SECONDS
  ./scripts/web-libs.sh "$prefix"
  echo "$versions" >"$prefix/.complete"
  echo "web: libraries built in $((SECONDS - start)) s"
fi

jobs=$(($(nproc) < 6 ? $(nproc) : 6))
start=$SECONDS
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOLTREX_WEB_PREFIX="$prefix" >/dev/null
cmake --build build-web -j"$jobs"
echo "web: game built in $((SECONDS - start)) s: build-web/voltrex.html"

if [ "$serve" = 1 ]; then
  exec node web/serve.mjs build-web "${VOLTREX_WEB_PORT:-8080}"
fi
