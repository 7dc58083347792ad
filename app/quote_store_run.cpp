// The store's operation that starts a search run: it hands the worker to the dialog's run
// thread, which allows one run or vendor comparison at a time.
#include "app/quote_store.h"
#include "app/run_thread.h"
#include "app/search_state.h"
#include "net/search_worker.h"

bool CQuoteStore::StartSearch(CSearchRunHost* pHost, int nFirst) {
  if (!m_pRun->CanStart()) return false;
  g_iSearchFirst = nFirst;
  g_pStore = this;
  return m_pRun->Start([pHost] { SearchWorker(pHost); }, EndSearchRun);
}
