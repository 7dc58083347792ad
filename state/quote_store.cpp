#include "state/quote_store.h"

#include "state/search_state.h"

CQuoteStore::CQuoteStore(CWebClient& webClient) : m_webClient(webClient) {
  for (int& price : g_iPrice) price = 0;
}

CQuoteStore::~CQuoteStore() = default;

void CQuoteStore::SetDialog(CPriceQuoteDlg* pDlg) { g_pDlg = pDlg; }

void CQuoteStore::AttachControls(CControls& controls, CUiThread& ui) {
  m_pControls = &controls;
  m_pUi = &ui;
}

void CQuoteStore::SetLoadMode(unsigned char bLoadMode) { g_bLoadMode = bLoadMode; }

void CQuoteStore::SetSiteHost(const std::string& host) { m_strSiteHost = host; }

bool CQuoteStore::IsNothingPicked() const {
  for (int iSelIndex : g_iSelIndex)
    if (iSelIndex >= 1) return false;
  return true;
}

int CQuoteStore::PickCount() const {
  int count = 0;
  for (int iSelIndex : g_iSelIndex) count += iSelIndex >= 1;
  return count;
}

void CQuoteStore::SetReportVendors(const std::string* pNames, const int* pTotals) {
  int i = 0;
  for (; i < kMaxReportVendors && !pNames[i].empty(); ++i) {
    g_strTrueCompany[i] = pNames[i];
    g_iTruePrice[i] = pTotals[i];
  }
  for (; i < kMaxReportVendors; ++i) {
    g_strTrueCompany[i].clear();
    g_iTruePrice[i] = 0;
  }
}
