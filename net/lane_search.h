// The byte searches of the page scans written once over the lanes of an instruction set (see
// net/byte_masks.h), so that a scan built for wider vectors has them in line. A page is
// scanned as [page, page + len) with a readable byte at page[len].
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "net/byte_masks.h"

// Position of the first `c` at or after `from`, or `len` when there is none before the end.
// Most fields end within 128 bytes: those are found without a branch on where they end.
template <class L>
size_t FindByteOn(const char* page, size_t from, size_t len, char c) {
  for (; from + 128 <= len; from += 128) {
    const uint64_t low = ByteBits<L>(page + from, 64, c);
    const uint64_t high = ByteBits<L>(page + from + 64, 64, c);
    if ((low | high) != 0) {
      const size_t inLow = static_cast<size_t>(std::countr_zero(low));  // 64 when none
      return from + inLow + (low == 0 ? static_cast<size_t>(std::countr_zero(high)) : 0);
    }
  }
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
    if (count >= nth) {
      while (--nth > 0) bits &= bits - 1;
      return from + static_cast<size_t>(std::countr_zero(bits));
    }
    nth -= count;
  }
  for (;; ++from) {
    from = FindByteOn<CScalarLanes>(page, from, len, c);
    if (from >= len || --nth == 0) return from;
  }
}

// Walks forward through the places where one of two markers (each at least two bytes long)
// may start, for a scan that tries marker A and then, on the byte where A broke off, marker B,
// and goes on behind that byte (see MarkerStartBits). It lists the places of a stretch of the
// page ahead at a time, 64 bytes to a vector mask, so that text without them costs a few
// vector operations and no branch per byte. A scan that takes the next place from the list
// need not wait for the searches that end the record before it (the comparison with where
// that record ended is foreseen), so the processor works on both records at once.
template <class L>
class CMarkerStartListOn {
 public:
  CMarkerStartListOn(const char* page, size_t len, const char* markerA, const char* markerB)
      : m_page(page), m_len(len), m_heads{markerA[0], markerA[1], markerB[0], markerB[1]},
        m_lanes(m_heads) {}

  // The first place at or after `from`; len when there is none.
  size_t Next(size_t from) {
    if (from < m_asked) List(from);  // the scans ask in order; a test may go back
    m_asked = from;
    for (;;) {
      while (m_next < m_count && m_starts[m_next] < from) ++m_next;
      if (m_next < m_count) return m_starts[m_next];
      if (m_listedTo >= m_len) return m_len;
      List(from > m_listedTo ? from : m_listedTo);
    }
  }

 private:
  static constexpr size_t kStretch = 2048;
  static constexpr size_t kCapacity = 256;

  // Lists the places in [start, m_listedTo), at most kStretch bytes on and while the list has
  // room for one more block.
  void List(size_t start) {
    m_next = m_count = 0;
    size_t at = start;
    for (; at + 64 <= m_len && at - start < kStretch && m_count + 64 <= kCapacity; at += 64) {
      Add(at, MarkerStartBits<L>(m_page + at, 64, m_lanes));
    }
    if (at < m_len && at + 64 > m_len && m_count + 64 <= kCapacity) {
      Add(at, MarkerStartBits<CScalarLanes>(m_page + at, m_len - at,
                                            CMarkerHeadLanes<CScalarLanes>(m_heads)));
      at = m_len;
    }
    m_listedTo = at;
  }

  void Add(size_t at, uint64_t mask) {
    for (; mask != 0; mask &= mask - 1)
      m_starts[m_count++] = at + static_cast<size_t>(std::countr_zero(mask));
  }

  const char* m_page;
  size_t m_len;
  CMarkerHeads m_heads;
  CMarkerHeadLanes<L> m_lanes;
  size_t m_starts[kCapacity];
  size_t m_count = 0;
  size_t m_next = 0;
  size_t m_asked = 0;
  size_t m_listedTo = 0;
};
