// The search runs' view of the dialog: its find keyword, its run thread's stop, the store's
// controls, user-interface thread and quotation keeping, the vendor comparison that ends a run
// with the automatic output on, and the dialog's list of the pages that could not be fetched.
// It reads the dialog's find state and adds to that list, and calls nothing of the dialog but
// onPicksChanged, which the dialog sets, so the worker never reaches back into it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "history/price_history.h"
#include "net/search_run_host.h"

class CHistoryRecorder;

class CQuoteStore;
class CRunThread;

class CDialogSearchHost final : public CSearchRunHost {
 public:
  CDialogSearchHost(CRunThread& run, CQuoteStore& store, const unsigned char& findMode,
                    const char* findKeyword, std::vector<CError>& notFetched)
      : m_run(run), m_store(store), m_findMode(findMode), m_findKeyword(findKeyword),
        m_notFetched(notFetched) {}

  bool IsStopRequested() const override;
  const std::string& GetSiteHost() const override;
  CControls& Controls() const override;
  CUiThread& Ui() const override;
  bool IsFindMode() const override { return m_findMode != 0; }
  const char* GetFindKeyword() const override { return m_findKeyword; }
  CResult<void> ReadSavedList(std::string (&lines)[kCategoryCount],
                              const std::function<bool()>& isStopping) override;
  void CheckSavedPrice(int nCategory, int nItem,
                       const std::string (&lines)[kCategoryCount]) override;
  void ClearPick(int nCategory) override;
  void UpdateTotal(int nCategory, int nCount) override;
  void PageNotFetched(int nCategory, const CError& why) override;
  // Whole list pages go to the price history, if one is attached: a run's products and whole
  // categories in one hand-over at its end, stamped with the time of its first page.
  void AttachHistory(CHistoryRecorder* history) { m_history = history; }
  void ListPageParsed(int nCategory, int nCount, const std::string* links,
                      const std::string* entries, const bool* linkRead,
                      const int* pagePrices) override;
  void RunEnded() override;
  void PicksChanged() override {
    if (onPicksChanged) onPicksChanged();
  }
  // On the run thread: the comparison; a product page it could not fetch goes to the list.
  void RunVendorComparison() override;

  std::function<void()> onPicksChanged;  // user-interface thread

  // The next load run reads these lines (save.pelk's form, one a category) instead of
  // save.pelk: the picks kept by the last window. User-interface thread, before the run.
  void LoadLinesOnce(std::vector<std::string> lines) { m_linesToLoad = std::move(lines); }

 private:
  CRunThread& m_run;
  CQuoteStore& m_store;
  const unsigned char& m_findMode;
  const char* m_findKeyword;
  std::vector<CError>& m_notFetched;  // user-interface thread only
  CHistoryRecorder* m_history = nullptr;
  CObservedRun m_observed;  // the run's products so far; the run's thread only
  std::optional<std::vector<std::string>> m_linesToLoad;  // the run's thread once it starts
};
