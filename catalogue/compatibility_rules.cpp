#include "catalogue/compatibility_rules.h"

#include <algorithm>
#include <initializer_list>

#include "catalogue/chipset_slots.h"
#include "catalogue/filter_matching.h"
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
};

// CPU and mainboard share their socket values, each its own key; "기타" names no socket, so it
// decides nothing.
const std::vector<const char*> kSocketNames = {
    "AMD(소켓AM2)", "AMD(소켓939)", "AMD(소켓754)",  "AMD(소켓A)",    "AMD(소켓F)",
    "AMD(소켓940)", "인텔(소켓775)", "인텔(소켓478)", "인텔(소켓771)", "인텔(소켓603/604)"};
CValuesUtf8 Sockets() {
  CValuesUtf8 out;
  for (unsigned i = 0; i < kSocketNames.size(); ++i) out.push_back({kSocketNames[i], 1u << i});
  return out;
}
// Desktop boards take unbuffered memory only.
const CValuesUtf8 kDesktopSockets =
    With(0, {"AMD(소켓AM2)", "AMD(소켓939)", "AMD(소켓754)", "AMD(소켓A)", "인텔(소켓775)",
             "인텔(소켓478)"});
// Boards of these server sockets take registered memory only. Socket 771 boards take FB-DIMM,
// which their memory field says.
const CValuesUtf8 kRegisteredSockets =
    With(0, {"AMD(소켓F)", "AMD(소켓940)", "인텔(소켓603/604)"});

// Memory types. A board's memory field names the types its slots take ("DDR/DDR2": either);
// a module's type field names its type, except that DDR3 modules are known by their speed
// grade, and FB-DIMM and SIMM modules by their module field. No board of these types has SIMM
// slots.
enum : unsigned { kDdr = 1, kDdr2 = 2, kDdr3 = 4, kSdr = 8, kRdram = 16, kFbDimm = 32, kSimm = 64 };
const CValuesUtf8 kBoardMemory =
    With(kDdr, {"DDR"}) + With(kDdr2, {"DDR2"}) + With(kDdr3, {"DDR3"}) + With(kSdr, {"SDR"}) +
    With(kRdram, {"RDRAM"}) + With(kFbDimm, {"FB-DIMM"});
const CValuesUtf8 kModuleType =
    kBoardMemory + With(kDdr3, {"PC3-6400", "PC3-8500", "PC3-10600", "PC3-12800"}) +
    With(kSimm, {"SIMM 72핀", "SIMM 30핀"});
// Registered modules, by their speed grade.
const CValuesUtf8 kRegisteredModules = With(
    0, {"PC1600 ECC Registered", "PC2100 ECC Registered", "PC2700 ECC Registered",
        "PC3200 ECC Registered", "PC2-3200 ECC Registered", "PC2-4200 ECC Registered",
        "PC2-5300 ECC Registered", "PC2-6400 ECC Registered"});

std::vector<const char*> BoardMemoryNames() {
  std::vector<const char*> names;
  for (const CValueUtf8& value : kBoardMemory) names.push_back(value.value);
  return names;
}

// Graphics slots: a board's chipset gives the slots its boards may have (chipset_slots.h); a
// slot that the chipset's boards certainly lack does not take the card.
enum : unsigned { kAgp = 1, kPciExpress = 2 };
const CValuesUtf8 kCardSlots =
    With(kAgp, {"AGP 8x"}) + With(kPciExpress, {"PCI-Express x16", "PCI-Express 2.0 x16"});
CValuesUtf8 ChipsetSlots() {
  CValuesUtf8 out;
  for (const CChipsetSlots& row : ChipsetSlotTable()) {
    unsigned keys = (row.agp != ESlotOnBoards::Lack ? kAgp : 0u) |
                    (row.pciExpressX16 != ESlotOnBoards::Lack ? kPciExpress : 0u);
    out.push_back({row.chipset, keys});
  }
  return out;
}

// Board sizes: the ATX family and BTX lay the board out mirrored, so neither goes into the
// other's case.
enum : unsigned { kAtxLayout = 1, kBtxLayout = 2 };

// Power supplies, by the form factor the case's power bay takes. A standard ATX bay also holds
// a Micro-ATX (SFX) supply, with a bracket.
enum : unsigned { kAtxPower = 1, kSfxPower = 2, kTfxPower = 4, kCfxPower = 8 };
// Supplies that go into a case; a UPS or an inverter stands outside it.
const CValuesUtf8 kInternalPower =
    With(0, {"ATX파워", "Micro-ATX파워", "TFX파워", "CFX파워", "서버용파워", "AT파워", "리던던트"});

std::vector<CRuleUtf8> RulesUtf8() {
  return {
      {ERuleKind::Conflict, ERuleTest::Correspond, 0, Sockets(), 1, Sockets(),
       "소켓이 맞지 않습니다"},
      {ERuleKind::Conflict, ERuleTest::Exclude, 1, Sockets(), 3,
       With(0, {"노트북용", "프린터용", "라우터용"}), "메인보드에 꽂을 수 없는 메모리입니다"},
      {ERuleKind::Conflict, ERuleTest::Correspond, 1, kBoardMemory, 3, kModuleType,
       "메모리 종류가 맞지 않습니다"},
      {ERuleKind::Conflict, ERuleTest::Exclude, 1, kDesktopSockets, 3, kRegisteredModules,
       "데스크톱 보드에는 레지스터드 메모리를 쓸 수 없습니다", BoardMemoryNames()},
      {ERuleKind::Conflict, ERuleTest::Exclude, 1, kRegisteredSockets, 3, With(0, {"PC용"}),
       "서버 보드에는 레지스터드 메모리가 필요합니다", BoardMemoryNames()},
      {ERuleKind::Conflict, ERuleTest::Correspond, 1, ChipsetSlots(), 2, kCardSlots,
       "보드에 그래픽카드 슬롯이 없습니다"},
      {ERuleKind::Conflict, ERuleTest::Correspond, 1,
       With(kAtxLayout, {"일반-ATX", "Extended-ATX", "Micro-ATX", "Flex-ATX"}) +
           With(kBtxLayout, {"BTX"}),
       4, With(kAtxLayout, {"PC케이스(ATX)"}) + With(kBtxLayout, {"PC케이스(BTX)"}),
       "보드와 케이스의 규격이 맞지 않습니다"},
      {ERuleKind::Note, ERuleTest::Exclude, 1, With(0, {"일반-ATX", "Extended-ATX"}), 4,
       With(0, {"Micro-ATX", "TFX", "CFX"}), "보드가 케이스보다 클 수 있습니다"},
      // Every board size of the list takes an ATX-type power connector.
      {ERuleKind::Conflict, ERuleTest::Exclude, 1,
       With(0, {"일반-ATX", "Extended-ATX", "Micro-ATX", "Flex-ATX", "BTX", "Mini-iTX"}), 5,
       With(0, {"AT파워"}), "AT 파워는 보드의 전원 단자에 맞지 않습니다"},
      {ERuleKind::Conflict, ERuleTest::Correspond, 4,
       With(kAtxPower | kSfxPower, {"표준-ATX"}) + With(kSfxPower, {"Micro-ATX"}) +
           With(kTfxPower, {"TFX"}) + With(kCfxPower, {"CFX"}),
       5,
       With(kAtxPower, {"ATX파워"}) + With(kSfxPower, {"Micro-ATX파워"}) +
           With(kTfxPower, {"TFX파워"}) + With(kCfxPower, {"CFX파워"}),
       "파워 규격이 맞지 않습니다"},
      {ERuleKind::Note, ERuleTest::Exclude, 4, With(0, {"표준-ATX"}), 5,
       With(0, {"Micro-ATX파워"}), "Micro-ATX 파워는 브래킷을 달아야 케이스에 맞습니다"},
      {ERuleKind::Note, ERuleTest::Exclude, 4, With(0, {"파워 포함"}), 5, kInternalPower,
       "케이스에 이미 파워가 있습니다"},
      {ERuleKind::Conflict, ERuleTest::Exclude, 4, With(0, {"슬림형(LP)"}), 9,
       With(0, {"일반"}), "로우프로파일 케이스에는 일반 높이 카드가 들어가지 않습니다"},
  };
}

void ToCp949(const CValuesUtf8& utf8, std::vector<std::string>& values,
             std::vector<unsigned>& keys) {
  for (const CValueUtf8& value : utf8) {
    values.push_back(K(value.value));
    keys.push_back(value.keys);
  }
}

// Positions in `values` of the values the fields carry, in order.
std::vector<size_t> CarriedValues(const std::vector<std::string>& values,
                                  const CFilterFields& fields) {
  std::vector<size_t> carried;
  for (size_t i = 0; i < values.size(); ++i)
    if (FieldsCarry(fields, RemoveBlanks(values[i]))) carried.push_back(i);
  return carried;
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

}  // namespace

const std::vector<CCompatibilityRule>& CompatibilityRules() {
  static const std::vector<CCompatibilityRule> rules = [] {
    std::vector<CCompatibilityRule> built;
    for (const CRuleUtf8& utf8 : RulesUtf8()) {
      CCompatibilityRule rule{utf8.kind, utf8.test, utf8.firstCategory, {}, {},
                              utf8.secondCategory, {}, {}, {}, K(utf8.text)};
      ToCp949(utf8.firstValues, rule.firstValues, rule.firstKeys);
      ToCp949(utf8.secondValues, rule.secondValues, rule.secondKeys);
      for (const char* named : utf8.firstNamed) rule.firstNamed.push_back(K(named));
      built.push_back(std::move(rule));
    }
    return built;
  }();
  return rules;
}

std::optional<CRuleBreach> FindRuleBreach(const CCompatibilityRule& rule,
                                          std::string_view firstSpec,
                                          std::string_view secondSpec) {
  const CFilterFields firstFields = FilterFields(firstSpec);
  std::vector<size_t> first = CarriedValues(rule.firstValues, firstFields);
  if (first.empty()) return std::nullopt;
  std::vector<size_t> second = CarriedValues(rule.secondValues, FilterFields(secondSpec));
  if (second.empty()) return std::nullopt;
  if (rule.test == ERuleTest::Correspond &&
      (KeysOf(first, rule.firstKeys) & KeysOf(second, rule.secondKeys)) != 0)
    return std::nullopt;
  std::vector<size_t> named = CarriedValues(rule.firstNamed, firstFields);
  return CRuleBreach{named.empty() ? Joined(first, rule.firstValues)
                                   : Joined(named, rule.firstNamed),
                     Joined(second, rule.secondValues)};
}

std::string BreachText(const CCompatibilityRule& rule, const CRuleBreach& breach) {
  return rule.text + " : " + breach.firstValue + " / " + breach.secondValue;
}

bool ConflictsWithAny(int category, std::string_view spec, const CPickedSpecs& others) {
  for (const CCompatibilityRule& rule : CompatibilityRules()) {
    if (rule.kind != ERuleKind::Conflict) continue;
    if (rule.firstCategory == category) {
      const std::string* other = others.at(rule.secondCategory);
      if (other && FindRuleBreach(rule, spec, *other)) return true;
    } else if (rule.secondCategory == category) {
      const std::string* other = others.at(rule.firstCategory);
      if (other && FindRuleBreach(rule, *other, spec)) return true;
    }
  }
  return false;
}
