#include "app/run_window.h"

#include <QApplication>
#include <iostream>
#include <string_view>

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

namespace {

// Whether the command line names a style, as Qt reads it.
bool NamesStyle(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "-style" || arg.starts_with("-style=")) return true;
  }
  return false;
}

}  // namespace

int RunWindow(int argc, char** argv, const std::string& siteHost,
              const std::function<int(const std::string& problem)>& usageError) {
  const bool bStyleNamed = NamesStyle(argc, argv);
  QApplication app(argc, argv);  // takes its own options out of argv
  if (argc > 1) return usageError("unknown option " + std::string(argv[1]));
  // The desktop's style (a dark one too, or one set through QT_STYLE_OVERRIDE) would draw the
  // controls to its own measures on the light artwork: the window keeps its own.
  if (!bStyleNamed) CMainWindow::PinStyle();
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
