// The window driving the dialog against the bundled site, as a user would: clicks, a choice in
// a combo, and closing in the middle of a run.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QEventLoop>
#include <QProgressBar>
#include <QStyle>
#include <QProxyStyle>
#include <QSettings>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/price_quote_dlg.h"
#include "state/search_state.h"
#include "window/qt/main_window.h"
#include "window/qt/qt_ui_thread.h"
#include "window/qt/qt_widgets.h"
#include "window/run_window.h"
#include "history/history_recorder.h"
#include "window/qt/price_chart_dialog.h"
#include "catalogue/categories.h"
#include "catalogue/filter_matching.h"
#include "platform/text/cp949.h"
#include "quote/quotation_report.h"
#include "res/dialog_template.h"
#include "res/resource.h"
#include "site/price_site.h"

namespace {

constexpr int kWaitMs = 60000;  // generous: the machine is shared

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(site.Running() || site.Start());
    ui = std::make_unique<CQtUiThread>();
    window = std::make_unique<CMainWindow>();
    dlg = std::make_unique<CPriceQuoteDlg>(window->Controls(), *ui, site.Host());
    ConnectDialog(*window, *dlg, *ui);
    window->Controls().onMessageBox = [this](const QString& text, const QString& detail) {
      messages.push_back(text);
      details.push_back(detail);
    };
    window->Controls().onQuestion = [this](const QString& text) {
      questions.push_back(text);
      return answer;
    };
    window->Controls().onOpenUrl = [this](const QUrl& url) {
      opened.push_back(url.toString());
      return browser;
    };
    dlg->OnInitDialog();
    window->show();
  }
  void TearDown() override {
    if (window) window->reject();
    dlg.reset();
    window.reset();
    ui.reset();
  }

  QWidget* Widget(int id) { return window->Controls().Widget(id); }
  void Click(int id) { QTest::mouseClick(Widget(id), Qt::LeftButton); }
  bool WaitUntilIdle() {
    return QTest::qWaitFor([this] { return !dlg->IsBusy(); }, kWaitMs);
  }
  // The user picks the entry below the current one with the keyboard.
  void PickNext(int comboId) {
    Widget(comboId)->setFocus();
    QTest::keyClick(Widget(comboId), Qt::Key_Down);
  }
  QString DisplayText(int id) { return static_cast<QLineEdit*>(Widget(id))->text(); }

  CPriceSite site;
  std::unique_ptr<CQtUiThread> ui;
  std::unique_ptr<CMainWindow> window;
  std::unique_ptr<CPriceQuoteDlg> dlg;
  std::vector<QString> messages, details, opened, questions;
  bool answer = false;  // to every question
  bool browser = true;  // whether a browser takes the addresses
};

TEST_F(WindowTest, ARowsSearchButtonFillsItsProductCombo) {
  Click(1016);  // category 3
  ASSERT_TRUE(WaitUntilIdle());
  auto* combo = static_cast<QComboBox*>(Widget(1015));
  EXPECT_GT(combo->count(), 1);
  EXPECT_EQ(combo->currentIndex(), 0);                           // the status line
  EXPECT_EQ(static_cast<QComboBox*>(Widget(1009))->count(), 0);  // other rows untouched
  EXPECT_TRUE(messages.empty());
}

TEST_F(WindowTest, APickShowsTheTotalAndTheOutputButtonListsTheVendors) {
  Click(1016);
  ASSERT_TRUE(WaitUntilIdle());
  PickNext(1015);
  EXPECT_EQ(g_iSelIndex[3], 1);
  ASSERT_GT(g_iTotal, 0) << "the first product of the row has a price";
  EXPECT_EQ(DisplayText(IDC_TOTAL), QString::fromUtf8("합계 : %1원").arg(g_iTotal));
  EXPECT_EQ(DisplayText(IDC_PRODUCT_INFO), QStringFromCp949(g_strProductSpec[3][g_iSelItem[3]]));

  Click(IDOK);
  ASSERT_TRUE(WaitUntilIdle());
  auto* list = static_cast<QTreeWidget*>(Widget(IDC_VENDOR_LIST));
  ASSERT_GT(list->topLevelItemCount(), 0);
  EXPECT_TRUE(list->topLevelItem(0)->text(1).endsWith(QString::fromUtf8("원")));

  // The vendor's row and the row's info button open pages of the site in the browser.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->topLevelItem(0)).center());
  Click(1042);
  ASSERT_EQ(opened.size(), 2u);
  for (const QString& url : opened)
    EXPECT_TRUE(url.startsWith(QString::fromStdString(site.BaseAddress() + "/")))
        << url.toStdString();
}

// "나눠 사기": the output fills its list, which its switch shows in the vendor list's place (the
// vendor list keeps its own rows), a click on a shop opens its page, and a fee typed in its box
// replans at once and is kept in the settings for the next start.
TEST_F(WindowTest, TheSplitPlanTakesTheVendorListsPlaceAtItsSwitchAndItsFeeIsKept) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QSettings settings(dir.filePath(QStringLiteral("pelk.conf")), QSettings::IniFormat);
  KeepDeliveryTerms(*dlg, settings);
  auto* fee = static_cast<QLineEdit*>(Widget(IDC_DELIVERY_FEE));
  auto* freeFrom = static_cast<QLineEdit*>(Widget(IDC_FREE_DELIVERY));
  EXPECT_EQ(fee->text(), QStringLiteral("2500"));
  EXPECT_EQ(freeFrom->text(), QString());

  Click(IDC_SEARCH_ALL);
  ASSERT_TRUE(WaitUntilIdle());
  for (int id : {1009, 1011, 1013, 1015}) PickNext(id);
  Click(IDOK);
  ASSERT_TRUE(WaitUntilIdle());
  auto* plan = static_cast<QTreeWidget*>(Widget(IDC_SPLIT_LIST));
  const CSplitPlan& kept = dlg->Store().GetSplitPlan();
  ASSERT_TRUE(kept.IsPlanned());
  // A row per shop, its cost with its fee, and a last row of what the plan saves.
  ASSERT_EQ(plan->topLevelItemCount(), static_cast<int>(kept.shops.size()) + !kept.IsOneShop());
  EXPECT_EQ(plan->topLevelItem(0)->text(0), QStringFromCp949(kept.shops[0].name));
  EXPECT_EQ(plan->topLevelItem(0)->text(2), QString::fromUtf8("%1원").arg(kept.shops[0].Total()));
  // The parts column is cut; its tooltip names each part with its price at that shop.
  const QString tip = plan->topLevelItem(0)->toolTip(1);
  for (int k : kept.shops[0].parts)
    EXPECT_TRUE(tip.contains(QStringFromCp949(kept.parts[k].product))) << tip.toStdString();
  EXPECT_TRUE(DisplayText(IDC_SPLIT_SUMMARY).contains(QString::number(kept.total)));
  auto* vendors = static_cast<QTreeWidget*>(Widget(IDC_VENDOR_LIST));
  EXPECT_EQ(vendors->columnCount(), 2);
  EXPECT_TRUE(vendors->isVisible());
  EXPECT_FALSE(plan->isVisible());
  Click(IDC_SPLIT_SWITCH);
  EXPECT_FALSE(vendors->isVisible());
  EXPECT_TRUE(plan->isVisible() && fee->isVisible() && Widget(IDC_SPLIT_OPTION)->isVisible());
  EXPECT_EQ(plan->geometry().topLeft(), vendors->geometry().topLeft());

  QTest::mouseClick(plan->viewport(), Qt::LeftButton, {},
                    plan->visualItemRect(plan->topLevelItem(0)).center());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(
      opened[0].toStdString(),
      site.BaseAddress() + "/cmpny_info/cmpny_info.php?cmd=intro&cmpny_c=" + kept.shops[0].code);

  // No fee: every part at its lowest price, which the total of the picks is.
  fee->setFocus();
  fee->selectAll();
  QTest::keyClicks(fee, QStringLiteral("0x"));  // the box takes digits alone
  QTest::keyClick(fee, Qt::Key_Return);
  EXPECT_EQ(dlg->Store().GetDeliveryTerms().fee, 0);
  EXPECT_EQ(dlg->Store().GetSplitPlan().total, g_iTotal);
  EXPECT_EQ(settings.value(QStringLiteral("delivery/fee")).toInt(), 0);

  // Its check box puts the plan into the report.
  Click(IDC_SPLIT_OPTION);
  EXPECT_EQ(g_bCheckFlag[kSplitTable], 1);
  EXPECT_NE(
      QuotationReportText("2007-05-03", &dlg->Store().GetSplitPlan()).find(Cp949("§나눠 사기§")),
      std::string::npos);

  CPriceQuoteDlg next(window->Controls(), *ui, site.Host());
  next.OnInitDialog();
  KeepDeliveryTerms(next, settings);
  EXPECT_EQ(next.Store().GetDeliveryTerms().fee, 0);
  EXPECT_EQ(fee->text(), QStringLiteral("0"));
}

// The combo position of the first listed product of the category whose spec carries the value.
int PositionCarrying(const QComboBox& combo, int c, const char* value) {
  for (int pos = 1; pos < combo.count(); ++pos)
    if (PassesFilter(g_strProductSpec[g_iEntryCate[c][pos]][g_iEntryItem[c][pos]],
                     RemoveBlanks(Cp949(value))))
      return pos;
  return -1;
}

TEST_F(WindowTest, AConflictFramesBothProductCombosInRedUntilTheBoardFits) {
  const int cpu = g_iProductComboID[0], board = g_iProductComboID[1];
  Click(g_searchButtonID[0]);
  ASSERT_TRUE(WaitUntilIdle());
  Click(g_searchButtonID[1]);
  ASSERT_TRUE(WaitUntilIdle());
  // The user steps onto the first product that carries the value.
  auto pick = [this](int c, const char* value) {
    auto* combo = static_cast<QComboBox*>(Widget(g_iProductComboID[c]));
    int pos = PositionCarrying(*combo, c, value);
    ASSERT_GT(pos, 0) << value;
    combo->setCurrentIndex(pos - 1);
    PickNext(g_iProductComboID[c]);
    ASSERT_EQ(g_iSelIndex[c], pos);
  };
  auto edge = [this](int id) {
    return Widget(id)->grab().toImage().pixelColor(0, Widget(id)->height() / 2);
  };
  const QColor plain = edge(cpu);
  auto isRed = [](QColor c) { return c.red() > 180 && c.green() < 80 && c.blue() < 80; };

  pick(0, "AMD(소켓AM2)");
  pick(1, "인텔(소켓775)");
  const QString conflict = QString::fromUtf8("소켓이 맞지 않습니다 : AMD(소켓AM2) / 인텔(소켓775)");
  for (int id : {cpu, board}) {
    EXPECT_TRUE(isRed(edge(id))) << id;
    EXPECT_EQ(Widget(id)->toolTip(), conflict) << id;
    // Not by colour alone: a solid frame, and a sign in the gap left of the combo.
    auto* frame = Widget(id)->findChild<CMarkFrame*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsConflict());
    ASSERT_NE(frame->Sign(), nullptr);
    EXPECT_TRUE(frame->Sign()->isVisible());
    EXPECT_LT(frame->Sign()->geometry().right(), Widget(id)->geometry().left());
    EXPECT_GT(frame->Sign()->geometry().right(), Widget(id)->geometry().left() - 4);
  }
  EXPECT_FALSE(Widget(g_iProductComboID[2])->toolTip().contains(conflict));

  pick(1, "AMD(소켓AM2)");
  for (int id : {cpu, board}) {
    EXPECT_EQ(edge(id), plain) << id;
    EXPECT_TRUE(Widget(id)->toolTip().isEmpty()) << id;
    EXPECT_FALSE(Widget(id)->findChild<CMarkFrame*>()->Sign()->isVisible()) << id;
  }
}

// A note differs from a conflict in shape: a dashed frame and a triangular sign.
TEST_F(WindowTest, ANoteIsMarkedOtherwiseThanAConflict) {
  window->Controls().ComboSetMark(g_iProductComboID[4], CControls::EMark::Note, Cp949("note"));
  auto* frame = Widget(g_iProductComboID[4])->findChild<CMarkFrame*>();
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->IsConflict());
  EXPECT_TRUE(frame->Sign()->isVisible());
  window->Controls().ComboSetMark(g_iProductComboID[4], CControls::EMark::Conflict,
                                  Cp949("conflict"));
  EXPECT_TRUE(frame->IsConflict());
  EXPECT_FALSE(Widget(IDC_FIT_ONLY)->toolTip().isEmpty());  // and the box says what it does
}

// A pick whose price now is the lowest the history has seen says so in its tooltip, and Ctrl+H
// on its combo opens its price chart; a row without a pick opens nothing.
TEST_F(WindowTest, APickAtItsLowestIsMarkedAndItsChartOpensFromTheKeyboard) {
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("prices.sqlite3")).toStdString();
  const CSiteCatalogue& catalogue = site.Catalogue();
  const std::vector<int> order = catalogue.ListOrder(3, 0, false, site.Epoch());
  int pos = 1;
  while (!catalogue.Products()[order[pos - 1]].HasVendors()) ++pos;
  const CSiteProduct& product = catalogue.Products()[order[pos - 1]];
  const int price = catalogue.LowestPrice(product, site.Epoch());
  std::int64_t now = 1767268800;
  {
    auto history = CPriceHistory::Open(path, CPriceHistory::EAccess::ReadWrite);
    ASSERT_TRUE(history);
    ASSERT_TRUE(
        history.Value()->Record({now - 2 * 86400, {{3, product.link, "", price + 1000, 4}}}));
  }
  CHistoryRecorder recorder(path, [&now] { return now; });
  dlg->AttachHistory(&recorder);

  Click(g_searchButtonID[3]);
  ASSERT_TRUE(WaitUntilIdle());
  auto* combo = static_cast<QComboBox*>(Widget(g_iProductComboID[3]));
  combo->setCurrentIndex(pos - 1);
  PickNext(g_iProductComboID[3]);
  ASSERT_EQ(g_iSelIndex[3], pos);
  // The history answers off this thread; its answer comes as an event, handed over once the
  // look-up is done.
  recorder.WaitForLookUps();
  EXPECT_TRUE(QTest::qWaitFor(
      [combo] { return combo->toolTip().contains(QString::fromUtf8("최근 최저가")); }, kWaitMs))
      << combo->toolTip().toStdString();

  recorder.Flush();
  QTest::keyClick(combo, Qt::Key_H, Qt::ControlModifier);
  recorder.WaitForLookUps();
  ASSERT_TRUE(QTest::qWaitFor([this] { return window->findChild<CPriceChartDialog*>() != nullptr; },
                              kWaitMs));
  auto* chart = window->findChild<CPriceChartDialog*>();
  EXPECT_EQ(chart->PointCount(), 3);  // the old price, held until today's, and today's
  EXPECT_TRUE(chart->Summary().contains(QLocale(QLocale::Korean).toString(price + 1000)));
  chart->close();
  ASSERT_TRUE(
      QTest::qWaitFor([this] { return !window->findChild<CPriceChartDialog*>(); }, kWaitMs));

  Widget(g_iProductComboID[4])->setFocus();
  QTest::keyClick(Widget(g_iProductComboID[4]), Qt::Key_H, Qt::ControlModifier);
  recorder.WaitForLookUps();
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->findChild<CPriceChartDialog*>());
  EXPECT_TRUE(messages.empty());
  dlg->AttachHistory(nullptr);
}

TEST_F(WindowTest, CheckBoxesToggleTheirOptions) {
  Click(IDC_VENDOR_OPTION);
  EXPECT_TRUE(static_cast<QCheckBox*>(Widget(IDC_VENDOR_OPTION))->isChecked());
  EXPECT_EQ(g_bCheckFlag[kVendorTable], 1);
  Click(IDC_VENDOR_OPTION);
  EXPECT_FALSE(static_cast<QCheckBox*>(Widget(IDC_VENDOR_OPTION))->isChecked());
  EXPECT_EQ(g_bCheckFlag[kVendorTable], 0);
  Click(IDC_AUTO_VENDOR);
  EXPECT_EQ(g_bCheckFlag[kAutoVendor], 1);
}

// "맞는 제품만" is a labelled check box, off at the start; ticked, it narrows the next search
// of a row to what fits the other rows' picks.
TEST_F(WindowTest, TheFitOnlyBoxNarrowsTheNextSearchToWhatFitsThePicks) {
  auto* fitOnly = static_cast<QCheckBox*>(Widget(IDC_FIT_ONLY));
  EXPECT_EQ(fitOnly->text(), QString::fromUtf8("맞는 제품만"));
  EXPECT_FALSE(fitOnly->isChecked());
  auto* memory = static_cast<QComboBox*>(Widget(g_iProductComboID[3]));
  Click(g_searchButtonID[3]);
  ASSERT_TRUE(WaitUntilIdle());
  const int all = memory->count();
  Click(g_searchButtonID[1]);
  ASSERT_TRUE(WaitUntilIdle());
  auto* board = static_cast<QComboBox*>(Widget(g_iProductComboID[1]));
  board->setCurrentIndex(PositionCarrying(*board, 1, "인텔(소켓775)") - 1);
  PickNext(g_iProductComboID[1]);
  ASSERT_GT(g_iSelIndex[1], 0);

  Click(IDC_FIT_ONLY);
  EXPECT_TRUE(fitOnly->isChecked());
  Click(g_searchButtonID[3]);
  ASSERT_TRUE(WaitUntilIdle());
  EXPECT_GT(memory->count(), 1);
  EXPECT_LT(memory->count(), all);
  EXPECT_TRUE(memory->itemText(0).contains(QString::fromUtf8("제외")))
      << memory->itemText(0).toStdString();
}

// Combo position of the product of row c with this name (UTF-8), or -1.
int PositionNamed(const QComboBox& combo, int c, const char* name) {
  for (int pos = 1; pos < combo.count(); ++pos)
    if (g_strEntryText[c][g_iEntryItem[c][pos]].substr(30) == Cp949(name)) return pos;
  return -1;
}

// The rows follow the picks and the box at once: a new board narrows the memory row from what
// its page gave, a module narrows the board row, and clearing the box restores both.
TEST_F(WindowTest, TheFitOnlyRowsFollowThePicksAndTheBox) {
  auto* memory = static_cast<QComboBox*>(Widget(g_iProductComboID[3]));
  auto* board = static_cast<QComboBox*>(Widget(g_iProductComboID[1]));
  Click(g_searchButtonID[1]);
  ASSERT_TRUE(WaitUntilIdle());
  Click(g_searchButtonID[3]);
  ASSERT_TRUE(WaitUntilIdle());
  const int allMemory = memory->count(), allBoards = board->count();
  const int p5b = PositionNamed(*board, 1, "ASUS P5B (인텔 P965)");
  ASSERT_GT(p5b, 0);
  board->setCurrentIndex(p5b - 1);
  PickNext(g_iProductComboID[1]);
  ASSERT_EQ(g_iSelIndex[1], p5b);

  Click(IDC_FIT_ONLY);
  EXPECT_LT(memory->count(), allMemory);
  EXPECT_TRUE(memory->itemText(0).contains(QString::fromUtf8("제외")));
  memory->setCurrentIndex(0);
  PickNext(g_iProductComboID[3]);  // a DDR2 module
  ASSERT_EQ(g_iSelIndex[3], 1);
  EXPECT_LT(board->count(), allBoards);
  EXPECT_EQ(board->currentIndex(), g_iSelIndex[1]);
  EXPECT_TRUE(board->currentText().endsWith(QString::fromUtf8("ASUS P5B (인텔 P965)")));
  EXPECT_EQ(PositionNamed(*board, 1, "ASUS A8N-E (nForce4 Ultra)"), -1);

  memory->setCurrentIndex(1);
  Widget(g_iProductComboID[3])->setFocus();
  QTest::keyClick(Widget(g_iProductComboID[3]), Qt::Key_Up);  // no module
  ASSERT_EQ(g_iSelIndex[3], 0);
  EXPECT_EQ(board->count(), allBoards);
  const int a8nE = PositionNamed(*board, 1, "ASUS A8N-E (nForce4 Ultra)");
  ASSERT_GT(a8nE, 0);
  board->setCurrentIndex(a8nE - 1);
  PickNext(g_iProductComboID[1]);
  EXPECT_EQ(memory->count(), 1 + 16);  // the DDR modules that go in it
  EXPECT_TRUE(memory->itemText(0).contains(QString::fromUtf8("제외")));

  Click(IDC_FIT_ONLY);
  EXPECT_FALSE(static_cast<QCheckBox*>(Widget(IDC_FIT_ONLY))->isChecked());
  EXPECT_EQ(memory->count(), allMemory);
  EXPECT_EQ(board->count(), allBoards);
  EXPECT_EQ(board->currentIndex(), a8nE);
}

// "자동 견적" is a picture button with its name and a tooltip that says it keeps the picks; a
// row's context menu takes the row in or leaves it out (one at a time), and the row says so
// until it is taken back; the memory row shows its minimum.
TEST_F(WindowTest, AutoPickFillsWhatTheBuildNeedsAndTheRowsTakenIn) {
  auto* button = static_cast<CPictureButton*>(Widget(IDC_AUTO_PICK));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->accessibleName(), QString::fromUtf8("자동 견적"));
  EXPECT_FALSE(button->Picture().isNull());
  EXPECT_TRUE(button->toolTip().contains(QString::fromUtf8("이미 고른 제품은 그대로")));

  Click(IDC_SEARCH_ALL);
  ASSERT_TRUE(WaitUntilIdle());
  auto* memory = static_cast<QComboBox*>(Widget(g_iProductComboID[3]));
  auto* sound = static_cast<QComboBox*>(Widget(g_iProductComboID[9]));
  auto action = [](QComboBox* combo, const char* name) -> QAction* {
    for (QAction* action : combo->actions())
      if (action->objectName() == QString::fromUtf8(name)) return action;
    return nullptr;
  };
  QAction* leaveOut = action(memory, "leaveOutAction");
  QAction* takeIn = action(memory, "takeInAction");
  ASSERT_TRUE(leaveOut && takeIn && action(memory, "minimumAction"));
  EXPECT_EQ(action(sound, "minimumAction"), nullptr);  // a sound card has no unit
  EXPECT_TRUE(leaveOut->isCheckable() && takeIn->isCheckable());
  auto* badge = memory->findChild<CComboBadge*>();
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->Text(), QString::fromUtf8("≥ 256MB"));
  takeIn->trigger();
  leaveOut->trigger();  // the one ticked last holds
  EXPECT_FALSE(takeIn->isChecked());
  EXPECT_TRUE(badge->isVisible());
  EXPECT_EQ(badge->Text(), QString::fromUtf8("≥ 256MB  자동 견적 제외"));
  action(sound, "takeInAction")->trigger();

  Click(IDC_AUTO_PICK);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(memory->currentIndex(), 0);
  EXPECT_GT(sound->currentIndex(), 0);  // taken in, though the build does not need it
  EXPECT_EQ(static_cast<QComboBox*>(Widget(g_iProductComboID[10]))->currentIndex(), 0);
  EXPECT_TRUE(DisplayText(IDC_TOTAL).startsWith(QString::fromUtf8("합계 : ")));
  EXPECT_TRUE(memory->toolTip().contains(QString::fromUtf8("메모리가 없습니다")));

  leaveOut->trigger();
  EXPECT_EQ(badge->Text(), QString::fromUtf8("≥ 256MB"));
  Click(IDC_AUTO_PICK);
  EXPECT_GT(memory->currentIndex(), 0);
  EXPECT_EQ(g_iSelIndex[3], memory->currentIndex());
  EXPECT_FALSE(memory->toolTip().contains(QString::fromUtf8("메모리가 없습니다")));
}

TEST_F(WindowTest, CommandsThatStartARunAreDisabledDuringOneAndTheWindowStaysResponsive) {
  site.SetLatency(100);
  const int runCommands[] = {IDC_SEARCH_ALL, IDOK, IDC_FIND, IDC_LOAD_LIST, 1008, 1035};
  Click(IDC_SEARCH_ALL);
  ASSERT_TRUE(dlg->IsBusy());
  for (int id : runCommands) EXPECT_FALSE(Widget(id)->isEnabled()) << id;
  // The event loop goes on: a check box answers, and the product combos fill one by one.
  Click(IDC_VENDOR_OPTION);
  EXPECT_EQ(g_bCheckFlag[kVendorTable], 1);
  EXPECT_TRUE(QTest::qWaitFor(
      [this] { return static_cast<QComboBox*>(Widget(1009))->count() > 1 || !dlg->IsBusy(); },
      kWaitMs));
  ASSERT_TRUE(WaitUntilIdle());
  for (int id : runCommands) EXPECT_TRUE(Widget(id)->isEnabled()) << id;
  EXPECT_GT(static_cast<QComboBox*>(Widget(1037))->count(), 1);
}

TEST_F(WindowTest, TheFocusStaysOffTheCommandsDuringARunAndComesBackAfterIt) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  struct {
    int start;         // the command the keyboard starts the run with
    int focusMovedTo;  // where the user puts the focus during the run; 0: nowhere
    int focusAfter;
  } const cases[] = {
      {IDC_FIND, 0, IDC_FIND},  // the exit button follows it in the tab order
      {1016, 0, 1016},
      {IDC_SEARCH_ALL, 0, IDC_SEARCH_ALL},
      {IDC_SEARCH_ALL, IDC_KEYWORD, IDC_KEYWORD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    site.SetFault(ESiteFault::kNoAnswer);  // the run waits for its first page
    Widget(c.start)->setFocus();
    QTest::keyClick(Widget(c.start), Qt::Key_Space);
    ASSERT_TRUE(dlg->IsBusy());
    EXPECT_EQ(QApplication::focusWidget(), window.get());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space})
      QTest::keyClick(QApplication::focusWidget(), key);  // presses nothing
    EXPECT_TRUE(window->isVisible());
    if (c.focusMovedTo != 0) Widget(c.focusMovedTo)->setFocus();
    site.SetFault(ESiteFault::kNone);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(QApplication::focusWidget(), Widget(c.focusAfter));
  }
}

// The report as the file holds it and as the clipboard got it, both in UTF-8.
class WindowReportTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    oldDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override {
    QDir::setCurrent(oldDir);
    WindowTest::TearDown();
  }

  QByteArray ReportFile() {
    QFile file(QString::fromStdString(QuotationFileName(dlg->Store().GetReportDate())));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray cp949 = file.readAll();
    return QByteArray::fromStdString(Utf8FromCp949(cp949.toStdString()));
  }
  static QByteArray Clipboard() { return QGuiApplication::clipboard()->text().toUtf8(); }

  // A point of the window's own background: below the progress bar, left of the sort combo.
  static constexpr QPoint kBackground{600, 560};

  // Right-clicks at `at` and chooses the entry `choice` of the menu that opens; returns the
  // entries shown. The event goes to the widget under the point, as a click's would, and the
  // point must be the window's own: a control standing there fails the test.
  QStringList ChooseFromContextMenu(int choice, QPoint at = kBackground) {
    QStringList entries;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions()) entries << action->text();
      menu->actions().at(choice)->trigger();
      menu->close();
    });
    QWidget* under = window->childAt(at);
    EXPECT_EQ(under, nullptr) << "a control stands where the window's menu is opened: "
                              << under->metaObject()->className();
    QWidget* target = under ? under : window.get();
    const QPoint local = target->mapFrom(window.get(), at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &event);
    return entries;
  }

  QTemporaryDir dir;
  QString oldDir;
};

TEST_F(WindowReportTest, CtrlCAndTheContextMenuCopyTheReportFilesText) {
  Click(1016);
  ASSERT_TRUE(WaitUntilIdle());
  PickNext(1015);
  Click(IDC_VENDOR_OPTION);
  Click(IDOK);
  ASSERT_TRUE(WaitUntilIdle());
  Click(IDC_SAVE_QUOTATION);
  const QByteArray report = ReportFile();
  ASSERT_FALSE(report.isEmpty());

  window->setFocus();
  QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), report);

  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(
      ChooseFromContextMenu(1),
      QStringList({QString::fromUtf8("Pelk 정보(&A)..."), QString::fromUtf8("견적서 복사(&C)"),
                   QString::fromUtf8("되돌리기(&Z)"), QString::fromUtf8("내보내기(&E)..."),
                   QString::fromUtf8("자동 견적 예산(&B)...")}));
  EXPECT_EQ(Clipboard(), report);

  // In the keyword box Ctrl+C copies the box's own selection.
  auto* keyword = static_cast<QLineEdit*>(Widget(IDC_KEYWORD));
  keyword->setText(QStringLiteral("abc"));
  keyword->setFocus();
  keyword->selectAll();
  QTest::keyClick(keyword, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), QByteArray("abc"));
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(WindowReportTest, SavingSaysWhereAndAnEmptyListIsNotSavedOverPicksUnasked) {
  const QString list = QDir(QDir::currentPath()).absoluteFilePath(QStringLiteral("save.pelk"));
  const QString listSaved = QString::fromUtf8("목록을 저장했습니다: ") + list;
  Click(1016);
  ASSERT_TRUE(WaitUntilIdle());
  PickNext(1015);
  Click(IDC_SAVE_LIST);
  EXPECT_TRUE(questions.empty());
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), listSaved);
  const QByteArray picks = FileBytes(list);
  ASSERT_FALSE(picks.isEmpty());

  QTest::keyClick(Widget(1015), Qt::Key_Up);  // back to the status line: nothing picked
  ASSERT_EQ(g_iSelIndex[3], 0);
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    questions.clear();
    answer = yes;
    QToolTip::showText(QPoint(0, 0), QStringLiteral("before"), window.get());
    Click(IDC_SAVE_LIST);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0],
              QString::fromUtf8("고른 제품이 없습니다. 저장된 목록을 빈 목록으로 바꿀까요?"));
    EXPECT_EQ(FileBytes(list) == picks, !yes);
    EXPECT_EQ(QToolTip::text(), yes ? listSaved : QStringLiteral("before"));
  }
  EXPECT_EQ(FileBytes(list + QStringLiteral("~")), picks);  // the list it replaced
  questions.clear();
  Click(IDC_SAVE_LIST);  // over a list without picks
  EXPECT_TRUE(questions.empty());

  PickNext(1015);
  Click(IDC_SAVE_QUOTATION);
  const QString report = QDir(QDir::currentPath())
                             .absoluteFilePath(QString::fromStdString(
                                 QuotationFileName(dlg->Store().GetReportDate())));
  EXPECT_FALSE(FileBytes(report).isEmpty());
  EXPECT_EQ(QToolTip::text(), QString::fromUtf8("견적서를 저장했습니다: ") + report);
  EXPECT_TRUE(messages.empty());
}

// The menu helper is held to its point: with the progress bar moved over it, it fails.
TEST_F(WindowReportTest, TheMenuHelperFailsWhereAControlStands) {
  QWidget* bar = Widget(IDC_PROGRESS);
  bar->move(kBackground - QPoint(bar->width() / 2, bar->height() / 2));
  EXPECT_NONFATAL_FAILURE(ChooseFromContextMenu(1),
                          "a control stands where the window's menu is opened");
}

// A find in every row asks before it takes the picks; a stray find or 전체 검색 takes them, and
// Ctrl+Z and the context menu's "되돌리기" bring them back, one command at a time. Browsing a
// list by the arrow keys is one command.
TEST_F(WindowReportTest, UndoAfterAFindAndAfterSearchAllRestoresThePicks) {
  Click(IDC_SEARCH_ALL);
  ASSERT_TRUE(WaitUntilIdle());
  PickNext(g_iProductComboID[0]);
  PickNext(g_iProductComboID[3]);
  PickNext(g_iProductComboID[3]);
  ASSERT_EQ(g_iSelIndex[0], 1);
  ASSERT_EQ(g_iSelIndex[3], 2);
  const QString total = DisplayText(IDC_TOTAL);

  static_cast<QLineEdit*>(Widget(IDC_KEYWORD))->setText(QString::fromUtf8("라데온"));
  const long requests = site.RequestCount();
  Click(IDC_FIND);  // and no for an answer
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0],
            QString::fromUtf8("모든 줄에서 찾으면 고른 제품 2개가 바뀝니다. 찾을까요?"));
  EXPECT_EQ(site.RequestCount(), requests);
  EXPECT_EQ(DisplayText(IDC_TOTAL), total);
  answer = true;
  Click(IDC_FIND);
  ASSERT_TRUE(WaitUntilIdle());
  ASSERT_NE(DisplayText(IDC_TOTAL), total);
  // The product information shows the last product found, no longer row 3's pick.
  int lastFound = -1;
  for (int c = 0; c < kCategoryCount; ++c)
    if (g_iSelIndex[c] > 0) lastFound = c;
  ASSERT_GE(lastFound, 0);
  EXPECT_EQ(DisplayText(IDC_PRODUCT_INFO),
            QStringFromCp949(g_strProductSpec[g_iSelCate[lastFound]][g_iSelItem[lastFound]]));
  window->setFocus();
  QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(g_iSelIndex[0], 1);
  EXPECT_EQ(g_iSelIndex[3], 2);
  EXPECT_EQ(static_cast<QComboBox*>(Widget(g_iProductComboID[3]))->currentIndex(), 2);
  EXPECT_EQ(DisplayText(IDC_TOTAL), total);

  Click(IDC_SEARCH_ALL);
  ASSERT_TRUE(WaitUntilIdle());
  ASSERT_EQ(g_iSelIndex[3], 0);
  ChooseFromContextMenu(2);  // "되돌리기"
  EXPECT_EQ(g_iSelIndex[0], 1);
  EXPECT_EQ(g_iSelIndex[3], 2);
  EXPECT_EQ(DisplayText(IDC_TOTAL), total);
  ChooseFromContextMenu(2);  // both picks of row 3, made by the arrow key in a row
  EXPECT_EQ(g_iSelIndex[0], 1);
  EXPECT_EQ(g_iSelIndex[3], 0);
  ChooseFromContextMenu(2);  // the pick of row 0
  EXPECT_EQ(g_iSelIndex[0], 0);
  EXPECT_TRUE(messages.empty());
}

// Shift+F10 opens the context menu of the control with the focus, or the window's.
TEST_F(WindowReportTest, ShiftF10OpensTheContextMenuOfTheControlWithTheFocus) {
  const struct {
    int focus;
    const char* entry;
  } cases[] = {{IDC_SEARCH_ALL, "견적서 복사(&C)"}, {g_iProductComboID[0], "가격 변동 보기(&H)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Widget(c.focus)->setFocus();
    QStringList entries;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions()) entries << action->text();
      menu->close();
    });
    QTest::keyClick(Widget(c.focus), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(entries.contains(QString::fromUtf8(c.entry))) << entries.join(u',').toStdString();
  }
}

// Saving two picks over a list of three asks, and no keeps the list.
TEST_F(WindowReportTest, SavingFewerPicksOverALongerListAsksFirst) {
  Click(IDC_SEARCH_ALL);
  ASSERT_TRUE(WaitUntilIdle());
  for (int c : {0, 3, 5}) PickNext(g_iProductComboID[c]);
  Click(IDC_SAVE_LIST);
  const QByteArray three = FileBytes(QStringLiteral("save.pelk"));
  ASSERT_FALSE(three.isEmpty());
  EXPECT_TRUE(questions.empty());

  QTest::keyClick(Widget(g_iProductComboID[5]), Qt::Key_Up);  // no pick in row 5
  answer = false;
  Click(IDC_SAVE_LIST);
  EXPECT_EQ(questions,
            std::vector<QString>{QString::fromUtf8(
                "고른 제품(2개)이 저장된 목록의 제품(3개)보다 적습니다. 저장된 목록을 바꿀까요?")});
  EXPECT_EQ(FileBytes(QStringLiteral("save.pelk")), three);
}

// A filter chosen after a search says, on its combo, that it waits for the next search of its
// row; the search takes the hint away. The sort order likewise.
TEST_F(WindowTest, AChangedFilterOrSortSaysItAppliesAtTheNextSearch) {
  const int filter = g_iOptionComboID[3];
  Click(g_searchButtonID[3]);
  ASSERT_TRUE(WaitUntilIdle());
  EXPECT_TRUE(Widget(filter)->toolTip().isEmpty());
  Widget(filter)->setFocus();
  QTest::keyClick(Widget(filter), Qt::Key_Down);
  EXPECT_TRUE(Widget(filter)->toolTip().contains(QString::fromUtf8("다음 검색부터 적용됩니다")))
      << Widget(filter)->toolTip().toStdString();
  EXPECT_TRUE(QToolTip::isVisible());
  QTest::keyClick(Widget(filter), Qt::Key_Up);  // back to what the search read
  EXPECT_TRUE(Widget(filter)->toolTip().isEmpty());
  QTest::keyClick(Widget(filter), Qt::Key_Down);
  Widget(IDC_SORT_COMBO)->setFocus();
  QTest::keyClick(Widget(IDC_SORT_COMBO), Qt::Key_Down);
  EXPECT_FALSE(Widget(IDC_SORT_COMBO)->toolTip().isEmpty());

  Click(g_searchButtonID[3]);
  ASSERT_TRUE(WaitUntilIdle());
  EXPECT_TRUE(Widget(filter)->toolTip().isEmpty());
  EXPECT_TRUE(Widget(IDC_SORT_COMBO)->toolTip().isEmpty());
}

// Without a browser the info button shows the address, to copy.
// The picks kept on disk. The child process picks two products in a window of its own and
// waits to be killed; the kill gives it no chance to write anything more.
const char kKeptPicksChild[] = "KeptPicksChild.DISABLED_PicksTwoProductsAndWaitsToBeKilled";

TEST(KeptPicksChild, DISABLED_PicksTwoProductsAndWaitsToBeKilled) {
  CPriceSite site;
  ASSERT_TRUE(site.Start());
  CQtUiThread ui;
  CMainWindow window;
  CPriceQuoteDlg dlg(window.Controls(), ui, site.Host());
  ConnectDialog(window, dlg, ui);
  dlg.OnInitDialog();
  dlg.KeepPicksAt(qEnvironmentVariable("PELK_TEST_KEPT_PICKS").toStdString());
  window.show();
  QTest::mouseClick(window.Controls().Widget(IDC_SEARCH_ALL), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.IsBusy(); }, kWaitMs));
  std::string picked = "picked";
  for (int c : {0, 3}) {
    auto* combo = static_cast<QComboBox*>(window.Controls().Widget(g_iProductComboID[c]));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    picked += '\t' + combo->currentText().toStdString();
  }
  std::cout << picked << std::endl;
  QEventLoop().exec();  // until killed
}

TEST_F(WindowTest, PicksKeptBeforeAKillComeBackAtTheNextStartWhenWanted) {
  QTemporaryDir state;
  ASSERT_TRUE(state.isValid());
  const QString path = state.filePath(QStringLiteral("pelk/picks.pelk"));
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("PELK_TEST_KEPT_PICKS"), path);
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=") + QString::fromLatin1(kKeptPicksChild),
               QStringLiteral("--gtest_also_run_disabled_tests")});
  QByteArray out;
  QStringList picked;
  while (picked.isEmpty() && child.waitForReadyRead(kWaitMs)) {
    out += child.readAllStandardOutput();
    for (const QByteArray& line : out.split('\n'))
      if (line.startsWith("picked\t") && out.contains(line + '\n'))
        picked = QString::fromUtf8(line).split(u'\t').mid(1);
  }
  ASSERT_EQ(picked.size(), 2) << out.toStdString();
  child.kill();
  ASSERT_TRUE(child.waitForFinished(kWaitMs));
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

  answer = true;
  dlg->KeepPicksAt(path.toStdString());
  dlg->OfferKeptPicks();
  ASSERT_TRUE(WaitUntilIdle());
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], QString::fromUtf8("지난번 견적을 되살릴까요?"));
  int row = 0;
  for (int c : {0, 3}) {
    EXPECT_GT(g_iSelIndex[c], 0) << c;
    EXPECT_TRUE(static_cast<QComboBox*>(Widget(g_iProductComboID[c]))
                    ->currentText()
                    .startsWith(picked[row++]));
  }
  EXPECT_TRUE(messages.empty());
}

// A file of kept picks that cannot be read is set aside with a message; kept picks the user
// does not want back are set aside too. Neither starts a search.
TEST_F(WindowTest, KeptPicksThatAreDamagedOrRefusedAreSetAside) {
  QTemporaryDir state;
  ASSERT_TRUE(state.isValid());
  const QString path = state.filePath(QStringLiteral("picks.pelk"));
  QByteArray kept = "Pelk picks 1\r\n  123,000#CPU\r\n";
  for (int c = 1; c < kCategoryCount; ++c) kept += "-\r\n";
  kept += "end\r\n";
  const struct {
    QByteArray bytes;
    const char* setAsideAs;
    size_t messages, questions;
  } cases[] = {
      {"Pelk picks 1\r\n\xff\xfe", ".bad", 1, 0},
      {kept, "~", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setAsideAs);
    messages.clear();
    questions.clear();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.bytes);
    file.close();
    const long requests = site.RequestCount();
    dlg->KeepPicksAt(path.toStdString());
    dlg->OfferKeptPicks();
    EXPECT_FALSE(dlg->IsBusy());
    EXPECT_EQ(site.RequestCount(), requests);
    EXPECT_EQ(messages.size(), c.messages);
    EXPECT_EQ(questions.size(), c.questions);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(path + QString::fromLatin1(c.setAsideAs)));
  }
}

TEST_F(WindowTest, WithoutABrowserTheInfoButtonShowsTheAddress) {
  browser = false;
  Click(g_searchButtonID[3]);
  ASSERT_TRUE(WaitUntilIdle());
  PickNext(g_iProductComboID[3]);
  Click(g_infoButtonID[3]);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(messages,
            std::vector<QString>{QString::fromUtf8(
                "웹 브라우저를 열 수 없습니다. 아래 주소를 복사해 브라우저에 넣으십시오.")});
  EXPECT_EQ(details, std::vector<QString>{opened[0]});
}

TEST_F(WindowTest, ClosingDuringARunEndsAtOnce) {
  enum class EClose { Escape, CloseBox, ExitButton };
  for (EClose how : {EClose::Escape, EClose::CloseBox, EClose::ExitButton}) {
    TearDown();
    site.SetFault(ESiteFault::kNoAnswer);  // the run's first fetch never gets its page
    SetUp();
    long before = site.RequestCount();
    Click(IDC_SEARCH_ALL);
    ASSERT_TRUE(QTest::qWaitFor([&] { return site.RequestCount() > before; }, kWaitMs));
    ASSERT_TRUE(dlg->IsBusy());
    switch (how) {
      case EClose::Escape: QTest::keyClick(window.get(), Qt::Key_Escape); break;
      case EClose::CloseBox: window->close(); break;
      case EClose::ExitButton: Click(IDCANCEL); break;
    }
    // The run's thread has been stopped and joined by now.
    EXPECT_FALSE(window->isVisible()) << int(how);
    EXPECT_TRUE(dlg->IsStopping());
    EXPECT_TRUE(ui->IsShutDown());
    QCoreApplication::processEvents();  // steps still queued find the window gone
    site.SetFault(ESiteFault::kNone);
  }
}

// Enter on a product list presses nothing: a user who confirms a pick with it keeps every pick.
TEST_F(WindowTest,
       EnterInTheKeywordBoxFindsTheKeywordOnAProductListNothingAndElsewhereSearchesAll) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  auto* keyword = static_cast<QLineEdit*>(Widget(IDC_KEYWORD));
  answer = true;  // a find in every row after a pick asks first
  enum class EPress { Find, SearchAll, Nothing };
  struct {
    int focus;     // where Enter is pressed
    EPress press;  // what it presses
  } const cases[] = {{IDC_KEYWORD, EPress::Find},
                     {g_iOptionComboID[0], EPress::SearchAll},
                     {g_iProductComboID[0], EPress::Nothing},
                     {IDC_KEYWORD, EPress::Find},
                     {IDC_REPORT_DATE, EPress::SearchAll}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.focus);
    Widget(c.focus)->setFocus();
    if (c.focus == IDC_KEYWORD) {
      keyword->clear();
      QTest::keyClicks(keyword, QStringLiteral("GeForce"));
    }
    if (c.press == EPress::Nothing) PickNext(c.focus);
    const int picked = g_iSelIndex[0];
    long before = site.RequestCount();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(WaitUntilIdle());
    if (c.press == EPress::Nothing) {
      EXPECT_EQ(site.RequestCount(), before) << "Enter started a run";
      EXPECT_GT(g_iSelIndex[0], 0);
      EXPECT_EQ(g_iSelIndex[0], picked);
      continue;
    }
    EXPECT_GT(site.RequestCount(), before) << "Enter started no run";
    EXPECT_EQ(dlg->IsFindMode(), c.press == EPress::Find);
    if (c.press == EPress::Find) {
      EXPECT_STREQ(dlg->GetFindKeyword(), "GeForce");
    }
  }
}

TEST_F(WindowTest, ARunWhosePagesFailedLeavesTheProgressBarEmptyNotBusy) {
  site.SetFault(ESiteFault::kCloseMidBody);  // no list page comes whole
  Click(1016);
  ASSERT_TRUE(WaitUntilIdle());
  site.SetFault(ESiteFault::kNone);
  auto* bar = static_cast<QProgressBar*>(Widget(IDC_PROGRESS));
  EXPECT_LT(bar->minimum(), bar->maximum()) << "equal ends make Qt's moving busy bar";
  QProgressBar idle(window.get());
  idle.setTextVisible(false);
  idle.setGeometry(bar->geometry());
  idle.setValue(0);
  EXPECT_EQ(bar->grab().toImage(), idle.grab().toImage());
}

// The control that a widget with the focus belongs to (a date picker's field, a list's view).
int ControlIdOf(QWidget* widget) {
  while (widget && !widget->objectName().startsWith(QStringLiteral("control")))
    widget = widget->parentWidget();
  return widget ? widget->objectName().mid(7).toInt() : 0;
}

TEST_F(WindowTest, TabWalksRowByRowThenTheOtherControlsAndShiftTabWalksBack) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // The controls the focus visits until it comes back, each once (a date field takes a Tab
  // of its own).
  auto walk = [](Qt::Key key) {
    std::vector<int> visited{ControlIdOf(QApplication::focusWidget())};
    for (int presses = 0; presses < 200; ++presses) {
      QTest::keyClick(QApplication::focusWidget(), key);
      int id = ControlIdOf(QApplication::focusWidget());
      if (id == visited.front()) break;
      if (id != visited.back()) visited.push_back(id);
    }
    return visited;
  };
  std::vector<int> rows;
  for (int c = 0; c < kCategoryCount; ++c)
    rows.insert(rows.end(), {g_searchButtonID[c], g_iOptionComboID[c], g_iProductComboID[c],
                             g_infoButtonID[c]});
  // The vendor list and the plan of "나눠 사기" share a place: Tab visits the one shown.
  const std::set<int> plan = {IDC_SPLIT_LIST, IDC_SPLIT_SUMMARY, IDC_DELIVERY_FEE,
                              IDC_FREE_DELIVERY, IDC_SPLIT_OPTION};
  for (bool planShown : {false, true}) {
    SCOPED_TRACE(planShown ? "plan shown" : "vendor list shown");
    window->ShowSplitPlan(planShown);
    Widget(g_searchButtonID[0])->setFocus();
    std::set<int> others;
    for (const CControlTemplate& control : MainDialogTemplate().controls)
      if (control.kind != EControlKind::ProgressBar &&
          std::find(rows.begin(), rows.end(), control.id) == rows.end() &&
          (planShown ? control.id != IDC_VENDOR_LIST : plan.count(control.id) == 0))
        others.insert(control.id);

    const std::vector<int> forward = walk(Qt::Key_Tab);
    ASSERT_EQ(forward.size(), rows.size() + others.size());
    EXPECT_EQ(std::vector<int>(forward.begin(), forward.begin() + rows.size()), rows);
    EXPECT_EQ(std::set<int>(forward.begin() + rows.size(), forward.end()), others);
    EXPECT_EQ(forward[rows.size() + 1], IDC_SEARCH_ALL) << "the command below the rows";

    std::vector<int> backward = walk(Qt::Key_Backtab);
    std::reverse(backward.begin() + 1, backward.end());
    EXPECT_EQ(backward, forward);
  }
}

// A desktop with a dark palette and a style of its own: the window keeps its light look, and
// every control shows its text whole.
TEST(WindowLookTest, ADarkDesktopLeavesTheWindowLightAndNoControlClipped) {
  const QPalette oldPalette = QApplication::palette(), oldTips = QToolTip::palette();
  const QString oldStyle = QApplication::style()->name();
  QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x20, 0x20, 0x20));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(role, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
  QStyle* desktopStyle = QStyleFactory::create(QStringLiteral("Windows"));
  ASSERT_NE(desktopStyle, nullptr);
  QApplication::setStyle(desktopStyle);
  QApplication::setPalette(dark);
  QToolTip::setPalette(dark);

  CMainWindow::PinStyle();
  CMainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* listsBelowCombos = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_NE(listsBelowCombos, nullptr);
  EXPECT_EQ(listsBelowCombos->baseStyle()->name().toLower(), QStringLiteral("fusion"));
  CQtControls& controls = window.Controls();
  controls.ComboAddString(1009, "Intel Core 2 Duo E6600");
  controls.ComboSetCurSel(1009, 0);
  for (const CControlTemplate& control : MainDialogTemplate().controls) {
    SCOPED_TRACE(control.id);
    QWidget* widget = controls.Widget(control.id);
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
      EXPECT_GT(widget->palette().color(role).lightness(), 200) << role;
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
      EXPECT_LT(widget->palette().color(role).lightness(), 80) << role;
    EXPECT_LE(widget->minimumSizeHint().height(), widget->height())
        << widget->minimumSizeHint().width() << " " << widget->width();
  }
  EXPECT_GT(QToolTip::palette().color(QPalette::ToolTipBase).lightness(), 200);
  // The date picker shows its whole date, and the combos a whole line of text.
  auto* date = static_cast<QDateEdit*>(controls.Widget(IDC_REPORT_DATE));
  EXPECT_LE(date->minimumSizeHint().width(), date->width());
  for (int id : {1009, g_iOptionComboID[0], IDC_SORT_COMBO}) {
    QImage face = controls.Widget(id)->grab().toImage();
    EXPECT_GT(face.pixelColor(face.width() / 2, face.height() - 4).lightness(), 200) << id;
  }

  window.reject();
  QApplication::setStyle(QStyleFactory::create(oldStyle));
  QApplication::setPalette(oldPalette);
  QToolTip::setPalette(oldTips);
}

}  // namespace
