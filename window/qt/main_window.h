// The main window: a fixed-size dialog that paints the background picture at its client origin
// and holds the controls of template 102. Escape, the close box and the exit button end the
// program at once, also during a run. A context menu on it opens the about box (F1, Alt+A),
// copies the quotation report (Ctrl+C) and takes back the last change of the picks (Ctrl+Z).
// Its art is light, so the program keeps a light palette (and, unless told otherwise, the
// Fusion style) whatever the desktop's theme. The plan of "나눠 사기" shares the vendor list's
// place, behind a switch, so that the window fits a screen of 1280 x 800.
//
// Tab walks the rows first (tab_order.h), and the focus starts on the first row. Enter presses
// "제품 찾기" while the keyword box has the focus, and "전체 검색" elsewhere.
#pragma once

#include <functional>
#include <memory>

#include <QDialog>
#include <QPixmap>

#include "window/qt/qt_controls.h"

class CMainWindow : public QDialog {
 public:
  CMainWindow();
  ~CMainWindow() override;

  CQtControls& Controls() { return *m_controls; }

  // Runs once when the window starts closing (Escape, the close box, the exit button), before
  // it goes: the place to stop a run under way.
  std::function<void()> onClose;
  bool IsClosing() const { return m_closing; }

  // The about box, opened at the top-left corner of the client area; returns when it closes.
  void ShowAbout();

  // Puts the window in the middle of its screen.
  void CenterOnScreen();

  // The dialog font: 10 points of a fixed-pitch Korean font in which a Hangul syllable takes
  // exactly two columns.
  static QFont DialogFont();
  // The palette of every window of the program: light, with dark text.
  static QPalette LightPalette();
  // Makes Fusion the style of every window of the program, the style the window's measures
  // are made for, whatever the desktop's style.
  static void PinStyle();

  void reject() override;

  // "나눠 사기 보기": the plan of "나눠 사기" in the vendor list's place, or the vendor list.
  void ShowSplitPlan(bool shown);
  bool IsSplitPlanShown() const { return m_splitShown; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetUpPictureButtons();
  void SetUpKeyboard();
  void AddMenuCommands();

  QPixmap m_background;
  QPixmap m_splitPanel;  // over the background while the plan is shown
  std::unique_ptr<CQtControls> m_controls;
  bool m_closing = false;
  bool m_splitShown = false;
};
