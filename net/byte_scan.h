// Byte searches and field copies shared by the page parsers. A page is scanned as
// [page, page + len) with its NUL at page[len].
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/byte_masks.h"
#include "net/lane_search.h"

// Bit k set when p[k] is `a` or `b`, for the 64 bytes at p.
inline uint64_t MatchMask64(const char* p, char a, char b) {
  return EitherByteBits<CBaselineLanes>(p, 64, a, b);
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
    return EitherByteBits<CScalarLanes>(m_page + start, m_len - start, m_a, m_b);
  }

  const char* m_page;
  size_t m_len;
  char m_a, m_b;
  size_t m_blockStart = 0;
  uint64_t m_mask = 0;
};

// Bit k set where marker A or marker B may start at p[k], for the 64 bytes at p (reads p[64]
// too): the marker's first byte followed by its second byte, or followed by the first byte of
// either marker. A first byte followed by anything else breaks off after one byte, and a scan
// that tries the markers byte by byte then goes on behind the byte that broke it, which is no
// first byte: such a place starts nothing and is left out.
uint64_t MarkerStartMask64(const char* p, const CMarkerHeads& heads);

// The first block [at, at + 64) with at = start + 64 k and at + 64 <= len whose marker-start
// mask is not zero: returns at and sets mask. When there is none, returns the first at with
// at + 64 > len and sets mask to 0. page[len] must be readable. One for each instruction set
// that this build has and the processor runs, named, widest first, as the list page scans
// (net/list_page_scan.h) have them in line.
using MarkerStartBlockFinder = size_t (*)(const char* page, size_t start, size_t len,
                                          const CMarkerHeads& heads, uint64_t& mask);
std::vector<std::pair<const char*, MarkerStartBlockFinder>> MarkerStartBlockFinders();

// The walk through the places where markers may start (net/lane_search.h) on the lanes every
// build has.
using CMarkerStartCursor = CMarkerStartListOn<CBaselineLanes>;

// Position of the first `c` at or after `from`, or `len` when there is none before the end.
// Most fields end within a few bytes: the first 32 are looked at in line, the rest by memchr.
inline size_t FindByte(const char* page, size_t from, size_t len, char c) {
  constexpr size_t kWidth = CBaselineLanes::kWidth;
  if constexpr (kWidth > 1) {
    for (size_t round = 0; round < 32 / kWidth && from + kWidth <= len; ++round, from += kWidth) {
      const uint64_t bits = ByteBits<CBaselineLanes>(page + from, kWidth, c);
      if (bits != 0) return from + static_cast<size_t>(std::countr_zero(bits));
    }
  }
  if (from >= len) return len;
  const void* hit = std::memchr(page + from, c, len - from);
  return hit ? static_cast<size_t>(static_cast<const char*>(hit) - page) : len;
}

// Position of the nth `c` (n >= 1) counted from `from`, a `c` at `from` itself being the
// first; `len` when the page ends before it.
inline size_t FindNthByte(const char* page, size_t from, size_t len, char c, int nth) {
  return FindNthByteOn<CBaselineLanes>(page, from, len, c, nth);
}

// The helpers below are inline code that the scans built for wider instruction sets use too:
// each takes the scan's lanes as a template argument, so that every instruction set has a copy
// of its own (of an inline function that files built for different processors share, the
// linker keeps one copy for all callers, and it may be the one that needs the wider set).

// How many bytes of `marker` (no NUL among them) stand at page[at...]. The comparison stops at
// the first byte that differs, at the latest at the page's NUL.
template <class L = CBaselineLanes>
inline size_t MatchedMarkerBytes(const char* page, size_t at, std::string_view marker) {
  size_t k = 0;
  while (k < marker.size() && page[at + k] == marker[k]) ++k;
  return k;
}

// Copies n bytes with a few unaligned moves of fixed size, overlapping where n is not a
// multiple of them: fields are short, and a copy of variable length goes to a library call or
// a string instruction that starts slowly.
template <class L = CBaselineLanes>
inline void CopyField(char* dst, const char* src, size_t n) {
  // Moves as wide as the lanes, up to 32 bytes.
  constexpr size_t kMove = L::kWidth >= 32 ? 32 : 16;
  if (n >= kMove) {
    for (size_t k = 0; k + 2 * kMove < n; k += kMove) std::memcpy(dst + k, src + k, kMove);
    const size_t tail = n < 2 * kMove ? n : 2 * kMove;
    std::memcpy(dst + n - tail, src + n - tail, kMove);
    std::memcpy(dst + n - kMove, src + n - kMove, kMove);
  } else if (n >= 16) {
    std::memcpy(dst, src, 16);
    std::memcpy(dst + n - 16, src + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(dst, src, 8);
    std::memcpy(dst + n - 8, src + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(dst, src, 4);
    std::memcpy(dst + n - 4, src + n - 4, 4);
  } else if (n > 0) {
    dst[0] = src[0];
    dst[n / 2] = src[n / 2];
    dst[n - 1] = src[n - 1];
  }
}

// Puts the width bytes that end at srcEnd right-aligned into the field that ends at fieldEnd
// (1 <= width <= sizeof(Word) - 1), the bytes before them in the word as the column's text has
// them (its field ending at templateEnd): the words that end at srcEnd and at templateEnd are
// read whole and blended, so that short fields of varying width cost no branch. Both reads
// reach sizeof(Word) bytes back. The field itself is only written: a read of bytes just stored
// in pieces would wait for them.
template <class Word>
inline void PlaceRightAligned(char* fieldEnd, const char* templateEnd, const char* srcEnd,
                              size_t width) {
  Word column, source;
  std::memcpy(&column, templateEnd - sizeof(Word), sizeof(Word));
  std::memcpy(&source, srcEnd - sizeof(Word), sizeof(Word));
  const Word fromSource = ~Word{0} << (8 * (sizeof(Word) - width));  // the last width bytes
  const Word field = (column & ~fromSource) | (source & fromSource);
  std::memcpy(fieldEnd - sizeof(Word), &field, sizeof(Word));
}

// Stores a field into a kept text, head then tail, reusing the text's storage. Neither part
// may lie inside the text itself.
template <class L = CBaselineLanes>
inline void AssignText(std::string& text, const char* head, size_t headLength,
                       const char* tail = nullptr, size_t tailLength = 0) {
  text.resize(headLength + tailLength);
  CopyField<L>(text.data(), head, headLength);
  CopyField<L>(text.data() + headLength, tail, tailLength);
}
