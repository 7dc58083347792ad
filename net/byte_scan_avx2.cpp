// The marker scan and the list page scan on AVX2, built with -mavx2 and run only where the
// processor has it. Everything made here is a template on the AVX2 lanes: an inline function
// or template of another kind made here would carry AVX2 instructions and could be the one the
// linker keeps for every caller.
#include "net/byte_masks.h"
#include "net/list_page_scan.h"

size_t FindMarkerStartBlockAvx2(const char* page, size_t start, size_t len,
                                const CMarkerHeads& heads, uint64_t& mask) {
  return FindMarkerStartBlockOn<CAvx2Lanes>(page, start, len, heads, mask);
}

int ScanListPageAvx2(const char* page, size_t len, const CListTables& tables) {
  return ScanListPageOn<CAvx2Lanes>(page, len, tables);
}
