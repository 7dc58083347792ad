// The window front end: runs the main dialog on the Qt window until it is closed.
#pragma once

#include <functional>
#include <string>

#include "history/history_location.h"

class CMainWindow;
class QSettings;
class CPriceQuoteApp;
class CPriceQuoteDlg;
class CQtUiThread;

// Shows the main window on the price site of `app` and returns the program's exit status when
// the window has closed; runs are recorded into the price history that `history` names. argv
// holds the program and Qt's own options (-style, -platform, ...); one that Qt does not take
// goes to `usageError`, whose status is returned at once.
int RunWindow(int argc, char** argv, CPriceQuoteApp& app, const CHistorySetting& history,
              const std::function<int(const std::string& problem)>& usageError);

// Routes the window's control events to the dialog's command table, makes closing the window
// stop a run under way first, and gives every product combo the price chart of its pick
// ("가격 변동 보기" in its context menu, Ctrl+H).
void ConnectDialog(CMainWindow& window, CPriceQuoteDlg& dlg, CQtUiThread& ui);

// The delivery terms of "나눠 사기" kept in `settings`: the dialog starts with those stored
// there (the defaults when none or damaged ones are), and every change the user makes is
// written back. `settings` must outlive the dialog. The window keeps them in the program's
// own settings (QSettings, organisation and application "pelk").
void KeepDeliveryTerms(CPriceQuoteDlg& dlg, QSettings& settings);

// Opens the price chart of row c's pick beside the window (not waited for); nothing without a
// pick, once the history, looked up off the user-interface thread, answers. A history that
// cannot be read, or does not know the product, says so in a message box.
void ShowPriceChart(CMainWindow& window, CPriceQuoteDlg& dlg, int nCategory);
