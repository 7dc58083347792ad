/*
 * Builds the quotation report as CP949 text in columns measured in bytes, a Korean character or
 * box line taking two. QuotationReportText writes the product table and its total from the shared
 * tables, then adds the vendor block and the split purchase block when their flags are set.
 * CQuoteStore saves that text to a dated file or copies it, with the same content either way.
 * Fixed texts get their CR LF once, when Texts() first builds them; texts from the site go through
 * SiteText instead, so they cannot break a row.
 */
#include <cstdio>
#include <vector>

#include "state/quote_store.h"
#include "state/search_state.h"
#include "catalogue/categories.h"
#include "platform/controls/controls.h"
#include "platform/text/cp949.h"
#include "quote/atomic_file.h"
#include "quote/entry_price.h"
#include "quote/quotation_report.h"
#include "res/resource.h"

namespace {

// The report's name column: the blank that ends the price column, then the name.
constexpr size_t kNameColumnOffset = kEntryNameOffset - 1;

// Expects lone LFs: a CR LF passed in would come out as CR CR LF.
std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (char ch : text) {
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

// The report's fixed texts, in CP949, their line ends CR LF. Only these line ends are.
std::string ReportText(const char* utf8) { return WithCrLf(Cp949(utf8)); }

// A text from the site (a name, a price field, a vendor's name) as the report writes it: a
// control byte (a CR or LF above all, which would end a line of the report or forge one) is a
// blank, one for one, so that the columns stay as wide. No CP949 character holds such a byte.
std::string SiteText(std::string text) {
  for (char& ch : text)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = ' ';
  return text;
}

// For rows put together at run time, which do not pass through ReportText.
constexpr const char* kLineEnd = "\r\n";

// The column widths drawn here and the widths used by the row functions must change together. The
// price column, for example, is five box lines, 10 bytes: the 9-byte price field and a blank. The
// title has no line end because the date follows it, and vendorBottom and splitBottom have none
// because the report may stop there.
struct CReportTexts {
  std::string title = ReportText("\n『 최저가 견적서 』");
  std::string top = ReportText("┌──────┬─────┬────────────────────────────────┐\n");
  std::string heads = ReportText(
      "│    종류    │   가격   │                               품 명                            "
      "│\n");
  std::string separator = ReportText("├──────┼─────┼────────────────────────────────┤\n");
  std::string bar = ReportText("│");
  std::string totalStart = ReportText("│  ※ 합계   │");
  std::string totalMiddle = ReportText(" │                         총 부품 수 : ");
  std::string totalEnd = ReportText(" 개                     │ \n");
  std::string bottom = ReportText("└──────┴─────┴────────────────────────────────┘ \n");
  std::string vendorTitle = ReportText("\n§업체별 견적서§\n");
  std::string vendorTop = ReportText("┌─────────────┬───────┐\n");
  std::string vendorHeads = ReportText("│          회사명          │     가격     │\n");
  std::string vendorSeparator = ReportText("├─────────────┼───────┤\n");
  std::string vendorBottom = ReportText("└─────────────┴───────┘");
  // "나눠 사기": shop 26 bytes, parts 30, subtotal 10, fee 8, total 10.
  std::string splitTitle = ReportText("\n§나눠 사기§\n");
  std::string splitTop = ReportText("┌─────────────┬───────────────┬─────┬────┬─────┐\n");
  std::string splitHeads = ReportText(
      "│          회사명          │             부품             │   소계   │ 배송비 │   합계   "
      "│\n");
  std::string splitSeparator = ReportText("├─────────────┼───────────────┼─────┼────┼─────┤\n");
  std::string splitBottom = ReportText("└─────────────┴───────────────┴─────┴────┴─────┘");
  std::string splitTotal = ReportText("※ 합계");
  std::string splitShops = ReportText("업체 %d곳");
  std::string splitOneShop = ReportText("한 곳이 가장 쌉니다");
  std::string splitUnsold = ReportText("파는 곳이 없는 제품이 있습니다 : ");
  std::string label[kCategoryCount];

  CReportTexts() {
    for (int c = 0; c < kCategoryCount; ++c) label[c] = Cp949(Category(c).reportLabel);
  }
};

// Built on the first call, so the conversions to CP949 run once and not during static
// initialisation.
const CReportTexts& Texts() {
  static const CReportTexts texts;
  return texts;
}

// "%*s" and "%*d": right-aligned in `width` bytes; a longer text is kept whole.
std::string RightAligned(const std::string& text, size_t width) {
  if (text.size() >= width) return text;
  return std::string(width - text.size(), ' ') + text;
}

std::string RightAligned(long long value, size_t width) {
  return RightAligned(std::to_string(value), width);
}

// Resets and fills both out-parameters along with the rows. A pick whose field holds no price,
// such as "가격 예정", still counts as a part but adds 0 to the sum.
std::string ProductRows(long long& sum, int& nCount) {
  const CReportTexts& t = Texts();
  std::string rows;
  sum = 0;
  nCount = 0;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (g_iSelIndex[c] <= 0) continue;
    const std::string& strCom = g_strEntryText[g_iSelCate[c]][g_iSelItem[c]];
    std::string name =
        SiteText(strCom.size() > kNameColumnOffset ? strCom.substr(kNameColumnOffset) : "");
    // The name's 62 bytes and two blanks fill the 64-byte column. A longer name is kept whole and
    // pushes the right bar out.
    rows += t.bar + t.label[c] + t.bar + SiteText(PriceFieldOf(strCom)) + " " + t.bar +
            RightAligned(name, 62) + "  " + t.bar + kLineEnd;
    rows += t.separator;
    ++nCount;
    sum += EntryTextPrice(strCom);
  }
  return rows;
}

// Stops at the first empty name, so the vendors must stand without gaps from index 0.
std::string VendorBlock() {
  const CReportTexts& t = Texts();
  std::string block = t.vendorTitle + t.vendorTop + t.vendorHeads + t.vendorSeparator;
  for (int i = 0; i < kMaxReportVendors && !g_strTrueCompany[i].empty(); ++i)
    block += t.bar + RightAligned(SiteText(g_strTrueCompany[i]), 26) + t.bar +
             RightAligned(g_iTruePrice[i], 14) + t.bar + kLineEnd;
  return block + t.vendorBottom;
}

constexpr size_t kSplitPartsWidth = 30;

// The names of a shop's parts, ", " between them, in lines of at most 30 bytes (a longer
// name stands alone on its line).
std::vector<std::string> SplitPartLines(const CSplitPlan& plan, const CSplitShop& shop) {
  // Starts with one empty line, so that a shop without parts still has the lines[0] that
  // SplitBlock reads.
  std::vector<std::string> lines(1);
  for (int k : shop.parts) {
    const int c = plan.parts[k].nCategory;
    const std::string name = c >= 0 && c < kCategoryCount ? CategoryName(c) : "?";
    std::string& line = lines.back();
    // The 2 is for ", " and the 1 keeps room for the comma that ends a full line. After 20 bytes a
    // 7-byte name fits (20 + 2 + 7 + 1 = 30); an 8-byte one starts a new line.
    if (line.empty()) {
      line = name;
    } else if (line.size() + 2 + name.size() + 1 <= kSplitPartsWidth) {
      line += ", " + name;
    } else {
      line += ",";
      lines.push_back(name);
    }
  }
  return lines;
}

std::string LeftAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Takes every cell as text so that continuation rows can leave all but the parts blank.
std::string SplitRow(const std::string& shop, const std::string& parts, const std::string& subtotal,
                     const std::string& fee, const std::string& total) {
  const std::string& bar = Texts().bar;
  return bar + RightAligned(shop, 26) + bar + LeftAligned(parts, kSplitPartsWidth) + bar +
         RightAligned(subtotal, 10) + bar + RightAligned(fee, 8) + bar + RightAligned(total, 10) +
         bar + kLineEnd;
}

// Three outcomes: an unsold product gives one sentence in place of the table, a finished plan
// gives its rows and total, and a null or otherwise unplanned one gives the headings alone.
std::string SplitBlock(const CSplitPlan* plan) {
  const CReportTexts& t = Texts();
  std::string block = t.splitTitle;
  if (plan && plan->state == CSplitPlan::EState::kUnsold)
    return block + t.splitUnsold + SiteText(plan->parts[plan->unsoldPart].product);
  block += t.splitTop + t.splitHeads + t.splitSeparator;
  if (plan && plan->IsPlanned()) {
    long long subtotals = 0, fees = 0;
    for (const CSplitShop& shop : plan->shops) {
      const std::vector<std::string> lines = SplitPartLines(*plan, shop);
      block += SplitRow(SiteText(shop.name), lines[0], std::to_string(shop.subtotal),
                        std::to_string(shop.fee), std::to_string(shop.Total()));
      for (size_t i = 1; i < lines.size(); ++i) block += SplitRow("", lines[i], "", "", "");
      block += t.splitSeparator;
      subtotals += shop.subtotal;
      fees += shop.fee;
    }
    char shops[64];
    // The converted text serves as the format, so it must keep exactly one %d. Its Korean
    // characters cannot add another, as no CP949 trail byte equals '%'.
    std::snprintf(shops, sizeof shops, t.splitShops.c_str(), static_cast<int>(plan->shops.size()));
    // Subtotals and fees are added up from the shops, but the last cell is the plan's own total,
    // so the row adds up only while the plan keeps the two equal.
    block += SplitRow(t.splitTotal, plan->IsOneShop() ? t.splitOneShop : shops,
                      std::to_string(subtotals), std::to_string(fees), std::to_string(plan->total));
  }
  return block + t.splitBottom;
}

}  // namespace

std::string QuotationReportText(const std::string& strDate, const CSplitPlan* plan) {
  const CReportTexts& t = Texts();
  std::string text = t.title + strDate + kLineEnd + t.top + t.heads + t.separator;
  long long sum = 0;
  int nCount = 0;
  // Must come before the total row, which prints the sum and count set here. Its rows each end
  // with a separator, so the total row needs none of its own.
  text += ProductRows(sum, nCount);
  text +=
      t.totalStart + RightAligned(sum, 9) + t.totalMiddle + RightAligned(nCount, 2) + t.totalEnd;
  text += t.bottom;
  if (g_bCheckFlag[kVendorTable]) text += VendorBlock();
  if (g_bCheckFlag[kSplitTable]) {
    // The vendor block's last line has no line end.
    if (!text.ends_with(kLineEnd)) text += kLineEnd;
    text += SplitBlock(plan);
  }
  return text;
}

// The name depends on the date alone, so another report of the same date replaces the earlier one.
std::string QuotationFileName(const std::string& strDate) {
  // File names on this platform are UTF-8; the date is plain ASCII.
  return "컴퓨터견적서(" + strDate + ").txt";
}

CResult<void> CQuoteStore::WriteQuotation() {
  // Writing no file counts as success here. CopyQuotation has no such check and copies a table
  // without product rows.
  if (IsNothingPicked()) return {};
  std::string strDate = GetReportDate();
  return WriteFileReplacing(QuotationFileName(strDate),
                            QuotationReportText(strDate, CurrentSplitPlan()));
}

void CQuoteStore::CopyQuotation() {
  Controls().CopyText(QuotationReportText(GetReportDate(), CurrentSplitPlan()));
}

// Padded with zeros, so 5 March 2024 reads 2024-03-05 in both the title and the file name.
std::string CQuoteStore::GetReportDate() {
  CDate date = Controls().DateGet(IDC_REPORT_DATE);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}
