#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "vendor/vendor_totals.h"

namespace {

// 14 lists of 1000 vendors each. With a pool of 1000 names every vendor sells every part, so
// all 1000 qualify and are ordered (the worst case); a larger pool lets fewer qualify.
std::vector<std::vector<CompanyDB>> FourteenLists(int pool) {
  std::mt19937 random(7);
  std::vector<int> vendors(pool);
  for (int i = 0; i < pool; ++i) vendors[i] = i;
  std::vector<std::vector<CompanyDB>> lists(14);
  for (auto& list : lists) {
    std::shuffle(vendors.begin(), vendors.end(), random);
    for (int i = 0; i < 1000; ++i)
      list.push_back({"vendor-" + std::to_string(vendors[i]), std::to_string(vendors[i]),
                      10000 + static_cast<int>(random() % 500000)});
  }
  return lists;
}

void BM_QualifyVendors(benchmark::State& state) {
  auto lists = FourteenLists(static_cast<int>(state.range(0)));
  size_t qualified = 0;
  for (auto _ : state) {
    auto totals = QualifyVendors(lists);
    qualified = totals.size();
    benchmark::DoNotOptimize(totals);
  }
  state.counters["qualified"] = static_cast<double>(qualified);
}

}  // namespace

BENCHMARK(BM_QualifyVendors)->Arg(1000)->Arg(1200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
