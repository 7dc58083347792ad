// The exported quotation: a CSV reader gets back every field as the quotation holds it, and a
// Markdown table keeps one row per part whatever a name holds.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/text/cp949.h"
#include "quote/quotation_export.h"
#include "tests/support/csv_records.h"

namespace {

// Names that a careless writer would break: quotes, commas, a cell's bar, markup, a line end.
CExportQuotation AwkwardQuotation() {
  CExportQuotation quotation;
  quotation.strDate = "2007-05-03";
  // Each part is a category, a CP949 name and the price as text. Only two prices are numbers:
  // 213,000 + 1,234,567 = 1,447,567, which is also the first vendor's total.
  quotation.parts = {{0, Cp949("인텔 \"코어2\", 듀오 E6300"), "  213,000"},
                     {3, Cp949("삼성 | DDR2 *1GB* [특가]\r\n<b>"), Cp949("가격 예정")},
                     {13, Cp949("LG 플래트론 L1953S"), "1,234,567"}};
  quotation.vendors = {{Cp949("컴나라, 용산점"), 1447567}, {Cp949("\"별빛\"디지털"), 1450000}};
  // The split adds up by hand: 213,000 + 1,230,000 for the parts and 2,500 + 0 for delivery make
  // the 1,445,500 of splitTotal. The part without a numeric price has no row here.
  quotation.split = {{0, Cp949("컴나라"), 213000}, {13, Cp949("제일PC"), 1230000}};
  quotation.splitFees = {{Cp949("컴나라"), 2500}, {Cp949("제일PC"), 0}};
  quotation.splitTotal = 1445500;
  quotation.splitShops = 2;
  quotation.findings = {
      {ERuleKind::Conflict, 0, 1, Cp949("소켓이 맞지 않습니다 : AMD(소켓AM2) / 인텔(소켓775)")}};
  return quotation;
}

TEST(QuotationExport, ACsvReaderGetsBackEveryFieldWithItsKoreanIntact) {
  const std::string csv = CsvOf(AwkwardQuotation());
  std::optional<CCsvRecords> records = ReadCsvRecords(csv);
  ASSERT_TRUE(records) << csv;
  // Prices lose their padding and thousands commas, so "  213,000" comes back as 213000. A price
  // that is no number stays text and adds nothing to the sum, yet its part is counted among the
  // three. The CR LF inside a name comes back as two blanks.
  const CCsvRecords expected = {
      {"구분", "종류", "이름", "가격"},
      {"날짜", "", "2007-05-03", ""},
      {"부품", "CPU", "인텔 \"코어2\", 듀오 E6300", "213000"},
      {"부품", "램", "삼성 | DDR2 *1GB* [특가]  <b>", "가격 예정"},
      {"부품", "LCD모니터", "LG 플래트론 L1953S", "1234567"},
      {"합계", "", "부품 3개", "1447567"},
      {"업체", "", "컴나라, 용산점", "1447567"},
      {"업체", "", "\"별빛\"디지털", "1450000"},
      {"나눠 사기", "CPU", "컴나라", "213000"},
      {"나눠 사기", "LCD모니터", "제일PC", "1230000"},
      {"나눠 사기", "배송비", "컴나라", "2500"},
      {"나눠 사기", "배송비", "제일PC", "0"},
      {"나눠 사기 합계", "", "업체 2곳", "1445500"},
      {"호환성 충돌", "CPU / 메인보드", "소켓이 맞지 않습니다 : AMD(소켓AM2) / 인텔(소켓775)", ""},
  };
  EXPECT_EQ(*records, expected);
  // The split purchase's rows add up to its total: every part and every shop's fee.
  long long split = 0;
  // The whole first field is compared, so the row "나눠 사기 합계" is left out and the total is not
  // added to itself. The field must be bare digits, as stoll would stop at a comma and read 2,500
  // as 2.
  for (const std::vector<std::string>& record : *records)
    if (record[0] == "나눠 사기") split += std::stoll(record[3]);
  EXPECT_EQ(split, 1445500);
  // A byte-order mark tells a spreadsheet the encoding; RFC 4180's line ends, and nothing after
  // the last one.
  EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF\"구분\"")) << csv;
  EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
  // A quoted field may legally hold a line end, and the reader would accept it. Counting the raw
  // pairs shows that none is left inside a name: 14 records, 14 line ends.
  size_t lineEnds = 0;
  for (size_t i = 0; (i = csv.find("\r\n", i)) != std::string::npos; i += 2) ++lineEnds;
  EXPECT_EQ(lineEnds, expected.size());
}

TEST(QuotationExport, MarkdownKeepsOneTableRowPerPartAndEscapesMarkup) {
  const std::string markdown = MarkdownOf(AwkwardQuotation());
  // Not the full text: there is no entry for the second vendor or for the split's CPU row, because
  // the search below asks only that these lines occur in this order. Bars, asterisks and brackets
  // get a backslash, while quotes and commas stay as they are.
  const std::vector<std::string> lines = {
      "# 컴퓨터 견적서 2007-05-03",
      "| 종류 | 제품 | 가격 |",
      "|---|---|---:|",
      "| CPU | 인텔 \"코어2\", 듀오 E6300 | 213,000원 |",
      "| 램 | 삼성 \\| DDR2 \\*1GB\\* \\[특가\\]  \\<b\\> | 가격 예정 |",
      "| LCD모니터 | LG 플래트론 L1953S | 1,234,567원 |",
      "| **합계** | 부품 3개 | **1,447,567원** |",
      "## 업체별 총가격",
      "| 컴나라, 용산점 | 1,447,567원 |",
      "## 나눠 사기",
      "| LCD모니터 | 제일PC | 1,230,000원 |",
      "| 배송비 | 컴나라 | 2,500원 |",
      "| 배송비 | 제일PC | 0원 |",
      "| **합계** | 업체 2곳 | **1,445,500원** |",
      "## 호환성",
      "- 충돌 (CPU / 메인보드): 소켓이 맞지 않습니다 : AMD(소켓AM2) / 인텔(소켓775)",
  };
  std::vector<std::string> written;
  // Only text that ends in a line feed is collected, so a last line without one would be reported
  // as missing.
  for (size_t start = 0, end; (end = markdown.find('\n', start)) != std::string::npos;
       start = end + 1)
    written.push_back(markdown.substr(start, end - start));
  auto next = written.begin();
  for (const std::string& line : lines) {
    // The search goes on from the line after the previous match, so a line that stands too early
    // counts as missing.
    next = std::find(next, written.end(), line);
    ASSERT_NE(next, written.end()) << "missing or out of order: " << line << "\n" << markdown;
    ++next;
  }
}

// Every sum is in 64 bits: three parts of 999,999,999원 add up to more than an int holds.
TEST(QuotationExport, MoneyPastTheIntRangeAddsUpInFull) {
  CExportQuotation quotation;
  quotation.strDate = "2007-05-03";
  for (int c : {0, 1, 2}) quotation.parts.push_back({c, "X", "999999999"});
  // Cut to 32 bits this total would be 2,486, which is 30,064,773,558 less seven times
  // 4,294,967,296: a believable price and not an obvious error.
  quotation.vendors = {{"A", 30064773558LL}};
  std::optional<CCsvRecords> records = ReadCsvRecords(CsvOf(quotation));
  ASSERT_TRUE(records);
  // Records 0 and 1 are the heading and the date and 2 to 4 the parts, which puts the total at 5
  // and the vendor at 6.
  EXPECT_EQ(records->at(5), (std::vector<std::string>{"합계", "", "부품 3개", "2999999997"}));
  EXPECT_EQ(records->at(6), (std::vector<std::string>{"업체", "", "A", "30064773558"}));
  const std::string markdown = MarkdownOf(quotation);
  EXPECT_NE(markdown.find("| **합계** | 부품 3개 | **2,999,999,997원** |"), std::string::npos)
      << markdown;
  EXPECT_NE(markdown.find("| A | 30,064,773,558원 |"), std::string::npos) << markdown;
}

TEST(QuotationExport, WithoutPicksOnlyTheTotalRowAndNoEmptySections) {
  CExportQuotation empty;
  empty.strDate = "2007-05-03";
  EXPECT_EQ(MarkdownOf(empty),
            "# 컴퓨터 견적서 2007-05-03\n\n| 종류 | 제품 | 가격 |\n|---|---|---:|\n"
            "| **합계** | 부품 0개 | **0원** |\n");
  // Compared byte for byte, because a CSV reader gives the same field with or without quotes.
  // Texts are quoted, an empty field has nothing between its commas, and numbers stand bare, even
  // a zero.
  EXPECT_EQ(CsvOf(empty),
            "\xEF\xBB\xBF\"구분\",\"종류\",\"이름\",\"가격\"\r\n\"날짜\",,\"2007-05-03\",\r\n"
            "\"합계\",,\"부품 0개\",0\r\n");
  EXPECT_EQ(ExportFormatNamed("markdown"), EExportFormat::Markdown);
  EXPECT_EQ(ExportFormatNamed("csv"), EExportFormat::Csv);
  EXPECT_EQ(ExportFormatNamed("md"), std::nullopt);
}

// Names from the site that a spreadsheet would take for a formula: what the CSV holds, and
// what a reader that knows the apostrophe (a spreadsheet) makes of it.
CExportQuotation FormulaQuotation() {
  CExportQuotation quotation;
  quotation.strDate = "2007-05-03";
  // The names start with =, +, -, @, a TAB or a CR, except the last, which has its = in the middle
  // and must stay unmarked. The numeric prices add up to 210,000, the vendor's total.
  quotation.parts = {{0, "=1+1", "   10,000"},
                     {1, Cp949("+82 용산"), "   20,000"},
                     {2, Cp949("-5V 지포스"), "   30,000"},
                     {3, "@SUM(A1)", "   40,000"},
                     {4, "\t=2+2", "   50,000"},
                     {5, "\r=3+3", Cp949("가격 예정")},
                     {6, Cp949("한글 =1+1 모니터"), "   60,000"}};
  quotation.vendors = {{"=HYPERLINK(\"http://127.0.0.1/\")", 210000}};
  return quotation;
}

TEST(QuotationExport, ACsvFieldThatLooksLikeAFormulaIsMarkedAsTextAndPricesStayNumbers) {
  std::optional<CCsvRecords> records = ReadCsvRecords(CsvOf(FormulaQuotation()));
  ASSERT_TRUE(records);
  // The apostrophe depends on the first character left after the leading blanks are gone: "\r=3+3"
  // loses its CR and is then marked as "'=3+3". Vendor names are marked the same way as part
  // names.
  const CCsvRecords expected = {
      {"구분", "종류", "이름", "가격"},
      {"날짜", "", "2007-05-03", ""},
      {"부품", "CPU", "'=1+1", "10000"},
      {"부품", "메인보드", "'+82 용산", "20000"},
      {"부품", "그래픽카드", "'-5V 지포스", "30000"},
      {"부품", "램", "'@SUM(A1)", "40000"},
      {"부품", "케이스", "'=2+2", "50000"},  // the TAB is a blank, and the blank goes
      {"부품", "파워", "'=3+3", "가격 예정"},
      {"부품", "CRT모니터", "한글 =1+1 모니터", "60000"},
      {"합계", "", "부품 7개", "210000"},
      {"업체", "", "'=HYPERLINK(\"http://127.0.0.1/\")", "210000"},
  };
  EXPECT_EQ(*records, expected);
  // Prices are numbers, unquoted.
  EXPECT_NE(CsvOf(FormulaQuotation()).find(",\"'=1+1\",10000\r\n"), std::string::npos);
}

// The cells of a spreadsheet file as Gnumeric's ssconvert reads the CSV: per cell its row,
// column, kind and text.
struct CSheetCell {
  int row = 0, column = 0;
  bool formula = false;
  // Stays 0 when the cell has no ValueType attribute; the test below uses -1 for a cell that was
  // not found.
  int valueType = 0;  // Gnumeric's: 40 a number, 60 a text
  std::string text;
  bool operator==(const CSheetCell&) const = default;
};

std::string XmlText(std::string text) {
  // The ampersand comes last: "&amp;lt;" stands for the text "&lt;", and decoding "&amp;" first
  // would turn it into "<".
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, ch] : entities)
    for (size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, strlen(entity), ch);
  return text;
}

// Writes the CSV to a temporary folder, has ssconvert turn it into Gnumeric's gzipped XML, and
// picks the cells out of the unpacked text. Gives no value if the folder cannot be made or no XML
// arrives.
std::optional<std::vector<CSheetCell>> SpreadsheetCells(const std::string& csv) {
  char folder[] = "/tmp/pelk-sheet-XXXXXX";
  if (!mkdtemp(folder)) return std::nullopt;
  const std::string dir = folder;
  // The unnamed stream is closed at the end of this statement, so the file is complete before
  // ssconvert opens it.
  std::ofstream(dir + "/q.csv", std::ios::binary) << csv;
  // ssconvert's own output is discarded, so the pipe carries only the XML. After a failed
  // conversion gzip does not run and the XML stays empty.
  const std::string command = "ssconvert -T Gnumeric_XmlIO:sax " + dir + "/q.csv " + dir +
                              "/q.gnumeric >/dev/null 2>&1 && gzip -dc " + dir + "/q.gnumeric";
  std::string xml;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) xml.append(buffer, got);
    pclose(pipe);
  }
  // Removed before the check for empty XML, so that the folder goes on both ways out.
  std::filesystem::remove_all(dir);
  if (xml.empty()) return std::nullopt;
  // Groups 1 and 2 are the row and column, 3 the other attributes and 5 the text. A self-closing
  // cell leaves group 5 unmatched, which reads as an empty text.
  static const std::regex kCell(
      R"re(<gnm:Cell Row="(\d+)" Col="(\d+)"([^>]*?)(/>|>([^<]*)</gnm:Cell>))re");
  static const std::regex kValueType(R"re(ValueType="(\d+)")re");
  std::vector<CSheetCell> cells;
  for (std::sregex_iterator it(xml.begin(), xml.end(), kCell), end; it != end; ++it) {
    const std::smatch& m = *it;
    CSheetCell cell{
        std::stoi(m[1]), std::stoi(m[2]), m[3].str().find("ExprID") != std::string::npos, 0, {}};
    std::smatch type;
    // A named copy, because the match results point into the string that was searched.
    const std::string attributes = m[3];
    if (std::regex_search(attributes, type, kValueType)) cell.valueType = std::stoi(type[1]);
    cell.text = XmlText(m[5]);
    cells.push_back(cell);
  }
  return cells;
}

// Asks the shell, whose "command -v" exits with 0 when it finds the name. The name goes into the
// command line unquoted, so pass a plain program name.
bool HasProgram(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A spreadsheet reads the file as it is meant: no cell a formula, every name the text it is,
// Korean intact, prices numbers.
TEST(QuotationExport, ASpreadsheetReadsNamesAsTextKoreanIntactAndPricesAsNumbers) {
  if (!HasProgram("ssconvert")) GTEST_SKIP() << "Gnumeric's ssconvert is not installed";
  CExportQuotation quotation = FormulaQuotation();
  quotation.parts.push_back({13, Cp949("인텔 \"코어2\", 듀오"), "1,234,567"});
  std::optional<std::vector<CSheetCell>> cells = SpreadsheetCells(CsvOf(quotation));
  ASSERT_TRUE(cells);
  for (const CSheetCell& cell : *cells)
    EXPECT_FALSE(cell.formula) << cell.row << "," << cell.column << " " << cell.text;
  // A cell that is not in the sheet comes back with type -1, so the comparison fails and shows the
  // place instead of needing a check of its own.
  auto at = [&](int row, int column) {
    for (const CSheetCell& cell : *cells)
      if (cell.row == row && cell.column == column) return cell;
    return CSheetCell{row, column, false, -1, "(none)"};
  };
  const int kText = 60, kNumber = 40;
  EXPECT_EQ(at(0, 0), (CSheetCell{0, 0, false, kText, "구분"}));
  // The names are expected without the apostrophe: the CSV holds "'=1+1", and the spreadsheet
  // takes the mark away and keeps "=1+1" as text.
  const char* names[] = {"=1+1", "+82 용산", "-5V 지포스",       "@SUM(A1)",
                         "=2+2", "=3+3",     "한글 =1+1 모니터", "인텔 \"코어2\", 듀오"};
  // The null stands for the part whose price is a text, which is not checked as a number.
  const char* prices[] = {"10000", "20000", "30000", "40000", "50000", nullptr, "60000", "1234567"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(at(2 + i, 2), (CSheetCell{2 + i, 2, false, kText, names[i]}));
    if (prices[i]) {
      EXPECT_EQ(at(2 + i, 3), (CSheetCell{2 + i, 3, false, kNumber, prices[i]}));
    }
  }
  // Rows 0 and 1 are the heading and the date and 2 to 9 the eight parts, so the total is in row
  // 10: 210,000 + 1,234,567 = 1,444,567.
  EXPECT_EQ(at(10, 3), (CSheetCell{10, 3, false, kNumber, "1444567"}));
  EXPECT_EQ(at(11, 2), (CSheetCell{11, 2, false, kText, "=HYPERLINK(\"http://127.0.0.1/\")"}));
}

}  // namespace
