#!/usr/bin/env bash
# Times the window's start, from exec to its window mapped on an X display (Xvfb, no window
# manager), against the smallest Qt 6 program with a window (one QDialog), the two in turn, and
# prints the times, the memory each holds at that moment and the ratios, minimum and median
# (goal: start within 3 times the minimal program). RUNS pairs (default 15). Run after
# building (build/); needs Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --build build --target pelk minimal_dialog window_map_time >/dev/null
runs=${RUNS:-15}
displayfile=$(mktemp)
cachedir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1400x800x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$displayfile" "$cachedir"' EXIT
while [ ! -s "$displayfile" ]; do
  kill -0 $xvfb 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$displayfile")"
export XDG_CACHE_HOME="$cachedir"  # what the program caches stays out of the home
unset PELK_SITE
timer=build/bench/window/window_map_time
"$timer" build/pelk/pelk >/dev/null  # a first start fills the caches
for ((k = 0; k < runs; ++k)); do
  echo "minimal $("$timer" build/bench/window/minimal_dialog)"
  echo "pelk $("$timer" build/pelk/pelk)"
done | python3 -c '
import statistics, sys
runs = {"minimal": [], "pelk": []}
for line in sys.stdin:
    name, _, ms, _, rss = line.split()
    runs[name].append((float(ms), int(rss)))
def show(name):
    ms = [r[0] for r in runs[name]]; rss = [r[1] / 1024 for r in runs[name]]
    print(f"{name:8s} exec to window mapped: min {min(ms):7.1f} ms, median {statistics.median(ms):7.1f} ms;"
          f" resident then: median {statistics.median(rss):6.1f} MiB")
show("minimal"); show("pelk")
pairs = [p[0] / m[0] for p, m in zip(runs["pelk"], runs["minimal"])]
ms_p = [r[0] for r in runs["pelk"]]; ms_m = [r[0] for r in runs["minimal"]]
print(f"start ratio pelk / minimal: min {min(ms_p) / min(ms_m):.2f}, median {statistics.median(ms_p) / statistics.median(ms_m):.2f}"
      f" (pairwise median {statistics.median(pairs):.2f}; goal <= 3)")
rss_p = statistics.median(r[1] for r in runs["pelk"]); rss_m = statistics.median(r[1] for r in runs["minimal"])
print(f"memory at start pelk / minimal: {rss_p / rss_m:.2f}")
'
