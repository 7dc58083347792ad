#!/usr/bin/env bash
# The window's resident memory after a search over all 14 categories of 2,000 products each
# (the bundled site with its many-products fault, on loopback), against the smallest Qt 6
# program with a window (one QDialog), each measured RUNS times in turn (default 5); prints
# the medians and the ratios (goal: within 2.5 times the minimal program). Run after building
# (build/). Uses the offscreen platform unless QT_QPA_PLATFORM says otherwise.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --build build --target pelk-site minimal_dialog window_memory_bench >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
runs=${RUNS:-5}
port=$((20000 + RANDOM % 20000))
build/site/pelk-site --port "$port" --fault many-products >/dev/null 2>&1 &
site=$!
trap 'kill $site 2>/dev/null' EXIT
until (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do
  kill -0 $site 2>/dev/null || { echo "pelk-site did not start" >&2; exit 1; }
  sleep 0.05
done
for ((k = 0; k < runs; ++k)); do
  build/bench/window/minimal_dialog --print-rss
  build/bench/window/window_memory_bench "127.0.0.1:$port"
done | python3 -c '
import statistics, sys
rss, rows = {}, set()
for line in sys.stdin:
    f = line.split()
    if f[0] == "rss": rss.setdefault(f[1], []).append(int(f[2]) / 1024)
    elif f[0] == "rows": rows.add(int(f[1]))
m = statistics.median(rss["minimal"])
print(f"minimal QDialog program:         {m:6.1f} MiB (median)")
for name in ("window-start", "window-search-all"):
    v = statistics.median(rss[name])
    label = name + ":"
    print(f"{label:32s} {v:6.1f} MiB (median), {v / m:.2f} x the minimal program")
print(f"rows in the product combos after the search: {sorted(rows)} (goal: search-all within 2.5 x)")
'
