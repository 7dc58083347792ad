// The worker thread's part of a search run: the saved list, the connection, fetching and
// parsing each category's page and testing its products. Everything that touches a shared table
// or a control is a step of search_worker_steps.cpp, handed over through the run's host.
#include "net/search_worker.h"

#include <algorithm>
#include <functional>

#include "app/quote_store.h"
#include "app/search_state.h"
#include "catalogue/sort_orders.h"
#include "net/product_list_parser.h"
#include "net/search_worker_run.h"
#include "platform/controls/controls.h"
#include "platform/text/cp949.h"

namespace {

// Products handed to the user-interface thread in one step while a combo fills: large enough
// that a search over all categories needs few hand-overs, small enough that the progress bar
// visibly moves on a long list.
constexpr int kProductsPerStep = 500;

}  // namespace

CRunPages::CRunPages() {
  for (CParsedPage& page : parsed) {
    page.links.resize(kMaxProducts);
    page.entries.resize(kMaxProducts);
    page.specs.resize(kMaxProducts);
  }
}

CRunPages& CRunPages::Shared() {
  static CRunPages pages;
  return pages;
}

CSearchWorkerRun::CSearchWorkerRun(CSearchRunHost& host, CQuoteStore& store)
    : m_host(host), m_store(store), m_controls(host.Controls()) {}

void CSearchWorkerRun::Run() {
  if (!Prepare()) return;
  std::vector<std::string> paths;
  for (int c = m_iFirst; c < m_iEnd; ++c) paths.push_back(ListPagePath(c, m_iSort));
  m_pBatch = m_store.m_webClient.FetchPages(std::move(paths));
  bool bGoOn = true;
  for (int c = m_iFirst; bGoOn && c < m_iEnd; ++c) {
    CParsedPage& page = m_pages.parsed[c % 2];
    FetchAndParse(c, page);
    bGoOn = AwaitShown() && ShowCategory(c, page);
  }
  bGoOn = AwaitShown() && bGoOn;
  m_pBatch.reset();  // the transfers still under way end, and the client is free again
  if (bGoOn && m_bAutoVendor) m_host.RunVendorComparison();
}

// A step on the user-interface thread; false when the run is stopping (nothing ran).
bool CSearchWorkerRun::Step(const std::function<void()>& step) {
  return !m_host.IsStopRequested() && m_host.HandOver(step);
}

// A step handed over without waiting; false (nothing handed over) when the run is stopping.
bool CSearchWorkerRun::BeginStep(std::function<void()> step) {
  if (m_host.IsStopRequested()) return false;
  m_shown = m_host.BeginHandOver(std::move(step));
  return true;
}

// Waits for the step BeginStep handed over, if any; false when it was dropped.
bool CSearchWorkerRun::AwaitShown() {
  return !m_shown.IsPending() || m_host.AwaitHandOver(m_shown);
}

// Steps 1 to 6 of a run: saved list, connection, sort and filter choices, range. The load
// flag is read here: the load command set it before this thread started, and no command can
// change it while the run lasts. The last step also shows the first category's filling line.
bool CSearchWorkerRun::Prepare() {
  m_bLoad = g_bLoadMode != 0;
  if (m_bLoad && !m_store.ReadSavedList(m_strFindBuf)) return false;
  if (!m_store.m_webClient.Connect(m_host.GetSiteHost())) {
    Step([&] { m_controls.MessageBox(K("홈페이지에 연결할 수 없습니다.")); });
    return false;
  }
  return Step([&] {
    ReadChoicesAndRange();
    ShowFilling(m_iFirst);
  });
}

// The pages come in category order; the next ones are under way meanwhile. Touches no shared
// table and no control, and not the page the last category's hand-over
// works on. Nothing is fetched once the run is stopping.
void CSearchWorkerRun::FetchAndParse(int c, CParsedPage& page) {
  char* pText = m_pages.pText.get();
  pText[0] = '\0';
  // A failed fetch leaves an empty text (an error status the site's page), which is parsed like
  // any other: the category then shows what it found. Why the fetch failed is not shown.
  if (!m_host.IsStopRequested()) (void)m_pBatch->Next(pText);
  page.count = m_store.ParseProductList(pText, page.links.data(), page.entries.data(),
                                        page.specs.data());
  TestProducts(c, page);
}

// Filter and keyword tests, on the parsed texts before they are handed over.
void CSearchWorkerRun::TestProducts(int c, CParsedPage& page) {
  page.passes.assign(page.count, true);
  page.matches.assign(page.count, false);
  for (int j = 0; j < page.count; ++j) {
    if (m_bFilterOn[c]) page.passes[j] = PassesFilter(page.specs[j], m_filter[c]);
    if (m_bFind) page.matches[j] = MatchesKeyword(page.entries[j], m_strKeyword);
  }
}

// The parsed products go to the tables and the combo in steps of kProductsPerStep; the last
// step ends the category and begins the next one's turn, and is not waited for. Few
// hand-overs: a category of up to kProductsPerStep products takes one.
bool CSearchWorkerRun::ShowCategory(int c, CParsedPage& page) {
  const bool bNext = c + 1 < m_iEnd;
  for (int first = 0;; first += kProductsPerStep) {
    const int last = std::min(page.count, first + kProductsPerStep);
    auto addProducts = [this, c, &page, first, last] {
      if (first == 0) {
        TakeTables(c, page);
        m_nListed = 0;
      }
      AddProducts(c, page, first, last);
    };
    if (last < page.count) {
      if (!Step(addProducts)) return false;
      continue;
    }
    return BeginStep([this, c, &page, bNext, addProducts] {
      addProducts();
      EndCategory(c, page.count);
      if (bNext)
        ShowFilling(c + 1);
      else
        m_bAutoVendor = g_bCheckFlag[1] != 0;
    });
  }
}

// The store's list parsing is the list parser.
int CQuoteStore::ParseProductList(const char* page, std::string* links, std::string* entries,
                                  std::string* specs) {
  return ::ParseProductList(page, links, entries, specs);
}

unsigned int SearchWorker(void* pParam) {
  CSearchWorkerRun run(*static_cast<CSearchRunHost*>(pParam), *g_pStore);
  run.Run();
  return 0;
}

void EndSearchRun() { g_bLoadMode = 0; }
