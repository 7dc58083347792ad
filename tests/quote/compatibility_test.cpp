// The compatibility check of the picks: which products it reads, and that it changes nothing.
#include <string>
#include <vector>

#include "quote/compatibility.h"
#include "res/resource.h"
#include "tests/quote/quote_fixture.h"

namespace {

using CompatibilityTest = QuoteStoreTest;

struct CFound {
  ERuleKind kind;
  int first, second;
  bool operator==(const CFound&) const = default;
};

std::vector<CFound> Found() {
  std::vector<CFound> found;
  for (const CCompatibilityFinding& finding : CheckCompatibility(PickedSpecs()))
    found.push_back({finding.kind, finding.firstCategory, finding.secondCategory});
  return found;
}

TEST_F(CompatibilityTest, ReadsThePickedProductsOnlyAndChangesNothing) {
  const std::string entry = EntryText("  100,000", "x");
  PlaceProduct(0, 5, 1, entry, Cp949("AMD(소켓AM2)/64(32)비트/"));
  PlaceProduct(0, 6, 2, entry, Cp949("인텔(소켓775)/64(32)비트/"));
  PlaceProduct(1, 0, 1, entry, Cp949("인텔(소켓775)/인텔 P965/"));
  PlaceProduct(3, 0, 1, entry, Cp949("DDR2/노트북용/1GB/"));
  PlaceProduct(4, 0, 1, entry, Cp949("PC케이스(ATX)/슬림형(일반)/파워 포함/TFX/"));
  PlaceProduct(5, 0, 1, entry, Cp949("ATX 파워/120mm/"));
  for (int c : {0, 1, 3, 4, 5}) m_store.PickProduct(c, 1);
  const std::vector<CFound> all = {{ERuleKind::Conflict, 0, 1},
                                   {ERuleKind::Conflict, 1, 3},
                                   {ERuleKind::Conflict, 4, 5},
                                   {ERuleKind::Note, 4, 5}};
  EXPECT_EQ(Found(), all);

  m_store.PickProduct(0, 2);  // the product shown at position 2 fits the board
  const int total = g_iTotal;
  const std::string shownTotal = DisplayText(IDC_TOTAL);
  EXPECT_EQ(Found(), std::vector<CFound>(all.begin() + 1, all.end()));
  EXPECT_EQ(g_iTotal, total);
  EXPECT_EQ(DisplayText(IDC_TOTAL), shownTotal);
  EXPECT_EQ(g_iSelIndex[0], 2);

  m_store.PickProduct(1, 0);  // no board: nothing to fit the CPU or the memory to
  m_store.ClearPick(5);
  EXPECT_EQ(Found(), std::vector<CFound>{});
}

}  // namespace
