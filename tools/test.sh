#!/usr/bin/env bash
# Builds Pelk and runs every test. With --sanitize: built with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs the tests labelled "unit", "e2e" and "gui". With --tsan: built
# with ThreadSanitizer, runs the tests labelled "unit" and "e2e" (Qt is not instrumented).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
export QT_QPA_PLATFORM=offscreen
# The tests keep their history and settings in a folder of their own, never the user's.
test_home=$(mktemp -d)
trap 'rm -rf "$test_home"' EXIT
export XDG_DATA_HOME="$test_home/data" XDG_CONFIG_HOME="$test_home/config" XDG_CACHE_HOME="$test_home/cache" \
  XDG_STATE_HOME="$test_home/state"
case "${1:-}" in
  --sanitize)
    tools/build.sh --sanitize
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -L 'unit|e2e|gui'
    ;;
  --tsan)
    tools/build.sh --tsan
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tools/tsan.supp"
    ctest --test-dir build-tsan --output-on-failure -j "$(nproc)" -L 'unit|e2e'
    ;;
  *)
    tools/build.sh
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
esac
