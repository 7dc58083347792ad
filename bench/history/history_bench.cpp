// What recording the price history costs: a search over all 14 categories of the bundled site
// without a history, with one (what the user waits for), and with one waited for until the run
// is written; and the file a year of daily searches leaves, simulated with the site's price
// epochs (prices moving every day, or every week).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/history_lines.h"
#include "catalogue/categories.h"
#include "history/history_recorder.h"
#include "res/resource.h"
#include "site/price_site.h"
#include "tests/support/headless_dialog.h"
#include "tests/support/running_site.h"

namespace {

std::string TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pelk-history-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : "";
}

// Argument 0: no history; 1: recording; 2: recording, each run waited for until it is written.
void BM_SearchAll(benchmark::State& state) {
  const std::string folder = TempFolder();
  std::unique_ptr<CHistoryRecorder> recorder;
  if (state.range(0) > 0) recorder = std::make_unique<CHistoryRecorder>(folder + "/prices.sqlite3");
  CHeadlessDialog dialog(RunningSite().Host());
  dialog.dlg.AttachHistory(recorder.get());
  if (recorder) recorder->Flush();
  for (auto _ : state) {
    dialog.Event(IDC_SEARCH_ALL);
    if (state.range(0) == 2) recorder->Flush();
  }
  dialog.dlg.AttachHistory(nullptr);
  recorder.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SearchAll)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// What one search-all's products cost to store: all seen unchanged (argument 0) or all at a new
// price (1).
void BM_RecordRun(benchmark::State& state) {
  const CSiteCatalogue& catalogue = RunningSite().Catalogue();
  const std::string folder = TempFolder();
  auto history = CPriceHistory::Open(folder + "/prices.sqlite3", CPriceHistory::EAccess::ReadWrite);
  CObservedRun run{1767268800, {}};
  for (int c = 0; c < kCategoryCount; ++c)
    for (int i : catalogue.CategoryProducts(c)) {
      const CSiteProduct& product = catalogue.Products()[i];
      CObservedProduct seen = ObservedProductOf(c, product.strLink, catalogue.EntryText(product, 0));
      if (seen.price > 0) run.products.push_back(std::move(seen));
    }
  (void)history.Value()->Record(run);
  for (auto _ : state) {
    run.time += 86400;
    if (state.range(0) == 1)
      for (CObservedProduct& product : run.products) product.price += 10;
    if (!history.Value()->Record(run)) state.SkipWithError("a run was not stored");
  }
  state.counters["products"] = static_cast<double>(run.products.size());
  history = CError{EErrorKind::Io, ""};
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecordRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A year of daily search-alls: every listed product of the catalogue as its list page shows it
// on day d, at epoch d / daysPerEpoch. Prints the file's size and rows.
void BM_YearOfDailyRuns(benchmark::State& state) {
  const int daysPerEpoch = static_cast<int>(state.range(0));
  const CSiteCatalogue& catalogue = RunningSite().Catalogue();
  for (auto _ : state) {
    const std::string folder = TempFolder();
    const std::string path = folder + "/prices.sqlite3";
    {
      auto history = CPriceHistory::Open(path, CPriceHistory::EAccess::ReadWrite);
      for (int day = 0; history && day < 365; ++day) {
        CObservedRun run{1767268800 + day * 86400LL, {}};
        for (int c = 0; c < kCategoryCount; ++c)
          for (int i : catalogue.CategoryProducts(c)) {
            const CSiteProduct& product = catalogue.Products()[i];
            CObservedProduct seen =
                ObservedProductOf(c, product.strLink, catalogue.EntryText(product, day / daysPerEpoch));
            if (seen.price > 0) run.products.push_back(std::move(seen));
          }
        if (!history.Value()->Record(run)) state.SkipWithError("a run was not stored");
      }
      if (history) {
        state.counters["products"] = static_cast<double>(history.Value()->CountProducts().Value());
        state.counters["changes"] = static_cast<double>(history.Value()->CountChanges().Value());
      }
    }
    state.counters["MiB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    std::filesystem::remove_all(folder);
  }
}
BENCHMARK(BM_YearOfDailyRuns)->Arg(1)->Arg(7)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
