// Search runs through the dialog against a site whose every page the test writes: the tables a
// run leaves, the inputs it works from, and pages that do not come.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/price_quote_dlg.h"
#include "app/search_state.h"
#include "catalogue/categories.h"
#include "catalogue/filter_lists.h"
#include "catalogue/sort_orders.h"
#include "net/search_worker.h"
#include "platform/headless/headless_controls.h"
#include "platform/headless/headless_ui_thread.h"
#include "platform/text/cp949.h"
#include "res/resource.h"
#include "tests/support/page_layout.h"
#include "tests/support/scripted_site.h"

namespace {

using page_layout::ProductRow;

std::string ListPage(const std::vector<ProductRow>& rows, const std::vector<bool>& linked = {}) {
  std::string html = page_layout::ListPageHead();
  for (size_t j = 0; j < rows.size(); ++j) {
    std::string row = page_layout::ProductRowHtml(rows[j]);
    if (j < linked.size() && !linked[j]) row.replace(row.find("href=\"."), 7, "href=\"");
    html += row;
  }
  return html + page_layout::ListPageTail();
}

ProductRow Row(const std::string& link, const std::string& spec, const std::string& name,
               const std::string& price = "10,000") {
  ProductRow row;
  row.link = link;
  row.spec = spec;
  row.name = name;
  row.price = price;
  return row;
}

// The first entry of the category's filter list that is a value, not a heading.
int FirstFilterValue(int c) {
  const std::vector<std::string>& entries = FilterList(c);
  for (size_t k = 1; k < entries.size(); ++k)
    if (!IsFilterHeading(entries[k])) return static_cast<int>(k);
  return -1;
}

class SearchRunTest : public testing::Test {
 protected:
  SearchRunTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelk-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    m_dir = pattern;
    m_oldDir = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);
    controls.onMessageBox = [this](const std::string& text) { messages.push_back(text); };
    controls.onOpenAddress = [this](const std::string& url) { opened.push_back(url); };
    dlg.OnInitDialog();
    // Every category has a page without products unless a test writes one.
    site.SetOtherwise({CScriptedSite::EAnswer::kPage, 200, ListPage({})});
  }
  ~SearchRunTest() override {
    dlg.OnCancel();
    std::filesystem::current_path(m_oldDir);
    std::filesystem::remove_all(m_dir);
  }

  void SetListPage(int c, const std::string& page) { site.SetPage(ListPagePath(c, 0), page); }
  void SetListAnswer(int c, CScriptedSite::CAnswer answer) {
    site.Set(ListPagePath(c, 0), std::move(answer));
  }

  void Event(int id, EControlEvent event = EControlEvent::Clicked) {
    dlg.OnControlEvent(id, event);
    ui.RunUntil([this] { return !dlg.IsBusy(); });
  }
  void Select(int id, int index) { controls.ComboSetCurSel(id, index); }
  void Pick(int c, int position) {
    Select(g_iProductComboID[c], position);
    Event(g_iProductComboID[c], EControlEvent::SelChange);
  }
  std::vector<std::string> Entries(int c) { return controls.ComboEntries(g_iProductComboID[c]); }

  std::filesystem::path m_dir, m_oldDir;
  CScriptedSite site;
  CHeadlessUiThread ui;
  CHeadlessControls controls;
  CPriceQuoteDlg dlg{controls, ui, site.Host()};
  std::vector<std::string> messages, opened;
};

// The run parses into pages it swaps with the tables; a record that has no link marker of its
// own must keep its own category's link and spec, not those another category left in the page.
TEST_F(SearchRunTest, ARecordWithoutALinkMarkerKeepsItsOwnCategorysLinkAndSpec) {
  const int k = FirstFilterValue(10);
  ASSERT_GT(k, 0);
  const std::string value = FilterList(10)[k];
  std::vector<ProductRow> speakers = {Row("/speaker-1", "A/" + value, "Speaker 1"),
                                      Row("/speaker-2", "B/" + value, "Speaker 2"),
                                      Row("/speaker-3", "C/" + value, "Speaker 3")};
  std::vector<ProductRow> mice = {Row("/mouse-1", "mouse", "Mouse 1"),
                                  Row("/mouse-2", "mouse", "Mouse 2"),
                                  Row("/mouse-3", "mouse", "Mouse 3")};
  SetListPage(10, ListPage(speakers));
  Event(g_iSearchButtonID[10]);
  SetListPage(12, ListPage(mice));
  Event(g_iSearchButtonID[12]);
  Event(g_iSearchButtonID[12]);
  speakers[1].name = "Speaker 2 renamed";
  SetListPage(10, ListPage(speakers, {true, false, true}));
  Select(g_iOptionComboID[10], k);
  Event(g_iSearchButtonID[10]);

  ASSERT_EQ(Entries(10).size(), 4u);  // its own spec passes the filter
  EXPECT_EQ(Entries(10)[2].substr(30), "Speaker 2 renamed");
  Pick(10, 2);
  EXPECT_EQ(controls.ComboGetLBText(IDC_PRODUCT_INFO, 0), "B/" + value + "/");
  Event(g_iInfoButtonID[10]);
  EXPECT_EQ(opened, std::vector<std::string>{site.Base() + "/speaker-2"});
}

// A filter or sort chosen after the load command, while its run reads the saved list and
// reaches the site, counts for the next run: the load lists every product and picks the saved
// one where it stands.
TEST_F(SearchRunTest, ChoicesMadeWhileARunGetsUnderWayCountForTheNextRun) {
  const int k = FirstFilterValue(0);
  ASSERT_GT(k, 0);
  const std::string value = FilterList(0)[k];
  SetListPage(0, ListPage({Row("/c1", "x/" + value, "CPU 1"), Row("/c2", "y/", "CPU 2"),
                           Row("/c3", "z/" + value, "CPU 3")}));
  Event(g_iSearchButtonID[0]);
  Pick(0, 3);
  Event(IDC_SAVE_LIST);

  dlg.OnControlEvent(IDC_LOAD_LIST, EControlEvent::Clicked);
  ASSERT_TRUE(dlg.IsBusy());
  Select(g_iOptionComboID[0], k);  // the run's first step has not run yet
  Select(IDC_SORT_COMBO, 4);
  ui.RunUntil([this] { return !dlg.IsBusy(); });

  ASSERT_EQ(Entries(0).size(), 4u);
  EXPECT_EQ(Entries(0)[2].substr(30), "CPU 2");
  EXPECT_EQ(controls.ComboGetCurSel(g_iProductComboID[0]), 3);
  EXPECT_EQ(Entries(0)[3].substr(30), "CPU 3" + K("  <변동 없음>"));
  EXPECT_EQ(g_bOptionOn[0], 0);
  std::vector<std::string> unsorted;
  for (int c = 0; c < kCategoryCount; ++c) unsorted.push_back(ListPagePath(c, 0));
  for (const std::string& target : site.Requests())
    EXPECT_NE(std::find(unsorted.begin(), unsorted.end(), target), unsorted.end()) << target;
}

// Pages that do not come end their rows with the not-fetched line, in any kind of run; a page
// that comes and holds no product keeps the done line (or the not-found line of a find).
TEST_F(SearchRunTest, APageThatDidNotComeEndsItsRowWithTheNotFetchedLine) {
  const std::string page = ListPage({Row("/p", "s/", "Product")});
  SetListAnswer(1, {CScriptedSite::EAnswer::kPage, 404, page});
  SetListAnswer(2, {CScriptedSite::EAnswer::kPage, 500, "server error"});
  SetListAnswer(3, {CScriptedSite::EAnswer::kPage, 200, ""});
  SetListAnswer(4, CScriptedSite::Failing(CScriptedSite::EAnswer::kClose));
  SetListPage(5, page);
  const std::vector<int> failed = {1, 2, 3, 4};
  struct {
    const char* what;
    int button;
    const std::string& emptyRow;
  } runs[] = {{"search all", IDC_SEARCH_ALL, DoneStatusLine()},
              {"find in all", IDC_FIND, NotFoundStatusLine()}};
  controls.SetEditText(IDC_KEYWORD, "nothing-is-called-this");
  for (const auto& run : runs) {
    SCOPED_TRACE(run.what);
    Event(run.button);
    for (int c : failed)
      EXPECT_EQ(Entries(c), std::vector<std::string>{NotFetchedStatusLine()}) << c;
    EXPECT_EQ(Entries(5).size(), 2u);
    EXPECT_EQ(Entries(0), std::vector<std::string>{run.emptyRow});
    std::vector<EErrorKind> kinds;
    for (const CError& why : dlg.TakeNotFetchedPages()) kinds.push_back(why.kind);
    EXPECT_EQ(kinds, (std::vector<EErrorKind>{EErrorKind::HttpStatus, EErrorKind::HttpStatus,
                                              EErrorKind::Broken, EErrorKind::Broken}));
  }
  EXPECT_TRUE(messages.empty());
}

// Once a page timed out, the site is taken for gone: the pages under way are dropped and no
// other page of the run is asked for, and every row says its page did not come.
TEST_F(SearchRunTest, AfterAPageTimedOutTheRestOfTheRunIsNotAskedFor) {
  site.SetOtherwise(CScriptedSite::Failing(CScriptedSite::EAnswer::kSilent));
  dlg.Store().m_webClient.SetTimeouts(5000, 300);
  Event(IDC_SEARCH_ALL);
  EXPECT_LE(site.Requests().size(), static_cast<size_t>(kMaxFetchesInFlight));
  for (int c = 0; c < kCategoryCount; ++c)
    EXPECT_EQ(Entries(c), std::vector<std::string>{NotFetchedStatusLine()}) << c;
  std::vector<CError> notFetched = dlg.TakeNotFetchedPages();
  ASSERT_EQ(notFetched.size(), static_cast<size_t>(kCategoryCount));
  EXPECT_EQ(notFetched[0].kind, EErrorKind::Timeout);
  EXPECT_TRUE(messages.empty());
}

// The marks follow the picks during a run: the first step clears the picks of the run's rows
// and their marks with them, before any page has come; a product a find run picks is marked as
// its row ends.
TEST_F(SearchRunTest, TheMarksFollowThePicksThatARunClearsAndMakes) {
  using EMark = CControls::EMark;
  auto mark = [this](int c) { return controls.ComboMark(g_iProductComboID[c]).mark; };
  SetListPage(0, ListPage({Row("/c", K("AMD(소켓AM2)/64비트/"), "CPU")}));
  SetListPage(1, ListPage({Row("/b", K("인텔(소켓775)/인텔 P965/"), "Board")}));
  Event(g_iSearchButtonID[0]);
  Event(g_iSearchButtonID[1]);
  Pick(0, 1);
  Pick(1, 1);
  ASSERT_EQ(mark(0), EMark::Conflict);

  SetListAnswer(0, CScriptedSite::Failing(CScriptedSite::EAnswer::kSilent));
  dlg.OnControlEvent(g_iSearchButtonID[0], EControlEvent::Clicked);
  ui.RunUntil([this] { return Entries(0) == std::vector<std::string>{FillingStatusLine()}; });
  ASSERT_TRUE(dlg.IsBusy());
  EXPECT_EQ(mark(0), EMark::None);
  EXPECT_EQ(mark(1), EMark::None);
  EXPECT_TRUE(dlg.CompatibilityFindings().empty());
  dlg.OnCancel();
}

// Fit-only narrows a find run like a filter: the keyword picks only among what is listed.
TEST_F(SearchRunTest, AFitOnlyFindPicksOnlyAmongTheFittingProducts) {
  SetListPage(1, ListPage({Row("/b", K("인텔(소켓775)/인텔 P965/"), "Board")}));
  SetListPage(0, ListPage({Row("/c1", K("인텔(소켓775)/64비트/"), "Core 1"),
                           Row("/c2", K("AMD(소켓AM2)/64비트/"), "Core 2"),
                           Row("/c3", K("인텔(소켓775)/64비트/"), "Other")}));
  Event(g_iSearchButtonID[1]);
  Pick(1, 1);
  controls.CheckSet(IDC_FIT_ONLY, true);
  controls.SetEditText(IDC_KEYWORD, "core");
  Select(IDC_FIND_CATEGORY, 1);
  Event(IDC_FIND);
  ASSERT_EQ(Entries(0).size(), 3u);
  EXPECT_EQ(Entries(0)[0], FitOnlyDoneStatusLine(1));
  EXPECT_EQ(Entries(0)[1].substr(30), "Core 1");
  EXPECT_EQ(Entries(0)[2].substr(30), "Other");
  EXPECT_EQ(controls.ComboGetCurSel(g_iProductComboID[0]), 1);  // not the AM2 "Core 2"
  EXPECT_TRUE(dlg.CompatibilityFindings().empty());
}

// A script can tell: it runs to its end, says which line's pages did not come and why, and
// exits with 3.
TEST_F(SearchRunTest, AHeadlessScriptWithAPageThatDidNotComeExitsWith3) {
  SetListAnswer(3, {CScriptedSite::EAnswer::kPage, 404, "gone"});
  std::istringstream script("search 2\nsearch 3\nshow\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunHeadlessScript(script, site.Host(), out, err), 3);
  EXPECT_EQ(err.str(), "line 2: " + site.Base() + ListPagePath(3, 0) + ": HTTP status 404\n");
  EXPECT_NE(out.str().find("total\t"), std::string::npos);  // the line after it ran

  std::istringstream fine("search 2\n");
  EXPECT_EQ(RunHeadlessScript(fine, site.Host(), out, err), 0);

  // A product page that the vendor comparison could not fetch counts as well.
  SetListPage(4, ListPage({Row("/gone", "s/", "Case")}));
  site.SetPage("/gone", "gone", 404);
  std::istringstream compare("search 4\npick 4 1\noutput\n");
  std::ostringstream compareErr;
  EXPECT_EQ(RunHeadlessScript(compare, site.Host(), out, compareErr), 3);
  EXPECT_EQ(compareErr.str(), "line 3: " + site.Base() + "/gone: HTTP status 404\n");
}

}  // namespace
