#!/usr/bin/env bash
# How long `tools/run.sh` takes to put the window on the screen when nothing has changed since
# its last build, against starting build/pelk/pelk directly (goal: at most 1.5 times as long).
# Both run under Xvfb, alternating, until the window is mapped; prints the medians of RUNS
# starts each (default 9) and their ratio.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-9}
tools/install-deps.sh xvfb xdotool x11-utils
tools/run.sh --version >/dev/null  # builds when needed, so that the starts below find it built

display=180
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1400x800x24 -nolisten tcp 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null' EXIT
export DISPLAY=":$display"
until xdpyinfo >/dev/null 2>&1; do sleep 0.05; done  # the server is up

# Milliseconds from starting the command until a window named "Pelk " is mapped.
window_ms() {
  local start end pid
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "^Pelk $" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "$* ended before its window showed" >&2; exit 1; }
    sleep 0.01
  done
  end=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

direct=() script=()
for ((i = 0; i < runs; i++)); do
  direct+=("$(window_ms build/pelk/pelk)")
  script+=("$(window_ms tools/run.sh)")
done
d=$(printf '%s\n' "${direct[@]}" | median)
s=$(printf '%s\n' "${script[@]}" | median)
echo "window shown, median of $runs: build/pelk/pelk $d ms, tools/run.sh $s ms," \
  "ratio $(awk -v s="$s" -v d="$d" 'BEGIN { printf "%.2f", s / d }')"
