/*
 * Says for each product category when a build needs a part, and reads from CP949 spec texts the
 * facts that decide it. Specs are split at "/" into blank-free fields, which are compared whole
 * with expected values converted from UTF-8, so both sides share one form. NeedFacts collects what
 * one product brings or demands, and BoardOutputServes weighs a board's output against a monitor.
 * The minimum functions turn a spec into a number in the category's unit and compare it with a
 * threshold. Apart from constant tables built on first use, nothing is kept between calls.
 */
#include "catalogue/build_needs.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "catalogue/filter_matching.h"
#include "catalogue/part_kinds.h"
#include "platform/text/cp949.h"

namespace {

// In category order.
const std::array<CBuildNeed, kCategoryCount> kBuildNeeds = {{
    {ENeed::UnlessBoardCarriesCpu, "the processor; a board with its CPU soldered on needs none"},
    {ENeed::Always, "everything else goes on it"},
    {ENeed::UnlessBoardShows,
     "a display output; a board with its own (D-SUB, DVI) serves, unless the monitor takes only "
     "DVI and the board gives only D-SUB"},
    {ENeed::Always, "at least 256 MB, the least an operating system of the time runs usefully on"},
    {ENeed::Always, "it holds the parts"},
    {ENeed::UnlessCaseBringsPower,
     "the power supply; a case sold with one (\"파워 포함\") brings it"},
    {ENeed::OneMonitor, "one monitor, this one or the LCD"},
    {ENeed::Always, "the operating system and the files live on it"},
    {ENeed::Always, "an operating system of the time installs from disc"},
    {ENeed::Never, "boards of the time have sound on board"},
    {ENeed::Never, "boards of the time have sound on board; a builder adds speakers by choice"},
    {ENeed::Always, "to type"},
    {ENeed::UnlessKeyboardSet,
     "to point; a keyboard sold with a mouse (\"키보드+마우스\") brings it"},
    {ENeed::OneMonitor, "one monitor, this one or the CRT"},
}};

// The blank-free CP949 forms of the values the needs and minimums read, converted once.
const std::string& Value(const char* utf8) {
  // The keys view string literals and the map lives until the program ends, so the returned
  // references stay valid.
  static const std::map<std::string_view, std::string> converted = [] {
    std::map<std::string_view, std::string> built;
    for (const char* value : {"", "정격", "W", "MB", "GB", "TB", "인치", "CPU 내장", "DVI",
                              "DVI + D-SUB", "D-SUB", "DVI+SDI", "파워 포함", "키보드+마우스"})
      built.emplace(value, RemoveBlanks(Cp949(value)));
    return built;
  }();
  // Throws std::out_of_range for a text not in the list above; a new value given to FieldIs or
  // FirstAmount must be added there too.
  return converted.at(utf8);
}

// The "/"-separated fields of a spec text, blanks removed, all of them.
std::vector<std::string> AllFields(std::string_view spec) {
  std::vector<std::string> fields;
  while (!spec.empty()) {
    const size_t end = spec.find('/');
    fields.push_back(RemoveBlanks(spec.substr(0, end)));
    // Without this break, npos + 1 would wrap to 0, nothing would be removed and the loop would
    // never end. A closing "/" adds no empty field: "a/b/" gives "a" and "b".
    if (end == std::string_view::npos) break;
    spec.remove_prefix(end + 1);
  }
  return fields;
}

// The number that a field holds between `before` and `after`, both exact ("정격", "W").
std::optional<int> NumberBetween(std::string_view field, std::string_view before,
                                 std::string_view after) {
  // Requiring the field to be longer than both texts together leaves at least one digit and keeps
  // the length subtraction below from wrapping.
  if (field.size() <= before.size() + after.size() || !field.starts_with(before) ||
      !field.ends_with(after))
    return std::nullopt;
  const std::string_view digits =
      field.substr(before.size(), field.size() - before.size() - after.size());
  // Six digits keep the result within int even after scaling: 999999 * 1024 is still below 2^31.
  if (digits.size() > 6) return std::nullopt;
  int value = 0;
  for (char digit : digits) {
    // The cast matters because CP949 bytes can be negative as char, which isdigit does not accept.
    // A decimal such as "2.5" is refused at the point.
    if (!std::isdigit(static_cast<unsigned char>(digit))) return std::nullopt;
    value = value * 10 + (digit - '0');
  }
  return value;
}

// The first field that holds a number between `before` and one of the units, times its scale.
struct CUnit {
  const char* text;  // UTF-8
  int scale;
};
std::optional<int> FirstAmount(std::string_view spec, const char* before,
                               std::initializer_list<CUnit> units) {
  // Field order decides before unit order: the earliest field that fits any unit wins.
  for (const std::string& field : AllFields(spec))
    for (const CUnit& unit : units)
      if (std::optional<int> value = NumberBetween(field, Value(before), Value(unit.text)))
        return *value * unit.scale;
  return std::nullopt;
}

std::optional<int> Cores(std::string_view spec) {
  static const std::array<std::pair<std::string, int>, 4> kCores = {{{Cp949("싱글코어"), 1},
                                                                     {Cp949("듀얼코어"), 2},
                                                                     {Cp949("트리플코어"), 3},
                                                                     {Cp949("쿼드코어"), 4}}};
  // The whole field must match, so a core name inside a longer field is not counted.
  for (const std::string& field : AllFields(spec))
    for (const auto& [text, cores] : kCores)
      if (field == text) return cores;
  return std::nullopt;
}

std::optional<int> PowerRating(std::string_view spec) {
  return FirstAmount(spec, "정격", {{"W", 1}});
}

bool FieldIs(const std::vector<std::string>& fields, const char* utf8) {
  return std::find(fields.begin(), fields.end(), Value(utf8)) != fields.end();
}
bool FieldIs(std::string_view spec, const char* utf8) { return FieldIs(AllFields(spec), utf8); }

}  // namespace

const CBuildNeed& BuildNeed(int category) { return kBuildNeeds.at(category); }

CNeedFacts NeedFacts(int category, const CProductText& product) {
  CNeedFacts facts;
  if (category == 0) {
    // This phrase is sought in the unsplit spec with its blank kept, so it does not go through
    // Value.
    static const std::string withoutCooler = Cp949("쿨러 별매");
    facts.withoutCooler = HoldsText(product.spec, withoutCooler);
    return facts;
  }
  const std::vector<std::string> fields = AllFields(product.spec);
  switch (category) {
    case 1:
      facts.carriesCpu = FactsCarry(ProductFacts(category, product), Value("CPU 내장"));
      // Digital is tested first, so a board offering both outputs counts as Digital and also suits
      // a monitor that takes only DVI.
      if (FieldIs(fields, "DVI") || FieldIs(fields, "DVI + D-SUB"))
        facts.output = EBoardOutput::Digital;
      else if (FieldIs(fields, "D-SUB"))
        facts.output = EBoardOutput::Analogue;
      break;
    case 4: facts.bringsPower = FieldIs(fields, "파워 포함"); break;
    case 6:
    case 13: facts.digitalOnly = FieldIs(fields, "DVI") || FieldIs(fields, "DVI+SDI"); break;
    case 11: facts.keyboardSet = FieldIs(fields, "키보드+마우스"); break;
    default: break;
  }
  return facts;
}

bool BoardOutputServes(EBoardOutput output, const CNeedFacts* monitor) {
  // With no monitor given (null), any output at all is enough.
  if (output == EBoardOutput::None) return false;
  return !(monitor && monitor->digitalOnly && output == EBoardOutput::Analogue);
}

// An empty unit marks a category without a minimum, so MinimumUnit, MinimumFact and MinimumText
// must cover the same categories.
bool HasMinimum(int category) { return *MinimumUnit(category) != '\0'; }

const char* MinimumUnit(int category) {
  switch (category) {
    case 0: return "cores";
    case 3: return "MB";
    case 5: return "W";
    case 6:
    case 13: return "inches";
    case 7: return "GB";
    default: return "";
  }
}

std::optional<int> MinimumFact(int category, std::string_view spec) {
  switch (category) {
    case 0: return Cores(spec);
    // Memory counts 1024 MB to the GB, so "1GB" gives 1024; disks below count 1000 GB to the TB.
    case 3: return FirstAmount(spec, "", {{"MB", 1}, {"GB", 1024}});
    case 5: return PowerRating(spec);
    case 6:
    case 13: return FirstAmount(spec, "", {{"인치", 1}});
    case 7: return FirstAmount(spec, "", {{"GB", 1}, {"TB", 1000}});
    default: return std::nullopt;
  }
}

std::optional<int> CasePowerRating(std::string_view spec) {
  if (!FieldIs(spec, "파워 포함")) return std::nullopt;
  return PowerRating(spec);
}

bool MeetsMinimum(int category, std::string_view spec, int minimum) {
  // No minimum lets even an unreadable spec pass; with a positive one, a spec without a readable
  // value fails.
  if (minimum <= 0) return true;
  const std::optional<int> value = MinimumFact(category, spec);
  return value && *value >= minimum;
}

bool CaseMeetsPowerMinimum(std::string_view spec, int powerMinimum) {
  // A case without its own power supply passes, since it has no rating to judge. One that brings
  // power must state enough: at a minimum of 350, "정격 400W" passes, while 300W or no rating fails.
  if (powerMinimum <= 0 || !FieldIs(spec, "파워 포함")) return true;
  const std::optional<int> rating = CasePowerRating(spec);
  return rating && *rating >= powerMinimum;
}

std::string MinimumText(int category, int minimum) {
  std::string value;
  switch (category) {
    case 0:
      value = minimum == 1   ? "싱글코어"
              : minimum == 2 ? "듀얼코어"
              : minimum == 4 ? "쿼드코어"
                             : std::to_string(minimum) + "코어";
      break;
    case 3:
      // Only whole gigabytes are shown as GB: 2048 becomes "2GB", 1536 stays "1536MB".
      value = minimum % 1024 == 0 ? std::to_string(minimum / 1024) + "GB"
                                  : std::to_string(minimum) + "MB";
      break;
    case 5: value = std::to_string(minimum) + "W"; break;
    case 6:
    case 13: value = std::to_string(minimum) + "인치"; break;
    case 7: value = std::to_string(minimum) + "GB"; break;
    default: return "";
  }
  return Cp949("≥ " + value);
}
