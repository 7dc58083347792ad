// 자동 견적's choice from the shared tables: against a brute force over small catalogues of the
// bundled site's own products under the rules that draw the frames and the table of what a PC
// needs, and the products it must never pick, the picks it keeps and the messages it gives.
#include "quote/auto_pick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <random>
#include <vector>

#include "catalogue/build_needs.h"
#include "catalogue/part_kinds.h"
#include "quote/build_check.h"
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

  // Every row that lists products taken in, or the rows as `rows` says.
  CAutoPickRequest Request(EAutoPickRow rows = EAutoPickRow::In) {
    CAutoPickRequest request;
    request.rows.fill(rows);
    request.listed = Listed();
    return request;
  }
  CAutoPickPlan Plan() { return PlanAutoPick(Request()); }

  CAutoPicks Picks(const CAutoPickRequest& request) {
    CAutoPickPlan plan = PlanAutoPick(request);
    if (auto* refusal = std::get_if<CAutoPickRefusal>(&plan)) {
      ADD_FAILURE() << Utf8FromCp949(refusal->text);
      return {};
    }
    return std::get<CAutoPickDone>(plan).picks;
  }
  CAutoPicks Picks() { return Picks(Request()); }

  CAutoPickRefusal Refusal() { return Refusal(Request()); }
  CAutoPickRefusal Refusal(const CAutoPickRequest& request) {
    CAutoPickPlan plan = PlanAutoPick(request);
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
  List(kCase, 5, Cp949(" 액세서리/나사/"));
  List(kCase, 30, Cp949("케비넷/랙/"));
  const int wholeCase = List(kCase, 39000, kAtxCase);
  List(kMouse, 10, Cp949("기타/마우스 패드/"));
  List(kMouse, 500, Cp949("디지타이저/USB/"));
  const int mouse = List(kMouse, 2200, Cp949("마우스/볼/PS2/"));
  CAutoPicks picks = Picks();
  EXPECT_EQ(picks[4], wholeCase);
  EXPECT_EQ(picks[12], mouse);
  g_bOptionOn[4] = 1;                // the person asked for the case row's list by its filter
  EXPECT_EQ(Picks()[4], wholeCase);  // a whole case there raises no "not the part" note
}

TEST_F(AutoPickTest, AFilteredListOfOtherKindsIsFilledWithItsNoteSaid) {
  g_bOptionOn[4] = 1;  // the case row's filter shows accessories only
  const int screws = List(4, 5, Cp949(" 액세서리/나사/"));
  List(4, 30, Cp949("케비넷/랙/"));
  const CAutoPickPlan plan = PlanAutoPick(Request());
  ASSERT_TRUE(std::holds_alternative<CAutoPickDone>(plan));
  const CAutoPickDone& done = std::get<CAutoPickDone>(plan);
  EXPECT_EQ(done.picks[4], screws);
  EXPECT_FALSE(done.acceptedNotes.empty());
}

TEST_F(AutoPickTest, EveryKindOfTheTableIsLeftInItsRow) {
  for (int c = 0; c < kCategoryCount; ++c)
    for (const std::string& kind : NotThePartKinds(c)) {
      EXPECT_TRUE(IsNotThePart(c, kind + "/x/")) << c;
      EXPECT_TRUE(IsNotThePart(c, " " + kind.substr(0, 2) + " " + kind.substr(2) + "/")) << c;
      EXPECT_FALSE(IsNotThePart(c, "x/" + kind + "/")) << c;  // the kind is the first field
    }
  EXPECT_FALSE(IsNotThePart(kCpu, Cp949("액세서리/")));  // only where the table says so
}

TEST_F(AutoPickTest, ThePicksStayAndTheRestFitsThem) {
  Pick(kMainboard, EntryText(PriceField(142000), "P5B"), kP965Board);
  List(kMemory, 9000, kDdrModule);
  const int ddr2 = List(kMemory, 17000, kDdr2Module);
  const CAutoPicks picks = Picks();
  EXPECT_EQ(picks[kMainboard], 0);  // kept, not picked again
  EXPECT_EQ(picks[kMemory], ddr2);
}

TEST_F(AutoPickTest, ARowWithNothingThatFitsThePickSaysWhich) {
  Pick(kMainboard, EntryText(PriceField(142000), "P5B"), kP965Board);
  List(kMemory, 9000, kDdrModule);
  List(kHardDisk, 48000, Cp949("HDD(PC용)/"));
  const CAutoPickRefusal refusal = Refusal();
  EXPECT_EQ(refusal.text, Cp949("메모리 : 고른 메인보드에 맞는 제품이 없습니다"));
  EXPECT_EQ(refusal.detail.rfind(Cp949("메모리 종류가 맞지 않습니다\n"), 0), 0u);  // the rule first
}

TEST_F(AutoPickTest, PicksThatConflictAreNamedWithTheRule) {
  PlaceProduct(0, 0, 1, EntryText(PriceField(90000), "cpu"), Cp949("AMD(소켓AM2)/64비트/"));
  m_store.PickProduct(0, 1);
  Pick(kMainboard, EntryText(PriceField(142000), "P5B"), kP965Board);
  List(kMemory, 17000, kDdr2Module);
  const CAutoPickRefusal refusal = Refusal();
  EXPECT_EQ(refusal.text, Cp949("고른 제품이 서로 맞지 않습니다 : CPU / 메인보드"));
  EXPECT_EQ(refusal.detail, Cp949("소켓이 맞지 않습니다 : AMD(소켓AM2) / 인텔(소켓775)"));
}

TEST_F(AutoPickTest, NothingToFillIsSaid) {
  EXPECT_EQ(Refusal().text, Cp949("자동 견적으로 채울 줄이 없습니다"));
  List(3, 9000, kDdrModule);
  EXPECT_EQ(Refusal(Request(EAutoPickRow::Out)).text,  // no row asked for
            Cp949("자동 견적으로 채울 줄이 없습니다"));
}

TEST_F(AutoPickTest, ARowWithOnlyUnpricedProductsOrAccessoriesCannotBeFilled) {
  List(kLcdMonitor, -1, Cp949("15인치/"));
  EXPECT_EQ(Refusal().text, Cp949("LCD모니터 : 고를 수 있는 제품이 없습니다"));
  ResetSearchState();
  m_controls.ComboResetContent(g_iProductComboID[kLcdMonitor]);
  List(kMouse, 10, Cp949("기타/마우스 패드/"));
  EXPECT_EQ(Refusal().text, Cp949("마우스 : 고를 수 있는 제품이 없습니다"));
}

const CSiteCatalogue& Catalogue() {
  static const CSiteCatalogue catalogue(1);
  return catalogue;
}

CProductText ProductAt(int c, int position) {
  return ProductText(g_iEntryCate[c][position], g_iEntryItem[c][position]);
}

// What two products raise, as the picks would show it.
struct CPairFindings {
  bool conflict = false;
  bool note = false;
};
// With `cardInBuild`, the graphics row holds a card (an empty text stands for it) so that the
// rules its pick makes moot (the board's own output against the monitor) are left out, as the
// build would leave them; only what the two products raise between them is counted.
constexpr int kGraphicsRow = 2;
CPairFindings FindingsOf(int c1, const CProductText& first, int c2, const CProductText& second,
                         bool cardInBuild = false) {
  CPickedSpecs specs{};
  if (cardInBuild) specs[kGraphicsRow] = CProductText{};
  specs[c1] = first;
  specs[c2] = second;
  CPairFindings found;
  for (const CCompatibilityFinding& finding : CheckCompatibility(specs)) {
    if (finding.firstCategory == finding.secondCategory) continue;  // a remark on one product
    const bool between = (finding.firstCategory == c1 && finding.secondCategory == c2) ||
                         (finding.firstCategory == c2 && finding.secondCategory == c1);
    if (!between) continue;
    (finding.kind == ERuleKind::Conflict ? found.conflict : found.note) = true;
  }
  return found;
}

bool Conflict(int c1, const CProductText& first, int c2, const CProductText& second) {
  return FindingsOf(c1, first, c2, second).conflict;
}

bool HasOwnNote(int c, const CProductText& product) {
  CPickedSpecs specs{};
  specs[c] = product;
  return !CheckCompatibility(specs).empty();
}

// One way to fill a row in the brute force: a product at its position, the person's pick, or
// nothing (position 0).
struct COption {
  int position = 0;
  int price = 0;
  std::optional<CProductText> product;
  CNeedFacts facts;
  bool ownNote = false;
};

struct CExpected {
  CAutoPicks picks{};
  long long total = 0;
  bool withNotes = false;
};

// The least total of every build that the request and the picks allow, then the smallest
// positions row by row (nothing before a product), every combination tried: a row taken in
// holds a product, a row left out or without a list holds none, and a row left to the build's
// needs holds a product exactly when the build without it lacks that part. A product may fill a
// row when it has a price, meets the row's minimum and, a CPU, comes with its cooler. No two
// parts conflict; a build without notes (between two parts not both picked by the person, or of
// a product on its own) wins over any with notes. Nothing when no build is allowed.
std::optional<CExpected> BruteForce(const CAutoPickRequest& request,
                                    const std::array<std::vector<int>, kCategoryCount>& prices) {
  std::array<std::vector<COption>, kCategoryCount> options;
  std::array<bool, kCategoryCount> fixed{};
  for (int c = 0; c < kCategoryCount; ++c) {
    if (g_iSelIndex[c] > 0) {
      const CProductText pick = ProductText(g_iSelCate[c], g_iSelItem[c]);
      options[c].push_back({g_iSelIndex[c], g_iPrice[c], pick, NeedFacts(c, pick)});
      fixed[c] = true;
      continue;
    }
    const bool fillable = request.listed[c] > 0 && request.rows[c] != EAutoPickRow::Out;
    if (!fillable || request.rows[c] == EAutoPickRow::Needed) options[c].push_back({});
    if (!fillable) continue;
    for (int position = 1; position <= request.listed[c]; ++position) {
      const CProductText product = ProductAt(c, position);
      if (prices[c][position - 1] < 0 || !MeetsMinimum(c, product.spec, request.minimum[c]))
        continue;
      if (c == 4 && !CaseMeetsPowerMinimum(product.spec, request.minimum[5])) continue;
      if (c == 0 && product.spec.find(Cp949("쿨러 별매")) != std::string_view::npos) continue;
      options[c].push_back({position, prices[c][position - 1], product, NeedFacts(c, product),
                            HasOwnNote(c, product)});
    }
    if (options[c].empty()) return std::nullopt;
  }
  // findings[card in the build][c1][c2][a * options of c2 + b], c1 < c2
  using CPairTable =
      std::array<std::array<std::vector<CPairFindings>, kCategoryCount>, kCategoryCount>;
  std::array<CPairTable, 2> findingsBy;
  for (const bool card : {false, true})
    for (int c1 = 0; c1 < kCategoryCount; ++c1)
      for (int c2 = c1 + 1; c2 < kCategoryCount; ++c2)
        for (const COption& a : options[c1])
          for (const COption& b : options[c2])
            findingsBy[card][c1][c2].push_back(
                a.product && b.product ? FindingsOf(c1, *a.product, c2, *b.product, card)
                                       : CPairFindings{});
  std::optional<CExpected> best, bestWithoutNotes;
  std::array<size_t, kCategoryCount> at{};
  for (;;) {
    bool allowed = true, notes = false;
    CExpected build;
    CBuildFacts facts;
    const CPairTable& findings =
        findingsBy[options[kGraphicsRow][at[kGraphicsRow]].product.has_value()];
    for (int c = 0; c < kCategoryCount && allowed; ++c) {
      const COption& option = options[c][at[c]];
      build.total += option.price;
      if (!fixed[c]) build.picks[c] = option.position;
      if (option.product) facts[c] = option.facts;
      notes = notes || (!fixed[c] && option.ownNote);
      for (int c2 = c + 1; c2 < kCategoryCount && allowed; ++c2) {
        const CPairFindings& pair = findings[c][c2][at[c] * options[c2].size() + at[c2]];
        allowed = !pair.conflict;
        notes = notes || (pair.note && !(fixed[c] && fixed[c2]));
      }
    }
    for (int c = 0; c < kCategoryCount && allowed; ++c) {
      if (fixed[c] || request.rows[c] != EAutoPickRow::Needed || request.listed[c] == 0) continue;
      CBuildFacts without = facts;
      without[c].reset();
      allowed = facts[c].has_value() == Lacks(without, c);
    }
    auto better = [&build](const std::optional<CExpected>& than) {
      return !than || build.total < than->total ||
             (build.total == than->total && build.picks < than->picks);
    };
    if (allowed && better(best)) best = build;
    if (allowed && !notes && better(bestWithoutNotes)) bestWithoutNotes = build;
    int c = 0;
    while (c < kCategoryCount && ++at[c] == options[c].size()) at[c++] = 0;
    if (c == kCategoryCount) break;
  }
  if (bestWithoutNotes) return bestWithoutNotes;
  if (best) best->withNotes = true;
  return best;
}

// The products of a category whose needs' facts say something (a board with its CPU or its
// own output, a case with power, a keyboard set, a DVI-only monitor, a CPU without cooler).
const std::vector<int>& TellingProducts(int c) {
  static const std::array<std::vector<int>, kCategoryCount> telling = [] {
    std::array<std::vector<int>, kCategoryCount> built;
    for (int category = 0; category < kCategoryCount; ++category)
      for (int index : Catalogue().CategoryProducts(category)) {
        const CSiteProduct& product = Catalogue().Products()[index];
        const CNeedFacts facts = NeedFacts(category, {product.name, product.spec});
        if (facts.carriesCpu || facts.bringsPower || facts.output != EBoardOutput::None ||
            facts.digitalOnly || facts.keyboardSet || facts.withoutCooler)
          built[category].push_back(index);
      }
    return built;
  }();
  return telling[c];
}

// Builds from nothing and around picks, with rows taken in, left out and left to the needs,
// and minimums, over small lists of the site's products; some lists longer than the few
// cheapest products the first search looks at.
TEST_F(AutoPickTest, EqualsBruteForceWithTheNeedsOfAWorkingPc) {
  std::mt19937 random(2007);
  auto draw = [&random](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  int solved = 0, refused = 0, withNotes = 0, longLists = 0, leftEmpty = 0;
  for (int round = 0; round < 400; ++round) {
    ResetSearchState();
    for (int c = 0; c < kCategoryCount; ++c) m_controls.ComboResetContent(g_iProductComboID[c]);
    const bool longRound = round % 5 == 0;
    CAutoPickRequest request;
    std::array<std::vector<int>, kCategoryCount> prices;
    long long combinations = 1;
    for (int c = 0; c < kCategoryCount; ++c) {
      if (draw(0, 2) == 0) continue;
      const int mode = draw(0, 9);
      request.rows[c] = mode < 7   ? EAutoPickRow::Needed
                        : mode < 9 ? EAutoPickRow::In
                                   : EAutoPickRow::Out;
      const int count = longRound && combinations * 21 <= 30000 ? draw(9, 20)
                        : combinations * 4 <= 30000             ? draw(1, 3)
                                                                : 1;
      for (int k = 0; k < count; ++k) {
        const std::vector<int>& from = draw(0, 1) == 0 && !TellingProducts(c).empty()
                                           ? TellingProducts(c)
                                           : Catalogue().CategoryProducts(c);
        const CSiteProduct& product =
            Catalogue().Products()[from[draw(0, static_cast<int>(from.size()) - 1)]];
        if (IsNotThePart(c, product.spec)) continue;
        const int price = draw(0, 8) == 0 ? -1 : draw(1, longRound ? 40 : 6) * 5000;
        List(c, price, product.spec, product.name);
        prices[c].push_back(price);
      }
      if (prices[c].empty()) continue;
      request.listed[c] = static_cast<int>(prices[c].size());
      if (HasMinimum(c) && draw(0, 3) == 0) {
        const int position = draw(1, request.listed[c]);
        request.minimum[c] = MinimumFact(c, ProductAt(c, position).spec).value_or(1);
      }
      if (draw(0, 4) == 0) {  // the person's pick
        m_store.PickProduct(c, draw(1, static_cast<int>(prices[c].size())));
        continue;
      }
      combinations *= static_cast<long long>(prices[c].size()) + 1;
      longLists += prices[c].size() > 8;
    }
    const std::optional<CExpected> expected = BruteForce(request, prices);
    const CAutoPickPlan plan = PlanAutoPick(request);
    if (!expected) {
      EXPECT_TRUE(std::holds_alternative<CAutoPickRefusal>(plan)) << "round " << round;
      ++refused;
      continue;
    }
    if (expected->picks == CAutoPicks{}) {
      if (const auto* done = std::get_if<CAutoPickDone>(&plan)) {
        EXPECT_EQ(done->picks, CAutoPicks{});
      }
      continue;  // nothing to fill: a word or nothing at all
    }
    ASSERT_TRUE(std::holds_alternative<CAutoPickDone>(plan))
        << "round " << round << ": " << Utf8FromCp949(std::get<CAutoPickRefusal>(plan).text);
    const CAutoPickDone& done = std::get<CAutoPickDone>(plan);
    EXPECT_EQ(done.picks, expected->picks) << "round " << round;
    EXPECT_EQ(done.total, expected->total) << "round " << round;
    EXPECT_EQ(!done.acceptedNotes.empty(), expected->withNotes) << "round " << round;
    for (int c = 0; c < kCategoryCount; ++c)
      leftEmpty += request.listed[c] > 0 && g_iSelIndex[c] == 0 &&
                   request.rows[c] == EAutoPickRow::Needed && done.picks[c] == 0;
    withNotes += expected->withNotes;
    ++solved;
  }
  EXPECT_GT(solved, 150);
  EXPECT_GT(refused, 10);
  EXPECT_GT(withNotes, 3);
  EXPECT_GT(longLists, 40);
  EXPECT_GT(leftEmpty, 100);  // rows the picks or the other rows made unneeded
}

}  // namespace

namespace {

TEST_F(AutoPickTest, ABuildDearerThanTheBudgetChangesNothingAndSaysByHowMuch) {
  Pick(1, EntryText(PriceField(142000), "P5B"), kP965Board);
  List(3, 17000, kDdr2Module);
  CAutoPickRequest request = Request();
  request.budget = 150000;
  const CAutoPickRefusal refusal = Refusal(request);
  EXPECT_EQ(refusal.text, Cp949("예산을 9000원 넘습니다"));
  EXPECT_NE(refusal.detail.find(Cp949("159000원")), std::string::npos);
  request.budget = 159000;
  EXPECT_EQ(Picks(request)[3], 1);
}

TEST_F(AutoPickTest, AMinimumLeavesTheProductsBelowItAndThoseThatDoNotSay) {
  List(3, 9000, Cp949("DDR2/PC용/512MB/PC2-5300/DIMM/"));
  List(3, 12000, Cp949("DDR2/PC용/PC2-5300/DIMM/"));  // its size unsaid
  const int gigabyte = List(3, 17000, kDdr2Module);
  CAutoPickRequest request = Request();
  request.minimum[3] = 1024;
  EXPECT_EQ(Picks(request)[3], gigabyte);
  request.minimum[3] = 4096;
  EXPECT_EQ(Refusal(request).text, Cp949("메모리 : 고를 수 있는 제품이 없습니다"));
}

TEST_F(AutoPickTest, ACpuBoardPickedNeedsNoCpuAndAForcedOneSaysWhy) {
  Pick(1, EntryText(PriceField(98000), Cp949("인텔 D201GLY (셀러론 215 내장)")),
       Cp949("기타/SiS 662/Mini-iTX/D-SUB/DDR2/"));
  List(0, 60000, Cp949("AMD(소켓AM2)/64(32)비트/듀얼코어/정품 박스/"));
  List(3, 17000, kDdr2Module);
  const CAutoPicks needed = Picks(Request(EAutoPickRow::Needed));
  EXPECT_EQ(needed[0], 0);
  EXPECT_EQ(needed[3], 1);
  const CAutoPickRefusal refusal = Refusal();
  EXPECT_EQ(refusal.text, Cp949("CPU : 고른 메인보드에 CPU가 달려 있어 따로 고를 CPU가 없습니다"));
}

// The builds a builder found that do not boot or do not close: with one part picked, 자동 견적
// fills the rows around it from the whole of the bundled catalogue at its prices, and never
// makes a build that raises a conflict, though each row lists products that would (in the
// rows of processors, supplies and cards, cheaper ones).
TEST_F(AutoPickTest, NeverMakesABuildThatABuilderFoundNotToWork) {
  struct {
    int picked;
    const char* nameHolds;  // the picked product, by a word of its name
    std::vector<int> fill;  // the rows 자동 견적 fills
    bool cheaperConflicts;  // whether a cheaper product than the one chosen would conflict
  } builds[] = {
      {1, "L1N64-SLI WS", {0}, true},  // the Quad FX board: no Opteron
      {1, "KFN5-D SLI", {0}, true},    // an Opteron board: no FX-72
      {1, "SE7520BD2", {0}, true},     // E7520: no Prestonia, no Xeon MP
      {1, "X6DAE-G", {0}, true},       // E7525
      {4, "IC-1U", {5}, true},         // a 1U case: no desktop supply, no 2U one
      {4, "SC825 2U", {5}, true},      // a 2U case with its own supply
      {13, "3007WFP", {2}, true},      // DVI only: no analogue-only card
      {13, "305T", {1}, true},         // no card in the build: the board's own output
      {4, "K100", {1}, false},         // Micro-ATX cases: no ATX board
      {4, "SG01", {1}, false},        {4, "로우프로파일 L2", {1}, false},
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
    m_store.PickProduct(build.picked, List(build.picked, Catalogue().LowestPrice(*pick, 0),
                                           pick->spec, pick->name));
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
      const int chosenPrice =
          EntryTextPrice(g_strEntryText[g_iEntryCate[c][picks[c]]][g_iEntryItem[c][picks[c]]]);
      for (int position = 1; position < m_controls.ComboGetCount(g_iProductComboID[c]);
           ++position) {
        const std::string& entry =
            g_strEntryText[g_iEntryCate[c][position]][g_iEntryItem[c][position]];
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
