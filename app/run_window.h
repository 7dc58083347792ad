// The window front end: runs the main dialog on the Qt window until it is closed.
#pragma once

#include <functional>
#include <string>

class CMainWindow;
class CPriceQuoteDlg;
class CQtUiThread;

// Shows the main window on the price site at `siteHost` ("name[:port]") and returns the
// program's exit status when the window has closed. argv holds the program and Qt's own options
// (-style, -platform, ...); one that Qt does not take goes to `usageError`, whose status is
// returned at once.
int RunWindow(int argc, char** argv, const std::string& siteHost,
              const std::function<int(const std::string& problem)>& usageError);

// Routes the window's control events to the dialog's command table, and makes closing the
// window stop a run under way first.
void ConnectDialog(CMainWindow& window, CPriceQuoteDlg& dlg, CQtUiThread& ui);
