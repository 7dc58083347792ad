/*
 * Stores one report option's flag; an index outside the flags is ignored.
 */
#include "state/quote_store.h"
#include "state/search_state.h"

void CQuoteStore::SetReportOption(int nIndex, unsigned char bValue) {
  if (nIndex >= 0 && nIndex < kReportOptionCount) g_bCheckFlag[nIndex] = bValue;
}
