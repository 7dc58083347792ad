#!/usr/bin/env bash
# Sets everything up, builds and starts Pelk. Arguments go to pelk.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
exec build/app/pelk "$@"
