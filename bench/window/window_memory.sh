#!/usr/bin/env bash
# The window's resident memory after a search over all 14 categories of 2,000 products each
# (the bundled site with its many-products fault, on loopback) and after "자동 견적" over them,
# with its peak so far (VmHWM), against the smallest Qt 6 program with a window (one QDialog),
# each measured RUNS times in turn (default 5); prints the medians and the ratios (goal: the
# peak after 자동 견적 within 2.5 times the minimal program's). Run after building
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
rss, peak, rows = {}, {}, set()
for line in sys.stdin:
    f = line.split()
    if f[0] in ("rss", "peak"): (rss if f[0] == "rss" else peak).setdefault(f[1], []).append(int(f[2]) / 1024)
    elif f[0] == "rows": rows.add(int(f[1]))
m = statistics.median(rss["minimal"])
mp = statistics.median(peak["minimal"])
print(f"minimal QDialog program:         {m:6.1f} MiB (median), peak {mp:6.1f} MiB")
for name in ("window-start", "window-search-all", "window-auto-pick"):
    v = statistics.median(rss[name])
    label = name + ":"
    line = f"{label:32s} {v:6.1f} MiB (median), {v / m:.2f} x the minimal program"
    if name in peak:
        p = statistics.median(peak[name])
        line += f"; peak so far {p:6.1f} MiB, {p / mp:.2f} x its peak"
    print(line)
print(f"rows in the product combos at the end: {sorted(rows)} (goal: the peak after 자동 견적 within 2.5 x)")
'
