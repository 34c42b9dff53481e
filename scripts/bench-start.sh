#!/usr/bin/env bash
# The game's start-up and memory against bare SDL programs (bench/bare/) in the same run, on the
# same display (Xvfb when there is none: xvfb-run -a), and prints the ratios:
#   headless start to exit (--headless --max-seconds 0) ÷ a program that starts and stops SDL
#   window start to the end of the first frame ÷ a program that opens a window and shows a frame
#   peak resident set of a window run of HOLD seconds ÷ the bare window's over as long
# Each time is the median of RUNS starts (7 unless RUNS says), each memory figure that of 3 runs.
# The sound bank is cached first (every start but a first one); sound goes to SDL's dummy driver.
# VOLTREX=PATH measures that program instead of build/voltrex. CPU=N pins every run to that core
# (taskset), so the two sides wait alike for a loaded machine.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-7} hold=${HOLD:-20}

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${VOLTREX_BENCH_XVFB:-} ]]; then
  exec env VOLTREX_BENCH_XVFB=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
cmake --build build --target voltrex voltrex_bare_sdl voltrex_bare_window >/dev/null

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CACHE_HOME=$tmp/cache SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
pin=()
[[ -n ${CPU:-} ]] && pin=(taskset -c "$CPU")
game=("${VOLTREX:-build/voltrex}" --data-dir "$tmp/data")

# Milliseconds from the start of the command to its end; a failed run stops the script.
ms() {
  local t0 t1
  t0=$(date +%s%N)
  "${pin[@]}" "$@" >/dev/null 2>"$tmp/err" || { echo "failed: $* ($(head -c 300 "$tmp/err"))" >&2; exit 1; }
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000))
}
# Peak resident set in KiB.
rss() {
  "${pin[@]}" /usr/bin/time -f %M -o "$tmp/rss" "$@" >/dev/null 2>"$tmp/err" ||
    { echo "failed: $* ($(head -c 300 "$tmp/err"))" >&2; exit 1; }
  cat "$tmp/rss"
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# Each sample alternates the two sides, so a change of load hits both.
pair() {  # pair NAME RUNS CMD-A -- CMD-B: prints "NAME A B" with the medians
  local name=$1 n=$2 measure=$3
  shift 3
  local a=() b=() side=a
  for arg; do
    if [[ $arg == -- ]]; then side=b; elif [[ $side == a ]]; then a+=("$arg"); else b+=("$arg"); fi
  done
  local i
  for ((i = 0; i < n; i++)); do
    rm -rf "$tmp/data"
    $measure "${a[@]}" >>"$tmp/$name.a"
    $measure "${b[@]}" >>"$tmp/$name.b"
  done
  echo "$name $(median <"$tmp/$name.a") $(median <"$tmp/$name.b")"
}

"${game[@]}" --headless --max-seconds 0 >/dev/null 2>&1  # fills the sound cache
"${game[@]}" --max-seconds 0.001 >/dev/null 2>&1 || true

results=$(
  pair headless "$runs" ms "${game[@]}" --headless --max-seconds 0 -- build/voltrex_bare_sdl
  pair window "$runs" ms "${game[@]}" --max-seconds 0.001 -- build/voltrex_bare_window
  pair rss 3 rss "${game[@]}" --max-seconds "$hold" -- build/voltrex_bare_window "$hold"
)
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); ${CPU:+pinned to core $CPU; }$runs starts each, 3 window runs of $hold s"
awk '
  $1 == "headless" { printf "headless start to exit:   %6.1f ms  bare SDL %6.1f ms  ratio %.2f (target <= 2)\n", $2 / 1000, $3 / 1000, $2 / $3 }
  $1 == "window"   { printf "window start, first frame: %6.1f ms  bare SDL %6.1f ms  ratio %.2f (target <= 1.5)\n", $2 / 1000, $3 / 1000, $2 / $3 }
  $1 == "rss"      { printf "window run, peak RSS:      %6.1f MiB bare SDL %6.1f MiB ratio %.2f (target <= 2)\n", $2 / 1024, $3 / 1024, $2 / $3 }
' <<<"$results"
