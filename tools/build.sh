#!/usr/bin/env bash
# Configures and builds Pelk into build/ (or build-sanitize/ with --sanitize, build-tsan/ with
# --tsan). Further arguments go to `cmake --build` (for example `--target pelk`).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
args=()
case "${1:-}" in
  --sanitize)
    dir=build-sanitize
    args=(-DPELK_SANITIZE=ON -DPELK_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
    shift
    ;;
  --tsan)
    dir=build-tsan
    args=(-DPELK_TSAN=ON -DPELK_BENCH=OFF -DPELK_WITH_QT=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
    shift
    ;;
esac
# A compiler cache, when one is installed, makes rebuilds in a second checkout cheap.
if command -v ccache >/dev/null 2>&1; then
  args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" "${args[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)" "$@"
