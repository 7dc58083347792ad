// The window's resident memory right after it is shown, after a search over all 14 categories
// and after "자동 견적" over them, against the site named by the first argument (HOST:PORT);
// prints "rss window-start KIB", "rss window-search-all KIB" and "rss window-auto-pick KIB",
// the peak so far (VmHWM) after the last two as "peak NAME KIB", then the row count the combos
// hold.
// bench/window/window_memory.sh runs it against a site of 2,000 products a category and puts the
// figures beside those of the minimal Qt program.
#include <QApplication>
#include <cstdio>

#include "app/price_quote_dlg.h"
#include "window/run_window.h"
#include "bench/window/resident_memory.h"
#include "catalogue/categories.h"
#include "window/qt/main_window.h"
#include "window/qt/qt_ui_thread.h"
#include "res/resource.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_memory_bench HOST:PORT\n");
    return 2;
  }
  QApplication app(argc, argv);
  CQtUiThread ui;
  CMainWindow window;
  CPriceQuoteDlg dlg(window.Controls(), ui, argv[1]);
  ConnectDialog(window, dlg, ui);
  dlg.OnInitDialog();
  window.show();
  QApplication::processEvents();
  PrintResidentMemory("window-start");

  dlg.OnControlEvent(IDC_SEARCH_ALL, EControlEvent::Clicked);
  while (dlg.IsBusy()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QApplication::processEvents();
  PrintResidentMemory("window-search-all");
  PrintPeakMemory("window-search-all");

  dlg.OnControlEvent(IDC_AUTO_PICK, EControlEvent::Clicked);
  while (dlg.IsBusy()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QApplication::processEvents();
  PrintResidentMemory("window-auto-pick");
  PrintPeakMemory("window-auto-pick");
  int rows = 0;
  for (int c = 0; c < kCategoryCount; ++c)
    rows += window.Controls().ComboGetCount(g_iProductComboID[c]);
  std::printf("rows %d\n", rows);
  window.reject();
  return 0;
}
