// The marker scan and the list page scan on AVX-512, built with -mavx512f -mavx512bw
// -mavx512vbmi -mbmi2 and run only where the processor has them. Everything made
// here is a template on the AVX-512 lanes: an inline function or template of another kind made
// here would carry these instructions and could be the one the linker keeps for every caller.
#include "net/byte_masks.h"
#include "net/list_page_scan.h"

size_t FindMarkerStartBlockAvx512(const char* page, size_t start, size_t len,
                                  const CMarkerHeads& heads, uint64_t& mask) {
  return FindMarkerStartBlockOn<CAvx512Lanes>(page, start, len, heads, mask);
}

int ScanListPageAvx512(const char* page, size_t len, const CListTables& tables) {
  return ScanListPageOn<CAvx512Lanes>(page, len, tables);
}
