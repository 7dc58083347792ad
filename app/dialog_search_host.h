// The search runs' view of the dialog: its find keyword, its run thread (stop and hand-over),
// the vendor comparison that ends a run with the automatic output on, and the dialog's list of
// the pages that could not be fetched. It reads the dialog's find state and adds to that list,
// and calls nothing of the dialog but onPicksChanged, which the dialog sets.
#pragma once

#include <functional>
#include <vector>

#include "history/price_history.h"
#include "net/search_run_host.h"

class CHistoryRecorder;

class CQuoteStore;
class CRunThread;

class CDialogSearchHost final : public CSearchRunHost {
 public:
  CDialogSearchHost(CRunThread& run, CQuoteStore& store, const unsigned char& bFindMode,
                    const char* szFindKeyword, std::vector<CError>& notFetched)
      : m_run(run), m_store(store), m_bFindMode(bFindMode), m_szFindKeyword(szFindKeyword),
        m_notFetched(notFetched) {}

  bool IsStopRequested() const override;
  const std::string& GetSiteHost() const override;
  CControls& Controls() const override;
  bool IsFindMode() const override { return m_bFindMode != 0; }
  const char* GetFindKeyword() const override { return m_szFindKeyword; }
  bool HandOver(const std::function<void()>& step) override;
  CUiThread::CPendingStep BeginHandOver(std::function<void()> step) override;
  bool AwaitHandOver(CUiThread::CPendingStep& pending) override;
  void PageNotFetched(int nCategory, const CError& why) override;
  // Whole list pages go to the price history, if one is attached: a run's products in one
  // hand-over at its end, stamped with the time of its first page.
  void AttachHistory(CHistoryRecorder* pHistory) { m_pHistory = pHistory; }
  void ListPageParsed(int nCategory, int nCount, const std::string* links,
                      const std::string* entries, const bool* linkRead) override;
  void RunEnded() override;
  void PicksChanged() override {
    if (onPicksChanged) onPicksChanged();
  }
  // On the run thread: the comparison; a product page it could not fetch goes to the list.
  void RunVendorComparison() override;

  std::function<void()> onPicksChanged;  // user-interface thread

 private:
  CRunThread& m_run;
  CQuoteStore& m_store;
  const unsigned char& m_bFindMode;
  const char* m_szFindKeyword;
  std::vector<CError>& m_notFetched;  // user-interface thread only
  CHistoryRecorder* m_pHistory = nullptr;
  CObservedRun m_observed;  // the run's products so far; the run's thread only
};
