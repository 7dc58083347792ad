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
#include "state/search_state.h"
#include "history/history_recorder.h"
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
    std::string pattern = (std::filesystem::temp_directory_path() / "pelk-history-e2e-XXXXXX").string();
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
      lines << "history\t" << row << '\t' << Date(e) << '\t' << m_prices[e] << '\t' << vendors << '\n';
      if (m_prices[e] <= m_prices[lowestEpoch]) lowestEpoch = e;
    }
    lines << "lowest\t" << row << '\t' << m_prices[lowestEpoch] << '\t' << Date(lowestEpoch) << '\n';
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
  CHistoryRecorder recorder(m_path, [this] { return m_now; }, 10 * 60 * 1000);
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

// A history file that cannot be used: the search goes on in full, and one line says why.
TEST_F(HistoryE2eTest, AFileThatIsNotADatabaseTurnsRecordingOffWithOneLine) {
  std::ofstream(m_path) << "my notes\n";
  std::string out, err;
  const std::string script = "search 3\nsearch 4\npick 3 " + std::to_string(m_position) + "\nhistory 3\nshow\n";
  ASSERT_EQ(RunAt(0, script, out, err), 0);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("price history is off"), std::string::npos) << err;
  EXPECT_EQ(out.find("history\t"), std::string::npos);
  EXPECT_NE(out.find("combo\t4\t0\t"), std::string::npos);  // the second search ran in full
  std::ifstream in(m_path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "my notes\n");
}

}  // namespace
