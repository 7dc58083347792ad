#include "app/run_window.h"

#include <QApplication>
#include <iostream>

#include "app/price_quote_dlg.h"
#include "platform/qt/desktop_identity.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_ui_thread.h"

void ConnectDialog(CMainWindow& window, CPriceQuoteDlg& dlg, CQtUiThread& ui) {
  window.Controls().onEvent = [&window, &dlg](int id, EControlEvent event) {
    if (window.IsClosing()) return;
    dlg.OnControlEvent(id, event);
    // A handler that reached a control the window does not have: a fault of the program.
    if (CResult<void> controls = window.Controls().TakeBadControl(); !controls)
      std::cerr << "pelk: " << controls.Error().reason << '\n';
  };
  dlg.onClose = [&window] { window.reject(); };  // the exit button
  window.onClose = [&ui, &dlg] {
    // The worker may be waiting for a step of this thread: release it, then stop it.
    ui.Shutdown();
    dlg.OnCancel();
  };
}

int RunWindow(int argc, char** argv, const std::string& siteHost) {
  QApplication app(argc, argv);
  SetDesktopIdentity();
  CQtUiThread ui;
  CMainWindow window;
  CPriceQuoteDlg dlg(window.Controls(), ui, siteHost);
  ConnectDialog(window, dlg, ui);
  dlg.OnInitDialog();
  window.CenterOnScreen();
  window.exec();
  window.reject();  // closed some other way: stop a run all the same (does nothing twice)
  return 0;
}
