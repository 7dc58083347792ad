#!/usr/bin/env bash
# Sets everything up, builds and starts Pelk. Arguments go to pelk. When no file of the sources
# has changed since the last build through this script, it starts the built program at once.
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/pelk/pelk
stamp=build/.run-stamp  # its time is that of the sources the program was last built from

# A file of the sources (the build folders and git's own files aside) newer than the stamp.
changed_since_build() {
  [ -n "$(find . \( -path ./.git -o -path './build*' \) -prune -o -newer "$stamp" -print -quit)" ]
}

if [ -x "$program" ] && [ -f "$stamp" ] && ! changed_since_build; then
  exec "$program" "$@"
fi
tools/install-deps.sh
mkdir -p build
touch "$stamp.next"  # before the build: a change made during it is seen next time
tools/build.sh --target pelk  # the program alone: the tests and benchmarks wait for tools/test.sh
mv "$stamp.next" "$stamp"
exec "$program" "$@"
