// Byte searches shared by the page parsers. A page is scanned as [page, page + len) with its
// NUL at page[len].
#pragma once

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Position of the first byte at or after `from` that equals `a` or `b`; `len` when none does.
inline size_t FindEitherByte(const char* page, size_t from, size_t len, char a, char b) {
  size_t i = from;
#if defined(__SSE2__)
  const __m128i wantA = _mm_set1_epi8(a);
  const __m128i wantB = _mm_set1_epi8(b);
  while (i + 16 <= len) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(page + i));
    const int mask = _mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(block, wantA), _mm_cmpeq_epi8(block, wantB)));
    if (mask != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    i += 16;
  }
#endif
  for (; i < len; ++i) {
    if (page[i] == a || page[i] == b) return i;
  }
  return len;
}

// Position of the first `c` at or after `from`, or `len` when there is none before the end.
inline size_t FindByte(const char* page, size_t from, size_t len, char c) {
  if (from >= len) return len;
  const void* hit = std::memchr(page + from, c, len - from);
  return hit ? static_cast<size_t>(static_cast<const char*>(hit) - page) : len;
}

// How many bytes of `marker` (markerLen bytes, no NUL among them) stand at page[at...]. The
// comparison stops at the first byte that differs, at the latest at the page's NUL.
inline size_t MatchedMarkerBytes(const char* page, size_t at, const char* marker,
                                 size_t markerLen) {
  size_t k = 0;
  while (k < markerLen && page[at + k] == marker[k]) ++k;
  return k;
}
