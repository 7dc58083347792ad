// What a search run needs of the program that started it. The application implements it; the
// search worker reaches the dialog, the run's thread and the user-interface thread through it
// alone.
#pragma once

#include <functional>
#include <string>

#include "platform/controls/ui_thread.h"
#include "platform/result/result.h"

class CControls;

class CSearchRunHost {
 public:
  virtual ~CSearchRunHost() = default;

  // The window is closing: the run touches nothing more and fetches nothing more.
  virtual bool IsStopRequested() const = 0;

  // The site the run searches ("name[:port]") and the controls its steps work on.
  virtual const std::string& GetSiteHost() const = 0;
  virtual CControls& Controls() const = 0;

  // The find command's keyword, for a find run; read when the run is prepared.
  virtual bool IsFindMode() const = 0;
  virtual const char* GetFindKeyword() const = 0;

  // The category's page could not be fetched, and `why`; its product combo shows the
  // not-fetched line, or the not-whole line when part of the list came (whose products it
  // keeps). On the user-interface thread, in the step that ends the category. kNoCategory: the
  // site could not be reached, and no page of the run was asked for.
  static constexpr int kNoCategory = -1;
  virtual void PageNotFetched(int nCategory, const CError& why) = 0;

  // A step changed the picks: the run cleared those of its categories, or a find or load run
  // picked a product. On the user-interface thread, in that step.
  virtual void PicksChanged() {}

  // A step that touches a shared table or a control, run on the user-interface thread and
  // waited for; false when it did not run (the run is stopping).
  virtual bool HandOver(const std::function<void()>& step) = 0;
  // A step handed over without waiting, so the worker can fetch meanwhile; AwaitHandOver
  // waits for it and tells whether it ran. Steps run in the order they were handed over.
  virtual CUiThread::CPendingStep BeginHandOver(std::function<void()> step) = 0;
  virtual bool AwaitHandOver(CUiThread::CPendingStep& pending) = 0;

  // A list page that came and was parsed whole: records [0, nCount) of the category, with
  // whether each had its own link marker. On the worker thread; must not wait for anything the
  // run's rows wait for.
  virtual void ListPageParsed(int nCategory, int nCount, const std::string* links,
                              const std::string* entries, const bool* linkRead) {
    (void)nCategory, (void)nCount, (void)links, (void)entries, (void)linkRead;
  }
  // The run has ended, whichever way; on the worker thread.
  virtual void RunEnded() {}

  // The vendor comparison at the end of a run with the automatic vendor output on; on the
  // worker thread.
  virtual void RunVendorComparison() = 0;
};
