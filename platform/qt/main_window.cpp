#include "platform/qt/main_window.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QPainter>
#include <QScreen>
#include <QShortcut>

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

CMainWindow::CMainWindow() {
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

  // No portable system menu to add the about entry to: the same box opens from the keyboard.
  for (QKeySequence keys : {QKeySequence(Qt::Key_F1), QKeySequence(Qt::ALT | Qt::Key_A)})
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &CMainWindow::ShowAbout);
  connect(static_cast<QPushButton*>(m_pControls->Widget(IDCANCEL)), &QPushButton::clicked, this,
          &CMainWindow::reject);
}

CMainWindow::~CMainWindow() = default;

void CMainWindow::SetUpPictureButtons() {
  qreal ratio = devicePixelRatioF();
  for (int i = 0; i < kButtonCount; ++i) {
    auto* button = dynamic_cast<CPictureButton*>(m_pControls->Widget(g_nButtonID[i]));
    if (button) button->SetPicture(RenderPicture(g_nButtonBitmapID[i], ratio));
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
