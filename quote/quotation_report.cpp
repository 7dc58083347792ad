#include <cstdio>

#include "app/quote_store.h"
#include "app/search_state.h"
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

// The report's fixed texts, in CP949; "\n" stands for the line end and is written as CR LF.
struct CReportTexts {
  std::string strTitle = K("\n『 최저가 견적서 』");
  std::string strTop = K("┌──────┬─────┬────────────────────────────────┐\n");
  std::string strHeads =
      K("│    종류    │   가격   │                               품 명                            │\n");
  std::string strSeparator = K("├──────┼─────┼────────────────────────────────┤\n");
  std::string strBar = K("│");
  std::string strTotalStart = K("│  ※ 합계   │");
  std::string strTotalMiddle = K(" │                         총 부품 수 : ");
  std::string strTotalEnd = K(" 개                     │ \n");
  std::string strBottom = K("└──────┴─────┴────────────────────────────────┘ \n");
  std::string strVendorTitle = K("\n§업체별 견적서§\n");
  std::string strVendorTop = K("┌─────────────┬───────┐\n");
  std::string strVendorHeads = K("│          회사명          │     가격     │\n");
  std::string strVendorSeparator = K("├─────────────┼───────┤\n");
  std::string strVendorBottom = K("└─────────────┴───────┘");
  std::string strLabel[kCategoryCount];

  CReportTexts() {
    for (int c = 0; c < kCategoryCount; ++c) strLabel[c] = K(Category(c).reportLabel);
  }
};

const CReportTexts& Texts() {
  static const CReportTexts texts;
  return texts;
}

// "%*s" and "%*d": right-aligned in `width` bytes; a longer text is kept whole.
std::string RightAligned(const std::string& text, size_t width) {
  if (text.size() >= width) return text;
  return std::string(width - text.size(), ' ') + text;
}

std::string RightAligned(int value, size_t width) {
  return RightAligned(std::to_string(value), width);
}

std::string ProductRows(int& iSum, int& nCount) {
  const CReportTexts& t = Texts();
  std::string rows;
  iSum = 0;
  nCount = 0;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (g_iSelIndex[c] <= 0) continue;
    const std::string& strCom = g_strEntryText[g_iSelCate[c]][g_iSelItem[c]];
    std::string strName = strCom.size() > kNameColumnOffset ? strCom.substr(kNameColumnOffset) : "";
    rows += t.strBar + t.strLabel[c] + t.strBar + PriceFieldOf(strCom) + " " + t.strBar +
            RightAligned(strName, 62) + "  " + t.strBar + "\n";
    rows += t.strSeparator;
    ++nCount;
    iSum = SaturatingAdd(iSum, EntryTextPrice(strCom));
  }
  return rows;
}

std::string VendorBlock() {
  const CReportTexts& t = Texts();
  std::string block = t.strVendorTitle + t.strVendorTop + t.strVendorHeads + t.strVendorSeparator;
  for (int i = 0; i < kMaxReportVendors && !g_strTrueCompany[i].empty(); ++i)
    block += t.strBar + RightAligned(g_strTrueCompany[i], 26) + t.strBar +
             RightAligned(g_iTruePrice[i], 14) + t.strBar + "\n";
  return block + t.strVendorBottom;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (char ch : text) {
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

}  // namespace

std::string QuotationReportText(const std::string& strDate) {
  const CReportTexts& t = Texts();
  std::string text = t.strTitle + strDate + "\n" + t.strTop + t.strHeads + t.strSeparator;
  int iSum = 0, nCount = 0;
  text += ProductRows(iSum, nCount);
  text += t.strTotalStart + RightAligned(iSum, 9) + t.strTotalMiddle + RightAligned(nCount, 2) +
          t.strTotalEnd;
  text += t.strBottom;
  if (g_bCheckFlag[0]) text += VendorBlock();
  return WithCrLf(text);
}

std::string QuotationFileName(const std::string& strDate) {
  // File names on this platform are UTF-8; the date is plain ASCII.
  return "컴퓨터견적서(" + strDate + ").txt";
}

CResult<void> CQuoteStore::WriteQuotation() {
  if (IsNothingPicked()) return {};
  std::string strDate = GetReportDate();
  return WriteFileReplacing(QuotationFileName(strDate), QuotationReportText(strDate));
}

void CQuoteStore::CopyQuotation() {
  Controls().CopyText(QuotationReportText(GetReportDate()));
}

std::string CQuoteStore::GetReportDate() {
  CDate date = Controls().DateGet(IDC_REPORT_DATE);
  char szDate[32];
  std::snprintf(szDate, sizeof szDate, "%04d-%02d-%02d", date.year, date.month, date.day);
  return szDate;
}
