#include "net/byte_scan.h"

namespace {

size_t FindMarkerStartBlockBaseline(const char* page, size_t start, size_t len,
                                    const CMarkerHeads& heads, uint64_t& mask) {
  return FindMarkerStartBlockOn<CBaselineLanes>(page, start, len, heads, mask);
}

}  // namespace

uint64_t MarkerStartMask64(const char* p, const CMarkerHeads& heads) {
  return MarkerStartBits<CBaselineLanes>(p, 64, CMarkerHeadLanes<CBaselineLanes>(heads));
}

std::vector<std::pair<const char*, MarkerStartBlockFinder>> MarkerStartBlockFinders() {
  std::vector<std::pair<const char*, MarkerStartBlockFinder>> finders;
#if defined(PELK_X86_DISPATCH)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") &&
      __builtin_cpu_supports("bmi2")) {
    finders.emplace_back("avx512", FindMarkerStartBlockAvx512);
  }
  if (__builtin_cpu_supports("avx2")) finders.emplace_back("avx2", FindMarkerStartBlockAvx2);
#endif
  finders.emplace_back(CBaselineLanes::kWidth > 1 ? "sse2" : "scalar",
                       FindMarkerStartBlockBaseline);
  return finders;
}
