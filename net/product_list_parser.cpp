#include "net/product_list_parser.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "catalogue/categories.h"
#include "catalogue/entry_layout.h"
#include "catalogue/list_page_layout.h"
#include "net/page_search.h"
#include "platform/text/cp949.h"

namespace {

using namespace list_page;

constexpr size_t kMaxLinkLength = 99;  // szWrite holds 100 bytes with its NUL
constexpr size_t kMaxNameLength = 99;
constexpr size_t kMaxSpecLength = 998;  // szWriteOption: the spec text, the "/" and the NUL

const std::string& DefaultSpec() {
  static const std::string spec = Cp949("32비트");
  return spec;
}

// One scan over a page of len bytes (page[len] a NUL, none before it): the position i moves
// forward only, and every read stays within the page and its NUL. A field that runs into the
// end of the page ends the scan (a read returns false), and the record it belongs to is not
// counted.
class CListPageScan {
 public:
  CListPageScan(const char* page, size_t len, std::string* links, std::string* entries,
                std::string* specs, bool* linkRead, int* pagePrices)
      : m_page(page), m_len(len), m_links(links), m_entries(entries), m_specs(specs),
        m_linkRead(linkRead), m_pagePrices(pagePrices) {}

  int Run() {
    // Bytes that start neither marker are stepped over: the markers are tried on the others.
    CTwoByteWalk markerHeads(m_page, m_len, kLinkMarker[0], kNameMarker[0]);
    int n = 0;
    NoteLinkRead(n, false);
    for (size_t i = markerHeads.Next(0); i < m_len && n < kMaxProducts;
         i = markerHeads.Next(i + 1)) {
      // A marker that breaks off moves i onto the byte that broke it, where the other marker is
      // tried, and the scan goes on behind that byte.
      const size_t link = Matched(i, kLinkMarker);
      i += link;
      if (link == kLinkMarker.size() && !ReadLinkAndSpec(i, n)) break;
      const size_t name = Matched(i, kNameMarker);
      i += name;
      if (name == kNameMarker.size()) {
        if (!ReadEntry(i, n)) break;
        ++n;
        NoteLinkRead(n, false);
      }
    }
    return n;
  }

 private:
  // How many bytes of `marker` stand at page[i...]; the page's NUL stops the comparison.
  size_t Matched(size_t i, std::string_view marker) const {
    size_t k = 0;
    while (k < marker.size() && m_page[i + k] == marker[k]) ++k;
    return k;
  }

  size_t Find(size_t from, char c) const { return FindByte(m_page, from, m_len, c); }

  void NoteLinkRead(int n, bool wasRead) {
    if (m_linkRead && n < kMaxProducts) m_linkRead[n] = wasRead;
  }

  // From just behind a link marker: the link up to its end, then the spec text; i ends on the
  // spec's end.
  bool ReadLinkAndSpec(size_t& i, int n) {
    const size_t linkEnd = Find(i, kLinkEnd);
    if (linkEnd >= m_len) return false;
    const size_t specBegin = linkEnd + kLinkToSpec;
    const size_t specEnd = Find(specBegin, kSpecEnd);
    if (specEnd >= m_len) return false;
    m_links[n].assign(m_page + i, std::min(linkEnd - i, kMaxLinkLength));
    std::string& spec = m_specs[n];
    spec.assign(m_page + specBegin, std::min(specEnd - specBegin, kMaxSpecLength));
    spec += '/';
    NoteLinkRead(n, true);
    i = specEnd;
    return true;
  }

  // From just behind a name marker: the entry text "[yy년_mm월] [ccc] [ppppppppp] name" of the
  // name, the date, the vendor count and the price. Its columns are made in the scan's own text
  // and handed to the slot only when the row is whole; i ends on the last field's end.
  bool ReadEntry(size_t& i, int n) {
    const size_t nameEnd = Find(i, kNameEnd);
    if (nameEnd >= m_len) return false;
    const size_t nameBegin = i;
    const size_t nameLength = std::min(nameEnd - nameBegin, kMaxNameLength);
    i = nameEnd + kNameToCell;
    if (i >= m_len || !SkipNameCell(i)) return false;

    std::string& entry = m_entry;
    int pagePrice = 0;
    entry.assign(m_columns.strDate);
    if (!ReadDate(i, entry)) return false;
    i += kDateToCount;
    if (i >= m_len) return false;
    if (m_page[i] == kNoCountMark) {
      // No vendor sells the product, and there is no price.
      entry += m_columns.noCount;
      entry += m_columns.noPrice;
      i += kCountToPrice;
    } else {
      const size_t countEnd = Find(i, kCountEnd);
      if (countEnd >= m_len) return false;
      AppendRightAligned(entry, m_columns.count, kCountFieldLength, i, countEnd);
      i = countEnd + kCountToPrice;
      const size_t priceEnd = Find(i, kPriceEnd);
      if (priceEnd >= m_len) return false;
      if (priceEnd - i == kTenMillionPriceWidth)
        entry += m_columns.tenMillion;
      else
        AppendRightAligned(entry, m_columns.price, kPriceFieldLength, i, priceEnd);
      if (priceEnd - i > kPriceFieldLength) pagePrice = DigitsPrice(i, priceEnd);
      i = priceEnd;
    }
    m_entries[n].assign(entry).append(m_page + nameBegin, nameLength);
    if (m_pagePrices) m_pagePrices[n] = pagePrice;
    return true;
  }

  // Moves i from the cell behind the name onto the date: each layout of the cell but the last
  // puts it a given number of tags further on.
  bool SkipNameCell(size_t& i) const {
    int nth = 0;
    if (m_page[i] == kBadgeCellStart) {
      const size_t probe = i + kWideCellProbe;
      if (probe >= m_len) return false;
      const bool wide = kWideCellProbeBytes.find(m_page[probe]) != std::string_view::npos;
      nth = wide ? kWideCellDateTag : kNarrowCellDateTag;
    } else if (m_page[i] == kLabelCellStart) {
      nth = kLabelCellDateTag;
    }
    if (nth > 0) i = FindNthByte(m_page, i, m_len, kTagStart, nth);
    return i < m_len;
  }

  // The year and month into the date columns: a date in a tag gives the year's last digit and
  // the month, a bare date the year's two digits and month "00". i moves behind the date.
  bool ReadDate(size_t& i, std::string& entry) const {
    char* year = entry.data() + kEntryYearOffset;
    char* month = entry.data() + kEntryMonthOffset;
    const char* date = m_page + i;
    if (date[0] == kTagStart) {
      if (i + kTaggedDateLength > m_len) return false;
      year[1] = date[kTaggedYearAt];
      month[0] = date[kTaggedMonthAt];
      month[1] = date[kTaggedMonthAt + 1];
      i += kTaggedDateLength;
    } else {
      if (i + kBareDateLength > m_len) return false;
      year[0] = date[0];
      year[1] = date[1];
      month[0] = '0';
      month[1] = '0';
      i += kBareDateLength;
    }
    return true;
  }

  // The price page[begin, end) writes with its commas, or 0 for other bytes or one past an int.
  int DigitsPrice(size_t begin, size_t end) const {
    long long price = 0;
    for (size_t k = begin; k < end; ++k) {
      const char c = m_page[k];
      if (c == ',') continue;
      if (c < '0' || c > '9') return 0;
      price = price * 10 + (c - '0');
      if (price > std::numeric_limits<int>::max()) return 0;
    }
    return static_cast<int>(price);
  }

  // A column "[" + field + "] " with page[begin, end) right-aligned in its field when it fits,
  // left as the column's text has it otherwise.
  void AppendRightAligned(std::string& entry, const std::string& column, size_t fieldLength,
                          size_t begin, size_t end) const {
    const size_t at = entry.size();
    entry += column;
    const size_t width = end - begin;
    if (width >= 1 && width <= fieldLength)
      std::memcpy(entry.data() + at + 1 + fieldLength - width, m_page + begin, width);
  }

  const CEntryColumnTexts& m_columns = EntryColumnTexts();
  const char* m_page;
  const size_t m_len;
  std::string* m_links;
  std::string* m_entries;
  std::string* m_specs;
  bool* m_linkRead;
  int* m_pagePrices;
  std::string m_entry;  // the columns of the row being read
};

}  // namespace

int ParseProductList(const char* page, std::string* links, std::string* entries,
                     std::string* specs) {
  return ParseProductList(page, links, entries, specs, nullptr);
}

int ParseProductList(const char* page, std::string* links, std::string* entries, std::string* specs,
                     bool* linkRead) {
  return ParseProductList(page, std::strlen(page), links, entries, specs, linkRead);
}

int ParseProductList(const char* page, size_t length, std::string* links, std::string* entries,
                     std::string* specs, bool* linkRead) {
  return ParseProductList(page, length, links, entries, specs, linkRead, nullptr);
}

int ParseProductList(const char* page, size_t length, std::string* links, std::string* entries,
                     std::string* specs, bool* linkRead, int* pagePrices) {
  specs[0] = DefaultSpec();
  const size_t len = FindByte(page, 0, length, '\0');  // the page ends at its first NUL
  return CListPageScan(page, len, links, entries, specs, linkRead, pagePrices).Run();
}
