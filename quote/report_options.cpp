#include "app/quote_store.h"
#include "app/search_state.h"

void CQuoteStore::SetReportOption(int nIndex, unsigned char bValue) {
  if (nIndex >= 0 && nIndex < kReportOptionCount) g_bCheckFlag[nIndex] = bValue;
}
