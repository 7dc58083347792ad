#!/usr/bin/env bash
# A script of a search over all rows of 2,000 products (the bundled site with its
# many-products fault, on loopback) and 40 picks after it, run by `pelk --headless` from start
# to exit with "맞는 제품만" ticked against the same script without it, RUNS times each in turn
# (default 7); prints the medians and their ratio (goal: at most 1.2). Run after building
# (build/).
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --build build --target pelk pelk-site >/dev/null
runs=${RUNS:-7}
port=$((20000 + RANDOM % 20000))
work=$(mktemp -d)
build/site/pelk-site --port "$port" --fault many-products >/dev/null 2>&1 &
site=$!
trap 'kill $site 2>/dev/null; rm -rf "$work"' EXIT
until (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do
  kill -0 $site 2>/dev/null || { echo "pelk-site did not start" >&2; exit 1; }
  sleep 0.05
done
# The rows in turn, each at a position within the first 30 that a narrowed row still lists.
picks=$(for ((k = 0; k < 40; ++k)); do echo "pick $((k % 14)) $((1 + k * 7 % 30))"; done)
printf 'search-all\n%s\n' "$picks" >"$work/plain"
printf 'fit-only on\nsearch-all\n%s\n' "$picks" >"$work/fit-only"
for ((r = 0; r < runs; ++r)); do
  for script in plain fit-only; do
    start=$(date +%s%N)
    # Status 3: the site's lists hold more than the 2,000 products a row keeps, as meant.
    status=0
    build/pelk/pelk --headless --no-history --site "127.0.0.1:$port" "$work/$script" \
      >/dev/null 2>"$work/err" || status=$?
    [ $status -eq 3 ] || { echo "the $script script ended with $status" >&2; cat "$work/err" >&2; exit 1; }
    echo "$script $(( ($(date +%s%N) - start) / 1000 ))"
  done
done | python3 -c '
import statistics, sys
times = {}
for line in sys.stdin:
    name, us = line.split()
    times.setdefault(name, []).append(int(us) / 1000)
plain, fit = statistics.median(times["plain"]), statistics.median(times["fit-only"])
runs = len(times["plain"])
print(f"search all and 40 picks, whole process: {plain:.1f} ms plain, {fit:.1f} ms fit-only "
      f"(medians of {runs}): {fit / plain:.2f}x (goal <= 1.2)")
'
