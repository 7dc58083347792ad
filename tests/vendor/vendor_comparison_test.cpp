#include "vendor/vendor_comparison.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "state/quote_store.h"
#include "net/web_client.h"
#include "state/search_state.h"
#include "headless/headless_controls.h"
#include "headless/headless_ui_thread.h"
#include "platform/text/cp949.h"
#include "res/resource.h"
#include "catalogue/categories.h"
#include "tests/support/failure_of.h"

namespace {

struct COffer {
  std::string code, name, price;
};

// A product page as the site writes its vendor rows: the vendor's code in a link, its name in
// a cell, its price 63 bytes behind the end of the name.
std::string ProductPage(const std::vector<COffer>& offers) {
  std::string page = "<html><body><table>\n";
  for (const COffer& o : offers)
    page += "<tr><td><a href='?cmpny_c=" + o.code + "'>i</a></td><td width=80'>" + o.name + "<" +
            std::string(62, '-') + o.price + "</td></tr>\n";
  return page + "</table></body></html>\n";
}

}  // namespace

class VendorComparison : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("no_proxy", "*", 1); }

  void SetUp() override {
    ResetSearchState();
    m_store.AttachControls(m_controls, m_ui);
    m_controls.onMessageBox = [this](const std::string& text) { m_messages.push_back(text); };
    m_server.Get(R"(/p.+)", [this](const httplib::Request& req, httplib::Response& res) {
      ++m_fetches;
      std::lock_guard lock(m_pagesMutex);
      auto found = m_pages.find(req.path);  // as the site reads it: its escapes decoded
      if (found == m_pages.end()) {
        res.status = 404;
        return;
      }
      res.set_content(found->second, "text/html");
    });
    int port = m_server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    m_serverThread = std::thread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running()) std::this_thread::yield();
    ASSERT_TRUE(m_store.m_webClient.Connect("127.0.0.1:" + std::to_string(port)));

    SetPage("/p2", ProductPage({{"a1", "A", "100"}, {"b1", "B", "200"}, {"c1", "C", "50"}}));
    SetPage("/p5", ProductPage({{"b5", "B", "10"}, {"a5", "A", "1,020"}}));
    SetPage("/p9", ProductPage({{"a9", "A", "1"}, {"b9", "B", "1"}, {"b9", "B", "0"}}));
    for (int c : {2, 5, 9}) PickProduct(c, "/p" + std::to_string(c));
  }

  void TearDown() override {
    m_store.m_webClient.Close();  // ends its kept-alive connection, which the server waits for
    m_server.stop();
    m_serverThread.join();
  }

  // The product pages the server answers with; its threads read them while the test sets them.
  void SetPage(const std::string& path, const std::string& page) {
    std::lock_guard lock(m_pagesMutex);
    m_pages[path] = page;
  }

  void PickProduct(int c, const std::string& link) {
    g_iSelIndex[c] = 1;
    g_iSelCate[c] = c;
    g_iSelItem[c] = 4;
    m_store.m_strProductLink[c][4] = link;
  }

  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int r = 0; r < m_controls.ListGetItemCount(IDC_VENDOR_LIST); ++r)
      rows.push_back(m_controls.ListGetItemText(IDC_VENDOR_LIST, r, 0) + " " +
                     Utf8FromCp949(m_controls.ListGetItemText(IDC_VENDOR_LIST, r, 1)));
    return rows;
  }

  CHeadlessControls m_controls;
  CHeadlessUiThread m_ui;
  CWebClient m_webClient;
  CQuoteStore m_store{m_webClient};
  httplib::Server m_server;
  std::thread m_serverThread;
  std::mutex m_pagesMutex;
  std::map<std::string, std::string> m_pages;
  std::atomic<int> m_fetches{0};
  std::vector<std::string> m_messages;
};

TEST_F(VendorComparison, ListsTheVendorsOfEveryPickedPartInRowOrder) {
  EXPECT_TRUE(RunVendorComparison(m_store));
  EXPECT_TRUE(RunVendorComparison(m_store));  // the same again, not doubled
  ASSERT_EQ(m_store.GetDBCount(), 3);
  EXPECT_EQ(m_store.GetVendorList(0).size(), 3u);              // row 2
  EXPECT_EQ(m_store.GetVendorList(1)[1].iPrice, 1020);         // row 5
  EXPECT_EQ(m_store.GetVendorList(2)[0].strCompanyAdr, "a9");  // row 9
  EXPECT_EQ(Rows(), (std::vector<std::string>{"B 210원", "A 1121원"}));
  EXPECT_EQ(g_strTrueCompany[0], "B");
  EXPECT_EQ(g_iTruePrice[1], 1121);
  EXPECT_EQ(g_strTrueCompany[2], "");
  CHeadlessControls::CProgress progress = m_controls.GetProgress(IDC_PROGRESS);
  EXPECT_EQ(progress.upper, 3);
  EXPECT_EQ(progress.pos, 3);
}

TEST_F(VendorComparison, RunsOnAnotherThreadThroughTheUserInterfaceThread) {
  std::atomic<bool> done{false};
  std::thread comparison([&] {
    EXPECT_TRUE(RunVendorComparison(m_store));
    done = true;
    m_ui.Wake();
  });
  m_ui.RunUntil([&] { return done.load(); });
  comparison.join();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"B 210원", "A 1121원"}));
}

TEST_F(VendorComparison, NothingPickedChangesNothing) {
  m_controls.ListInsertItem(IDC_VENDOR_LIST, 0, "old");
  g_strTrueCompany[0] = "old";
  for (int c : {2, 5, 9}) g_iSelIndex[c] = 0;
  EXPECT_TRUE(RunVendorComparison(m_store));
  EXPECT_EQ(m_fetches, 0);
  EXPECT_EQ(m_controls.ListGetItemCount(IDC_VENDOR_LIST), 1);
  EXPECT_EQ(g_strTrueCompany[0], "old");
}

TEST_F(VendorComparison, APartWithoutVendorsEmptiesTheResult) {
  EXPECT_TRUE(RunVendorComparison(m_store));
  SetPage("/p5", ProductPage({}));
  EXPECT_TRUE(RunVendorComparison(m_store));
  EXPECT_EQ(m_controls.ListGetItemCount(IDC_VENDOR_LIST), 0);
  EXPECT_EQ(g_strTrueCompany[0], "");
}

TEST_F(VendorComparison, AClosingWindowStopsIt) {
  m_ui.Shutdown();
  EXPECT_EQ(FailureOf(RunVendorComparison(m_store)), EErrorKind::Aborted);
  EXPECT_EQ(m_fetches, 0);
  EXPECT_EQ(m_store.GetDBCount(), 0);
}

// The comparison asks for a product's page as the browser's address does: a link with a blank
// goes out percent-encoded, which the site reads back as the link.
TEST_F(VendorComparison, ALinkWithABlankIsAskedForPercentEncoded) {
  SetPage("/p9 new", ProductPage({{"a9", "A", "1"}, {"b9", "B", "1"}}));
  PickProduct(kSoundCard, "/p9 new");
  EXPECT_TRUE(RunVendorComparison(m_store));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"B 211원", "A 1121원"}));
}

// A picked part whose page did not come leaves nothing to compare: no vendor is listed, in the
// window or the report, and a message says so; it does not pass for a part without vendors.
TEST_F(VendorComparison, APageThatDidNotComeFailsTheComparisonAndSaysSo) {
  EXPECT_TRUE(RunVendorComparison(m_store));
  ASSERT_FALSE(Rows().empty());
  PickProduct(kPower, "/p-gone");
  CResult<void> compared = RunVendorComparison(m_store);
  ASSERT_EQ(FailureOf(compared), EErrorKind::HttpStatus);
  EXPECT_NE(compared.Error().reason.find("/p-gone"), std::string::npos);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(g_strTrueCompany[0], "");
  EXPECT_EQ(m_messages, std::vector<std::string>{Cp949("제품 페이지를 받지 못했습니다.")});
}

// A product page that came but not whole would compare wrongly: the vendors behind the cut, and
// their offers, are missing. It fails the comparison as a page that did not come does.
TEST_F(VendorComparison, APageThatDidNotComeWholeFailsTheComparisonAndSaysSo) {
  const std::string page = ProductPage({{"b5", "B", "10"}, {"a5", "A", "1,020"}});
  // The cheapest offer of A stands past the page limit of 999,999 bytes.
  const std::string oversized =
      ProductPage({{"b5", "B", "10"}, {"a5", "A", "1,020"}}).substr(0, page.find("</table>")) +
      "<!--" + std::string(1000000, '-') + "-->" + ProductPage({{"a5", "A", "20"}}).substr(20);
  struct {
    const char* what;
    std::string page;
  } const cases[] = {
      {"stops before its end", page.substr(0, page.size() / 2 + 40)},
      {"cut at the page limit", oversized},
      {"a NUL inside", page.substr(0, 30) + '\0' + page.substr(30)},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    m_messages.clear();
    EXPECT_TRUE(RunVendorComparison(m_store));
    ASSERT_FALSE(Rows().empty());
    SetPage("/p5", each.page);
    CResult<void> compared = RunVendorComparison(m_store);
    ASSERT_EQ(FailureOf(compared), EErrorKind::NotWhole);
    EXPECT_NE(compared.Error().reason.find("/p5"), std::string::npos) << compared.Error().reason;
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(g_strTrueCompany[0], "");
    EXPECT_EQ(m_messages, std::vector<std::string>{Cp949("제품 페이지가 끝까지 오지 않았습니다.")});
    SetPage("/p5", page);
  }
}

// An empty page is a product that no vendor sells, as an empty list page is a list without
// products: nothing qualifies, and nothing failed.
TEST_F(VendorComparison, AnEmptyPageIsAProductWithoutVendors) {
  EXPECT_TRUE(RunVendorComparison(m_store));
  ASSERT_FALSE(Rows().empty());
  SetPage("/p5", "");
  EXPECT_TRUE(RunVendorComparison(m_store));
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(m_store.GetVendorList(1).size(), 0u);
  EXPECT_TRUE(m_messages.empty());
}

// "나눠 사기" in the window: each shop's row costs its parts and its fee, its tooltip names every
// part with its price there, a last row says what the plan saves against the cheapest shop that
// sells everything, or that none does; and then the empty vendor list says so and points to the
// plan.
TEST_F(VendorComparison, ThePlansRowsSayWhatEachShopSellsAndWhatTheSplitSaves) {
  const std::string won = Cp949("원");
  m_store.SetDeliveryTerms({100, 0});
  SetPage("/p2", ProductPage({{"a1", "A", "100"}, {"b1", "B", "200"}, {"c1", "C", "50"}}));
  struct {
    const char* what;
    std::vector<COffer> p5;
    std::string single, saving, vendorNote;
  } const cases[] = {
      // A 1221, B 310 with their fees; the plan: C 150, B 110.
      {"B sells all",
       {{"b5", "B", "10"}, {"a5", "A", "1,020"}},
       Cp949("한 곳(B)보다"),
       "50" + won,
       ""},
      {"no shop sells all",
       {{"d5", "D", "10"}},
       Cp949("모든 부품을 파는 곳 없음"),
       "",
       Cp949("나눠 사기 보기")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetPage("/p5", ProductPage(c.p5));
    ASSERT_TRUE(RunVendorComparison(m_store));
    const CSplitPlan& plan = m_store.GetSplitPlan();
    ASSERT_TRUE(plan.IsPlanned());
    ASSERT_EQ(m_controls.ListGetItemCount(IDC_SPLIT_LIST), static_cast<int>(plan.shops.size()) + 1);
    for (size_t s = 0; s < plan.shops.size(); ++s) {
      const int row = static_cast<int>(s);
      const CSplitShop& shop = plan.shops[s];
      EXPECT_EQ(m_controls.ListGetItemText(IDC_SPLIT_LIST, row, 2),
                std::to_string(shop.Total()) + won);
      const std::string tip = m_controls.ListItemTip(IDC_SPLIT_LIST, row);
      for (int k : shop.parts)
        EXPECT_NE(tip.find(CategoryName(plan.parts[k].nCategory) + " : " +
                           std::to_string(plan.parts[k].iPrice) + won),
                  std::string::npos)
            << Utf8FromCp949(tip);
      EXPECT_NE(tip.find(Cp949(" + 배송비 100원 = ")), std::string::npos) << Utf8FromCp949(tip);
    }
    const int last = static_cast<int>(plan.shops.size());
    EXPECT_EQ(m_controls.ListGetItemText(IDC_SPLIT_LIST, last, 0), Cp949("절약"));
    EXPECT_EQ(m_controls.ListGetItemText(IDC_SPLIT_LIST, last, 1), c.single);
    EXPECT_EQ(m_controls.ListGetItemText(IDC_SPLIT_LIST, last, 2), c.saving);
    const std::string note = m_controls.ListEmptyText(IDC_VENDOR_LIST);
    EXPECT_EQ(c.vendorNote.empty(), note.empty()) << Utf8FromCp949(note);
    EXPECT_NE(note.find(c.vendorNote), std::string::npos) << Utf8FromCp949(note);
  }
  // A comparison that lists vendors again takes the note away.
  SetPage("/p5", ProductPage({{"b5", "B", "10"}}));
  ASSERT_TRUE(RunVendorComparison(m_store));
  EXPECT_EQ(m_controls.ListEmptyText(IDC_VENDOR_LIST), "");
}
