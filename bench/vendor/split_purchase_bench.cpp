// "나눠 사기" beside the "출력" comparison that comes before it, on the same vendor lists: the
// product pages of the bundled site, parsed as the program parses them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "site/site_catalogue.h"
#include "site/site_pages.h"
#include "vendor/split_purchase.h"
#include "vendor/vendor_page_parser.h"
#include "vendor/vendor_totals.h"

namespace {

constexpr int kCategories = 14;

std::vector<CompanyDB> VendorsOf(const CSiteCatalogue& catalogue, const CSiteProduct& product) {
  std::vector<CompanyDB> list;
  ParseVendorPage(ProductPage(catalogue, product, 0).c_str(), list);
  return list;
}

// One product per category: the one most shops sell (argument 0), or one drawn at random among
// those on sale (argument > 0: the seed), as a person's 14 picks would be.
std::vector<std::vector<CompanyDB>> FourteenPicks(int seed) {
  static const CSiteCatalogue catalogue;
  std::mt19937 random(seed);
  std::vector<std::vector<CompanyDB>> lists;
  for (int c = 0; c < kCategories; ++c) {
    std::vector<const CSiteProduct*> onSale;
    for (int index : catalogue.CategoryProducts(c))
      if (catalogue.Products()[index].HasVendors()) onSale.push_back(&catalogue.Products()[index]);
    const CSiteProduct* pick =
        seed == 0 ? *std::max_element(
                        onSale.begin(), onSale.end(),
                        [](auto* a, auto* b) { return a->offers.size() < b->offers.size(); })
                  : onSale[random() % onSale.size()];
    lists.push_back(VendorsOf(catalogue, *pick));
  }
  return lists;
}

void Describe(benchmark::State& state, const std::vector<std::vector<CompanyDB>>& lists) {
  size_t offers = 0;
  for (const auto& list : lists) offers += list.size();
  state.counters["offers"] = static_cast<double>(offers);
}

void BM_VendorTotals(benchmark::State& state) {
  const auto lists = FourteenPicks(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(QualifyVendors(lists));
  Describe(state, lists);
}

void BM_SplitPurchase(benchmark::State& state) {
  const auto lists = FourteenPicks(static_cast<int>(state.range(0)));
  CSplitPlan plan;
  for (auto _ : state) {
    plan = PlanSplitPurchase(lists, CDeliveryTerms{2500, 50000});
    benchmark::DoNotOptimize(plan);
  }
  Describe(state, lists);
  state.counters["shops"] = static_cast<double>(plan.shops.size());
}

// Every one of 40 shops sells all 14 parts: every set of parts is a group some shop sells.
void BM_SplitPurchaseEveryShopSellsAll(benchmark::State& state) {
  std::mt19937 random(40);
  std::vector<std::vector<CompanyDB>> lists(kCategories);
  for (auto& list : lists)
    for (int s = 0; s < 40; ++s)
      list.push_back({"shop" + std::to_string(s), std::to_string(s),
                      10000 + static_cast<int>(random() % 90000)});
  for (auto _ : state)
    benchmark::DoNotOptimize(PlanSplitPurchase(lists, CDeliveryTerms{2500, 50000}));
  Describe(state, lists);
}

}  // namespace

BENCHMARK(BM_VendorTotals)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitPurchase)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitPurchaseEveryShopSellsAll)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
