#include "quote/quotation_export.h"

#include "state/search_state.h"
#include "platform/text/cp949.h"
#include "quote/entry_price.h"

std::optional<EExportFormat> ExportFormatNamed(std::string_view name) {
  if (name == "markdown") return EExportFormat::Markdown;
  if (name == "csv") return EExportFormat::Csv;
  return std::nullopt;
}

CExportQuotation QuotationOfPicks(const std::string& strDate) {
  CExportQuotation quotation;
  quotation.strDate = strDate;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (g_iSelIndex[c] <= 0) continue;
    const std::string& entry = g_strEntryText[g_iSelCate[c]][g_iSelItem[c]];
    quotation.parts.push_back({c, EntryNameOf(entry), PriceFieldOf(entry)});
  }
  for (int i = 0; i < kMaxReportVendors && !g_strTrueCompany[i].empty(); ++i)
    quotation.vendors.push_back({g_strTrueCompany[i], g_iTruePrice[i]});
  return quotation;
}

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
// The row of a shop's delivery fee in the split purchase's table.
constexpr const char* kFeeRow = "배송비";

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A control byte (a line end in a name, say) would break a row: it reads as a blank.
std::string Utf8Text(const std::string& cp949) {
  std::string text = Utf8FromCp949(cp949);
  for (char& ch : text)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = ' ';
  return Trimmed(text);
}

std::string CategoryText(int c) { return Category(c).name; }

long long SumOfParts(const CExportQuotation& quotation) {
  long long total = 0;
  for (const CExportQuotation::CPart& part : quotation.parts) total += EntryPrice(part.priceField);
  return total;
}

// 1234567 as "1,234,567".
std::string Grouped(long long won) {
  std::string digits = std::to_string(won);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0 && digits[i - 1] != '-'; i -= 3)
    digits.insert(static_cast<size_t>(i), ",");
  return digits;
}

const char* FindingKind(const CCompatibilityFinding& finding) {
  return finding.kind == ERuleKind::Conflict ? "충돌" : "참고";
}

std::string FindingRows(const CCompatibilityFinding& finding) {
  return CategoryText(finding.firstCategory) + " / " + CategoryText(finding.secondCategory);
}

// --- Markdown

// A table cell shows its text as it is: the characters that Markdown reads as markup (or as a
// cell's end) are escaped.
std::string MarkdownCell(const std::string& utf8) {
  std::string cell;
  for (char ch : utf8) {
    if (std::string_view("\\|*_`[]<>~").find(ch) != std::string_view::npos) cell += '\\';
    cell += ch;
  }
  return cell;
}

std::string MarkdownPrice(long long won) { return Grouped(won) + "원"; }

// The price of a part: its value, or what the field says ("가격 예정") when it holds none.
std::string MarkdownPartPrice(const std::string& priceField) {
  const int won = EntryPrice(priceField);
  if (won > 0) return MarkdownPrice(won);
  const std::string said = Utf8Text(priceField);
  return said.empty() ? "-" : MarkdownCell(said);
}

std::string MarkdownRow(std::initializer_list<std::string> cells) {
  std::string row = "|";
  for (const std::string& cell : cells) row += " " + cell + " |";
  return row + "\n";
}

// --- CSV

// RFC 4180: a field that holds a comma, a double quote or a line end is quoted, its quotes
// doubled. Every text field is quoted, so a spreadsheet keeps a name of digits as text. Quotes
// do not keep a spreadsheet from reading "=1+1" as a formula, though: a name from the site
// that starts like one (=, +, - or @, or a TAB or CR before it) gets an apostrophe before it,
// which spreadsheets read as "this is text".
std::string CsvField(const std::string& utf8) {
  std::string field = "\"";
  if (!utf8.empty() && std::string_view("=+-@\t\r").find(utf8[0]) != std::string_view::npos)
    field += '\'';
  for (char ch : utf8) {
    if (ch == '"') field += '"';
    field += ch;
  }
  return field + "\"";
}

std::string CsvRecord(std::initializer_list<std::string> fields) {
  std::string record;
  for (const std::string& field : fields) record += (record.empty() ? "" : ",") + field;
  return record + "\r\n";
}

std::string CsvPartPrice(const std::string& priceField) {
  const int won = EntryPrice(priceField);
  return won > 0 ? std::to_string(won) : CsvField(Utf8Text(priceField));
}

}  // namespace

std::string MarkdownOf(const CExportQuotation& quotation) {
  std::string text = "# 컴퓨터 견적서 " + Utf8Text(quotation.strDate) + "\n\n";
  text += MarkdownRow({"종류", "제품", "가격"}) + "|---|---|---:|\n";
  for (const CExportQuotation::CPart& part : quotation.parts)
    text += MarkdownRow({CategoryText(part.nCategory), MarkdownCell(Utf8Text(part.name)),
                         MarkdownPartPrice(part.priceField)});
  text += MarkdownRow({"**합계**", "부품 " + std::to_string(quotation.parts.size()) + "개",
                       "**" + MarkdownPrice(SumOfParts(quotation)) + "**"});
  if (!quotation.vendors.empty()) {
    text += "\n## 업체별 총가격\n\n" + MarkdownRow({"업체", "총가격"}) + "|---|---:|\n";
    for (const CExportQuotation::CVendor& vendor : quotation.vendors)
      text += MarkdownRow({MarkdownCell(Utf8Text(vendor.name)), MarkdownPrice(vendor.total)});
  }
  if (!quotation.split.empty()) {
    text += "\n## 나눠 사기\n\n" + MarkdownRow({"종류", "업체", "가격"}) + "|---|---|---:|\n";
    for (const CExportQuotation::CSplitPart& part : quotation.split)
      text += MarkdownRow({CategoryText(part.nCategory), MarkdownCell(Utf8Text(part.shop)),
                           MarkdownPrice(part.iPrice)});
    for (const CExportQuotation::CSplitFee& fee : quotation.splitFees)
      text += MarkdownRow({kFeeRow, MarkdownCell(Utf8Text(fee.shop)), MarkdownPrice(fee.fee)});
    text += MarkdownRow({"**합계**", "업체 " + std::to_string(quotation.splitShops) + "곳",
                         "**" + MarkdownPrice(quotation.splitTotal) + "**"});
  }
  if (!quotation.findings.empty()) {
    text += "\n## 호환성\n\n";
    for (const CCompatibilityFinding& finding : quotation.findings)
      text += std::string("- ") + FindingKind(finding) + " (" + FindingRows(finding) +
              "): " + MarkdownCell(Utf8Text(finding.text)) + "\n";
  }
  return text;
}

std::string CsvOf(const CExportQuotation& quotation) {
  std::string text = kByteOrderMark;
  text += CsvRecord({CsvField("구분"), CsvField("종류"), CsvField("이름"), CsvField("가격")});
  text += CsvRecord({CsvField("날짜"), "", CsvField(Utf8Text(quotation.strDate)), ""});
  for (const CExportQuotation::CPart& part : quotation.parts)
    text += CsvRecord({CsvField("부품"), CsvField(CategoryText(part.nCategory)),
                       CsvField(Utf8Text(part.name)), CsvPartPrice(part.priceField)});
  text += CsvRecord({CsvField("합계"), "",
                     CsvField("부품 " + std::to_string(quotation.parts.size()) + "개"),
                     std::to_string(SumOfParts(quotation))});
  for (const CExportQuotation::CVendor& vendor : quotation.vendors)
    text += CsvRecord(
        {CsvField("업체"), "", CsvField(Utf8Text(vendor.name)), std::to_string(vendor.total)});
  for (const CExportQuotation::CSplitPart& part : quotation.split)
    text += CsvRecord({CsvField("나눠 사기"), CsvField(CategoryText(part.nCategory)),
                       CsvField(Utf8Text(part.shop)), std::to_string(part.iPrice)});
  for (const CExportQuotation::CSplitFee& fee : quotation.splitFees)
    text += CsvRecord({CsvField("나눠 사기"), CsvField(kFeeRow), CsvField(Utf8Text(fee.shop)),
                       std::to_string(fee.fee)});
  if (!quotation.split.empty())
    text += CsvRecord({CsvField("나눠 사기 합계"), "",
                       CsvField("업체 " + std::to_string(quotation.splitShops) + "곳"),
                       std::to_string(quotation.splitTotal)});
  for (const CCompatibilityFinding& finding : quotation.findings)
    text += CsvRecord({CsvField(std::string("호환성 ") + FindingKind(finding)),
                       CsvField(FindingRows(finding)), CsvField(Utf8Text(finding.text)), ""});
  return text;
}

std::string ExportTextOf(EExportFormat format, const CExportQuotation& quotation) {
  return format == EExportFormat::Markdown ? MarkdownOf(quotation) : CsvOf(quotation);
}
