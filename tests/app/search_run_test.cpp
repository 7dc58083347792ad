// Search runs through the dialog against a site whose every page the test writes: the tables a
// run leaves, the inputs it works from, and pages that do not come.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/price_quote_dlg.h"
#include "state/search_state.h"
#include "catalogue/categories.h"
#include "catalogue/filter_lists.h"
#include "catalogue/sort_orders.h"
#include "net/search_worker.h"
#include "headless/headless_controls.h"
#include "headless/headless_ui_thread.h"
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

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
  Event(g_searchButtonID[10]);
  SetListPage(12, ListPage(mice));
  Event(g_searchButtonID[12]);
  Event(g_searchButtonID[12]);
  speakers[1].name = "Speaker 2 renamed";
  SetListPage(10, ListPage(speakers, {true, false, true}));
  Select(g_iOptionComboID[10], k);
  Event(g_searchButtonID[10]);

  ASSERT_EQ(Entries(10).size(), 4u);  // its own spec passes the filter
  EXPECT_EQ(Entries(10)[2].substr(30), "Speaker 2 renamed");
  Pick(10, 2);
  EXPECT_EQ(controls.ComboGetLBText(IDC_PRODUCT_INFO, 0), "B/" + value + "/");
  Event(g_infoButtonID[10]);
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
  Event(g_searchButtonID[0]);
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
  EXPECT_EQ(Entries(0)[3].substr(30), "CPU 3" + Cp949("  <변동 없음>"));
  EXPECT_EQ(g_bOptionOn[0], 0);
  std::vector<std::string> unsorted;
  for (int c = 0; c < kCategoryCount; ++c) unsorted.push_back(ListPagePath(c, 0));
  for (const std::string& target : site.Requests())
    EXPECT_NE(std::find(unsorted.begin(), unsorted.end(), target), unsorted.end()) << target;
}

// Pages that do not come end their rows with the not-fetched line, in any kind of run; a page
// that comes and holds no product, also one that comes without a body, keeps the done line (or
// the not-found line of a find).
TEST_F(SearchRunTest, APageThatDidNotComeEndsItsRowWithTheNotFetchedLine) {
  const std::string page = ListPage({Row("/p", "s/", "Product")});
  SetListAnswer(1, {CScriptedSite::EAnswer::kPage, 404, page});
  SetListAnswer(2, {CScriptedSite::EAnswer::kPage, 500, "server error"});
  SetListAnswer(3, {CScriptedSite::EAnswer::kPage, 200, ""});
  SetListAnswer(4, CScriptedSite::Failing(CScriptedSite::EAnswer::kClose));
  SetListPage(5, page);
  const std::vector<int> failed = {1, 2, 4};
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
    EXPECT_EQ(Entries(3), std::vector<std::string>{run.emptyRow});
    std::vector<EErrorKind> kinds;
    for (const CError& why : dlg.TakeNotFetchedPages()) kinds.push_back(why.kind);
    EXPECT_EQ(kinds, (std::vector<EErrorKind>{EErrorKind::HttpStatus, EErrorKind::HttpStatus,
                                              EErrorKind::Broken}));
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
  SetListPage(0, ListPage({Row("/c", Cp949("AMD(소켓AM2)/64비트/"), "CPU")}));
  SetListPage(1, ListPage({Row("/b", Cp949("인텔(소켓775)/인텔 P965/"), "Board")}));
  Event(g_searchButtonID[0]);
  Event(g_searchButtonID[1]);
  Pick(0, 1);
  Pick(1, 1);
  ASSERT_EQ(mark(0), EMark::Conflict);

  SetListAnswer(0, CScriptedSite::Failing(CScriptedSite::EAnswer::kSilent));
  dlg.OnControlEvent(g_searchButtonID[0], EControlEvent::Clicked);
  ui.RunUntil([this] { return Entries(0) == std::vector<std::string>{FillingStatusLine()}; });
  ASSERT_TRUE(dlg.IsBusy());
  EXPECT_NE(mark(0), EMark::Conflict);  // what is left is the build's lack of a CPU
  EXPECT_EQ(mark(1), EMark::None);
  EXPECT_TRUE(dlg.CompatibilityFindings().empty());
  dlg.OnCancel();
}

// Fit-only narrows a find run like a filter: the keyword picks only among what is listed.
TEST_F(SearchRunTest, AFitOnlyFindPicksOnlyAmongTheFittingProducts) {
  SetListPage(1, ListPage({Row("/b", Cp949("인텔(소켓775)/인텔 P965/"), "Board")}));
  SetListPage(0, ListPage({Row("/c1", Cp949("인텔(소켓775)/64비트/"), "Core 1"),
                           Row("/c2", Cp949("AMD(소켓AM2)/64비트/"), "Core 2"),
                           Row("/c3", Cp949("인텔(소켓775)/64비트/"), "Other")}));
  Event(g_searchButtonID[1]);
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
  EXPECT_EQ(err.str(), "pelk: line 2: " + site.Base() + ListPagePath(3, 0) + ": HTTP status 404\n");
  EXPECT_NE(out.str().find("total\t"), std::string::npos);  // the line after it ran

  std::istringstream fine("search 2\n");
  EXPECT_EQ(RunHeadlessScript(fine, site.Host(), out, err), 0);

  // A product page that the vendor comparison could not fetch counts as well.
  SetListPage(4, ListPage({Row("/gone", "s/", "Case")}));
  site.SetPage("/gone", "gone", 404);
  std::istringstream compare("search 4\npick 4 1\noutput\n");
  std::ostringstream compareErr;
  EXPECT_EQ(RunHeadlessScript(compare, site.Host(), out, compareErr), 3);
  EXPECT_EQ(compareErr.str(), "pelk: line 3: " + site.Base() + "/gone: HTTP status 404\n");
}

// A list page that stops before its end keeps the products it gave under the not-whole line,
// and the host hears of it; a whole page, also an empty one, keeps the done line.
TEST_F(SearchRunTest, AListPageThatStopsBeforeItsEndKeepsItsProductsAndSaysSo) {
  const std::string head = page_layout::ListPageHead();
  const std::string row1 = page_layout::ProductRowHtml(Row("/p1", "s/", "Product 1"));
  const std::string row2 = page_layout::ProductRowHtml(Row("/p2", "s/", "Product 2"));
  const std::string tail = page_layout::ListPageTail();
  struct {
    const char* what;
    std::string page;
    size_t products;
    bool whole;
  } cases[] = {
      {"whole", head + row1 + row2 + tail, 2, true},
      {"whole and empty", head + tail, 0, true},
      {"end tag in capitals and blanks behind it", head + row1 + "</BODY></HTML>\r\n \t\n", 1,
       true},
      {"no end", head + row1 + row2, 2, false},
      {"stops inside a row", head + row1 + row2.substr(0, row2.size() / 2), 1, false},
      {"stops inside the end tag", head + row1 + row2 + tail.substr(0, tail.size() - 3), 2, false},
      {"end tag before a last row", head + row1 + tail + row2, 2, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    SetListPage(6, each.page);
    Event(g_searchButtonID[6]);
    const std::vector<std::string> entries = Entries(6);
    ASSERT_EQ(entries.size(), each.products + 1);
    EXPECT_EQ(entries[0], each.whole ? DoneStatusLine() : NotWholeStatusLine());
    if (each.products > 0) {
      EXPECT_EQ(entries[1].substr(30), "Product 1");
    }
    std::vector<CError> heard = dlg.TakeNotFetchedPages();
    ASSERT_EQ(heard.size(), each.whole ? 0u : 1u);
    if (!each.whole) {
      EXPECT_EQ(heard[0].kind, EErrorKind::NotWhole);
      EXPECT_NE(heard[0].reason.find(ListPagePath(6, 0)), std::string::npos) << heard[0].reason;
    }
  }
  // A find run keeps its pick on a page that came in part.
  SetListPage(6, head + row1 + row2);
  controls.SetEditText(IDC_KEYWORD, "Product 2");
  Select(IDC_FIND_CATEGORY, 7);
  Event(IDC_FIND);
  EXPECT_EQ(Entries(6)[0], NotWholeStatusLine());
  EXPECT_EQ(controls.ComboGetCurSel(g_iProductComboID[6]), 2);
  EXPECT_EQ(g_iSelIndex[6], 2);
}

// The status lines of a row centre on the same columns: a byte takes a column in the combo's
// fixed-pitch font.
TEST(StatusLines, CentreAsTheOthersDo) {
  auto centre = [](const std::string& line) {
    const size_t blanks = line.find_first_not_of(' ');
    return blanks + (line.size() - blanks) / 2.0;
  };
  for (const std::string* line :
       {&DoneStatusLine(), &NotFoundStatusLine(), &NotFetchedStatusLine(), &NotWholeStatusLine()}) {
    EXPECT_GE(centre(*line), centre(DoneStatusLine())) << Utf8FromCp949(*line);
    EXPECT_LE(centre(*line), centre(NotFoundStatusLine())) << Utf8FromCp949(*line);
  }
  EXPECT_EQ(NotWholeStatusLine(),
            std::string(25, ' ') + Cp949("☆ 목록이 끝까지 오지 않았습니다 ☆"));
}

// A file the script asked for that could not be written exits with 4, above a page that did
// not come (3) and a bad line (2): the highest status wins.
TEST_F(SearchRunTest, AFileThatCouldNotBeWrittenExitsWith4AndTheHighestStatusWins) {
  std::ofstream("save.pelk") << "kept\r\n";
  ASSERT_EQ(chmod("save.pelk", 0444), 0);  // nobody may write it: refused also to root
  SetListAnswer(3, {CScriptedSite::EAnswer::kPage, 404, "gone"});
  struct {
    const char* script;
    int status;
  } cases[] = {
      {"save-list\n", 4},
      {"search 2\nreport\n", 0},
      {"search 3\n", 3},
      {"search 3\nsave-list\nsearch 2\n", 4},
      {"save-list\nsearch 3\n", 4},
      {"search 3\nno-such-command\n", 3},
      {"no-such-command\n", 2},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.script);
    std::istringstream script(each.script);
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadlessScript(script, site.Host(), out, err), each.status) << err.str();
  }
  std::istringstream script("search 2\nsave-list\n");
  std::ostringstream out, err;
  RunHeadlessScript(script, site.Host(), out, err);
  EXPECT_EQ(err.str().rfind("pelk: line 2: cannot write save.pelk", 0), 0u) << err.str();
  EXPECT_EQ(ReadFile("save.pelk"), "kept\r\n");
}

// A printed field read back: "\t", "\r", "\n", "\\" and "\xHH" undone.
std::string Unescaped(const std::string& field) {
  std::string text;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      text += field[i];
      continue;
    }
    const char kind = field.at(++i);
    if (kind == 'x') {
      text += static_cast<char>(std::stoi(field.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      text += kind == 't' ? '\t' : kind == 'r' ? '\r' : kind == 'n' ? '\n' : kind;
    }
  }
  return text;
}

// The records of headless output, their fields read back; a line holding a control byte other
// than the separating TABs fails the test.
std::vector<std::vector<std::string>> Records(const std::string& output) {
  std::vector<std::vector<std::string>> records;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
      const size_t tab = line.find('\t', start);
      fields.push_back(Unescaped(line.substr(start, tab - start)));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    for (char ch : line)
      EXPECT_TRUE(ch == '\t' || (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f)) << line;
    records.push_back(fields);
  }
  return records;
}

// Texts from the site can neither add a record nor a field, nor reach the terminal: names and
// spec texts holding every control byte, the backslash and a fake record print escaped, one
// record a line, and read back to the same texts.
TEST_F(SearchRunTest, HeadlessOutputEscapesEveryControlByteAndReadsBackToTheSameTexts) {
  std::string controlBytes;
  for (int byte = 1; byte < 0x20; ++byte) controlBytes += static_cast<char>(byte);
  controlBytes += "\x7f\\";
  const std::string name = "A" + controlBytes + "\nvendor\t0\tFAKE-SHOP\t1";
  const std::string spec = "S" + controlBytes + "/x/";
  SetListPage(0, ListPage({Row("/p", spec, name)}));
  std::istringstream script("search 0\npick 0 1\nshow\n");
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadlessScript(script, site.Host(), out, err), 0) << err.str();

  const std::vector<std::vector<std::string>> records = Records(out.str());
  const std::vector<std::string> expectedEntry = {
      "entry", "0", "1", Utf8FromCp949(Cp949("[06년_07월] [ 12] [   10,000] ")) + name};
  EXPECT_NE(std::find(records.begin(), records.end(), expectedEntry), records.end());
  EXPECT_NE(std::find(records.begin(), records.end(), std::vector<std::string>{"spec", spec + "/"}),
            records.end());
  for (const std::vector<std::string>& record : records) EXPECT_NE(record.at(0), "vendor");
}

// The report, written and copied, holds only its own lines: a name's CR LF, with a forged total
// line between them, its TAB and its escape sequences are blanks; the copy prints one record
// per line of the report and reads back to the file. The paths of written files, in a folder
// whose name holds such bytes, print escaped.
TEST_F(SearchRunTest, TheReportWrittenAndCopiedHoldsOnlyItsOwnLinesAndPathsPrintEscaped) {
  const std::string forged = Cp949("│  ※ 합계   │     9900 │ 총 부품 수 :  1 개 │ ");
  const std::string name = "Board\r\n" + forged + "\r\n\x1b[2J\x1b]0;owned\x07\tX";
  const std::string shown = "Board  " + forged + "   [2J ]0;owned  X";
  SetListPage(1, ListPage({Row("/b", "s/", name)}));
  const std::filesystem::path folder = m_dir / "in\n\x1b[31mred";
  std::filesystem::create_directory(folder);
  std::filesystem::current_path(folder);
  std::istringstream script(
      "search 1\npick 1 1\ndate 2007-03-15\nreport\nsave-list\ncopy-report\n");
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadlessScript(script, site.Host(), out, err), 0) << err.str();

  const std::string reportName = Utf8FromCp949(Cp949("컴퓨터견적서(2007-03-15).txt"));
  std::string copied;
  std::vector<std::vector<std::string>> written;
  for (const std::vector<std::string>& record : Records(out.str())) {
    if (record.at(0) == "clipboard") copied += record.at(1) + "\r\n";
    if (record.at(0) == "report" || record.at(0) == "saved") written.push_back(record);
  }
  const std::string file = ReadFile(reportName.c_str());
  EXPECT_EQ(copied, Utf8FromCp949(file));
  EXPECT_NE(file.find(shown + "  " + Cp949("│") + "\r\n"), std::string::npos)
      << "the name, on one line";
  const std::string totalLine = "\r\n" + Cp949("│  ※ 합계");
  EXPECT_EQ(file.find(totalLine), file.rfind(totalLine)) << "one total line, the report's own";
  for (size_t i = 0; i < file.size(); ++i) {
    if (file[i] == '\r') {
      EXPECT_EQ(file.substr(i, 2), "\r\n") << i;
    }
    if (file[i] == '\n') {
      EXPECT_EQ(file[i - 1], '\r') << i;
    }
  }
  const std::vector<std::vector<std::string>> expected = {
      {"report", (folder / reportName).string()}, {"saved", (folder / "save.pelk").string()}};
  EXPECT_EQ(written, expected);
}

}  // namespace
