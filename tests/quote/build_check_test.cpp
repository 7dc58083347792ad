// What a hand-made build lacks or buys twice, over a table of builds, and the facts and
// minimums those findings and 자동 견적 read from a product's texts.
#include "quote/build_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "catalogue/build_needs.h"
#include "platform/text/cp949.h"

namespace {

// A build as spec texts by category (UTF-8); the name says only what a name must.
struct CHandBuild {
  // Printed when a build fails, so it has to tell one entry of the table from another.
  const char* what;
  // A category without an entry is a row with nothing picked; Findings leaves that row of
  // CPickedSpecs at its default value.
  std::map<int, const char*> specs;
  std::vector<std::string> expected;  // "missing TEXT" / "twice TEXT", UTF-8, in order
};

const char* const kCpu =
    "인텔(소켓775)/64(32)비트/듀얼코어/2.13GHz/FSB 1066MHz/L2 2MB/65nm/콘로/정품 박스/";
// Differs from kCpu in the last field alone, so the cooler finding expected of this build can come
// from nothing else.
const char* const kBulkCpu =
    "인텔(소켓775)/64(32)비트/듀얼코어/2.13GHz/FSB 1066MHz/L2 2MB/65nm/콘로/벌크 (쿨러 별매)/";
const char* const kBoardNoGraphics = "인텔(소켓775)/인텔 P965/일반-ATX/그래픽 미내장/DDR2/";
const char* const kBoardDsub = "인텔(소켓775)/인텔 945GC/Micro-ATX/D-SUB/DDR2/";
const char* const kBoardDvi = "인텔(소켓775)/인텔 G33/Micro-ATX/DVI + D-SUB/DDR2/";
// Findings recognises this board by the address of the constant and gives it a product name, so a
// build must use the constant itself, not a copy of its text.
const char* const kCpuBoard = "기타/VIA CN700/Mini-iTX/D-SUB/DDR2/";
const char* const kCard = "지포스7600GT/PCI-Express x16/256MB/";
const char* const kMemory = "DDR2/PC용/1GB/PC2-5300/DIMM/";
const char* const kCase = "PC케이스(ATX)/미들타워/파워 미포함/표준-ATX/";
// The CaseMeetsPowerMinimum checks below rely on the rated 350W too, so changing it moves their
// bound.
const char* const kCaseWithPower = "PC케이스(ATX)/미들타워/파워 포함/표준-ATX/스틸/블랙/정격 350W/";
const char* const kPower = "ATX파워/120mm/액티브PFC/정격 400W/";
const char* const kCrt = "17인치/완전평면/도트피치 0.20mm/";
const char* const kLcd = "19인치/와이드/1440x900/응답속도 2ms/D-SUB+DVI/";
const char* const kDviLcd = "30인치/와이드/2560x1600/응답속도 11ms/DVI/";
const char* const kDisk = "HDD(PC용)/S-ATA2/250GB/7,200RPM/3.5인치/";
const char* const kDrive = "DVD-Multi/E-IDE/";
const char* const kKeyboard = "키보드/멤브레인/유선/PS2/";
const char* const kSet = "키보드+마우스/멤브레인/유선/PS2/광마우스 포함/";
const char* const kMouse = "마우스/광/유선/PS2/";

// A whole build: every row a working PC needs, a card, a case without power and a supply.
std::map<int, const char*> Whole() {
  // This build must stay free of findings: most table entries change a row or two of it and expect
  // just what that change causes. Category 6, the CRT, is left out because it would be a second
  // monitor beside the LCD in 13.
  return {{0, kCpu},   {1, kBoardNoGraphics}, {2, kCard},  {3, kMemory},
          {4, kCase},  {5, kPower},           {13, kLcd},  {7, kDisk},
          {8, kDrive}, {11, kKeyboard},       {12, kMouse}};
}

// Both maps are taken by value, so the caller's build is untouched. A text replaces or adds a row
// and nullptr removes it: {{5, nullptr}} on Whole() gives the same build without its supply.
std::map<int, const char*> With(std::map<int, const char*> build,
                                std::map<int, const char*> changes) {
  for (auto [c, spec] : changes) {
    if (spec)
      build[c] = spec;
    else
      build.erase(c);
  }
  return build;
}

std::vector<std::string> Findings(const std::map<int, const char*>& specs) {
  // The board with its CPU is known by its name.
  const std::string epia = Cp949("VIA EPIA EN12000EG");
  // Owns the converted texts that picked is built from. std::map does not move its elements when
  // others are inserted, so a view of an early row stays valid while later rows are added, and the
  // map outlives the CheckBuild call.
  std::map<int, std::string> texts;
  CPickedSpecs picked{};
  for (auto [c, spec] : specs) {
    texts[c] = Cp949(spec);
    // The comparison is of pointers, not characters. Rows other than that board get an empty name,
    // so their findings rest on the spec text.
    picked[c] = CProductText{
        c == 1 && spec == kCpuBoard ? std::string_view(epia) : std::string_view(), texts[c]};
  }
  std::vector<std::string> out;
  // The order of CheckBuild is kept, because the table compares whole vectors. A kind other than
  // Missing is printed as "twice".
  for (const CBuildFinding& finding : CheckBuild(picked))
    out.push_back((finding.kind == EBuildFindingKind::Missing ? "missing " : "twice ") +
                  Utf8FromCp949(finding.text));
  return out;
}

TEST(BuildCheckTest, WhatHandBuildsLackOrBuyTwice) {
  // An empty build is expected to give no findings, while a lone CPU brings ten in a fixed order.
  // Some entries test a change against its counterpart: the DVI-only monitor lacks an output on
  // the D-SUB board, but not on the DVI board or once a card is present.
  const std::vector<CHandBuild> builds = {
      {"nothing picked", {}, {}},
      {"a whole build", Whole(), {}},
      {"a CPU alone",
       {{0, kCpu}},
       {"missing 메인보드가 없습니다", "missing 그래픽 출력이 없습니다",
        "missing 메모리가 없습니다", "missing 케이스가 없습니다", "missing 파워가 없습니다",
        "missing 모니터가 없습니다", "missing 하드디스크가 없습니다", "missing 시디룸이 없습니다",
        "missing 키보드가 없습니다", "missing 마우스가 없습니다"}},
      {"a case without power and no supply",
       With(Whole(), {{5, nullptr}}),
       {"missing 파워가 없습니다 (케이스에 파워 미포함)"}},
      {"a case with power and no supply", With(Whole(), {{4, kCaseWithPower}, {5, nullptr}}), {}},
      {"a case with power and a supply",
       With(Whole(), {{4, kCaseWithPower}}),
       {"twice 파워가 둘입니다 (케이스에 파워 포함)"}},
      {"a board without graphics and no card",
       With(Whole(), {{2, nullptr}}),
       {"missing 그래픽 출력이 없습니다 (보드에 그래픽 미내장)"}},
      {"a D-SUB board and no card", With(Whole(), {{1, kBoardDsub}, {2, nullptr}}), {}},
      {"a D-SUB board, no card, a DVI-only monitor",
       With(Whole(), {{1, kBoardDsub}, {2, nullptr}, {13, kDviLcd}}),
       {"missing 그래픽 출력이 없습니다 (모니터에 DVI 입력만 있음)"}},
      {"a DVI board, no card, a DVI-only monitor",
       With(Whole(), {{1, kBoardDvi}, {2, nullptr}, {13, kDviLcd}}),
       {}},
      {"a D-SUB board with a card and a DVI-only monitor",
       With(Whole(), {{1, kBoardDsub}, {13, kDviLcd}}),
       {}},
      {"a board with its CPU and no CPU",
       With(Whole(), {{0, nullptr}, {1, kCpuBoard}, {2, nullptr}}),
       {}},
      {"no CPU on an ordinary board", With(Whole(), {{0, nullptr}}), {"missing CPU가 없습니다"}},
      {"a CPU without its cooler",
       With(Whole(), {{0, kBulkCpu}}),
       {"missing CPU 쿨러를 따로 사야 합니다"}},
      {"no monitor", With(Whole(), {{13, nullptr}}), {"missing 모니터가 없습니다"}},
      {"a CRT instead of the LCD", With(Whole(), {{13, nullptr}, {6, kCrt}}), {}},
      {"a CRT and an LCD", With(Whole(), {{6, kCrt}}), {"twice 모니터가 둘입니다"}},
      {"a keyboard set and no mouse", With(Whole(), {{11, kSet}, {12, nullptr}}), {}},
      {"a keyboard set and a mouse",
       With(Whole(), {{11, kSet}}),
       {"twice 마우스가 둘입니다 (키보드에 마우스 포함)"}},
      {"a keyboard and no mouse", With(Whole(), {{12, nullptr}}), {"missing 마우스가 없습니다"}},
      {"no memory, disk, drive, sound",
       With(Whole(), {{3, nullptr}, {7, nullptr}, {8, nullptr}}),
       {"missing 메모리가 없습니다", "missing 하드디스크가 없습니다", "missing 시디룸이 없습니다"}},
  };
  for (const CHandBuild& build : builds)
    EXPECT_EQ(Findings(build.specs), build.expected) << build.what;
}

TEST(BuildNeedsTest, MinimumsAreReadFromTheTextsThatCarryThem) {
  struct CCase {
    int category;
    const char* spec;
    std::optional<int> value;
  };
  // The unit depends on the category: memory counts in MB with 1GB as 1024, disks in GB with 1TB
  // as 1000. The 32MB buffer of the 1TB disk must not be taken for its capacity, nor the 2.5인치 of
  // the SSD for a size. A text that states no value gives nullopt, not zero.
  const CCase cases[] = {
      {0, kCpu, 2},
      {0, "AMD(소켓AM2)/64(32)비트/싱글코어/", 1},
      {0, "인텔(소켓775)/64비트/쿼드코어/", 4},
      {0, "인텔(소켓775)/64비트/", std::nullopt},
      {3, kMemory, 1024},
      {3, "SDR/PC용/64MB/PC133/", 64},
      {3, "DDR2/PC용/PC2-5300/", std::nullopt},
      {7, kDisk, 250},
      {7, "HDD(PC용)/S-ATA2/1TB/버퍼 32MB/", 1000},
      {7, "SSD/S-ATA/기타/회전 없음/2.5인치/플래시 메모리/", std::nullopt},
      {6, kCrt, 17},
      {13, kDviLcd, 30},
      {5, kPower, 400},
      {5, "ATX파워/120mm/정격 350 W/", 350},
      {5, "UPS/", std::nullopt},
  };
  for (const CCase& test : cases)
    EXPECT_EQ(MinimumFact(test.category, Cp949(test.spec)), test.value) << test.spec;
  EXPECT_TRUE(MeetsMinimum(3, Cp949("DDR2/PC용/PC2-5300/"), 0));  // no minimum, nothing to carry
  // The text states no capacity, so it cannot show that it reaches 256MB and is turned down.
  EXPECT_FALSE(MeetsMinimum(3, Cp949("DDR2/PC용/PC2-5300/"), 256));
  EXPECT_TRUE(CaseMeetsPowerMinimum(Cp949(kCase), 500));  // brings none: the supply row holds it
  // The case brings 350W: a minimum of 400 is above that and fails, while 350 on the next line is
  // equal and passes, so the bound is inclusive.
  EXPECT_FALSE(CaseMeetsPowerMinimum(Cp949(kCaseWithPower), 400));
  EXPECT_TRUE(CaseMeetsPowerMinimum(Cp949(kCaseWithPower), 350));
  // 1024 is written in the larger unit as 1GB, while 256 stays in MB.
  EXPECT_EQ(Utf8FromCp949(MinimumText(3, 1024)), "≥ 1GB");
  EXPECT_EQ(Utf8FromCp949(MinimumText(3, 256)), "≥ 256MB");
  EXPECT_EQ(Utf8FromCp949(MinimumText(0, 2)), "≥ 듀얼코어");
  EXPECT_EQ(Utf8FromCp949(MinimumText(13, 19)), "≥ 19인치");
  EXPECT_EQ(Utf8FromCp949(MinimumText(5, 400)), "≥ 400W");
  // Runs over all categories, so giving a further one a minimum, or taking one away, fails here
  // until this list is changed too.
  for (int c = 0; c < kCategoryCount; ++c)
    EXPECT_EQ(HasMinimum(c), c == 0 || c == 3 || c == 5 || c == 6 || c == 7 || c == 13) << c;
}

}  // namespace
