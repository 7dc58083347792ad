// The list page read byte by byte in the plainest way, every byte looked at in turn: tests and
// the fuzz target hold the parser's output against it, table by table.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "catalogue/categories.h"
#include "catalogue/entry_layout.h"
#include "catalogue/list_page_layout.h"
#include "platform/text/cp949.h"

namespace list_page_reference {

using namespace list_page;

// One scan of one page. Run owns the cursor i and passes it by reference to LinkAndSpec and Entry,
// which move it on. False from either means the page ended inside a row, and the scan stops there.
class CReferenceScan {
 public:
  // The tables are the caller's arrays, written in place, with room for kMaxProducts elements
  // each; linkRead may be null. The page must end in a NUL, since strlen sets its length.
  CReferenceScan(const char* page, std::string* links, std::string* entries, std::string* specs,
                 bool* linkRead)
      : m_page(page), m_len(std::strlen(page)), m_links(links), m_entries(entries), m_specs(specs),
        m_linkRead(linkRead) {}

  int Run() {
    // Set before the scan, so the first product keeps this spec when no link precedes its name.
    // Later rows get no such default and keep what the caller's table held.
    m_specs[0] = Cp949("32비트");
    int n = 0;
    Note(n, false);
    for (size_t i = 0; i < m_len && n < kMaxProducts; ++i) {
      const size_t link = Matched(i, kLinkMarker);
      // A partial match consumes its bytes too, so a marker that begins inside one is not seen.
      i += link;
      if (link == kLinkMarker.size() && !LinkAndSpec(i, n)) break;
      const size_t name = Matched(i, kNameMarker);
      i += name;
      if (name == kNameMarker.size()) {
        if (!Entry(i, n)) break;
        ++n;
        Note(n, false);
      }
    }
    return n;
  }

 private:
  // How many bytes of marker stand at i (the page's NUL stops the comparison).
  size_t Matched(size_t i, std::string_view marker) const {
    size_t k = 0;
    while (k < marker.size() && m_page[i + k] == marker[k]) ++k;
    return k;
  }

  void Note(int n, bool wasRead) {
    // After the last product n equals kMaxProducts, one past the array, so the bound is tested
    // here.
    if (m_linkRead && n < kMaxProducts) m_linkRead[n] = wasRead;
  }

  // Gives m_len when c is absent, and a start past the end comes back unchanged, so callers test
  // the result with >= m_len.
  size_t Find(size_t from, char c) const {
    while (from < m_len && m_page[from] != c) ++from;
    return from;
  }

  bool LinkAndSpec(size_t& i, int n) {
    const size_t linkEnd = Find(i, kLinkEnd);
    if (linkEnd >= m_len) return false;
    const size_t specBegin = linkEnd + kLinkToSpec;
    const size_t specEnd = specBegin < m_len ? Find(specBegin, kSpecEnd) : m_len;
    if (specEnd >= m_len) return false;
    // Both ends are known by now, so a page cut off before either leaves the tables untouched.
    m_links[n].assign(m_page + i, std::min<size_t>(linkEnd - i, 99));
    m_specs[n].assign(m_page + specBegin, std::min<size_t>(specEnd - specBegin, 998));
    m_specs[n] += '/';
    Note(n, true);
    i = specEnd;
    return true;
  }

  bool Entry(size_t& i, int n) {
    const CEntryColumnTexts& columns = EntryColumnTexts();
    const size_t nameEnd = Find(i, kNameEnd);
    if (nameEnd >= m_len) return false;
    const std::string name(m_page + i, std::min<size_t>(nameEnd - i, 99));
    i = nameEnd + kNameToCell;
    if (i >= m_len) return false;
    int nth = 0;
    if (m_page[i] == kBadgeCellStart) {
      if (i + kWideCellProbe >= m_len) return false;
      const char probe = m_page[i + kWideCellProbe];
      const bool wide = kWideCellProbeBytes.find(probe) != std::string_view::npos;
      nth = wide ? kWideCellDateTag : kNarrowCellDateTag;
    } else if (m_page[i] == kLabelCellStart) {
      nth = kLabelCellDateTag;
    }
    // Stops on the nth tag: with nth 3 it steps past two tags and breaks on the third. With nth 0
    // the date begins at the cell's first byte and i stays.
    for (; nth > 0; --nth, ++i) {
      i = Find(i, kTagStart);
      if (i >= m_len) return false;
      if (nth == 1) break;
    }

    std::string entry = columns.strDate;
    if (m_page[i] == kTagStart) {
      if (i + kTaggedDateLength > m_len) return false;
      // A tagged date has one year digit, so the other stays as strDate holds it.
      entry[kEntryYearOffset + 1] = m_page[i + kTaggedYearAt];
      entry[kEntryMonthOffset] = m_page[i + kTaggedMonthAt];
      entry[kEntryMonthOffset + 1] = m_page[i + kTaggedMonthAt + 1];
      i += kTaggedDateLength;
    } else {
      if (i + kBareDateLength > m_len) return false;
      entry[kEntryYearOffset] = m_page[i];
      entry[kEntryYearOffset + 1] = m_page[i + 1];
      entry[kEntryMonthOffset] = '0';
      entry[kEntryMonthOffset + 1] = '0';
      i += kBareDateLength;
    }

    i += kDateToCount;
    if (i >= m_len) return false;
    const bool noCount = m_page[i] == kNoCountMark;
    if (noCount) {
      entry += columns.noCount;
    } else {
      const size_t end = Find(i, kCountEnd);
      if (end >= m_len) return false;
      entry += RightAligned(columns.count, kCountFieldLength, i, end);
      i = end;
    }

    // Without a count no price is read either; i may then pass the page's end, which Run's loop
    // test catches.
    i += kCountToPrice;
    if (noCount) {
      entry += columns.noPrice;
    } else {
      const size_t end = i < m_len ? Find(i, kPriceEnd) : m_len;
      if (end >= m_len) return false;
      entry += end - i == kTenMillionPriceWidth
                   ? columns.tenMillion
                   : RightAligned(columns.price, kPriceFieldLength, i, end);
      i = end;
    }
    m_entries[n] = entry + name;
    return true;
  }

  // A column "[" + field + "] " with page[begin, end) right-aligned in its field when it fits.
  std::string RightAligned(std::string column, size_t fieldLength, size_t begin, size_t end) const {
    // In a field of 3, "12" has width 2 and goes in at 1 + 3 - 2 = 2, giving "[ 12] ". An empty or
    // too wide text leaves the column as it was.
    const size_t width = end - begin;
    if (width >= 1 && width <= fieldLength)
      column.replace(1 + fieldLength - width, width, m_page + begin, width);
    return column;
  }

  const char* m_page;
  const size_t m_len;
  std::string* m_links;
  std::string* m_entries;
  std::string* m_specs;
  bool* m_linkRead;
};

// What ParseProductList should give for the NUL-terminated page and these tables.
inline int ParseProductList(const char* page, std::string* links, std::string* entries,
                            std::string* specs, bool* linkRead = nullptr) {
  return CReferenceScan(page, links, entries, specs, linkRead).Run();
}

}  // namespace list_page_reference
