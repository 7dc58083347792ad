#include "window/qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPixmapCache>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <map>
#include <memory>
#include <vector>

#include "catalogue/categories.h"
#include "window/qt/about_box.h"
#include "window/qt/pictures.h"
#include "window/qt/qt_widgets.h"
#include "window/qt/tab_order.h"
#include "res/button_pictures.h"
#include "res/dialog_template.h"
#include "res/resource.h"

namespace {
constexpr int kStylePictureCacheKiB = 64;
// The controls of "나눠 사기", shown in the vendor list's place while the switch is on.
constexpr int kSplitControls[] = {IDC_SPLIT_LIST, IDC_SPLIT_SUMMARY, IDC_DELIVERY_FEE,
                                  IDC_FREE_DELIVERY, IDC_SPLIT_OPTION};
}  // namespace

QFont CMainWindow::DialogFont() {
  const CDialogTemplate& dialog = MainDialogTemplate();
  QFont font;
  font.setFamilies({QString::fromUtf8(dialog.fontName), QStringLiteral("NanumGothicCoding"),
                    QStringLiteral("monospace")});
  font.setStyleHint(QFont::TypeWriter);
  // 10 points at 96 DPI: the size the dialog units were laid out for, whatever the screen says.
  font.setPixelSize((dialog.fontPoints * 96 + 36) / 72);
  // Unhinted advances keep a half-width character at exactly half a Hangul syllable, so the
  // byte columns of the entry texts line up.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

// Spelled out: a style's standard palette follows the desktop's dark mode.
QPalette CMainWindow::LightPalette() {
  const QColor face(0xef, 0xef, 0xef), text(Qt::black), greyText(0xa0, 0xa0, 0xa0);
  QPalette palette(text, face, face.lighter(150), face.darker(150), face.darker(130), text,
                   QColor(Qt::white));
  palette.setColor(QPalette::Midlight, face.darker(115));
  palette.setColor(QPalette::Shadow, face.darker(200));
  palette.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));
  palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, greyText);
  palette.setColor(QPalette::Link, QColor(0x00, 0x55, 0xcc));
  palette.setColor(QPalette::LinkVisited, QColor(0x66, 0x33, 0x99));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, greyText);
  palette.setColor(QPalette::Disabled, QPalette::Base, face);
  palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
  return palette;
}

void CMainWindow::PinStyle() {
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
    QApplication::setStyle(WithListsBelowCombos(fusion));
}

CMainWindow::CMainWindow() {
  // For the whole program: the combo lists, the calendar, the message boxes, the menu and the
  // about box are windows of their own.
  QApplication::setPalette(LightPalette());
  QToolTip::setPalette(LightPalette());  // the desktop's theme sets the tooltips' own
  OpenListsBelowCombos();
  // The style keeps the control faces it draws, one picture per size and state, up to this
  // much: left to Qt's 10 MiB, the window's thirty combos and thirty-five buttons hold over
  // 3 MiB of pictures that take some microseconds each to draw again.
  QPixmapCache::setCacheLimit(kStylePictureCacheKiB);
  const CDialogTemplate& dialog = MainDialogTemplate();
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromUtf8(dialog.caption));
  setWindowIcon(PictureIcon(IDI_MAINFRAME));
  setFont(DialogFont());
  setFixedSize(kClientWidthPx, kClientHeightPx);
  m_background = RenderPicture(IDB_BACKGROUND, devicePixelRatioF());
  m_splitPanel = RenderPicture(IDB_SPLIT_PANEL, devicePixelRatioF());
  m_controls = std::make_unique<CQtControls>(*this);
  SetUpPictureButtons();
  SetUpKeyboard();
  ShowSplitPlan(false);
  connect(static_cast<QCheckBox*>(m_controls->Widget(IDC_SPLIT_SWITCH)), &QCheckBox::toggled, this,
          &CMainWindow::ShowSplitPlan);

  AddMenuCommands();
  connect(static_cast<QPushButton*>(m_controls->Widget(IDCANCEL)), &QPushButton::clicked, this,
          &CMainWindow::reject);
}

CMainWindow::~CMainWindow() = default;

// No portable system menu to add the about entry to: it stands in the window's context menu,
// with the copy of the report and the undo of the picks, and all work from the keyboard too.
void CMainWindow::AddMenuCommands() {
  auto* about = new QAction(QStringLiteral("Pelk 정보(&A)..."), this);
  about->setShortcuts({QKeySequence(Qt::Key_F1), QKeySequence(Qt::ALT | Qt::Key_A)});
  connect(about, &QAction::triggered, this, &CMainWindow::ShowAbout);
  auto* copy = new QAction(QStringLiteral("견적서 복사(&C)"), this);
  copy->setShortcut(QKeySequence::Copy);  // an edit box with the focus copies its own text
  connect(copy, &QAction::triggered, this,
          [this] { m_controls->ReportCommand(ID_COPY_QUOTATION); });
  auto* undo = new QAction(QStringLiteral("되돌리기(&Z)"), this);
  undo->setShortcut(QKeySequence::Undo);  // the keyword box takes back its own typing first
  connect(undo, &QAction::triggered, this, [this] { m_controls->ReportCommand(ID_UNDO); });
  for (QAction* action : {about, copy, undo}) {
    action->setShortcutVisibleInContextMenu(true);
    addAction(action);
  }
  // Shift+F10, as on other desktops: the context menu of the control with the focus (a product
  // list's own, an edit box's), or else the window's, at the control.
  auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
  connect(menuKey, &QShortcut::activated, this, [this] {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    const QPoint at = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
  });
}

void CMainWindow::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addActions(actions());
  menu.exec(event->globalPos());
}

// Each picture is drawn once, however many buttons show it.
void CMainWindow::SetUpPictureButtons() {
  qreal ratio = devicePixelRatioF();
  std::map<int, QPixmap> pictures;
  for (int i = 0; i < kButtonCount; ++i) {
    auto* button = dynamic_cast<CPictureButton*>(m_controls->Widget(g_nButtonID[i]));
    if (!button) continue;
    auto [it, inserted] = pictures.try_emplace(g_nButtonBitmapID[i]);
    if (inserted) it->second = RenderPicture(g_nButtonBitmapID[i], ratio);
    button->SetPicture(it->second);
  }
}

void CMainWindow::SetUpKeyboard() {
  const std::vector<int> order = MainWindowTabOrder();
  for (size_t i = 1; i < order.size(); ++i)
    QWidget::setTabOrder(m_controls->Widget(order[i - 1]), m_controls->Widget(order[i]));
  m_controls->Widget(order.front())->setFocus(Qt::OtherFocusReason);
  m_controls->Widget(IDC_KEYWORD)->installEventFilter(this);
  for (int id : g_iProductComboID) m_controls->Widget(id)->installEventFilter(this);
}

namespace {
bool IsEnterKey(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}
}  // namespace

// The keyword box lends the default button's part to the find button while it has the focus.
// Enter on a product list presses nothing: "전체 검색" would take every pick away.
bool CMainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (IsEnterKey(event) && watched != m_controls->Widget(IDC_KEYWORD)) {
    event->accept();
    return true;
  }
  const bool focusIn = event->type() == QEvent::FocusIn;
  if (watched == m_controls->Widget(IDC_KEYWORD) &&
      (focusIn || event->type() == QEvent::FocusOut)) {
    auto* button =
        static_cast<QPushButton*>(m_controls->Widget(focusIn ? IDC_FIND : IDC_SEARCH_ALL));
    button->setDefault(true);
  }
  return QDialog::eventFilter(watched, event);
}

void CMainWindow::reject() {
  if (m_closing) return;
  m_closing = true;
  if (onClose) onClose();
  QDialog::reject();
}

void CMainWindow::ShowSplitPlan(bool shown) {
  m_splitShown = shown;
  auto* toggle = static_cast<QCheckBox*>(m_controls->Widget(IDC_SPLIT_SWITCH));
  if (toggle->isChecked() != shown) toggle->setChecked(shown);
  m_controls->Widget(IDC_VENDOR_LIST)->setVisible(!shown);
  for (int id : kSplitControls) m_controls->Widget(id)->setVisible(shown);
  update();
}

void CMainWindow::ShowAbout() {
  CAboutDlg about(this);
  about.move(mapToGlobal(QPoint(0, 0)));
  about.exec();
}

void CMainWindow::CenterOnScreen() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect area = screen->availableGeometry();
  move(area.center() - QPoint(width() / 2, height() / 2));
}

void CMainWindow::paintEvent(QPaintEvent*) {
  // The picture at the client origin at its own size; a larger client area keeps the dialog
  // colour beyond it. Minimised, the desktop shows the window icon and nothing is painted.
  QPainter painter(this);
  painter.drawPixmap(0, 0, m_background);
  if (m_splitShown) painter.drawPixmap(0, 0, m_splitPanel);
}
