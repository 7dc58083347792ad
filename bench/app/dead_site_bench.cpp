// A search over all 14 categories against a site that is there and yet gives nothing: one that
// accepts connections and never answers, and one that answers a byte a second. Each run is
// timed once with the web client's own time limits; bench/app/dead_site.sh prints the times
// against the limits and how many rows show the failure line.
#include <benchmark/benchmark.h>

#include "app/price_quote_dlg.h"
#include "catalogue/categories.h"
#include "net/search_worker.h"
#include "headless/headless_controls.h"
#include "headless/headless_ui_thread.h"
#include "res/resource.h"
#include "tests/support/scripted_site.h"

namespace {

void SearchAllAgainst(benchmark::State& state, CScriptedSite::EAnswer answer) {
  CScriptedSite site;
  site.SetOtherwise(CScriptedSite::Failing(answer));
  CHeadlessUiThread ui;
  CHeadlessControls controls;
  CPriceQuoteDlg dlg(controls, ui, site.Host());
  dlg.OnInitDialog();
  for (auto _ : state) {
    dlg.OnControlEvent(IDC_SEARCH_ALL, EControlEvent::Clicked);
    ui.RunUntil([&] { return !dlg.IsBusy(); });
  }
  int failed = 0;
  for (int c = 0; c < kCategoryCount; ++c)
    if (controls.ComboGetCount(g_iProductComboID[c]) > 0 &&
        controls.ComboGetLBText(g_iProductComboID[c], 0) != DoneStatusLine())
      ++failed;
  state.counters["rows_not_done"] = failed;
  dlg.OnCancel();
}

void BM_SearchAllSilentSite(benchmark::State& state) {
  SearchAllAgainst(state, CScriptedSite::EAnswer::kSilent);
}
BENCHMARK(BM_SearchAllSilentSite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_SearchAllDrippingSite(benchmark::State& state) {
  SearchAllAgainst(state, CScriptedSite::EAnswer::kDrip);
}
BENCHMARK(BM_SearchAllDrippingSite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
