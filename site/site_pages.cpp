/*
 * Builds the bundled site's HTML pages as strings: index, product list, product, vendor and
 * not-found page. The builders open with PageHead and CategoryNav, add their own content and close
 * with kPageEnd. A list row goes from a CSiteProduct through RowOf to AppendListRow, which joins
 * fixed pieces of markup. The byte lengths of those pieces are part of the format, and
 * static_asserts tie them to the offsets in the layout headers. Korean literals pass through Cp949
 * before they are written, so widths are counted in CP949 bytes, two to a Hangul syllable.
 */
#include "site/site_pages.h"

#include <string_view>

#include "catalogue/categories.h"
#include "catalogue/list_page_layout.h"
#include "catalogue/product_page_layout.h"
#include "catalogue/sort_orders.h"
#include "platform/text/cp949.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The list row, in the layout of catalogue/list_page_layout.h. Call the place of the "<" behind
// the name P. The cell after the name starts at P + 24: the "n" of a "new" badge, the ":" of a
// label, or the date; a badge's note puts "/" (the note line's "</small>") or "<" (the cell's
// "</td>") at P + 144. The date is "<b>200Y</b>. MM", or the year's two digits and "년".
constexpr std::string_view kRowStart = "<tr>\n<td class=\"nm\"><a href=\".";
constexpr std::string_view kLinkToSpec = "\" class=\"prod_link\" title=\"";
constexpr std::string_view kSpecToName = "\"><span class=\"pn_1\">";
constexpr std::string_view kAfterName = "</span></a>";
constexpr std::string_view kToDateCell = "</td>\n   <td>";
constexpr std::string_view kBadge = "\n   <sup><em>new</em></sup>";
constexpr std::string_view kBadgeText = "new</em></sup>";
constexpr std::string_view kBadgeToNote = "<br>\n<small>";
constexpr std::string_view kNoteEnd = "</small>";
constexpr std::string_view kYearTag = "<b>";
constexpr std::string_view kYearToMonth = "</b>. ";
constexpr std::string_view kDateToCount = ".</td>\n<td class=cnt>";
constexpr std::string_view kDateToNoCount = ".</td>\n  <td colspan=";
constexpr std::string_view kYearToCount = "</td><td class=cnt>";     // after the 2-byte "년"
constexpr std::string_view kYearToNoCount = "</td>\n <td colspan=";  // after the 2-byte "년"
constexpr std::string_view kCountToPrice = "</td>\n<td class=lp>";
constexpr std::string_view kNoCountCell = "\"2\" class=\"soon\">";  // behind ...ToNoCount

// A link or a name begins right behind its marker, so the piece before it has to end with that
// marker and nothing more.
static_assert(kRowStart.ends_with(list_page::kLinkMarker));
static_assert(kSpecToName.ends_with(list_page::kNameMarker));
static_assert(kLinkToSpec.size() == list_page::kLinkToSpec);
// Two ways to reach P + 24: 11 bytes of kAfterName and 13 of kToDateCell, or the same 11 and the
// 13 bytes of kBadge that precede its "new".
static_assert(kAfterName.size() + kToDateCell.size() == list_page::kNameToCell);
static_assert(kBadge.ends_with(kBadgeText) && kBadgeText[0] == list_page::kBadgeCellStart);
static_assert(kAfterName.size() + kBadge.size() - kBadgeText.size() == list_page::kNameToCell);
// In a tagged date such as 2006 with month 05, the last year digit is at 3 + 3 = 6, the month at 3
// + 4 + 6 = 13, and the whole date is 15 bytes long.
static_assert(kYearTag.size() + 3 == list_page::kTaggedYearAt);  // the last of 4 year digits
static_assert(kYearTag.size() + 4 + kYearToMonth.size() == list_page::kTaggedMonthAt);
static_assert(list_page::kTaggedMonthAt + 2 == list_page::kTaggedDateLength);
// All four ways from the date to the count are 21 bytes: the tagged forms by themselves, the
// year-only forms as 19 and the two bytes of "년". A change to one has to keep that sum.
static_assert(kDateToCount.size() == list_page::kDateToCount);
static_assert(kDateToNoCount.size() == list_page::kDateToCount);
static_assert(kYearToCount.size() + 2 == list_page::kDateToCount);
static_assert(kYearToNoCount.size() + 2 == list_page::kDateToCount);
static_assert(kCountToPrice.size() == list_page::kCountToPrice);
// The quote that opens the colspan value stands where the first digit of a count would, which
// tells a row without sellers from one with them.
static_assert(kNoCountCell[0] == list_page::kNoCountMark);

// Byte counts of the badge layouts, from P: the note of kBadge ends where its cell's "</td>"
// puts a "<" at P + 144; the note of kBadgeNote ends where "</small>" puts its "/" there.
constexpr size_t kWideCellProbeAt = list_page::kNameToCell + list_page::kWideCellProbe;
// 144 - (11 + 27) = 106.
constexpr size_t kBadgeNoteWidth = kWideCellProbeAt - (kAfterName.size() + kBadge.size());
// 144 - 1 - (11 + 27 + 12) = 93; the 1 is there because the "/" is the second byte of the note's
// end tag.
constexpr size_t kBadgeNoteLineWidth =
    kWideCellProbeAt - 1 - (kAfterName.size() + kBadge.size() + kBadgeToNote.size());
static_assert(kBadgeNoteWidth == 106 && kBadgeNoteLineWidth == 93);

// ---------------------------------------------------------------------------------------------
// The vendor row of a product page, in the layout of catalogue/product_page_layout.h: the code
// at the end of the link to the vendor's information page, the name in the cell behind it, the
// price kNameToPrice bytes behind the name's "<", past a delivery text of two Hangul syllables.
constexpr std::string_view kVendorInfoLink =
    "<a href='/cmpny_info/cmpny_info.php?cmd=intro&amp;cmpny_c=";
constexpr std::string_view kNameCell = "<td class='w80'>";
constexpr std::string_view kNameToDelivery = "</td>\n        <td class='dlv'>";
constexpr size_t kDeliveryTextLength = 4;
constexpr std::string_view kDeliveryToPrice = "</td>\n        <td class='pr'>";

static_assert(kVendorInfoLink.ends_with(product_page::kCodeMarker));
static_assert(kNameCell.ends_with(product_page::kNameMarker));
// 30 + 4 + 29 = 63 bytes; a delivery text of any other length would shift the price.
static_assert(kNameToDelivery.size() + kDeliveryTextLength + kDeliveryToPrice.size() ==
              product_page::kNameToPrice);

// 0 free, 1 paid on delivery, 2 paid in advance.
const std::string& DeliveryText(int delivery) {
  static const std::string texts[3] = {Cp949("무료"), Cp949("착불"), Cp949("선불")};
  // Values from 3 up wrap round, so 3 reads as free again; the value must not be negative.
  return texts[delivery % 3];
}

// What one list row shows. The texts are views, so the product or local string behind them must
// live until the row has been appended.
struct CListRow {
  std::string_view link;
  std::string_view spec;
  std::string_view name;
  std::string_view note;
  ENameCell cell = ENameCell::kPlain;
  int year = 2006;
  // 0 selects the year-only date: 2006 is then written as "06년".
  int month = 0;
  int vendors = 0;  // 0: not on sale yet
  int iPrice = 0;
};

// Cuts the text or fills it with blanks to exactly width bytes, so that whatever follows lands at
// a known offset. After the cut the text is no longer than width, so the subtraction cannot wrap.
std::string Padded(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.append(width - out.size(), ' ');
  return out;
}

// The last two decimal digits with a leading zero: 5 gives "05". n must not be negative.
std::string TwoDigits(int n) { return std::string{char('0' + n / 10 % 10), char('0' + n % 10)}; }

// Writes what stands between the name's link and the date. Only the badge forms have a fixed
// width, reached by padding or cutting the note; the label goes in as it is, and the other two
// forms add nothing, which leaves the date itself at P + 24.
void AppendNameCellTail(std::string& out, const CListRow& row) {
  // 11 bytes of kAfterName, 4 of the line break tag, 4 + 1 + 4 of the two words and their blank
  // make 24 before the ":".
  static const std::string label = Cp949("<br>최초 등록:");  // ":" lands on P + 24
  switch (row.cell) {
    case ENameCell::kBadge:
      out += kBadge;
      // The leading blank sets the note off from the badge and counts towards the 106 bytes, so
      // 105 are left for the note.
      out += Padded(std::string(" ") + std::string(row.note), kBadgeNoteWidth);
      break;
    case ENameCell::kBadgeNote:
      out += kBadge;
      out += kBadgeToNote;
      out += Padded(row.note, kBadgeNoteLineWidth);
      out += kNoteEnd;
      break;
    case ENameCell::kLabel: out += label; break;
    // These two differ only in their date, and AppendDateCountPrice chooses that by the month, not
    // by the cell.
    case ENameCell::kPlain:
    case ENameCell::kYearOnly: break;
  }
  out += kToDateCell;
}

// Writes the date, the count and the price, and closes the row. Month and vendors choose
// independently, which gives four forms; without vendors one cell two columns wide takes the place
// of count and price.
void AppendDateCountPrice(std::string& out, const CListRow& row, size_t padding) {
  static const std::string year = Cp949("년");
  static const std::string pending = Cp949("가격 예정");
  bool listed = row.vendors > 0;
  if (row.month == 0) {
    out += TwoDigits(row.year % 100);
    out += year;
    out += listed ? kYearToCount : kYearToNoCount;
  } else {
    out += kYearTag;
    // The offsets behind the year hold only for a year of four digits.
    out += std::to_string(row.year);
    out += kYearToMonth;
    out += TwoDigits(row.month);
    out += listed ? kDateToCount : kDateToNoCount;
  }
  if (listed) {
    out += std::to_string(row.vendors);
    out += kCountToPrice;
    out += PriceText(row.iPrice);
  } else {
    out += kNoCountCell;
    out += pending;
  }
  out += "</td>";
  // The padding goes behind the last cell, where it makes the page longer without moving a field
  // of the row.
  out.append(padding, ' ');
  out += "\n</tr>\n";
}

// Joins the pieces in the one order the offsets allow; P of the layout is the place where
// kAfterName begins.
void AppendListRow(std::string& out, const CListRow& row, size_t padding) {
  out += kRowStart;
  out += row.link;
  out += kLinkToSpec;
  out += row.spec;
  out += kSpecToName;
  out += row.name;
  out += kAfterName;
  AppendNameCellTail(out, row);
  AppendDateCountPrice(out, row, padding);
}

// Takes a product as it stands at the given epoch, on which only the price depends. The row points
// into the product's strings and owns none of them.
CListRow RowOf(const CSiteCatalogue& catalogue, const CSiteProduct& product, int epoch) {
  CListRow row;
  row.link = product.link;
  row.spec = product.spec;
  row.name = product.name;
  row.note = product.note;
  row.cell = product.cell;
  row.year = product.year;
  row.month = product.month;
  row.vendors = static_cast<int>(product.offers.size());
  // Without offers this price is never shown, since AppendDateCountPrice writes the pending text
  // instead.
  row.iPrice = catalogue.LowestPrice(product, epoch);
  return row;
}

// ---------------------------------------------------------------------------------------------
// Page frame

std::string HtmlEscaped(std::string_view text) {
  // Quotes stay as they are, so the result suits text between tags, not attributes. Going byte by
  // byte is enough: the second byte of a CP949 character is a letter or above 0x80, never one of
  // the three signs.
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// Query strings written into href attributes.
std::string Attribute(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '&' ? std::string("&amp;") : std::string(1, c);
  return out;
}

// Opens the page up to and including the body tag, which kPageEnd closes. The title goes in
// unchanged, so callers pass it in CP949 and escape it first where it is a product's or vendor's
// name.
std::string PageHead(const std::string& title) {
  std::string out = "<!DOCTYPE html>\n<html lang=\"ko\">\n<head>\n<meta charset=\"";
  out += kSiteCharset;
  out += "\">\n<title>" + title + Cp949(" - 펠크 가격비교") + "</title>\n";
  out +=
      "<style>\n"
      "body{font-family:sans-serif;font-size:13px;margin:12px;color:#222}\n"
      "table{border-collapse:collapse;margin-top:8px}\n"
      "th,td{border:1px solid #ccc;padding:3px 6px}\n"
      "th{background:#eef}\n"
      "td.cnt,td.lp,td.pr{text-align:right}\n"
      "td.soon{text-align:center;color:#888}\n"
      "sup em{color:#c00;font-size:10px}\n"
      "small{color:#666}\n"
      "tr.ad td{background:#ffd}\n"
      "div.nav a{margin-right:8px}\n"
      "</style>\n</head>\n<body>\n";
  return out;
}

std::string CategoryNav() {
  std::string out = "<div class=\"nav\"><b>" + Cp949("펠크 가격비교") + "</b> | ";
  // Position 0 lies outside the range 1..kSortCodeCount that SortNav links to.
  for (int c = 0; c < kCategoryCount; ++c)
    out += "<a href=\"" + Attribute(ListPagePath(c, 0)) + "\">" + CategoryName(c) + "</a>";
  return out + "</div>\n";
}

std::string SortNav(int category) {
  std::string out = "<p class=\"sort\">" + Cp949("정렬:") + " ";
  const std::vector<std::string>& entries = SortEntries();
  for (int position = 1; position <= kSortCodeCount; ++position) {
    // Positions count from 1 in the entries and the path, but from 0 in g_strSortCode. A position
    // without a code gets no link.
    if (g_strSortCode[position - 1].empty()) continue;
    out += "<a href=\"" + Attribute(ListPagePath(category, position)) + "\">" +
           HtmlEscaped(entries[static_cast<size_t>(position)]) + "</a> ";
  }
  return out + "</p>\n";
}

const char* const kPageEnd = "</body>\n</html>\n";

}  // namespace

std::string IndexPage(const CSiteCatalogue& catalogue) {
  std::string out = PageHead(Cp949("부품 분류"));
  out += CategoryNav();
  out += "<h2>" + Cp949("부품 분류") + "</h2>\n<ul class=\"index\">\n";
  for (int c = 0; c < kCategoryCount; ++c)
    out += "<li><a href=\"" + Attribute(ListPagePath(c, 0)) + "\">" + CategoryName(c) +
           "</a> <small>" + std::to_string(catalogue.CategoryProducts(c).size()) +
           Cp949("개 상품") + "</small></li>\n";
  return out + "</ul>\n" + kPageEnd;
}

std::string ListPage(const CSiteCatalogue& catalogue, int category, int sortItem, bool highFirst,
                     int epoch, size_t rowPadding) {
  // An unknown category still gives a whole page, with a table of headings only and a count of 0;
  // neither its name nor its order is looked up.
  bool known = category >= 0 && category < kCategoryCount;
  std::string out = PageHead(known ? CategoryName(category) : Cp949("알 수 없는 분류"));
  out += CategoryNav();
  std::vector<int> order;
  if (known) {
    out += "<h2>" + CategoryName(category) + "</h2>\n" + SortNav(category);
    order = catalogue.ListOrder(category, sortItem, highFirst, epoch);
  } else {
    out += "<h2>" + Cp949("알 수 없는 분류") + "</h2>\n";
  }
  out += "<table class=\"list\">\n<tr><th>" + Cp949("상품명") + "</th><th>" + Cp949("등록일") +
         "</th><th>" + Cp949("업체수") + "</th><th>" + Cp949("최저가(원)") + "</th></tr>\n";
  // The order holds indexes into Products(), the list of the whole catalogue, not positions within
  // the category.
  for (int index : order)
    AppendListRow(out, RowOf(catalogue, catalogue.Products()[static_cast<size_t>(index)], epoch),
                  rowPadding);
  out +=
      "</table>\n<p>" + Cp949("상품") + " " + std::to_string(order.size()) + Cp949("개") + "</p>\n";
  return out + kPageEnd;
}

// Reaches count rows by going round the category's products as often as needed. The category is
// not checked here, unlike in ListPage, so the caller must pass a known one.
std::string LongListPage(const CSiteCatalogue& catalogue, int category, int epoch, int count) {
  const std::vector<int>& products = catalogue.CategoryProducts(category);
  std::string out = PageHead(CategoryName(category));
  out += CategoryNav();
  out += "<table class=\"list\">\n";
  // An empty category ends the loop before its first pass, which also keeps the divisions by
  // products.size() from dividing by zero.
  for (int k = 0; k < count && !products.empty(); ++k) {
    const CSiteProduct& product =
        catalogue
            .Products()[static_cast<size_t>(products[static_cast<size_t>(k) % products.size()])];
    // With 500 products, k = 1200 is product 200 in round 2, and its name gets the suffix " #3".
    // The first round keeps the names unchanged.
    int round = k / static_cast<int>(products.size());
    std::string name = product.name;
    if (round > 0) {
      std::string suffix = " #" + std::to_string(round + 1);
      // Cuts the name so that it stays within 99 bytes with its suffix: " #3" leaves 96. The min
      // keeps Padded from adding blanks to a shorter name.
      name = Padded(name, std::min(name.size(), 99 - suffix.size())) + suffix;
    }
    // Keeps the spec up to its first "/"; without one, find gives npos and the whole spec stays.
    std::string spec = product.spec.substr(0, product.spec.find('/'));
    CListRow row = RowOf(catalogue, product, epoch);
    // The views now point at the strings of this pass, which live until the row is appended below.
    row.name = name;
    row.spec = spec;
    // Badges, notes and labels are left out here; the month alone decides the form.
    row.cell = row.month == 0 ? ENameCell::kYearOnly : ENameCell::kPlain;
    AppendListRow(out, row, 0);
  }
  return out + "</table>\n" + kPageEnd;
}

std::string ProductPage(const CSiteCatalogue& catalogue, const CSiteProduct& product, int epoch) {
  std::string out = PageHead(HtmlEscaped(product.name));
  out += CategoryNav();
  out += "<h2>" + HtmlEscaped(product.name) + "</h2>\n";
  std::string spec = product.spec;
  out += "<p class='spec'>" + HtmlEscaped(spec) + "</p>\n";
  std::vector<CSiteVendorRow> rows = catalogue.VendorRows(product, epoch);
  if (rows.empty()) {
    out += "<p>" + Cp949("가격 예정: 아직 판매하는 업체가 없습니다.") + "</p>\n";
  } else {
    // The first row's price is shown as the lowest, which relies on VendorRows putting the
    // cheapest first.
    out += "<p>" + Cp949("최저가") + " <b>" + PriceText(rows.front().iPrice) + "</b>" +
           Cp949("원, 판매 업체 ") + std::to_string(rows.size()) + Cp949("곳") + "</p>\n";
  }
  out += "<table class='shops'>\n<tr><th>" + Cp949("정보") + "</th><th>" + Cp949("업체명") +
         "</th><th>" + Cp949("배송") + "</th><th>" + Cp949("가격(원)") + "</th></tr>\n";
  const std::vector<CSiteVendor>& vendors = catalogue.Vendors();
  // An advertised shop's row carries a link in its name cell, which the parser passes over.
  const std::string info = Cp949("정보");
  // A negative adVendor stands for no advertisement, and a product without sellers shows none
  // either.
  if (product.adVendor >= 0 && !rows.empty()) {
    const CSiteVendor& ad = vendors[static_cast<size_t>(product.adVendor)];
    // In this row the code marker comes behind the name marker, the reverse of a vendor's row, and
    // the price cell holds only a dash.
    out += "<tr class='ad'>\n<td class='info'>" + Cp949("광고") + "</td>\n";
    out += kNameCell;
    out += kVendorInfoLink;
    out += ad.code + "'>" + ad.name + " " + Cp949("바로가기") +
           "</a></td>\n        <td class='dlv'>-</td>\n        <td class='pr'>-</td>\n</tr>\n";
  }
  for (const CSiteVendorRow& row : rows) {
    const CSiteVendor& vendor = vendors[static_cast<size_t>(row.vendor)];
    out += "<tr>\n<td class='info'>";
    out += kVendorInfoLink;
    out += vendor.code;
    out += "'>" + info + "</a></td>\n";
    out += kNameCell;
    out += vendor.name;
    // From here to the price the bytes are counted, so nothing may be put in between without
    // changing kNameToPrice as well.
    out += kNameToDelivery;
    out += DeliveryText(row.delivery);
    out += kDeliveryToPrice;
    out += PriceText(row.iPrice);
    out += "</td>\n</tr>\n";
  }
  out += "</table>\n";
  return out + kPageEnd;
}

// The vendor is an index into Vendors() and is used unchecked, so the caller must make sure that
// it is in range.
std::string VendorPage(const CSiteCatalogue& catalogue, int vendor) {
  const CSiteVendor& v = catalogue.Vendors()[static_cast<size_t>(vendor)];
  std::string out = PageHead(HtmlEscaped(v.name));
  out += CategoryNav();
  out += "<h2>" + HtmlEscaped(v.name) + "</h2>\n<table class='vendor'>\n";
  // Converts the head from UTF-8 but only escapes the value, which must therefore be CP949
  // already.
  auto line = [&](const char* head, const std::string& value) {
    out += "<tr><th>" + Cp949(head) + "</th><td>" + HtmlEscaped(value) + "</td></tr>\n";
  };
  line("업체명", v.name);
  line("업체 코드", v.code);
  line("전화", v.phone);
  line("주소", v.address);
  line("영업 시간", v.hours);
  line("등록 상품", std::to_string(catalogue.ProductsSoldBy(vendor)) + Cp949("개"));
  out += "</table>\n";
  return out + kPageEnd;
}

// Needs no catalogue, because CategoryNav takes its links from the fixed categories alone.
std::string NotFoundPage() {
  std::string out = PageHead(Cp949("페이지 없음"));
  out += CategoryNav();
  out += "<h2>" + Cp949("페이지를 찾을 수 없습니다.") + "</h2>\n<p>" +
         Cp949("위의 분류에서 상품 목록을 보실 수 있습니다.") + "</p>\n";
  return out + kPageEnd;
}
