// The store's operation that starts a search run: the run reads its inputs at once, and its
// worker goes to the dialog's run thread, which allows one run or vendor comparison at a time.
#include "state/quote_store.h"
#include "app/run_thread.h"
#include "state/search_state.h"
#include "net/search_worker.h"

bool CQuoteStore::StartSearch(CSearchRunHost* host, int first) {
  if (!m_run->CanStart()) return false;
  g_iSearchFirst = first;
  g_pStore = this;
  std::shared_ptr<CSearchWorkerRun> run = PrepareSearchRun(*host, *this);
  return m_run->Start([run] { SearchWorker(run.get()); }, EndSearchRun);
}
