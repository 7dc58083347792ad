// The compatibility check of the picks: which products it reads, and that it changes nothing.
#include <string>
#include <tuple>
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
  EXPECT_EQ(g_iSelIndex[kCpu], 2);

  m_store.PickProduct(1, 0);  // no board: nothing to fit the CPU or the memory to
  m_store.ClearPick(5);
  EXPECT_EQ(Found(), std::vector<CFound>{});
}

// Findings of picks given by their texts: "conflict 0 1 TEXT" or "note 4 4 TEXT", UTF-8.
std::vector<std::string> Findings(
    const std::vector<std::tuple<int, const char*, const char*>>& picks) {
  std::array<std::string, kCategoryCount> names, specs;
  CPickedSpecs picked{};
  for (const auto& [c, name, spec] : picks) {
    names[c] = Cp949(name);
    specs[c] = Cp949(spec);
    picked[c] = CProductText{names[c], specs[c]};
  }
  std::vector<std::string> found;
  for (const CCompatibilityFinding& finding : CheckCompatibility(picked))
    found.push_back(std::string(finding.kind == ERuleKind::Conflict ? "conflict " : "note ") +
                    std::to_string(finding.firstCategory) + " " +
                    std::to_string(finding.secondCategory) + " " + Utf8FromCp949(finding.text));
  return found;
}

const char* const kSocketA = "AMD(소켓A)/32비트/싱글코어/2.2GHz/FSB 400MHz/L2 512KB/130nm/바톤/";
const char* const kBoard775 = "인텔(소켓775)/인텔 P965/일반-ATX/그래픽 미내장/DDR2/";
const char* const kDsubBoard = "AMD(소켓A)/VIA KM266 Pro/Micro-ATX/D-SUB/DDR/SDR/";
const char* const kDviLcd = "30인치/와이드/2560x1600/응답속도 11ms/DVI/16:10/블랙/";

TEST(CompatibilityFindings, ANoteThatOnlyRepeatsAConflictOfTheSamePairIsLeftOut) {
  // The FSB of an Athlon XP on a socket-775 board is moot: the socket says all.
  EXPECT_EQ(
      Findings({{0, "", kSocketA}, {1, "", kBoard775}}),
      std::vector<std::string>{"conflict 0 1 소켓이 맞지 않습니다 : AMD(소켓A) / 인텔(소켓775)"});
  // On its own board the note stands.
  EXPECT_EQ(
      Findings({{0, "", kSocketA}, {1, "", kDsubBoard}}),
      std::vector<std::string>{
          "note 0 1 CPU의 FSB가 칩셋의 공식 지원 속도보다 빠릅니다 : FSB 400MHz / VIA KM266 Pro"});
  // A case's own supply is news beside a supply that does not fit it.
  EXPECT_EQ(
      Findings({{4, "", "PC케이스(ATX)/슬림형(LP)/파워 포함/TFX/스틸/블랙/정격 250W/"},
                {5, "", "ATX파워/120mm/액티브PFC/정격 400W/"}}),
      (std::vector<std::string>{"conflict 4 5 파워 규격이 맞지 않습니다 : TFX / ATX파워",
                                "note 4 5 케이스에 이미 파워가 있습니다 : 파워 포함 / ATX파워"}));
}

TEST(CompatibilityFindings, TheBoardsOwnOutputCountsOnlyWithoutACard) {
  const std::vector<std::string> boardOnly = {
      "conflict 1 13 모니터의 DVI 입력에 맞는 메인보드 출력이 없습니다 : D-SUB / DVI"};
  EXPECT_EQ(Findings({{1, "", kDsubBoard}, {13, "", kDviLcd}}), boardOnly);
  // With a card, the card's outputs decide; this one has DVI, not said to be dual-link.
  EXPECT_EQ(
      Findings({{1, "", kDsubBoard},
                {2, "", "지포스7600GT/AGP 8x/256MB/GDDR3/128비트/코어 560MHz/DVI+D-SUB+TV-OUT/"},
                {13, "", kDviLcd}}),
      std::vector<std::string>{"note 2 13 2560x1600 해상도에는 듀얼 링크 DVI 출력이 필요합니다 : "
                               "듀얼 링크 표기 없음 / 2560x1600"});
  // The fit test reads it the same way: a card picked, or a card row 자동 견적 fills.
  const std::string board = Cp949(kDsubBoard), lcd = Cp949(kDviLcd);
  CPickedSpecs picks{};
  picks[13] = CProductText{"", lcd};
  EXPECT_TRUE(CFitTest(kMainboard, picks).Conflicts({"", board}));
  CPickedRows cardToFill{};
  cardToFill[2] = true;
  EXPECT_FALSE(CFitTest(1, picks, cardToFill).Conflicts({"", board}));
}

TEST(CompatibilityFindings, PowerAndNotThePartAreNotesOfTheirRows) {
  EXPECT_EQ(
      Findings({{0, "AMD 애슬론64 FX-72 쿼드FX 세트 (윈저) 정품", "AMD(소켓F)/64(32)비트/"},
                {5, "파워맨 IP-P 300W",
                 "ATX파워/80mm/패시브PFC/정격 300W/효율 80% 이상/PCI-E 6핀 1개/"}}),
      std::vector<std::string>{
          "note 0 5 파워의 정격 출력이 모자랄 수 있습니다 : 예상 소비 전력 350W / 정격 300W"});
  // the supply the case brings, where no supply is picked
  EXPECT_EQ(
      Findings({{2, "", "지포스8800GTX/PCI-Express x16/768MB/"},
                {4, "", "PC케이스(ATX)/미니타워/파워 포함/Micro-ATX/스틸/블랙/정격 300W/"}}),
      std::vector<std::string>{
          "note 2 4 파워의 정격 출력이 모자랄 수 있습니다 : 예상 소비 전력 255W / 정격 300W"});
  EXPECT_EQ(Findings({{4, "케이스 나사 (낱개)", " 액세서리/나사/파워 미포함/호환 규격 없음/"},
                      {5, "APC Back-UPS ES 500", "UPS/팬 없음/해당 없음/500VA/300W/"},
                      {8, "", "DVD-RW/"}}),
            (std::vector<std::string>{"note 4 4 케이스가 아닌 제품입니다 : 액세서리",
                                      "note 5 5 파워가 아닌 제품입니다 : UPS"}));
  EXPECT_EQ(Findings({{12, "", "기타/마우스 패드/"}}),
            std::vector<std::string>{"note 12 12 마우스가 아닌 제품입니다 : 기타"});
}

}  // namespace
