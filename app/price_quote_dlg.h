// The main dialog: its initialisation, the command table that routes every control event to
// its handler, and the handlers. It reaches its window only through CControls, so the Qt window
// and the headless runner drive the same handlers.
//
// One search run or vendor comparison at a time runs on the dialog's run thread. While one
// is under way the commands that would start another (search buttons, search all, find, load,
// output, a pick in a product combo) and a click on the vendor list (whose vendor lists the
// comparison refills) are refused, and their controls are disabled.
//
// A search run reaches the dialog's find keyword, the stop and the hand-over only through
// m_searchHost.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/dialog_search_host.h"
#include "state/quote_store.h"
#include "app/run_thread.h"
#include "history/price_history.h"
#include "net/web_client.h"
#include "platform/controls/control_event.h"
#include "quote/auto_pick.h"
#include "quote/build_check.h"
#include "quote/compatibility.h"
#include "quote/pick_undo.h"
#include "quote/quotation_export.h"
#include "platform/result/result.h"

class CControls;
class CHistoryRecorder;
class CUiThread;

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
  bool IsBusy() const { return m_run.IsBusy(); }
  // Whether a command may start a run or comparison now.
  bool CanStartWork() const { return m_run.CanStart(); }

  // The window is closing: tells a run under way to stop, aborts its fetch, shuts the hand-over
  // down and waits for the thread, which touches nothing after this returns. Later events are
  // refused. Safe to call more than once.
  void OnCancel();
  bool IsStopping() const { return m_run.IsStopping(); }

  // The findings of the last compatibility check of the picks, as the product combos show them.
  const std::vector<CCompatibilityFinding>& CompatibilityFindings() const { return m_findings; }
  // What the picked build lacks or buys twice, found with the compatibility findings and
  // marked with them.
  const std::vector<CBuildFinding>& BuildFindings() const { return m_buildFindings; }

  // The pages that could not be fetched since the last call (list pages of search runs and
  // product pages of vendor comparisons), each with why; the list is empty afterwards.
  std::vector<CError> TakeNotFetchedPages() { return std::exchange(m_notFetched, {}); }
  // The files (saved list, report, export) that could not be written since the last call, and
  // a saved list that a load could not read, with why.
  std::vector<CError> TakeNotWrittenFiles() { return std::exchange(m_notWritten, {}); }

  // The files written since the last call, by the command that wrote them (IDC_SAVE_LIST,
  // IDC_SAVE_QUOTATION, ID_EXPORT), each with its full path; the list is empty afterwards.
  struct CWrittenFile {
    int commandId;
    std::string path;
  };
  std::vector<CWrittenFile> TakeWrittenFiles() { return std::exchange(m_written, {}); }

  bool IsFindMode() const { return m_bFindMode != 0; }
  const char* GetFindKeyword() const { return m_szFindKeyword; }

  // The price history that runs record into and picks are looked up in; none by default.
  void AttachHistory(CHistoryRecorder* history);
  CHistoryRecorder* History() const { return m_history; }
  // The stored history of row c's pick: nothing when the row has no pick or the history does
  // not know the product; fails when there is no history to ask. Waits for the file.
  CResult<std::optional<CProductHistory>> PickHistory(int nCategory);
  // The same without waiting: the history's reading thread looks it up, and `shown` runs with
  // the answer on the user-interface thread, unless the dialog has gone by then.
  using CHistoryShown = std::function<void(CResult<std::optional<CProductHistory>>)>;
  void LookUpPickHistory(int nCategory, CHistoryShown shown);
  // Recording has turned off: `onHistoryOff` hears why, once (by default a message box).
  // Looked at when a run ends; the front ends look at it at other times too.
  void CheckHistory();
  std::function<void(const CError& why)> onHistoryOff;

  // Button 2 ("종료") and the close box: OnCancel, then this (the window closes itself).
  std::function<void()> onClose;

  // The picks kept on disk (app/kept_picks_dlg.cpp). From now on, every command, run or undo
  // that changes the picks writes them to `path` (quote/kept_picks.h); a write that fails says
  // so once.
  void KeepPicksAt(std::string path);
  // At the start: offers back the picks that the last window kept ("지난번 견적을 되살릴까요?");
  // yes loads them as "불러오기" loads a saved list, no sets them aside beside the file as
  // "~". A damaged file is set aside as ".bad", with a message, and nothing else happens.
  void OfferKeptPicks();

  // The handlers of the command table.
  void OnSearchCategory(int nCategory);
  void OnSearchAll();
  void OnFind();
  void OnLoadList();
  // Each says where it wrote its file in a notice at its button, or in a message box that it
  // could not. Saving a list with nothing picked over one that holds picks asks first.
  void OnSaveList();
  void OnSaveQuotation();
  void OnProductSelChange(int comboId, int nCategory);
  // "자동 견적": fills what the build still needs (and the rows taken in) with the cheapest
  // products that fit the picks and each other, each picked as the person would pick it; the
  // automatic vendor output, when ticked, runs once at the end. When the rows cannot be
  // filled, or the build would cost more than the budget, nothing changes and a message says
  // why; a build that has to accept a note says which.
  void OnAutoPick();
  // How 자동 견적 treats row c ("자동 견적에 넣기", "자동 견적에서 빼기"), with a word on its
  // product list that says so; kept until the dialog ends.
  void SetAutoPickRow(int nCategory, EAutoPickRow row);
  EAutoPickRow AutoPickRow(int nCategory) const { return m_autoPickRows[nCategory]; }
  // The builder's minimum of row c in its unit (0: none; a row without a unit takes none),
  // shown on its product list ("≥ 1GB"). The memory row starts at 256 MB.
  void SetMinimum(int nCategory, int minimum);
  int Minimum(int nCategory) const { return m_minimums[nCategory]; }
  // "예산": the most a build of 자동 견적 may cost in all; 0 for no limit.
  void SetBudget(long long budget) { m_budget = budget > 0 ? budget : 0; }
  long long Budget() const { return m_budget; }
  void OnBnClickedOk();  // the vendor comparison, on the worker thread
  void OnNMClickList1();
  void OnVendorOption();
  void OnAutoVendorOption();
  void OnSplitOption();
  // "나눠 사기": the fee edits changed; the store takes the terms they hold (an edit that holds
  // no amount is put back), the plan follows, and onDeliveryTermsChanged hears the new terms.
  void OnDeliveryTermsChange();
  // The terms as kept between runs: the edits and the store take them (nothing is heard).
  void SetDeliveryTerms(const CDeliveryTerms& terms);
  std::function<void(const CDeliveryTerms&)> onDeliveryTermsChanged;
  // "맞는 제품만" ticked or cleared: the rows runs listed are narrowed again or restored.
  void OnFitOnly();
  // "되돌리기": the picks as they were before the last command that changed them; a row whose
  // product is no longer listed is left without a pick, and a message names it.
  void OnUndo();
  bool CanUndo() const { return m_undo.CanUndo(); }
  // "내보내기": the quotation (picks, prices, total, vendors, split purchase, compatibility) into
  // the file at `path`. A file that is there already is replaced only when the user says so;
  // one that cannot be written says why, as the other files do.
  void OnExport(EExportFormat format, const std::string& path);
  CExportQuotation QuotationToExport();
  void InitComboBoxes();
  void ResetFilterCombos();
  // A filter or the sort order changed by the user: until the next search that reads it, its
  // combo says (a tooltip, and a notice at once) that it applies from then on.
  void OnSearchInputChange(int comboId);
  // Checks the picks' compatibility and marks the product combos of the findings (a conflict
  // outweighs a note; the tooltip lists them all); clears the marks of the other rows. A pick
  // at the lowest price its history has seen says so in its tooltip once the history, looked
  // up without waiting, answers.
  void ShowCompatibility();

  // Runs `body` on the run thread as the one run or comparison under way, then `endStep`
  // (if any) on the user-interface thread in the step that ends it; false (and nothing runs)
  // when one is under way already or the dialog is closing.
  bool StartWorker(std::function<void()> body, std::function<void()> endStep = {}) {
    return m_run.Start(std::move(body), std::move(endStep));
  }

  CQuoteStore& Store() { return m_store; }
  CControls& Controls() { return m_controls; }
  CUiThread& Ui() { return m_ui; }

 private:
  bool IsRefusedWhileBusy(int id, EControlEvent event) const;
  void ShowAutoPickBadge(int nCategory);
  // What follows the person's picks, one or several at once: the marks, then the automatic
  // vendor output when it is ticked.
  void OnPicksMade();
  void ClearStaleComparison();
  bool DispatchControlEvent(int id, EControlEvent event);
  void SayIfNotSaved(const CResult<void>& saved);
  void SayWritten(int commandId, const std::string& fileName, const std::string& what,
                  int noticeAt = 0);
  void EnableRunControls(bool enabled);
  void LookUpLowestPicks();
  void DropLookUps();
  void StartSearchRun(int first);
  void ShowSearchInputHint(int comboId, int applied);
  void KeepPicksIfChanged();
  void ShowFoundProductInfo(int findRow);

  CControls& m_controls;
  CUiThread& m_ui;
  CWebClient m_webClient;  // the store's, which it fetches every page through
  CQuoteStore m_store{m_webClient};
  CRunThread m_run;
  char m_szFindKeyword[1000] = {};
  unsigned char m_bFindMode = 0;
  std::vector<CCompatibilityFinding> m_findings;
  std::vector<CBuildFinding> m_buildFindings;
  std::array<EAutoPickRow, kCategoryCount> m_autoPickRows{};  // all EAutoPickRow::Needed
  std::array<int, kCategoryCount> m_minimums = [] {
    std::array<int, kCategoryCount> minimums{};
    minimums[3] = kDefaultMemoryMinimumMb;
    return minimums;
  }();
  long long m_budget = 0;
  CPickUndo m_undo;
  // The filter entries and the sort entry that the last search of each row read.
  int m_appliedFilter[kCategoryCount] = {};
  int m_appliedSort = 0;
  std::vector<CError> m_notFetched;
  CHistoryRecorder* m_history = nullptr;
  // While the dialog lives; answers of the history's reading thread check it on the
  // user-interface thread before they touch the dialog.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  int m_lookUpRound = 0;  // answers of an earlier ShowCompatibility are dropped
  struct CShownMark {
    int mark = 0;  // CControls::EMark
    std::string tooltip;
  };
  CShownMark m_shownMarks[kCategoryCount];
  std::vector<CError> m_notWritten;
  std::vector<CWrittenFile> m_written;
  CDialogSearchHost m_searchHost{m_run, m_store, m_bFindMode, m_szFindKeyword, m_notFetched};
  std::string m_keptPath;                    // empty: the picks are not kept
  std::optional<CPickSnapshot> m_keptPicks;  // as last written
  bool m_keepFailed = false;                 // said once
  std::optional<int> m_findRows;             // while a find runs: its row, -1 for all
};
