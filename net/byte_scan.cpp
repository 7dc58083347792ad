#include "net/byte_scan.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define PELK_X86_DISPATCH 1
#include <immintrin.h>
#endif

namespace {

#if !defined(__SSE2__)
uint64_t PortableMask64(const char* p, const CMarkerHeads& h) {
  uint64_t firsts = 0;
  uint64_t pairs = 0;
  for (int k = 0; k < 64; ++k) {
    if (p[k] == h.a0 || p[k] == h.b0) firsts |= uint64_t{1} << k;
    if ((p[k] == h.a0 && p[k + 1] == h.a1) || (p[k] == h.b0 && p[k + 1] == h.b1)) {
      pairs |= uint64_t{1} << k;
    }
  }
  const uint64_t lastFollowedByFirst = p[64] == h.a0 || p[64] == h.b0;
  return pairs | (firsts & ((firsts >> 1) | (lastFollowedByFirst << 63)));
}
#endif

#if defined(__SSE2__)
uint64_t Sse2Mask64(const char* p, const CMarkerHeads& h) {
  const __m128i a0 = _mm_set1_epi8(h.a0), a1 = _mm_set1_epi8(h.a1);
  const __m128i b0 = _mm_set1_epi8(h.b0), b1 = _mm_set1_epi8(h.b1);
  uint64_t mask = 0;
  for (int part = 0; part < 4; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1 + 16 * part));
    const __m128i nextFirst = _mm_or_si128(_mm_cmpeq_epi8(next, a0), _mm_cmpeq_epi8(next, b0));
    const __m128i startA =
        _mm_and_si128(_mm_cmpeq_epi8(bytes, a0), _mm_or_si128(_mm_cmpeq_epi8(next, a1), nextFirst));
    const __m128i startB =
        _mm_and_si128(_mm_cmpeq_epi8(bytes, b0), _mm_or_si128(_mm_cmpeq_epi8(next, b1), nextFirst));
    const auto bits = static_cast<uint16_t>(_mm_movemask_epi8(_mm_or_si128(startA, startB)));
    mask |= static_cast<uint64_t>(bits) << (16 * part);
  }
  return mask;
}
#endif

uint64_t BaselineMask64(const char* p, const CMarkerHeads& h) {
#if defined(__SSE2__)
  return Sse2Mask64(p, h);
#else
  return PortableMask64(p, h);
#endif
}

size_t BaselineFind(const char* page, size_t start, size_t len, const CMarkerHeads& h,
                    uint64_t& mask) {
  for (; start + 64 <= len; start += 64) {
    mask = BaselineMask64(page + start, h);
    if (mask != 0) return start;
  }
  mask = 0;
  return start;
}

#if defined(PELK_X86_DISPATCH)
__attribute__((target("avx2"))) size_t Avx2Find(const char* page, size_t start, size_t len,
                                                const CMarkerHeads& h, uint64_t& mask) {
  const __m256i a0 = _mm256_set1_epi8(h.a0), a1 = _mm256_set1_epi8(h.a1);
  const __m256i b0 = _mm256_set1_epi8(h.b0), b1 = _mm256_set1_epi8(h.b1);
  for (; start + 64 <= len; start += 64) {
    uint64_t found = 0;
    for (int part = 0; part < 2; ++part) {
      const char* p = page + start + 32 * part;
      const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
      const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
      const __m256i nextFirst =
          _mm256_or_si256(_mm256_cmpeq_epi8(next, a0), _mm256_cmpeq_epi8(next, b0));
      const __m256i startA = _mm256_and_si256(
          _mm256_cmpeq_epi8(bytes, a0), _mm256_or_si256(_mm256_cmpeq_epi8(next, a1), nextFirst));
      const __m256i startB = _mm256_and_si256(
          _mm256_cmpeq_epi8(bytes, b0), _mm256_or_si256(_mm256_cmpeq_epi8(next, b1), nextFirst));
      const auto bits = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(startA, startB)));
      found |= static_cast<uint64_t>(bits) << (32 * part);
    }
    if (found != 0) {
      mask = found;
      return start;
    }
  }
  mask = 0;
  return start;
}

__attribute__((target("avx512f,avx512bw"))) size_t Avx512Find(const char* page, size_t start,
                                                               size_t len, const CMarkerHeads& h,
                                                               uint64_t& mask) {
  const __m512i a0 = _mm512_set1_epi8(h.a0), a1 = _mm512_set1_epi8(h.a1);
  const __m512i b0 = _mm512_set1_epi8(h.b0), b1 = _mm512_set1_epi8(h.b1);
  for (; start + 64 <= len; start += 64) {
    const char* p = page + start;
    const __m512i bytes = _mm512_loadu_si512(p);
    const __m512i next = _mm512_loadu_si512(p + 1);
    const __mmask64 nextFirst = _mm512_cmpeq_epi8_mask(next, a0) | _mm512_cmpeq_epi8_mask(next, b0);
    const __mmask64 startA =
        _mm512_cmpeq_epi8_mask(bytes, a0) & (_mm512_cmpeq_epi8_mask(next, a1) | nextFirst);
    const __mmask64 startB =
        _mm512_cmpeq_epi8_mask(bytes, b0) & (_mm512_cmpeq_epi8_mask(next, b1) | nextFirst);
    const uint64_t found = startA | startB;
    if (found != 0) {
      mask = found;
      return start;
    }
  }
  mask = 0;
  return start;
}
#endif

using FindFunction = size_t (*)(const char*, size_t, size_t, const CMarkerHeads&, uint64_t&);

FindFunction ChosenFind() {
#if defined(PELK_X86_DISPATCH)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512bw")) return Avx512Find;
  if (__builtin_cpu_supports("avx2")) return Avx2Find;
#endif
  return BaselineFind;
}

}  // namespace

uint64_t MarkerStartMask64(const char* p, const CMarkerHeads& heads) {
  return BaselineMask64(p, heads);
}

size_t FindMarkerStartBlock(const char* page, size_t start, size_t len, const CMarkerHeads& heads,
                            uint64_t& mask) {
  static const FindFunction find = ChosenFind();
  return find(page, start, len, heads, mask);
}
