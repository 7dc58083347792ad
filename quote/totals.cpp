#include <cstdio>

#include "state/quote_store.h"
#include "state/search_state.h"
#include "platform/controls/controls.h"
#include "platform/text/cp949.h"
#include "quote/display_combo.h"
#include "quote/entry_price.h"
#include "res/resource.h"

namespace {

bool IsCategory(int nCategory) { return nCategory >= 0 && nCategory < kCategoryCount; }

const std::string& PickedEntryText(int nCategory) {
  return g_strEntryText[g_iSelCate[nCategory]][g_iSelItem[nCategory]];
}

// Only picked categories count: a category that lost its pick (a run that found nothing
// for it, or a search that emptied its combo) must not keep adding its old part price.
long long SumOfPickedPrices() {
  long long total = 0;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (g_iSelIndex[c] < 1) g_iPrice[c] = 0;
    total += g_iPrice[c];
  }
  return total;
}

}  // namespace

void CQuoteStore::PickProduct(int nCategory, int nComboIndex) {
  if (!IsCategory(nCategory)) return;
  if (nComboIndex < 0 || nComboIndex > kMaxProducts) nComboIndex = 0;
  g_iSelIndex[nCategory] = nComboIndex;
  std::string spec;  // the status line has no product: the display goes blank
  if (nComboIndex > 0) {
    g_iSelCate[nCategory] = g_iEntryCate[nCategory][nComboIndex];
    g_iSelItem[nCategory] = g_iEntryItem[nCategory][nComboIndex];
    spec = g_strProductSpec[g_iSelCate[nCategory]][g_iSelItem[nCategory]];
  }
  ShowDisplayText(Controls(), IDC_PRODUCT_INFO, spec);
  UpdateTotal(nCategory, nComboIndex);
}

void CQuoteStore::UpdateTotal(int nCategory, int nCount) {
  if (!IsCategory(nCategory)) return;
  bool picked = g_iSelIndex[nCategory] > 0 && nCount != 0;
  g_iPrice[nCategory] = picked ? EntryTextPrice(PickedEntryText(nCategory)) : 0;
  g_iTotal = SumOfPickedPrices();
  char total[64];
  std::snprintf(total, sizeof total, "%lld", g_iTotal);
  static const std::string before = Cp949("합계 : "), after = Cp949("원");
  ShowDisplayText(Controls(), IDC_TOTAL, before + total + after);
  m_totalShown = true;
}

void CQuoteStore::ClearPick(int nCategory) {
  if (!IsCategory(nCategory)) return;
  bool counted = g_iPrice[nCategory] != 0;
  g_iSelIndex[nCategory] = 0;
  g_iPrice[nCategory] = 0;
  if (counted && m_totalShown) UpdateTotal(nCategory, 0);
}

void CQuoteStore::ResetTotal() {
  g_iTotal = 0;
  ShowDisplayText(Controls(), IDC_TOTAL, Cp949("입력 없음"));
  m_totalShown = false;
}
