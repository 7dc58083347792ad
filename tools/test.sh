#!/usr/bin/env bash
# Builds Pelk and runs every test; with --sanitize, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the tests labelled "unit", "e2e" and "gui".
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
export QT_QPA_PLATFORM=offscreen
if [ "${1:-}" = "--sanitize" ]; then
  tools/build.sh --sanitize
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -L 'unit|e2e|gui'
else
  tools/build.sh
  ctest --test-dir build --output-on-failure -j "$(nproc)"
fi
