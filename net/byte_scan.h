// Byte searches and field copies shared by the page parsers. A page is scanned as
// [page, page + len) with its NUL at page[len].
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Bit k set when p[k] is `a` or `b`, for the 64 bytes at p.
inline uint64_t MatchMask64(const char* p, char a, char b) {
  uint64_t mask = 0;
#if defined(__SSE2__)
  const __m128i wantA = _mm_set1_epi8(a);
  const __m128i wantB = _mm_set1_epi8(b);
  for (int part = 0; part < 4; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
    const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, wantA), _mm_cmpeq_epi8(bytes, wantB));
    const auto bits = static_cast<uint16_t>(_mm_movemask_epi8(hits));
    mask |= static_cast<uint64_t>(bits) << (16 * part);
  }
#else
  for (int k = 0; k < 64; ++k) {
    if (p[k] == a || p[k] == b) mask |= uint64_t{1} << k;
  }
#endif
  return mask;
}

// Walks forward through the positions of two bytes (the first bytes of the page's markers).
// It looks at 64 bytes at a time and hands out their hits from a bit mask, so that text
// without those bytes costs a few vector operations and no branch per byte.
class CTwoByteCursor {
 public:
  CTwoByteCursor(const char* page, size_t len, char a, char b)
      : m_page(page), m_len(len), m_a(a), m_b(b) {
    LoadBlock(0);
  }

  // The first position at or after `from` that holds one of the two bytes; len when none does.
  size_t Next(size_t from) {
    if (from >= m_len) return m_len;
    if (from < m_blockStart || from - m_blockStart >= 64) {
      LoadBlock(from);
    } else {
      m_mask &= ~uint64_t{0} << (from - m_blockStart);
    }
    while (m_mask == 0) {
      if (m_blockStart + 64 >= m_len) return m_len;
      LoadBlock(m_blockStart + 64);
    }
    return m_blockStart + static_cast<size_t>(std::countr_zero(m_mask));
  }

 private:
  void LoadBlock(size_t start) {
    m_blockStart = start;
    m_mask = start + 64 <= m_len ? MatchMask64(m_page + start, m_a, m_b) : TailMask(start);
  }

  uint64_t TailMask(size_t start) const {
    uint64_t mask = 0;
    for (size_t k = 0; start + k < m_len; ++k) {
      const char c = m_page[start + k];
      if (c == m_a || c == m_b) mask |= uint64_t{1} << k;
    }
    return mask;
  }

  const char* m_page;
  size_t m_len;
  char m_a, m_b;
  size_t m_blockStart = 0;
  uint64_t m_mask = 0;
};

// Position of the first `c` at or after `from`, or `len` when there is none before the end.
// Most fields end within a few bytes: the first 32 are looked at in line, the rest by memchr.
inline size_t FindByte(const char* page, size_t from, size_t len, char c) {
#if defined(__SSE2__)
  const __m128i want = _mm_set1_epi8(c);
  for (int round = 0; round < 2 && from + 16 <= len; ++round, from += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(page + from));
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, want));
    if (mask != 0) return from + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(mask)));
  }
#endif
  if (from >= len) return len;
  const void* hit = std::memchr(page + from, c, len - from);
  return hit ? static_cast<size_t>(static_cast<const char*>(hit) - page) : len;
}

// Position of the nth `c` (n >= 1) counted from `from`, a `c` at `from` itself being the
// first; `len` when the page ends before it.
inline size_t FindNthByte(const char* page, size_t from, size_t len, char c, int nth) {
  size_t at = from;
  while (at + 64 <= len) {
    for (uint64_t mask = MatchMask64(page + at, c, c); mask != 0; mask &= mask - 1) {
      if (--nth == 0) return at + static_cast<size_t>(std::countr_zero(mask));
    }
    at += 64;
  }
  for (;; ++at) {
    at = FindByte(page, at, len, c);
    if (at >= len || --nth == 0) return at;
  }
}

// How many bytes of `marker` (markerLen bytes, no NUL among them) stand at page[at...]. The
// comparison stops at the first byte that differs, at the latest at the page's NUL.
inline size_t MatchedMarkerBytes(const char* page, size_t at, const char* marker,
                                 size_t markerLen) {
  size_t k = 0;
  while (k < markerLen && page[at + k] == marker[k]) ++k;
  return k;
}

// Stores a field into a kept text: head, then tail. Out of line on purpose: with the bound of
// a field's length in view, the compiler inlines the copy as a string instruction that starts
// slowly, and the fields are short.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
inline void AssignText(std::string& text, const char* head, size_t headLength,
                       const char* tail = nullptr, size_t tailLength = 0) {
  text.assign(head, headLength);
  if (tailLength > 0) text.append(tail, tailLength);
}
