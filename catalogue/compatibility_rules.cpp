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

// Whether two texts are equal once their blanks are removed.
bool EqualsIgnoringBlanks(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && a[i] == ' ') ++i;
    while (j < b.size() && b[j] == ' ') ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (a[i++] != b[j++]) return false;
  }
}

// A spec text's first eight "/"-separated fields with their blanks, "" past its last field:
// what FilterFields gives, without making strings.
using CRawFields = std::array<std::string_view, kFilterFieldCount>;
CRawFields RawFields(std::string_view spec) {
  CRawFields fields;
  size_t start = 0;
  for (int field = 0; field < kFilterFieldCount && start <= spec.size(); ++field) {
    size_t end = std::min(spec.find('/', start), spec.size());
    fields[field] = spec.substr(start, end - start);
    start = end + 1;
  }
  return fields;
}

// FieldsCarry(fields, RemoveBlanks(value)) without making a string: a value holding "/" matches
// that many consecutive fields.
template <class CFields>
bool Carries(const CFields& fields, std::string_view value) {
  const int span = 1 + static_cast<int>(std::count(value.begin(), value.end(), '/'));
  for (int first = 0; first + span <= kFilterFieldCount; ++first) {
    std::string_view rest = value;
    bool all = true;
    for (int k = first; all && k < first + span; ++k) {
      size_t slash = std::min(rest.find('/'), rest.size());
      all = EqualsIgnoringBlanks(fields[k], rest.substr(0, slash));
      rest.remove_prefix(std::min(slash + 1, rest.size()));
    }
    if (all) return true;
  }
  return false;
}

// Positions in `values` of the values the fields carry, in order.
std::vector<size_t> CarriedValues(const std::vector<std::string>& values,
                                  const CFilterFields& fields) {
  std::vector<size_t> carried;
  for (size_t i = 0; i < values.size(); ++i)
    if (Carries(fields, values[i])) carried.push_back(i);
  return carried;
}

// The keys of the values a side's fields carry, and whether they carry any.
struct CCarried {
  bool any = false;
  unsigned keys = 0;
};
template <class CFields>
CCarried CarriedKeys(const std::vector<std::string>& values, const std::vector<unsigned>& keys,
                     const CFields& fields) {
  CCarried carried;
  for (size_t i = 0; i < values.size(); ++i) {
    if (!Carries(fields, values[i])) continue;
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
  return FindRuleBreach(rule, FilterFields(firstSpec), FilterFields(secondSpec));
}

std::optional<CRuleBreach> FindRuleBreach(const CCompatibilityRule& rule,
                                          const CFilterFields& firstFields,
                                          const CFilterFields& secondFields) {
  std::vector<size_t> first = CarriedValues(rule.firstValues, firstFields);
  if (first.empty()) return std::nullopt;
  std::vector<size_t> second = CarriedValues(rule.secondValues, secondFields);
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

// The other side of each conflict rule of the category is read once: a rule whose other side
// carries no value is left out, and each product is read without making a string.
CFitTest::CFitTest(int category, const CPickedSpecs& others) {
  for (const CCompatibilityRule& rule : CompatibilityRules()) {
    if (rule.kind != ERuleKind::Conflict) continue;
    const bool productFirst = rule.firstCategory == category;
    if (!productFirst && rule.secondCategory != category) continue;
    const std::string* other = others.at(productFirst ? rule.secondCategory : rule.firstCategory);
    if (!other) continue;
    const CFilterFields fields = FilterFields(*other);
    CCarried carried = productFirst ? CarriedKeys(rule.secondValues, rule.secondKeys, fields)
                                    : CarriedKeys(rule.firstValues, rule.firstKeys, fields);
    if (carried.any) m_against.push_back({&rule, productFirst, carried.keys});
  }
}

bool CFitTest::Conflicts(std::string_view spec) const {
  if (m_against.empty()) return false;
  const CRawFields fields = RawFields(spec);
  for (const CAgainst& against : m_against) {
    const CCompatibilityRule& rule = *against.rule;
    const CCarried other{true, against.otherKeys};
    const CCarried product = against.productFirst
                                 ? CarriedKeys(rule.firstValues, rule.firstKeys, fields)
                                 : CarriedKeys(rule.secondValues, rule.secondKeys, fields);
    if (against.productFirst ? Breaks(rule, product, other) : Breaks(rule, other, product))
      return true;
  }
  return false;
}

bool ConflictsWithAny(int category, std::string_view spec, const CPickedSpecs& others) {
  return CFitTest(category, others).Conflicts(spec);
}

// Per conflict rule of the category, in the rules' order, whether the product carries a value of
// its side and the keys of those it carries: all that Breaks reads of it.
CConflictKey ConflictKey(int category, std::string_view spec) {
  const CRawFields fields = RawFields(spec);
  CConflictKey key;
  for (const CCompatibilityRule& rule : CompatibilityRules()) {
    if (rule.kind != ERuleKind::Conflict) continue;
    if (rule.firstCategory != category && rule.secondCategory != category) continue;
    const CCarried carried = rule.firstCategory == category
                                 ? CarriedKeys(rule.firstValues, rule.firstKeys, fields)
                                 : CarriedKeys(rule.secondValues, rule.secondKeys, fields);
    key.push_back(carried.any ? 1u : 0u);
    key.push_back(carried.any ? carried.keys : 0u);
  }
  return key;
}
