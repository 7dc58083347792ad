// The byte searches of the page parsers, over a page [page, page + len) that ends there: memchr
// does the looking.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

// Position of the first `c` at or after `from`; `len` when the page holds none there.
inline size_t FindByte(const char* page, size_t from, size_t len, char c) {
  if (from >= len) return len;
  const void* hit = std::memchr(page + from, c, len - from);
  return hit ? static_cast<size_t>(static_cast<const char*>(hit) - page) : len;
}

// Position of the nth `c` (nth >= 1) counted from `from`, a `c` at `from` itself being the
// first; `len` when the page ends before it.
inline size_t FindNthByte(const char* page, size_t from, size_t len, char c, int nth) {
  for (size_t at = FindByte(page, from, len, c);; at = FindByte(page, at + 1, len, c))
    if (at >= len || --nth == 0) return at;
}

// Walks forward through the places that hold one of two bytes (the first bytes of a page's two
// markers): the next of each is kept until the walk passes it, so that each is looked for once.
class CTwoByteWalk {
 public:
  CTwoByteWalk(const char* page, size_t len, char a, char b)
      : m_page(page), m_len(len), m_a(a), m_b(b), m_nextA(FindByte(page, 0, len, a)),
        m_nextB(FindByte(page, 0, len, b)) {}

  // The first place at or after `from` that holds either byte; len when none does. `from` never
  // goes back from one call to the next.
  size_t Next(size_t from) {
    if (m_nextA < from) m_nextA = FindByte(m_page, from, m_len, m_a);
    if (m_nextB < from) m_nextB = FindByte(m_page, from, m_len, m_b);
    return std::min(m_nextA, m_nextB);
  }

 private:
  const char* m_page;
  size_t m_len;
  char m_a, m_b;
  size_t m_nextA, m_nextB;  // the first of each at or after where the walk last looked
};
