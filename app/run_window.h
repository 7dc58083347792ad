// The window front end: runs the main dialog on the Qt window until it is closed.
#pragma once

#include <string>

class CMainWindow;
class CPriceQuoteDlg;
class CQtUiThread;

// Shows the main window on the price site at `siteHost` ("name[:port]") and returns the
// program's exit status when the window has closed.
int RunWindow(int argc, char** argv, const std::string& siteHost);

// Routes the window's control events to the dialog's command table, and makes closing the
// window stop a run under way first.
void ConnectDialog(CMainWindow& window, CPriceQuoteDlg& dlg, CQtUiThread& ui);
