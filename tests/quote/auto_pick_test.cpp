// 자동 견적's choice from the shared tables: against a brute force over small catalogues of the
// bundled site's own products under the rules that draw the frames, and the products it must
// never pick, the picks it keeps and the messages it gives.
#include "quote/auto_pick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <random>
#include <vector>

#include "catalogue/part_kinds.h"
#include "quote/compatibility.h"
#include "quote/entry_price.h"
#include "site/site_catalogue.h"
#include "tests/quote/quote_fixture.h"

namespace {

// A price field as the list shows it: right-aligned in nine bytes, a comma per three digits.
std::string PriceField(int price) {
  std::string digits = std::to_string(price), grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return std::string(9 - std::min<size_t>(9, grouped.size()), ' ') + grouped;
}

class AutoPickTest : public QuoteStoreTest {
 protected:
  // Lists a product at the next position of row c; `price` below 0 lists it as "가격 예정".
  int List(int c, int price, const std::string& spec, const std::string& name = "P") {
    const int position = std::max(1, m_controls.ComboGetCount(g_iProductComboID[c]));
    const std::string field = price < 0 ? Cp949("가격 예정") : PriceField(price);
    PlaceProduct(c, position - 1, position, EntryText(field, name), spec);
    return position;
  }

  std::array<int, kCategoryCount> Listed() {
    std::array<int, kCategoryCount> listed{};
    for (int c = 0; c < kCategoryCount; ++c)
      listed[c] = std::max(0, m_controls.ComboGetCount(g_iProductComboID[c]) - 1);
    return listed;
  }

  // The rows that list products and have no pick.
  CAutoPickPlan Plan() {
    std::array<bool, kCategoryCount> fill{};
    const std::array<int, kCategoryCount> listed = Listed();
    for (int c = 0; c < kCategoryCount; ++c) fill[c] = listed[c] > 0 && g_iSelIndex[c] <= 0;
    return PlanAutoPick(fill, listed);
  }

  CAutoPicks Picks() {
    CAutoPickPlan plan = Plan();
    if (auto* refusal = std::get_if<CAutoPickRefusal>(&plan)) {
      ADD_FAILURE() << Utf8FromCp949(refusal->text);
      return {};
    }
    return std::get<CAutoPicks>(plan);
  }

  CAutoPickRefusal Refusal() {
    CAutoPickPlan plan = Plan();
    if (auto* refusal = std::get_if<CAutoPickRefusal>(&plan)) return *refusal;
    ADD_FAILURE() << "picks where a refusal was due";
    return {};
  }
};

const std::string kAtxCase = Cp949("PC케이스(ATX)/미들타워/파워 미포함/표준-ATX/");
const std::string kP965Board = Cp949("인텔(소켓775)/인텔 P965/일반-ATX/그래픽 미내장/DDR2/");
const std::string kDdrModule = Cp949("DDR/PC용/512MB/PC3200/DIMM/");
const std::string kDdr2Module = Cp949("DDR2/PC용/1GB/PC2-5300/DIMM/");

TEST_F(AutoPickTest, ProductsWithoutAPriceAreNeverPicked) {
  const int c = 7;
  List(c, -1, Cp949("HDD(PC용)/S-ATA2/80GB/"));
  PlaceProduct(c, 1, 2, EntryText(std::string(9, ' '), "blank"), Cp949("HDD(PC용)/"));
  PlaceProduct(c, 2, 3, EntryText(Cp949("천만원 대"), "dear"), Cp949("HDD(PC용)/"));
  const int priced = List(c, 48000, Cp949("HDD(PC용)/S-ATA2/160GB/"));
  EXPECT_EQ(Picks()[c], priced);
}

TEST_F(AutoPickTest, OtherKindsThanThePartAreLeftUnlessTheRowIsFiltered) {
  List(4, 5, Cp949(" 액세서리/나사/"));
  List(4, 30, Cp949("케비넷/랙/"));
  const int wholeCase = List(4, 39000, kAtxCase);
  List(12, 10, Cp949("기타/마우스 패드/"));
  List(12, 500, Cp949("디지타이저/USB/"));
  const int mouse = List(12, 2200, Cp949("마우스/볼/PS2/"));
  CAutoPicks picks = Picks();
  EXPECT_EQ(picks[4], wholeCase);
  EXPECT_EQ(picks[12], mouse);
  g_bOptionOn[4] = 1;  // the person asked for the case row's list by its filter
  EXPECT_EQ(Picks()[4], 1);
}

TEST_F(AutoPickTest, EveryKindOfTheTableIsLeftInItsRow) {
  for (int c = 0; c < kCategoryCount; ++c)
    for (const std::string& kind : NotThePartKinds(c)) {
      EXPECT_TRUE(IsNotThePart(c, kind + "/x/")) << c;
      EXPECT_TRUE(IsNotThePart(c, " " + kind.substr(0, 2) + " " + kind.substr(2) + "/")) << c;
      EXPECT_FALSE(IsNotThePart(c, "x/" + kind + "/")) << c;  // the kind is the first field
    }
  EXPECT_FALSE(IsNotThePart(0, Cp949("액세서리/")));  // only where the table says so
}

TEST_F(AutoPickTest, ThePicksStayAndTheRestFitsThem) {
  Pick(1, EntryText(PriceField(142000), "P5B"), kP965Board);
  List(3, 9000, kDdrModule);
  const int ddr2 = List(3, 17000, kDdr2Module);
  const CAutoPicks picks = Picks();
  EXPECT_EQ(picks[1], 0);  // kept, not picked again
  EXPECT_EQ(picks[3], ddr2);
}

TEST_F(AutoPickTest, ARowWithNothingThatFitsThePickSaysWhich) {
  Pick(1, EntryText(PriceField(142000), "P5B"), kP965Board);
  List(3, 9000, kDdrModule);
  List(7, 48000, Cp949("HDD(PC용)/"));
  const CAutoPickRefusal refusal = Refusal();
  EXPECT_EQ(refusal.text, Cp949("메모리 : 고른 메인보드에 맞는 제품이 없습니다"));
  EXPECT_FALSE(refusal.detail.empty());
}

TEST_F(AutoPickTest, PicksThatConflictAreNamedWithTheRule) {
  PlaceProduct(0, 0, 1, EntryText(PriceField(90000), "cpu"), Cp949("AMD(소켓AM2)/64비트/"));
  m_store.PickProduct(0, 1);
  Pick(1, EntryText(PriceField(142000), "P5B"), kP965Board);
  List(3, 17000, kDdr2Module);
  const CAutoPickRefusal refusal = Refusal();
  EXPECT_EQ(refusal.text, Cp949("고른 제품이 서로 맞지 않습니다 : CPU / 메인보드"));
  EXPECT_EQ(refusal.detail, Cp949("소켓이 맞지 않습니다 : AMD(소켓AM2) / 인텔(소켓775)"));
}

TEST_F(AutoPickTest, NothingToFillIsSaid) {
  EXPECT_EQ(Refusal().text, Cp949("자동 견적으로 채울 줄이 없습니다"));
  List(3, 9000, kDdrModule);
  PlanAutoPick({}, Listed());  // no row asked for
  EXPECT_EQ(std::get<CAutoPickRefusal>(PlanAutoPick({}, Listed())).text,
            Cp949("자동 견적으로 채울 줄이 없습니다"));
}

TEST_F(AutoPickTest, ARowWithOnlyUnpricedProductsOrAccessoriesCannotBeFilled) {
  List(13, -1, Cp949("15인치/"));
  EXPECT_EQ(Refusal().text, Cp949("LCD모니터 : 고를 수 있는 제품이 없습니다"));
  ResetSearchState();
  m_controls.ComboResetContent(g_iProductComboID[13]);
  List(12, 10, Cp949("기타/마우스 패드/"));
  EXPECT_EQ(Refusal().text, Cp949("마우스 : 고를 수 있는 제품이 없습니다"));
}

const CSiteCatalogue& Catalogue() {
  static const CSiteCatalogue catalogue(1);
  return catalogue;
}

// The rows the rules tie together, and one they leave alone.
constexpr int kRuledRows[] = {0, 1, 2, 3, 4, 5, 9, 10};

CProductText ProductAt(int c, int position) {
  return ProductText(g_iEntryCate[c][position], g_iEntryItem[c][position]);
}

// Whether products of two rows raise a conflict (notes allowed), as the picks would show it.
bool Conflict(int c1, const CProductText& first, int c2, const CProductText& second) {
  CPickedSpecs specs{};
  specs[c1] = first;
  specs[c2] = second;
  for (const CCompatibilityFinding& finding : CheckCompatibility(specs))
    if (finding.kind == ERuleKind::Conflict) return true;
  return false;
}

// The least total of the listed products under the rules' conflicts, then the smallest
// positions row by row; unpriced products left out, the picks kept. Every combination of the
// rows' products is tried, with the conflicts of every two products read beforehand. Nothing
// when no build fits.
std::optional<CAutoPicks> BruteForce(const std::vector<int>& rows,
                                     const std::array<std::vector<int>, kCategoryCount>& prices) {
  struct CRow {
    int c;
    std::vector<int> positions;  // 0 for a pick
    std::vector<int> prices;
    std::vector<CProductText> products;
  };
  std::vector<CRow> all;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (g_iSelIndex[c] > 0) {
      all.push_back({c, {0}, {g_iPrice[c]}, {ProductText(g_iSelCate[c], g_iSelItem[c])}});
    } else if (std::find(rows.begin(), rows.end(), c) != rows.end()) {
      CRow row{c, {}, {}, {}};
      for (int position = 1; position <= static_cast<int>(prices[c].size()); ++position) {
        if (prices[c][position - 1] < 0) continue;
        row.positions.push_back(position);
        row.prices.push_back(prices[c][position - 1]);
        row.products.push_back(ProductAt(c, position));
      }
      if (row.positions.empty()) return std::nullopt;
      all.push_back(row);
    }
  }
  const size_t n = all.size();
  // conflicts[i][j][a * size of j + b], i < j
  std::vector<std::vector<std::vector<bool>>> conflicts(n, std::vector<std::vector<bool>>(n));
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      for (const CProductText& a : all[i].products)
        for (const CProductText& b : all[j].products)
          conflicts[i][j].push_back(Conflict(all[i].c, a, all[j].c, b));
  CAutoPicks best{};
  long long bestTotal = LLONG_MAX;
  bool found = false;
  std::vector<size_t> at(n, 0);
  for (;;) {
    bool fits = true;
    long long total = 0;
    CAutoPicks picks{};
    for (size_t i = 0; i < n && fits; ++i) {
      total += all[i].prices[at[i]];
      picks[all[i].c] = all[i].positions[at[i]];
      for (size_t j = i + 1; j < n && fits; ++j)
        fits = !conflicts[i][j][at[i] * all[j].products.size() + at[j]];
    }
    if (fits && (total < bestTotal || (total == bestTotal && picks < best))) {
      best = picks;
      bestTotal = total;
      found = true;
    }
    size_t k = 0;
    while (k < n && ++at[k] == all[k].positions.size()) at[k++] = 0;
    if (k == n) break;
  }
  if (!found) return std::nullopt;
  return best;
}

// Small lists, and lists longer than the few cheapest products the first search looks at.
TEST_F(AutoPickTest, EqualsBruteForceOverCataloguesOfTheSitesProducts) {
  std::mt19937 random(2007);
  auto draw = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  int solved = 0, refused = 0, longLists = 0;
  for (int round = 0; round < 300; ++round) {
    ResetSearchState();
    for (int c = 0; c < kCategoryCount; ++c) m_controls.ComboResetContent(g_iProductComboID[c]);
    const bool longRound = round % 4 == 0;
    std::vector<int> rows;
    std::array<std::vector<int>, kCategoryCount> prices;
    long long combinations = 1;
    for (int c : kRuledRows) {
      if (draw(0, 3) == 0) continue;
      const std::vector<int>& products = Catalogue().CategoryProducts(c);
      // At most some 20,000 builds to try.
      const int count = longRound && combinations * 20 <= 20000 ? draw(9, 20)
                        : combinations * 3 <= 20000         ? draw(1, 3)
                                                            : 1;
      for (int k = 0; k < count; ++k) {
        const CSiteProduct& product = Catalogue().Products()[products[draw(0, products.size() - 1)]];
        if (IsNotThePart(c, product.spec)) continue;
        const int price = draw(0, 6) == 0 ? -1 : draw(1, longRound ? 40 : 4) * 5000;
        List(c, price, product.spec, product.name);
        prices[c].push_back(price);
      }
      if (prices[c].empty()) continue;
      if (draw(0, 4) == 0) {  // the person's pick
        m_store.PickProduct(c, draw(1, static_cast<int>(prices[c].size())));
        continue;
      }
      rows.push_back(c);
      combinations *= static_cast<long long>(prices[c].size());
      longLists += prices[c].size() > 8;
    }
    if (rows.empty()) continue;
    const std::optional<CAutoPicks> expected = BruteForce(rows, prices);
    const CAutoPickPlan plan = Plan();
    if (!expected) {
      EXPECT_TRUE(std::holds_alternative<CAutoPickRefusal>(plan)) << "round " << round;
      ++refused;
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<CAutoPicks>(plan)) << "round " << round << ": "
        << Utf8FromCp949(std::get<CAutoPickRefusal>(plan).text);
    const CAutoPicks& picks = std::get<CAutoPicks>(plan);
    for (int c : rows) EXPECT_EQ(picks[c], (*expected)[c]) << "round " << round << " row " << c;
    ++solved;
  }
  EXPECT_GT(solved, 120);
  EXPECT_GT(refused, 10);
  EXPECT_GT(longLists, 70);
}

// The builds a builder found that do not boot or do not close: with one part picked, 자동 견적
// fills the rows around it from the whole of the bundled catalogue at its prices, and never
// makes a build that raises a conflict, though each row lists products that would (in the
// rows of processors, supplies and cards, cheaper ones).
TEST_F(AutoPickTest, NeverMakesABuildThatABuilderFoundNotToWork) {
  struct {
    int picked;
    const char* nameHolds;    // the picked product, by a word of its name
    std::vector<int> fill;    // the rows 자동 견적 fills
    bool cheaperConflicts;    // whether a cheaper product than the one chosen would conflict
  } builds[] = {
      {1, "L1N64-SLI WS", {0}, true},   // the Quad FX board: no Opteron
      {1, "KFN5-D SLI", {0}, true},     // an Opteron board: no FX-72
      {1, "SE7520BD2", {0}, true},      // E7520: no Prestonia, no Xeon MP
      {1, "X6DAE-G", {0}, true},        // E7525
      {4, "IC-1U", {5}, true},          // a 1U case: no desktop supply, no 2U one
      {4, "SC825 2U", {5}, true},       // a 2U case with its own supply
      {13, "3007WFP", {2}, true},       // DVI only: no analogue-only card
      {13, "305T", {1}, true},          // no card in the build: the board's own output
      {4, "K100", {1}, false},          // Micro-ATX cases: no ATX board
      {4, "SG01", {1}, false},
      {4, "로우프로파일 L2", {1}, false},
      {4, "미니 M30", {1}, false},
  };
  for (const auto& build : builds) {
    SCOPED_TRACE(build.nameHolds);
    ResetSearchState();
    for (int c = 0; c < kCategoryCount; ++c) m_controls.ComboResetContent(g_iProductComboID[c]);
    const CSiteProduct* pick = nullptr;
    for (int i : Catalogue().CategoryProducts(build.picked))
      if (!pick && Catalogue().Products()[i].name.find(Cp949(build.nameHolds)) != std::string::npos)
        pick = &Catalogue().Products()[i];
    ASSERT_NE(pick, nullptr);
    m_store.PickProduct(build.picked, List(build.picked, Catalogue().LowestPrice(*pick, 0), pick->spec, pick->name));
    const CProductText picked = ProductText(g_iSelCate[build.picked], g_iSelItem[build.picked]);
    for (int c : build.fill)
      for (int i : Catalogue().CategoryProducts(c)) {
        const CSiteProduct& product = Catalogue().Products()[i];
        const int price = Catalogue().LowestPrice(product, 0);
        List(c, price > 0 ? price : -1, product.spec, product.name);
      }
    const CAutoPicks picks = Picks();
    for (int c : build.fill) {
      ASSERT_GT(picks[c], 0);
      // A product of the row conflicts with the pick: the rules had something to keep out.
      bool conflicts = false;
      const int chosenPrice = EntryTextPrice(g_strEntryText[g_iEntryCate[c][picks[c]]][g_iEntryItem[c][picks[c]]]);
      for (int position = 1; position < m_controls.ComboGetCount(g_iProductComboID[c]); ++position) {
        const std::string& entry = g_strEntryText[g_iEntryCate[c][position]][g_iEntryItem[c][position]];
        if (!HoldsPrice(PriceFieldOf(entry))) continue;
        if (build.cheaperConflicts && EntryTextPrice(entry) >= chosenPrice) continue;
        conflicts = conflicts || Conflict(build.picked, picked, c, ProductAt(c, position));
      }
      EXPECT_TRUE(conflicts) << c;
      m_store.PickProduct(c, picks[c]);
    }
    for (const CCompatibilityFinding& finding : CheckCompatibility(PickedSpecs()))
      EXPECT_NE(finding.kind, ERuleKind::Conflict) << Utf8FromCp949(finding.text);
  }
}

}  // namespace
