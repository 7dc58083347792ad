#include <climits>

#include "quote/entry_price.h"
#include "tests/quote/quote_fixture.h"
#include "res/resource.h"

TEST(EntryPrice, ReadsTheDigitsOfAPriceField) {
  struct {
    std::string field;
    int price;
  } cases[] = {
      {"  123,456", 123456},
      {"1,234,567", 1234567},
      {"    5,000", 5000},
      {"999999999", 999999999},
      {"         ", 0},
      {"", 0},
      {Cp949("가격 예정"), 0},
      {Cp949("천만원 대"), 0},
      {"1 2,3x45", 123},                  // blanks and commas dropped, digits up to the x
      {"-5", 0},                          // no sign
      {"99999999999999999999", INT_MAX},  // held within int
  };
  for (const auto& c : cases) EXPECT_EQ(EntryPrice(c.field), c.price) << c.field;
  EXPECT_EQ(EntryTextPrice(EntryText("  123,456", "X")), 123456);
  EXPECT_EQ(EntryTextPrice("short"), 0);
}

using Totals = QuoteStoreTest;

TEST_F(Totals, PicksAddTheirPricesAndShowTheSpec) {
  EXPECT_TRUE(m_store.IsNothingPicked());
  Pick(kCpu, EntryText("  123,456", "CPU A"), "spec/A/");
  EXPECT_FALSE(m_store.IsNothingPicked());
  EXPECT_EQ(DisplayText(IDC_PRODUCT_INFO), "spec/A/");
  EXPECT_EQ(DisplayText(IDC_TOTAL), Cp949("합계 : 123456원"));
  Pick(kMemory, EntryText("1,234,567", "RAM B"), "spec/B/");
  Pick(kHardDisk, EntryText(Cp949("가격 예정"), "HDD C"));
  EXPECT_EQ(g_iTotal, 1358023);
  EXPECT_EQ(DisplayText(IDC_TOTAL), Cp949("합계 : 1358023원"));
  EXPECT_EQ(m_controls.ComboGetCount(IDC_TOTAL), 1);
  EXPECT_EQ(m_controls.ComboGetCurSel(IDC_TOTAL), 0);
}

TEST_F(Totals, PickingTheStatusLineDropsThePickAndBlanksTheSpec) {
  Pick(kCpu, EntryText("  100,000", "CPU A"), "spec/A/");
  Pick(kMemory, EntryText("   20,000", "RAM B"), "spec/B/");
  // Product 0 of category 0 holds a spec too; the status line must not show it.
  m_store.PickProduct(3, 0);
  EXPECT_EQ(g_iSelIndex[kMemory], 0);
  EXPECT_EQ(DisplayText(IDC_PRODUCT_INFO), "");
  EXPECT_EQ(m_controls.ComboGetCount(IDC_PRODUCT_INFO), 1);
  EXPECT_EQ(DisplayText(IDC_TOTAL), Cp949("합계 : 100000원"));
  m_store.PickProduct(0, -1);  // a combo without a selection
  EXPECT_TRUE(m_store.IsNothingPicked());
  EXPECT_EQ(DisplayText(IDC_TOTAL), Cp949("합계 : 0원"));
}

TEST_F(Totals, ResetShowsNoInputAndKeepsThePicks) {
  Pick(kCpu, EntryText("  100,000", "CPU A"));
  m_store.ResetTotal();
  EXPECT_EQ(DisplayText(IDC_TOTAL), Cp949("입력 없음"));
  EXPECT_EQ(g_iTotal, 0);
  EXPECT_EQ(g_iSelIndex[kCpu], 1);
}

TEST_F(Totals, ACategoryThatLostItsPickAddsNothing) {
  Pick(kCpu, EntryText("  100,000", "CPU A"));
  Pick(kMemory, EntryText("   20,000", "RAM B"));
  // A search of all categories: the total is reset and every category starts without a pick;
  // only category 5 gets one again.
  m_store.ResetTotal();
  for (int c = 0; c < kCategoryCount; ++c) m_store.ClearPick(c);
  EXPECT_EQ(DisplayText(IDC_TOTAL), Cp949("입력 없음"));
  PlaceProduct(5, 0, 1, EntryText("    3,000", "PSU"));
  g_iSelIndex[kPower] = 1;
  g_iSelCate[kPower] = 5;
  g_iSelItem[kPower] = 0;
  m_store.UpdateTotal(5, 1);
  EXPECT_EQ(DisplayText(IDC_TOTAL), Cp949("합계 : 3000원"));
}

TEST_F(Totals, ClearingAPickUpdatesTheTotalOnShow) {
  Pick(kCpu, EntryText("  100,000", "CPU A"));
  Pick(kMemory, EntryText("   20,000", "RAM B"));
  m_store.ClearPick(3);  // a search of category 3 alone begins
  EXPECT_EQ(g_iPrice[kMemory], 0);
  EXPECT_EQ(DisplayText(IDC_TOTAL), Cp949("합계 : 100000원"));
  // Even a pick cleared behind the store's back no longer counts.
  g_iSelIndex[kCpu] = 0;
  m_store.UpdateTotal(3, 0);
  EXPECT_EQ(g_iTotal, 0);
}

TEST_F(Totals, APageWithoutProductsAddsNothing) {
  Pick(kGraphicsCard, EntryText("  100,000", "VGA"));
  m_store.UpdateTotal(2, 0);
  EXPECT_EQ(g_iTotal, 0);
  EXPECT_EQ(g_iSelIndex[kGraphicsCard], 1);
}

TEST_F(Totals, TheSumGoesPastTheIntRangeInFull) {
  for (int c : {0, 1, 2}) Pick(c, EntryText("999999999", "X"));
  EXPECT_EQ(g_iTotal, 2999999997LL);
  EXPECT_EQ(DisplayText(IDC_TOTAL), Cp949("합계 : 2999999997원"));
}

TEST_F(Totals, OptionsSetTheFlags) {
  m_store.SetReportOption(kAutoVendor, 1);
  m_store.SetReportOption(kVendorTable, 1);
  m_store.SetReportOption(kVendorTable, 0);
  m_store.SetReportOption(kReportOptionCount, 1);  // no such option: nothing is written
  EXPECT_EQ(g_bCheckFlag[kVendorTable], 0);
  EXPECT_EQ(g_bCheckFlag[kAutoVendor], 1);
}
