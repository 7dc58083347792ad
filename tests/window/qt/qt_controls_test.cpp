// The control layer on Qt widgets: places and sizes, the combos, list view, check boxes and
// addresses, and which changes count as a user's.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <set>
#include <utility>
#include <vector>

#include "window/qt/main_window.h"
#include "window/qt/qt_widgets.h"
#include "window/qt/tab_order.h"
#include "platform/text/cp949.h"
#include "res/resource.h"
#include "tests/support/every_control_operation.h"
#include "tests/support/failure_of.h"

namespace {

// Drives a shown main window from two sides and checks that they agree: through the control layer,
// which addresses a control by number and takes text as CP949 bytes, and through the Qt widget
// behind that number. The fixture collects what the layer reports through onEvent, so a test can
// tell a simulated click or key, which adds an event, from a combo call on the layer, which adds
// none. A wrong number does not throw; the layer holds the failure until TakeBadControl fetches
// and clears it. The tests after the fixture build their own windows and look at dialogs, palette
// and closing.
class QtControlsTest : public testing::Test {
 protected:
  QtControlsTest() : controls(window.Controls()) {
    controls.onEvent = [this](int id, EControlEvent event) { events.emplace_back(id, event); };
    window.show();
  }
  template <class T>
  T* Get(int id) {
    // Null when the control is of another widget class, so a test names the class it expects:
    // IDC_TOTAL is a QLineEdit here although the layer treats it as a combo.
    return dynamic_cast<T*>(controls.Widget(id));
  }

  // Members are built in this order and the constructor takes the reference from window, so window
  // has to stand before controls.
  CMainWindow window;
  CQtControls& controls;
  std::vector<std::pair<int, EControlEvent>> events;
};

// A template unit comes to about 1.75 pixels across and 1.63 down: the total's 112x15 becomes
// 196x24. Size alone does not settle the result, because the position takes part in the rounding:
// a width of 59 is 104 pixels at 626 but 103 at 539.
TEST_F(QtControlsTest, ControlsStandAtTheirTemplatePlaceInPixels) {
  EXPECT_EQ(window.size(),
            QSize(1223, 631));  // the background; "나눠 사기" shares the vendor list's place
  struct {
    int id;
    QRect rect;
  } const cases[] = {
      {IDCANCEL, {1095, 571, 104, 32}},        // 626,351 59x20
      {IDC_VENDOR_LIST, {941, 52, 258, 229}},  // 538,32 147x141
      {IDC_TOTAL, {24, 52, 196, 24}},          // 14,32 112x15
      {IDC_PRODUCT_INFO, {233, 51, 691, 21}},  // 133,32 395x12, grown to its text's height
      {IDC_PROGRESS, {23, 522, 903, 21}},      // 13,321 516x13
      {1020, {24, 208, 44, 21}},               // row 4's search button stands at 128
      {IDC_AUTO_VENDOR, {941, 303, 14, 15}},   // 538,187 8x8, grown to its box's height
      {IDC_REPORT_DATE, {943, 398, 103, 22}},  // 539,245 59x13
  };
  for (const auto& c : cases) EXPECT_EQ(controls.Widget(c.id)->geometry(), c.rect) << c.id;
  // A drop-down list is one line high closed; the template's height is the open list's.
  QWidget* product = controls.Widget(1009);
  EXPECT_EQ(product->pos(), QPoint(233, 83));
  EXPECT_EQ(product->width(), 633);
  EXPECT_LT(product->height(), 31);  // clear of the next row's combo
  EXPECT_GT(Get<QComboBox>(1009)->maxVisibleItems(), 20);
}

// A drop-down list and the calendar are set up when they first open, not with the window:
// the list opens as a plain list below its combo with rows of the padded height, the calendar
// speaks Korean and lines up with the picker's right edge.
TEST_F(QtControlsTest, ListsAndTheCalendarOpenSetUp) {
  auto* product = Get<QComboBox>(1009);
  // Rows must exist before the measuring below: sizeHintForRow(0) gives -1 for an empty list.
  for (int k = 0; k < 40; ++k) controls.ComboAddString(1009, "Intel Core 2 Duo E6600");
  product->showPopup();
  QWidget* list = product->view()->window();
  ASSERT_TRUE(list->isVisible());
  // Global coordinates, since combo and popup are separate windows. The list may cover the combo's
  // last pixel row, hence the 1, but no more, so the closed entry stays in sight.
  EXPECT_GE(list->mapToGlobal(QPoint(0, 0)).y(),
            product->mapToGlobal(QPoint(0, product->height())).y() - 1);
  EXPECT_EQ(product->view()->sizeHintForRow(0), product->fontMetrics().height() + 4);
  EXPECT_EQ(product->view()->font(), CMainWindow::DialogFont());
  product->hidePopup();

  auto* date = Get<QDateEdit>(IDC_REPORT_DATE);
  // Four pixels from the right edge is on the drop-down button; a click on the date text would not
  // open the calendar.
  QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 4, date->height() / 2));
  QCalendarWidget* calendar = date->calendarWidget();
  ASSERT_TRUE(calendar->window()->isVisible());
  EXPECT_EQ(calendar->locale().language(), QLocale::Korean);
  // QRect::right() is the last pixel inside, one less than left plus width. A picker at 943 that
  // is 103 wide ends before 1046, so the calendar's right edge is expected at 1045, both shifted
  // by the window's place on screen.
  EXPECT_EQ(calendar->window()->frameGeometry().right(),
            date->mapToGlobal(QPoint(date->width(), 0)).x() - 1);
  calendar->window()->hide();
}

TEST_F(QtControlsTest, TabOrderTakesEveryControlOnceAndTheWindowFollowsIt) {
  const std::vector<int> order = MainWindowTabOrder();
  std::set<int> focusable;
  // A progress bar takes no keyboard focus, so it has no place in the order.
  for (const CControlTemplate& control : MainDialogTemplate().controls)
    if (control.kind != EControlKind::ProgressBar) focusable.insert(control.id);
  // The set comparison below cannot see a number listed twice; the size comparison can.
  EXPECT_EQ(order.size(), focusable.size());
  EXPECT_EQ(std::set<int>(order.begin(), order.end()), focusable);

  QWidget* widget = controls.Widget(order.front());
  for (size_t i = 1; i < order.size(); ++i) {
    // The chain also runs through widgets that take no focus and through inner parts of controls,
    // whose parent is not the window; both are stepped over. The do form moves on at least once,
    // so the search does not stop at once on the control it starts from.
    do widget = widget->nextInFocusChain();
    while (widget->focusPolicy() == Qt::NoFocus || widget->parentWidget() != &window);
    EXPECT_EQ(widget, controls.Widget(order[i])) << "after control " << order[i - 1];
  }
}

// The name a screen reader gives a control: its accessible name; for a combo box, whose
// accessible name is its current entry on this platform, the name of the label for it.
QString SpokenName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  if (accessible->role() != QAccessible::ComboBox) return accessible->text(QAccessible::Name);
  // Each relation is a pair of an interface and the relation's kind, so first().first is the
  // label's interface. A combo without a label gives an empty name, which the test below reports.
  auto labels = accessible->relations(QAccessible::Label);
  return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

TEST_F(QtControlsTest, EveryControlHasANameThatSaysItsRowAndRole) {
  struct {
    int id;
    const char* name;
  } const cases[] = {
      {1048, "CPU 검색 조건"},
      {1008, "CPU 검색"},
      {1009, "CPU 제품 목록"},
      {1038, "CPU 정보"},
      {1035, "LCD모니터 검색"},
      {1037, "LCD모니터 제품 목록"},  // row 13's search button
      {1069, "LCD모니터 정보"},
      {1075, "사운드카드 정보"},  // comes before row 12's
      {IDC_AUTO_VENDOR, "자동으로 업체 출력"},
      {IDC_VENDOR_OPTION, "견적서에 업체 추가"},
      {IDC_REPORT_DATE, "견적서 날짜"},
      {IDC_PROGRESS, "진행 상황"},
      {IDCANCEL, "나가기"},
      {IDC_FIND, "제품 찾기"},
      {IDC_TOTAL, "합산 가격"},
      {IDC_VENDOR_LIST, "회사 정보 표시"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SpokenName(controls.Widget(c.id)), QString::fromUtf8(c.name)) << c.id;
    // Asked for both ways because they can differ: the spoken name of combo 1009 comes from its
    // hidden label, while accessibleName is set on the combo itself.
    EXPECT_EQ(controls.Widget(c.id)->accessibleName(), QString::fromUtf8(c.name)) << c.id;
  }
  std::set<QString> names;
  for (const CControlTemplate& control : MainDialogTemplate().controls) {
    QString name = SpokenName(controls.Widget(control.id));
    EXPECT_FALSE(name.isEmpty()) << control.id;
    // insert() gives false for a name already taken, so two search buttons both called "검색" would
    // fail here; the row has to be part of the name.
    EXPECT_TRUE(names.insert(name).second)
        << control.id << " shares its name " << name.toStdString();
  }
  // The labels that name the combo boxes are never seen.
  for (QLabel* label : window.findChildren<QLabel*>()) EXPECT_FALSE(label->isVisible());
}

// The layer has to give back the exact bytes, not a re-encoding of the shown text: a lone lead
// byte such as 0x80 has no character to come back from.
TEST_F(QtControlsTest, ComboKeepsTheBytesItWasGivenAndShowsThemDecoded) {
  const std::string name = Cp949("삼성전자 메모리");
  const std::string broken = std::string("ab\x80", 3);  // a lead byte with nothing after it
  EXPECT_EQ(controls.ComboAddString(1009, name), 0);
  EXPECT_EQ(controls.ComboAddString(1009, broken), 1);
  // Moves the earlier entries up: name is now at 1 and broken at 2, which the reads below rely on.
  EXPECT_EQ(controls.ComboInsertString(1009, 0, Cp949("상태")), 0);
  EXPECT_EQ(controls.ComboInsertString(1009, -1, "end"), 3);
  EXPECT_EQ(controls.ComboGetCurSel(1009), -1);  // adding selects nothing
  EXPECT_EQ(controls.ComboGetLBText(1009, 1), name);
  EXPECT_EQ(controls.ComboGetLBText(1009, 2), broken);
  EXPECT_EQ(controls.ComboGetLBText(1009, 9), "");
  EXPECT_EQ(Get<QComboBox>(1009)->itemText(1), QString::fromUtf8("삼성전자 메모리"));

  EXPECT_EQ(controls.ComboSetCurSel(1009, 2), 2);
  // Deleting returns how many entries remain, 3 of 4, and not an index; a bad index gives -1.
  EXPECT_EQ(controls.ComboDeleteString(1009, 2), 3);
  EXPECT_EQ(controls.ComboGetCurSel(1009), -1);  // the selected entry went with it
  EXPECT_EQ(controls.ComboDeleteString(1009, 7), -1);
  EXPECT_EQ(controls.ComboSetCurSel(1009, 5), -1);
  controls.ComboResetContent(1009);
  EXPECT_EQ(controls.ComboGetCount(1009), 0);
  EXPECT_TRUE(events.empty());
}

// One rule holds for the drop-down list 1009 and the one-line display IDC_TOTAL: the selection
// follows the entry, not the index. With index 1 of 0, 1, 2 selected, an insert at the front moves
// it to 2; deleting "0" ahead of it brings it back to 1, still on "1"; deleting that entry itself
// leaves -1.
TEST_F(QtControlsTest, BothKindsOfComboKeepTheSelectionOnItsEntry) {
  for (int id : {1009, IDC_TOTAL}) {
    SCOPED_TRACE(id);
    for (const char* text : {"0", "1", "2"}) controls.ComboAddString(id, text);
    EXPECT_EQ(controls.ComboGetCurSel(id), -1);
    controls.ComboSetCurSel(id, 1);
    EXPECT_EQ(controls.ComboInsertString(id, 0, "new"), 0);
    EXPECT_EQ(controls.ComboGetCurSel(id), 2);
    EXPECT_EQ(controls.ComboDeleteString(id, 1), 3);
    EXPECT_EQ(controls.ComboGetCurSel(id), 1);
    EXPECT_EQ(controls.ComboGetLBText(id, 1), "1");
    EXPECT_EQ(controls.ComboDeleteString(id, 1), 2);
    EXPECT_EQ(controls.ComboGetCurSel(id), -1);
  }
  EXPECT_TRUE(events.empty());
}

TEST_F(QtControlsTest, OnlyAUsersChoiceInAComboIsASelectionChange) {
  for (const char* text : {"0", "1", "2"}) controls.ComboAddString(1009, text);
  controls.ComboSetCurSel(1009, 0);
  EXPECT_TRUE(events.empty());

  QComboBox* combo = Get<QComboBox>(1009);
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);  // a key that steps through the closed list: browsing
  EXPECT_EQ(controls.ComboGetCurSel(1009), 1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], std::make_pair(1009, EControlEvent::SelStep));
  // The two calls together must add just one event. The argument 2 need not match the current
  // index, since only the control number and the kind of event are compared.
  combo->setCurrentIndex(0);  // as a choice from the open list does
  emit combo->activated(2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], std::make_pair(1009, EControlEvent::SelChange));
}

TEST_F(QtControlsTest, DisplayCombosShowTheirSelectedEntry) {
  controls.ComboAddString(IDC_TOTAL, Cp949("입력 없음"));
  controls.ComboSetCurSel(IDC_TOTAL, 0);
  auto* total = Get<QLineEdit>(IDC_TOTAL);
  EXPECT_EQ(total->text(), QString::fromUtf8("입력 없음"));
  EXPECT_TRUE(total->isReadOnly());
  EXPECT_TRUE(total->alignment() & Qt::AlignRight);

  // The update of a display: delete entry 0, add the new text, select it.
  EXPECT_EQ(controls.ComboDeleteString(IDC_TOTAL, 0), 0);
  EXPECT_EQ(total->text(), QString());
  // The new entry gets index 0 only because the old one was deleted first. Added before the delete
  // it would land at 1, and selecting 0 would show the old text.
  EXPECT_EQ(controls.ComboAddString(IDC_TOTAL, Cp949("합계 : 1000원")), 0);
  EXPECT_EQ(controls.ComboSetCurSel(IDC_TOTAL, 0), 0);
  EXPECT_EQ(total->text(), QString::fromUtf8("합계 : 1000원"));
  EXPECT_EQ(controls.ComboGetLBText(IDC_TOTAL, 0), Cp949("합계 : 1000원"));
  EXPECT_EQ(controls.ComboGetCount(IDC_TOTAL), 1);
  EXPECT_FALSE(Get<QLineEdit>(IDC_PRODUCT_INFO)->alignment() & Qt::AlignRight);
}

TEST_F(QtControlsTest, AMarkFramesTheComboInItsColourWithATooltipUntilTakenAway) {
  QComboBox* combo = Get<QComboBox>(1009);
  // edge is the leftmost pixel at half height, on the frame; inside is the centre, which the frame
  // must not reach.
  const QPoint edge(0, combo->height() / 2), inside(combo->width() / 2, combo->height() / 2);
  const QImage plain = combo->grab().toImage();
  // Ranges rather than exact values leave room for blending. Green tells the two colours apart:
  // below 80 for red, between 120 and 200 for amber.
  auto isRed = [](QColor c) { return c.red() > 180 && c.green() < 80 && c.blue() < 80; };
  auto isAmber = [](QColor c) {
    return c.red() > 200 && c.green() > 120 && c.green() < 200 && c.blue() < 80;
  };

  controls.ComboSetMark(1009, CControls::EMark::Conflict, Cp949("소켓이 맞지 않습니다"));
  QImage marked = combo->grab().toImage();
  EXPECT_TRUE(isRed(marked.pixelColor(edge))) << marked.pixelColor(edge).name().toStdString();
  EXPECT_EQ(marked.pixelColor(inside), plain.pixelColor(inside));  // the entry stays readable
  EXPECT_EQ(combo->toolTip(), QString::fromUtf8("소켓이 맞지 않습니다"));
  EXPECT_EQ(combo->childAt(edge), nullptr);  // clicks go to the combo, not the frame

  controls.ComboSetMark(1009, CControls::EMark::Note, Cp949("참고"));
  marked = combo->grab().toImage();
  EXPECT_TRUE(isAmber(marked.pixelColor(edge))) << marked.pixelColor(edge).name().toStdString();
  EXPECT_EQ(combo->toolTip(), QString::fromUtf8("참고"));

  // Without a mark a tooltip is a remark: no frame; an empty one takes the tooltip away too.
  controls.ComboSetMark(1009, CControls::EMark::None, Cp949("최근 최저가"));
  EXPECT_EQ(combo->grab().toImage().pixelColor(edge), plain.pixelColor(edge));
  EXPECT_EQ(combo->toolTip(), QString::fromUtf8("최근 최저가"));
  controls.ComboSetMark(1009, CControls::EMark::None, "");
  EXPECT_EQ(combo->grab().toImage().pixelColor(edge), plain.pixelColor(edge));
  EXPECT_TRUE(combo->toolTip().isEmpty());
  // No bad number has been used so far, so nothing is held; the failure found below can only come
  // from 4242.
  EXPECT_TRUE(controls.TakeBadControl());
  controls.ComboSetMark(4242, CControls::EMark::Note, "");
  EXPECT_EQ(FailureOf(controls.TakeBadControl()), EErrorKind::BadControl);
}

TEST_F(QtControlsTest, CheckBoxesToggleOnAClickAndReportIt) {
  auto* check = Get<QCheckBox>(IDC_AUTO_VENDOR);
  EXPECT_FALSE(controls.CheckGet(IDC_AUTO_VENDOR));
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_TRUE(controls.CheckGet(IDC_AUTO_VENDOR));
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_FALSE(controls.CheckGet(IDC_AUTO_VENDOR));
  // A change made through the layer, unlike the clicks above, must add no event; the comparison at
  // the end would show it as a third.
  controls.CheckSet(IDC_VENDOR_OPTION, true);
  EXPECT_TRUE(Get<QCheckBox>(IDC_VENDOR_OPTION)->isChecked());
  EXPECT_TRUE(Get<QCheckBox>(IDC_VENDOR_OPTION)->text().isEmpty());
  // Two copies of one pair: Clicked is reported alike for switching on and for switching off.
  std::vector<std::pair<int, EControlEvent>> expected(2, {IDC_AUTO_VENDOR, EControlEvent::Clicked});
  EXPECT_EQ(events, expected);
}

TEST_F(QtControlsTest, ListViewRowsAndAClickOnOne) {
  controls.ListInsertColumn(IDC_VENDOR_LIST, 0, Cp949("업체명"), CControls::EAlign::Center, 150);
  controls.ListInsertColumn(IDC_VENDOR_LIST, 1, Cp949("총가격"), CControls::EAlign::Right, 80);
  auto* list = Get<QTreeWidget>(IDC_VENDOR_LIST);
  EXPECT_EQ(list->headerItem()->text(1), QString::fromUtf8("총가격"));
  EXPECT_EQ(list->columnWidth(0), 150);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(controls.ListInsertItem(IDC_VENDOR_LIST, row, Cp949("업체") + char('A' + row)), row);
    controls.ListSetItemText(IDC_VENDOR_LIST, row, 1, std::to_string(1000 + row) + Cp949("원"));
  }
  EXPECT_EQ(controls.ListGetItemCount(IDC_VENDOR_LIST), 3);
  EXPECT_EQ(controls.ListGetItemText(IDC_VENDOR_LIST, 2, 1), "1002" + Cp949("원"));
  EXPECT_EQ(controls.ListGetItemText(IDC_VENDOR_LIST, 5, 0), "");
  EXPECT_TRUE(list->topLevelItem(0)->textAlignment(1) & Qt::AlignRight);
  EXPECT_EQ(controls.ListGetFirstSelected(IDC_VENDOR_LIST), -1);

  QRect row1 = list->visualItemRect(list->topLevelItem(1));
  // visualItemRect is in viewport coordinates, so the click goes to the viewport; sent to the list
  // itself it would be off by the frame and the header.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1.center());
  EXPECT_EQ(controls.ListGetFirstSelected(IDC_VENDOR_LIST), 1);
  ASSERT_FALSE(events.empty());
  // Only the last event is fixed, which leaves room for others that the same click raises before
  // it.
  EXPECT_EQ(events.back(), std::make_pair(IDC_VENDOR_LIST, EControlEvent::Click));

  controls.ListDeleteAllItems(IDC_VENDOR_LIST);
  EXPECT_EQ(controls.ListGetItemCount(IDC_VENDOR_LIST), 0);
  EXPECT_EQ(controls.ListGetFirstSelected(IDC_VENDOR_LIST), -1);
}

TEST_F(QtControlsTest, OnlyWebAddressesReachTheBrowser) {
  std::vector<QString> opened;
  controls.onOpenUrl = [&](const QUrl& url) {
    opened.push_back(url.toString());
    return true;
  };
  controls.OpenAddress("http://127.0.0.1:8080/cmpny_info/cmpny_info.php?cmd=intro&cmpny_c=7");
  controls.OpenAddress("https://example.com/p?x=1");
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "/relative/path",
                              "http://", "ftp://example.com/", ""})
    controls.OpenAddress(refused);
  // One comparison covers both halves: the two web addresses arrive unchanged and in order, and a
  // refused one would show up as an extra entry.
  EXPECT_EQ(opened, (std::vector<QString>{
                        "http://127.0.0.1:8080/cmpny_info/cmpny_info.php?cmd=intro&cmpny_c=7",
                        "https://example.com/p?x=1"}));
}

TEST_F(QtControlsTest, EditDateAndEnabledState) {
  Get<QLineEdit>(IDC_KEYWORD)->setText(QString::fromUtf8("지포스"));
  EXPECT_EQ(controls.EditGetText(IDC_KEYWORD), Cp949("지포스"));
  Get<QDateEdit>(IDC_REPORT_DATE)->setDate(QDate(2004, 3, 9));
  CDate date = controls.DateGet(IDC_REPORT_DATE);
  EXPECT_EQ(std::make_tuple(date.year, date.month, date.day), std::make_tuple(2004, 3, 9));
  controls.EnableControl(IDC_SEARCH_ALL, false);
  EXPECT_FALSE(controls.Widget(IDC_SEARCH_ALL)->isEnabled());
  controls.EnableControl(4242, false);
  EXPECT_EQ(FailureOf(controls.TakeBadControl()), EErrorKind::BadControl);
}

// A whole date typed over a selection of the date box is the date typed, year and all.
TEST_F(QtControlsTest, AWholeDateTypedOverASelectionIsTaken) {
  auto* date = Get<QDateEdit>(IDC_REPORT_DATE);
  date->setDate(QDate(2026, 12, 18));
  date->setFocus();
  for (const char* typed : {"2007-03-15", "20070315"}) {
    SCOPED_TRACE(typed);
    // Set again for each form, otherwise the second could pass on the date the first left behind.
    date->setDate(QDate(2026, 12, 18));
    // Ctrl+A selects the whole text, so the typing replaces a full date and not one section. The
    // form without hyphens has to be split into 2007, 03 and 15.
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(date, QString::fromLatin1(typed));
    EXPECT_EQ(date->date(), QDate(2007, 3, 15)) << date->text().toStdString();
  }
}

TEST_F(QtControlsTest, ABadControlIdChangesNothingAndIsReportedOnce) {
  // Many operations fail here, yet a single failure is held; the second TakeBadControl succeeds
  // because the first one emptied the store.
  CallEveryControlOperation(controls, 4242);
  CResult<void> bad = controls.TakeBadControl();
  ASSERT_EQ(FailureOf(bad), EErrorKind::BadControl);
  EXPECT_EQ(bad.Error().reason, "no control 4242");
  EXPECT_TRUE(controls.TakeBadControl());

  // A control of another kind: the total display is a combo, the search button is not.
  CallEveryControlOperation(controls, IDC_SEARCH_ALL);
  bad = controls.TakeBadControl();
  ASSERT_EQ(FailureOf(bad), EErrorKind::BadControl);
  // The button exists, so the reason names the kind that was wanted and not a missing number.
  EXPECT_EQ(bad.Error().reason, "no combo box " + std::to_string(IDC_SEARCH_ALL));
  EXPECT_FALSE(controls.Widget(IDC_SEARCH_ALL)->isEnabled());  // the one operation it has
  controls.ComboAddString(IDC_TOTAL, "x");
  EXPECT_TRUE(controls.TakeBadControl());
}

}  // namespace

namespace {

TEST(MainWindowTest, F1OpensTheAboutBoxAtTheClientOriginAndOkClosesIt) {
  CMainWindow window;
  window.move(100, 80);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QString caption;
  QPoint pos;
  QStringList texts;
  // Queued before the key press, because keyClick does not return while the modal box is open. The
  // timer fires inside the box's own event loop, where activeModalWidget() finds it. What it sees
  // is copied out, since the checks run after the box has closed.
  QTimer::singleShot(0, [&] {
    auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!about) return;
    caption = about->windowTitle();
    pos = about->pos();
    for (QLabel* label : about->findChildren<QLabel*>()) texts << label->text();
    auto* ok = about->findChild<QPushButton*>(QStringLiteral("aboutOk"));
    // The box has to close on either path, or keyClick below would not return; so a button with
    // another text ends in reject().
    if (ok && ok->text() == QString::fromUtf8("확인"))
      QTest::mouseClick(ok, Qt::LeftButton);
    else
      about->reject();
  });
  QTest::keyClick(&window, Qt::Key_F1);  // returns when the modal box has closed
  EXPECT_EQ(caption, QString::fromUtf8("Pelk 정보"));
  EXPECT_EQ(pos, window.mapToGlobal(QPoint(0, 0)));
  EXPECT_TRUE(window.isVisible());
  // The version that --version and the package give, and the licence.
  EXPECT_TRUE(texts.contains(QString::fromUtf8("Pelk 버전 " PELK_VERSION)))
      << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains(QString::fromUtf8("© Pelk contributors · MIT 라이선스")));
}

// An address in a message box's detail stays on one line, and can be selected to copy.
TEST(MainWindowTest, AMessageBoxKeepsEachLineOfItsDetailWhole) {
  CMainWindow window;
  const QString address = QStringLiteral("http://127.0.0.1:23001/");
  const QString reason = QString::fromUtf8(
      "원인: 그 주소에서 응답하는 서버가 없습니다. 사이트가 켜져 있는지, 주소와 포트가 맞는지 "
      "확인하십시오.");
  std::unique_ptr<QMessageBox> box =
      MakeMessageBox(&window, QString::fromUtf8("홈페이지에 연결할 수 없습니다."),
                     QString::fromUtf8("주소: ") + address + "\n" + reason);
  box->show();
  auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
  ASSERT_TRUE(label);
  EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);
  const QFontMetrics metrics = label->fontMetrics();
  // A label at least as wide as a line's text has no need to wrap it. Both lines are measured,
  // since either could be the longer one.
  EXPECT_GE(label->width(), metrics.horizontalAdvance(QString::fromUtf8("주소: ") + address));
  EXPECT_GE(label->width(), metrics.horizontalAdvance(reason));
  box->close();
}

TEST(MainWindowTest, EveryWindowOfTheProgramIsLightOnADarkDesktop) {
  QPalette dark(QColor(0x30, 0x30, 0x30));
  dark.setColor(QPalette::Base, Qt::black);
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::WindowText, Qt::white);
  // Set before the window is built, so that the window starts up under the dark palette as it
  // would on a dark desktop.
  QApplication::setPalette(dark);
  CMainWindow window;
  window.show();
  auto* product = static_cast<QComboBox*>(window.Controls().Widget(1009));
  auto* date = static_cast<QDateEdit*>(window.Controls().Widget(IDC_REPORT_DATE));
  // Dialogs, menus and popups are windows of their own, and by default Qt does not hand a parent's
  // palette on to those, so each is looked at by itself.
  QMessageBox box(&window);
  QMenu menu(&window);
  const std::pair<const char*, QWidget*> windows[] = {{"main window", &window},
                                                      {"product list", product->view()},
                                                      {"calendar", date->calendarWidget()},
                                                      {"message box", &box},
                                                      {"menu", &menu}};
  for (const auto& [what, widget] : windows) {
    const QPalette& palette = widget->palette();
    // Lightness runs from 0 to 255. Grounds above 200 and texts below 60 leave a wide gap, so a
    // palette half taken from the desktop, such as white text on a light ground, fails.
    EXPECT_GT(palette.color(QPalette::Base).lightness(), 200) << what;
    EXPECT_GT(palette.color(QPalette::Window).lightness(), 200) << what;
    EXPECT_LT(palette.color(QPalette::Text).lightness(), 60) << what;
    EXPECT_LT(palette.color(QPalette::WindowText).lightness(), 60) << what;
  }
}

TEST(MainWindowTest, EscapeAndTheExitButtonCloseTheWindowOnce) {
  for (bool escape : {true, false}) {
    CMainWindow window;
    int closes = 0;
    window.onClose = [&] { ++closes; };
    window.show();
    if (escape)
      QTest::keyClick(&window, Qt::Key_Escape);
    else
      QTest::mouseClick(window.Controls().Widget(IDCANCEL), Qt::LeftButton);
    // Closes a window that is already shut: onClose ran for the first close and the count must
    // stay at 1.
    window.close();
    EXPECT_EQ(closes, 1) << escape;
    EXPECT_FALSE(window.isVisible());
  }
}

}  // namespace
