// The main dialog: its initialisation, the command table that routes every control event to
// its handler, and the handlers. It reaches its window only through CControls, so the Qt window
// and the headless runner drive the same handlers.
//
// One search run or vendor comparison at a time runs on the dialog's worker thread. While one
// is under way the commands that would start another (search buttons, search all, find, load,
// output, a pick in a product combo) and a click on the vendor list (whose vendor lists the
// comparison refills) are refused, and their controls are disabled.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "app/quote_store.h"

class CControls;
class CUiThread;

enum class EControlEvent {
  Clicked,         // button or check box clicked
  SelChange,       // combo box selection changed by the user
  DateTimeChange,  // date picker changed
  ItemChanged,     // list view item changed
  Click,           // click on the list view
};

class CPriceQuoteDlg {
 public:
  // Starts from empty shared tables; `siteHost` ("name[:port]") is the price site.
  CPriceQuoteDlg(CControls& controls, CUiThread& ui, const std::string& siteHost);
  ~CPriceQuoteDlg();  // OnCancel()
  CPriceQuoteDlg(const CPriceQuoteDlg&) = delete;
  CPriceQuoteDlg& operator=(const CPriceQuoteDlg&) = delete;

  // Fills the vendor list's columns and the find-category, sort and filter combos. True.
  bool OnInitDialog();

  // The command table: an event of control `id`, on the user-interface thread. Returns true
  // when a handler took it; false when the dialog does not handle the event, or refused it
  // because a run or comparison is under way (or the dialog is closing).
  bool OnControlEvent(int id, EControlEvent event);

  // True while a search run or a vendor comparison is under way. Cleared on the
  // user-interface thread, by the last step the run hands over.
  bool IsBusy() const { return m_bBusy; }
  // Whether a command may start a run or comparison now.
  bool CanStartWork() const { return !m_bBusy && !m_bStopping; }

  // The window is closing: tells a run under way to stop, aborts its fetch, shuts the hand-over
  // down and waits for the thread, which touches nothing after this returns. Later events are
  // refused. Safe to call more than once.
  void OnCancel();
  bool IsStopping() const { return m_bStopping; }

  // Button 2 ("종료") and the close box: OnCancel, then this (the window closes itself).
  std::function<void()> onClose;

  bool IsFindMode() const { return m_bFindMode != 0; }
  const char* GetFindKeyword() const { return m_szFindKeyword; }

  // The handlers of the command table.
  void OnSearchCategory(int nCategory);
  void OnSearchAll();
  void OnFind();
  void OnLoadList();
  void OnProductSelChange(int nComboId, int nCategory);
  void OnBnClickedOk();  // the vendor comparison, on the worker thread
  void OnNMClickList1();
  void OnVendorOption();
  void OnAutoVendorOption();
  void InitComboBoxes();
  void ResetFilterCombos();

  // Runs `body` on the worker thread as the one run or comparison under way, then `endStep`
  // (if any) on the user-interface thread in the step that ends it; false (and nothing runs)
  // when one is under way already or the dialog is closing.
  bool StartWorker(std::function<void()> body, std::function<void()> endStep = {});

  CQuoteStore& Store() { return m_store; }
  CControls& Controls() { return m_controls; }
  CUiThread& Ui() { return m_ui; }

 private:
  bool IsRefusedWhileBusy(int id, EControlEvent event) const;
  void EnableRunControls(bool enabled);
  void RunWorkerJobs();
  void StopWorker();

  CControls& m_controls;
  CUiThread& m_ui;
  CQuoteStore m_store;
  char m_szFindKeyword[1000] = {};
  unsigned char m_bFindMode = 0;
  std::atomic<bool> m_bBusy{false};
  std::atomic<bool> m_bStopping{false};
  // The worker thread, started by the first run and kept for the next ones (a new thread per
  // run costs more than a search's own work); it takes one job at a time from m_job.
  std::thread m_worker;
  std::mutex m_jobMutex;
  std::condition_variable m_jobPosted;
  std::function<void()> m_job;
  bool m_bWorkerQuits = false;
};
