#include "catalogue/compatibility_rules.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "catalogue/chipset_slots.h"
#include "platform/text/cp949.h"

namespace {

struct CValueUtf8 {
  const char* value;
  unsigned keys = 0;
};
using CValuesUtf8 = std::vector<CValueUtf8>;

CValuesUtf8 With(unsigned keys, std::initializer_list<const char*> values) {
  CValuesUtf8 out;
  for (const char* value : values) out.push_back({value, keys});
  return out;
}

CValuesUtf8 operator+(CValuesUtf8 first, const CValuesUtf8& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct CRuleUtf8 {
  ERuleKind kind;
  ERuleTest test;
  int firstCategory;
  CValuesUtf8 firstValues;
  int secondCategory;
  CValuesUtf8 secondValues;
  const char* text;
  std::vector<const char*> firstNamed = {};
  std::vector<const char*> secondNamed = {};
  std::vector<const char*> secondUnless = {};
  int unlessPicked = -1;
  bool besideConflict = false;
};

// CPU and mainboard share their socket values, each its own key: those of the filter list
// ("기타" names no socket, so it decides nothing) and the notebook sockets that the names of
// products with "기타" give ("(소켓M)"). A soldered CPU goes into no socket.
const std::vector<const char*> kSocketNames = {
    "AMD(소켓AM2)", "AMD(소켓939)",  "AMD(소켓754)",  "AMD(소켓A)",    "AMD(소켓F)",
    "AMD(소켓940)", "인텔(소켓775)", "인텔(소켓478)", "인텔(소켓771)", "인텔(소켓603/604)",
    "소켓M",        "소켓P",         "소켓479",       "소켓S1"};
CValuesUtf8 Sockets() {
  CValuesUtf8 out;
  for (unsigned i = 0; i < kSocketNames.size(); ++i) out.push_back({kSocketNames[i], 1u << i});
  out.push_back({"NanoBGA2", 0});
  return out;
}
// Every CPU, whatever its socket.
CValuesUtf8 AnyCpu() { return Sockets() + With(0, {"기타"}); }
// Boards that take full-size modules: those of desktop and server sockets, and those with their
// CPU on them. A board of a notebook socket may take small-outline ones, so it stays undecided.
CValuesUtf8 FullSizeModuleBoards() {
  CValuesUtf8 out;
  for (size_t i = 0; i < 10; ++i) out.push_back({kSocketNames[i], 0});
  out.push_back({"CPU 내장", 0});
  return out;
}

// Memory types. A board's memory field names the types its slots take ("DDR/DDR2": either);
// a module's type field names its type, except that DDR3 modules are known by their speed
// grade, and FB-DIMM and SIMM modules by their module field. No board of these types has SIMM
// slots.
enum : unsigned { kDdr = 1, kDdr2 = 2, kDdr3 = 4, kSdr = 8, kRdram = 16, kFbDimm = 32, kSimm = 64 };
const CValuesUtf8 kBoardMemory = With(kDdr, {"DDR"}) + With(kDdr2, {"DDR2"}) +
                                 With(kDdr3, {"DDR3"}) + With(kSdr, {"SDR"}) +
                                 With(kRdram, {"RDRAM"}) + With(kFbDimm, {"FB-DIMM"});
const CValuesUtf8 kModuleType = kBoardMemory +
                                With(kDdr3, {"PC3-6400", "PC3-8500", "PC3-10600", "PC3-12800"}) +
                                With(kSimm, {"SIMM 72핀", "SIMM 30핀"});
// Registered modules, by their speed grade.
const CValuesUtf8 kRegisteredModules =
    With(0, {"PC1600 ECC Registered", "PC2100 ECC Registered", "PC2700 ECC Registered",
             "PC3200 ECC Registered", "PC2-3200 ECC Registered", "PC2-4200 ECC Registered",
             "PC2-5300 ECC Registered", "PC2-6400 ECC Registered"});

std::vector<const char*> BoardMemoryNames() {
  std::vector<const char*> names;
  for (const CValueUtf8& value : kBoardMemory) names.push_back(value.value);
  return names;
}

// Graphics slots: what a board may have (product_facts.h: from its chipset, or its own row);
// a card whose slot the board certainly lacks does not go in.
enum : unsigned { kAgp = 1, kPciExpress = 2 };
const CValuesUtf8 kBoardSlots =
    With(kAgp, {"AGP 슬롯"}) + With(kPciExpress, {"PCI-Express x16 슬롯"}) +
    With(kAgp | kPciExpress, {"AGP, PCI-Express x16 슬롯"}) + With(0, {"그래픽카드 슬롯 없음"});
const CValuesUtf8 kCardSlots =
    With(kAgp, {"AGP 8x"}) + With(kPciExpress, {"PCI-Express x16", "PCI-Express 2.0 x16"});

std::vector<const char*> ChipsetNames() {
  std::vector<const char*> names;
  for (const CChipsetSlots& row : ChipsetSlotTable()) names.push_back(row.chipset);
  return names;
}

// Front side bus speeds: a CPU's bus field, against the fastest bus its board's chipset is made
// for. A chipset goes with every speed up to its own, and with the speeds only socket A CPUs
// have, so that a CPU of another platform meets the socket rule alone.
enum : unsigned {
  k266 = 1,
  k333 = 2,
  k400 = 4,
  k533 = 8,
  k667 = 16,
  k800 = 32,
  k1066 = 64,
  k1333 = 128,
  k1600 = 256
};
const CValuesUtf8 kCpuBus =
    With(k266, {"FSB 266MHz"}) + With(k333, {"FSB 333MHz"}) + With(k400, {"FSB 400MHz"}) +
    With(k533, {"FSB 533MHz"}) + With(k667, {"FSB 667MHz"}) + With(k800, {"FSB 800MHz"}) +
    With(k1066, {"FSB 1066MHz"}) + With(k1333, {"FSB 1333MHz"}) + With(k1600, {"FSB 1600MHz"});
constexpr unsigned UpTo(unsigned fastest) { return (fastest | (fastest - 1)) | k266 | k333; }
// The official bus speeds of the chipsets whose data sheets the boards' makers follow; a
// chipset left out decides nothing.
const CValuesUtf8 kChipsetBus =
    With(UpTo(k667), {"인텔 945GT"}) +
    With(UpTo(k800), {"인텔 848P", "인텔 865G", "인텔 865PE", "인텔 945GC", "인텔 E7520",
                      "인텔 E7525", "SiS 661FX"}) +
    With(UpTo(k1066), {"인텔 945G", "인텔 975X", "인텔 P965", "인텔 G965", "VIA PT880 Pro",
                       "VIA PT880 Ultra", "VIA P4M890"}) +
    With(UpTo(k1333),
         {"인텔 P35", "인텔 G33", "인텔 X38", "인텔 5000P", "인텔 5000V", "인텔 5000X"}) +
    With(UpTo(k1600), {"인텔 5400"}) + With(UpTo(k333), {"VIA KM266 Pro"});

// The slowest bus a chipset runs: a CPU of a slower one may not start at all. Sure for the
// E7520 and E7525, made for FSB 800 Xeons alone; the desktop chipsets below name 800 as their
// slowest, and a board's maker may still run a slower CPU, so there it is a note. As above, the
// speeds only socket A CPUs have go with every chipset, for the socket rule to speak alone.
constexpr unsigned AtLeast(unsigned slowest) { return ~(slowest - 1) | k266 | k333; }
const CValuesUtf8 kChipsetSurelyAtLeast = With(AtLeast(k800), {"인텔 E7520", "인텔 E7525"});
const CValuesUtf8 kChipsetOfficiallyAtLeast =
    With(AtLeast(k800), {"인텔 975X", "인텔 P35", "인텔 G33", "인텔 X38"});

// CPU families and the boards made for one of them (product_facts.h).
enum : unsigned { kOpteron = 1, kQuadFx = 2, kXeonMp = 4, kXeonDp = 8 };
const CValuesUtf8 kCpuFamilies =
    With(kOpteron, {"옵테론"}) + With(kQuadFx, {"애슬론64 FX-7x"}) + With(kXeonMp, {"제온 MP"});
const CValuesUtf8 kBoardFamilies = With(kOpteron, {"옵테론 전용"}) +
                                   With(kQuadFx, {"애슬론64 FX-7x 전용"}) +
                                   With(kXeonDp, {"제온 DP 전용"});

// Socket 775 chipsets made before the 45 nm quad-core CPUs (Yorkfield), which they do not
// officially support.
const CValuesUtf8 kBeforeYorkfield =
    With(0, {"인텔 945G", "인텔 945GC", "인텔 975X", "인텔 P965", "인텔 G965", "nForce 650i SLI",
             "VIA PT880 Pro", "VIA PT880 Ultra", "VIA P4M890"});

// Socket AM2 boards of chipsets made before the AM2+ CPUs (Phenom: HyperTransport 3.0), read as
// the socket field and the chipset field that follows it. The AMD 770's boards are made for
// AM2+ CPUs.
const CValuesUtf8 kAm2BeforeAm2Plus =
    With(0, {"AMD(소켓AM2)/nForce 550", "AMD(소켓AM2)/nForce 560", "AMD(소켓AM2)/nForce 570 Ultra",
             "AMD(소켓AM2)/nForce 570 SLI", "AMD(소켓AM2)/nForce 590 SLI",
             "AMD(소켓AM2)/nForce3 250", "AMD(소켓AM2)/지포스 6100", "AMD(소켓AM2)/지포스 6150SE",
             "AMD(소켓AM2)/AMD 690G", "AMD(소켓AM2)/AMD 690V", "AMD(소켓AM2)/VIA K8T890"});

// Board sizes: the ATX family (Mini-ITX too) and BTX lay the board out mirrored, so neither
// goes into the other's case. HTPC, tuning and rack cases are laid out as ATX cases.
enum : unsigned { kAtxLayout = 1, kBtxLayout = 2 };
const std::vector<const char*> kCaseSizes = {
    "빅타워",     "미들타워",     "미니타워",     "슬림형(일반)", "슬림형(LP)",   "큐빅형",
    "데스크탑형", "랙마운트(1U)", "랙마운트(2U)", "랙마운트(3U)", "랙마운트(4U)", "케비넷"};

// Cases too low for a desktop power supply, and cases made for one.
const CValuesUtf8 kLowRackCases = With(0, {"랙마운트(1U)", "랙마운트(2U)"});
const CValuesUtf8 kDesktopCases = With(
    0, {"빅타워", "미들타워", "미니타워", "슬림형(일반)", "슬림형(LP)", "큐빅형", "데스크탑형"});

// Power supplies, by the form factor the case's power bay takes. A standard ATX bay also holds
// a Micro-ATX (SFX) supply, with a bracket.
enum : unsigned { kAtxPower = 1, kSfxPower = 2, kTfxPower = 4, kCfxPower = 8 };
// Supplies that go into a case; a UPS or an inverter stands outside it.
const CValuesUtf8 kInternalPower =
    With(0, {"ATX파워", "Micro-ATX파워", "TFX파워", "CFX파워", "서버용파워", "AT파워", "리던던트"});

std::vector<CRuleUtf8> RulesUtf8() {
  using enum ERuleKind;
  using enum ERuleTest;
  return {
      {Conflict, Correspond, kCpu, Sockets(), kMainboard, Sockets(), "소켓이 맞지 않습니다"},
      {Conflict, Exclude, kCpu, AnyCpu(), kMainboard, With(0, {"CPU 내장"}),
       "CPU가 달려 있는 보드에는 CPU를 꽂을 수 없습니다"},
      {Conflict, Correspond, kCpu, kCpuFamilies, kMainboard, kBoardFamilies,
       "보드가 지원하지 않는 CPU입니다"},
      {Conflict, Correspond, kCpu, kCpuBus, kMainboard, kChipsetSurelyAtLeast,
       "칩셋이 CPU의 FSB를 지원하지 않습니다"},
      {Note, Exclude, kCpu, With(0, {"요크필드"}), kMainboard, kBeforeYorkfield,
       "45nm 쿼드코어 CPU는 칩셋이 공식 지원하지 않습니다"},
      {Note,
       Exclude,
       kCpu,
       With(0, {"HT 3600MHz"}),
       kMainboard,
       kAm2BeforeAm2Plus,
       "AM2+ CPU는 BIOS 업데이트가 필요할 수 있습니다",
       {},
       ChipsetNames()},
      {Note, Correspond, kCpu, kCpuBus, kMainboard, kChipsetBus,
       "CPU의 FSB가 칩셋의 공식 지원 속도보다 빠릅니다"},
      {Note, Correspond, kCpu, kCpuBus, kMainboard, kChipsetOfficiallyAtLeast,
       "CPU의 FSB가 칩셋의 공식 지원 속도보다 느립니다"},
      {Conflict, Correspond, kMainboard, kBoardSlots, kGraphicsCard, kCardSlots,
       "그래픽카드를 꽂을 슬롯이 보드에 없습니다"},
      {Conflict, Exclude, kMainboard, FullSizeModuleBoards(), kMemory,
       With(0, {"노트북용", "프린터용", "라우터용"}), "메인보드에 꽂을 수 없는 메모리입니다",
       BoardMemoryNames()},
      {Conflict, Correspond, kMainboard, kBoardMemory, kMemory, kModuleType,
       "메모리 종류가 맞지 않습니다"},
      {Conflict, Exclude, kMainboard, With(0, {"언버퍼드 메모리"}), kMemory, kRegisteredModules,
       "데스크탑 보드에는 레지스터드 메모리를 쓸 수 없습니다", BoardMemoryNames()},
      {Conflict, Exclude, kMainboard, With(0, {"레지스터드 메모리"}), kMemory, With(0, {"PC용"}),
       "서버 보드에는 레지스터드 메모리가 필요합니다", BoardMemoryNames()},
      {Conflict, Correspond, kMainboard,
       With(kAtxLayout, {"일반-ATX", "Extended-ATX", "Micro-ATX", "Flex-ATX", "Mini-iTX"}) +
           With(kBtxLayout, {"BTX"}),
       kCase,
       With(kAtxLayout, {"PC케이스(ATX)", "HTPC 케이스", "튜닝 케이스", "랙마운트"}) +
           With(kBtxLayout, {"PC케이스(BTX)"}),
       "보드와 케이스의 규격이 맞지 않습니다"},
      // A case whose power bay takes a small supply is made for Micro-ATX boards at most.
      {Conflict,
       Exclude,
       kMainboard,
       With(0, {"일반-ATX", "Extended-ATX"}),
       kCase,
       With(0, {"Micro-ATX", "TFX", "CFX"}),
       "보드가 케이스보다 커서 들어가지 않습니다",
       {},
       kCaseSizes},
      {Conflict, Exclude, kMainboard, With(0, {"Extended-ATX"}), kCase,
       With(0, {"미니타워", "슬림형(일반)", "슬림형(LP)", "큐빅형"}),
       "보드가 케이스보다 커서 들어가지 않습니다"},
      {Note, Exclude, kMainboard, With(0, {"Extended-ATX"}), kCase,
       With(0, {"미들타워", "데스크탑형"}),
       "Extended-ATX 보드는 이 케이스에 맞지 않을 수 있습니다"},
      // Every board size of the list takes an ATX-type power connector.
      {Conflict, Exclude, kMainboard,
       With(0, {"일반-ATX", "Extended-ATX", "Micro-ATX", "Flex-ATX", "BTX", "Mini-iTX"}), kPower,
       With(0, {"AT파워"}), "AT 파워는 보드의 전원 단자에 맞지 않습니다"},
      // Server boards (registered or FB-DIMM memory) want more than a small desktop supply
      // gives on its 12 V rail, whatever their processors draw.
      {Note, Exclude, kMainboard, With(0, {"레지스터드 메모리", "FB-DIMM"}), kPower,
       With(0, {"400W 미만 데스크탑 파워"}),
       "서버 보드에는 400W 미만 데스크탑 파워가 모자랄 수 있습니다", kSocketNames},
      {Conflict, Exclude, kMainboard, With(0, {"PCI-Express 슬롯 없음"}), kSoundCard,
       With(0, {"PCI-Express"}), "보드에 PCI-Express 슬롯이 없습니다", ChipsetNames()},
      // No adapter turns an analogue output into a digital one.
      {Conflict,
       Exclude,
       kMainboard,
       With(0, {"D-SUB"}),
       kLcdMonitor,
       With(0, {"DVI", "DVI+SDI"}),
       "모니터의 DVI 입력에 맞는 메인보드 출력이 없습니다",
       {},
       {},
       {},
       2},
      // The graphics texts carry no height: only a card that says so is known to be low.
      {Note, Exclude, kGraphicsCard, With(0, {"로우프로파일 표기 없음"}), kCase,
       With(0, {"슬림형(LP)", "랙마운트(1U)", "랙마운트(2U)"}),
       "로우프로파일 그래픽카드가 아니면 이 케이스에 들어가지 않을 수 있습니다"},
      {Conflict, Exclude, kGraphicsCard, With(0, {"D-SUB+TV-OUT"}), kLcdMonitor,
       With(0, {"DVI", "DVI+SDI"}), "모니터의 DVI 입력에 맞는 그래픽카드 출력이 없습니다"},
      {Note, Exclude, kGraphicsCard, With(0, {"듀얼 링크 표기 없음"}), kLcdMonitor,
       With(0, {"2560x1600"}), "2560x1600 해상도에는 듀얼 링크 DVI 출력이 필요합니다"},
      {Conflict, Correspond, kCase,
       With(kAtxPower | kSfxPower, {"표준-ATX"}) + With(kSfxPower, {"Micro-ATX"}) +
           With(kTfxPower, {"TFX"}) + With(kCfxPower, {"CFX"}),
       kPower,
       With(kAtxPower, {"ATX파워"}) + With(kSfxPower, {"Micro-ATX파워"}) +
           With(kTfxPower, {"TFX파워"}) + With(kCfxPower, {"CFX파워"}),
       "파워 규격이 맞지 않습니다"},
      {Conflict, Exclude, kCase, kLowRackCases, kPower,
       With(0, {"ATX파워", "Micro-ATX파워", "TFX파워", "CFX파워", "AT파워"}),
       "랙 케이스에는 높이에 맞는 서버용 파워가 필요합니다"},
      {Conflict, Exclude, kCase, With(0, {"랙마운트(1U)"}), kPower, With(0, {"2U 서버용 파워"}),
       "랙 케이스에는 높이에 맞는 서버용 파워가 필요합니다"},
      {Note, Exclude, kCase, With(0, {"표준-ATX"}), kPower, With(0, {"Micro-ATX파워"}),
       "Micro-ATX 파워는 브래킷을 달아야 케이스에 맞습니다"},
      {Note,
       Exclude,
       kCase,
       With(0, {"파워 포함"}),
       kPower,
       kInternalPower,
       "케이스에 이미 파워가 있습니다",
       {},
       {},
       {},
       -1,
       true},
      {Note, Exclude, kCase, kDesktopCases, kPower, With(0, {"1U 서버용 파워", "2U 서버용 파워"}),
       "랙 서버용 파워는 이 케이스에 맞지 않을 수 있습니다"},
      // A unit for a 5.25-inch bay takes no slot, whatever its height field says.
      {Conflict,
       Exclude,
       kCase,
       With(0, {"슬림형(LP)"}),
       kSoundCard,
       With(0, {"일반"}),
       "로우프로파일 케이스에는 일반 높이 사운드카드가 들어가지 않습니다",
       {},
       {},
       {"5.25인치 베이"}},
      // A riser card turns a card on its side in a low rack case, where one fits.
      {Note,
       Exclude,
       kCase,
       kLowRackCases,
       kSoundCard,
       With(0, {"일반"}),
       "일반 높이 사운드카드는 라이저 카드가 있어야 이 랙 케이스에 들어갑니다",
       {},
       {},
       {"5.25인치 베이"}},
  };
}

void ToCp949(const CValuesUtf8& utf8, std::vector<std::string>& values,
             std::vector<unsigned>& keys) {
  for (const CValueUtf8& value : utf8) {
    values.push_back(Cp949(value.value));
    keys.push_back(value.keys);
  }
}

bool CarriesAnyOf(const std::vector<CFactValue>& values, const CProductFacts& facts) {
  return std::any_of(values.begin(), values.end(),
                     [&](const CFactValue& value) { return FactsCarry(facts, value); });
}

std::vector<CFactValue> Sought(const std::vector<std::string>& values) {
  std::vector<CFactValue> sought;
  for (const std::string& value : values) sought.push_back(FactValue(value));
  return sought;
}

// Positions in `values` of the values the facts carry, in order; none when they carry one of
// `unless`.
std::vector<size_t> CarriedValues(const std::vector<CFactValue>& values, const CProductFacts& facts,
                                  const std::vector<CFactValue>& unless = {}) {
  std::vector<size_t> carried;
  if (CarriesAnyOf(unless, facts)) return carried;
  for (size_t i = 0; i < values.size(); ++i)
    if (FactsCarry(facts, values[i])) carried.push_back(i);
  return carried;
}

// The keys of the values a side's facts carry, and whether they carry any.
struct CCarried {
  bool any = false;
  unsigned keys = 0;
};
CCarried CarriedKeys(const std::vector<CFactValue>& values, const std::vector<unsigned>& keys,
                     const CProductFacts& facts, const std::vector<CFactValue>& unless = {}) {
  CCarried carried;
  if (CarriesAnyOf(unless, facts)) return carried;
  for (size_t i = 0; i < values.size(); ++i) {
    if (!FactsCarry(facts, values[i])) continue;
    carried.any = true;
    carried.keys |= keys[i];
  }
  return carried;
}

bool Breaks(const CCompatibilityRule& rule, CCarried first, CCarried second) {
  if (!first.any || !second.any) return false;
  return rule.test == ERuleTest::Exclude || (first.keys & second.keys) == 0;
}

unsigned KeysOf(const std::vector<size_t>& carried, const std::vector<unsigned>& keys) {
  unsigned all = 0;
  for (size_t i : carried) all |= keys[i];
  return all;
}

std::string Joined(const std::vector<size_t>& carried, const std::vector<std::string>& values) {
  std::string joined;
  for (size_t i : carried) joined += (joined.empty() ? "" : "/") + values[i];
  return joined;
}

// The values a side is named by: those of `named` it carries, or else those that decided.
std::string Named(const std::vector<CFactValue>& named, const std::vector<std::string>& names,
                  const CProductFacts& facts, const std::vector<size_t>& deciding,
                  const std::vector<std::string>& values) {
  std::vector<size_t> carried = CarriedValues(named, facts);
  return carried.empty() ? Joined(deciding, values) : Joined(carried, names);
}

std::vector<std::string> Cp949Each(const std::vector<const char*>& utf8) {
  std::vector<std::string> out;
  for (const char* text : utf8) out.push_back(Cp949(text));
  return out;
}

}  // namespace

const std::vector<CCompatibilityRule>& CompatibilityRules() {
  static const std::vector<CCompatibilityRule> rules = [] {
    std::vector<CCompatibilityRule> built;
    for (const CRuleUtf8& utf8 : RulesUtf8()) {
      CCompatibilityRule rule{utf8.kind,
                              utf8.test,
                              utf8.firstCategory,
                              {},
                              {},
                              utf8.secondCategory,
                              {},
                              {},
                              Cp949Each(utf8.secondUnless),
                              Cp949Each(utf8.firstNamed),
                              Cp949Each(utf8.secondNamed),
                              Cp949(utf8.text),
                              utf8.unlessPicked,
                              utf8.besideConflict,
                              {}};
      ToCp949(utf8.firstValues, rule.firstValues, rule.firstKeys);
      ToCp949(utf8.secondValues, rule.secondValues, rule.secondKeys);
      rule.sought = {Sought(rule.firstValues), Sought(rule.secondValues), Sought(rule.secondUnless),
                     Sought(rule.firstNamed), Sought(rule.secondNamed)};
      built.push_back(std::move(rule));
    }
    return built;
  }();
  return rules;
}

std::optional<CRuleBreach> FindRuleBreach(const CCompatibilityRule& rule, const CProductText& first,
                                          const CProductText& second) {
  return FindRuleBreach(rule, ProductFacts(rule.firstCategory, first),
                        ProductFacts(rule.secondCategory, second));
}

std::optional<CRuleBreach> FindRuleBreach(const CCompatibilityRule& rule,
                                          const CProductFacts& firstFacts,
                                          const CProductFacts& secondFacts) {
  std::vector<size_t> first = CarriedValues(rule.sought.first, firstFacts);
  if (first.empty()) return std::nullopt;
  std::vector<size_t> second =
      CarriedValues(rule.sought.second, secondFacts, rule.sought.secondUnless);
  if (second.empty()) return std::nullopt;
  if (rule.test == ERuleTest::Correspond &&
      (KeysOf(first, rule.firstKeys) & KeysOf(second, rule.secondKeys)) != 0)
    return std::nullopt;
  return CRuleBreach{
      Named(rule.sought.firstNamed, rule.firstNamed, firstFacts, first, rule.firstValues),
      Named(rule.sought.secondNamed, rule.secondNamed, secondFacts, second, rule.secondValues)};
}

std::string BreachText(const CCompatibilityRule& rule, const CRuleBreach& breach) {
  return rule.text + " : " + breach.firstValue + " / " + breach.secondValue;
}

// The other side of each conflict rule of the category is read once: a rule whose other side
// carries no value is left out.
CFitTest::CFitTest(int category, const CPickedSpecs& others, const CPickedRows& alsoPicked,
                   bool withNotes)
    : m_category(category) {
  size_t keySlot = 0;
  for (const CCompatibilityRule& rule : CompatibilityRules()) {
    if (rule.kind != ERuleKind::Conflict && !withNotes) continue;
    const bool productFirst = rule.firstCategory == category;
    if (!productFirst && rule.secondCategory != category) continue;
    const size_t slot = keySlot;
    keySlot += 2;
    if (rule.unlessPicked >= 0 &&
        (others.at(rule.unlessPicked) || alsoPicked.at(rule.unlessPicked)))
      continue;
    const int otherCategory = productFirst ? rule.secondCategory : rule.firstCategory;
    const std::optional<CProductText>& other = others.at(otherCategory);
    if (!other) continue;
    const CProductFacts facts = ProductFacts(otherCategory, *other);
    CCarried carried = productFirst ? CarriedKeys(rule.sought.second, rule.secondKeys, facts,
                                                  rule.sought.secondUnless)
                                    : CarriedKeys(rule.sought.first, rule.firstKeys, facts);
    if (carried.any) m_against.push_back({&rule, productFirst, otherCategory, carried.keys, slot});
  }
}

bool CFitTest::Conflicts(const CProductText& product) const {
  if (m_against.empty()) return false;
  const CProductFacts facts = ProductFacts(m_category, product);
  for (const CAgainst& against : m_against) {
    const CCompatibilityRule& rule = *against.rule;
    const CCarried other{true, against.otherKeys};
    const CCarried carried =
        against.productFirst
            ? CarriedKeys(rule.sought.first, rule.firstKeys, facts)
            : CarriedKeys(rule.sought.second, rule.secondKeys, facts, rule.sought.secondUnless);
    if (against.productFirst ? Breaks(rule, carried, other) : Breaks(rule, other, carried))
      return true;
  }
  return false;
}

bool CFitTest::Conflicts(const CConflictKey& key) const {
  return std::any_of(m_against.begin(), m_against.end(),
                     [&](const CAgainst& against) { return BreaksRule(against, key); });
}

unsigned CFitTest::ConflictingCategories(const CConflictKey& key) const {
  unsigned categories = 0;
  for (const CAgainst& against : m_against)
    if (BreaksRule(against, key)) categories |= 1u << against.otherCategory;
  return categories;
}

bool CFitTest::BreaksRule(const CAgainst& against, const CConflictKey& key) {
  const CCarried carried{key[against.keySlot] != 0, key[against.keySlot + 1]};
  const CCarried other{true, against.otherKeys};
  return against.productFirst ? Breaks(*against.rule, carried, other)
                              : Breaks(*against.rule, other, carried);
}

CRowMask ConflictRuleSuspenders(int first, int second) {
  static const auto suspenders = [] {
    std::array<std::array<CRowMask, kCategoryCount>, kCategoryCount> rows{};
    for (const CCompatibilityRule& rule : CompatibilityRules()) {
      if (rule.kind != ERuleKind::Conflict || rule.unlessPicked < 0) continue;
      rows[rule.firstCategory][rule.secondCategory] |= CRowMask{1} << rule.unlessPicked;
      rows[rule.secondCategory][rule.firstCategory] |= CRowMask{1} << rule.unlessPicked;
    }
    return rows;
  }();
  return suspenders.at(first).at(second);
}

bool ConflictRuleTies(int first, int second) {
  static const auto ties = [] {
    std::array<std::array<bool, kCategoryCount>, kCategoryCount> tied{};
    for (const CCompatibilityRule& rule : CompatibilityRules()) {
      if (rule.kind != ERuleKind::Conflict) continue;
      tied[rule.firstCategory][rule.secondCategory] = true;
      tied[rule.secondCategory][rule.firstCategory] = true;
    }
    return tied;
  }();
  return ties.at(first).at(second);
}

// Per conflict rule of the category, in the rules' order, whether the product's facts carry a
// value of its side and the keys of those they carry: all that Breaks reads of it. The facts
// hold what the name and the tables add, so products that differ there differ here.
CConflictKey ConflictKey(int category, const CProductText& product, bool withNotes) {
  return ConflictKeyFromFacts(category, ProductFacts(category, product), withNotes);
}

CConflictKey ConflictKeyFromFacts(int category, const CProductFacts& facts, bool withNotes) {
  CConflictKey key;
  for (const CCompatibilityRule& rule : CompatibilityRules()) {
    if (rule.kind != ERuleKind::Conflict && !withNotes) continue;
    if (rule.firstCategory != category && rule.secondCategory != category) continue;
    const CCarried carried =
        rule.firstCategory == category
            ? CarriedKeys(rule.sought.first, rule.firstKeys, facts)
            : CarriedKeys(rule.sought.second, rule.secondKeys, facts, rule.sought.secondUnless);
    key.push_back(carried.any ? 1u : 0u);
    key.push_back(carried.any ? carried.keys : 0u);
  }
  return key;
}
