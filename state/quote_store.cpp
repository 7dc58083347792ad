/*
 * Connects the store to its dialog, controls and UI thread, and tells whether the picks still
 * match those of the last comparison. Picks, prices and the report's vendor totals lie in the
 * shared g_ tables, so a second store would work on the same ones. AttachControls must run before
 * Controls() or Ui(), which dereference the pointers it sets.
 */
#include "state/quote_store.h"

#include "state/search_state.h"

CQuoteStore::CQuoteStore(CWebClient& webClient) : m_webClient(webClient) {
  for (int& price : g_iPrice) price = 0;
}

CQuoteStore::~CQuoteStore() = default;

void CQuoteStore::SetDialog(CPriceQuoteDlg* dlg) { g_pDlg = dlg; }

void CQuoteStore::AttachControls(CControls& controls, CUiThread& ui) {
  m_controls = &controls;
  m_ui = &ui;
}

void CQuoteStore::SetLoadMode(unsigned char loadMode) { g_bLoadMode = loadMode; }

void CQuoteStore::SetSiteHost(const std::string& host) { m_siteHost = host; }

bool CQuoteStore::IsNothingPicked() const {
  for (int selIndex : g_iSelIndex)
    if (selIndex >= 1) return false;
  return true;
}

int CQuoteStore::PickCount() const {
  int count = 0;
  for (int selIndex : g_iSelIndex) count += selIndex >= 1;
  return count;
}

std::array<CQuoteStore::CPickedProduct, kCategoryCount> CQuoteStore::PickedProducts() {
  std::array<CPickedProduct, kCategoryCount> picks;
  // The product is looked up under g_iSelCate[c], the category recorded with the pick, not under c
  // itself.
  for (int c = 0; c < kCategoryCount; ++c)
    if (g_iSelIndex[c] > 0)
      picks[c] = {m_strProductLink[g_iSelCate[c]][g_iSelItem[c]],
                  g_strEntryText[g_iSelCate[c]][g_iSelItem[c]]};
  return picks;
}

void CQuoteStore::NoteComparedPicks() {
  m_comparedPicks = PickedProducts();
  m_comparisonStale = false;
}

bool CQuoteStore::IsComparisonStale() {
  if (!m_comparisonStale && m_comparedPicks && *m_comparedPicks != PickedProducts())
    m_comparisonStale = true;
  return m_comparisonStale;
}

void CQuoteStore::SetReportVendors(const std::string* pNames, const long long* pTotals) {
  int i = 0;
  for (; i < kMaxReportVendors && !pNames[i].empty(); ++i) {
    g_strTrueCompany[i] = pNames[i];
    g_iTruePrice[i] = pTotals[i];
  }
  // Empties what a longer earlier list left behind: three vendors after five clear entries 3 and
  // 4.
  for (; i < kMaxReportVendors; ++i) {
    g_strTrueCompany[i].clear();
    g_iTruePrice[i] = 0;
  }
}
