// The list page scan behind ParseProductList, written once over the lanes of an instruction set
// (net/byte_masks.h) and built for each: the parser picks the widest the processor runs once
// per page, and the scan has every search of that width in line.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/categories.h"
#include "catalogue/entry_layout.h"
#include "catalogue/list_page_layout.h"
#include "net/byte_scan.h"
#include "net/lane_search.h"

// The tables a scan fills, as ParseProductList (net/product_list_parser.h) describes them.
struct CListTables {
  std::string* links;
  std::string* entries;
  std::string* specs;
  bool* linkRead;  // may be null
};

// Scans the page [page, page + len) (page[len] a NUL), which ends at its first NUL, into the
// tables and gives the number of records, as ParseProductList does after it has set specs[0].
using ListPageScanner = int (*)(const char* page, size_t len, const CListTables& tables);

// The scan on each instruction set this build has and the processor runs, named, widest
// first; ParseProductList uses the first.
std::vector<std::pair<const char*, ListPageScanner>> ListPageScanners();

// The scans built for the wider instruction sets (byte_scan_avx2.cpp, byte_scan_avx512.cpp).
int ScanListPageAvx2(const char* page, size_t len, const CListTables& tables);
int ScanListPageAvx512(const char* page, size_t len, const CListTables& tables);

namespace list_page {

inline constexpr size_t kMaxLinkLength = 99;   // szWrite holds 100 bytes with its NUL
inline constexpr size_t kMaxNameLength = 99;
inline constexpr size_t kMaxSpecLength = 998;  // szWriteOption: the spec text, the "/" and the NUL

// The count and the price are placed by PlaceRightAligned in words of 4 and 8 bytes (a ninth
// price byte by itself), blended with the columns as entries start them. The reads back from
// the page text stay in the page: a count starts more than 50 bytes behind its name marker
// (kNameToCell and kDateToCount alone), a price further on.
static_assert(kCountFieldLength < 4 &&
              kCountFieldOffset - kEntryCountOffset + kCountFieldLength >= 4);
static_assert(kPriceFieldLength == 9 &&
              kPriceFieldOffset - kEntryPriceOffset + kPriceFieldLength >= 9);
static_assert(kNameMarker.size() + kNameToCell + kDateToCount >= 9);

// The bytes that end a record's fields: the link and the spec text end at a double quote, the
// name, the cells and the numbers at a "<".
inline constexpr char kFieldEnds[2] = {'"', '<'};

// One scan over a page on the lanes of L: the position i moves forward only, and every read
// stays within the page, which ends at its first NUL. A field that runs into the end of the
// page ends the scan (Read... returns false) and the record it belongs to is not stored.
template <class L>
class CListPageScan {
 public:
  CListPageScan(const char* page, size_t len, const CListTables& tables)
      : m_page(page),
        m_markerStarts(page, len, kLinkMarker.data(), kNameMarker.data(), kFieldEnds[0],
                       kFieldEnds[1]),
        m_links(tables.links), m_entries(tables.entries), m_specs(tables.specs),
        m_linkRead(tables.linkRead) {
    StartEntry(m_entryStart, m_columns);
  }

  int Run() {
    int n = 0;
    NoteLinkRead(n, false);
    size_t i = 0;
    while (n < kMaxProducts) {
      // Places where no marker can start are only stepped over.
      i = m_markerStarts.Next(i);
      if (i >= End()) break;
      if (m_page[i] == kLinkMarker[0]) {
        const size_t matched = MatchedMarker(i, kLinkMarker);
        i += matched;
        if (matched == kLinkMarker.size() && !ReadLinkAndSpec(i, n)) break;
      }
      if (m_page[i] == kNameMarker[0]) {
        const size_t matched = MatchedMarker(i, kNameMarker);
        i += matched;
        if (matched == kNameMarker.size()) {
          if (!ReadEntry(i, n)) break;
          ++n;
          NoteLinkRead(n, false);
        }
      }
      ++i;
    }
    return n;
  }

 private:
  // The page's end as far as it is known (see CPageEndOn): a position at or behind it is
  // behind the page.
  size_t End() const { return m_end.Len(); }

  // Whether page[x] lies before the page's end.
  bool Before(size_t x) { return m_end.Before(x); }

  // Position of the first field end `c` ('"' or '<') at or after `from`; End() when the page
  // ends before one.
  size_t Find(size_t from, char c) {
    size_t at;
    if (!m_markerStarts.FindFieldEnd(from, FieldEnd(c), at))
      at = FindByteOn<L>(m_page, at, End(), c);
    return at < End() && Before(at) ? at : End();
  }

  // Position of the nth field end `c` counted from `from`, a `c` at `from` itself being the
  // first; End() when the page ends before it. The list has them for the stretch it holds.
  size_t FindNth(size_t from, char c, int nth) {
    size_t at;
    if (!m_markerStarts.FindFieldEnd(from, FieldEnd(c), nth, at))
      at = FindNthByteOn<L>(m_page, at, End(), c, nth);
    return at < End() && Before(at) ? at : End();
  }

  static int FieldEnd(char c) { return c == kFieldEnds[0] ? 0 : 1; }

  // How many bytes of `marker` stand at page[i...]: one word comparison where its four bytes
  // lie before the page's end as far as known, else byte by byte.
  size_t MatchedMarker(size_t i, std::string_view marker) {
    if constexpr (std::endian::native == std::endian::little) {
      if (marker.size() == sizeof(uint32_t) && i + sizeof(uint32_t) <= m_end.ClearTo()) {
        uint32_t have, want;
        std::memcpy(&have, m_page + i, sizeof have);
        std::memcpy(&want, marker.data(), sizeof want);
        const uint32_t differ = have ^ want;
        return differ == 0 ? sizeof want : static_cast<size_t>(std::countr_zero(differ)) / 8;
      }
    }
    return MatchedMarkerBytes<L>(m_page, i, marker);
  }

  void NoteLinkRead(int n, bool bRead) {
    if (m_linkRead && n < kMaxProducts) m_linkRead[n] = bRead;
  }

  // From just behind a link marker: the link up to its quote, then the spec text.
  bool ReadLinkAndSpec(size_t& i, int n) {
    const size_t linkEnd = Find(i, '"');
    if (linkEnd >= End()) return false;
    const size_t specBegin = linkEnd + kLinkToSpec;
    const size_t specEnd = Find(specBegin, '"');
    if (specEnd >= End()) return false;
    AssignText<L>(m_links[n], m_page + i, std::min(linkEnd - i, kMaxLinkLength));
    AssignText<L>(m_specs[n], m_page + specBegin, std::min(specEnd - specBegin, kMaxSpecLength),
                  "/", 1);
    NoteLinkRead(n, true);
    i = specEnd;
    return true;
  }

  // Where the fields of a product row's entry stand in the page. They are all found before
  // the entry is stored: a row that runs into the end of the page leaves its slot as it was,
  // and the entry is written straight into its text, never read back.
  struct CEntryFields {
    size_t nameBegin = 0, nameLength = 0;
    size_t date = 0;
    bool bTaggedDate = false;
    bool bNoCount = false;
    size_t countBegin = 0, countEnd = 0;
    size_t priceBegin = 0, priceEnd = 0;
  };

  // From just behind a name marker: the name and the columns of the entry text.
  bool ReadEntry(size_t& i, int n) {
    CEntryFields fields;
    if (!LocateEntry(i, fields)) return false;
    StoreEntry(m_entries[n], fields);
    return true;
  }

  // Finds the fields from just behind a name marker and moves i behind the last.
  bool LocateEntry(size_t& i, CEntryFields& f) {
    const size_t nameEnd = Find(i, '<');
    if (nameEnd >= End()) return false;
    f.nameBegin = i;
    f.nameLength = std::min(nameEnd - i, kMaxNameLength);
    i = nameEnd + kNameToCell;
    if (!Before(i) || !SkipNameCell(i)) return false;

    // A date in a tag gives the year's last digit and the month; a bare date two year bytes.
    // Two paths rather than a choice of length, so that the fields behind need not wait for
    // the byte that tells the kind: nearly every date is of one kind.
    f.date = i;
    f.bTaggedDate = m_page[i] == '<';
    if (f.bTaggedDate) {
      if (!Before(i + kTaggedDateLength - 1)) return false;
      i += kTaggedDateLength + kDateToCount;
    } else {
      if (!Before(i + kBareDateLength - 1)) return false;
      i += kBareDateLength + kDateToCount;
    }

    // A quote where the count begins means no vendor sells the product, and there is no price.
    if (!Before(i)) return false;
    f.bNoCount = m_page[i] == kNoCountMark;
    if (f.bNoCount) {
      i += kCountToPrice;
      return true;
    }
    // The price is looked for from where it begins behind a count of one byte at the same
    // time as the count's end, so that it need not wait for it. That search finds the
    // price's end whenever the price begins there or before what it found.
    const size_t earliestPrice = i + 1 + kCountToPrice;
    const size_t priceEnd = Find(earliestPrice, '<');
    f.countBegin = i;
    f.countEnd = i = Find(i, '<');
    if (i >= End()) return false;
    i += kCountToPrice;
    f.priceBegin = i;
    f.priceEnd = i = i >= earliestPrice && priceEnd >= i ? priceEnd : Find(i, '<');
    return i < End();
  }

  // Moves i onto the date: each layout of the cell behind the name but the last puts it a
  // given number of tags further on.
  bool SkipNameCell(size_t& i) {
    if (m_page[i] == kBadgeCellStart) {
      const size_t probe = i + kWideCellProbe;
      if (!Before(probe)) return false;
      const bool bWide = m_page[probe] == '/' || m_page[probe] == 'a';
      return SkipToTag(i, bWide ? kWideCellDateTag : kNarrowCellDateTag);
    }
    if (m_page[i] == kLabelCellStart) return SkipToTag(i, kLabelCellDateTag);
    return true;
  }

  // Moves i onto the nth "<" counted from i; a "<" at i itself is the first.
  bool SkipToTag(size_t& i, int nth) {
    i = FindNth(i, '<', nth);
    return i < End();
  }

  // The entry: its columns as they start, then what the row gives them.
  void StoreEntry(std::string& text, const CEntryFields& f) {
    text.resize(kEntryFixedColumns + f.nameLength);
    char* entry = text.data();
    std::memcpy(entry, m_entryStart, kEntryFixedColumns);
    StoreDate(entry, f);
    StoreCount(entry, f);
    StorePrice(entry, f);
    CopyField<L>(entry + kEntryNameOffset, m_page + f.nameBegin, f.nameLength);
  }

  void StoreDate(char* entry, const CEntryFields& f) {
    char* pYear = entry + kEntryYearOffset;
    char* pMonth = entry + kEntryMonthOffset;
    const char* date = m_page + f.date;
    if (f.bTaggedDate) {
      pYear[1] = date[kTaggedYearAt];
      pMonth[0] = date[kTaggedMonthAt];
      pMonth[1] = date[kTaggedMonthAt + 1];
    } else {
      pYear[0] = date[0];
      pYear[1] = date[1];
      pMonth[0] = '0';
      pMonth[1] = '0';
    }
  }

  // The count, right-aligned in its field; a count wider than the field is left out.
  void StoreCount(char* entry, const CEntryFields& f) {
    if (f.bNoCount) {
      std::memcpy(entry + kEntryCountOffset, m_columns.strNoCount.data(), kEntryCountColumns);
      return;
    }
    const size_t width = f.countEnd - f.countBegin;
    if (width >= 1 && width <= kCountFieldLength) {
      constexpr size_t kFieldEnd = kCountFieldOffset + kCountFieldLength;
      PlaceRightAligned<uint32_t>(entry + kFieldEnd, m_entryStart + kFieldEnd,
                                  m_page + f.countEnd, width);
    }
  }

  // The price, right-aligned in its field: its last eight bytes by one blend, a ninth by
  // itself. A price as wide as ten million has a column of its own, and so has no price.
  void StorePrice(char* entry, const CEntryFields& f) {
    char* pPrice = entry + kEntryPriceOffset;
    if (f.bNoCount) {
      std::memcpy(pPrice, m_columns.strNoPrice.data(), kEntryPriceColumns);
      return;
    }
    const size_t width = f.priceEnd - f.priceBegin;
    if (width == kTenMillionPriceWidth) {
      std::memcpy(pPrice, m_columns.strTenMillion.data(), kEntryPriceColumns);
      return;
    }
    if (width >= 1 && width <= kPriceFieldLength) {
      constexpr size_t kFieldEnd = kPriceFieldOffset + kPriceFieldLength;
      const char* source = m_page + f.priceEnd;
      PlaceRightAligned<uint64_t>(entry + kFieldEnd, m_entryStart + kFieldEnd, source,
                                  std::min<size_t>(width, 8));
      entry[kFieldEnd - 9] = width > 8 ? source[-9] : m_entryStart[kFieldEnd - 9];
    }
  }

  // The date, count and price columns as every entry starts them.
  static void StartEntry(char* entryStart, const CEntryColumnTexts& columns) {
    std::memcpy(entryStart + kEntryDateOffset, columns.strDate.data(), kEntryDateColumns);
    std::memcpy(entryStart + kEntryCountOffset, columns.strCount.data(), kEntryCountColumns);
    std::memcpy(entryStart + kEntryPriceOffset, columns.strPrice.data(), kEntryPriceColumns);
  }

  const CEntryColumnTexts& m_columns = EntryColumnTexts();
  const char* m_page;
  CMarkerStartListOn<L> m_markerStarts;
  CPageEndOn<L>& m_end = m_markerStarts.End();
  std::string* m_links;
  std::string* m_entries;
  std::string* m_specs;
  bool* m_linkRead;
  char m_entryStart[kEntryFixedColumns];
};

}  // namespace list_page

// The scan on the lanes of L, everything it calls in line: the searches and copies are small
// and run a few times per record, and a call each costs more than they do.
template <class L>
[[gnu::flatten]] int ScanListPageOn(const char* page, size_t len, const CListTables& tables) {
  return list_page::CListPageScan<L>(page, len, tables).Run();
}
