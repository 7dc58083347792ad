#!/usr/bin/env bash
# Times "자동 견적" over every row of a search of all categories against that search, on the
# bundled site (goal: under 5 ms) and on 14 lists of 2,000 products (goal: below the search that
# listed them, at no latency), in one run, and prints the figures. Run after building (build/).
set -euo pipefail
cd "$(dirname "$0")/../.."
bench=build/bench/app/auto_pick_bench
[ -x "$bench" ] || cmake --build build --target auto_pick_bench >/dev/null
"$bench" --benchmark_repetitions="${REPETITIONS:-5}" --benchmark_report_aggregates_only=true \
  --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
runs = {b["run_name"].removesuffix("/real_time"): b for b in json.load(sys.stdin)["benchmarks"] if b["aggregate_name"] == "median"}
for arg, what, goal in (("0", "the bundled site", "goal < 5 ms"),
                        ("1", "14 lists of 2,000 products", "goal < the search")):
    search = runs["BM_SearchAll/" + arg]["real_time"]
    pick = runs["BM_AutoPick/" + arg]
    took, listed, filled = pick["real_time"], pick["listed"], pick["filled"]
    print(f"{what}: search all {search:.2f} ms, 자동 견적 {took:.2f} ms "
          f"({took / search:.2f} of the search; {goal}), "
          f"{listed:.0f} products listed, {filled:.0f} rows filled (medians)")
'
