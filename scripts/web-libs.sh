#!/usr/bin/env bash
# Builds the C libraries the browser build links (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, FreeType,
# SQLite) from Debian's source packages with emscripten, static, into one prefix. Called by web.sh,
# which keys the prefix by the package versions and this file, so a machine pays for it once.
#   scripts/web-libs.sh PREFIX
# Only what the game uses is built: SDL without joystick, haptic, sensor, power, locale and shared
# object loading; FreeType without its compression and shaping helpers; SDL2_image with PNG through
# its built-in stb code; SDL2_mixer with WAV only (the game's sounds are synthesized into WAV data).
set -euo pipefail

prefix=$1
work="$prefix.work"
jobs=${VOLTREX_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
cd "$work"

# The tarballs are all we need; the Debian patches do not touch what is built here.
sources=(libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype sqlite3)
apt-get source --download-only -qq "${sources[@]}" >/dev/null 2>&1 || apt-get source --download-only "${sources[@]}"
for t in libsdl2_*.orig.tar.* libsdl2-ttf_*.orig.tar.* libsdl2-image_*.orig.tar.* libsdl2-mixer_*.orig.tar.* \
         freetype_*dfsg.orig.tar.* sqlite3_*[0-9].orig.tar.*; do
  tar xf "$t"
done

# Static, compiled for size (the page downloads them), installed into the prefix, found there by the next library's find_package.
# Libraries that do not need each other are configured and built at the same time: emscripten's
# configure checks run one compiler at a time, so alone they would leave the other cores idle.
configure() {
  local src=$1
  shift
  emcmake cmake -S "$src" -B "build-$src" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"log-$src.txt" 2>&1 ||
    { cat "log-$src.txt"; exit 1; }
  ninja -C "build-$src" -j"$jobs" install >>"log-$src.txt" 2>&1 || { tail -50 "log-$src.txt"; exit 1; }
}

# Waits for the background builds named by their pids; fails when any of them failed.
await() {
  local failed=0 pid
  for pid in "$@"; do wait "$pid" || failed=1; done
  [ "$failed" = 0 ] || exit 1
}

configure SDL2-* -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_LOCALE=OFF -DSDL_LOADSO=OFF -DSDL_FILESYSTEM=OFF -DSDL_DISKAUDIO=OFF -DSDL_OFFSCREEN=OFF \
  -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON &
sdl=$!

configure freetype-* -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
freetype=$!

# SQLite's source tree makes its one-file amalgamation with host tools (and tclsh); that file is
# compiled for the browser: no threads there, and no extension loading.
(
  cd sqlite3-*
  ./configure >../log-sqlite.txt 2>&1 && make -j"$jobs" sqlite3.c >>../log-sqlite.txt 2>&1 ||
    { tail -50 ../log-sqlite.txt; exit 1; }
  emcc -Oz -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h "$prefix/include/"
) &
sqlite=$!

await "$sdl" "$freetype"
configure SDL2_ttf-* -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF &
ttf=$!

image_off=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do image_off+=("-DSDL2IMAGE_$f=OFF"); done
configure SDL2_image-* -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON "${image_off[@]}" &
image=$!

mixer_off=()
for f in CMD FLAC MOD MP3 MIDI OPUS VORBIS; do mixer_off+=("-DSDL2MIXER_$f=OFF"); done
configure SDL2_mixer-* -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_WAVE=ON "${mixer_off[@]}" &
mixer=$!
await "$ttf" "$image" "$mixer" "$sqlite"

cd /
rm -rf "$work"
