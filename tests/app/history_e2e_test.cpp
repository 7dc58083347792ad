// Price history end to end: headless runs against the bundled site at later and later price
// epochs, one simulated day apart, build a history whose every line the site's catalogue
// predicts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "app/headless_runner.h"
#include "app/history_lines.h"
#include "catalogue/categories.h"
#include "state/search_state.h"
#include "history/history_recorder.h"
#include "net/search_worker.h"
#include "platform/text/cp949.h"
#include "res/resource.h"
#include "site/price_site.h"
#include "tests/support/headless_dialog.h"

namespace {

constexpr int kCategory = 3;
constexpr int kEpochs = 6;
// Noon (UTC) of 2026-01-01: the local date is that day in every time zone from -11 to +11 hours.
constexpr std::int64_t kFirstDay = 1767268800;
constexpr std::int64_t kDay = 86400;

std::string Date(int epoch) {
  char text[32];
  std::snprintf(text, sizeof text, "2026-01-%02d", 1 + epoch);
  return text;
}

class HistoryE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_site.Start());
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pelk-history-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    m_path = (m_dir / "prices.sqlite3").string();
    ChooseProduct();
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  // The first product of the category whose price moves over the epochs, and where it stands.
  void ChooseProduct() {
    const CSiteCatalogue& catalogue = m_site.Catalogue();
    const std::vector<int> order = catalogue.ListOrder(kCategory, 0, false, 0);
    for (size_t i = 0; i < order.size(); ++i) {
      const CSiteProduct& product = catalogue.Products()[order[i]];
      if (!product.HasVendors() || product.offers.size() > 999) continue;
      std::vector<int> prices;
      for (int e = 0; e < kEpochs; ++e) prices.push_back(catalogue.LowestPrice(product, e));
      if (prices.front() == prices.back()) continue;
      m_product = &product;
      m_position = static_cast<int>(i) + 1;
      m_prices = prices;
      return;
    }
    FAIL() << "no product whose price moves";
  }

  // The script run at each epoch, one day later each time, with the clock the recorder reads.
  int RunAt(int epoch, const std::string& script, std::string& out, std::string& err) {
    m_site.SetEpoch(epoch);
    m_now = kFirstDay + epoch * kDay;
    CHistoryRecorder recorder(m_path, [this] { return m_now; });
    std::istringstream in(script);
    std::ostringstream printed, errors;
    const int status = RunHeadlessScript(in, m_site.Host(), printed, errors, &recorder);
    out = printed.str();
    err = errors.str();
    return status;
  }

  // What the history must say of the product: a line per change of its lowest price.
  std::string ExpectedLines(int row) const {
    std::ostringstream lines;
    const std::string vendors = std::to_string(m_product->offers.size());
    int lowestEpoch = 0;
    for (int e = 0; e < kEpochs; ++e) {
      if (e > 0 && m_prices[e] == m_prices[e - 1]) continue;
      lines << "history\t" << row << '\t' << Date(e) << '\t' << m_prices[e] << '\t' << vendors
            << '\n';
      if (m_prices[e] <= m_prices[lowestEpoch]) lowestEpoch = e;
    }
    lines << "lowest\t" << row << '\t' << m_prices[lowestEpoch] << '\t' << Date(lowestEpoch)
          << '\n';
    return lines.str();
  }

  CPriceSite m_site;
  std::filesystem::path m_dir;
  std::string m_path;
  std::int64_t m_now = 0;
  const CSiteProduct* m_product = nullptr;
  int m_position = 0;
  std::vector<int> m_prices;
};

TEST_F(HistoryE2eTest, RunsOverEpochsGiveEveryChangeOfAPick) {
  std::string out, err;
  for (int e = 0; e + 1 < kEpochs; ++e) ASSERT_EQ(RunAt(e, "search 3\n", out, err), 0) << err;
  const std::string pick = "pick 3 " + std::to_string(m_position) + "\n";
  // Nothing picked in row 4: nothing printed, and no error.
  ASSERT_EQ(RunAt(kEpochs - 1, "search 3\n" + pick + "history 3\nhistory 4\n", out, err), 0) << err;
  EXPECT_EQ(out, ExpectedLines(3));
  EXPECT_EQ(err, "");

  // The command line asks by the link and prints the same lines.
  std::ostringstream printed, errors;
  EXPECT_EQ(RunHistoryCommand({"--history", m_path, m_product->link}, printed, errors), 0);
  EXPECT_EQ(printed.str(), ExpectedLines(kCategory));
  EXPECT_EQ(RunHistoryCommand({"--history", m_path, "/no/such/product"}, printed, errors), 1);
  // The page's site-relative form, and the address `info` prints, name it too.
  const std::string given[] = {"." + m_product->link, "http://" + m_site.Host() + m_product->link};
  for (const std::string& link : given) {
    std::ostringstream same;
    EXPECT_EQ(RunHistoryCommand({"--history", m_path, link}, same, errors), 0) << link;
    EXPECT_EQ(same.str(), ExpectedLines(kCategory)) << link;
  }
}

// A product of the row whose price at epochs 0, 1, 2 has its low in the middle, and those three
// prices.
struct CDip {
  const CSiteProduct* product = nullptr;
  int prices[3] = {};
};

CDip FindDip(const CSiteCatalogue& catalogue) {
  for (int i : catalogue.ListOrder(kCategory, 0, false, 0)) {
    const CSiteProduct& product = catalogue.Products()[i];
    if (!product.HasVendors() || product.offers.size() > 999) continue;
    CDip dip{&product,
             {catalogue.LowestPrice(product, 0), catalogue.LowestPrice(product, 1),
              catalogue.LowestPrice(product, 2)}};
    if (dip.prices[1] < dip.prices[0] && dip.prices[1] < dip.prices[2]) return dip;
  }
  return {};
}

class HistoryOrderTest : public HistoryE2eTest {
 protected:
  void SetUp() override {
    HistoryE2eTest::SetUp();
    m_dip = FindDip(m_site.Catalogue());
    ASSERT_TRUE(m_dip.product) << "no product whose price dips";
  }

  // The row's whole list as the program records it at `epoch`, begun at `time`.
  CObservedRun RowAt(int epoch, std::int64_t time) const {
    const CSiteCatalogue& catalogue = m_site.Catalogue();
    CObservedRun run(time, {}, {kCategory});
    for (int i : catalogue.CategoryProducts(kCategory)) {
      const CSiteProduct& product = catalogue.Products()[i];
      CObservedProduct seen =
          ObservedProductOf(kCategory, product.link, catalogue.EntryText(product, epoch));
      if (seen.price > 0) run.products.push_back(std::move(seen));
    }
    return run;
  }

  std::string Printed() const {
    std::ostringstream printed, errors;
    EXPECT_EQ(RunHistoryCommand({"--history", m_path, m_dip.product->link}, printed, errors), 0)
        << errors.str();
    return printed.str();
  }

  // "history 3 DATE PRICE VENDORS" for each (date, epoch's price), then "lowest 3 PRICE DATE".
  std::string Lines(const std::vector<std::pair<std::string, int>>& changes,
                    const std::pair<std::string, int>& lowest) const {
    const std::string vendors = std::to_string(m_dip.product->offers.size());
    std::string lines;
    for (const auto& [date, epoch] : changes)
      lines += "history\t3\t" + date + "\t" + std::to_string(m_dip.prices[epoch]) + "\t" + vendors +
               "\n";
    return lines + "lowest\t3\t" + std::to_string(m_dip.prices[lowest.second]) + "\t" +
           lowest.first + "\n";
  }

  CDip m_dip;
};

// Two recorders on one file: a run begun on day 2 at epoch 1 ends after one begun a minute later
// at epoch 2. Both keep what they saw, in the order they began.
TEST_F(HistoryOrderTest, TwoRecordersWhoseCommitsCross) {
  std::int64_t slowClock = kFirstDay, quickClock = kFirstDay;
  CHistoryRecorder slow(m_path, [&slowClock] { return slowClock; });
  CHistoryRecorder quick(m_path, [&quickClock] { return quickClock; });
  slow.Submit(RowAt(0, slow.Now()));
  slow.Flush();
  slowClock = kFirstDay + kDay;
  const std::int64_t slowBegan = slow.Now();
  quickClock = kFirstDay + kDay + 60;
  quick.Submit(RowAt(2, quick.Now()));
  quick.Flush();
  slowClock += 600;
  slow.Submit(RowAt(1, slowBegan));
  slow.Flush();
  EXPECT_EQ(Printed(),
            Lines({{"2026-01-01", 0}, {"2026-01-02", 1}, {"2026-01-02", 2}}, {"2026-01-02", 1}));
}

// Three searches in one second, the price lowest in the middle: three changes, and that low.
TEST_F(HistoryOrderTest, ThreeRunsInOneSecond) {
  std::string out, err;
  for (int epoch = 0; epoch < 3; ++epoch) {
    m_site.SetEpoch(epoch);
    CHistoryRecorder recorder(m_path, [] { return kFirstDay; });
    std::istringstream in("search 3\n");
    std::ostringstream printed, errors;
    ASSERT_EQ(RunHeadlessScript(in, m_site.Host(), printed, errors, &recorder), 0) << errors.str();
  }
  EXPECT_EQ(Printed(),
            Lines({{"2026-01-01", 0}, {"2026-01-01", 1}, {"2026-01-01", 2}}, {"2026-01-01", 1}));
}

// A search under a clock far ahead (2060), then searches on the following days: those keep
// their days, and the one from the future takes its place before the first of them.
TEST_F(HistoryOrderTest, AClockFarAheadThenNormalRuns) {
  const std::pair<std::int64_t, int> runs[] = {
      {kFirstDay, 0}, {2840184000, 1}, {kFirstDay + kDay, 2}, {kFirstDay + 2 * kDay, 2}};
  for (const auto& [now, epoch] : runs) {
    m_site.SetEpoch(epoch);
    CHistoryRecorder recorder(m_path, [now] { return now; });
    std::istringstream in("search 3\n");
    std::ostringstream printed, errors;
    ASSERT_EQ(RunHeadlessScript(in, m_site.Host(), printed, errors, &recorder), 0) << errors.str();
  }
  EXPECT_EQ(Printed(),
            Lines({{"2026-01-01", 0}, {"2026-01-02", 1}, {"2026-01-02", 2}}, {"2026-01-02", 1}));
}

TEST(HistoryLinks, EveryFormOfALinkGivesItsStoredForm) {
  const std::pair<std::string, std::string> cases[] = {
      {"/price_info.php?pcode=7", "/price_info.php?pcode=7"},
      {"./price_info.php?pcode=7", "/price_info.php?pcode=7"},
      {"http://127.0.0.1:8080/price_info.php?pcode=7", "/price_info.php?pcode=7"},
      {"https://example.test/price_info.php?pcode=7", "/price_info.php?pcode=7"},
      {"http://127.0.0.1/price_info.php?pcode=%B0%A1", "/price_info.php?pcode=\xb0\xa1"},
  };
  for (const auto& [given, stored] : cases)
    EXPECT_EQ(HistoryLinkCandidates(given).front(), stored) << given;
}

// Another program holds the history locked while products are picked: each pick returns at
// once, and the marks of the picks at their lowest come once the lock is let go.
TEST_F(HistoryE2eTest, PicksDoNotWaitForAFileAnotherProgramHoldsLocked) {
  {
    auto history = CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadWrite);
    ASSERT_TRUE(history);
    ASSERT_TRUE(history.Value()->Record(
        {kFirstDay - kDay, {{kCategory, m_product->link, "", m_prices[0] + 1000, 1}}}));
  }
  m_now = kFirstDay;
  // The lock is let go long before a reader would give up.
  CHistoryRecorder recorder(
      m_path, [this] { return m_now; }, 10 * 60 * 1000);
  CHeadlessDialog dialog(m_site.Host());
  dialog.dlg.AttachHistory(&recorder);
  dialog.Event(g_searchButtonID[kCategory]);
  recorder.Flush();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(m_path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const int id = g_iProductComboID[kCategory];
  for (int pick = 0; pick < 8; ++pick) {
    dialog.controls.ComboSetCurSel(id, pick % 2 ? 1 : m_position);
    dialog.dlg.OnControlEvent(id, EControlEvent::SelChange);
  }
  ASSERT_EQ(g_iSelIndex[kCategory], 1);
  dialog.controls.ComboSetCurSel(id, m_position);
  dialog.dlg.OnControlEvent(id, EControlEvent::SelChange);
  dialog.ui.RunPending();
  const std::string lowest = Cp949FromUtf8("최근 최저가");
  EXPECT_EQ(dialog.controls.ComboMark(id).tooltip.find(lowest), std::string::npos);

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  recorder.WaitForLookUps();
  dialog.ui.RunPending();
  EXPECT_NE(dialog.controls.ComboMark(id).tooltip.find(lowest), std::string::npos);
  dialog.dlg.AttachHistory(nullptr);
}

// The run's rows and its done line come before the run is written: here another program holds
// the file locked until the row is done.
TEST_F(HistoryE2eTest, ARowIsDoneBeforeItsRunIsWritten) {
  m_now = kFirstDay;
  CHistoryRecorder recorder(
      m_path, [this] { return m_now; }, 10 * 60 * 1000);
  recorder.Flush();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(m_path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  CHeadlessDialog dialog(m_site.Host());
  dialog.dlg.AttachHistory(&recorder);
  dialog.Event(g_searchButtonID[kCategory]);
  EXPECT_EQ(dialog.controls.ComboGetLBText(g_iProductComboID[kCategory], 0), DoneStatusLine());
  EXPECT_GT(dialog.controls.ComboGetCount(g_iProductComboID[kCategory]), m_position);
  EXPECT_FALSE(recorder.FlushFor(std::chrono::milliseconds(0)));  // the run waits for the file
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  recorder.Flush();
  EXPECT_TRUE(recorder.History(m_product->link).Value());
  dialog.dlg.AttachHistory(nullptr);
}

// Another program holds the file locked when a script ends: the script says that it waits, and
// then why recording is off; the search itself was whole.
TEST_F(HistoryE2eTest, AScriptThatWaitsForALockedFileSaysSo) {
  m_now = kFirstDay;
  CHistoryRecorder recorder(
      m_path, [this] { return m_now; }, 3000);
  recorder.Flush();  // open: the lock below meets the run's write
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(m_path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::istringstream in("search 3\nshow\n");
  std::ostringstream printed, errors;
  EXPECT_EQ(RunHeadlessScript(in, m_site.Host(), printed, errors, &recorder), 0);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  const std::string err = errors.str();
  const std::string word = "pelk: 가격 변동 기록을 기다립니다 ...\n";
  ASSERT_EQ(err.substr(0, word.size()), word) << err;
  EXPECT_NE(err.find("price history is off", word.size()), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_NE(printed.str().find("combo\t3\t"), std::string::npos);
}

// A product of ten million won and more, whose entry reads "천만원 대": the history has the
// price its list page writes.
TEST_F(HistoryE2eTest, AProductOfTenMillionWonHasItsPriceInTheHistory) {
  const CSiteCatalogue& catalogue = m_site.Catalogue();
  const CSiteProduct* dear = nullptr;
  int category = 0;
  for (int c = 0; c < kCategoryCount && !dear; ++c)
    for (int i : catalogue.ListOrder(c, 0, false, 0)) {
      const CSiteProduct& product = catalogue.Products()[i];
      if (product.HasVendors() && product.offers.size() <= 999 &&
          catalogue.LowestPrice(product, 0) >= 10000000) {
        dear = &product;
        category = c;
        break;
      }
    }
  ASSERT_TRUE(dear) << "no product of ten million won";
  ASSERT_NE(catalogue.EntryText(*dear, 0).find(Cp949FromUtf8("천만원 대")), std::string::npos);
  std::string out, err;
  ASSERT_EQ(RunAt(0, "search " + std::to_string(category) + "\n", out, err), 0) << err;
  std::ostringstream printed, errors;
  ASSERT_EQ(RunHistoryCommand({"--history", m_path, dear->link}, printed, errors), 0)
      << errors.str();
  const std::string price = std::to_string(catalogue.LowestPrice(*dear, 0));
  const std::string vendors = std::to_string(dear->offers.size());
  const std::string row = std::to_string(category);
  EXPECT_EQ(printed.str(), "history\t" + row + "\t" + Date(0) + "\t" + price + "\t" + vendors +
                               "\n" + "lowest\t" + row + "\t" + price + "\t" + Date(0) + "\n");
}

// A history file that cannot be used: the search goes on in full, and one line says why.
TEST_F(HistoryE2eTest, AFileThatIsNotADatabaseTurnsRecordingOffWithOneLine) {
  std::ofstream(m_path) << "my notes\n";
  std::string out, err;
  const std::string script =
      "search 3\nsearch 4\npick 3 " + std::to_string(m_position) + "\nhistory 3\nshow\n";
  ASSERT_EQ(RunAt(0, script, out, err), 0);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("price history is off"), std::string::npos) << err;
  EXPECT_EQ(out.find("history\t"), std::string::npos);
  EXPECT_NE(out.find("combo\t4\t0\t"), std::string::npos);  // the second search ran in full
  std::ifstream in(m_path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "my notes\n");
}

}  // namespace
