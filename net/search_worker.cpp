// The worker thread's part of a search run: the saved list, the connection, fetching and
// parsing each category's page and testing its products. Everything that touches a shared table
// or a control is a step of search_worker_steps.cpp, handed over through the run's host.
#include "net/search_worker.h"

#include <algorithm>
#include <functional>

#include "state/quote_store.h"
#include "state/search_state.h"
#include "catalogue/sort_orders.h"
#include "net/failure_words.h"
#include "net/list_page_end.h"
#include "net/product_list_parser.h"
#include "net/request_log.h"
#include "net/search_worker_run.h"
#include "net/web_client.h"
#include "platform/controls/controls.h"
#include "platform/controls/ui_thread.h"
#include "platform/text/cp949.h"

namespace {

// Products handed to the user-interface thread in one step while a combo fills: large enough
// that a search over all categories needs few hand-overs, small enough that the progress bar
// visibly moves on a long list.
constexpr int kProductsPerStep = 500;

// The informative text of the message that the site cannot be reached: the address tried and
// why it failed, in words for the user (the request log keeps libcurl's own).
std::string UnreachableDetail(const std::string& url, const CError& why) {
  return Cp949("주소: ") + Cp949FromUtf8(url) + "\n" + Cp949("원인: ") + ConnectionFailureText(why);
}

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
    : m_host(host), m_store(store), m_controls(host.Controls()), m_ui(host.Ui()) {}

void CSearchWorkerRun::Run() {
  RunCategories();
  m_host.RunEnded();
}

void CSearchWorkerRun::RunCategories() {
  if (!Prepare()) return;
  std::vector<std::string> paths;
  for (int c = m_first; c < m_end; ++c) paths.push_back(ListPagePath(c, m_in.sort));
  m_batch = m_store.m_webClient.FetchPages(std::move(paths));
  bool goOn = true;
  for (int c = m_first; goOn && c < m_end; ++c) {
    CParsedPage& page = m_pages.parsed[c % 2];
    FetchAndParse(c, page);
    goOn = AwaitShown() && ShowCategory(c, page);
  }
  goOn = AwaitShown() && goOn;
  m_batch.reset();  // the transfers still under way end, and the client is free again
  m_pages.text.reset();
  // A site that is gone would only make the comparison wait for it again.
  if (goOn && m_autoVendor && !m_siteGone) m_host.RunVendorComparison();
}

// A step on the user-interface thread; false when the run is stopping (nothing ran).
bool CSearchWorkerRun::Step(const std::function<void()>& step) {
  return !m_host.IsStopRequested() && m_ui.Invoke(step);
}

// A step handed over without waiting; false (nothing handed over) when the run is stopping.
bool CSearchWorkerRun::BeginStep(std::function<void()> step) {
  if (m_host.IsStopRequested()) return false;
  m_shown = m_ui.BeginInvoke(std::move(step));
  return true;
}

// Waits for the step BeginStep handed over, if any; false when it was dropped.
bool CSearchWorkerRun::AwaitShown() { return !m_shown.IsPending() || m_ui.EndInvoke(m_shown); }

// Steps 1 to 6 of a run: saved list, connection, then the range and the filters that the
// command's inputs give. The last step also shows the first category's filling line. A saved
// list that cannot be read (also one that is no regular file, or a read the closing window
// stopped) ends the run without a message; a site that cannot be reached with the message, and
// the host hears of it as of a page that did not come.
bool CSearchWorkerRun::Prepare() {
  if (m_in.loadMode &&
      !m_host.ReadSavedList(m_savedLines, [this] { return m_host.IsStopRequested(); }))
    return false;
  if (m_host.IsStopRequested()) return false;
  if (CResult<void> connected = m_store.m_webClient.Connect(m_host.GetSiteHost()); !connected) {
    const CFetchFacts facts = m_store.m_webClient.LastFetch();
    LogRequest(ERequest::Connect, facts, 0);
    const std::string detail = UnreachableDetail(facts.url, connected.Error());
    Step([&] {
      m_controls.MessageBox(Cp949("홈페이지에 연결할 수 없습니다."), detail);
      if (connected.Error().kind != EErrorKind::Aborted)
        m_host.PageNotFetched(CSearchRunHost::kNoCategory, connected.Error());
    });
    return false;
  }
  return Step([&] {
    StartRange();
    ShowFilling(m_first);
  });
}

// The pages come in category order; the next ones are under way meanwhile. Touches no shared
// table and no control, and not the page the last category's hand-over works on. Nothing is
// fetched once the run is stopping. A page that did not come is not parsed; one that came empty
// holds no product, as a whole page without products does; one whose list is not whole keeps the
// products it gave, and says why.
void CSearchWorkerRun::FetchAndParse(int c, CParsedPage& page) {
  page.notFetched.reset();
  page.notWhole.reset();
  page.count = 0;
  if (m_host.IsStopRequested()) return;
  const std::string path = ListPagePath(c, m_in.sort);
  if (m_siteGone) {
    NoteNotFetched(page, {m_siteGone->kind, path + ": not asked for: an earlier page found the "
                                                   "site gone"});
    return;
  }
  if (!m_pages.text) m_pages.text = std::make_unique_for_overwrite<char[]>(kPageBufferSize);
  char* text = m_pages.text.get();
  CResult<int> fetched = m_batch->Next(text);
  if (!fetched) {
    LogRequest(ERequest::ListPage, m_batch->LastFetch(), 0);
    NoteNotFetched(page, fetched.Error());
    return;
  }
  const size_t length = static_cast<size_t>(fetched.Value());
  page.count = ::ParseProductList(text, length, page.links.data(), page.entries.data(),
                                  page.specs.data(), page.linkRead.get(), page.pagePrices.get());
  const CFetchFacts& facts = m_batch->LastFetch();
  LogRequest(ERequest::ListPage, facts, page.count);
  page.notWhole = ListNotWhole({text, length}, facts.url, facts.cut, page.count);
  if (!page.notWhole)
    m_host.ListPageParsed(c, page.count, page.links.data(), page.entries.data(),
                          page.linkRead.get(), page.pagePrices.get());
  TestProducts(c, page);
}

// A page that did not come: the category shows so. One that timed out or found no connection
// means the site is gone: the pages still under way are dropped, and the categories after this
// one are not asked for.
void CSearchWorkerRun::NoteNotFetched(CParsedPage& page, CError why) {
  const bool siteGone = why.kind == EErrorKind::Timeout || why.kind == EErrorKind::Connection;
  if (siteGone && !m_siteGone) {
    m_siteGone = why;
    m_batch.reset();
  }
  page.notFetched = std::move(why);
}

// Filter and keyword tests, on the parsed texts before they are handed over. A record without
// its own link marker keeps its category's spec, which is filtered where the tables are.
void CSearchWorkerRun::TestProducts(int c, CParsedPage& page) {
  page.passes.assign(page.count, true);
  page.matches.assign(page.count, false);
  for (int j = 0; j < page.count; ++j) {
    const bool ownSpec = page.linkRead[j] || j == 0;  // record 0's spec defaults to "32비트"
    if (m_filterOn[c] && ownSpec) page.passes[j] = PassesFilter(page.specs[j], m_filter[c]);
    if (m_in.findMode) page.matches[j] = MatchesKeyword(page.entries[j], m_in.keyword);
  }
}

// The parsed products go to the tables and the combo in steps of kProductsPerStep; the last
// step ends the category and begins the next one's turn, and is not waited for. Few
// hand-overs: a category of up to kProductsPerStep products takes one.
bool CSearchWorkerRun::ShowCategory(int c, CParsedPage& page) {
  const bool next = c + 1 < m_end;
  for (int first = 0;; first += kProductsPerStep) {
    const int last = std::min(page.count, first + kProductsPerStep);
    auto addProducts = [this, c, &page, first, last] {
      if (first == 0) {
        TakeTables(c, page);
        m_listed = 0;
      }
      AddProducts(c, page, first, last);
    };
    if (last < page.count) {
      if (!Step(addProducts)) return false;
      continue;
    }
    return BeginStep([this, c, &page, next, addProducts] {
      addProducts();
      EndCategory(c, page);
      if (next)
        ShowFilling(c + 1);
      else
        m_autoVendor = g_bCheckFlag[kAutoVendor] != 0;
    });
  }
}

std::shared_ptr<CSearchWorkerRun> PrepareSearchRun(CSearchRunHost& host, CQuoteStore& store) {
  auto run = std::make_shared<CSearchWorkerRun>(host, store);
  run->ReadInputs();
  return run;
}

unsigned int SearchWorker(void* param) {
  static_cast<CSearchWorkerRun*>(param)->Run();
  return 0;
}

void EndSearchRun() { g_bLoadMode = 0; }
