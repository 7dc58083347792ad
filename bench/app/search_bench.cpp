// A search over all 14 categories through the dialog, from the command to the end of the run,
// against fetching the same 14 list pages alone, plain and with "맞는 제품만" on; every row
// searched in turn beside the other rows' picks, plain and fit-only; and the vendor comparison
// of 14 picks whose products have the most vendors; a search of 14 rows of 2,000 products and
// 40 picks after it, plain and fit-only. bench/app/search_all.sh prints the ratios.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/price_quote_dlg.h"
#include "state/search_state.h"
#include "catalogue/categories.h"
#include "catalogue/sort_orders.h"
#include "net/web_client.h"
#include "headless/headless_controls.h"
#include "headless/headless_ui_thread.h"
#include "res/resource.h"
#include "site/price_site.h"
#include "tests/support/headless_dialog.h"
#include "tests/support/running_site.h"

namespace {

CPriceSite& Site() { return RunningSite(); }

void BM_FetchFourteenListPages(benchmark::State& state) {
  CWebClient client;
  std::unique_ptr<char[]> page(new char[kPageBufferSize]);
  for (auto _ : state) {
    bool fetched = client.Connect(Site().Host()).Ok();
    for (int c = 0; fetched && c < kCategoryCount; ++c)
      fetched = client.GetPage(ListPagePath(c, 0), page.get()).Ok();
    if (!fetched) {
      state.SkipWithError("a fetch failed");
      break;
    }
  }
}
BENCHMARK(BM_FetchFourteenListPages)->Unit(benchmark::kMillisecond)->UseRealTime();

struct CDialog : CHeadlessDialog {
  CDialog() : CHeadlessDialog(Site().Host()) {}
};

// Argument: the fit-only check box (0 off, 1 on).
void BM_SearchAll(benchmark::State& state) {
  CDialog dialog;
  dialog.controls.CheckSet(IDC_FIT_ONLY, state.range(0) != 0);
  for (auto _ : state) dialog.Event(IDC_SEARCH_ALL);
}
BENCHMARK(BM_SearchAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each row searched in turn while the other 13 keep their picks, and its first product picked
// again: with fit-only on, every product of the row is checked against 13 picks. Argument:
// the fit-only check box.
void BM_SearchEachRowBesideThirteenPicks(benchmark::State& state) {
  CDialog dialog;
  dialog.Event(IDC_SEARCH_ALL);
  auto pickFirst = [&](int c) {
    dialog.controls.ComboSetCurSel(g_iProductComboID[c], 1);
    dialog.Event(g_iProductComboID[c], EControlEvent::SelChange);
  };
  for (int c = 0; c < kCategoryCount; ++c) pickFirst(c);
  dialog.controls.CheckSet(IDC_FIT_ONLY, state.range(0) != 0);
  int listed = 0;
  for (auto _ : state) {
    listed = 0;
    for (int c = 0; c < kCategoryCount; ++c) {
      dialog.Event(g_searchButtonID[c]);
      listed += dialog.controls.ComboGetCount(g_iProductComboID[c]) - 1;
      pickFirst(c);
    }
  }
  state.counters["listed"] = listed;
}
BENCHMARK(BM_SearchEachRowBesideThirteenPicks)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 40 picks on rows of 2,000 products (the site's many-products fault), the rows in turn, each
// at a position of its row as the row then stands (the same positions whether the rows are
// narrowed or not). Arguments: the fit-only check box; 1: a search over all rows before the
// picks, in every round, as a script of a search and 40 picks makes them, 0: the picks alone
// after one search (the rows' facts read already).
void BM_FortyPicks(benchmark::State& state) {
  Site().SetFault(ESiteFault::kManyProducts);
  CDialog dialog;
  dialog.controls.CheckSet(IDC_FIT_ONLY, state.range(0) != 0);
  auto fortyPicks = [&] {
    for (int k = 0; k < 40; ++k) {
      const int c = k % kCategoryCount;
      const int count = dialog.controls.ComboGetCount(g_iProductComboID[c]);
      if (count < 2) continue;
      dialog.controls.ComboSetCurSel(g_iProductComboID[c], 1 + (k * 7919) % (count - 1));
      dialog.Event(g_iProductComboID[c], EControlEvent::SelChange);
    }
  };
  const bool searchEachRound = state.range(1) != 0;
  if (!searchEachRound) dialog.Event(IDC_SEARCH_ALL);
  for (auto _ : state) {
    if (searchEachRound) dialog.Event(IDC_SEARCH_ALL);
    fortyPicks();
  }
  int listed = 0;
  for (int c = 0; c < kCategoryCount; ++c)
    listed += dialog.controls.ComboGetCount(g_iProductComboID[c]) - 1;
  state.counters["listed"] = listed;
  Site().SetFault(ESiteFault::kNone);
}
BENCHMARK(BM_FortyPicks)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_VendorComparisonOfFourteenBestSellers(benchmark::State& state) {
  CDialog dialog;
  dialog.Event(IDC_SEARCH_ALL);
  const CSiteCatalogue& catalogue = Site().Catalogue();
  size_t vendors = 0;
  for (int c = 0; c < kCategoryCount; ++c) {
    std::vector<int> order = catalogue.ListOrder(c, kSiteOrder, false, 0);
    size_t best = 0;
    for (size_t j = 1; j < order.size(); ++j)
      if (catalogue.Products()[order[j]].offers.size() >
          catalogue.Products()[order[best]].offers.size())
        best = j;
    vendors += catalogue.Products()[order[best]].offers.size();
    dialog.controls.ComboSetCurSel(g_iProductComboID[c], static_cast<int>(best) + 1);
    dialog.Event(g_iProductComboID[c], EControlEvent::SelChange);
  }
  for (auto _ : state) dialog.Event(IDOK);
  state.counters["vendors_per_pick"] = static_cast<double>(vendors) / kCategoryCount;
  state.counters["rows"] = dialog.controls.ListGetItemCount(IDC_VENDOR_LIST);
}
BENCHMARK(BM_VendorComparisonOfFourteenBestSellers)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
