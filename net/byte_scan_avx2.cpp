// The marker scan on AVX2, built with -mavx2 and run only where the processor has it. It uses
// only the AVX2 lanes: an inline function or template of another kind made here would carry
// AVX2 instructions and could be the one the linker keeps for every caller.
#include "net/byte_masks.h"

size_t FindMarkerStartBlockAvx2(const char* page, size_t start, size_t len,
                                const CMarkerHeads& heads, uint64_t& mask) {
  return FindMarkerStartBlockOn<CAvx2Lanes>(page, start, len, heads, mask);
}
