#!/usr/bin/env bash
# Sets everything up, builds and starts Pelk. Arguments go to pelk.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh --target pelk  # the program alone: the tests and benchmarks wait for tools/test.sh
exec build/app/pelk "$@"
