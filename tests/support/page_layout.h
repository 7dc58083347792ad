// Writes product rows of a category list page and vendor rows of a product page in the byte
// layout of the price site, so that parser fixtures and benchmarks read like the site's HTML.
// Every text is CP949 bytes.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/cp949.h"

namespace page_layout {

// The cell that follows a product name; the parser tells them apart by its first byte.
enum class NameCell {
  kWide,      // "nowrap", "/" 120 bytes on, the date behind the 8th tag
  kWideLink,  // "nowrap", "a" 120 bytes on, the date behind the 8th tag
  kNarrow,    // "nowrap", anything else 120 bytes on, the date behind the 5th tag
  kColon,     // ":", the date behind the 3rd tag
  kPlain,     // the date itself: a tag, or the bare year when bareYear is set
};

struct ProductRow {
  std::string link = "/price_view.php?pcode=1001";  // as stored: the bytes after "href=\"."
  std::string spec = "AMD/Socket939";
  std::string name = "AMD Athlon64 3000+";
  NameCell cell = NameCell::kNarrow;
  char year = '6';           // a date in a tag gives the year's last digit ...
  std::string month = "07";  // ... and the month
  std::string bareYear;      // kPlain only: two year bytes written without a tag
  std::string count = "12";  // vendor count text
  bool noCount = false;      // a quote stands where the count begins
  std::string price = "123,000";
};

inline constexpr std::string_view kBeforeSpec = " target=\"products\" title=\"";  // 26
inline constexpr std::string_view kAfterName = "</a></td>\n<td width=100 ";       // 24
inline constexpr std::string_view kAfterDate = "</span></td>\n <td><b>";          // 21
inline constexpr std::string_view kCellImage = "nowrap><img src=\"/img/mall.gif\" alt=\"\">";
static_assert(kBeforeSpec.size() == 26 && kAfterName.size() == 24 && kAfterDate.size() == 21);

inline std::string PaddedTo(std::string text, size_t length) {
  if (text.size() < length) text.append(length - text.size(), ' ');
  return text;
}

// From the cell's first byte up to the tag that opens the date.
inline std::string NameCellHtml(const ProductRow& row) {
  switch (row.cell) {
    case NameCell::kWide:  // "</td>" puts its "/" at byte 120
      return PaddedTo(std::string(kCellImage), 119) + "</td><td><font color=gray></font></td><td>";
    case NameCell::kWideLink:  // "<a" puts its "a" at byte 120
      return PaddedTo(std::string(kCellImage), 119) + "<a href=\"/event/\"></a></td><td><b></b>";
    case NameCell::kNarrow: return PaddedTo(std::string(kCellImage), 121) + "</td><td><br>";
    case NameCell::kColon: return ":0 align=center><img src=\"/img/new.gif\"><br>";
    case NameCell::kPlain: return "";
  }
  return "";
}

inline std::string DateHtml(const ProductRow& row) {
  if (!row.bareYear.empty()) return row.bareYear;
  return std::string("<span>") + row.year + "&nbsp;" + row.month;
}

// One product row: link and spec in the link's attributes, the name behind "_1\">", then the
// date, the vendor count and the lowest price at the site's fixed distances.
inline std::string ProductRowHtml(const ProductRow& row) {
  std::string html = "<tr>\n<td class=\"pl\"><a href=\"." + row.link + "\"";
  html += kBeforeSpec;
  html += row.spec + "\" id=\"pn_1\">" + row.name;
  html += kAfterName;
  html += NameCellHtml(row) + DateHtml(row);
  html += kAfterDate;
  html += row.noCount ? std::string("\"") : row.count;
  html += "</b>" + Cp949("개") + "</td>\n<td><b>";  // the price starts 19 bytes behind the count
  html += row.price + "</b>" + Cp949("원") + "</td>\n</tr>\n";
  return html;
}

inline std::string ListPageHead() {
  return "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
         "charset=euc-kr\">\n<title>" +
         Cp949("가격비교") + "</title>\n</head>\n<body>\n<table width=\"100%\" border=0>\n";
}

inline std::string ListPageTail() { return "</table>\n</body>\n</html>\n"; }

struct VendorRow {
  std::string code = "shop01";
  std::string name = "PCmall";
  std::string price = "123,000";
  bool linkName = false;  // the name cell holds a link instead of a name
};

// One vendor row: the code in the info link, the name behind "80'>", the price 63 bytes on.
inline std::string VendorRowHtml(const VendorRow& row) {
  std::string html =
      "<tr>\n<td><a href='/cmpny_info/cmpny_info.php?cmd=intro&cmpny_c=" + row.code +
      "' target='_blank'><img src='/img/info.gif' border='0'></a></td>\n<td width='80'>";
  if (row.linkName) html += "<a href='/shop/" + row.code + "/'>";
  html += row.name;
  if (row.linkName) html += "</a>";
  html += "</td>\n<td align='right' class='price'><font color='#d00000'><b>";  // 63 bytes
  html += row.price + "</b>" + Cp949("원") + "</font></td>\n</tr>\n";
  return html;
}

inline std::string VendorRowWithoutCodeHtml(const VendorRow& row) {
  return "<tr>\n<td></td>\n<td width='80'>" + row.name +
         "</td>\n<td align='right' class='price'><font color='#d00000'><b>" + row.price +
         "</b></font></td>\n</tr>\n";
}

}  // namespace page_layout
