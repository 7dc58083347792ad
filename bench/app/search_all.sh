#!/usr/bin/env bash
# Times a search over all categories through the dialog against fetching the 14 list pages
# alone, on the bundled site, and prints the ratio (goal: at most 1.3); the same search and each
# row searched beside the other rows' picks, with "맞는 제품만" on against off (goal: at most
# 1.2); a search of 14 rows of 2,000 products with 40 picks after it, and the 40 picks alone,
# fit-only against plain (goal: at most 1.2). Also prints the time of the vendor comparison of
# 14 picks with the most vendors. Run after building (build/).
set -euo pipefail
cd "$(dirname "$0")/../.."
bench=build/bench/app/search_bench
[ -x "$bench" ] || cmake --build build --target search_bench >/dev/null
"$bench" --benchmark_repetitions="${REPETITIONS:-5}" --benchmark_report_aggregates_only=true \
  --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
runs = {b["run_name"].removesuffix("/real_time"): b for b in json.load(sys.stdin)["benchmarks"] if b["aggregate_name"] == "median"}
fetch = runs["BM_FetchFourteenListPages"]["real_time"]
search = runs["BM_SearchAll/0"]["real_time"]
fit_only = runs["BM_SearchAll/1"]["real_time"]
rows_plain = runs["BM_SearchEachRowBesideThirteenPicks/0"]
rows_fit = runs["BM_SearchEachRowBesideThirteenPicks/1"]
compare = runs["BM_VendorComparisonOfFourteenBestSellers"]
print(f"fetching the 14 list pages: {fetch:8.2f} ms (median)")
print(f"search all, command to end: {search:8.2f} ms (median)")
print(f"ratio: {search / fetch:.2f} (goal <= 1.3)")
print(f"search all with fit-only on: {fit_only:8.2f} ms (median), {fit_only / search:.2f}x plain (goal <= 1.2)")
plain_ms, plain_listed = rows_plain["real_time"], rows_plain["listed"]
fit_ms, fit_listed = rows_fit["real_time"], rows_fit["listed"]
print(f"each row searched beside 13 picks: {plain_ms:.2f} ms plain ({plain_listed:.0f} listed), "
      f"{fit_ms:.2f} ms fit-only ({fit_listed:.0f} listed): {fit_ms / plain_ms:.2f}x (goal <= 1.2)")
for search, what in (("1", "search all and 40 picks"), ("0", "40 picks after a search")):
    plain_ms = runs["BM_FortyPicks/0/" + search]["real_time"]
    fit_ms, fit_listed = runs["BM_FortyPicks/1/" + search]["real_time"], runs["BM_FortyPicks/1/" + search]["listed"]
    print(f"14 rows of 2,000, {what}: {plain_ms:.2f} ms plain, {fit_ms:.2f} ms fit-only "
          f"({fit_listed:.0f} listed at the end): {fit_ms / plain_ms:.2f}x (goal <= 1.2)")
per_pick, took, rows = compare["vendors_per_pick"], compare["real_time"], compare["rows"]
print(f"vendor comparison, 14 picks x {per_pick:.0f} vendors: {took:.2f} ms (median), "
      f"{rows:.0f} rows listed")
'
