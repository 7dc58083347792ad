// Inside the search worker: one run's state, with the part that runs on the worker thread and
// the steps it hands to the user-interface thread kept apart (search_worker.cpp and
// search_worker_steps.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/categories.h"
#include "net/search_run_host.h"
#include "net/web_client.h"

class CControls;
class CQuoteStore;

// One category's list page, parsed, with the filter and keyword outcome of each product.
struct CParsedPage {
  int count = 0;
  std::vector<std::string> links, entries, specs;
  std::vector<bool> passes, matches;
};

// The pages of runs, kept from run to run: two, so that the next category's page is fetched
// and parsed while the last one's is handed over. Their strings keep their memory, and a
// category's texts swapped out of the tables are reused by the next parse instead of being
// freed. Only one run is under way at a time.
struct CRunPages {
  std::unique_ptr<char[]> pText = std::make_unique_for_overwrite<char[]>(kPageBufferSize);
  CParsedPage parsed[2];

  CRunPages();
  static CRunPages& Shared();
};

class CSearchWorkerRun {
 public:
  CSearchWorkerRun(CSearchRunHost& host, CQuoteStore& store);

  // A category is handed over without waiting for it: the next page is fetched and parsed
  // meanwhile, and the hand-over is waited for before the next one. Run returns only once
  // nothing it handed over is pending.
  void Run();

 private:
  // --- on the worker thread (search_worker.cpp)
  bool Step(const std::function<void()>& step);
  bool BeginStep(std::function<void()> step);
  bool AwaitShown();
  bool Prepare();
  void FetchAndParse(int c, CParsedPage& page);
  void TestProducts(int c, CParsedPage& page);
  bool ShowCategory(int c, CParsedPage& page);

  // --- on the user-interface thread (search_worker_steps.cpp)
  void ReadChoicesAndRange();
  void ShowFilling(int c);
  void TakeTables(int c, CParsedPage& page);
  void AddProducts(int c, const CParsedPage& page, int first, int last);
  void EndCategory(int c, int count);

  CSearchRunHost& m_host;
  CQuoteStore& m_store;
  CControls& m_controls;
  CRunPages& m_pages = CRunPages::Shared();
  std::unique_ptr<CPageBatch> m_pBatch;  // the run's list pages, asked for a few ahead
  CUiThread::CPendingStep m_shown;  // the last category's hand-over, while it is pending
  int m_nListed = 0;                // products listed so far in the category being shown
  std::string m_strFindBuf[kCategoryCount];
  bool m_bFilterOn[kCategoryCount] = {};
  std::string m_filter[kCategoryCount];
  std::string m_strKeyword;
  int m_iSort = 0;
  int m_iFirst = 0, m_iEnd = 0;
  bool m_bLoad = false;
  bool m_bFind = false;
  bool m_bAutoVendor = false;  // the automatic vendor output, read at the end of the last category
};
