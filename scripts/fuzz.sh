#!/usr/bin/env bash
# The libFuzzer targets of tests/fuzz, built with clang, ASan and UBSan in build-fuzz/.
#   --corpus          runs every target once over its corpus in tests/fuzz/corpus/<target>/ (what CI runs)
#   --time S          fuzzes every target for S seconds; new inputs go to build-fuzz/work/<target>/,
#                     findings (crashes, leaks, time-outs) to build-fuzz/findings/<target>/
#   --merge           minimises each committed corpus together with its work folder (-merge=1); the
#                     named seeds stay, found inputs (named by their hash) only where they add coverage
#   --jobs N          targets fuzzed at once with --time (default 4: one core each)
#   TARGET...         only these targets (prefs, server_time, script, settings, notifications)
# Installs clang and its runtime libraries when they are missing (only here: the rest of the project
# builds with g++). Exits non-zero when any target finds a problem.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=""
seconds=0
jobs=4
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --corpus) mode=corpus ;;
    --merge) mode=merge ;;
    --time) mode=time; seconds="${2:?--time needs seconds}"; shift ;;
    --jobs) jobs="${2:?--jobs needs a number}"; shift ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
    -*) echo "fuzz: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1") ;;
  esac
  shift
done
if [ -z "$mode" ]; then
  echo "usage: scripts/fuzz.sh --corpus | --time SECONDS [--jobs N] | --merge  [TARGET...]" >&2
  exit 2
fi
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
for t in "${targets[@]}"; do
  if [ ! -f "tests/fuzz/$t.cpp" ]; then
    echo "fuzz: no target named '$t' (tests/fuzz/$t.cpp)" >&2
    exit 2
  fi
done

./scripts/setup.sh clang libclang-rt-dev
build=build-fuzz
# -O1 with line tables, as fuzzing builds usually are: quick to build, fast enough to run, and the
# asserts stay on (Debug), since each one is a check the fuzzer can trip.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DVOLTREX_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" >/dev/null
cmake --build "$build" -j4

# Leaks count as findings; only the system libraries of scripts/lsan.supp are let off.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:allocator_may_return_null=1}"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Longest input per target, in bytes: room for the real files of its corpus, and no more, so the
# fuzzer spends its time on content rather than on size.
max_len() {
  case "$1" in
    prefs) echo 65536 ;;
    notifications | settings) echo 8192 ;;
    script) echo 4096 ;;
    *) echo 1024 ;;
  esac
}

options() {
  local t="$1" dict="tests/fuzz/dict/$1.dict"
  echo "-max_len=$(max_len "$t") -timeout=10 -rss_limit_mb=2048 -print_final_stats=1"
  if [ -f "$dict" ]; then echo "-dict=$dict"; fi
}

failed=()
case "$mode" in
  corpus)
    for t in "${targets[@]}"; do
      start=$(date +%s.%N)
      # -runs=0: every input of the corpus once, nothing new.
      if "$build/fuzz_$t" $(options "$t") -runs=0 "tests/fuzz/corpus/$t" >"$build/fuzz_$t.log" 2>&1; then
        n=$(ls "tests/fuzz/corpus/$t" | wc -l)
        printf "fuzz: %-14s ok, %s inputs in %s s\n" "$t" "$n" "$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')"
      else
        echo "fuzz: $t FAILED (log: $build/fuzz_$t.log)"
        tail -n 40 "$build/fuzz_$t.log"
        failed+=("$t")
      fi
    done
    ;;
  time)
    run_one() {
      local t="$1" build="$2" seconds="$3" opts="$4"
      mkdir -p "$build/work/$t" "$build/findings/$t"
      # The first folder receives new inputs; the committed corpus is only read.
      "$build/fuzz_$t" $opts -max_total_time="$seconds" -artifact_prefix="$build/findings/$t/" \
        "$build/work/$t" "tests/fuzz/corpus/$t" >"$build/fuzz_$t.log" 2>&1
    }
    pids=()
    running=0
    for t in "${targets[@]}"; do
      if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
      fi
      echo "fuzz: $t for $seconds s (log: $build/fuzz_$t.log)"
      run_one "$t" "$build" "$seconds" "$(options "$t")" &
      pids+=($!)
      running=$((running + 1))
    done
    wait || true
    for t in "${targets[@]}"; do
      execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz_$t.log" | grep -o '[0-9]*$' || echo "?")
      if ls "$build/findings/$t"/* >/dev/null 2>&1; then
        echo "fuzz: $t FOUND $(ls "$build/findings/$t" | wc -l) problem(s) in $build/findings/$t/ ($execs runs)"
        failed+=("$t")
      else
        echo "fuzz: $t clean after $execs runs"
      fi
    done
    ;;
  merge)
    for t in "${targets[@]}"; do
      fresh="$build/merged/$t"
      rm -rf "$fresh"
      mkdir -p "$fresh" "$build/work/$t"
      # The seeds with names (real files, hand-made cases) always stay; of the inputs the fuzzer
      # found (named by their hash), only those that reach code the rest does not.
      find "tests/fuzz/corpus/$t" -type f ! -regex '.*/[0-9a-f]\{40\}' -exec cp {} "$fresh/" \;
      # -use_counters=0: new code, not new hit counts, earns a place, which keeps the corpus small.
      "$build/fuzz_$t" $(options "$t") -use_counters=0 -merge=1 "$fresh" "tests/fuzz/corpus/$t" "$build/work/$t" \
        >"$build/fuzz_$t.merge.log" 2>&1 || { failed+=("$t"); continue; }
      rm -rf "tests/fuzz/corpus/$t"
      cp -r "$fresh" "tests/fuzz/corpus/$t"
      echo "fuzz: $t corpus now $(ls "tests/fuzz/corpus/$t" | wc -l) inputs, $(cat "tests/fuzz/corpus/$t"/* | wc -c) bytes"
    done
    ;;
esac

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: problems in ${failed[*]}" >&2
  exit 1
fi
