#!/usr/bin/env bash
# Times a search over all categories against a site that accepts connections and never answers,
# and against one that answers a byte a second, with the web client's own time limits (10 s
# without a byte, 30 s for a page), and prints how many rows ended without the done line.
# Run after building (build/); takes about a minute.
set -euo pipefail
cd "$(dirname "$0")/../.."
bench=build/bench/app/dead_site_bench
[ -x "$bench" ] || cmake --build build --target dead_site_bench >/dev/null
"$bench" --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
for b in json.load(sys.stdin)["benchmarks"]:
    name = b["run_name"].removesuffix("/iterations:1/real_time").removeprefix("BM_")
    took, failed = b["real_time"], b["rows_not_done"]
    print(f"{name}: {took:6.1f} s, rows without the done line: {failed:.0f} of 14")
'
