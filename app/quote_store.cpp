/*
 * Starts the prices at zero and stores what the setters are given.
 */
#include "app/quote_store.h"

#include "app/search_state.h"

CQuoteStore::CQuoteStore() {
  for (int& price : g_iPrice) price = 0;
}

CQuoteStore::~CQuoteStore() = default;

void CQuoteStore::SetDialog(CPriceQuoteDlg* pDlg) { g_pDlg = pDlg; }

// Only the addresses are kept, so both objects must outlive the store's use of them.
void CQuoteStore::AttachControls(CControls& controls, CUiThread& ui) {
  m_pControls = &controls;
  m_pUi = &ui;
}

void CQuoteStore::SetLoadMode(unsigned char bLoadMode) { g_bLoadMode = bLoadMode; }

void CQuoteStore::SetSiteHost(const std::string& host) { m_strSiteHost = host; }
