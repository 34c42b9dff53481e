#!/usr/bin/env bash
# Builds a release and writes dist/:
#   voltrex_VERSION_ARCH.deb     the desktop game as a Debian package, made by CPack from CMake's
#                                install rules (cmake/Install.cmake), built with Debian's flags
#   voltrex-web-VERSION.zip      the browser build (scripts/web.sh) for any static file host
# and checks them as a user would meet them: lintian, desktop-file-validate and appstreamcli on the
# package, then the program extracted from it, started from / with a fresh HOME.
#   ./scripts/package.sh           both
#   ./scripts/package.sh --deb     only the package (no browser build)
set -euo pipefail

web=1
if [ "$#" -gt 1 ] || { [ "$#" = 1 ] && [ "$1" != --deb ]; }; then
  echo "usage: scripts/package.sh [--deb]" >&2
  exit 2
fi
[ "$#" = 0 ] || web=0
cd "$(dirname "$0")/.."

./scripts/setup.sh dpkg-dev fakeroot file lintian desktop-file-utils appstream zip

# Debian's hardening and optimisation flags, as a Debian build would pass them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
build=build-release
start=$SECONDS
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVOLTREX_BUILD_TESTS=OFF -DVOLTREX_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" >/dev/null
cmake --build "$build"
version=$("$build/voltrex" --version | sed -n 's/^voltrex //p')
arch=$(dpkg --print-architecture)
[ -n "$version" ] || { echo "package: cannot read the version from $build/voltrex --version" >&2; exit 1; }

mkdir -p dist
deb="dist/voltrex_${version}_${arch}.deb"
rm -f "$deb" "$build"/voltrex_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
mv "$build/voltrex_${version}_${arch}.deb" "$deb"
echo "package: $deb built in $((SECONDS - start)) s"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "package: lintian"
lintian --fail-on error,warning --info "$deb"

root="$work/root"
dpkg-deb -x "$deb" "$root"
echo "package: desktop-file-validate, appstreamcli validate"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$root"/usr/share/metainfo/*.metainfo.xml

# Installed: the program finds what it needs from its place, wherever it is started.
echo "package: the extracted program, started from / with a fresh HOME"
mkdir "$work/home" "$work/data"
(cd / && HOME="$work/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
  "$root/usr/games/voltrex" --headless --max-seconds 2 --data-dir "$work/data" \
  --screenshot "$work/shot.png" --dump-state "$work/state.json")
[ -s "$work/shot.png" ] || { echo "package: the installed program drew no screenshot" >&2; exit 1; }
if grep -q '"warning: Font' "$work/state.json"; then
  echo "package: the installed program did not find its font:" >&2
  grep -o '"warning: Font[^"]*"' "$work/state.json" >&2
  exit 1
fi
"$root/usr/games/voltrex" --version

if [ "$web" = 1 ]; then
  ./scripts/web.sh
  zip="$PWD/dist/voltrex-web-${version}.zip"
  rm -f "$zip"
  # The files the page needs, as the web build lists them (cmake/Web.cmake), and nothing else.
  mapfile -t files < build-web/site-files.txt
  (cd build-web && zip -q -X "$zip" "${files[@]}")
  echo "package: $zip (${#files[@]} files)"
fi
ls -l dist/
