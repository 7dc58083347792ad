// What recording the price history costs: a search over all 14 categories of the bundled site
// without a history, with one (what the user waits for), and with one waited for until the run
// is written; and a year of daily searches, simulated with the site's price epochs (prices
// moving every day, or every week): the file it leaves, what a run writes, and a headless run
// with that file against one without a history.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>
#include <filesystem>
#include <memory>
#include <string>

#include "app/headless_runner.h"
#include "app/history_lines.h"
#include "catalogue/categories.h"
#include "history/history_recorder.h"
#include "res/resource.h"
#include "site/price_site.h"
#include "tests/support/headless_dialog.h"
#include "tests/support/running_site.h"

namespace {

std::string TempFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "pelk-history-bench-XXXXXX").string();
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
  for (int c = 0; c < kCategoryCount; ++c) {
    run.wholeCategories.push_back(c);
    for (int i : catalogue.CategoryProducts(c)) {
      const CSiteProduct& product = catalogue.Products()[i];
      CObservedProduct seen = ObservedProductOf(c, product.link, catalogue.EntryText(product, 0));
      if (seen.price > 0) run.products.push_back(std::move(seen));
    }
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

// What a year of daily search-alls leaves and costs. Day d's run is every product of the
// catalogue as its list page shows it at epoch d / daysPerEpoch, every category read whole,
// at the time an injected clock gives for day d (noon, a few minutes later each day). Prints
// the file's size, its products and changes, the bytes a run writes (file and journal, over
// the year and over its last 30 days), one product's history looked up (median of 5), and
// then, with that year's file, a headless search-all of the bundled site (opening the file,
// recording, closing) against one without a history: medians of 7 each, alternating, and
// their ratio; in this process (run_) and as the program itself, start to exit (program_).

// The bytes this process has handed to write calls so far.
std::int64_t BytesWritten() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::int64_t value = 0;
  while (io >> key >> value)
    if (key == "wchar:") return value;
  return 0;
}

CObservedRun DayRun(const CSiteCatalogue& catalogue, int epoch, std::int64_t time) {
  CObservedRun run(time, {});
  for (int c = 0; c < kCategoryCount; ++c) {
    run.wholeCategories.push_back(c);
    for (int i : catalogue.CategoryProducts(c)) {
      const CSiteProduct& product = catalogue.Products()[i];
      CObservedProduct seen =
          ObservedProductOf(c, product.link, catalogue.EntryText(product, epoch));
      if (seen.price > 0) run.products.push_back(std::move(seen));
    }
  }
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One headless search-all, in milliseconds; with a history when `path` is not empty.
double HeadlessSearchAll(const std::string& path, std::int64_t now) {
  const auto start = std::chrono::steady_clock::now();
  {
    std::unique_ptr<CHistoryRecorder> recorder;
    if (!path.empty()) recorder = std::make_unique<CHistoryRecorder>(path, [now] { return now; });
    std::istringstream script("search-all\n");
    std::ostringstream out, err;
    (void)RunHeadlessScript(script, RunningSite().Host(), out, err, recorder.get());
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The same as a program of its own: `pelk --headless` with the script on standard input, from
// start to exit.
double ProgramSearchAll(const std::string& folder, const std::string& historyOption) {
  const std::string pelk =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../../pelk/pelk").string();
  const std::string command = "echo search-all | '" + pelk + "' --headless --site " +
                              RunningSite().Host() + " " + historyOption + " >/dev/null 2>'" +
                              folder + "/err.txt'";
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void BM_YearOfDailyRuns(benchmark::State& state) {
  const int daysPerEpoch = static_cast<int>(state.range(0));
  const CSiteCatalogue& catalogue = RunningSite().Catalogue();
  constexpr std::int64_t kFirstNoon = 1767268800;
  auto clock = [](int day) { return kFirstNoon + day * 86400LL + day * 97LL; };
  for (auto _ : state) {
    const std::string folder = TempFolder();
    const std::string path = folder + "/prices.sqlite3";
    std::int64_t written = 0, writtenLate = 0;
    {
      auto history = CPriceHistory::Open(path, CPriceHistory::EAccess::ReadWrite);
      for (int day = 0; history && day < 365; ++day) {
        const CObservedRun run = DayRun(catalogue, day / daysPerEpoch, clock(day));
        const std::int64_t before = BytesWritten();
        if (!history.Value()->Record(run)) state.SkipWithError("a run was not stored");
        const std::int64_t bytes = BytesWritten() - before;
        written += bytes;
        if (day >= 335) writtenLate += bytes;
      }
      if (history) {
        state.counters["products"] = static_cast<double>(history.Value()->CountProducts().Value());
        state.counters["changes"] = static_cast<double>(history.Value()->CountChanges().Value());
      }
    }
    {  // what the chart and the tooltip ask: one product's history, through a reader
      auto reader = CPriceHistory::Open(path, CPriceHistory::EAccess::ReadOnly);
      const std::string link = catalogue.Products()[catalogue.CategoryProducts(3).front()].link;
      std::vector<double> lookUps;
      for (int i = 0; reader && i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!reader.Value()->History(link)) state.SkipWithError("a look-up failed");
        lookUps.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
      }
      if (!lookUps.empty()) state.counters["lookup_ms"] = Median(lookUps);
    }
    state.counters["MiB"] =
        static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    state.counters["KiB_per_run"] = static_cast<double>(written) / 365 / 1024;
    state.counters["KiB_per_run_last30"] = static_cast<double>(writtenLate) / 30 / 1024;

    // The headless runs, at the year's last epoch, one day after its last run.
    const int epoch = RunningSite().Epoch();
    RunningSite().SetEpoch(365 / daysPerEpoch);
    const std::string copy = folder + "/copy.sqlite3";
    std::vector<double> without, with, programWithout, programWith;
    (void)HeadlessSearchAll("", clock(365));  // warms the site's pages and the connections
    for (int i = 0; i < 7; ++i) {
      std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
      without.push_back(HeadlessSearchAll("", clock(365)));
      with.push_back(HeadlessSearchAll(copy, clock(365)));
      std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
      programWithout.push_back(ProgramSearchAll(folder, "--no-history"));
      programWith.push_back(ProgramSearchAll(folder, "--history '" + copy + "'"));
    }
    RunningSite().SetEpoch(epoch);
    state.counters["run_ms"] = Median(without);
    state.counters["run_history_ms"] = Median(with);
    state.counters["run_ratio"] = Median(with) / Median(without);
    state.counters["program_ms"] = Median(programWithout);
    state.counters["program_history_ms"] = Median(programWith);
    state.counters["program_ratio"] = Median(programWith) / Median(programWithout);
    std::filesystem::remove_all(folder);
  }
}
BENCHMARK(BM_YearOfDailyRuns)->Arg(1)->Arg(7)->Unit(benchmark::kSecond)->Iterations(1);

// One product's history looked up in a file of one year of daily search-alls and in one of ten
// years, whose last year is that same year and whose nine years before hold as many other
// products (each year's catalogue under links of their own, as products come and go): the same
// look-up, the same changes, a file ten times the size. Prices move every week (epoch = week).
// CPU time of the reading thread per look-up, medians of 201 alternating, and their ratio;
// another product that lived the whole ten years (its changes ten times as many) beside it.
// The files are built on a memory file system where there is one: what is timed is reading.

double ThreadCpuMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Years of daily runs into `path`: the last year's products under their own links, those of
// the years before under links of that year; one product under its own link all along.
void BuildYears(const std::string& path, int years, const std::string& always) {
  const CSiteCatalogue& catalogue = RunningSite().Catalogue();
  constexpr std::int64_t kFirstNoon = 1767268800;
  auto history = CPriceHistory::Open(path, CPriceHistory::EAccess::ReadWrite);
  const int days = 365 * years;
  for (int day = 0; history && day < days; ++day) {
    const int yearsBeforeLast = (days - 1 - day) / 365;
    CObservedRun run = DayRun(catalogue, day / 7, kFirstNoon + day * 86400LL);
    for (CObservedProduct& product : run.products)
      if (yearsBeforeLast > 0) product.link += "&year=" + std::to_string(yearsBeforeLast);
    CObservedProduct lasting = run.products.front();
    lasting.link = always;
    lasting.price = 10000 + (day / 7) % 13 * 100;
    run.products.push_back(lasting);
    (void)history.Value()->Record(run);
  }
}

void BM_LookUpTenYearsAgainstOne(benchmark::State& state) {
  const CSiteCatalogue& catalogue = RunningSite().Catalogue();
  const std::string link = catalogue.Products()[catalogue.CategoryProducts(3).front()].link;
  const std::string always = "/price_info.php?pcode=lasting";
  const std::string memory = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "";
  std::string pattern =
      ((memory.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(memory)) /
       "pelk-history-bench-XXXXXX")
          .string();
  const std::string folder = mkdtemp(pattern.data()) ? pattern : "";
  BuildYears(folder + "/one.sqlite3", 1, always);
  BuildYears(folder + "/ten.sqlite3", 10, always);
  auto one = CPriceHistory::Open(folder + "/one.sqlite3", CPriceHistory::EAccess::ReadOnly);
  auto ten = CPriceHistory::Open(folder + "/ten.sqlite3", CPriceHistory::EAccess::ReadOnly);
  if (!one || !ten) state.SkipWithError("a file did not open");
  std::vector<double> inOne, inTen, lastingInTen;
  std::size_t changes = 0;
  for (auto _ : state) {
    for (int i = 0; one && ten && i < 201; ++i) {
      double start = ThreadCpuMicroseconds();
      auto a = one.Value()->History(link);
      inOne.push_back(ThreadCpuMicroseconds() - start);
      start = ThreadCpuMicroseconds();
      auto b = ten.Value()->History(link);
      inTen.push_back(ThreadCpuMicroseconds() - start);
      start = ThreadCpuMicroseconds();
      auto c = ten.Value()->History(always);
      lastingInTen.push_back(ThreadCpuMicroseconds() - start);
      if (!a || !a.Value() || !b || !b.Value() || !c || !c.Value() ||
          a.Value()->changes.size() != b.Value()->changes.size()) {
        state.SkipWithError("the look-ups differ");
        break;
      }
      changes = a.Value()->changes.size();
    }
  }
  state.counters["changes"] = static_cast<double>(changes);
  state.counters["one_year_us"] = Median(inOne);
  state.counters["ten_years_us"] = Median(inTen);
  state.counters["ratio"] = Median(inTen) / Median(inOne);
  state.counters["lasting_ten_years_us"] = Median(lastingInTen);
  state.counters["one_year_MiB"] =
      static_cast<double>(std::filesystem::file_size(folder + "/one.sqlite3")) / 1048576.0;
  state.counters["ten_years_MiB"] =
      static_cast<double>(std::filesystem::file_size(folder + "/ten.sqlite3")) / 1048576.0;
  one = CError{EErrorKind::Io, ""};
  ten = CError{EErrorKind::Io, ""};
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LookUpTenYearsAgainstOne)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
