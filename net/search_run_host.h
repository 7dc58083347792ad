// What a search run needs of the program that started it. The application implements it; the
// search worker reaches the dialog, the quotation keeping and the user-interface thread through
// it alone.
#pragma once

#include <functional>
#include <string>

#include "catalogue/categories.h"
#include "platform/result/result.h"

class CControls;
class CUiThread;

class CSearchRunHost {
 public:
  virtual ~CSearchRunHost() = default;

  // The window is closing: the run touches nothing more and fetches nothing more.
  virtual bool IsStopRequested() const = 0;

  // The site the run searches ("name[:port]"), the controls its steps work on, and the
  // user-interface thread that every step touching a shared table or a control is handed to
  // (CUiThread::Invoke, or BeginInvoke and EndInvoke to fetch meanwhile).
  virtual const std::string& GetSiteHost() const = 0;
  virtual CControls& Controls() const = 0;
  virtual CUiThread& Ui() const = 0;

  // The find command's keyword, for a find run; read when the run is prepared.
  virtual bool IsFindMode() const = 0;
  virtual const char* GetFindKeyword() const = 0;

  // The picks, the total and the saved list, as the store keeps them. ReadSavedList runs on
  // the worker thread and touches no table; the others run in the steps on the user-interface
  // thread.
  virtual CResult<void> ReadSavedList(std::string (&lines)[kCategoryCount],
                                      const std::function<bool()>& isStopping) = 0;
  virtual void CheckSavedPrice(int nCategory, int nItem,
                               const std::string (&lines)[kCategoryCount]) = 0;
  virtual void ClearPick(int nCategory) = 0;
  virtual void UpdateTotal(int nCategory, int nCount) = 0;

  // The category's page could not be fetched, and `why`; its product combo shows the
  // not-fetched line, or the not-whole line when part of the list came (whose products it
  // keeps). On the user-interface thread, in the step that ends the category. kNoCategory: the
  // site could not be reached, and no page of the run was asked for.
  static constexpr int kNoCategory = -1;
  virtual void PageNotFetched(int nCategory, const CError& why) = 0;

  // A step changed the picks: the run cleared those of its categories, or a find or load run
  // picked a product. On the user-interface thread, in that step.
  virtual void PicksChanged() {}

  // A list page that came and was parsed whole: records [0, nCount) of the category, with
  // whether each had its own link marker and the price the page writes where the entry cannot
  // show it (0 elsewhere). On the worker thread; must not wait for anything the run's rows
  // wait for.
  virtual void ListPageParsed(int nCategory, int nCount, const std::string* links,
                              const std::string* entries, const bool* linkRead,
                              const int* pagePrices) {
    (void)nCategory, (void)nCount, (void)links, (void)entries, (void)linkRead, (void)pagePrices;
  }
  // The run has ended, whichever way; on the worker thread.
  virtual void RunEnded() {}

  // The vendor comparison at the end of a run with the automatic vendor output on; on the
  // worker thread.
  virtual void RunVendorComparison() = 0;
};
