#include "app/quote_store.h"

#include "app/price_quote_dlg.h"
#include "app/search_state.h"
#include "net/product_list_parser.h"
#include "net/search_worker.h"

CQuoteStore::CQuoteStore() {
  for (int& price : g_iPrice) price = 0;
}

CQuoteStore::~CQuoteStore() = default;

void CQuoteStore::SetDialog(CPriceQuoteDlg* pDlg) {
  g_pDlg = pDlg;
  AttachControls(pDlg->Controls(), pDlg->Ui());
}

void CQuoteStore::AttachControls(CControls& controls, CUiThread& ui) {
  m_pControls = &controls;
  m_pUi = &ui;
}

void CQuoteStore::SetLoadMode(unsigned char bLoadMode) { g_bLoadMode = bLoadMode; }

bool CQuoteStore::StartSearch(CPriceQuoteDlg* pDlg, int nFirst) {
  if (!pDlg->CanStartWork()) return false;
  g_iSearchFirst = nFirst;
  g_pStore = this;
  return pDlg->StartWorker([pDlg] { SearchWorker(pDlg); }, EndSearchRun);
}

void CQuoteStore::SetSiteHost(const std::string& host) { m_strSiteHost = host; }

int CQuoteStore::ParseProductList(const char* page, std::string* links, std::string* entries,
                                  std::string* specs) {
  return ::ParseProductList(page, links, entries, specs);
}
