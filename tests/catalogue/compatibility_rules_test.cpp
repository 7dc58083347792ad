// The parts' compatibility rules: their values, and when each one is broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "catalogue/chipset_slots.h"
#include "catalogue/compatibility_rules.h"
#include "catalogue/filter_lists.h"
#include "platform/text/cp949.h"

namespace {

enum {
  kSocket,
  kUnfitMemory,
  kMemoryType,
  kRegisteredOnDesktop,
  kUnbufferedOnServer,
  kGraphicsSlot,
  kBoardLayout,
  kBoardLargerThanCase,
  kAtPower,
  kPowerForm,
  kSfxPowerInAtxCase,
  kIncludedPower,
  kLowProfileCase,
  kRuleCount
};

TEST(CompatibilityRules, EveryRuleIsWellFormed) {
  const auto& rules = CompatibilityRules();
  ASSERT_EQ(rules.size(), static_cast<size_t>(kRuleCount));
  for (size_t r = 0; r < rules.size(); ++r) {
    SCOPED_TRACE(Utf8FromCp949(rules[r].text));
    const CCompatibilityRule& rule = rules[r];
    EXPECT_LT(rule.firstCategory, rule.secondCategory);
    ASSERT_EQ(rule.firstKeys.size(), rule.firstValues.size());
    ASSERT_EQ(rule.secondKeys.size(), rule.secondValues.size());
    std::vector<std::string> texts = rule.firstValues;
    texts.insert(texts.end(), rule.secondValues.begin(), rule.secondValues.end());
    texts.insert(texts.end(), rule.firstNamed.begin(), rule.firstNamed.end());
    texts.push_back(rule.text);
    for (const std::string& text : texts) {
      EXPECT_EQ(text.find('?'), std::string::npos) << Utf8FromCp949(text);  // CP949 throughout
      EXPECT_FALSE(IsFilterHeading(text)) << Utf8FromCp949(text);
    }
    // A value of a Correspond rule that goes with nothing would conflict with everything.
    if (rule.test == ERuleTest::Correspond) {
      for (unsigned keys : rule.firstKeys) EXPECT_NE(keys, 0u);
      for (unsigned keys : rule.secondKeys) EXPECT_NE(keys, 0u);
    }
  }
  // The CPU socket values of the filter list, "기타" aside, decide the socket rule.
  const std::vector<std::string>& cpu = FilterList(0);
  EXPECT_EQ(rules[kSocket].firstValues,
            std::vector<std::string>(cpu.begin() + 1, cpu.begin() + 11));
  EXPECT_EQ(rules[kSocket].secondValues, rules[kSocket].firstValues);
}

TEST(CompatibilityRules, TheChipsetTableHasOneRowPerChipsetAndEachRowKnowsSomething) {
  std::set<std::string> seen;
  for (const CChipsetSlots& row : ChipsetSlotTable()) {
    EXPECT_TRUE(seen.insert(row.chipset).second) << "twice: " << row.chipset;
    EXPECT_FALSE(row.agp == ESlotOnBoards::Lack && row.pciExpressX16 == ESlotOnBoards::Lack)
        << row.chipset << ": no graphics slot at all is not a chipset's property";
    EXPECT_FALSE(row.agp == ESlotOnBoards::Depends && row.pciExpressX16 == ESlotOnBoards::Depends)
        << row.chipset << ": a row that knows nothing belongs left out";
  }
}

// Spec texts as the bundled site writes them.
const char* const kBoard775 =
    "인텔(소켓775)/인텔 P965/일반-ATX/그래픽 미내장/DDR2/메모리 슬롯 4개/S-ATA2/기가비트 랜/정품/";
const char* const kBoard775Dual =
    "인텔(소켓775)/VIA PT880 Pro/일반-ATX/그래픽 미내장/DDR/DDR2/메모리 슬롯 4개/S-ATA2/";
const char* const kBoardAm2 =
    "AMD(소켓AM2)/nForce 570 Ultra/일반-ATX/그래픽 미내장/DDR2/메모리 슬롯 4개/S-ATA2/";
const char* const kBoard604 =
    "인텔(소켓603/604)/인텔 E7520/일반-ATX/D-SUB/DDR2/메모리 슬롯 6개/S-ATA/10/100 랜/";
const char* const kBoard771 =
    "인텔(소켓771)/인텔 5000P/Extended-ATX/D-SUB/FB-DIMM/메모리 슬롯 8개/S-ATA2/기가비트 랜/";
const char* const kBoardSocketF =
    "AMD(소켓F)/nForce Pro 3600/Extended-ATX/D-SUB/DDR2/메모리 슬롯 8개/S-ATA2/기가비트 랜/";
const char* const kBoardSocketA =
    "AMD(소켓A)/VIA KM266 Pro/Micro-ATX/D-SUB/DDR/SDR/메모리 슬롯 2개/S-ATA/10/100 랜/";
const char* const kBoard478 =
    "인텔(소켓478)/인텔 865PE/일반-ATX/그래픽 미내장/DDR/메모리 슬롯 4개/S-ATA/10/100 랜/";
const char* const kBoardBtx =
    "인텔(소켓775)/인텔 945G/BTX/D-SUB/DDR2/메모리 슬롯 2개/S-ATA2/기가비트 랜/정품/";
const char* const kBoardItx =
    "기타/VIA CN700/Mini-iTX/D-SUB/DDR2/메모리 슬롯 1개/S-ATA2/기가비트 랜/정품/";
const char* const kBoardServer8131 =
    "AMD(소켓940)/AMD 8131/Extended-ATX/D-SUB/DDR/메모리 슬롯 8개/S-ATA/10/100 랜/";
const char* const kDdr2 = "DDR2/PC용/1GB/PC2-5300/DIMM/방열판 없음/평생 보증/";
const char* const kDdr = "DDR/PC용/512MB/PC3200/DIMM/방열판 없음/평생 보증/";
const char* const kDdr3 = "기타/PC용/1GB/PC3-8500/DIMM/방열판 없음/평생 보증/";
const char* const kSdr = "SDR/PC용/256MB/PC133/DIMM/방열판 없음/평생 보증/";
const char* const kEdo = "기타/PC용/16MB/60ns/SIMM 72핀/방열판 없음/평생 보증/";
const char* const kFbDimm = "기타/서버용/1GB/PC2-5300/FB-DIMM/방열판 없음/평생 보증/";
const char* const kRegisteredDdr2 =
    "DDR2/서버용/1GB/PC2-5300 ECC Registered/DIMM/방열판 없음/평생 보증/";
const char* const kRegisteredDdr =
    "DDR/서버용/1GB/PC3200 ECC Registered/DIMM/방열판 없음/평생 보증/";
const char* const kAgpCard = "라데온9600/AGP 8x/128MB/DDR/128비트/코어 325MHz/D-SUB+TV-OUT/";
const char* const kPcieCard =
    "지포스7600GT/PCI-Express x16/256MB/GDDR3/128비트/코어 560MHz/DVI+D-SUB+TV-OUT/";
const char* const kPcie2Card = "지포스8800GT/PCI-Express 2.0 x16/512MB/GDDR3/256비트/";
const char* const kPciCard = "라데온7000/PCI/64MB/SDR/64비트/코어 183MHz/D-SUB+TV-OUT/방열판/";
const char* const kAtxCase = "PC케이스(ATX)/미들타워/파워 미포함/표준-ATX/스틸/블랙/파워 별매/";
const char* const kBtxCase = "PC케이스(BTX)/미들타워/파워 미포함/표준-ATX/스틸/블랙/파워 별매/";
const char* const kCubeCase = "PC케이스(ATX)/큐빅형/파워 미포함/Micro-ATX/스틸/블랙/파워 별매/";
const char* const kSlimLpCase = "PC케이스(ATX)/슬림형(LP)/파워 포함/TFX/스틸/블랙/정격 250W/";
const char* const kHtpcCase = "HTPC 케이스/데스크탑형/파워 미포함/표준-ATX/알루미늄/실버/";
const char* const kMicroBtxCase = "PC케이스(BTX)/미니타워/파워 포함/CFX/스틸/블랙/정격 300W/";

TEST(CompatibilityRules, EachRuleIsMetAndBrokenByTheTextsItReads) {
  struct {
    int rule;
    const char* first;
    const char* second;
    const char* breach;  // the finding's text, "" for none
  } cases[] = {
      // matching, conflicting, blanks that the filter ignores
      {kSocket, "AMD(소켓AM2)/64(32)비트/듀얼코어/", kBoardAm2, ""},
      {kSocket, "AMD(소켓AM2)/64(32)비트/듀얼코어/", kBoard775,
       "소켓이 맞지 않습니다 : AMD(소켓AM2) / 인텔(소켓775)"},
      {kSocket, " AMD (소켓AM2) /64비트/", "AMD(소켓 AM2)/", ""},
      // a field missing, "기타", or standing past the eighth field decides nothing
      {kSocket, "64(32)비트/듀얼코어/", kBoard775, ""},
      {kSocket, "기타/32비트/", kBoard775, ""},
      {kSocket, "1/2/3/4/5/6/7/8/AMD(소켓AM2)/", kBoard775, ""},
      {kSocket, "AMD(소켓AM2)/", "", ""},
      // a value holding "/" spans two fields, within the first eight
      {kSocket, "인텔(소켓603/604)/32비트/싱글코어/", kBoard604, ""},
      {kSocket, "인텔(소켓603/604)/32비트/", kBoard775,
       "소켓이 맞지 않습니다 : 인텔(소켓603/604) / 인텔(소켓775)"},
      {kSocket, "인텔(소켓603/ 604)/", "인텔(소켓771)/",
       "소켓이 맞지 않습니다 : 인텔(소켓603/604) / 인텔(소켓771)"},
      {kSocket, "1/2/3/4/5/6/7/인텔(소켓603/604)/", kBoard775, ""},
      {kSocket, "인텔(소켓603/", kBoard604, ""},
      // memory that no mainboard takes
      {kUnfitMemory, kBoard775, "DDR2/노트북용/1GB/PC2-5300/SO-DIMM/",
       "메인보드에 꽂을 수 없는 메모리입니다 : 인텔(소켓775) / 노트북용"},
      {kUnfitMemory, kBoardAm2, "SDR/라우터용/64MB/",
       "메인보드에 꽂을 수 없는 메모리입니다 : AMD(소켓AM2) / 라우터용"},
      {kUnfitMemory, kBoard775, kDdr2, ""},
      {kUnfitMemory, kBoardItx, "DDR2/노트북용/", ""},
      // the module's type against the types the board's slots take
      {kMemoryType, kBoard775, kDdr2, ""},
      {kMemoryType, kBoard775, kDdr, "메모리 종류가 맞지 않습니다 : DDR2 / DDR"},
      {kMemoryType, kBoard775Dual, kDdr, ""},
      {kMemoryType, kBoard775Dual, kDdr2, ""},
      {kMemoryType, kBoard775Dual, kSdr, "메모리 종류가 맞지 않습니다 : DDR/DDR2 / SDR"},
      {kMemoryType, kBoardSocketA, kSdr, ""},
      {kMemoryType, kBoard775, kDdr3, "메모리 종류가 맞지 않습니다 : DDR2 / PC3-8500"},
      {kMemoryType, "인텔(소켓775)/인텔 X38/일반-ATX/그래픽 미내장/DDR3/", kDdr3, ""},
      {kMemoryType, kBoard771, kFbDimm, ""},
      {kMemoryType, kBoard771, kRegisteredDdr2, "메모리 종류가 맞지 않습니다 : FB-DIMM / DDR2"},
      {kMemoryType, kBoard775, kFbDimm, "메모리 종류가 맞지 않습니다 : DDR2 / FB-DIMM"},
      {kMemoryType, kBoard604, kRegisteredDdr2, ""},
      {kMemoryType, kBoard775, kEdo, "메모리 종류가 맞지 않습니다 : DDR2 / SIMM 72핀"},
      {kMemoryType, kBoardSocketA, "기타/PC용/128MB/PC100/DIMM/", ""},  // no type it knows
      {kMemoryType, "AMD(소켓AM2)/nForce 570 Ultra/일반-ATX/", kDdr, ""},
      // registered modules on a desktop board, ordinary ones on a server board: the board's
      // memory field is named, not its socket
      {kRegisteredOnDesktop, kBoard775, kRegisteredDdr2,
       "데스크톱 보드에는 레지스터드 메모리를 쓸 수 없습니다 : DDR2 / PC2-5300 ECC Registered"},
      {kRegisteredOnDesktop, kBoard478, kRegisteredDdr,
       "데스크톱 보드에는 레지스터드 메모리를 쓸 수 없습니다 : DDR / PC3200 ECC Registered"},
      {kRegisteredOnDesktop, kBoard775, kDdr2, ""},
      {kRegisteredOnDesktop, kBoardSocketF, kRegisteredDdr2, ""},
      {kRegisteredOnDesktop, kBoardItx, kRegisteredDdr2, ""},
      {kUnbufferedOnServer, kBoardSocketF, kDdr2,
       "서버 보드에는 레지스터드 메모리가 필요합니다 : DDR2 / PC용"},
      {kUnbufferedOnServer, kBoard604, kDdr2,
       "서버 보드에는 레지스터드 메모리가 필요합니다 : DDR2 / PC용"},
      {kUnbufferedOnServer, kBoardServer8131, kDdr,
       "서버 보드에는 레지스터드 메모리가 필요합니다 : DDR / PC용"},
      {kUnbufferedOnServer, kBoardSocketF, kRegisteredDdr2, ""},
      {kUnbufferedOnServer, kBoard775, kDdr2, ""},
      {kUnbufferedOnServer, kBoard771, kDdr2, ""},  // the memory type decides that one
      // the card's slot against the chipset's
      {kGraphicsSlot, kBoard775, kPcieCard, ""},
      {kGraphicsSlot, kBoard775, kPcie2Card, ""},
      {kGraphicsSlot, kBoard775, kAgpCard,
       "보드에 그래픽카드 슬롯이 없습니다 : 인텔 P965 / AGP 8x"},
      {kGraphicsSlot, kBoard478, kAgpCard, ""},
      {kGraphicsSlot, kBoard478, kPcieCard,
       "보드에 그래픽카드 슬롯이 없습니다 : 인텔 865PE / PCI-Express x16"},
      {kGraphicsSlot, kBoard775Dual, kAgpCard, ""},  // boards of bridge chipsets have both
      {kGraphicsSlot, kBoard775Dual, kPcieCard, ""},
      {kGraphicsSlot, kBoard775, kPciCard, ""},  // every board has PCI slots
      {kGraphicsSlot, kBoard604, kAgpCard,
       "보드에 그래픽카드 슬롯이 없습니다 : 인텔 E7520 / AGP 8x"},
      {kGraphicsSlot, kBoard604, kPcieCard, ""},  // whether the board has a x16 slot varies
      {kGraphicsSlot, kBoardItx, kPcieCard,
       "보드에 그래픽카드 슬롯이 없습니다 : VIA CN700 / PCI-Express x16"},
      {kGraphicsSlot, kBoardItx, kAgpCard, ""},
      {kGraphicsSlot, kBoardServer8131, kAgpCard, ""},  // a chipset the table leaves out
      {kGraphicsSlot, kBoardServer8131, kPcieCard, ""},
      // the board's size against the case
      {kBoardLayout, kBoard775, kAtxCase, ""},
      {kBoardLayout, kBoardBtx, kBtxCase, ""},
      {kBoardLayout, kBoardBtx, kAtxCase,
       "보드와 케이스의 규격이 맞지 않습니다 : BTX / PC케이스(ATX)"},
      {kBoardLayout, kBoard775, kBtxCase,
       "보드와 케이스의 규격이 맞지 않습니다 : 일반-ATX / PC케이스(BTX)"},
      {kBoardLayout, kBoardSocketA, kMicroBtxCase,
       "보드와 케이스의 규격이 맞지 않습니다 : Micro-ATX / PC케이스(BTX)"},
      {kBoardLayout, kBoardBtx, kHtpcCase, ""},
      {kBoardLayout, kBoardItx, kBtxCase, ""},
      {kBoardLargerThanCase, kBoard775, kCubeCase,
       "보드가 케이스보다 클 수 있습니다 : 일반-ATX / Micro-ATX"},
      {kBoardLargerThanCase, kBoard771, kSlimLpCase,
       "보드가 케이스보다 클 수 있습니다 : Extended-ATX / TFX"},
      {kBoardLargerThanCase, kBoardSocketA, kCubeCase, ""},
      {kBoardLargerThanCase, kBoard775, kAtxCase, ""},
      // an AT supply has no connector an ATX-type board takes
      {kAtPower, kBoard775, "AT파워/80mm/패시브PFC/정격 200W/",
       "AT 파워는 보드의 전원 단자에 맞지 않습니다 : 일반-ATX / AT파워"},
      {kAtPower, kBoardItx, "AT파워/80mm/", "AT 파워는 보드의 전원 단자에 맞지 않습니다 : Mini-iTX / AT파워"},
      {kAtPower, kBoard775, "ATX파워/120mm/액티브PFC/", ""},
      // the case's power form and the power supply's
      {kPowerForm, kSlimLpCase, "TFX 파워/80mm/", ""},
      {kPowerForm, kSlimLpCase, "ATX 파워/120mm/", "파워 규격이 맞지 않습니다 : TFX / ATX파워"},
      {kPowerForm, kCubeCase, "Micro-ATX파워/", ""},
      {kPowerForm, kCubeCase, "CFX파워/", "파워 규격이 맞지 않습니다 : Micro-ATX / CFX파워"},
      {kPowerForm, kCubeCase, "ATX파워/", "파워 규격이 맞지 않습니다 : Micro-ATX / ATX파워"},
      {kPowerForm, kAtxCase, "ATX파워/", ""},
      {kPowerForm, kAtxCase, "Micro-ATX파워/90mm/", ""},  // fits, with a bracket
      {kPowerForm, kAtxCase, "TFX파워/", "파워 규격이 맞지 않습니다 : 표준-ATX / TFX파워"},
      {kPowerForm, kSlimLpCase, "UPS/팬 없음/해당 없음/500VA/300W/", ""},
      {kPowerForm, "액세서리/나사/파워 미포함/호환 규격 없음/", "ATX파워/", ""},
      {kSfxPowerInAtxCase, kAtxCase, "Micro-ATX파워/90mm/",
       "Micro-ATX 파워는 브래킷을 달아야 케이스에 맞습니다 : 표준-ATX / Micro-ATX파워"},
      {kSfxPowerInAtxCase, kCubeCase, "Micro-ATX파워/", ""},
      {kSfxPowerInAtxCase, kAtxCase, "ATX파워/", ""},
      // a case that brings its own power supply
      {kIncludedPower, "PC케이스(ATX)/미들타워/파워 포함/표준-ATX/", "ATX 파워/120mm/",
       "케이스에 이미 파워가 있습니다 : 파워 포함 / ATX파워"},
      {kIncludedPower, "PC케이스(ATX)/미들타워/파워포함/표준-ATX/", "서버용파워/",
       "케이스에 이미 파워가 있습니다 : 파워 포함 / 서버용파워"},
      {kIncludedPower, kAtxCase, "ATX파워/", ""},
      {kIncludedPower, "PC케이스(ATX)/미들타워/파워 포함/표준-ATX/", "UPS/팬 없음/", ""},
      // a low-profile case takes low-profile cards only
      {kLowProfileCase, kSlimLpCase, "사운드카드(내장형)/PCI/일반/8ch/X-Fi 칩셋/",
       "로우프로파일 케이스에는 일반 높이 카드가 들어가지 않습니다 : 슬림형(LP) / 일반"},
      {kLowProfileCase, kSlimLpCase, "사운드카드(내장형)/PCI/LP/6ch/CMI8738 칩셋/", ""},
      {kLowProfileCase, kSlimLpCase, "사운드카드(외장형)/USB/외장형/6ch/", ""},
      {kLowProfileCase, kAtxCase, "사운드카드(내장형)/PCI/일반/8ch/", ""},
  };
  std::set<int> met, broken;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " | " + c.second);
    const CCompatibilityRule& rule = CompatibilityRules().at(c.rule);
    std::optional<CRuleBreach> breach = FindRuleBreach(rule, K(c.first), K(c.second));
    EXPECT_EQ(breach ? Utf8FromCp949(BreachText(rule, *breach)) : "", c.breach);
    (*c.breach ? broken : met).insert(c.rule);
  }
  EXPECT_EQ(met.size(), static_cast<size_t>(kRuleCount));
  EXPECT_EQ(broken.size(), static_cast<size_t>(kRuleCount));
}

TEST(CompatibilityRules, AProductConflictsWithThePicksOfOtherRowsOnly) {
  const std::string board = K(kBoard775), cpu = K("AMD(소켓AM2)/64비트/"),
                    agp = K(kAgpCard), lpCase = K(kSlimLpCase);
  CPickedSpecs picks{};
  EXPECT_FALSE(ConflictsWithAny(3, K(kDdr), picks));  // nothing picked
  picks[1] = &board;
  EXPECT_TRUE(ConflictsWithAny(3, K(kDdr), picks));
  EXPECT_FALSE(ConflictsWithAny(3, K(kDdr2), picks));
  EXPECT_TRUE(ConflictsWithAny(0, cpu, picks));  // the CPU stands on the rule's first side
  EXPECT_FALSE(ConflictsWithAny(1, K(kBoardAm2), picks));  // a board is not held to a board
  picks[2] = &agp;
  EXPECT_TRUE(ConflictsWithAny(1, K(kBoardAm2), picks));  // nForce 570 has no AGP slot
  EXPECT_FALSE(ConflictsWithAny(1, K(kBoard478), picks));
  picks[4] = &lpCase;
  EXPECT_FALSE(ConflictsWithAny(5, K("Micro-ATX파워/"), CPickedSpecs{}));
  EXPECT_TRUE(ConflictsWithAny(5, K("Micro-ATX파워/"), picks));  // a TFX case
  // A note is no conflict: the supply the case brings does not keep another one out.
  EXPECT_FALSE(ConflictsWithAny(5, K("TFX파워/"), picks));
}

}  // namespace
