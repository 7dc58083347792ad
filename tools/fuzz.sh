#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for SECONDS (default 30) on
# a copy of its seed corpus from tests/fuzz/corpus. A crash stops the script with its input.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
tools/install-deps.sh clang libclang-rt-14-dev
targets=(list_page vendor_page saved_list headless_script web_response request_target history_packing)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DPELK_FUZZ=ON -DPELK_WITH_QT=OFF -DPELK_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/%/_fuzz}"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  corpus="$PWD/build-fuzz/corpus/$target"
  mkdir -p "$corpus" "build-fuzz/crashes/$target"
  cp -n tests/fuzz/corpus/"$target"/* "$corpus"/
  echo "fuzzing $target for ${seconds} s"
  log="build-fuzz/$target.log"
  status=0
  "build-fuzz/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -seed=1 \
    -artifact_prefix="$PWD/build-fuzz/crashes/$target/" -print_final_stats=1 "$corpus" >"$log" 2>&1 ||
    status=$?
  grep -E '^(stat::number_of_executed_units|SUMMARY|artifact_prefix|Test unit written)' "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log"
    echo "$target: the fuzzer found a failing input (build-fuzz/crashes/$target/)"
    exit 1
  fi
done
