#!/usr/bin/env bash
# Times "pelk watch" of a list of 14 picks against a search over all categories through the
# dialog, one after the other in each round, on the bundled site without a price history, and
# prints the median of each and of their ratio (goal: at most 1, the watch no slower than the
# search). Run after building (build/).
set -euo pipefail
cd "$(dirname "$0")/../.."
bench=build/bench/app/watch_bench
[ -x "$bench" ] || cmake --build build --target watch_bench >/dev/null
"$bench" --benchmark_repetitions="${REPETITIONS:-5}" --benchmark_report_aggregates_only=true \
  --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
runs = [b for b in json.load(sys.stdin)["benchmarks"] if b["aggregate_name"] == "median"]
watch, search, ratio = (runs[0][name] for name in ("watch_ms", "search_ms", "ratio"))
print(f"watch of 14 picks: {watch:8.2f} ms (median)")
print(f"search all:        {search:8.2f} ms (median)")
print(f"ratio: {ratio:.2f} (median; goal <= 1)")
'
