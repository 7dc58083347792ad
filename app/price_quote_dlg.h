// The main dialog: its initialisation, the command table that routes every control event to
// its handler, and the handlers. It reaches its window only through CControls, so the Qt window
// and the headless runner drive the same handlers.
#pragma once

#include <atomic>
#include <memory>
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
  CPriceQuoteDlg(CControls& controls, CUiThread& ui, const std::string& siteHost);
  ~CPriceQuoteDlg();  // stops a run or comparison under way and waits for its thread
  CPriceQuoteDlg(const CPriceQuoteDlg&) = delete;
  CPriceQuoteDlg& operator=(const CPriceQuoteDlg&) = delete;

  // Fills the vendor list's columns and the find-category, sort and filter combos.
  bool OnInitDialog();

  // The command table: an event of control `id`. Returns false when the event is not one the
  // dialog handles. Events that would start a run or comparison while one is under way are
  // refused (the window disables their controls meanwhile).
  bool OnControlEvent(int id, EControlEvent event);

  // True while a search run or a vendor comparison is under way.
  bool IsBusy() const { return m_bBusy; }

  // The window is closing: tells a run under way to stop, aborts its fetch and waits for its
  // thread, which touches nothing after this returns.
  void OnCancel();

  bool IsFindMode() const { return m_bFindMode != 0; }
  const char* GetFindKeyword() const { return m_szFindKeyword; }

  CQuoteStore& Store() { return m_store; }
  CControls& Controls() { return m_controls; }
  CUiThread& Ui() { return m_ui; }

 private:
  friend class CDialogAccess;  // the search worker and the vendor comparison

  CControls& m_controls;
  CUiThread& m_ui;
  CQuoteStore m_store;
  char m_szFindKeyword[1000] = {};
  unsigned char m_bFindMode = 0;
  std::atomic<bool> m_bBusy{false};
  std::atomic<bool> m_bStopping{false};
  std::thread m_worker;
};
