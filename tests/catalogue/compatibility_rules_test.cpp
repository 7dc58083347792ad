// The parts' compatibility rules: their values, and when each one is broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "catalogue/compatibility_rules.h"
#include "catalogue/filter_lists.h"
#include "platform/text/cp949.h"

namespace {

enum { kSocket, kUnfitMemory, kServerMemory, kPowerForm, kIncludedPower };

TEST(CompatibilityRules, EveryValueIsAFilterValueOfItsCategory) {
  const auto& rules = CompatibilityRules();
  ASSERT_EQ(rules.size(), 5u);
  for (size_t r = 0; r < rules.size(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_LT(rules[r].firstCategory, rules[r].secondCategory);
    EXPECT_EQ(rules[r].text.find('?'), std::string::npos);
    const std::pair<int, std::vector<std::string>> sides[] = {
        {rules[r].firstCategory, rules[r].firstValues},
        {rules[r].secondCategory, rules[r].secondValues}};
    for (const auto& [category, values] : sides) {
      const std::vector<std::string>& list = FilterList(category);
      for (const std::string& value : values) {
        auto at = std::find(list.begin() + 1, list.end(), value);
        EXPECT_TRUE(at != list.end() && !IsFilterHeading(value)) << Utf8FromCp949(value);
      }
    }
  }
  // The CPU socket values of the filter list, "기타" aside, decide the socket rule.
  const std::vector<std::string>& cpu = FilterList(0);
  EXPECT_EQ(rules[kSocket].firstValues,
            std::vector<std::string>(cpu.begin() + 1, cpu.begin() + 11));
}

TEST(CompatibilityRules, ARuleBreaksOnlyWhenBothPartsCarryAValueOfIt) {
  const char* const am2Board = "AMD(소켓AM2)/nForce 570 Ultra/일반-ATX/그래픽 미내장/DDR2/";
  const char* const board775 = "인텔(소켓775)/인텔 P965/일반-ATX/그래픽 미내장/DDR2/";
  const char* const board604 = "인텔(소켓603/604)/인텔 E7520/일반-ATX/D-SUB/DDR2/";
  const char* const serverMemory = "DDR2/서버용/1GB/PC2-5300 ECC Registered/DIMM/";
  const char* const tfxCase = "PC케이스(ATX)/슬림형(일반)/파워 미포함/TFX/스틸/";
  struct {
    int rule;
    const char* first;
    const char* second;
    const char* breach;  // the finding's text, "" for none
  } cases[] = {
      // matching, conflicting, blanks that the filter ignores
      {kSocket, "AMD(소켓AM2)/64(32)비트/듀얼코어/", am2Board, ""},
      {kSocket, "AMD(소켓AM2)/64(32)비트/듀얼코어/", board775,
       "소켓이 맞지 않습니다: AMD(소켓AM2) / 인텔(소켓775)"},
      {kSocket, " AMD (소켓AM2) /64비트/", "AMD(소켓 AM2)/", ""},
      // a field missing, "기타", or standing past the eighth field decides nothing
      {kSocket, "64(32)비트/듀얼코어/", board775, ""},
      {kSocket, "기타/32비트/", board775, ""},
      {kSocket, "1/2/3/4/5/6/7/8/AMD(소켓AM2)/", board775, ""},
      {kSocket, "AMD(소켓AM2)/", "", ""},
      // a value holding "/" spans two fields, within the first eight
      {kSocket, "인텔(소켓603/604)/32비트/싱글코어/", board604, ""},
      {kSocket, "인텔(소켓603/604)/32비트/", board775,
       "소켓이 맞지 않습니다: 인텔(소켓603/604) / 인텔(소켓775)"},
      {kSocket, "인텔(소켓603/ 604)/", "인텔(소켓771)/",
       "소켓이 맞지 않습니다: 인텔(소켓603/604) / 인텔(소켓771)"},
      {kSocket, "1/2/3/4/5/6/7/인텔(소켓603/604)/", board775, ""},
      {kSocket, "인텔(소켓603/", board604, ""},
      // memory that no mainboard takes, and server memory on a desktop board
      {kUnfitMemory, board775, "DDR2/노트북용/1GB/PC2-5300/SO-DIMM/",
       "메인보드에 꽂을 수 없는 메모리입니다: 인텔(소켓775) / 노트북용"},
      {kUnfitMemory, am2Board, "SDR/라우터용/64MB/",
       "메인보드에 꽂을 수 없는 메모리입니다: AMD(소켓AM2) / 라우터용"},
      {kUnfitMemory, board775, "DDR2/PC용/1GB/", ""},
      {kUnfitMemory, "기타/VIA CN700/Mini-iTX/", "DDR2/노트북용/", ""},
      {kServerMemory, board775, serverMemory,
       "서버용 메모리는 서버 보드용입니다: 인텔(소켓775) / 서버용"},
      {kServerMemory, "인텔(소켓771)/인텔 5000P/", serverMemory, ""},
      {kServerMemory, board604, serverMemory, ""},
      {kServerMemory, board775, "DDR2/PC용/", ""},
      // the case's power form and the power supply's
      {kPowerForm, tfxCase, "TFX 파워/80mm/", ""},
      {kPowerForm, tfxCase, "ATX 파워/120mm/", "파워 규격이 맞지 않습니다: TFX / ATX파워"},
      {kPowerForm, "PC케이스(ATX)/미니타워/파워 포함/Micro-ATX/", "Micro-ATX파워/", ""},
      {kPowerForm, "PC케이스(ATX)/미니타워/파워 포함/Micro-ATX/", "CFX파워/",
       "파워 규격이 맞지 않습니다: Micro-ATX / CFX파워"},
      {kPowerForm, tfxCase, "UPS/팬 없음/해당 없음/500VA/300W/", ""},
      {kPowerForm, "액세서리/나사/파워 미포함/호환 규격 없음/", "ATX파워/", ""},
      // a case that brings its own power supply
      {kIncludedPower, "PC케이스(ATX)/미들타워/파워 포함/표준-ATX/", "ATX 파워/120mm/",
       "케이스에 이미 파워가 있습니다: 파워 포함 / ATX파워"},
      {kIncludedPower, "PC케이스(ATX)/미들타워/파워포함/표준-ATX/", "서버용파워/",
       "케이스에 이미 파워가 있습니다: 파워 포함 / 서버용파워"},
      {kIncludedPower, "PC케이스(ATX)/미들타워/파워 미포함/표준-ATX/", "ATX파워/", ""},
      {kIncludedPower, "PC케이스(ATX)/미들타워/파워 포함/표준-ATX/", "UPS/팬 없음/", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " | " + c.second);
    const CCompatibilityRule& rule = CompatibilityRules().at(c.rule);
    std::optional<CRuleBreach> breach = FindRuleBreach(rule, K(c.first), K(c.second));
    EXPECT_EQ(breach ? Utf8FromCp949(BreachText(rule, *breach)) : "", c.breach);
  }
}

}  // namespace
