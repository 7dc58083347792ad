#include "net/product_list_parser.h"

#include <algorithm>
#include <cstring>

#include "catalogue/categories.h"
#include "net/byte_scan.h"
#include "platform/text/cp949.h"

namespace {

constexpr char kLinkMarker[] = "f=\".";
constexpr char kNameMarker[] = "_1\">";
constexpr size_t kMarkerLength = 4;

constexpr size_t kMaxLinkLength = 99;   // szWrite holds 100 bytes with its NUL
constexpr size_t kMaxNameLength = 99;
constexpr size_t kMaxSpecLength = 998;  // szWriteOption: the spec text, the "/" and the NUL

// Byte distances from one field of a product row to the next.
constexpr size_t kLinkToSpec = 27;     // from the link's closing quote
constexpr size_t kNameToCell = 24;     // from the "<" behind the name
constexpr size_t kWideCellProbe = 120;  // from the "n" of a name cell
constexpr size_t kDateToCount = 21;     // from the byte behind the date
constexpr size_t kTaggedYearAt = 6;     // a date in a tag: "<", 5 bytes, the year's last digit,
constexpr size_t kTaggedMonthAt = 13;   // 6 bytes, the month's two digits
constexpr size_t kTaggedDateLength = 15;
constexpr size_t kBareDateLength = 2;   // a bare date: the year's two digits
constexpr size_t kCountToPrice = 19;

// The entry text's fixed columns.
constexpr size_t kDateColumns = 6;   // "[yy년_"
constexpr size_t kMonthColumns = 6;  // "mm월] "
constexpr size_t kCountColumns = 6;  // "[ccc] "
constexpr size_t kPriceColumns = 12;  // "[ppppppppp] "
constexpr size_t kFixedColumns = kDateColumns + kMonthColumns + kCountColumns + kPriceColumns;
constexpr size_t kCountWidth = 3;
constexpr size_t kPriceWidth = 9;
constexpr size_t kTenMillionWidth = 10;  // "10,000,000" and up: too wide for the column

struct CEntryTemplates {
  std::string strDefaultSpec = K("32비트");
  std::string strDate = K("[0 년_");
  std::string strMonth = K("  월] ");
  std::string strCount = "[   ] ";
  std::string strNoCount = "[NOT] ";
  std::string strPrice = "[         ] ";
  std::string strNoPrice = K("[가격 예정] ");
  std::string strTenMillion = K("[천만원 대] ");
};

const CEntryTemplates& Templates() {
  static const CEntryTemplates templates;
  return templates;
}

// One scan over a page: the position i moves forward only, and every read stays below the
// page's length. A field that runs into the end of the page ends the scan (Read... returns
// false) and the record it belongs to is not stored.
class CListPageScan {
 public:
  CListPageScan(const char* page, std::string* links, std::string* entries, std::string* specs,
                bool* linkRead)
      : m_page(page), m_len(std::strlen(page)), m_links(links), m_entries(entries),
        m_specs(specs), m_linkRead(linkRead) {}

  int Run() {
    CMarkerStartCursor markerStarts(m_page, m_len, kLinkMarker, kNameMarker);
    int n = 0;
    NoteLinkRead(n, false);
    size_t i = 0;
    while (n < kMaxProducts) {
      // Places where no marker can start are only stepped over.
      i = markerStarts.Next(i);
      if (i >= m_len) break;
      if (m_page[i] == kLinkMarker[0]) {
        const size_t matched = MatchedMarkerBytes(m_page, i, kLinkMarker, kMarkerLength);
        i += matched;
        if (matched == kMarkerLength && !ReadLinkAndSpec(i, n)) break;
      }
      if (m_page[i] == kNameMarker[0]) {
        const size_t matched = MatchedMarkerBytes(m_page, i, kNameMarker, kMarkerLength);
        i += matched;
        if (matched == kMarkerLength) {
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
  void NoteLinkRead(int n, bool bRead) {
    if (m_linkRead && n < kMaxProducts) m_linkRead[n] = bRead;
  }

  // From just behind a link marker: the link up to its quote, then the spec text.
  bool ReadLinkAndSpec(size_t& i, int n) {
    const size_t linkEnd = FindByte(m_page, i, m_len, '"');
    if (linkEnd >= m_len) return false;
    const size_t specBegin = linkEnd + kLinkToSpec;
    const size_t specEnd = FindByte(m_page, specBegin, m_len, '"');
    if (specEnd >= m_len) return false;
    AssignText(m_links[n], m_page + i, std::min(linkEnd - i, kMaxLinkLength));
    AssignText(m_specs[n], m_page + specBegin, std::min(specEnd - specBegin, kMaxSpecLength),
               "/", 1);
    NoteLinkRead(n, true);
    i = specEnd;
    return true;
  }

  // From just behind a name marker: the name and the columns of the entry text.
  bool ReadEntry(size_t& i, int n) {
    const size_t nameEnd = FindByte(m_page, i, m_len, '<');
    if (nameEnd >= m_len) return false;
    const size_t nameBegin = i;
    const size_t nameLength = std::min(nameEnd - nameBegin, kMaxNameLength);
    i = nameEnd + kNameToCell;
    if (i >= m_len || !SkipNameCell(i)) return false;

    char szEntry[kFixedColumns];
    char* pDate = szEntry;
    char* pCount = pDate + kDateColumns + kMonthColumns;
    char* pPrice = pCount + kCountColumns;
    if (!ReadDate(i, pDate)) return false;
    i += kDateToCount;
    bool bNoCount = false;
    if (!ReadCount(i, pCount, bNoCount)) return false;
    i += kCountToPrice;
    if (bNoCount) {
      std::memcpy(pPrice, m_t.strNoPrice.data(), kPriceColumns);
    } else if (!ReadPrice(i, pPrice)) {
      return false;
    }
    AssignText(m_entries[n], szEntry, kFixedColumns, m_page + nameBegin, nameLength);
    return true;
  }

  // The cell behind the name comes in four layouts, told apart by its first byte; each but
  // the last puts the date a given number of tags further on.
  bool SkipNameCell(size_t& i) {
    if (m_page[i] == 'n') {
      const size_t probe = i + kWideCellProbe;
      if (probe >= m_len) return false;
      const bool bWide = m_page[probe] == '/' || m_page[probe] == 'a';
      return SkipToTag(i, bWide ? 8 : 5);
    }
    if (m_page[i] == ':') return SkipToTag(i, 3);
    return true;
  }

  // Moves i onto the nth "<" counted from i; a "<" at i itself is the first.
  bool SkipToTag(size_t& i, int nth) {
    i = FindNthByte(m_page, i, m_len, '<', nth);
    return i < m_len;
  }

  // "[yy년_mm월] " into pDate (12 bytes). A date in a tag gives the year's last digit and the
  // month; a bare date gives two year bytes and no month.
  bool ReadDate(size_t& i, char* pDate) {
    std::memcpy(pDate, m_t.strDate.data(), kDateColumns);
    char* pMonth = pDate + kDateColumns;
    std::memcpy(pMonth, m_t.strMonth.data(), kMonthColumns);
    if (m_page[i] == '<') {
      if (i + kTaggedDateLength > m_len) return false;
      pDate[2] = m_page[i + kTaggedYearAt];
      pMonth[0] = m_page[i + kTaggedMonthAt];
      pMonth[1] = m_page[i + kTaggedMonthAt + 1];
      i += kTaggedDateLength;
    } else {
      if (i + kBareDateLength > m_len) return false;
      pDate[1] = m_page[i];
      pDate[2] = m_page[i + 1];
      pMonth[0] = '0';
      pMonth[1] = '0';
      i += kBareDateLength;
    }
    return true;
  }

  // "[ccc] " into pCount. A quote where the count begins means no vendor sells the product.
  bool ReadCount(size_t& i, char* pCount, bool& bNoCount) {
    if (i >= m_len) return false;
    bNoCount = m_page[i] == '"';
    if (bNoCount) {
      std::memcpy(pCount, m_t.strNoCount.data(), kCountColumns);
      return true;
    }
    std::memcpy(pCount, m_t.strCount.data(), kCountColumns);
    const size_t end = FindByte(m_page, i, m_len, '<');
    if (end >= m_len) return false;
    const size_t width = end - i;
    if (width >= 1 && width <= kCountWidth) {
      CopyField(pCount + 1 + kCountWidth - width, m_page + i, width);
    }
    i = end;
    return true;
  }

  // "[ppppppppp] " into pPrice.
  bool ReadPrice(size_t& i, char* pPrice) {
    const size_t end = FindByte(m_page, i, m_len, '<');
    if (end >= m_len) return false;
    const size_t width = end - i;
    if (width == kTenMillionWidth) {
      std::memcpy(pPrice, m_t.strTenMillion.data(), kPriceColumns);
    } else {
      std::memcpy(pPrice, m_t.strPrice.data(), kPriceColumns);
      if (width >= 1 && width <= kPriceWidth) {
        CopyField(pPrice + 1 + kPriceWidth - width, m_page + i, width);
      }
    }
    i = end;
    return true;
  }

  const CEntryTemplates& m_t = Templates();
  const char* m_page;
  const size_t m_len;
  std::string* m_links;
  std::string* m_entries;
  std::string* m_specs;
  bool* m_linkRead;  // may be null
};

}  // namespace

int ParseProductList(const char* page, std::string* links, std::string* entries,
                     std::string* specs) {
  return ParseProductList(page, links, entries, specs, nullptr);
}

int ParseProductList(const char* page, std::string* links, std::string* entries,
                     std::string* specs, bool* linkRead) {
  specs[0] = Templates().strDefaultSpec;
  return CListPageScan(page, links, entries, specs, linkRead).Run();
}

