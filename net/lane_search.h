// The byte searches of the page scans written once over the lanes of an instruction set (see
// net/byte_masks.h), so that a scan built for wider vectors has them in line. A page is
// scanned as [page, page + len) with a readable byte at page[len].
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "net/byte_masks.h"

// Position of the first `c` at or after `from`, or `len` when there is none before the end.
template <class L>
size_t FindByteOn(const char* page, size_t from, size_t len, char c) {
  for (; from + L::kWidth <= len; from += L::kWidth) {
    const uint64_t bits = ByteBits<L>(page + from, L::kWidth, c);
    if (bits != 0) return from + static_cast<size_t>(std::countr_zero(bits));
  }
  if (from >= len) return len;
  const void* hit = std::memchr(page + from, c, len - from);
  return hit ? static_cast<size_t>(static_cast<const char*>(hit) - page) : len;
}

// Position of the nth `c` (n >= 1) counted from `from`, a `c` at `from` itself being the
// first; `len` when the page ends before it. Blocks with too few of them are only counted.
template <class L>
size_t FindNthByteOn(const char* page, size_t from, size_t len, char c, int nth) {
  for (; from + 64 <= len; from += 64) {
    uint64_t bits = ByteBits<L>(page + from, 64, c);
    const int count = std::popcount(bits);
    if (count >= nth) return from + NthSetBit<L>(bits, nth);
    nth -= count;
  }
  for (;; ++from) {
    from = FindByteOn<CScalarLanes>(page, from, len, c);
    if (from >= len || --nth == 0) return from;
  }
}

// Where a page ends that ends at its first NUL or at len (page[len] a NUL), whichever comes
// first, found as the scans go instead of by a pass of its own: the walk through the marker
// places looks for the NUL in the bytes it reads anyway, and a scan that reaches further looks
// at the bytes in between. No byte below ClearTo() is a NUL.
template <class L>
class CPageEndOn {
 public:
  CPageEndOn(const char* page, size_t len) : m_page(page), m_len(len) {}

  // The end as far as it is known: never before the page's end, and the end itself once a
  // NUL has been found or every byte before it looked at.
  size_t Len() const { return m_len; }
  size_t ClearTo() const { return m_clearTo; }

  // Whether page[x] lies before the page's end.
  bool Before(size_t x) { return x < m_clearTo || Extend(x); }

  // For a scan that started at or below ClearTo(): no NUL below `to`, or the first at `to`.
  void ClearedTo(size_t to) {
    if (to > m_clearTo) m_clearTo = to;
  }
  void EndsAt(size_t nul) { m_len = m_clearTo = nul; }

 private:
  bool Extend(size_t x) {
    if (x >= m_len) return false;
    size_t at = m_clearTo;
    for (; at + 64 <= m_len; at += 64) {
      const uint64_t nul = ByteBits<L>(m_page + at, 64, '\0');
      if (nul != 0) {
        EndsAt(at + static_cast<size_t>(std::countr_zero(nul)));
        return x < m_len;
      }
      if (x < at + 64) {
        m_clearTo = at + 64;
        return true;
      }
    }
    const void* nul = std::memchr(m_page + at, '\0', m_len - at);
    EndsAt(nul ? static_cast<size_t>(static_cast<const char*>(nul) - m_page) : m_len);
    return x < m_len;
  }

  const char* m_page;
  size_t m_len;
  size_t m_clearTo = 0;
};

// Walks forward through the places where one of two markers (each at least two bytes long)
// may start, for a scan that tries marker A and then, on the byte where A broke off, marker B,
// and goes on behind that byte (see MarkerStartBits). It lists the places of a stretch of the
// page ahead at a time, 64 bytes to a vector mask, so that text without them costs a few
// vector operations and no branch per byte. A scan that takes the next place from the list
// need not wait for the searches that end the record before it (the comparison with where
// that record ended is foreseen), so the processor works on both records at once.
//
// The same pass keeps the bit masks of two more bytes for the stretch: the bytes that end the
// fields of a record. A search for one of them within the stretch is then a look at a word
// (FindFieldEnd), not a vector load and comparison that the next field must wait for.
template <class L>
class CMarkerStartListOn {
 public:
  // The page [page, page + len), ending at its first NUL (see CPageEndOn).
  CMarkerStartListOn(const char* page, size_t len, const char* markerA, const char* markerB,
                     char fieldEndA = '\0', char fieldEndB = '\0')
      : m_page(page), m_end(page, len), m_heads{markerA[0], markerA[1], markerB[0], markerB[1]},
        m_lanes(m_heads), m_fieldEnds{fieldEndA, fieldEndB} {}

  // The first place at or after `from`; the page's end when there is none.
  size_t Next(size_t from) {
    if (from < m_asked) {  // the scans ask in order; a test may go back
      m_next = m_count = 0;
      m_listedTo = from;
      m_indexWords = 0;
    }
    m_asked = from;
    for (;;) {
      while (m_next < m_count && m_starts[m_next] < from) ++m_next;
      if (m_next < m_count) return m_starts[m_next];
      if (m_listedTo >= m_end.Len()) return m_end.Len();
      const size_t start = from > m_listedTo ? from : m_listedTo;
      // The list looks for the NUL from where no byte below is one.
      if (start > m_end.ClearTo() && !m_end.Before(start - 1)) return m_end.Len();
      // Blocks on 64-byte boundaries of memory are read a cache line each. The bytes before
      // start that this adds lie before the page's end and hold only places behind the scan.
      const size_t misaligned = reinterpret_cast<uintptr_t>(m_page + start) % 64;
      List(start >= misaligned ? start - misaligned : start);
    }
  }

  // The first field-end byte `which` (0 for fieldEndA, 1 for B) at or after `from`, as far as
  // the stretch listed last tells: true with `at` on it, or false with `at` where a search
  // must go on. Bytes behind the page's end may be among them.
  bool FindFieldEnd(size_t from, int which, size_t& at) const {
    size_t word;
    uint64_t bits;
    if (!FirstWord(from, which, word, bits)) {
      at = from;
      return false;
    }
    while (bits == 0) {
      if (!NextWord(which, word, bits)) {
        at = m_indexFrom + 64 * word;
        return false;
      }
    }
    at = m_indexFrom + 64 * word + static_cast<size_t>(std::countr_zero(bits));
    return true;
  }

  // The nth field-end byte `which` (0 for fieldEndA, 1 for B; nth >= 1) counted from `from`, a
  // byte at `from` itself being the first, as far as the stretch listed last tells: true with
  // `at` on it, or false with `at` where a search must go on and nth lowered by those passed.
  // Bytes behind the page's end may be among them.
  bool FindFieldEnd(size_t from, int which, int& nth, size_t& at) const {
    size_t word;
    uint64_t bits;
    if (!FirstWord(from, which, word, bits)) {
      at = from;
      return false;
    }
    for (;;) {
      const int count = std::popcount(bits);
      if (count >= nth) {
        at = m_indexFrom + 64 * word + NthSetBit<L>(bits, nth);
        return true;
      }
      nth -= count;
      if (!NextWord(which, word, bits)) {
        at = m_indexFrom + 64 * word;
        return false;
      }
    }
  }

  CPageEndOn<L>& End() { return m_end; }

 private:
  static constexpr size_t kStretch = 2048;
  // Room for a place at every byte of a stretch and of the short block behind it.
  static constexpr size_t kCapacity = kStretch + 64;
  static constexpr size_t kStretchWords = kStretch / 64;

  // Lists the places in [start, m_listedTo), at most kStretch bytes on, and keeps the field
  // ends of its whole blocks; start is at or below m_end.ClearTo().
  void List(size_t start) {
    m_next = 0;
    m_indexFrom = start;
    const size_t len = m_end.Len();
    size_t at = start;
    size_t count = 0;
    size_t words = 0;
    {
      // Locals: the stores into the list could otherwise change every member for the compiler.
      const char* const page = m_page;
      const CMarkerHeadLanes<L> lanes = m_lanes;
      size_t* const starts = m_starts;
      uint64_t* const endsA = m_fieldEndBits[0];
      uint64_t* const endsB = m_fieldEndBits[1];
      const char fieldEndA = m_fieldEnds[0];
      const char fieldEndB = m_fieldEnds[1];
      const size_t stretchEnd = std::min(len, start + kStretch);
      // The smallest byte of every lane tells at the end whether the stretch holds a NUL;
      // only then are its blocks looked at again for where.
      typename L::Bytes least = L::Splat('\xff');
      // One block: its field ends kept, its places given back.
      const auto block = [&](size_t blockAt, size_t word) {
        for (size_t k = 0; k < 64; k += L::kWidth)
          least = L::Min(least, L::Load(page + blockAt + k));
        endsA[word] = ByteBits<L>(page + blockAt, 64, fieldEndA);
        endsB[word] = ByteBits<L>(page + blockAt, 64, fieldEndB);
        return MarkerStartBitsOrMore<L>(page + blockAt, lanes);
      };
      // Two blocks a round: places are rare, and a pair seldom holds one.
      for (; at + 128 <= stretchEnd; at += 128, words += 2) {
        const uint64_t first = block(at, words);
        const uint64_t second = block(at + 64, words + 1);
        if ((first | second) != 0) {
          count = Add(starts, count, at, first);
          count = Add(starts, count, at + 64, second);
        }
      }
      if (at + 64 <= stretchEnd) {
        count = Add(starts, count, at, block(at, words));
        at += 64;
        ++words;
      }
      m_count = count;
      m_indexWords = words;
      if (L::Bits(L::Equal(least, L::Splat('\0'))) != 0) return ListAgainUpToNul(start);
    }
    if (at < len && at + 64 > len) {
      const uint64_t places = MarkerStartBits<CScalarLanes>(
          m_page + at, len - at, CMarkerHeadLanes<CScalarLanes>(m_heads));
      const uint64_t nul = ByteBits<CScalarLanes>(m_page + at, len - at, '\0');
      if (nul != 0) return ListUpToNul(at, places, nul);
      m_count = Add(m_starts, m_count, at, places);
      at = len;
    }
    m_listedTo = at;
    m_end.ClearedTo(at);
  }

  // The blocks from start hold the page's first NUL: the list ends with their places before it.
  // The field ends stay as the first pass found them.
  void ListAgainUpToNul(size_t start) {
    m_count = 0;
    for (size_t at = start;; at += 64) {
      const uint64_t places = MarkerStartBits<L>(m_page + at, 64, m_lanes);
      const uint64_t nul = ByteBits<L>(m_page + at, 64, '\0');
      if (nul != 0) return ListUpToNul(at, places, nul);
      m_count = Add(m_starts, m_count, at, places);
    }
  }

  // The block at `at` holds the page's first NUL: its places before it end the list.
  void ListUpToNul(size_t at, uint64_t places, uint64_t nul) {
    const int before = std::countr_zero(nul);
    m_count = Add(m_starts, m_count, at, places & ((uint64_t{1} << before) - 1));
    m_end.EndsAt(at + static_cast<size_t>(before));
    m_listedTo = m_end.Len();
  }

  // The word of the stretch that holds `from`, and its field-end bits from `from` on; false
  // when `from` lies outside the stretch.
  bool FirstWord(size_t from, int which, size_t& word, uint64_t& bits) const {
    const size_t offset = from - m_indexFrom;  // wraps around below the stretch
    word = offset / 64;
    if (word >= m_indexWords) return false;
    bits = m_fieldEndBits[which][word] & (~uint64_t{0} << (offset % 64));
    return true;
  }

  // Moves on to the next word of the stretch and its bits; false behind the stretch's end.
  bool NextWord(int which, size_t& word, uint64_t& bits) const {
    if (++word >= m_indexWords) return false;
    bits = m_fieldEndBits[which][word];
    return true;
  }

  // Appends the places of the block at `at` to starts[0, count) and gives the new count.
  static size_t Add(size_t* starts, size_t count, size_t at, uint64_t mask) {
    for (; mask != 0; mask &= mask - 1)
      starts[count++] = at + static_cast<size_t>(std::countr_zero(mask));
    return count;
  }

  const char* m_page;
  CPageEndOn<L> m_end;
  CMarkerHeads m_heads;
  CMarkerHeadLanes<L> m_lanes;
  char m_fieldEnds[2];
  size_t m_starts[kCapacity];
  size_t m_count = 0;
  size_t m_next = 0;
  size_t m_asked = 0;
  size_t m_listedTo = 0;
  // The field-end bits of the blocks [m_indexFrom + 64 k, + 64) for k < m_indexWords.
  uint64_t m_fieldEndBits[2][kStretchWords];
  size_t m_indexFrom = 0;
  size_t m_indexWords = 0;
};
