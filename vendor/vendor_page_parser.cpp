#include "vendor/vendor_page_parser.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "catalogue/product_page_layout.h"
#include "net/page_search.h"

namespace {

using namespace product_page;

constexpr size_t kMaxCodeLength = 99;   // pCompanyAdr holds 100 bytes with its NUL
constexpr size_t kMaxNameLength = 49;   // pCompanyName: 50
constexpr size_t kMaxPriceLength = 99;  // pPrice: 100, commas left out

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads text the way atoi does: leading white space, an optional sign, then digits up to the
// first other byte; 0 without digits. A negative price is no price: it reads as 0, as a text
// without digits does, so that a page can never make a total smaller than its other parts. A
// value beyond kMaxPrice reads as kMaxPrice.
long long ReadPriceValue(const char* text, size_t length) {
  size_t k = 0;
  while (k < length && IsBlank(text[k])) ++k;
  bool negative = false;
  if (k < length && (text[k] == '+' || text[k] == '-')) {
    negative = text[k] == '-';
    ++k;
  }
  long long value = 0;
  for (; k < length && IsDigit(text[k]); ++k)
    value = std::min(value * 10 + (text[k] - '0'), kMaxPrice);
  return negative ? 0 : value;
}

class CVendorPageScan {
 public:
  CVendorPageScan(const char* page, std::vector<CompanyDB>& list)
      : m_page(page), m_len(std::strlen(page)), m_list(list) {}

  void Run() {
    CTwoByteWalk markerStarts(m_page, m_len, kCodeMarker[0], kNameMarker[0]);
    size_t i = 0;
    for (;;) {
      i = markerStarts.Next(i);
      if (i >= m_len) break;
      if (m_page[i] == kCodeMarker[0]) {
        const size_t matched = Matched(i, kCodeMarker);
        i += matched;
        if (matched == kCodeMarker.size() && !ReadCode(i)) break;
      }
      if (m_page[i] == kNameMarker[0]) {
        const size_t matched = Matched(i, kNameMarker);
        i += matched;
        if (matched == kNameMarker.size()) {
          if (i + 1 >= m_len) break;
          // A link in the name cell ("<a ...") stands for no vendor of its own.
          if (m_page[i + 1] != kLinkInNameCell) {
            if (!ReadNameAndPrice(i)) break;
            m_list.push_back(m_vDB);
          }
        }
      }
      ++i;
    }
  }

 private:
  // How many bytes of `marker` stand at page[i...]; the page's NUL stops the comparison.
  size_t Matched(size_t i, std::string_view marker) const {
    size_t k = 0;
    while (k < marker.size() && m_page[i + k] == marker[k]) ++k;
    return k;
  }

  bool ReadCode(size_t& i) {
    const size_t end = FindByte(m_page, i, m_len, '\'');
    if (end >= m_len) return false;
    m_vDB.strCompanyAdr.assign(m_page + i, std::min(end - i, kMaxCodeLength));
    i = end;
    return true;
  }

  bool ReadNameAndPrice(size_t& i) {
    const size_t nameEnd = FindByte(m_page, i, m_len, '<');
    if (nameEnd >= m_len) return false;
    const size_t priceBegin = nameEnd + kNameToPrice;
    const size_t priceEnd = FindByte(m_page, priceBegin, m_len, '<');
    if (priceEnd >= m_len) return false;
    m_vDB.strCompanyName.assign(m_page + i, std::min(nameEnd - i, kMaxNameLength));
    char szPrice[kMaxPriceLength + 1];
    size_t length = 0;
    for (size_t k = priceBegin; k < priceEnd && length < kMaxPriceLength; ++k) {
      if (m_page[k] != ',') szPrice[length++] = m_page[k];
    }
    m_vDB.iPrice = ReadPriceValue(szPrice, length);
    i = priceEnd;
    return true;
  }

  const char* m_page;
  const size_t m_len;
  std::vector<CompanyDB>& m_list;
  CompanyDB m_vDB;  // keeps its code from one vendor to the next
};

}  // namespace

void ParseVendorPage(const char* page, std::vector<CompanyDB>& list) {
  CVendorPageScan(page, list).Run();
}
