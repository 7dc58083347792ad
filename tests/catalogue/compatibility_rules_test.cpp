// The parts' compatibility rules: their values, and when each one is broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "catalogue/chipset_slots.h"
#include "catalogue/compatibility_rules.h"
#include "catalogue/filter_lists.h"
#include "catalogue/power_draw.h"
#include "catalogue/product_facts.h"
#include "platform/text/cp949.h"

namespace {

enum {
  kSocket,
  kCpuOnBoard,
  kCpuFamily,
  kFsbSurelyTooSlow,
  kYorkfield,
  kAm2Plus,
  kFsb,
  kFsbTooSlow,
  kGraphicsSlot,
  kUnfitMemory,
  kMemoryType,
  kRegisteredOnDesktop,
  kUnbufferedOnServer,
  kBoardLayout,
  kBoardLargerThanCase,
  kExtendedAtxSmallCase,
  kExtendedAtxCase,
  kAtPower,
  kServerBoardSmallSupply,
  kPciExpressSound,
  kBoardOutputMonitor,
  kCardInLowCase,
  kDviMonitor,
  kDualLink,
  kPowerForm,
  kRackSupply,
  kTwoUSupplyInOneUCase,
  kSfxPowerInAtxCase,
  kIncludedPower,
  kRackSupplyInDesktopCase,
  kLowProfileCase,
  kRackCase,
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
    for (const auto* more : {&rule.firstNamed, &rule.secondNamed, &rule.secondUnless})
      texts.insert(texts.end(), more->begin(), more->end());
    texts.push_back(rule.text);
    for (const std::string& text : texts) {
      EXPECT_EQ(text.find('?'), std::string::npos) << Utf8FromCp949(text);  // CP949 throughout
      EXPECT_FALSE(IsFilterHeading(text)) << Utf8FromCp949(text);
    }
    // A value of a Correspond rule that goes with nothing conflicts with everything: only the
    // facts that say so go with nothing (a soldered CPU, a board without a graphics slot).
    if (rule.test == ERuleTest::Correspond) {
      const std::set<std::string> nothing = {Cp949("NanoBGA2"), Cp949("그래픽카드 슬롯 없음")};
      for (size_t k = 0; k < rule.firstKeys.size(); ++k)
        EXPECT_TRUE(rule.firstKeys[k] != 0 || nothing.count(rule.firstValues[k]));
      for (size_t k = 0; k < rule.secondKeys.size(); ++k)
        EXPECT_TRUE(rule.secondKeys[k] != 0 || nothing.count(rule.secondValues[k]));
    }
  }
  // The CPU socket values of the filter list, "기타" aside, decide the socket rule, and after
  // them the sockets that names give.
  const std::vector<std::string>& cpu = FilterList(kCpu);
  EXPECT_EQ(std::vector<std::string>(rules[kSocket].firstValues.begin(),
                                     rules[kSocket].firstValues.begin() + 10),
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
const char* const kBigTowerCase = "PC케이스(ATX)/빅타워/파워 미포함/표준-ATX/알루미늄/실버/";
const char* const k1uCase = "랙마운트/랙마운트(1U)/파워 포함/표준-ATX/스틸/블랙/정격 560W/";
const char* const kBoardSocketM =
    "기타/인텔 945GT/Micro-ATX/DVI + D-SUB/DDR2/메모리 슬롯 2개/S-ATA2/기가비트 랜/정품/";
const char* const kNotebookCpu = "기타/64(32)비트/듀얼코어/2.2GHz/FSB 800MHz/L2 4MB/65nm/";
const char* const kYorkfieldCpu =
    "인텔(소켓775)/64(32)비트/쿼드코어/3.0GHz/FSB 1333MHz/L2 12MB/45nm/요크필드/정품 박스/";
const char* const kPhenom =
    "AMD(소켓AM2)/64(32)비트/쿼드코어/2.2GHz/HT 3600MHz/L2 512KBx4, L3 2MB/65nm/아제나/";
const char* const kFsb1333Cpu = "인텔(소켓775)/64(32)비트/듀얼코어/2.33GHz/FSB 1333MHz/L2 4MB/";
const char* const kPcieSound = "사운드카드(내장형)/PCI-Express/일반/8ch/AV200 칩셋/";
const char* const kBayUnit = "주변기기/PCI/일반/8ch/5.25인치 베이/X-Fi 전용/";
const char* const kDviLcd = "30인치/와이드/2560x1600/응답속도 11ms/DVI/16:10/블랙/무결점 정책/";
const char* const kAthlonXp400 =
    "AMD(소켓A)/32비트/싱글코어/2.2GHz/FSB 400MHz/L2 512KB/130nm/바톤/";
const char* const kPrestonia =
    "인텔(소켓603/604)/32비트/싱글코어/2.4GHz/FSB 533MHz/L2 512KB/130nm/프레스토니아/";
const char* const kNocona =
    "인텔(소켓603/604)/64비트/싱글코어/3.0GHz/FSB 800MHz/L2 1MB/90nm/노코나/";
const char* const kGallatin =
    "인텔(소켓603/604)/32비트/싱글코어/2.0GHz/FSB 400MHz/L2 512KB, L3 1MB/";
const char* const kCeleronD533 = "인텔(소켓775)/64(32)비트/싱글코어/3.06GHz/FSB 533MHz/L2 512KB/";
const char* const kBoardP35 = "인텔(소켓775)/인텔 P35/일반-ATX/그래픽 미내장/DDR2/메모리 슬롯 4개/";
const char* const kOpteron2210 =
    "AMD(소켓F)/64비트/듀얼코어/1.8GHz/HT 2000MHz/L2 1MBx2/90nm/산타로사/";
const char* const kFx72 = "AMD(소켓F)/64(32)비트/듀얼코어/2.8GHz/HT 2000MHz/L2 1MBx2/90nm/윈저/";
const char* const kMiniTowerCase =
    "PC케이스(ATX)/미니타워/파워 포함/Micro-ATX/스틸/블랙/정격 300W/";
const char* const kAtx300 = "ATX파워/80mm/패시브PFC/정격 300W/효율 80% 이상/PCI-E 6핀 1개/";
const char* const kOneUSupply = "서버용파워/60mm/액티브PFC/정격 300W/효율 80% 이상/PCI-E 6핀 1개/";
// Names as the bundled site writes them.
const char* const kOpteron2210Name = "AMD 옵테론 2210 (산타로사) 정품";
const char* const kFx72Name = "AMD 애슬론64 FX-72 쿼드FX 세트 (윈저) 정품";
const char* const kOneUSupplyName = "에이블 1U 서버용 300W";
const char* const kEpia = "VIA EPIA EN12000EG (VIA CN700)";
const char* const kD201 = "인텔 D201GLY (셀러론 215 내장) (SiS 662)";
const char* const kK8w = "타이안 S2885 썬더 K8W (AMD 8131)";
const char* const kQuadFx = "ASUS L1N64-SLI WS (nForce 680a SLI)";
const char* const kSocketMBoard = "ASUS N4L-VM DH (소켓M) (인텔 945GT)";
const char* const kCpuSocketM = "인텔 코어2 듀오 T7200 (소켓M) (메롬) 정품";
const char* const kC7d = "VIA C7-D 1.5GHz (에스터) 정품";

TEST(CompatibilityRules, EachRuleIsMetAndBrokenByTheTextsItReads) {
  struct {
    int rule;
    const char* first;
    const char* second;
    const char* breach;  // the finding's text, "" for none
    const char* firstName = "";
    const char* secondName = "";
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
      // "기타": the name's socket, a soldered CPU, a board with its CPU on it
      {kSocket, kNotebookCpu, kBoardSocketM, "", kCpuSocketM, kSocketMBoard},
      {kSocket, kNotebookCpu, kBoardSocketM, "소켓이 맞지 않습니다 : 소켓P / 소켓M",
       "인텔 코어2 듀오 T7500 (소켓P) (메롬) 벌크", kSocketMBoard},
      {kSocket, kNotebookCpu, kBoardAm2, "소켓이 맞지 않습니다 : 소켓S1 / AMD(소켓AM2)",
       "AMD 튜리온64 X2 TL-52 (소켓S1) (테일러) 벌크"},
      {kSocket, kNotebookCpu, kBoardSocketM, "", "", kSocketMBoard},  // a CPU that says nothing
      {kSocket, kNotebookCpu, kBoard775, "소켓이 맞지 않습니다 : NanoBGA2 / 인텔(소켓775)", kC7d},
      {kSocket, "AMD(소켓AM2)/", kBoardItx, "", "", kEpia},
      {kCpuOnBoard, "AMD(소켓AM2)/", kBoardItx,
       "CPU가 달려 있는 보드에는 CPU를 꽂을 수 없습니다 : AMD(소켓AM2) / CPU 내장", "", kEpia},
      {kCpuOnBoard, kNotebookCpu, "기타/SiS 662/Mini-iTX/",
       "CPU가 달려 있는 보드에는 CPU를 꽂을 수 없습니다 : 기타 / CPU 내장", "", kD201},
      {kCpuOnBoard, "AMD(소켓AM2)/", kBoardItx, ""},
      {kCpuOnBoard, "AMD(소켓AM2)/", kBoardAm2, ""},
      // notes a builder is glad of
      {kYorkfield, kYorkfieldCpu, kBoard775,
       "45nm 쿼드코어 CPU는 칩셋이 공식 지원하지 않습니다 : 요크필드 / 인텔 P965"},
      {kYorkfield, kYorkfieldCpu, "인텔(소켓775)/인텔 P35/일반-ATX/", ""},
      {kAm2Plus, kPhenom, kBoardAm2,
       "AM2+ CPU는 BIOS 업데이트가 필요할 수 있습니다 : HT 3600MHz / nForce 570 Ultra"},
      {kAm2Plus, kPhenom, "AMD(소켓AM2)/AMD 770/일반-ATX/", ""},
      {kAm2Plus, kPhenom, "AMD(소켓939)/지포스 6100/Micro-ATX/", ""},  // the socket decides
      {kAm2Plus, "AMD(소켓AM2)/64(32)비트/듀얼코어/2.0GHz/HT 2000MHz/", kBoardAm2, ""},
      {kFsb, kFsb1333Cpu, kBoard775,
       "CPU의 FSB가 칩셋의 공식 지원 속도보다 빠릅니다 : FSB 1333MHz / 인텔 P965"},
      {kFsb, kFsb1333Cpu, "인텔(소켓775)/인텔 P35/", ""},
      {kFsb, "인텔(소켓775)/64(32)비트/듀얼코어/1.86GHz/FSB 1066MHz/", kBoard775, ""},
      {kFsb, "인텔(소켓775)/64(32)비트/듀얼코어/1.86GHz/FSB 1066MHz/",
       "인텔(소켓775)/인텔 945GC/Micro-ATX/",
       "CPU의 FSB가 칩셋의 공식 지원 속도보다 빠릅니다 : FSB 1066MHz / 인텔 945GC"},
      {kFsb, "AMD(소켓A)/32비트/싱글코어/2.08GHz/FSB 333MHz/", kBoard478, ""},
      {kFsb, kFsb1333Cpu, kBoardAm2, ""},  // a chipset whose bus is not known here
      {kFsb, kAthlonXp400, kBoardSocketA,
       "CPU의 FSB가 칩셋의 공식 지원 속도보다 빠릅니다 : FSB 400MHz / VIA KM266 Pro"},
      {kFsb, "AMD(소켓A)/32비트/싱글코어/2.0GHz/FSB 333MHz/", kBoardSocketA, ""},
      // a bus slower than the chipset runs: sure on the E7520 and E7525, a note on the
      // desktop chipsets that name 800 as their slowest
      {kFsbSurelyTooSlow, kPrestonia, kBoard604,
       "칩셋이 CPU의 FSB를 지원하지 않습니다 : FSB 533MHz / 인텔 E7520"},
      {kFsbSurelyTooSlow, kNocona, kBoard604, ""},
      {kFsbSurelyTooSlow, "인텔(소켓603/604)/32비트/싱글코어/2.0GHz/FSB 400MHz/", kBoard604,
       "칩셋이 CPU의 FSB를 지원하지 않습니다 : FSB 400MHz / 인텔 E7520"},
      {kFsbSurelyTooSlow, kPrestonia, "인텔(소켓775)/인텔 P35/", ""},
      {kFsbSurelyTooSlow, "AMD(소켓A)/32비트/싱글코어/2.0GHz/FSB 333MHz/", kBoard604,
       ""},  // the speeds only socket A CPUs have meet the socket rule alone
      {kFsbTooSlow, kCeleronD533, kBoardP35,
       "CPU의 FSB가 칩셋의 공식 지원 속도보다 느립니다 : FSB 533MHz / 인텔 P35"},
      {kFsbTooSlow, kCeleronD533, kBoard775, ""},  // the P965 runs FSB 533
      {kFsbTooSlow, kFsb1333Cpu, kBoardP35, ""},
      {kFsbTooSlow, "인텔(소켓775)/64(32)비트/싱글코어/1.6GHz/FSB 800MHz/", kBoardP35, ""},
      // the CPU families a board is made for alone
      {kCpuFamily, kOpteron2210, kBoardSocketF,
       "보드가 지원하지 않는 CPU입니다 : 옵테론 / 애슬론64 FX-7x 전용", kOpteron2210Name, kQuadFx},
      {kCpuFamily, kFx72, kBoardSocketF, "", kFx72Name, kQuadFx},
      {kCpuFamily, kFx72, kBoardSocketF,
       "보드가 지원하지 않는 CPU입니다 : 애슬론64 FX-7x / 옵테론 전용", kFx72Name,
       "ASUS KFN5-D SLI (nForce Pro 3600)"},
      {kCpuFamily, kOpteron2210, kBoardSocketF, "", kOpteron2210Name,
       "ASUS KFN5-D SLI (nForce Pro 3600)"},
      {kCpuFamily, "AMD(소켓940)/64비트/", kBoardServer8131, "", "AMD 옵테론 248 (트로이) 정품"},
      {kCpuFamily, "AMD(소켓940)/64(32)비트/", kBoardServer8131, "",
       "AMD 애슬론64 FX-53 (슬레지해머) 정품"},
      {kCpuFamily, kGallatin, kBoard604, "보드가 지원하지 않는 CPU입니다 : 제온 MP / 제온 DP 전용",
       "인텔 제온 MP 2.0GHz (603) (갈라틴) 벌크"},
      {kCpuFamily, kNocona, kBoard604, "", "인텔 제온 3.0GHz (604) (노코나) 정품"},
      {kCpuFamily, "AMD(소켓939)/64비트/", "AMD(소켓939)/nForce4 Ultra/일반-ATX/", "",
       "AMD 옵테론 165 (덴마크) 정품"},  // a desktop board takes what its socket does      //
                                         // memory that no mainboard takes
      {kUnfitMemory, kBoard775, "DDR2/노트북용/1GB/PC2-5300/SO-DIMM/",
       "메인보드에 꽂을 수 없는 메모리입니다 : DDR2 / 노트북용"},
      {kUnfitMemory, kBoardAm2, "SDR/라우터용/64MB/",
       "메인보드에 꽂을 수 없는 메모리입니다 : DDR2 / 라우터용"},
      {kUnfitMemory, kBoard775, kDdr2, ""},
      {kUnfitMemory, kBoardItx, "DDR2/노트북용/", ""},  // a name would say more
      {kUnfitMemory, kBoardItx, "DDR2/노트북용/",
       "메인보드에 꽂을 수 없는 메모리입니다 : DDR2 / 노트북용", kEpia},
      {kUnfitMemory, kBoardSocketM, "DDR2/노트북용/", "", kSocketMBoard},  // may take SO-DIMM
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
       "데스크탑 보드에는 레지스터드 메모리를 쓸 수 없습니다 : DDR2 / PC2-5300 ECC Registered"},
      {kRegisteredOnDesktop, kBoard478, kRegisteredDdr,
       "데스크탑 보드에는 레지스터드 메모리를 쓸 수 없습니다 : DDR / PC3200 ECC Registered"},
      {kRegisteredOnDesktop, kBoard775, kDdr2, ""},
      {kRegisteredOnDesktop, kBoardSocketF, kRegisteredDdr2, ""},
      {kRegisteredOnDesktop, kBoardItx, kRegisteredDdr2, ""},
      {kRegisteredOnDesktop, kBoardItx, kRegisteredDdr2,
       "데스크탑 보드에는 레지스터드 메모리를 쓸 수 없습니다 : DDR2 / PC2-5300 ECC Registered",
       kEpia},
      {kRegisteredOnDesktop, kBoardSocketM, kRegisteredDdr2,
       "데스크탑 보드에는 레지스터드 메모리를 쓸 수 없습니다 : DDR2 / PC2-5300 ECC Registered",
       kSocketMBoard},
      {kRegisteredOnDesktop, kBoardSocketF, kRegisteredDdr2,
       "데스크탑 보드에는 레지스터드 메모리를 쓸 수 없습니다 : DDR2 / PC2-5300 ECC Registered",
       kQuadFx},
      {kUnbufferedOnServer, kBoardSocketF, kDdr2,
       "서버 보드에는 레지스터드 메모리가 필요합니다 : DDR2 / PC용"},
      {kUnbufferedOnServer, kBoard604, kDdr2,
       "서버 보드에는 레지스터드 메모리가 필요합니다 : DDR2 / PC용"},
      {kUnbufferedOnServer, kBoardServer8131, kDdr,
       "서버 보드에는 레지스터드 메모리가 필요합니다 : DDR / PC용"},
      {kUnbufferedOnServer, kBoardSocketF, kRegisteredDdr2, ""},
      {kUnbufferedOnServer, kBoardSocketF, kDdr2, "", kQuadFx},  // the Quad FX board
      {kUnbufferedOnServer, kBoard775, kDdr2, ""},
      {kUnbufferedOnServer, kBoard771, kDdr2, ""},  // the memory type decides that one
      // the card's slot against the chipset's
      {kGraphicsSlot, kBoard775, kPcieCard, ""},
      {kGraphicsSlot, kBoard775, kPcie2Card, ""},
      {kGraphicsSlot, kBoard775, kAgpCard,
       "그래픽카드를 꽂을 슬롯이 보드에 없습니다 : PCI-Express x16 슬롯 / AGP 8x"},
      {kGraphicsSlot, kBoard478, kAgpCard, ""},
      {kGraphicsSlot, kBoard478, kPcieCard,
       "그래픽카드를 꽂을 슬롯이 보드에 없습니다 : AGP 슬롯 / PCI-Express x16"},
      {kGraphicsSlot, kBoard775Dual, kAgpCard, ""},  // boards of bridge chipsets have both
      {kGraphicsSlot, kBoard775Dual, kPcieCard, ""},
      {kGraphicsSlot, kBoard775, kPciCard, ""},  // every board has PCI slots
      {kGraphicsSlot, kBoard604, kAgpCard,
       "그래픽카드를 꽂을 슬롯이 보드에 없습니다 : PCI-Express x16 슬롯 / AGP 8x"},
      {kGraphicsSlot, kBoard604, kPcieCard, ""},  // whether the board has a x16 slot varies
      {kGraphicsSlot, kBoardItx, kPcieCard,
       "그래픽카드를 꽂을 슬롯이 보드에 없습니다 : AGP 슬롯 / PCI-Express x16"},
      {kGraphicsSlot, kBoardItx, kAgpCard, ""},  // whether a CN700 board has one varies
      {kGraphicsSlot, kBoardItx, kAgpCard,
       "그래픽카드를 꽂을 슬롯이 보드에 없습니다 : 그래픽카드 슬롯 없음 / AGP 8x", kEpia},
      {kGraphicsSlot, kBoardItx, kPciCard, "", kEpia},
      {kGraphicsSlot, kBoardServer8131, kAgpCard, ""},  // a chipset the table leaves out
      {kGraphicsSlot, kBoardServer8131, kPcieCard, ""},
      {kGraphicsSlot, kBoardServer8131, kAgpCard, "", kK8w},
      {kGraphicsSlot, kBoardServer8131, kPcieCard,
       "그래픽카드를 꽂을 슬롯이 보드에 없습니다 : AGP 슬롯 / PCI-Express x16", kK8w},
      // the board's size against the case
      {kBoardLayout, kBoard775, kAtxCase, ""},
      {kBoardLayout, kBoardBtx, kBtxCase, ""},
      {kBoardLayout, kBoardBtx, kAtxCase,
       "보드와 케이스의 규격이 맞지 않습니다 : BTX / PC케이스(ATX)"},
      {kBoardLayout, kBoard775, kBtxCase,
       "보드와 케이스의 규격이 맞지 않습니다 : 일반-ATX / PC케이스(BTX)"},
      {kBoardLayout, kBoardSocketA, kMicroBtxCase,
       "보드와 케이스의 규격이 맞지 않습니다 : Micro-ATX / PC케이스(BTX)"},
      {kBoardLayout, kBoardBtx, kHtpcCase,
       "보드와 케이스의 규격이 맞지 않습니다 : BTX / HTPC 케이스"},
      {kBoardLayout, kBoardItx, kBtxCase,
       "보드와 케이스의 규격이 맞지 않습니다 : Mini-iTX / PC케이스(BTX)"},
      {kBoardLayout, kBoardItx, kHtpcCase, ""},
      {kBoardLayout, kBoardBtx, "케비넷/케비넷/파워 미포함/표준-ATX/", ""},  // a cabinet
      // the case's size is named, not its power form
      {kBoardLargerThanCase, kBoard775, kCubeCase,
       "보드가 케이스보다 커서 들어가지 않습니다 : 일반-ATX / 큐빅형"},
      {kBoardLargerThanCase, kBoard771, kSlimLpCase,
       "보드가 케이스보다 커서 들어가지 않습니다 : Extended-ATX / 슬림형(LP)"},
      {kBoardLargerThanCase, kBoard775, kMiniTowerCase,
       "보드가 케이스보다 커서 들어가지 않습니다 : 일반-ATX / 미니타워"},
      {kExtendedAtxSmallCase, kBoard771, "PC케이스(ATX)/미니타워/파워 미포함/표준-ATX/",
       "보드가 케이스보다 커서 들어가지 않습니다 : Extended-ATX / 미니타워"},
      {kExtendedAtxSmallCase, kBoard771, kAtxCase, ""},
      {kExtendedAtxSmallCase, kBoard775, kCubeCase, ""},
      {kBoardLargerThanCase, kBoardSocketA, kCubeCase, ""},
      {kBoardLargerThanCase, kBoard775, kAtxCase, ""},
      {kExtendedAtxCase, kBoard771, kAtxCase,
       "Extended-ATX 보드는 이 케이스에 맞지 않을 수 있습니다 : Extended-ATX / 미들타워"},
      {kExtendedAtxCase, kBoard771, kHtpcCase,
       "Extended-ATX 보드는 이 케이스에 맞지 않을 수 있습니다 : Extended-ATX / 데스크탑형"},
      {kExtendedAtxCase, kBoard771, kBigTowerCase, ""},
      {kExtendedAtxCase, kBoard775, kAtxCase, ""},
      // a card for PCI Express on a board without it
      {kPciExpressSound, kBoard478, kPcieSound,
       "보드에 PCI-Express 슬롯이 없습니다 : 인텔 865PE / PCI-Express"},
      {kPciExpressSound, kBoard775, kPcieSound, ""},
      {kPciExpressSound, kBoard478, "사운드카드(내장형)/PCI/일반/8ch/", ""},
      {kPciExpressSound, kBoard604, kPcieSound, ""},  // its chipset has PCI Express
      {kPciExpressSound, kBoardItx, kPcieSound,
       "보드에 PCI-Express 슬롯이 없습니다 : VIA CN700 / PCI-Express"},
      {kPciExpressSound, "기타/SiS 662/Mini-iTX/D-SUB/DDR2/", kPcieSound,
       "보드에 PCI-Express 슬롯이 없습니다 : SiS 662 / PCI-Express", kD201},
      {kPciExpressSound, kBoardServer8131, kPcieSound,
       "보드에 PCI-Express 슬롯이 없습니다 : PCI-Express 슬롯 없음 / PCI-Express", kK8w},
      // a monitor with a DVI input alone: the card's output, or the board's own
      {kDviMonitor, kAgpCard, kDviLcd,
       "모니터의 DVI 입력에 맞는 그래픽카드 출력이 없습니다 : D-SUB+TV-OUT / DVI"},
      {kDviMonitor, kPcieCard, kDviLcd, ""},
      {kDviMonitor, kAgpCard, "19인치/와이드/1440x900/응답속도 2ms/D-SUB+DVI/", ""},
      {kBoardOutputMonitor, kBoardSocketA, kDviLcd,
       "모니터의 DVI 입력에 맞는 메인보드 출력이 없습니다 : D-SUB / DVI"},
      {kBoardOutputMonitor, kBoardSocketM, kDviLcd, ""},
      {kBoardOutputMonitor, kBoard775, kDviLcd, ""},  // no output of its own: nothing to judge
      {kBoardOutputMonitor, kBoardSocketA, "19인치/와이드/1440x900/응답속도 2ms/D-SUB+DVI/", ""},
      // dual-link DVI for 2560x1600
      {kDualLink, kPcieCard, kDviLcd,
       "2560x1600 해상도에는 듀얼 링크 DVI 출력이 필요합니다 : 듀얼 링크 표기 없음 / 2560x1600"},
      {kDualLink, kPcieCard, kDviLcd, "", "이엠텍 지포스 7600 GT 듀얼링크 DVI 256MB"},
      {kDualLink, kAgpCard, kDviLcd, ""},  // no DVI: the conflict above says it
      {kDualLink, kPcieCard, "24인치/와이드/1920x1200/응답속도 6ms/D-SUB+DVI/", ""},
      // a graphics card in a low case: only a card that says so is low
      {kCardInLowCase, kPcieCard, kSlimLpCase,
       "로우프로파일 그래픽카드가 아니면 이 케이스에 들어가지 않을 수 있습니다 : 로우프로파일 표기 "
       "없음 / 슬림형(LP)"},
      {kCardInLowCase, kPcieCard, k1uCase,
       "로우프로파일 그래픽카드가 아니면 이 케이스에 들어가지 않을 수 있습니다 : 로우프로파일 표기 "
       "없음 / 랙마운트(1U)"},
      {kCardInLowCase, kPcieCard, kSlimLpCase, "", "갤럭시 지포스 7300 GS 로우프로파일 256MB"},
      {kCardInLowCase, kPcieCard, kAtxCase, ""},
      // an AT supply has no connector an ATX-type board takes
      {kAtPower, kBoard775, "AT파워/80mm/패시브PFC/정격 200W/",
       "AT 파워는 보드의 전원 단자에 맞지 않습니다 : 일반-ATX / AT파워"},
      {kAtPower, kBoardItx, "AT파워/80mm/",
       "AT 파워는 보드의 전원 단자에 맞지 않습니다 : Mini-iTX / AT파워"},
      {kAtPower, kBoard775, "ATX파워/120mm/액티브PFC/", ""},
      // a server board on a small desktop supply
      {kServerBoardSmallSupply, kBoard771, kAtx300,
       "서버 보드에는 400W 미만 데스크탑 파워가 모자랄 수 있습니다 : 인텔(소켓771) / 400W 미만 "
       "데스크탑 파워"},
      {kServerBoardSmallSupply, kBoardSocketF, "Micro-ATX파워/90mm/패시브PFC/정격 300W/",
       "서버 보드에는 400W 미만 데스크탑 파워가 모자랄 수 있습니다 : AMD(소켓F) / 400W 미만 "
       "데스크탑 파워"},
      {kServerBoardSmallSupply, kBoard771, "ATX파워/120mm/액티브PFC/정격 400W/", ""},
      {kServerBoardSmallSupply, kBoard771, kOneUSupply, "", "", kOneUSupplyName},
      {kServerBoardSmallSupply, kBoard775, kAtx300, ""},
      {kServerBoardSmallSupply, kBoardSocketF, kAtx300, "", kQuadFx},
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
      // a low rack case takes a server supply of its height
      {kRackSupply, k1uCase, "ATX 파워/120mm/",
       "랙 케이스에는 높이에 맞는 서버용 파워가 필요합니다 : 랙마운트(1U) / ATX파워"},
      {kRackSupply, "랙마운트/랙마운트(2U)/파워 미포함/표준-ATX/", "Micro-ATX파워/",
       "랙 케이스에는 높이에 맞는 서버용 파워가 필요합니다 : 랙마운트(2U) / Micro-ATX파워"},
      {kRackSupply, k1uCase, kOneUSupply, "", "", kOneUSupplyName},
      {kRackSupply, "랙마운트/랙마운트(4U)/파워 미포함/표준-ATX/", "ATX파워/", ""},
      {kTwoUSupplyInOneUCase, k1uCase, kOneUSupply,
       "랙 케이스에는 높이에 맞는 서버용 파워가 필요합니다 : 랙마운트(1U) / 2U 서버용 파워", "",
       "지피텍 2U 서버용 460W"},
      {kTwoUSupplyInOneUCase, k1uCase, kOneUSupply, "", "", kOneUSupplyName},
      {kTwoUSupplyInOneUCase, "랙마운트/랙마운트(2U)/파워 미포함/표준-ATX/", kOneUSupply, "", "",
       "지피텍 2U 서버용 460W"},
      {kRackSupplyInDesktopCase, kAtxCase, kOneUSupply,
       "랙 서버용 파워는 이 케이스에 맞지 않을 수 있습니다 : 미들타워 / 1U 서버용 파워", "",
       kOneUSupplyName},
      {kRackSupplyInDesktopCase, kAtxCase, kOneUSupply, ""},  // an EPS supply: a tower takes it
      {kRackSupplyInDesktopCase, k1uCase, kOneUSupply, "", "", kOneUSupplyName},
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
       "로우프로파일 케이스에는 일반 높이 사운드카드가 들어가지 않습니다 : 슬림형(LP) / 일반"},
      {kLowProfileCase, kSlimLpCase, kBayUnit, ""},
      {kLowProfileCase, kSlimLpCase, "사운드카드(내장형)/PCI/LP/6ch/CMI8738 칩셋/", ""},
      {kLowProfileCase, kSlimLpCase, "사운드카드(외장형)/USB/외장형/6ch/", ""},
      {kLowProfileCase, kAtxCase, "사운드카드(내장형)/PCI/일반/8ch/", ""},
      {kRackCase, k1uCase, "사운드카드(내장형)/PCI/일반/8ch/",
       "일반 높이 사운드카드는 라이저 카드가 있어야 이 랙 케이스에 들어갑니다 : 랙마운트(1U) / "
       "일반"},
      {kRackCase, k1uCase, "사운드카드(내장형)/PCI/LP/6ch/", ""},
      {kRackCase, k1uCase, kBayUnit, ""},
      {kRackCase, "랙마운트/랙마운트(4U)/파워 포함/표준-ATX/", "사운드카드(내장형)/PCI/일반/", ""},
  };
  std::set<int> met, broken;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.firstName) + " " + c.first + " | " + c.secondName + " " + c.second);
    const CCompatibilityRule& rule = CompatibilityRules().at(c.rule);
    const std::string firstName = Cp949(c.firstName), first = Cp949(c.first);
    const std::string secondName = Cp949(c.secondName), second = Cp949(c.second);
    std::optional<CRuleBreach> breach =
        FindRuleBreach(rule, CProductText{firstName, first}, CProductText{secondName, second});
    EXPECT_EQ(breach ? Utf8FromCp949(BreachText(rule, *breach)) : "", c.breach);
    (*c.breach ? broken : met).insert(c.rule);
  }
  EXPECT_EQ(met.size(), static_cast<size_t>(kRuleCount));
  EXPECT_EQ(broken.size(), static_cast<size_t>(kRuleCount));
}

// A product known by its spec text alone.
CProductText Spec(const std::string& spec) { return {"", spec}; }

TEST(CompatibilityRules, AProductConflictsWithThePicksOfOtherRowsOnly) {
  const std::string board = Cp949(kBoard775), cpu = Cp949("AMD(소켓AM2)/64비트/"),
                    agp = Cp949(kAgpCard), lpCase = Cp949(kSlimLpCase), ddr = Cp949(kDdr),
                    ddr2 = Cp949(kDdr2), boardAm2 = Cp949(kBoardAm2), board478 = Cp949(kBoard478),
                    sfx = Cp949("Micro-ATX파워/"), tfx = Cp949("TFX파워/");
  CPickedSpecs picks{};
  EXPECT_FALSE(CFitTest(kMemory, picks).Conflicts(Spec(ddr)));  // nothing picked
  picks[kMainboard] = Spec(board);
  EXPECT_TRUE(CFitTest(kMemory, picks).Conflicts(Spec(ddr)));
  EXPECT_FALSE(CFitTest(kMemory, picks).Conflicts(Spec(ddr2)));
  EXPECT_TRUE(
      CFitTest(kCpu, picks).Conflicts(Spec(cpu)));  // the CPU stands on the rule's first side
  EXPECT_FALSE(
      CFitTest(kMainboard, picks).Conflicts(Spec(boardAm2)));  // a board is not held to a board
  picks[kGraphicsCard] = Spec(agp);
  EXPECT_TRUE(CFitTest(kMainboard, picks).Conflicts(Spec(boardAm2)));  // nForce 570 has no AGP slot
  EXPECT_FALSE(CFitTest(kMainboard, picks).Conflicts(Spec(board478)));
  picks[kCase] = Spec(lpCase);
  EXPECT_FALSE(CFitTest(kPower, CPickedSpecs{}).Conflicts(Spec(sfx)));
  EXPECT_TRUE(CFitTest(kPower, picks).Conflicts(Spec(sfx)));  // a TFX case
  // A note is no conflict: the supply the case brings does not keep another one out.
  EXPECT_FALSE(CFitTest(kPower, picks).Conflicts(Spec(tfx)));
}

// What a name says counts as the fields do, in the fit test and in the conflict key alike.
TEST(CompatibilityRules, TheNameDecidesWhereTheSocketFieldSaysOther) {
  const std::string itx = Cp949(kBoardItx), epia = Cp949(kEpia),
                    cpu = Cp949("AMD(소켓AM2)/64비트/"), notebook = Cp949(kNotebookCpu),
                    socketM = Cp949(kCpuSocketM),
                    socketP = Cp949("인텔 코어2 듀오 T7500 (소켓P) (메롬) 벌크"),
                    boardM = Cp949(kBoardSocketM), boardMName = Cp949(kSocketMBoard);
  CPickedSpecs picks{};
  picks[kMainboard] = CProductText{"", itx};
  EXPECT_FALSE(CFitTest(kCpu, picks).Conflicts(Spec(cpu)));  // a board of socket "기타"
  picks[kMainboard] = CProductText{epia, itx};
  EXPECT_TRUE(CFitTest(kCpu, picks).Conflicts(Spec(cpu)));  // an EPIA board carries its CPU
  picks[kMainboard] = CProductText{boardMName, boardM};
  EXPECT_FALSE(CFitTest(kCpu, picks).Conflicts({socketM, notebook}));
  EXPECT_TRUE(CFitTest(kCpu, picks).Conflicts({socketP, notebook}));
  EXPECT_NE(ConflictKey(kCpu, {socketM, notebook}), ConflictKey(kCpu, {socketP, notebook}));
  EXPECT_NE(ConflictKey(kMainboard, {epia, itx}), ConflictKey(kMainboard, Spec(itx)));
  EXPECT_EQ(ConflictKey(kCpu, {socketM, notebook}),
            ConflictKey(kCpu, {Cp949("인텔 코어 듀오 T2300 (소켓M) (요나) 벌크"), notebook}));
}

// The facts that a product's name and the table give, where its fields cannot say.
TEST(ProductFacts, TheNameAndTheTableFillInWhatTheFieldsLeaveOpen) {
  struct {
    int category;
    const char* name;
    const char* spec;
    int field;
    const char* fact;  // "" for none
  } cases[] = {
      {0, kCpuSocketM, kNotebookCpu, kFactSocket, "소켓M"},
      {0, "AMD 튜리온64 X2 TL-52 (소켓S1) (테일러) 벌크", kNotebookCpu, kFactSocket, "소켓S1"},
      {0, kC7d, "기타/32비트/싱글코어/1.5GHz/FSB 400MHz/", kFactSocket, "NanoBGA2"},
      {0, "", kNotebookCpu, kFactSocket, "기타"},  // nothing to go by
      // the name counts only where the field says "기타"
      {0, "인텔 코어2 듀오 E6600 (소켓M)", "인텔(소켓775)/64(32)비트/", kFactSocket,
       "인텔(소켓775)"},
      {1, kEpia, kBoardItx, kFactSocket, "CPU 내장"},
      {1, kD201, "기타/SiS 662/Mini-iTX/D-SUB/DDR2/", kFactSocket, "CPU 내장"},
      {1, kSocketMBoard, kBoardSocketM, kFactSocket, "소켓M"},
      // the memory a board takes, by its socket, or the table
      {1, kEpia, kBoardItx, kFactBoardMemory, "언버퍼드 메모리"},
      {1, kSocketMBoard, kBoardSocketM, kFactBoardMemory, "언버퍼드 메모리"},
      {1, "", kBoard775, kFactBoardMemory, "언버퍼드 메모리"},
      {1, "", kBoard604, kFactBoardMemory, "레지스터드 메모리"},
      {1, "", kBoardSocketF, kFactBoardMemory, "레지스터드 메모리"},
      {1, kQuadFx, kBoardSocketF, kFactBoardMemory, "언버퍼드 메모리"},
      {1, "", kBoard771, kFactBoardMemory, ""},
      {1, "", kBoardItx, kFactBoardMemory, ""},
      // graphics slots: the chipset's, or the board's row
      {1, "", kBoard775, kFactGraphicsSlots, "PCI-Express x16 슬롯"},
      {1, "", kBoard478, kFactGraphicsSlots, "AGP 슬롯"},
      {1, "", kBoard775Dual, kFactGraphicsSlots, "AGP, PCI-Express x16 슬롯"},
      {1, "", kBoard604, kFactGraphicsSlots, "PCI-Express x16 슬롯"},  // the chipset's third
      {1, "", kBoardServer8131, kFactGraphicsSlots, ""},
      {1, kK8w, kBoardServer8131, kFactGraphicsSlots, "AGP 슬롯"},
      {1, kEpia, kBoardItx, kFactGraphicsSlots, "그래픽카드 슬롯 없음"},
      {1, "", kBoard478, kFactPciExpress, "PCI-Express 슬롯 없음"},
      {1, "", kBoard775, kFactPciExpress, ""},
      {1, kK8w, kBoardServer8131, kFactPciExpress, "PCI-Express 슬롯 없음"},
      {1, kD201, "기타/SiS 662/Mini-iTX/D-SUB/DDR2/", kFactPciExpress, "PCI-Express 슬롯 없음"},
      // a word of the name that stands across two characters is no word of it: here "E" is
      // the second byte of the character 0x81 0x45
      {1,
       "\x81"
       "EPIA EN12000EG",
       kBoardItx, kFactSocket, "기타"},
      // the CPU family, by a word of the name; the family a board takes, by its socket or
      // chipset, or the table
      {0, kOpteron2210Name, kOpteron2210, kFactCpuFamily, "옵테론"},
      {0, kFx72Name, kFx72, kFactCpuFamily, "애슬론64 FX-7x"},
      {0, "인텔 제온 MP 7020 (604) (팩스빌) 정품", kNocona, kFactCpuFamily, "제온 MP"},
      {0, "인텔 제온 3.0GHz (604) (노코나) 정품", kNocona, kFactCpuFamily, ""},
      {1, "", kBoardSocketF, kFactCpuFamily, "옵테론 전용"},
      {1, "", kBoardServer8131, kFactCpuFamily, "옵테론 전용"},
      {1, kQuadFx, kBoardSocketF, kFactCpuFamily, "애슬론64 FX-7x 전용"},
      {1, "", kBoard604, kFactCpuFamily, "제온 DP 전용"},
      {1, "", kBoard775, kFactCpuFamily, ""},
      // a card's DVI and height, unless its texts say dual-link or low-profile
      {2, "", kPcieCard, kFactCardDvi, "듀얼 링크 표기 없음"},
      {2, "", kAgpCard, kFactCardDvi, ""},
      {2, "이엠텍 지포스 7600 GT 듀얼 링크 256MB", kPcieCard, kFactCardDvi, ""},
      {2, "", kPcieCard, kFactCardHeight, "로우프로파일 표기 없음"},
      {2, "갤럭시 지포스 7300 GS 로우프로파일 256MB", kPcieCard, kFactCardHeight, ""},
      // a supply's kind: a rack form by its name, or a small desktop one by its rating
      {5, kOneUSupplyName, kOneUSupply, kFactSupplyKind, "1U 서버용 파워"},
      {5, "지피텍 2U 서버용 550W", kOneUSupply, kFactSupplyKind, "2U 서버용 파워"},
      {5, "델타 EPS 650W", kOneUSupply, kFactSupplyKind, ""},
      {5, "", kAtx300, kFactSupplyKind, "400W 미만 데스크탑 파워"},
      {5, "", "ATX파워/120mm/액티브PFC/정격 400W/", kFactSupplyKind, ""},
      {5, "", "UPS/팬 없음/해당 없음/500VA/300W/", kFactSupplyKind, ""},
      // other rows carry their fields alone
      {3, kEpia, kDdr2, kFactBoardMemory, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " | " + c.spec);
    const std::string name = c.name[0] == '\x81' ? std::string(c.name) : Cp949(c.name);
    const std::string spec = Cp949(c.spec);
    EXPECT_EQ(Utf8FromCp949(ProductFacts(c.category, {name, spec})[c.field]), c.fact);
  }
}

// The figures of power that adds up: what draws, by the power table; what a supply or a case
// with its own is rated for, and the supply's 6-pin plugs.
TEST(ProductFacts, PowerFiguresComeFromTheTableAndTheRatingFields) {
  struct {
    int category;
    const char* name;
    const char* spec;
    int drawWatts, sixPinPlugs, ratedWatts, supplyPlugs;
  } cases[] = {
      {0, kFx72Name, kFx72, 250, 0, 0, -1},
      {0, kOpteron2210Name, kOpteron2210, 95, 0, 0, -1},
      {0, "AMD 애슬론64 X2 3800+ (윈저) 정품", "AMD(소켓AM2)/", 0, 0, 0, -1},  // not in the table
      {2, "", "지포스8800GTX/PCI-Express x16/768MB/GDDR3/", 155, 2, 0, -1},
      {2, "", "지포스 8800 GTX/PCI-Express x16/", 155, 2, 0,
       -1},  // blanks as the filter reads them
      {2, "", "지포스8800GT/PCI-Express 2.0 x16/512MB/", 125, 1, 0, -1},
      {2, "", "라데온X1950XTX/AGP 8x/512MB/", 125, 0, 0, -1},  // an AGP card has no 6-pin plug
      {2, "", kPcieCard, 0, 0, 0, -1},
      {5, "", kAtx300, 0, 0, 300, 1},
      {5, "", "ATX파워/120mm/액티브PFC/정격 600W/효율 80% 이상/PCI-E 6핀 2개/", 0, 0, 600, 2},
      {5, "", "AT파워/80mm/패시브PFC/정격 200W/", 0, 0, 200, -1},
      {5, "", "UPS/팬 없음/해당 없음/500VA/300W/", 0, 0, 0, -1},
      {4, "", kMiniTowerCase, 0, 0, 300, -1},
      {4, "", kAtxCase, 0, 0, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " | " + c.spec);
    const std::string name = Cp949(c.name), spec = Cp949(c.spec);
    const CProductFacts facts = ProductFacts(c.category, {name, spec});
    EXPECT_EQ(facts.drawWatts, c.drawWatts);
    EXPECT_EQ(facts.sixPinPlugs, c.sixPinPlugs);
    EXPECT_EQ(facts.ratedWatts, c.ratedWatts);
    EXPECT_EQ(facts.supplyPlugs, c.supplyPlugs);
  }
}

TEST(PowerDraw, TheSumAndThePlugsAgainstTheSupplyAreNotes) {
  struct {
    const char* cpu;
    const char* card;
    const char* box;
    const char* supply;
    std::vector<const char*> notes;  // "draw supply text"
  } cases[] = {
      // two FX-72s and the rest: 350 W, more than 80% of 300 W
      {kFx72Name,
       "",
       "",
       kAtx300,
       {"0 5 파워의 정격 출력이 모자랄 수 있습니다 : 예상 소비 전력 350W / 정격 300W"}},
      {kFx72Name, "", "", "ATX파워/120mm/액티브PFC/정격 500W/효율 80% 이상/PCI-E 6핀 2개/", {}},
      // the card is named where one draws; its plugs against the supply's
      {kFx72Name,
       "지포스8800GTX/PCI-Express x16/768MB/",
       "",
       "ATX파워/120mm/액티브PFC/정격 600W/효율 80% 이상/PCI-E 6핀 1개/",
       {"2 5 파워의 정격 출력이 모자랄 수 있습니다 : 예상 소비 전력 505W / 정격 600W",
        "2 5 그래픽카드에 필요한 보조 전원 단자가 파워에 모자랍니다 : PCI-E 6핀 2개 필요 / PCI-E "
        "6핀 1개"}},
      {"",
       "지포스8800GTX/PCI-Express x16/768MB/",
       "",
       "ATX파워/120mm/액티브PFC/정격 400W/효율 80% 이상/PCI-E 6핀 2개/",
       {}},
      // 255 W at most 80% of 320 W: exactly at the margin is no note
      {"", "지포스8800GTX/PCI-Express x16/", "", "ATX파워/120mm/액티브PFC/정격 320W/", {}},
      {"",
       "지포스8800GTX/PCI-Express x16/",
       "",
       "ATX파워/120mm/액티브PFC/정격 315W/",
       {"2 5 파워의 정격 출력이 모자랄 수 있습니다 : 예상 소비 전력 255W / 정격 315W"}},
      // the case's own supply where no supply is picked; the picked one where both are
      {kFx72Name,
       "",
       kMiniTowerCase,
       "",
       {"0 4 파워의 정격 출력이 모자랄 수 있습니다 : 예상 소비 전력 350W / 정격 300W"}},
      {kFx72Name, "", kMiniTowerCase, "ATX파워/120mm/액티브PFC/정격 500W/", {}},
      // nothing the table knows, or no supply with a rating: nothing to add up
      {"AMD 애슬론64 X2 3800+ (윈저) 정품", "", "", kAtx300, {}},
      {kFx72Name, "", kAtxCase, "UPS/팬 없음/해당 없음/500VA/300W/", {}},
      // a supply that does not say its plugs is not held to them
      {"", "지포스8800GTX/PCI-Express x16/", "", "ATX파워/120mm/액티브PFC/정격 700W/", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cpu) + " | " + c.card + " | " + c.box + " | " + c.supply);
    std::array<CProductFacts, kCategoryCount> facts;
    CPickedFacts picked{};
    auto pick = [&](int category, const std::string& name, const std::string& spec) {
      facts[category] = ProductFacts(category, {name, spec});
      picked[category] = &facts[category];
    };
    const std::string cpuName = Cp949(c.cpu), card = Cp949(c.card), box = Cp949(c.box),
                      supply = Cp949(c.supply), cpuSpec = Cp949("AMD(소켓F)/");
    if (*c.cpu) pick(0, cpuName, cpuSpec);
    if (*c.card) pick(2, "", card);
    if (*c.box) pick(4, "", box);
    if (*c.supply) pick(5, "", supply);
    std::vector<std::string> notes;
    for (const CPowerNote& note : PowerNotes(picked))
      notes.push_back(std::to_string(note.drawCategory) + " " +
                      std::to_string(note.supplyCategory) + " " + Utf8FromCp949(note.text));
    EXPECT_EQ(notes, std::vector<std::string>(c.notes.begin(), c.notes.end()));
  }
}

}  // namespace
