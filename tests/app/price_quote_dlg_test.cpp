/*
 * Drives the quotation dialog without a window: headless controls and a headless UI thread stand
 * in for the real ones, and the site address refuses connections, so a search run gets no further
 * than connecting. A test sets controls or the global tables by hand, sends a control event, pumps
 * the UI thread until the dialog is idle, then reads back controls, globals and message texts. The
 * second fixture fills product lists directly, which lets automatic picking be tested without a
 * search. File tests rely on the working directory being a fresh temporary folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "app/price_quote_dlg.h"
#include "state/search_state.h"
#include "catalogue/categories.h"
#include "catalogue/filter_lists.h"
#include "headless/headless_controls.h"
#include "headless/headless_ui_thread.h"
#include "platform/text/cp949.h"
#include "quote/quotation_report.h"
#include "res/resource.h"

namespace {

// Nothing listens on port 1 of the loopback address: every run ends at its connection.
constexpr const char* kUnreachableSite = "127.0.0.1:1";

// The constructor enters the folder and sets the message hook before OnInitDialog, so whatever
// initialisation reads or reports already meets the test's own surroundings.
class DialogTest : public testing::Test {
 protected:
  // A folder of its own (tests run in parallel), where there is no save.pelk.
  DialogTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelk-dialog-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's writable buffer, and pattern
    // then holds the real folder name.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    m_dir = pattern;
    m_oldDir = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);  // no save.pelk here
    controls.onMessageBox = [this](const std::string& text) { messages.push_back(text); };
    dlg.OnInitDialog();
  }
  ~DialogTest() override {
    // Closes the dialog while all members are still alive: the message hook writes to messages,
    // which is declared after dlg and so is destroyed before it.
    dlg.OnCancel();
    // Back to the old directory before the folder is deleted, or the process would be left
    // standing in a directory that no longer exists.
    std::filesystem::current_path(m_oldDir);
    std::filesystem::remove_all(m_dir);
  }

  // Returns whether the dialog accepted the event, not whether the run succeeded: a search that
  // fails to connect still gives true. Pumping until idle lets the caller check finished results;
  // a test that needs the dialog in mid-run calls OnControlEvent itself.
  bool Event(int id, EControlEvent event = EControlEvent::Clicked) {
    bool handled = dlg.OnControlEvent(id, event);
    ui.RunUntil([this] { return !dlg.IsBusy(); });
    return handled;
  }

  // The controls that are disabled during a run: six fixed ones, plus a search button and a
  // product combo per category. The option check boxes are left out because they keep working.
  std::vector<int> RunControls() const {
    std::vector<int> ids{IDOK,          IDC_SEARCH_ALL, IDC_FIND,
                         IDC_LOAD_LIST, IDC_AUTO_PICK,  IDC_VENDOR_LIST};
    for (int c = 0; c < kCategoryCount; ++c) {
      ids.push_back(g_searchButtonID[c]);
      ids.push_back(g_iProductComboID[c]);
    }
    return ids;
  }

  std::filesystem::path m_dir, m_oldDir;
  CHeadlessUiThread ui;
  CHeadlessControls controls;
  // Declared after ui and controls because members are built in this order and destroyed in
  // reverse, so both outlive the dialog that was given them.
  CPriceQuoteDlg dlg{controls, ui, kUnreachableSite};
  std::vector<std::string> messages;
};

TEST_F(DialogTest, InitialisationFillsTheChoiceCombosOnTheirFirstEntry) {
  EXPECT_EQ(controls.ComboGetCount(IDC_FIND_CATEGORY), 15);
  EXPECT_EQ(controls.ComboGetCount(IDC_SORT_COMBO), 9);
  for (int c = 0; c < kCategoryCount; ++c)
    EXPECT_EQ(controls.ComboEntries(g_iOptionComboID[c]), FilterList(c));
  for (int id : {IDC_FIND_CATEGORY, IDC_SORT_COMBO}) EXPECT_EQ(controls.ComboGetCurSel(id), 0);
  for (int id : g_iOptionComboID) EXPECT_EQ(controls.ComboGetCurSel(id), 0);
  EXPECT_EQ(g_pDlg, &dlg);
}

TEST_F(DialogTest, CommandsThatStartWorkAreRefusedWhileARunIsUnderWay) {
  // The worker blocks on this promise, which keeps the dialog busy for as long as the test needs,
  // without relying on timing. If an ASSERT leaves the test early, destroying the promise makes
  // the future ready, so the worker cannot hang.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  ASSERT_TRUE(dlg.StartWorker([released] { released.wait(); }));
  ASSERT_TRUE(dlg.IsBusy());
  for (int id : RunControls()) EXPECT_FALSE(controls.IsEnabled(id)) << id;

  // A marker value: an accepted search stores its first category here, or -1 for all, so 77
  // surviving the loop shows that no refused command got that far.
  g_iSearchFirst = 77;
  g_iSelIndex[kCpu] = 1;  // so that output would have something to compare
  struct {
    int id;
    EControlEvent event;
  } refused[] = {
      {IDC_SEARCH_ALL, EControlEvent::Clicked}, {IDC_FIND, EControlEvent::Clicked},
      {IDC_LOAD_LIST, EControlEvent::Clicked},  {IDOK, EControlEvent::Clicked},
      {IDC_AUTO_PICK, EControlEvent::Clicked},  {1008, EControlEvent::Clicked},
      {1035, EControlEvent::Clicked},           {1009, EControlEvent::SelChange},
      {IDC_VENDOR_LIST, EControlEvent::Click},
  };
  for (const auto& command : refused) EXPECT_FALSE(dlg.OnControlEvent(command.id, command.event));
  // The refusal holds in StartWorker itself, not only in the handling of control events.
  EXPECT_FALSE(dlg.StartWorker([] {}));
  EXPECT_EQ(g_iSearchFirst, 77);
  EXPECT_EQ(controls.ComboGetCount(IDC_TOTAL), 0);  // search all, find and load reset nothing
  EXPECT_EQ(g_bLoadMode, 0);
  EXPECT_FALSE(dlg.IsFindMode());

  // An option check box starts no work, so it is still accepted in mid-run and takes effect at
  // once.
  EXPECT_TRUE(dlg.OnControlEvent(IDC_VENDOR_OPTION, EControlEvent::Clicked));
  EXPECT_EQ(g_bCheckFlag[kVendorTable], 1);

  release.set_value();
  // set_value only lets the worker go on; the controls are checked after the dialog has stopped
  // being busy.
  ui.RunUntil([this] { return !dlg.IsBusy(); });
  for (int id : RunControls()) EXPECT_TRUE(controls.IsEnabled(id)) << id;
  EXPECT_TRUE(dlg.StartWorker([] {}));
}

TEST_F(DialogTest, FindSearchesTheChosenCategoryOrAllWithAKeywordOfAtMost999Bytes) {
  // Entry 0 searches all categories and gives -1; entry e above it gives category e - 1, so entry
  // kCategoryCount is the last category.
  struct {
    int entry;
    int first;
  } cases[] = {{0, -1},
               {1 + kCpu, kCpu},
               {1 + kGraphicsCard, kGraphicsCard},
               {kCategoryCount, kCategoryCount - 1}};
  // 1500 bytes are longer than the dialog keeps, so the check below sees the keyword cut to its
  // first 999.
  controls.SetEditText(IDC_KEYWORD, std::string(1500, 'k'));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // Each run adds its own connection message; without clearing, the second case would find two.
    messages.clear();
    controls.ComboSetCurSel(IDC_FIND_CATEGORY, c.entry);
    EXPECT_TRUE(Event(IDC_FIND));
    EXPECT_EQ(g_iSearchFirst, c.first);  // the run ended at its connection, before its range
    EXPECT_TRUE(dlg.IsFindMode());
    EXPECT_EQ(std::string(dlg.GetFindKeyword()), std::string(999, 'k'));
    EXPECT_EQ(controls.ComboEntries(IDC_TOTAL), std::vector<std::string>{Cp949("입력 없음")});
    EXPECT_EQ(messages, std::vector<std::string>{Cp949("홈페이지에 연결할 수 없습니다.")});
  }
}

TEST_F(DialogTest, AnUnreachableSiteChangesNoProductCombo) {
  // A hand-made entry that no search produced: it would vanish if a run emptied its rows before it
  // had a connection.
  controls.ComboAddString(1009, "kept");
  controls.ComboSetCurSel(1009, 0);
  EXPECT_TRUE(Event(IDC_SEARCH_ALL));
  EXPECT_EQ(messages, std::vector<std::string>{Cp949("홈페이지에 연결할 수 없습니다.")});
  EXPECT_EQ(controls.ComboEntries(1009), std::vector<std::string>{"kept"});
  EXPECT_EQ(controls.ComboGetCurSel(1009), 0);
  EXPECT_FALSE(dlg.IsBusy());
}

TEST_F(DialogTest, ASearchButtonEndsFindAndLoadModesAndLeavesTheTotalAlone) {
  controls.ComboSetCurSel(IDC_FIND_CATEGORY, 1);
  Event(IDC_FIND);
  ASSERT_TRUE(dlg.IsFindMode());
  // The find has left its line in the total combo; emptying it makes anything the search button
  // writes there show up.
  controls.ComboResetContent(IDC_TOTAL);
  EXPECT_TRUE(Event(1016));  // category 3
  EXPECT_FALSE(dlg.IsFindMode());
  EXPECT_EQ(g_iSearchFirst, 3);
  EXPECT_EQ(controls.ComboGetCount(IDC_TOTAL), 0);
}

TEST_F(DialogTest, LoadWithoutASavedListResetsFiltersAndTotalAndEndsFindMode) {
  controls.ComboSetCurSel(IDC_FIND_CATEGORY, 0);
  Event(IDC_FIND);
  // Drops the find's connection message, so the exact comparison below also shows that the load
  // never tried to connect.
  messages.clear();
  // Any entry but the first, so that the reset to 0 can be seen.
  controls.ComboSetCurSel(g_iOptionComboID[kCase], 3);
  EXPECT_TRUE(Event(IDC_LOAD_LIST));
  EXPECT_FALSE(dlg.IsFindMode());  // a load never applies an old keyword
  EXPECT_FALSE(dlg.IsBusy());      // no run, and no connection
  EXPECT_EQ(messages, std::vector<std::string>{Cp949("불러올 목록이 없습니다: save.pelk")});
  // A saved list that cannot be loaded is reported through the same list as files that cannot be
  // written.
  ASSERT_EQ(dlg.TakeNotWrittenFiles().size(), 1u);
  EXPECT_EQ(g_bLoadMode, 0);
  EXPECT_EQ(controls.ComboGetCurSel(g_iOptionComboID[kCase]), 0);
  EXPECT_EQ(controls.ComboEntries(IDC_TOTAL), std::vector<std::string>{Cp949("입력 없음")});
}

TEST_F(DialogTest, CheckBoxesToggleTheirOptions) {
  const struct {
    int id;
    EReportOption option;
  } boxes[] = {{IDC_VENDOR_OPTION, kVendorTable},
               {IDC_AUTO_VENDOR, kAutoVendor},
               {IDC_SPLIT_OPTION, kSplitTable}};
  for (const auto& box : boxes) {
    // Each click flips the option, so three clicks give on, off, on; this needs both globals to be
    // 0 at the start.
    for (unsigned char expected : {1, 0, 1}) {
      EXPECT_TRUE(Event(box.id));
      EXPECT_EQ(g_bCheckState[box.option], expected);
      EXPECT_EQ(g_bCheckFlag[box.option], expected);
    }
  }
}

TEST_F(DialogTest, EachPickMarksTheProductCombosOfItsFindingsAConflictOutweighingANote) {
  // List position 0 is the status line, so the only product has position 1 but index 0 in the spec
  // table; the two entry tables map the position back to category and product. Setting the
  // selection does not tell the dialog, hence the SelChange event after it.
  auto pick = [this](int c, const char* spec) {  // a one-product list, its product picked
    const int id = g_iProductComboID[c];
    g_strProductSpec[c][0] = Cp949(spec);
    g_iEntryCate[c][1] = c;
    g_iEntryItem[c][1] = 0;
    controls.ComboResetContent(id);
    controls.ComboAddString(id, "status");
    controls.ComboAddString(id, "product");
    controls.ComboSetCurSel(id, 1);
    EXPECT_TRUE(Event(id, EControlEvent::SelChange));
  };
  auto mark = [this](int c) { return controls.ComboMark(g_iProductComboID[c]); };
  using EMark = CControls::EMark;
  const std::string socket = Cp949("소켓이 맞지 않습니다 : AMD(소켓AM2) / 인텔(소켓775)");
  const std::string larger =
      Cp949("Extended-ATX 보드는 이 케이스에 맞지 않을 수 있습니다 : Extended-ATX / 미들타워");

  pick(0, "AMD(소켓AM2)/64(32)비트/");
  EXPECT_EQ(mark(0).mark, EMark::None);  // nothing to fit it to yet
  pick(1, "인텔(소켓775)/인텔 P965/Extended-ATX/");
  pick(4, "PC케이스(ATX)/미들타워/파워 미포함/표준-ATX/");
  EXPECT_EQ(mark(0).mark, EMark::Conflict);
  EXPECT_EQ(mark(0).tooltip, socket);
  EXPECT_EQ(mark(1).mark, EMark::Conflict);
  // The board takes part in both findings: its socket clashes with the processor, and its size may
  // not suit the case. It shows the stronger mark, while the tooltip keeps both texts, conflict
  // first.
  EXPECT_EQ(mark(1).tooltip, socket + "\n" + larger);
  EXPECT_EQ(mark(4).mark, EMark::Note);
  EXPECT_EQ(mark(4).tooltip, larger);
  EXPECT_EQ(mark(9).mark, EMark::None);  // a sound card is never lacking
  // Findings are counted once each, although the two of them mark three rows.
  EXPECT_EQ(dlg.CompatibilityFindings().size(), 2u);

  controls.ComboSetCurSel(g_iProductComboID[0], 0);  // back to the status line: no CPU
  EXPECT_TRUE(Event(g_iProductComboID[0], EControlEvent::SelChange));
  EXPECT_EQ(mark(0).mark, EMark::Note);  // the build now lacks it
  EXPECT_EQ(mark(0).tooltip, Cp949("CPU가 없습니다"));
  // With the processor gone the socket conflict goes too, and the board falls back to the note
  // about its size.
  EXPECT_EQ(mark(1).mark, EMark::Note);
  EXPECT_EQ(mark(1).tooltip, larger);
}

// Adds the message details to the fixture and writes product lists straight into the global
// tables, in the form a search would leave them.
class AutoPickDialogTest : public DialogTest {
 protected:
  AutoPickDialogTest() {
    controls.onMessageDetail = [this](const std::string& text) { details.push_back(text); };
  }

  // Lists the products of row c, each "price|spec", below the status line.
  void List(int c, const std::vector<std::pair<int, const char*>>& products) {
    const int id = g_iProductComboID[c];
    controls.ComboResetContent(id);
    controls.ComboAddString(id, "status");
    controls.ComboSetCurSel(id, 0);
    // Product j stands at list position j + 1, below the status line, and the entry tables are
    // filled to match.
    for (size_t j = 0; j < products.size(); ++j) {
      char field[16];
      std::snprintf(field, sizeof field, "%9d", products[j].first);
      // The price is padded to nine columns, so 80000 becomes four blanks and five digits. With
      // two bytes for each Hangul syllable in CP949, the text before the name takes 30 bytes.
      g_strEntryText[c][j] =
          "[07" + Cp949("년") + "_05" + Cp949("월") + "] [ 12] [" + field + "] p";
      g_strProductSpec[c][j] = Cp949(products[j].second);
      g_iEntryCate[c][j + 1] = c;
      g_iEntryItem[c][j + 1] = static_cast<int>(j);
      controls.ComboAddString(id, g_strEntryText[c][j]);
    }
  }

  // A 775 processor and a cheaper AM2 one, one 775 board, DDR and DDR2.
  void ListABuild() {
    List(0, {{80000, "인텔(소켓775)/64(32)비트/듀얼코어/정품 박스/"},
             {60000, "AMD(소켓AM2)/64(32)비트/듀얼코어/정품 박스/"}});
    List(kMainboard, {{142000, "인텔(소켓775)/인텔 P965/일반-ATX/그래픽 미내장/DDR2/"}});
    List(kMemory, {{9000, "DDR/PC용/512MB/PC3200/DIMM/"}, {17000, "DDR2/PC용/1GB/PC2-5300/DIMM/"}});
  }

  int Sel(int c) { return controls.ComboGetCurSel(g_iProductComboID[c]); }

  std::vector<std::string> details;
};

TEST_F(AutoPickDialogTest, FillsTheRowsAsPicksOfThePersonWouldWithTheTotalSpecAndMarks) {
  ListABuild();
  EXPECT_TRUE(Event(IDC_AUTO_PICK));
  // The AM2 processor is cheaper but no listed board takes it, and the cheaper DDR memory does not
  // suit the DDR2 board. That leaves positions 1, 1 and 2: 80000 + 142000 + 17000 = 239000.
  EXPECT_EQ(Sel(0), 1);
  EXPECT_EQ(Sel(1), 1);
  EXPECT_EQ(Sel(3), 2);
  for (int c : {0, 1, 3}) EXPECT_EQ(g_iSelIndex[c], Sel(c));
  EXPECT_EQ(controls.ComboGetLBText(IDC_TOTAL, 0), Cp949("합계 : 239000원"));
  EXPECT_EQ(controls.ComboGetLBText(IDC_PRODUCT_INFO, 0), Cp949("DDR2/PC용/1GB/PC2-5300/DIMM/"));
  // The rows no search listed stay empty, and the build says what it still lacks.
  EXPECT_TRUE(dlg.CompatibilityFindings().empty());
  ASSERT_FALSE(dlg.BuildFindings().empty());
  EXPECT_EQ(dlg.BuildFindings()[0].text, Cp949("그래픽 출력이 없습니다 (보드에 그래픽 미내장)"));
  // Row 2 has no product, yet it carries the mark, because that is where the missing graphics
  // output would be supplied.
  EXPECT_EQ(controls.ComboMark(g_iProductComboID[2]).mark, CControls::EMark::Note);
  EXPECT_EQ(controls.ComboMark(g_iProductComboID[2]).tooltip,
            Cp949("그래픽 출력이 없습니다 (보드에 그래픽 미내장)"));
  EXPECT_EQ(controls.ComboMark(g_iProductComboID[0]).mark, CControls::EMark::None);
  EXPECT_TRUE(messages.empty());
}

// A bulk processor picked by hand keeps its pick; the build says it lacks a cooler, and
// 자동 견적 never picks one.
TEST_F(AutoPickDialogTest, ABulkProcessorIsNeverPickedAndAHandPickedOneLacksItsCooler) {
  ListABuild();
  // Replaces both processors of ListABuild. The bulk one is cheaper and would fit the board, so
  // picking position 2 shows that it was passed over for needing a separate cooler.
  List(0, {{50000, "인텔(소켓775)/64(32)비트/듀얼코어/벌크 (쿨러 별매)/"},
           {80000, "인텔(소켓775)/64(32)비트/듀얼코어/정품 박스/"}});
  EXPECT_TRUE(Event(IDC_AUTO_PICK));
  EXPECT_EQ(Sel(0), 2);
  controls.ComboSetCurSel(g_iProductComboID[0], 1);
  EXPECT_TRUE(Event(g_iProductComboID[0], EControlEvent::SelChange));
  EXPECT_EQ(controls.ComboMark(g_iProductComboID[0]).mark, CControls::EMark::Note);
  EXPECT_EQ(controls.ComboMark(g_iProductComboID[0]).tooltip, Cp949("CPU 쿨러를 따로 사야 합니다"));
}

TEST_F(AutoPickDialogTest, ARowLeftOutStaysAsItIsAndSaysSo) {
  ListABuild();
  dlg.SetAutoPickRow(3, EAutoPickRow::Out);
  // The memory floor stays in the badge, and the exclusion is added behind it.
  EXPECT_EQ(controls.ComboBadge(g_iProductComboID[3]), Cp949("≥ 256MB  자동 견적 제외"));
  EXPECT_TRUE(Event(IDC_AUTO_PICK));
  EXPECT_EQ(Sel(3), 0);
  EXPECT_EQ(g_iSelIndex[kMemory], 0);
  EXPECT_EQ(Sel(1), 1);
  dlg.SetAutoPickRow(3, EAutoPickRow::Needed);
  EXPECT_EQ(controls.ComboBadge(g_iProductComboID[3]), Cp949("≥ 256MB"));
  EXPECT_TRUE(Event(IDC_AUTO_PICK));  // the picks made stay, the row taken in again is filled
  EXPECT_EQ(Sel(3), 2);
}

TEST_F(AutoPickDialogTest, WhenNothingFitsNothingChangesAndAMessageSaysWhy) {
  ListABuild();
  // Only DDR is left for a DDR2 board. Processor and board could still be filled, but the pick is
  // all or nothing, so their rows stay on the status line and no total is written.
  List(kMemory, {{9000, "DDR/PC용/512MB/PC3200/DIMM/"}});
  EXPECT_TRUE(Event(IDC_AUTO_PICK));
  EXPECT_EQ(messages,
            std::vector<std::string>{Cp949("메모리 : 메인보드 목록에 맞는 제품이 없습니다")});
  EXPECT_EQ(details.size(), 1u);
  for (int c : {0, 1, 3}) EXPECT_EQ(Sel(c), 0);
  EXPECT_EQ(controls.ComboGetCount(IDC_TOTAL), 0);
}

TEST_F(AutoPickDialogTest, TheAutomaticVendorOutputRunsOnceAtTheEnd) {
  ListABuild();
  // Sets the box in the control; the event after it is what tells the dialog.
  controls.ToggleCheck(IDC_AUTO_VENDOR);
  EXPECT_TRUE(Event(IDC_AUTO_VENDOR));
  EXPECT_TRUE(Event(IDC_AUTO_PICK));
  // The site cannot be reached: the one comparison fails at its first product page.
  EXPECT_EQ(dlg.TakeNotFetchedPages().size(), 1u);
}

TEST_F(DialogTest, AFileThatCannotBeWrittenIsReportedInAMessageBox) {
  g_strEntryText[kCpu][0] = "[07" + Cp949("년") + "_05" + Cp949("월") + "] [ 12] [  123,000] CPU X";
  g_iSelIndex[kCpu] = 1;
  // The quotation's file name contains this date, so it must match the one passed to
  // QuotationFileName below.
  controls.SetDate(IDC_REPORT_DATE, {2007, 5, 3});
  const std::filesystem::path files[] = {"save.pelk", QuotationFileName("2007-05-03")};
  // Folders bearing the files' names make writing fail whatever rights the test runs with, which
  // read-only permissions would not do for root.
  for (const std::filesystem::path& file : files) std::filesystem::create_directory(file);
  for (int id : {IDC_SAVE_LIST, IDC_SAVE_QUOTATION}) {
    SCOPED_TRACE(id);
    messages.clear();
    EXPECT_TRUE(Event(id));
    EXPECT_EQ(messages, std::vector<std::string>{Cp949("파일을 저장할 수 없습니다.")});
  }
  messages.clear();
  // With the folders gone the same two commands succeed, so a failed write does not block later
  // ones.
  for (const std::filesystem::path& file : files) std::filesystem::remove(file);
  EXPECT_TRUE(Event(IDC_SAVE_LIST));
  EXPECT_TRUE(Event(IDC_SAVE_QUOTATION));
  EXPECT_TRUE(messages.empty());
  for (const std::filesystem::path& file : files)
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
}

// An export through a symbolic link: the name is followed before anything is asked, the
// question names the file it leads to (also one not there yet), "no" writes nothing, "yes"
// writes that file and the notice names it; a link to a folder is refused as a folder is.
TEST_F(DialogTest, AnExportThroughALinkAsksNamingTheFileItLeadsToAndWritesThatFile) {
  namespace fs = std::filesystem;
  fs::create_directory("outside");
  { std::ofstream("outside/old.csv") << "old"; }
  ASSERT_EQ(symlink("outside/new.csv", "dangling.csv"), 0);
  ASSERT_EQ(symlink("outside/old.csv", "linked.csv"), 0);
  ASSERT_EQ(symlink("outside", "folder"), 0);
  // Canonical paths, because the dialog reports targets with links resolved and the temporary
  // folder may itself lie behind a link.
  const std::string outside = fs::canonical("outside").string(), here = fs::canonical(".").string();
  bool answer = false;
  std::vector<std::string> questions;
  // The hook captures answer by reference, so the loop can change the reply between two exports.
  // Questions arrive in CP949 and are converted to compare with the UTF-8 literals.
  controls.onQuestion = [&](const std::string& text) {
    questions.push_back(Utf8FromCp949(text));
    return answer;
  };
  const std::string asked = " 파일이 이미 있습니다 (링크가 가리키는 파일: ";
  const struct {
    const char* name;
    std::string question, written;
  } cases[] = {
      {"dangling.csv", "dangling.csv" + asked + outside + "/new.csv, 아직 없음). 바꿀까요?",
       outside + "/new.csv"},
      {"linked.csv", "linked.csv" + asked + outside + "/old.csv). 바꿀까요?", outside + "/old.csv"},
      {"folder/in.csv", "", outside + "/in.csv"},
      {"plain.csv", "", here + "/plain.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    questions.clear();
    // Records whether the target exists before the export, so that after a "no" a missing file
    // must still be missing and an existing one still there.
    const std::string before = fs::exists(c.written) ? "old" : "";
    answer = false;
    dlg.OnExport(EExportFormat::Csv, c.name);
    // Where a question is expected, the first export was answered "no" and a second one with "yes"
    // does the writing; the other cases have already written their file.
    if (!c.question.empty()) {
      EXPECT_EQ(questions, std::vector<std::string>{c.question});
      EXPECT_EQ(fs::exists(c.written), !before.empty()) << "no: nothing written";
      EXPECT_TRUE(dlg.TakeWrittenFiles().empty());
      answer = true;
      dlg.OnExport(EExportFormat::Csv, c.name);
    }
    const std::vector<CPriceQuoteDlg::CWrittenFile> written = dlg.TakeWrittenFiles();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].path, c.written);
    std::ifstream file(c.written);
    std::string first;
    std::getline(file, first);
    // The file starts with the UTF-8 byte order mark and the quoted header, which also shows that
    // the "old" content was replaced.
    EXPECT_TRUE(first.starts_with("\xEF\xBB\xBF\"구분\"")) << first;
    EXPECT_TRUE(messages.empty());
  }
  // Writing went through the links: they are still links, not regular files put in their place.
  EXPECT_TRUE(fs::is_symlink("dangling.csv"));
  EXPECT_TRUE(fs::is_symlink("linked.csv"));

  questions.clear();
  dlg.OnExport(EExportFormat::Csv, "folder");
  // A folder is refused before any question is asked, and the reason names the folder the link
  // leads to.
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(messages, std::vector<std::string>{Cp949("파일을 저장할 수 없습니다.")});
  const std::vector<CError> notWritten = dlg.TakeNotWrittenFiles();
  ASSERT_EQ(notWritten.size(), 1u);
  EXPECT_EQ(notWritten[0].reason, "cannot write folder: " + outside + " is a folder");
  EXPECT_TRUE(fs::is_directory("outside"));
  EXPECT_TRUE(dlg.TakeWrittenFiles().empty());
}

TEST_F(DialogTest, ClosingRefusesEverythingAfterwards) {
  // The fixture's destructor calls OnCancel again, so closing twice has to work.
  dlg.OnCancel();
  EXPECT_FALSE(dlg.OnControlEvent(IDC_SEARCH_ALL, EControlEvent::Clicked));
  // Even the check box, which is accepted during a run, is refused once the dialog is closed.
  EXPECT_FALSE(dlg.OnControlEvent(IDC_VENDOR_OPTION, EControlEvent::Clicked));
  EXPECT_FALSE(dlg.IsBusy());
}

}  // namespace
