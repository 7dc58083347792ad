// Where the user waits on the network: one page, a search over all 14 categories and the
// vendor comparison of 14 picks, against the bundled site answering each request after a
// latency (the first argument, in ms). bench/app/latency.sh prints each as a multiple of one
// page's time.
#include <benchmark/benchmark.h>

#include <memory>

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

struct CDialog : CHeadlessDialog {
  CDialog() : CHeadlessDialog(Site().Host()) {}
};

void BM_OnePage(benchmark::State& state) {
  Site().SetLatency(static_cast<int>(state.range(0)));
  CWebClient client;
  if (!client.Connect(Site().Host())) state.SkipWithError("the bundled site cannot be reached");
  std::unique_ptr<char[]> page(new char[kPageBufferSize]);
  for (auto _ : state) benchmark::DoNotOptimize(client.GetPage(ListPagePath(0, 0), page.get()));
}
BENCHMARK(BM_OnePage)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchAll(benchmark::State& state) {
  Site().SetLatency(0);
  CDialog dialog;
  Site().SetLatency(static_cast<int>(state.range(0)));
  for (auto _ : state) dialog.Event(IDC_SEARCH_ALL);
}
BENCHMARK(BM_SearchAll)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first product of every category picked: 14 product pages per comparison.
void BM_VendorComparison(benchmark::State& state) {
  Site().SetLatency(0);
  CDialog dialog;
  dialog.Event(IDC_SEARCH_ALL);
  for (int c = 0; c < kCategoryCount; ++c) {
    dialog.controls.ComboSetCurSel(g_iProductComboID[c], 1);
    dialog.Event(g_iProductComboID[c], EControlEvent::SelChange);
  }
  Site().SetLatency(static_cast<int>(state.range(0)));
  for (auto _ : state) dialog.Event(IDOK);
  state.counters["rows"] = dialog.controls.ListGetItemCount(IDC_VENDOR_LIST);
}
BENCHMARK(BM_VendorComparison)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
