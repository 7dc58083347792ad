// The store's operation that starts a search run: the run reads its inputs at once, and its
// worker goes to the dialog's run thread, which allows one run or vendor comparison at a time.
#include "state/quote_store.h"
#include "app/run_thread.h"
#include "state/search_state.h"
#include "net/search_worker.h"

bool CQuoteStore::StartSearch(CSearchRunHost* pHost, int nFirst) {
  if (!m_pRun->CanStart()) return false;
  g_iSearchFirst = nFirst;
  g_pStore = this;
  std::shared_ptr<CSearchWorkerRun> pRun = PrepareSearchRun(*pHost, *this);
  return m_pRun->Start([pRun] { SearchWorker(pRun.get()); }, EndSearchRun);
}
