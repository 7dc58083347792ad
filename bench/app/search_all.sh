#!/usr/bin/env bash
# Times a search over all categories through the dialog against fetching the 14 list pages
# alone, on the bundled site, and prints the ratio (goal: at most 1.3). Also prints the time of
# the vendor comparison of 14 picks with the most vendors. Run after building (build/).
set -euo pipefail
cd "$(dirname "$0")/../.."
bench=build/bench/app/search_bench
[ -x "$bench" ] || cmake --build build --target search_bench >/dev/null
"$bench" --benchmark_repetitions="${REPETITIONS:-5}" --benchmark_report_aggregates_only=true \
  --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
runs = {b["run_name"].removesuffix("/real_time"): b for b in json.load(sys.stdin)["benchmarks"] if b["aggregate_name"] == "median"}
fetch = runs["BM_FetchFourteenListPages"]["real_time"]
search = runs["BM_SearchAll"]["real_time"]
compare = runs["BM_VendorComparisonOfFourteenBestSellers"]
print(f"fetching the 14 list pages: {fetch:8.2f} ms (median)")
print(f"search all, command to end: {search:8.2f} ms (median)")
print(f"ratio: {search / fetch:.2f} (goal <= 1.3)")
per_pick, took, rows = compare["vendors_per_pick"], compare["real_time"], compare["rows"]
print(f"vendor comparison, 14 picks x {per_pick:.0f} vendors: {took:.2f} ms (median), "
      f"{rows:.0f} rows listed")
'
