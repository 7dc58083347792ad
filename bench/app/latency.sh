#!/usr/bin/env bash
# Times one page, a search over all categories and the vendor comparison of 14 picks against the
# bundled site at 0 and at 50 ms per request, in one run, and prints each as a multiple of one
# page's time (goal at 50 ms: search all and the comparison at most 3.5 page times). Run after
# building (build/).
set -euo pipefail
cd "$(dirname "$0")/../.."
bench=build/bench/app/latency_bench
[ -x "$bench" ] || cmake --build build --target latency_bench >/dev/null
"$bench" --benchmark_repetitions="${REPETITIONS:-3}" --benchmark_report_aggregates_only=true \
  --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
runs = {b["run_name"].removesuffix("/real_time"): b["real_time"]
        for b in json.load(sys.stdin)["benchmarks"] if b["aggregate_name"] == "median"}
for latency in (0, 50):
    page = runs[f"BM_OnePage/{latency}"]
    search = runs[f"BM_SearchAll/{latency}"]
    compare = runs[f"BM_VendorComparison/{latency}"]
    print(f"{latency:2d} ms per request: one page {page:7.2f} ms, "
          f"search all {search:7.2f} ms = {search / page:5.2f} pages, "
          f"vendor comparison {compare:7.2f} ms = {compare / page:5.2f} pages")
'
