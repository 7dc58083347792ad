// "자동 견적" over every row of a search of all categories, beside that search: on the bundled
// site's own lists, and on lists of 2,000 products a row (the site's many-products fault). The
// site answers at once, so the search costs the program's own work and the loopback alone.
// bench/app/auto_pick.sh prints the ratios.
#include <benchmark/benchmark.h>

#include "app/price_quote_dlg.h"
#include "state/search_state.h"
#include "catalogue/categories.h"
#include "res/resource.h"
#include "site/price_site.h"
#include "tests/support/headless_dialog.h"
#include "tests/support/running_site.h"

namespace {

// Argument: 0 the bundled site's lists, 1 lists of 2,000 products.
ESiteFault FaultOf(const benchmark::State& state) {
  return state.range(0) != 0 ? ESiteFault::kManyProducts : ESiteFault::kNone;
}

void BM_SearchAll(benchmark::State& state) {
  RunningSite().SetFault(FaultOf(state));
  CHeadlessDialog dialog(RunningSite().Host());
  for (auto _ : state) dialog.Event(IDC_SEARCH_ALL);
  RunningSite().SetFault(ESiteFault::kNone);
}
BENCHMARK(BM_SearchAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each time from no pick at all: the rows a working PC needs are filled.
void BM_AutoPick(benchmark::State& state) {
  RunningSite().SetFault(FaultOf(state));
  CHeadlessDialog dialog(RunningSite().Host());
  dialog.Event(IDC_SEARCH_ALL);
  RunningSite().SetFault(ESiteFault::kNone);
  // The long lists write only a product's kind, no memory size: the memory row's minimum,
  // which no module there can be seen to meet, is cleared.
  if (state.range(0) != 0) dialog.dlg.SetMinimum(3, 0);
  int listed = 0, filled = 0;
  for (int c = 0; c < kCategoryCount; ++c)
    listed += dialog.controls.ComboGetCount(g_iProductComboID[c]) - 1;
  for (auto _ : state) {
    state.PauseTiming();
    for (int c = 0; c < kCategoryCount; ++c) {
      dialog.controls.ComboSetCurSel(g_iProductComboID[c], 0);
      dialog.Event(g_iProductComboID[c], EControlEvent::SelChange);
    }
    state.ResumeTiming();
    dialog.Event(IDC_AUTO_PICK);
  }
  for (int c = 0; c < kCategoryCount; ++c) filled += g_iSelIndex[c] > 0;
  state.counters["listed"] = listed;
  state.counters["filled"] = filled;
}
BENCHMARK(BM_AutoPick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
