// The exported quotation: a CSV reader gets back every field as the quotation holds it, and a
// Markdown table keeps one row per part whatever a name holds.
#include <gtest/gtest.h>

#include <algorithm>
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
  quotation.parts = {{0, Cp949("인텔 \"코어2\", 듀오 E6300"), "  213,000"},
                     {3, Cp949("삼성 | DDR2 *1GB* [특가]\r\n<b>"), Cp949("가격 예정")},
                     {13, Cp949("LG 플래트론 L1953S"), "1,234,567"}};
  quotation.vendors = {{Cp949("컴나라, 용산점"), 1447567}, {Cp949("\"별빛\"디지털"), 1450000}};
  quotation.split = {{0, Cp949("컴나라"), 213000}, {13, Cp949("제일PC"), 1230000}};
  quotation.splitTotal = 1448000;
  quotation.splitShops = 2;
  quotation.findings = {{ERuleKind::Conflict, 0, 1, Cp949("소켓이 맞지 않습니다 : AMD(소켓AM2) / 인텔(소켓775)")}};
  return quotation;
}

TEST(QuotationExport, ACsvReaderGetsBackEveryFieldWithItsKoreanIntact) {
  const std::string csv = CsvOf(AwkwardQuotation());
  std::optional<CCsvRecords> records = ReadCsvRecords(csv);
  ASSERT_TRUE(records) << csv;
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
      {"나눠 사기 합계", "", "업체 2곳", "1448000"},
      {"호환성 충돌", "CPU / 메인보드", "소켓이 맞지 않습니다 : AMD(소켓AM2) / 인텔(소켓775)", ""},
  };
  EXPECT_EQ(*records, expected);
  // RFC 4180's line ends, and nothing after the last one.
  EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
  size_t lineEnds = 0;
  for (size_t i = 0; (i = csv.find("\r\n", i)) != std::string::npos; i += 2) ++lineEnds;
  EXPECT_EQ(lineEnds, expected.size());
}

TEST(QuotationExport, MarkdownKeepsOneTableRowPerPartAndEscapesMarkup) {
  const std::string markdown = MarkdownOf(AwkwardQuotation());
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
      "| **합계** | 업체 2곳 | **1,448,000원** |",
      "## 호환성",
      "- 충돌 (CPU / 메인보드): 소켓이 맞지 않습니다 : AMD(소켓AM2) / 인텔(소켓775)",
  };
  std::vector<std::string> written;
  for (size_t start = 0, end; (end = markdown.find('\n', start)) != std::string::npos; start = end + 1)
    written.push_back(markdown.substr(start, end - start));
  auto next = written.begin();
  for (const std::string& line : lines) {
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
  quotation.vendors = {{"A", 30064773558LL}};
  std::optional<CCsvRecords> records = ReadCsvRecords(CsvOf(quotation));
  ASSERT_TRUE(records);
  EXPECT_EQ(records->at(5), (std::vector<std::string>{"합계", "", "부품 3개", "2999999997"}));
  EXPECT_EQ(records->at(6), (std::vector<std::string>{"업체", "", "A", "30064773558"}));
  const std::string markdown = MarkdownOf(quotation);
  EXPECT_NE(markdown.find("| **합계** | 부품 3개 | **2,999,999,997원** |"), std::string::npos) << markdown;
  EXPECT_NE(markdown.find("| A | 30,064,773,558원 |"), std::string::npos) << markdown;
}

TEST(QuotationExport, WithoutPicksOnlyTheTotalRowAndNoEmptySections) {
  CExportQuotation empty;
  empty.strDate = "2007-05-03";
  EXPECT_EQ(MarkdownOf(empty),
            "# 컴퓨터 견적서 2007-05-03\n\n| 종류 | 제품 | 가격 |\n|---|---|---:|\n"
            "| **합계** | 부품 0개 | **0원** |\n");
  EXPECT_EQ(CsvOf(empty),
            "\"구분\",\"종류\",\"이름\",\"가격\"\r\n\"날짜\",,\"2007-05-03\",\r\n"
            "\"합계\",,\"부품 0개\",0\r\n");
  EXPECT_EQ(ExportFormatNamed("markdown"), EExportFormat::Markdown);
  EXPECT_EQ(ExportFormatNamed("csv"), EExportFormat::Csv);
  EXPECT_EQ(ExportFormatNamed("md"), std::nullopt);
}

}  // namespace
