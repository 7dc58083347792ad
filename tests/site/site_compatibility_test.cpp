// The compatibility rules over every pair of the bundled site's products: each rule judges
// every pair as a plain reading of the two fields it compares does, and the chipset table
// knows every chipset the boards carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/chipset_slots.h"
#include "catalogue/compatibility_rules.h"
#include "platform/text/cp949.h"
#include "site/site_catalogue.h"

namespace {

const CSiteCatalogue& Catalogue() {
  static const CSiteCatalogue catalogue(1);
  return catalogue;
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    size_t end = text.find('/', start);
    fields.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return fields;
    start = end + 1;
  }
}

std::string NoBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// A product's fields as the site writes them (UTF-8, blanks aside, as the filter reads them),
// the first field kept whole where it holds a "/" itself.
struct CFields {
  std::vector<std::string> at;
  explicit CFields(const CSiteProduct& product) {
    std::string spec = NoBlanks(Utf8FromCp949(product.strSpec));
    std::string first;
    for (const char* whole : {"인텔(소켓603/604)", "인터페이스/스튜디오"})
      if (StartsWith(spec, whole)) first = whole;
    at = Split(first.empty() ? spec : "-" + spec.substr(first.size()));
    if (!first.empty()) at[0] = first;
    at.resize(std::max<size_t>(at.size(), 8));
  }
  const std::string& operator[](size_t i) const { return at[i]; }
};

// A board: socket, chipset, size, outputs, then the memory types up to the slot count.
struct CBoard {
  std::string socket, chipset, size;
  std::set<std::string> memory;
  explicit CBoard(const CFields& f) : socket(f[0]), chipset(f[1]), size(f[2]) {
    for (size_t i = 4; i < f.at.size() && !StartsWith(f[i], "메모리슬롯"); ++i)
      memory.insert(f[i]);
  }
};

// A memory module: its type (by its type field, or by its speed grade or module where those
// say more), its use, and whether it is registered.
struct CModule {
  std::string type, use;
  bool registered;
  explicit CModule(const CFields& f)
      : use(f[1]), registered(EndsWith(f[3], "Registered")) {
    if (f[4] == "FB-DIMM") {
      type = "FB-DIMM";
    } else if (StartsWith(f[4], "SIMM")) {
      type = "SIMM";
    } else if (StartsWith(f[3], "PC3-")) {
      type = "DDR3";
    } else if (f[0] != "기타") {
      type = f[0];
    }
  }
};

const std::set<std::string> kSockets = {
    "AMD(소켓AM2)", "AMD(소켓939)", "AMD(소켓754)",  "AMD(소켓A)",    "AMD(소켓F)",
    "AMD(소켓940)", "인텔(소켓775)", "인텔(소켓478)", "인텔(소켓771)", "인텔(소켓603/604)"};
const std::set<std::string> kDesktopSockets = {"AMD(소켓AM2)", "AMD(소켓939)", "AMD(소켓754)",
                                               "AMD(소켓A)", "인텔(소켓775)", "인텔(소켓478)"};
const std::set<std::string> kRegisteredSockets = {"AMD(소켓F)", "AMD(소켓940)",
                                                  "인텔(소켓603/604)"};

const CChipsetSlots* ChipsetRow(const std::string& chipset) {
  for (const CChipsetSlots& row : ChipsetSlotTable())
    if (chipset == NoBlanks(row.chipset)) return &row;
  return nullptr;
}

bool IsAtxFamily(const std::string& size) {
  return EndsWith(size, "-ATX") && size != "Mini-iTX";
}

using CPlainReading = std::function<bool(const CFields& first, const CFields& second)>;

// Per rule, in the rules' order: whether the two products break it, read plainly.
std::vector<CPlainReading> PlainReadings() {
  return {
      [](const CFields& cpu, const CFields& board) {  // sockets
        const std::string cpuSocket = CBoard(cpu).socket, boardSocket = CBoard(board).socket;
        return kSockets.count(cpuSocket) && kSockets.count(boardSocket) && cpuSocket != boardSocket;
      },
      [](const CFields& board, const CFields& memory) {  // memory no board takes
        return kSockets.count(board[0]) &&
               std::set<std::string>{"노트북용", "프린터용", "라우터용"}.count(memory[1]);
      },
      [](const CFields& board, const CFields& memory) {  // memory type
        const std::string type = CModule(memory).type;
        const std::set<std::string> slots = CBoard(board).memory;
        return !type.empty() && !slots.empty() && !slots.count(type);
      },
      [](const CFields& board, const CFields& memory) {  // registered on a desktop board
        return kDesktopSockets.count(board[0]) && CModule(memory).registered;
      },
      [](const CFields& board, const CFields& memory) {  // unbuffered on a server board
        return kRegisteredSockets.count(board[0]) && memory[1] == "PC용";
      },
      [](const CFields& board, const CFields& card) {  // graphics slot
        const CChipsetSlots* row = ChipsetRow(CBoard(board).chipset);
        if (!row) return false;
        if (StartsWith(card[1], "AGP")) return row->agp == ESlotOnBoards::Lack;
        if (StartsWith(card[1], "PCI-Express")) return row->pciExpressX16 == ESlotOnBoards::Lack;
        return false;
      },
      [](const CFields& board, const CFields& box) {  // board layout against the case
        const std::string size = CBoard(board).size;
        return (size == "BTX" && box[0] == "PC케이스(ATX)") ||
               (IsAtxFamily(size) && box[0] == "PC케이스(BTX)");
      },
      [](const CFields& board, const CFields& box) {  // a board larger than a small case
        const std::string size = CBoard(board).size;
        return (size == "일반-ATX" || size == "Extended-ATX") &&
               (box[3] == "Micro-ATX" || box[3] == "TFX" || box[3] == "CFX");
      },
      [](const CFields& board, const CFields& power) {  // an AT supply
        return !CBoard(board).size.empty() && power[0] == "AT파워";
      },
      [](const CFields& box, const CFields& power) {  // power form
        const std::set<std::string> forms = {"표준-ATX", "Micro-ATX", "TFX", "CFX"};
        const std::set<std::string> supplies = {"ATX파워", "Micro-ATX파워", "TFX파워", "CFX파워"};
        if (!forms.count(box[3]) || !supplies.count(power[0])) return false;
        if (box[3] == "표준-ATX") return power[0] != "ATX파워" && power[0] != "Micro-ATX파워";
        return power[0] != box[3] + "파워";
      },
      [](const CFields& box, const CFields& power) {  // an SFX supply in an ATX case
        return box[3] == "표준-ATX" && power[0] == "Micro-ATX파워";
      },
      [](const CFields& box, const CFields& power) {  // a second supply
        return box[2] == "파워포함" && power[0] != "UPS" && power[0] != "인버터";
      },
      [](const CFields& box, const CFields& card) {  // a full-height card in a low-profile case
        return box[1] == "슬림형(LP)" && card[2] == "일반";
      },
  };
}

TEST(SiteCompatibility, EveryRuleJudgesEveryPairAsAPlainReadingOfItsFieldsDoes) {
  const std::vector<CCompatibilityRule>& rules = CompatibilityRules();
  const std::vector<CPlainReading> readings = PlainReadings();
  ASSERT_EQ(readings.size(), rules.size());
  for (size_t r = 0; r < rules.size(); ++r) {
    const CCompatibilityRule& rule = rules[r];
    SCOPED_TRACE(Utf8FromCp949(rule.text));
    int broken = 0, differ = 0;
    for (int i : Catalogue().CategoryProducts(rule.firstCategory)) {
      const CSiteProduct& first = Catalogue().Products()[i];
      const CFields firstFields(first);
      const std::string firstSpec = first.strSpec + "/";
      for (int j : Catalogue().CategoryProducts(rule.secondCategory)) {
        const CSiteProduct& second = Catalogue().Products()[j];
        bool byRule = FindRuleBreach(rule, firstSpec, second.strSpec + "/").has_value();
        bool plainly = readings[r](firstFields, CFields(second));
        broken += byRule;
        if (byRule != plainly && ++differ <= 5)
          ADD_FAILURE() << (byRule ? "rule only: " : "plain reading only: ")
                        << Utf8FromCp949(first.strSpec) << " | " << Utf8FromCp949(second.strSpec);
      }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(broken, 0);
  }
}

// The fit-only test of a row, which reads the other row's pick once and each product without
// copying, says what the conflict rules between the two rows say, on every pair of products.
TEST(SiteCompatibility, TheFitTestAgreesWithTheConflictRulesOnEveryPair) {
  std::set<std::pair<int, int>> pairs;
  for (const CCompatibilityRule& rule : CompatibilityRules())
    if (rule.kind == ERuleKind::Conflict) pairs.insert({rule.firstCategory, rule.secondCategory});
  for (auto [a, b] : pairs) {
    for (auto [picked, listed] : {std::pair{a, b}, std::pair{b, a}}) {
      int conflicts = 0, differ = 0;
      for (int i : Catalogue().CategoryProducts(picked)) {
        const std::string pick = Catalogue().Products()[i].strSpec + "/";
        CPickedSpecs picks{};
        picks[picked] = &pick;
        const CFitTest test(listed, picks);
        for (int j : Catalogue().CategoryProducts(listed)) {
          const std::string spec = Catalogue().Products()[j].strSpec + "/";
          bool byRules = false;
          for (const CCompatibilityRule& rule : CompatibilityRules())
            if (rule.kind == ERuleKind::Conflict && rule.firstCategory == a &&
                rule.secondCategory == b)
              byRules |= (picked == a ? FindRuleBreach(rule, pick, spec)
                                      : FindRuleBreach(rule, spec, pick)).has_value();
          conflicts += byRules;
          differ += test.Conflicts(spec) != byRules;
        }
      }
      EXPECT_EQ(differ, 0) << picked << " picked, " << listed << " listed";
      EXPECT_GT(conflicts, 0) << picked << " picked, " << listed << " listed";
    }
  }
}

// Products of one row with the same conflict key conflict alike: against every product of every
// row that a conflict rule ties to theirs, both conflict or neither does.
TEST(SiteCompatibility, ProductsOfOneConflictKeyConflictAlike) {
  std::set<std::pair<int, int>> pairs;
  for (const CCompatibilityRule& rule : CompatibilityRules())
    if (rule.kind == ERuleKind::Conflict) pairs.insert({rule.firstCategory, rule.secondCategory});
  for (auto [a, b] : pairs) {
    for (auto [keyed, other] : {std::pair{a, b}, std::pair{b, a}}) {
      std::map<CConflictKey, std::vector<bool>> seen;  // per key: the conflicts of its first
      int differ = 0;
      for (int i : Catalogue().CategoryProducts(keyed)) {
        const std::string spec = Catalogue().Products()[i].strSpec + "/";
        std::vector<bool> conflicts;
        for (int j : Catalogue().CategoryProducts(other)) {
          const std::string pick = Catalogue().Products()[j].strSpec + "/";
          CPickedSpecs picks{};
          picks[other] = &pick;
          conflicts.push_back(ConflictsWithAny(keyed, spec, picks));
        }
        auto [it, first] = seen.emplace(ConflictKey(keyed, spec), conflicts);
        differ += !first && it->second != conflicts;
      }
      EXPECT_EQ(differ, 0) << keyed << " keyed against " << other;
      EXPECT_LT(seen.size(), Catalogue().CategoryProducts(keyed).size()) << keyed;
    }
  }
}

// A chipset the table lacks decides nothing, so every chipset the boards carry has a row
// unless it is left out on purpose.
TEST(SiteCompatibility, TheChipsetTableKnowsEveryChipsetTheBoardsCarry) {
  const std::set<std::string> leftOut = {"AMD8131"};
  std::set<std::string> carried;
  for (int i : Catalogue().CategoryProducts(1)) {
    const std::string chipset = CBoard(CFields(Catalogue().Products()[i])).chipset;
    carried.insert(chipset);
    if (!leftOut.count(chipset)) {
      EXPECT_NE(ChipsetRow(chipset), nullptr) << chipset;
    }
  }
  for (const CChipsetSlots& row : ChipsetSlotTable())
    EXPECT_TRUE(carried.count(NoBlanks(row.chipset))) << "no board carries " << row.chipset;
}

}  // namespace
