#!/usr/bin/env bash
# The whole-game autoplay under AddressSanitizer and UndefinedBehaviorSanitizer: builds build-asan/
# the way scripts/test.sh --sanitize does, plays from a fresh data dir to the end of the game (or, with
# --to-stage N, until N stages are cleared) and fails on any sanitizer report, any leak, or a run that
# does not end with exit code 0.
#   scripts/soak.sh [--to-stage N] [--seed N]
set -euo pipefail
cd "$(dirname "$0")/.."

play=()
seed=1
while [ $# -gt 0 ]; do
  case "$1" in
    --to-stage) [ $# -ge 2 ] || { echo "usage: scripts/soak.sh [--to-stage N] [--seed N]" >&2; exit 2; }
                play=(--until-stage "$2"); shift 2 ;;
    --seed)     [ $# -ge 2 ] || { echo "usage: scripts/soak.sh [--to-stage N] [--seed N]" >&2; exit 2; }
                seed=$2; shift 2 ;;
    *) echo "usage: scripts/soak.sh [--to-stage N] [--seed N]" >&2; exit 2 ;;
  esac
done

./scripts/setup.sh
cmake -S . -B build-asan -G Ninja -DVOLTREX_SANITIZE=ON -DVOLTREX_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null
cmake --build build-asan --target voltrex

# Leaks are reported, except inside the system's graphics, sound and bus libraries.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "soak: seed $seed ${play[*]:-to the end of the game} under ASan+UBSan"
start=$(date +%s)
code=0
./build-asan/voltrex --headless --autoplay --seed "$seed" --data-dir "$work/data" "${play[@]}" \
  2> >(tee "$work/stderr.txt" >&2) || code=$?
wait
echo "soak: wall time $(( $(date +%s) - start )) s, exit code $code"
if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer" \
    "$work/stderr.txt"; then
  echo "soak: FAILED: a sanitizer report (above)" >&2
  exit 1
fi
if [ "$code" -ne 0 ]; then
  echo "soak: FAILED: the run ended with exit code $code" >&2
  exit 1
fi
echo "soak: passed"
