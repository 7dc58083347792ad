#!/usr/bin/env bash
# Prints the libraries and programs from the top down with the folders each uses, then the
# top-level folders the same way; fails if an arrow runs up. Reads the build's record of the
# libraries (build/layers.cmake), configuring the build folder first when it has none.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/layers.cmake" ]; then
  cmake -S . -B "$build" >/dev/null
fi
exec cmake -DLAYERS="$build/layers.cmake" -P tools/folder_graph.cmake
