#!/usr/bin/env bash
# The list parser against one memchr pass over the same bytes, on a 999,999-byte page of 2,000
# products and on the bundled site's largest list page, repetitions interleaved in one run;
# prints each ratio from the minimum and the median CPU times. The guard, on the 999,999-byte
# page: under 1 ms, within 40 times the memchr pass.
# Run after building (build/).
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --build build --target parsers_bench >/dev/null
out=$(mktemp)
trap 'rm -f "$out"' EXIT
build/bench/net/parsers_bench --benchmark_filter='ListPage|ProductList' \
  --benchmark_repetitions="${REPETITIONS:-15}" --benchmark_enable_random_interleaving=true \
  --benchmark_out="$out" --benchmark_out_format=json >/dev/null 2>&1
python3 - "$out" <<'PY'
import json, statistics, sys
times = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration":
        times.setdefault(b["run_name"], []).append(b["cpu_time"])
for parser, memchr, what, guard in (
        ("BM_ParseProductList", "BM_MemchrListPage", "999,999-byte page, 2,000 products",
         " (guard: within 40, under 1,000 us)"),
        ("BM_ParseSiteListPage", "BM_MemchrSiteListPage", "largest list page of the bundled site", "")):
    p, m = times[parser], times[memchr]
    print(f"{what}: parser min {min(p):6.1f} us, median {statistics.median(p):6.1f} us; "
          f"memchr min {min(m):5.2f} us, median {statistics.median(m):5.2f} us; "
          f"ratio min {min(p) / min(m):4.1f}, median {statistics.median(p) / statistics.median(m):4.1f}"
          f"{guard}")
PY
