// The marker scan on AVX-512, built with -mavx512f -mavx512bw and run only where the processor
// has them. It uses only the AVX-512 lanes: an inline function or template of another kind
// made here would carry AVX-512 instructions and could be the one the linker keeps for every
// caller.
#include "net/byte_masks.h"

size_t FindMarkerStartBlockAvx512(const char* page, size_t start, size_t len,
                                  const CMarkerHeads& heads, uint64_t& mask) {
  return FindMarkerStartBlockOn<CAvx512Lanes>(page, start, len, heads, mask);
}
