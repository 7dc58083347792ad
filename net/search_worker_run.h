// Inside the search worker: one run's state, with the part that runs on the worker thread and
// the steps it hands to the user-interface thread kept apart (search_worker.cpp and
// search_worker_steps.cpp).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/categories.h"
#include "catalogue/compatibility_rules.h"
#include "net/search_run_host.h"
#include "net/web_client.h"
#include "platform/controls/ui_thread.h"
#include "platform/result/result.h"

class CControls;
class CQuoteStore;

// One category's list page, parsed, with the filter and keyword outcome of each product.
struct CParsedPage {
  int count = 0;
  std::vector<std::string> links, entries, specs;
  // Per slot: whether the page gave the record its own link marker. A record without one keeps
  // the link and spec its category's tables held: those are neither taken from the page nor
  // filtered here, but where the tables are (TakeTables).
  std::unique_ptr<bool[]> linkRead = std::make_unique<bool[]>(kMaxProducts);
  // Per slot: the price the page writes where the entry's column cannot show it, else 0.
  std::unique_ptr<int[]> pagePrices = std::make_unique<int[]>(kMaxProducts);
  std::vector<bool> passes, matches;
  std::optional<CError> notFetched;  // why the page did not come; then count is 0
  std::optional<CError> notWhole;    // why the list is not whole; count is what came of it
};

// The pages of runs, kept from run to run: two, so that the next category's page is fetched
// and parsed while the last one's is handed over. Their strings keep their memory, and a
// category's texts swapped out of the tables are reused by the next parse instead of being
// freed. The text of the page being parsed (kPageBufferSize bytes) is made for a run and
// given back when it ends. Only one run is under way at a time.
struct CRunPages {
  std::unique_ptr<char[]> text;
  CParsedPage parsed[2];

  CRunPages();
  static CRunPages& Shared();
};

// What the run works from, read when its command is given.
struct CSearchRunInputs {
  int first = 0;          // g_iSearchFirst: a category, or below 0 for every one
  bool loadMode = false;  // g_bLoadMode
  bool findMode = false;  // the host's find mode
  std::string keyword;    // the find keyword, blanks removed
  int sort = 0;           // selection of the sort combo
  // "맞는 제품만": a product that conflicts with the pick of another row is not listed. A
  // load run lists every product, as it lists them unfiltered.
  bool fitOnly = false;
  // The text of the entry each filter combo of the range has selected; the filter is on when
  // that is not entry 0.
  std::string filterText[kCategoryCount];
};

class CSearchWorkerRun {
 public:
  CSearchWorkerRun(CSearchRunHost& host, CQuoteStore& store);

  // On the user-interface thread, when the command is given.
  void ReadInputs();

  // A category is handed over without waiting for it: the next page is fetched and parsed
  // meanwhile, and the hand-over is waited for before the next one. Run returns only once
  // nothing it handed over is pending.
  void Run();

 private:
  // --- on the worker thread (search_worker.cpp)
  void RunCategories();
  bool Step(const std::function<void()>& step);
  bool BeginStep(std::function<void()> step);
  bool AwaitShown();
  bool Prepare();
  void FetchAndParse(int c, CParsedPage& page);
  void NoteNotFetched(CParsedPage& page, CError why);
  void TestProducts(int c, CParsedPage& page);
  bool ShowCategory(int c, CParsedPage& page);

  // --- on the user-interface thread (search_worker_steps.cpp)
  void StartRange();
  void ShowFilling(int c);
  void TakeTables(int c, CParsedPage& page);
  void AddProducts(int c, const CParsedPage& page, int first, int last);
  bool FitsOtherPicks(int c, int j);
  void EndCategory(int c, const CParsedPage& page);

  CSearchRunHost& m_host;
  CQuoteStore& m_store;
  CControls& m_controls;
  CUiThread& m_ui;
  CRunPages& m_pages = CRunPages::Shared();
  CSearchRunInputs m_in;
  std::unique_ptr<CPageBatch> m_batch;  // the run's list pages, asked for a few ahead
  // Set once a page timed out or found no connection: the site is taken for gone, and the
  // categories after it are not asked for.
  std::optional<CError> m_siteGone;
  CUiThread::CPendingStep m_shown;    // the last category's hand-over, while it is pending
  int m_listed = 0;                   // products listed so far in the category being shown
  int m_unfit = 0;                    // products the fit-only choice left out of that category
  bool m_matchLeftOut = false;        // a keyword match of that category was among them
  std::optional<CFitTest> m_fitTest;  // against the other rows' picks, while a row is shown
  std::string m_savedLines[kCategoryCount];  // save.pelk's lines, read at the start of a load run
  bool m_filterOn[kCategoryCount] = {};
  std::string m_filter[kCategoryCount];  // the filter text, blanks removed
  int m_first = 0, m_end = 0;
  bool m_autoVendor = false;  // the automatic vendor output, read at the end of the last category
};
