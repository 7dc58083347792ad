#include "quote/quotation_report.h"

#include <sstream>

#include "tests/quote/quote_fixture.h"
#include "res/resource.h"
#include "tests/support/failure_of.h"
#include "state/split_plan.h"

namespace {

// The report's texts as a reader sees them; converted to CP949 with CR LF line ends.
std::string Cp949CrLf(const std::string& utf8) {
  std::string out;
  for (char ch : Cp949(utf8)) {
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

const char kHead[] =
    "\n"
    "『 최저가 견적서 』2007-05-03\n"
    "┌──────┬─────┬────────────────────────────────┐\n"
    "│    종류    │   가격   │                               품 명                            │\n"
    "├──────┼─────┼────────────────────────────────┤\n";
const char kSeparator[] = "├──────┼─────┼────────────────────────────────┤\n";
const char kBottom[] = "└──────┴─────┴────────────────────────────────┘ \n";
const char kVendorHead[] =
    "\n"
    "§업체별 견적서§\n"
    "┌─────────────┬───────┐\n"
    "│          회사명          │     가격     │\n"
    "├─────────────┼───────┤\n";
const char kVendorBottom[] = "└─────────────┴───────┘";

const char kFileName[] = "컴퓨터견적서(2007-05-03).txt";

// The report of one pick, product 0 of category 0: "  123,000", "CPU X" (UTF-8, "\n").
std::string OnePickReport() {
  return std::string(kHead) + "│    CPU     │  123,000 │" + std::string(56, ' ') + " CPU X  │\n" +
         kSeparator +
         "│  ※ 합계   │   123000 │                         총 부품 수 :  1 개"
         "                     │ \n" +
         kBottom;
}

}  // namespace

class QuotationReport : public QuoteStoreTest {
 protected:
  void SetUp() override {
    QuoteStoreTest::SetUp();
    m_controls.SetDate(IDC_REPORT_DATE, {2007, 5, 3});
  }
};

TEST_F(QuotationReport, OnePick) {
  Pick(kCpu, EntryText("  123,000", "CPU X"));
  ASSERT_TRUE(m_store.WriteQuotation());
  EXPECT_EQ(ReadFileBytes(kFileName), Cp949CrLf(OnePickReport()));
  // Box lines are 94 bytes of two-byte CP949 characters.
  std::string top = Cp949("┌──────┬─────┬────────────────────────────────┐");
  EXPECT_EQ(top.size(), 94u);
  EXPECT_EQ(top.substr(0, 4), "\xA6\xA3\xA6\xA1");
  EXPECT_EQ(m_store.GetReportDate(), "2007-05-03");
}

TEST_F(QuotationReport, SeveralPicksWithLongNames) {
  std::string name61(61, 'N'), name69(69, 'L');  // 62 and 70 bytes with the blank before
  Pick(kMainboard, EntryText("   98,000", name61));
  Pick(kMemory, EntryText(Cp949("가격 예정"), Cp949("삼성 DDR2 1G")));
  Pick(kLcdMonitor, EntryText("1,234,567", name69));
  ASSERT_TRUE(m_store.WriteQuotation());
  std::string expected =
      Cp949CrLf(std::string(kHead) + "│  메인보드  │   98,000 │ " + name61 + "  │\n" + kSeparator +
                "│     램     │가격 예정 │" + std::string(49, ' ') + " 삼성 DDR2 1G  │\n" +
                kSeparator + "│  LCD모니터 │1,234,567 │ " + name69 + "  │\n" + kSeparator +
                "│  ※ 합계   │  1332567 │                         총 부품 수 :  3 개"
                "                     │ \n" +
                kBottom);
  EXPECT_EQ(ReadFileBytes(kFileName), expected);
}

// Only the report's own lines end: a site's CR, LF, TAB, NUL or any other control byte in a
// name is a blank, byte for byte, so a name can neither end a line nor forge one (here a total
// line of its own).
TEST_F(QuotationReport, ControlBytesInANameAreBlanks) {
  const std::string forged = Cp949("│  ※ 합계   │     9900 │   총 부품 수 :  1 개   │ ");
  const struct {
    std::string name, shown;
  } cases[] = {
      {"CPU\r\n" + forged + "\r\n", "CPU  " + forged + "  "},
      {"CPU\tX", "CPU X"},
      {std::string("CPU\0X", 5), "CPU X"},
      {"CPU\x1b[2J\x7fX", "CPU [2J X"},
      {"\rCPU\nX\r", " CPU X "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8FromCp949(c.shown));
    Pick(0, EntryText("  123,000", c.name));
    ASSERT_TRUE(m_store.WriteQuotation());
    const std::string name = " " + c.shown;
    const std::string row = Cp949("│    CPU     │  123,000 │") +
                            std::string(name.size() < 62 ? 62 - name.size() : 0, ' ') + name +
                            Cp949("  │") + "\r\n";
    const std::string head = Cp949CrLf(kHead);
    std::string expected = Cp949CrLf(OnePickReport());
    expected.replace(head.size(), expected.find(Cp949CrLf(kSeparator), head.size()) - head.size(),
                     row);
    EXPECT_EQ(ReadFileBytes(kFileName), expected);
  }
}

// The same for the price field, the vendors' and the shops' names and the name of a product no
// shop sells: every line of the report is one of its own.
TEST_F(QuotationReport, ControlBytesInAnyTextFromTheSiteAreBlanks) {
  const std::string dirty = std::string("A\r\nB\tC\0D\x7f", 9), clean = "A  B C D ";
  auto report = [&](const std::string& text) {
    const std::string priceField = text == dirty ? "12,000\r\n\t" : "12,000   ";
    Pick(0, EntryText(priceField, "CPU " + text));
    std::string names[kMaxReportVendors] = {"V" + text};
    long long totals[kMaxReportVendors] = {123000};
    m_store.SetReportVendors(names, totals);
    g_bCheckFlag[0] = 1;
    g_bCheckFlag[2] = 1;
    CSplitPlan plan;
    plan.state = CSplitPlan::EState::kPlanned;
    plan.parts = {{0, 0, "CPU " + text, 0, 123000}};
    plan.shops = {{"S" + text, "s1", {0}, 123000, 2500}};
    plan.total = 125500;
    CSplitPlan unsold;
    unsold.state = CSplitPlan::EState::kUnsold;
    unsold.parts = {{0, 0, "CPU " + text, -1, 0}};
    unsold.unsoldPart = 0;
    return QuotationReportText("2007-05-03", &plan) + QuotationReportText("2007-05-03", &unsold);
  };
  const std::string written = report(dirty);
  EXPECT_EQ(written, report(clean));
  // Every CR is followed by LF and every LF follows a CR.
  for (size_t i = 0; i < written.size(); ++i) {
    if (written[i] == '\r') {
      EXPECT_EQ(written.substr(i, 2), "\r\n") << i;
    }
    if (written[i] == '\n') {
      EXPECT_EQ(written[i - 1], '\r') << i;
    }
  }
}

TEST_F(QuotationReport, VendorBlockHoldsTheLastComparisonOnly) {
  Pick(kCpu, EntryText("  123,000", "CPU X"));
  m_store.SetReportOption(kVendorTable, 1);
  std::string names[kMaxReportVendors];
  long long totals[kMaxReportVendors] = {};
  for (int i = 0; i < 10; ++i) names[i] = "shop" + std::to_string(i);
  m_store.SetReportVendors(names, totals);
  std::string fewer[kMaxReportVendors] = {Cp949("컴퓨존"), "B-shop", std::string(30, 'W')};
  long long fewerTotals[kMaxReportVendors] = {120000, 123000, 7};
  m_store.SetReportVendors(fewer, fewerTotals);
  ASSERT_TRUE(m_store.WriteQuotation());

  EXPECT_EQ(
      ReadFileBytes(kFileName),
      Cp949CrLf(OnePickReport() + kVendorHead + "│                    컴퓨존│        120000│\n" +
                "│                    B-shop│        123000│\n" + "│" + std::string(30, 'W') +
                "│             7│\n" + kVendorBottom));
}

// Sums past the int range are written in full, in the total line and the vendor table alike,
// as the columns' "%9d" and "%14d" write a number too wide for them.
TEST_F(QuotationReport, MoneyPastTheIntRangeIsWrittenInFull) {
  for (int c : {0, 1, 2}) Pick(c, EntryText("999999999", "X"));
  m_store.SetReportOption(0, 1);
  std::string names[kMaxReportVendors] = {"A"};
  long long totals[kMaxReportVendors] = {30064773558LL};
  m_store.SetReportVendors(names, totals);
  const std::string text = Utf8FromCp949(QuotationReportText("2007-05-03"));
  EXPECT_NE(text.find("│  ※ 합계   │2999999997 │"), std::string::npos) << text;
  EXPECT_NE(text.find("│                         A│   30064773558│\r\n"), std::string::npos)
      << text;
}

TEST_F(QuotationReport, VendorBlockBeforeAnyComparison) {
  Pick(kCpu, EntryText("  123,000", "CPU X"));
  m_store.SetReportOption(kVendorTable, 1);
  EXPECT_EQ(QuotationReportText("2007-05-03"),
            Cp949CrLf(OnePickReport() + kVendorHead + kVendorBottom));
}

TEST_F(QuotationReport, NothingPickedWritesNothing) {
  EXPECT_TRUE(m_store.WriteQuotation());  // nothing to write is no failure
  EXPECT_FALSE(std::filesystem::exists(kFileName));
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(QuotationReport, DatesNameTheFiles) {
  Pick(kCpu, EntryText("  123,000", "CPU X"));
  ASSERT_TRUE(m_store.WriteQuotation());
  Pick(kCpu, EntryText("  125,000", "CPU X"));
  ASSERT_TRUE(m_store.WriteQuotation());  // same date: replaced
  m_controls.SetDate(IDC_REPORT_DATE, {2008, 12, 31});
  ASSERT_TRUE(m_store.WriteQuotation());
  EXPECT_NE(ReadFileBytes(kFileName).find("125,000"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists("컴퓨터견적서(2008-12-31).txt"));
}

// The store says why; the dialog decides what the user sees.
TEST_F(QuotationReport, AFailedWriteKeepsWhatWasThereAndSaysWhy) {
  Pick(kCpu, EntryText("  123,000", "CPU X"));
  std::filesystem::create_directory(kFileName);
  EXPECT_EQ(FailureOf(m_store.WriteQuotation()), EErrorKind::Io);
  EXPECT_TRUE(std::filesystem::is_directory(kFileName));
  EXPECT_TRUE(m_messages.empty());
}

namespace {

const char kSplitHead[] =
    "\n"
    "§나눠 사기§\n"
    "┌─────────────┬───────────────┬─────┬────┬─────┐\n"
    "│          회사명          │             부품             │   소계   │ 배송비 │   합계   │\n"
    "├─────────────┼───────────────┼─────┼────┼─────┤\n";
const char kSplitSeparator[] = "├─────────────┼───────────────┼─────┼────┼─────┤\n";
const char kSplitBottom[] = "└─────────────┴───────────────┴─────┴────┴─────┘";

// Seven parts: rows 0, 2, 4, 7, 9 and 13 at one shop (free delivery from 300000 won), row 1
// at another.
CSplitPlan TwoShopPlan() {
  CSplitPlan plan;
  plan.state = CSplitPlan::EState::kPlanned;
  plan.terms = {2500, 300000};
  const int rows[] = {0, 1, 2, 4, 7, 9, 13};
  for (int k = 0; k < 7; ++k) plan.parts.push_back({k, rows[k], "", k == 1 ? 1 : 0, 50000});
  plan.shops.push_back({Cp949("한빛컴퓨터"), "S1", {0, 2, 3, 4, 5, 6}, 300000, 0});
  plan.shops.push_back({Cp949("별빛디지털"), "S2", {1}, 50000, 2500});
  plan.total = 352500;
  return plan;
}

}  // namespace

// The "나눠 사기" table follows the vendor table (whose last line has no line end) and ends
// the report the same way; a shop's parts go on as many lines as they need.
TEST_F(QuotationReport, SplitTableAfterTheVendorTable) {
  Pick(kCpu, EntryText("  123,000", "CPU X"));
  g_bCheckFlag[kVendorTable] = 1;
  g_bCheckFlag[kSplitTable] = 1;
  const CSplitPlan plan = TwoShopPlan();
  const std::string expected =
      OnePickReport() + kVendorHead + kVendorBottom + "\n" + kSplitHead +
      "│                한빛컴퓨터│CPU, 그래픽카드, 케이스,      │    300000│       0│    300000│\n"
      "│                          │하드디스크, 사운드카드,       │          │        │          │\n"
      "│                          │LCD모니터                     │          │        │          "
      "│\n" +
      kSplitSeparator +
      "│                별빛디지털│메인보드                      │     50000│    2500│     "
      "52500│\n" +
      kSplitSeparator +
      "│                   ※ 합계│업체 2곳                      │    350000│    2500│    "
      "352500│\n" +
      kSplitBottom;
  EXPECT_EQ(QuotationReportText("2007-05-03", &plan), Cp949CrLf(expected));
  // Every line of the table is as wide as its borders: 96 bytes.
  const std::string text = QuotationReportText("2007-05-03", &plan);
  const std::string title = Cp949("§나눠 사기§\r\n");
  std::istringstream table(text.substr(text.find(title) + title.size()));
  int lines = 0;
  for (std::string line; std::getline(table, line); ++lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EXPECT_EQ(line.size(), 96u) << Utf8FromCp949(line);
  }
  EXPECT_EQ(lines, 11);
}

TEST_F(QuotationReport, SplitTableOfOneShopWithoutAPlanAndWithoutAComparison) {
  Pick(kCpu, EntryText("  123,000", "CPU X"));
  g_bCheckFlag[kSplitTable] = 1;
  CSplitPlan plan = TwoShopPlan();
  plan.parts[1].shop = 0;
  plan.shops.pop_back();
  plan.shops[0].parts = {0, 1, 2};
  plan.total = 300000;
  EXPECT_EQ(QuotationReportText("2007-05-03", &plan),
            Cp949CrLf(OnePickReport() + kSplitHead +
                      "│                한빛컴퓨터│CPU, 메인보드, 그래픽카드     │    300000│      "
                      " 0│    300000│\n" +
                      kSplitSeparator +
                      "│                   ※ 합계│한 곳이 가장 쌉니다           │    300000│       "
                      "0│    300000│\n" +
                      kSplitBottom));
  plan = {};
  plan.state = CSplitPlan::EState::kUnsold;
  plan.parts = {{0, 3, Cp949("삼성전자 DDR2 1G"), -1, 0}};
  plan.unsoldPart = 0;
  EXPECT_EQ(QuotationReportText("2007-05-03", &plan),
            Cp949CrLf(OnePickReport() +
                      "\n§나눠 사기§\n파는 곳이 없는 제품이 있습니다 : 삼성전자 DDR2 1G"));
  EXPECT_EQ(QuotationReportText("2007-05-03", nullptr),
            Cp949CrLf(OnePickReport() + kSplitHead + kSplitBottom));
  // Off, the report is as it always was, plan or not.
  g_bCheckFlag[kSplitTable] = 0;
  EXPECT_EQ(QuotationReportText("2007-05-03", &plan), Cp949CrLf(OnePickReport()));
}
