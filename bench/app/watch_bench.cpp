// "가격 알림": a watch of a list of 14 picks, one in every category, against the same search over
// all categories through the dialog, both on the bundled site without a price history.
// bench/app/watch.sh prints the ratio.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/headless_runner.h"
#include "app/watch_command.h"
#include "catalogue/categories.h"
#include "tests/support/running_site.h"

namespace {

CPriceSite& Site() { return RunningSite(); }

// save.pelk of 14 picks, in a folder of its own; its path.
const std::string& FourteenPartList() {
  static const std::string path = [] {
    std::string folder =
        (std::filesystem::temp_directory_path() / "pelk-watch-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return std::string();
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::string script = "search-all\n";
    for (int c = 0; c < kCategoryCount; ++c) script += "pick " + std::to_string(c) + " 1\n";
    std::istringstream in(script + "save-list\n");
    std::ostringstream out, err;
    const int status = RunHeadlessScript(in, Site().Host(), out, err);
    std::filesystem::current_path(before);
    return status == 0 ? folder + "/save.pelk" : std::string();
  }();
  return path;
}

bool Watch() {
  CWatchOptions options;
  options.list = FourteenPartList();
  std::ostringstream out, err;
  return RunWatch(options, Site().Host(), nullptr, out, err, {}) == kWatchTargetMet;
}

bool SearchAll() {
  std::istringstream in("search-all\n");
  std::ostringstream out, err;
  return RunHeadlessScript(in, Site().Host(), out, err) == 0;
}

// The two in turn, so that both meet the same load of a shared machine; each one's mean time
// per run as a counter (milliseconds), and their ratio.
void BM_WatchAgainstSearchAll(benchmark::State& state) {
  using CClock = std::chrono::steady_clock;
  CClock::duration watching{}, searching{};
  for (auto _ : state) {
    const CClock::time_point start = CClock::now();
    const bool watched = Watch();
    const CClock::time_point middle = CClock::now();
    const bool searched = SearchAll();
    searching += CClock::now() - middle;
    watching += middle - start;
    if (!watched || !searched) {
      state.SkipWithError(watched ? "the search failed" : "the watch failed");
      break;
    }
  }
  const double runs = static_cast<double>(state.iterations());
  const double watchMs = std::chrono::duration<double, std::milli>(watching).count() / runs;
  const double searchMs = std::chrono::duration<double, std::milli>(searching).count() / runs;
  state.counters["watch_ms"] = watchMs;
  state.counters["search_ms"] = searchMs;
  state.counters["ratio"] = watchMs / searchMs;
}
BENCHMARK(BM_WatchAgainstSearchAll)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
