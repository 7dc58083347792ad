// Cases and power supplies.
#include <algorithm>
#include <string>
#include <vector>

#include "site/bundled_products.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Cases

struct CCase {
  // The rows of kCases fill these members by position, so a new member belongs at the end with a
  // default value; anywhere else it would shift the values of the rows.
  const char* kind;
  const char* size;
  const char* maker;
  const char* model;
  // Goes into the fourth product field of both variants, whether or not a supply is included.
  const char* powerSpec;
  // iPrice is the price of the bare case, even in a row sold only with a supply; AddCase puts the
  // supply's price on top. The popularity is likewise that of the variant without one.
  int year, month, iPrice, popularity;
  int powerWatts;  // 0: sold without power supply only; > 0: also with one; < 0: only with one
  // Applies to rows that end at powerWatts. A row that sets flags has to spell the colour out
  // first, as the one with kProductUpcoming does.
  const char* colour = "블랙";
  // Handed unchanged to each variant made from the row.
  unsigned flags = 0;
};

// clang-format off
const CCase kCases[] = {
    {"PC케이스(ATX)", "미들타워", "잘만", "GS1000", "표준-ATX", 2007, 6, 168000, 40, 0},
    {"PC케이스(ATX)", "미들타워", "쿨러마스터", "센추리온 5", "표준-ATX", 2006, 3, 62000, 55, 0},
    {"PC케이스(ATX)", "빅타워", "쿨러마스터", "스태커 832", "표준-ATX", 2006, 9, 198000, 20, 0},
    {"PC케이스(ATX)", "미들타워", "쿨러마스터", "엘리트 330", "표준-ATX", 2007, 1, 42000, 48, 400},
    {"PC케이스(ATX)", "빅타워", "써멀테이크", "아르마", "표준-ATX", 2005, 12, 268000, 14, 0, "실버"},
    {"PC케이스(ATX)", "미들타워", "써멀테이크", "소프라노", "표준-ATX", 2006, 10, 148000, 22, 0},
    {"PC케이스(ATX)", "미들타워", "안텍", "소노 II", "표준-ATX", 2006, 9, 108000, 28, 430},
    {"PC케이스(ATX)", "미들타워", "안텍", "P180", "표준-ATX", 2005, 11, 168000, 30, 0, "실버"},
    {"PC케이스(ATX)", "미들타워", "리안리", "PC-A7", "표준-ATX", 2006, 2, 228000, 10, 0, "실버"},
    {"PC케이스(ATX)", "빅타워", "리안리", "PC-V1000", "표준-ATX", 2006, 6, 298000, 8, 0, "실버"},
    {"PC케이스(ATX)", "미들타워", "3R시스템", "R410", "표준-ATX", 2006, 4, 38000, 70, 350},
    {"PC케이스(ATX)", "미들타워", "3R시스템", "R420 윈도우", "표준-ATX", 2007, 3, 45000, 44, 400},
    {"PC케이스(ATX)", "미니타워", "3R시스템", "K100", "Micro-ATX", 2006, 8, 32000, 30, 300},
    {"PC케이스(ATX)", "미들타워", "마이크로닉스", "와이드", "표준-ATX", 2006, 6, 35000, 60, 400},
    {"PC케이스(ATX)", "빅타워", "마이크로닉스", "타이탄", "표준-ATX", 2007, 3, 78000, 18, 0},
    {"PC케이스(ATX)", "미니타워", "마이크로닉스", "미니 M30", "Micro-ATX", 2005, 10, 29000, 22, 300},
    {"PC케이스(ATX)", "미들타워", "앱코", "슈트마스터 670", "표준-ATX", 2007, 5, 39000, 46, 400},
    {"PC케이스(ATX)", "미들타워", "GMC", "R2 토네이도", "표준-ATX", 2007, 2, 29000, 50, 350},
    {"PC케이스(ATX)", "미니타워", "GMC", "S-1 미니", "Micro-ATX", 2006, 5, 26000, 18, 300},
    {"PC케이스(ATX)", "미들타워", "잘만", "Z-머신 GT1000", "표준-ATX", 2007, 12, 218000, 20, 0, "블랙", kProductUpcoming},
    {"PC케이스(BTX)", "미들타워", "3R시스템", "B-100 BTX", "표준-ATX", 2005, 9, 52000, 6, 400},
    {"PC케이스(BTX)", "미니타워", "쿨러마스터", "ATC-620 BTX", "CFX", 2006, 1, 68000, 4, -300},
    {"PC케이스(BTX)", "미들타워", "써멀테이크", "아르마 BTX", "표준-ATX", 2006, 4, 258000, 3, 0, "실버"},
    {"HTPC 케이스", "데스크탑형", "잘만", "HD160", "표준-ATX", 2006, 3, 298000, 12, 0, "실버"},
    {"HTPC 케이스", "데스크탑형", "잘만", "HD135", "표준-ATX", 2007, 4, 168000, 14, 0, "블랙"},
    {"HTPC 케이스", "데스크탑형", "실버스톤", "라스칼라 LC17", "표준-ATX", 2006, 5, 158000, 8, 0, "실버"},
    {"HTPC 케이스", "큐빅형", "실버스톤", "SG01 수그로", "Micro-ATX", 2006, 7, 148000, 8, 0, "블랙"},
    {"HTPC 케이스", "슬림형(LP)", "앱코", "시네마 슬림", "TFX", 2007, 2, 68000, 10, -250},
    {"튜닝 케이스", "빅타워", "써멀테이크", "쏘드M", "표준-ATX", 2006, 12, 398000, 10, 0},
    {"튜닝 케이스", "미들타워", "안텍", "나인헌드레드", "표준-ATX", 2006, 11, 138000, 26, 0},
    {"튜닝 케이스", "미들타워", "앱코", "스텔스 윈도우", "표준-ATX", 2007, 4, 49000, 24, 400},
    {"튜닝 케이스", "미들타워", "3R시스템", "R700 LED", "표준-ATX", 2006, 11, 59000, 16, 400},
    {"PC케이스(ATX)", "슬림형(일반)", "마이크로닉스", "슬림 S1", "TFX", 2006, 3, 42000, 20, -250},
    {"PC케이스(ATX)", "슬림형(LP)", "앱코", "로우프로파일 L2", "TFX", 2007, 1, 46000, 12, -250},
    {"PC케이스(ATX)", "큐빅형", "3R시스템", "큐브 Q100", "Micro-ATX", 2006, 9, 58000, 10, 300},
    {"PC케이스(ATX)", "데스크탑형", "마이크로닉스", "데스크탑 D300", "Micro-ATX", 2005, 7, 38000, 12, -300},
    {"랙마운트", "랙마운트(1U)", "슈퍼마이크로", "SC813 1U 서버 케이스", "표준-ATX", 2006, 4, 488000, 5, -560},
    {"랙마운트", "랙마운트(1U)", "아이케이스", "IC-1U 서버 케이스", "표준-ATX", 2005, 8, 128000, 4, 0},
    {"랙마운트", "랙마운트(2U)", "슈퍼마이크로", "SC825 2U 서버 케이스", "표준-ATX", 2006, 6, 682000, 4, -700},
    {"랙마운트", "랙마운트(3U)", "노바텍", "NR-3U 서버 케이스", "표준-ATX", 2005, 11, 198000, 2, 0},
    {"랙마운트", "랙마운트(4U)", "노바텍", "NR-4U 서버 케이스", "표준-ATX", 2005, 11, 168000, 3, 500},
    {"케비넷", "케비넷", "한국랙", "19인치 서버 랙 42U", "표준-ATX", 2004, 5, 698000, 3, 0, "아이보리"},
    {"케비넷", "케비넷", "한국랙", "19인치 허브 랙 22U", "표준-ATX", 2004, 5, 368000, 3, 0, "아이보리"},
    {"케비넷", "케비넷", "한국랙", "벽걸이 랙 12U", "표준-ATX", 2005, 2, 168000, 2, 0},
};
// clang-format on

void AddCase(CBundledProductList& list, const CCase& item) {
  // Makes up to two products from a row, the one without a supply first. A powerWatts of 400
  // passes both tests below and gives two, 0 gives just the bare case, and -300 just the case with
  // a 300 W supply.
  for (int withPower = 0; withPower <= 1; ++withPower) {
    if (withPower == 0 && item.powerWatts < 0) continue;
    if (withPower == 1 && item.powerWatts == 0) continue;
    // The sign has done its work in the tests above; from here on the plain wattage is needed for
    // the name, the fields and the price.
    int watts = std::abs(item.powerWatts);
    CBundledProduct product;
    // The wattage piece is what tells the two variants of a row apart by name; for the bare case
    // it is an empty string.
    product.name = Words({item.maker, item.model, item.colour,
                          withPower ? Concat({"(파워 포함 ", std::to_string(watts), "W)"}) : ""});
    // Consumers see these by position, so both variants fill the same eight places. The material
    // is derived from the price of the bare case, so a supply cannot change it: 148000 gives steel
    // and 158000 aluminium.
    product.fields = {item.kind,
                      item.size,
                      withPower ? "파워 포함" : "파워 미포함",
                      item.powerSpec,
                      item.iPrice >= 150000 ? "알루미늄" : "스틸",
                      item.colour,
                      withPower ? Concat({"정격 ", std::to_string(watts), "W"}) : "파워 별매",
                      "전면 USB 2.0"};
    product.year = item.year;
    product.month = item.month;
    // A supply costs 20000 plus 40 per watt. A case of 42000 with 400 W comes to 42000 + 20000 +
    // 16000 = 78000.
    product.iPrice = item.iPrice + (withPower ? 20000 + watts * 40 : 0);
    // The variant with a supply ranks 5 lower but not below 1: 48 becomes 43, while 4 would become
    // -1 and is raised to 1.
    product.popularity = std::max(1, item.popularity - (withPower ? 5 : 0));
    product.flags = item.flags;
    list.Add(std::move(product));
  }
}

// Adds small parts that have no variants. They fill four fields instead of a case's eight, with
// the kind of part in the place where a case has its size.
void AddCaseAccessories(CBundledProductList& list) {
  struct CPart {
    const char* name;
    const char* what;
    // The final price, with nothing added later; it also decides on the fixed price flag below.
    int iPrice;
  };
  // Sold by the piece at a price that every shop keeps.
  const CPart parts[] = {
      {"케이스 나사 (낱개)", "나사", 5},
      {"메인보드 서포터 (낱개)", "서포터", 20},
      {"케이스 고무발 (낱개)", "고무발", 50},
      {"PCI 슬롯 커버 (낱개)", "슬롯 커버", 300},
      {"케이블 타이 100개", "케이블 타이", 900},
      {"5.25인치 베이 커버", "베이 커버", 1500},
      {"케이스 팬 필터 120mm", "팬 필터", 3000},
      {"케이스 손잡이 세트", "손잡이", 4500},
      {"전면 USB 2.0 브래킷", "브래킷", 8900},
      {"아크릴 사이드 윈도우 패널", "사이드 패널", 12000},
  };
  for (const CPart& part : parts) {
    CBundledProduct product;
    product.name = part.name;
    product.fields = {"액세서리", part.what, "파워 미포함", "호환 규격 없음"};
    // The parts share one date and one popularity, so within this group they differ just in name,
    // kind and price.
    product.year = 2005;
    product.month = 6;
    product.iPrice = part.iPrice;
    product.popularity = 10;
    // Parts under 10000 get the flag: 8900 does, 12000 does not. The cast gives both arms of the
    // conditional the type unsigned.
    product.flags = part.iPrice < 10000 ? static_cast<unsigned>(kProductFixedPrice) : 0u;
    list.Add(std::move(product));
  }
}

// ---------------------------------------------------------------------------------------------
// Power supplies

struct CPowerLine {
  // As with the cases, rows are filled by position, and members with a default have to stay at the
  // end.
  const char* kind;
  const char* maker;
  // Must not be empty, because AddPowerLine looks at its last character to decide how the wattage
  // is attached.
  const char* series;
  const char* fan;
  const char* pfc;
  // One product is made for each entry; a row with an empty list would add nothing.
  std::vector<int> watts;
  // Together with basePrice this gives a straight line over the wattage, so a row needs no price
  // of its own for each model.
  int pricePer100W;
  int basePrice;
  // The popularity is that of a model near 450 W; AddPowerLine lowers it for those further away.
  int year, month, popularity;
  // A row that sets flags has to give the efficiency as well, since it comes before them.
  const char* efficiency = "효율 80% 이상";
  unsigned flags = 0;
};

// clang-format off
const CPowerLine kPowerLines[] = {
    {"ATX파워", "시소닉", "S12 II", "120mm", "액티브PFC", {380, 430, 500, 600}, 14000, 28000, 2006, 11, 55},
    {"ATX파워", "잘만", "ZM460B-APS", "120mm", "액티브PFC", {460}, 15000, 30000, 2006, 5, 40},
    {"ATX파워", "잘만", "ZM-HP", "140mm", "액티브PFC", {600, 750}, 16000, 34000, 2007, 5, 22},
    {"ATX파워", "에너맥스", "리버티", "120mm", "액티브PFC", {400, 500, 620}, 16000, 36000, 2006, 3, 30},
    {"ATX파워", "에너맥스", "인피니티", "130mm", "액티브PFC", {650, 720}, 17000, 40000, 2007, 2, 16},
    {"ATX파워", "에너맥스", "갤럭시", "130mm", "액티브PFC", {850, 1000}, 22000, 58000, 2007, 6, 8},
    {"ATX파워", "써멀테이크", "터프파워", "140mm", "액티브PFC", {750, 850}, 19000, 38000, 2006, 8, 14},
    {"ATX파워", "쿨러마스터", "리얼파워 프로", "140mm", "액티브PFC", {850, 1000}, 20000, 44000, 2007, 3, 10},
    {"ATX파워", "쿨러마스터", "익스트림 파워", "80mm", "패시브PFC", {350, 430}, 9000, 19000, 2005, 9, 26},
    {"ATX파워", "안텍", "트루파워 트리오", "120mm", "액티브PFC", {430, 550, 650}, 15000, 30000, 2006, 6, 24},
    {"ATX파워", "FSP", "블루스톰", "120mm", "액티브PFC", {400, 500}, 11000, 24000, 2006, 7, 36},
    {"ATX파워", "스카이디지탈", "노바", "120mm", "액티브PFC", {430, 520}, 11000, 22000, 2007, 1, 30},
    {"ATX파워", "마이크로닉스", "클래식 II", "120mm", "패시브PFC", {350, 400, 500}, 7000, 18000, 2006, 4, 62},
    {"ATX파워", "파워맨", "IP-P", "80mm", "패시브PFC", {300, 350, 400}, 6000, 15000, 2005, 5, 58},
    {"ATX파워", "델타", "GPS", "80mm", "패시브PFC", {350, 400}, 7500, 17000, 2005, 2, 20},
    {"ATX파워", "FSP", "FSP-60APN", "120mm", "액티브PFC", {1200}, 18000, 60000, 2007, 12, 6, "효율 85% 이상", kProductUpcoming},
    {"Micro-ATX파워", "FSP", "FSP-60GHS", "80mm", "패시브PFC", {250, 300}, 9000, 16000, 2005, 3, 14},
    {"Micro-ATX파워", "파워맨", "IP-S", "90mm", "패시브PFC", {300}, 8000, 18000, 2005, 8, 10},
    {"Micro-ATX파워", "마이크로닉스", "슬림 M", "90mm", "액티브PFC", {300}, 9000, 22000, 2006, 9, 8},
    {"TFX파워", "FSP", "TFX0250", "80mm", "패시브PFC", {250, 300}, 12000, 22000, 2006, 2, 10},
    {"CFX파워", "FSP", "CFX", "80mm", "액티브PFC", {270, 300}, 14000, 26000, 2006, 1, 5},
    {"서버용파워", "에이블", "1U 서버용", "60mm", "액티브PFC", {300, 400}, 22000, 60000, 2005, 6, 6},
    {"서버용파워", "지피텍", "2U 서버용", "80mm", "액티브PFC", {460, 550}, 21000, 62000, 2005, 10, 4},
    {"서버용파워", "델타", "EPS", "120mm", "액티브PFC", {650, 850}, 20000, 70000, 2006, 5, 5},
    {"AT파워", "파워맨", "AT", "80mm", "패시브PFC", {200, 250}, 8000, 14000, 2001, 3, 4},
    {"리던던트", "지피텍", "리던던트 2x", "60mm", "액티브PFC", {400, 500}, 50000, 160000, 2005, 7, 3},
    {"리던던트", "에이블", "리던던트 2x", "80mm", "액티브PFC", {460}, 48000, 170000, 2006, 2, 2},
};
// clang-format on

void AddPowerLine(CBundledProductList& list, const CPowerLine& line) {
  for (int watts : line.watts) {
    CBundledProduct product;
    std::string model = line.series;
    // Series names ending in x, - or P run straight into the wattage: "ZM-HP" with 600 gives
    // "ZM-HP600W". The test is case-sensitive, so "CFX" is not matched and its wattage stays a
    // separate word.
    bool packed = model.back() == 'x' || model.back() == '-' || model.back() == 'P';
    product.name = packed ? Words({line.maker, model + std::to_string(watts) + "W"})
                          : Words({line.maker, model, std::to_string(watts) + "W"});
    // Seven fields, in the same order for every supply. The connector count follows from the
    // wattage: 500 W and up has two, 460 W has one.
    product.fields = {line.kind,       line.fan,
                      line.pfc,        "정격 " + std::to_string(watts) + "W",
                      line.efficiency, watts >= 500 ? "PCI-E 6핀 2개" : "PCI-E 6핀 1개",
                      "S-ATA 전원 4개"};
    product.year = line.year;
    product.month = line.month;
    // Multiplied before dividing, or the integer division would lose the part below 100 W. For 380
    // W at 14000 with a base of 28000: 5320000 / 100 = 53200, so 81200 in all; dividing first
    // would count just 300 W.
    product.iPrice = line.basePrice + line.pricePer100W * watts / 100;
    // Loses one point for each full 40 W of distance from 450 W, down to 1. With 55 at the start,
    // 600 W gives 55 - 3 = 52; with 6, 1200 W would give 6 - 18 = -12 and gets 1.
    product.popularity = std::max(1, line.popularity - std::abs(watts - 450) / 40);
    product.flags = line.flags;
    list.Add(std::move(product));
  }
}

// Adds the devices that fit no wattage series, each written out with its own price and fields
// instead of being calculated.
void AddPowerOthers(CBundledProductList& list) {
  struct COther {
    const char* name;
    // Kept in the order AddPowerLine uses for its first four places: kind, fan, PFC and rating.
    // The fifth holds a remark on the device.
    std::vector<std::string> fields;
    int year, month, iPrice, popularity;
  };
  const COther others[] = {
      {"APC Back-UPS ES 500",
       {"UPS", "팬 없음", "해당 없음", "500VA/300W", "백업 5분"},
       2005,
       4,
       98000,
       12},
      {"APC 스마트 UPS 1000",
       {"UPS", "팬 없음", "해당 없음", "1000VA/670W", "라인 인터랙티브"},
       2005,
       9,
       468000,
       6},
      {"이튼 파워웨어 5110 700VA",
       {"UPS", "팬 없음", "해당 없음", "700VA/420W", "라인 인터랙티브"},
       2006,
       3,
       182000,
       4},
      {"엑스파워 차량용 인버터 150W",
       {"인버터", "60mm", "해당 없음", "출력 150W", "DC 12V 입력"},
       2005,
       7,
       32000,
       8},
      {"엑스파워 차량용 인버터 300W",
       {"인버터", "60mm", "해당 없음", "출력 300W", "DC 12V 입력"},
       2005,
       7,
       48000,
       6},
  };
  for (const COther& item : others) {
    CBundledProduct product;
    product.name = item.name;
    // Copied, not moved, because the table is const. No flags are set here, so these products keep
    // the default of CBundledProduct.
    product.fields = item.fields;
    product.year = item.year;
    product.month = item.month;
    product.iPrice = item.iPrice;
    product.popularity = item.popularity;
    list.Add(std::move(product));
  }
}

}  // namespace

// Appends to the list in table order, with the accessories after the last case. What the list
// already holds is not looked at.
void AddCaseProducts(CBundledProductList& list) {
  for (const CCase& item : kCases) AddCase(list, item);
  AddCaseAccessories(list);
}

// A row's models follow one another in the order of its wattage list, and the separate devices
// come last.
void AddPowerProducts(CBundledProductList& list) {
  for (const CPowerLine& line : kPowerLines) AddPowerLine(list, line);
  AddPowerOthers(list);
}
