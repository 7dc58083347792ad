#include "platform/qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <map>
#include <memory>

#include "platform/qt/about_box.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_widgets.h"
#include "res/button_pictures.h"
#include "res/dialog_template.h"
#include "res/resource.h"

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

QPalette CMainWindow::LightPalette() {
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  return fusion ? fusion->standardPalette() : QPalette(QColor(0xef, 0xef, 0xef));
}

CMainWindow::CMainWindow() {
  // For the whole program: the combo lists, the calendar, the message boxes, the menu and the
  // about box are windows of their own.
  QApplication::setPalette(LightPalette());
  const CDialogTemplate& dialog = MainDialogTemplate();
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromUtf8(dialog.caption));
  setWindowIcon(PictureIcon(IDI_MAINFRAME));
  setFont(DialogFont());
  setFixedSize(kClientWidthPx, kClientHeightPx);
  m_background = RenderPicture(IDB_BACKGROUND, devicePixelRatioF());
  m_pControls = std::make_unique<CQtControls>(*this);
  SetUpPictureButtons();

  AddMenuCommands();
  connect(static_cast<QPushButton*>(m_pControls->Widget(IDCANCEL)), &QPushButton::clicked, this,
          &CMainWindow::reject);
}

CMainWindow::~CMainWindow() = default;

// No portable system menu to add the about entry to: it stands in the window's context menu,
// with the copy of the report, and both work from the keyboard too.
void CMainWindow::AddMenuCommands() {
  auto* about = new QAction(QStringLiteral("Pelk 정보(&A)..."), this);
  about->setShortcuts({QKeySequence(Qt::Key_F1), QKeySequence(Qt::ALT | Qt::Key_A)});
  connect(about, &QAction::triggered, this, &CMainWindow::ShowAbout);
  auto* copy = new QAction(QStringLiteral("견적서 복사(&C)"), this);
  copy->setShortcut(QKeySequence::Copy);  // an edit box with the focus copies its own text
  connect(copy, &QAction::triggered, this, [this] { m_pControls->ReportCommand(ID_COPY_QUOTATION); });
  for (QAction* action : {about, copy}) {
    action->setShortcutVisibleInContextMenu(true);
    addAction(action);
  }
}

void CMainWindow::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addActions(actions());
  menu.exec(event->globalPos());
}

// Nine pictures on 35 buttons: each is drawn once.
void CMainWindow::SetUpPictureButtons() {
  qreal ratio = devicePixelRatioF();
  std::map<int, QPixmap> pictures;
  for (int i = 0; i < kButtonCount; ++i) {
    auto* button = dynamic_cast<CPictureButton*>(m_pControls->Widget(g_nButtonID[i]));
    if (!button) continue;
    auto [it, bNew] = pictures.try_emplace(g_nButtonBitmapID[i]);
    if (bNew) it->second = RenderPicture(g_nButtonBitmapID[i], ratio);
    button->SetPicture(it->second);
  }
}

void CMainWindow::reject() {
  if (m_bClosing) return;
  m_bClosing = true;
  if (onClose) onClose();
  QDialog::reject();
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
}
