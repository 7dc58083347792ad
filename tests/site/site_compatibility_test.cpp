// The compatibility rules over every pair of the bundled site's products: each rule judges
// every pair as a plain reading of the two fields it compares does, and the chipset table
// knows every chipset the boards carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/chipset_slots.h"
#include "catalogue/compatibility_rules.h"
#include "catalogue/part_kinds.h"
#include "catalogue/power_draw.h"
#include "catalogue/product_facts.h"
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
// the first field kept whole where it holds a "/" itself, and its name.
struct CFields {
  std::vector<std::string> at;
  std::string name;
  explicit CFields(const CSiteProduct& product) : name(Utf8FromCp949(product.name)) {
    std::string spec = NoBlanks(Utf8FromCp949(product.spec));
    std::string first;
    for (const char* whole : {"인텔(소켓603/604)", "인터페이스/스튜디오"})
      if (StartsWith(spec, whole)) first = whole;
    at = Split(first.empty() ? spec : "-" + spec.substr(first.size()));
    if (!first.empty()) at[0] = first;
    at.resize(std::max<size_t>(at.size(), 8));
  }
  const std::string& operator[](size_t i) const { return at[i]; }
  bool NameHolds(const std::string& word) const { return name.find(word) != std::string::npos; }
};

// The row of the table of product facts that a product's name points to, if any.
const CProductFactRow* FactRow(int category, const CFields& f) {
  for (const CProductFactRow& row : ProductFactTable())
    if (row.category == category && f.NameHolds(row.nameHolds)) return &row;
  return nullptr;
}

// A CPU's or board's socket: its field, or where that says "기타", what its name says in
// "(소켓M)", "CPU 내장" for a board whose name says its CPU is on it, or the table's word.
std::string SocketOf(int category, const CFields& f) {
  if (f[0] != "기타") return f[0];
  const size_t open = f.name.find("(소켓");
  if (open != std::string::npos) return f.name.substr(open + 1, f.name.find(')', open) - open - 1);
  if (const CProductFactRow* row = FactRow(category, f); row && row->socket) return row->socket;
  if (category == 1 && f.name.find("내장)") != std::string::npos) return "CPU 내장";
  return "기타";
}

const std::set<std::string> kSockets = {
    "AMD(소켓AM2)", "AMD(소켓939)",  "AMD(소켓754)",  "AMD(소켓A)",    "AMD(소켓F)",
    "AMD(소켓940)", "인텔(소켓775)", "인텔(소켓478)", "인텔(소켓771)", "인텔(소켓603/604)"};
const std::set<std::string> kNotebookSockets = {"소켓M", "소켓P", "소켓479", "소켓S1"};
const std::set<std::string> kDesktopSockets = {"AMD(소켓AM2)", "AMD(소켓939)",  "AMD(소켓754)",
                                               "AMD(소켓A)",   "인텔(소켓775)", "인텔(소켓478)"};
const std::set<std::string> kRegisteredSockets = {"AMD(소켓F)", "AMD(소켓940)",
                                                  "인텔(소켓603/604)"};

const CChipsetSlots* ChipsetRow(const std::string& chipset) {
  for (const CChipsetSlots& row : ChipsetSlotTable())
    if (chipset == NoBlanks(row.chipset)) return &row;
  return nullptr;
}

// A board: socket, chipset, size, outputs, then the memory types up to the slot count.
struct CBoard {
  std::string socket, chipset, size;
  std::set<std::string> memory;
  const CProductFactRow* facts;
  explicit CBoard(const CFields& f)
      : socket(SocketOf(1, f)), chipset(f[1]), size(f[2]), facts(FactRow(1, f)) {
    for (size_t i = 4; i < f.at.size() && !StartsWith(f[i], "메모리슬롯"); ++i) memory.insert(f[i]);
  }
  bool TakesUnbuffered() const {
    return kDesktopSockets.count(socket) || kNotebookSockets.count(socket) ||
           socket == "CPU 내장" || (facts && facts->unbufferedMemory);
  }
  bool TakesRegisteredOnly() const {
    return kRegisteredSockets.count(socket) && !(facts && facts->unbufferedMemory);
  }
  // Whether the board may have the graphics slot ("AGP" or "PCI-Express"); nullopt: unknown.
  std::optional<bool> MayHave(const std::string& slot) const {
    if (facts && facts->graphicsSlots) {
      const std::string slots = facts->graphicsSlots;
      return slot == "AGP" ? StartsWith(slots, "AGP")
                           : slots.find("PCI-Express") != std::string::npos;
    }
    const CChipsetSlots* row = ChipsetRow(chipset);
    if (!row) return std::nullopt;
    return (slot == "AGP" ? row->agp : row->pciExpressX16) != ESlotOnBoards::Lack;
  }
  bool LacksPciExpress() const {
    if (facts && facts->graphicsSlots) return facts->noPciExpress;
    const std::optional<bool> x16 = MayHave("PCI-Express");
    return x16 && !*x16;  // a chipset without a x16 port has no PCI Express port at all
  }
};

// A memory module: its type (by its type field, or by its speed grade or module where those
// say more), its use, and whether it is registered.
struct CModule {
  std::string type, use;
  bool registered;
  explicit CModule(const CFields& f) : use(f[1]), registered(EndsWith(f[3], "Registered")) {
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

bool IsAtxFamily(const std::string& size) { return EndsWith(size, "-ATX") && size != "Mini-iTX"; }

// The MHz of "FSB 1333MHz", 0 for another text.
int FsbOf(const std::string& bus) { return StartsWith(bus, "FSB") ? std::stoi(bus.substr(3)) : 0; }
// The fastest bus that a chipset's data sheet names, 0 where it is not known here.
int FsbLimitOf(const std::string& chipset) {
  const std::map<std::string, int> limits = {
      {"인텔945GT", 667},    {"인텔848P", 800},       {"인텔865G", 800},   {"인텔865PE", 800},
      {"인텔945GC", 800},    {"인텔E7520", 800},      {"인텔E7525", 800},  {"SiS661FX", 800},
      {"인텔945G", 1066},    {"인텔975X", 1066},      {"인텔P965", 1066},  {"인텔G965", 1066},
      {"VIAPT880Pro", 1066}, {"VIAPT880Ultra", 1066}, {"VIAP4M890", 1066}, {"인텔P35", 1333},
      {"인텔G33", 1333},     {"인텔X38", 1333},       {"인텔5000P", 1333}, {"인텔5000V", 1333},
      {"인텔5000X", 1333},   {"인텔5400", 1600},      {"VIAKM266Pro", 333}};
  auto it = limits.find(chipset);
  return it == limits.end() ? 0 : it->second;
}

// The slowest bus a chipset runs, 0 where it is not known here; whether that is sure.
int FsbFloorOf(const std::string& chipset, bool sure) {
  const std::set<std::string> sureFloor = {"인텔E7520", "인텔E7525"};
  const std::set<std::string> officialFloor = {"인텔975X", "인텔P35", "인텔G33", "인텔X38"};
  return (sure ? sureFloor : officialFloor).count(chipset) ? 800 : 0;
}
// A bus too slow for the chipset; the speeds only socket A CPUs have are left to the socket
// rule.
bool TooSlowFor(const CFields& cpu, const CFields& board, bool sure) {
  const int fsb = FsbOf(cpu[4]), floor = FsbFloorOf(board[1], sure);
  return fsb > 0 && fsb != 266 && fsb != 333 && fsb < floor;
}

// The family a CPU's name puts it in where some boards take it alone, and the family a board
// takes alone: its socket's or chipset's, or the Quad FX board's.
std::string CpuFamilyOf(const CFields& cpu) {
  if (cpu.NameHolds("옵테론")) return "옵테론";
  if (cpu.NameHolds("FX-7")) return "FX-7x";
  if (cpu.NameHolds("제온 MP")) return "제온 MP";
  return "";
}
std::string BoardFamilyOf(const CFields& board) {
  if (board.NameHolds("L1N64")) return "FX-7x";
  if (board[0] == "AMD(소켓F)" || board[0] == "AMD(소켓940)") return "옵테론";
  if (board[1] == "인텔E7520" || board[1] == "인텔E7525") return "제온 DP";
  return "";
}

bool IsRack(const CFields& box, int units) {
  return box[1] == "랙마운트(" + std::to_string(units) + "U)";
}
// A server supply's height, by its name: 1, 2, or 0.
int SupplyUnits(const CFields& power) {
  if (power[0] != "서버용파워" && power[0] != "리던던트") return 0;
  return power.NameHolds("1U") ? 1 : power.NameHolds("2U") ? 2 : 0;
}
// The number in "정격 300W", 0 for none.
int RatedWatts(const CFields& f) {
  for (const std::string& field : f.at)
    if (StartsWith(field, "정격")) return std::stoi(field.substr(std::string("정격").size()));
  return 0;
}

using CPlainReading = std::function<bool(const CFields& first, const CFields& second)>;

// Per rule, in the rules' order: whether the two products break it, read plainly.
std::vector<CPlainReading> PlainReadings() {
  return {
      [](const CFields& cpu, const CFields& board) {  // sockets
        const std::string cpuSocket = SocketOf(0, cpu), boardSocket = CBoard(board).socket;
        auto known = [](const std::string& socket) {
          return kSockets.count(socket) || kNotebookSockets.count(socket);
        };
        return (known(cpuSocket) || cpuSocket == "NanoBGA2") && known(boardSocket) &&
               cpuSocket != boardSocket;
      },
      [](const CFields&, const CFields& board) {  // a board with its CPU on it
        return CBoard(board).socket == "CPU 내장";
      },
      [](const CFields& cpu, const CFields& board) {  // a family the board is not made for
        const std::string cpuFamily = CpuFamilyOf(cpu), boardFamily = BoardFamilyOf(board);
        return !cpuFamily.empty() && !boardFamily.empty() && cpuFamily != boardFamily;
      },
      [](const CFields& cpu, const CFields& board) {  // bus slower than the chipset runs
        return TooSlowFor(cpu, board, true);
      },
      [](const CFields& cpu, const CFields& board) {  // 45 nm quad-core on an older chipset
        const std::set<std::string> older = {"인텔945G",    "인텔945GC",     "인텔975X",
                                             "인텔P965",    "인텔G965",      "nForce650iSLI",
                                             "VIAPT880Pro", "VIAPT880Ultra", "VIAP4M890"};
        return cpu[7] == "요크필드" && older.count(board[1]);
      },
      [](const CFields& cpu, const CFields& board) {  // an AM2+ CPU on an AM2 board
        return cpu[4] == "HT3600MHz" && board[0] == "AMD(소켓AM2)" && board[1] != "AMD770";
      },
      [](const CFields& cpu, const CFields& board) {  // bus faster than the chipset's
        const int fsb = FsbOf(cpu[4]), limit = FsbLimitOf(board[1]);
        return fsb > 0 && limit > 0 && fsb > limit;
      },
      [](const CFields& cpu, const CFields& board) {  // bus slower than the chipset's official
        return TooSlowFor(cpu, board, false);
      },
      [](const CFields& board, const CFields& card) {  // graphics slot
        const CBoard b(board);
        for (const char* slot : {"AGP", "PCI-Express"}) {
          if (!StartsWith(card[1], slot)) continue;
          std::optional<bool> may = b.MayHave(slot);
          return may && !*may;
        }
        return false;
      },
      [](const CFields& board, const CFields& memory) {  // memory no board takes
        const std::string socket = CBoard(board).socket;
        return (kSockets.count(socket) || socket == "CPU 내장") &&
               std::set<std::string>{"노트북용", "프린터용", "라우터용"}.count(memory[1]);
      },
      [](const CFields& board, const CFields& memory) {  // memory type
        const std::string type = CModule(memory).type;
        const std::set<std::string> slots = CBoard(board).memory;
        return !type.empty() && !slots.empty() && !slots.count(type);
      },
      [](const CFields& board, const CFields& memory) {  // registered on a desktop board
        return CBoard(board).TakesUnbuffered() && CModule(memory).registered;
      },
      [](const CFields& board, const CFields& memory) {  // unbuffered on a server board
        return CBoard(board).TakesRegisteredOnly() && memory[1] == "PC용";
      },
      [](const CFields& board, const CFields& box) {  // board layout against the case
        const std::string size = CBoard(board).size;
        const std::set<std::string> atxCases = {"PC케이스(ATX)", "HTPC케이스", "튜닝케이스",
                                                "랙마운트"};
        return (size == "BTX" && atxCases.count(box[0])) ||
               ((IsAtxFamily(size) || size == "Mini-iTX") && box[0] == "PC케이스(BTX)");
      },
      [](const CFields& board, const CFields& box) {  // a board larger than a small case
        const std::string size = CBoard(board).size;
        return (size == "일반-ATX" || size == "Extended-ATX") &&
               (box[3] == "Micro-ATX" || box[3] == "TFX" || box[3] == "CFX");
      },
      [](const CFields& board, const CFields& box) {  // an Extended-ATX board in a small case
        const std::set<std::string> small = {"미니타워", "슬림형(일반)", "슬림형(LP)", "큐빅형"};
        return CBoard(board).size == "Extended-ATX" && small.count(box[1]);
      },
      [](const CFields& board, const CFields& box) {  // one perhaps too large
        return CBoard(board).size == "Extended-ATX" &&
               (box[1] == "미들타워" || box[1] == "데스크탑형");
      },
      [](const CFields& board, const CFields& power) {  // an AT supply
        return !CBoard(board).size.empty() && power[0] == "AT파워";
      },
      [](const CFields& board, const CFields& power) {  // a server board, a small desktop supply
        const std::set<std::string> desktop = {"ATX파워", "Micro-ATX파워", "TFX파워", "CFX파워"};
        const CBoard b(board);
        const int watts = RatedWatts(power);
        return (b.TakesRegisteredOnly() || b.memory.count("FB-DIMM")) && desktop.count(power[0]) &&
               watts > 0 && watts < 400;
      },
      [](const CFields& board, const CFields& sound) {  // a PCI Express card, no such slot
        return CBoard(board).LacksPciExpress() && sound[1] == "PCI-Express";
      },
      [](const CFields& board, const CFields& monitor) {  // the board's own output, no DVI
        return board[3] == "D-SUB" && (monitor[4] == "DVI" || monitor[4] == "DVI+SDI");
      },
      [](const CFields& card, const CFields& box) {  // a card of unknown height in a low case
        return !card.NameHolds("로우프로파일") &&
               (box[1] == "슬림형(LP)" || IsRack(box, 1) || IsRack(box, 2));
      },
      [](const CFields& card, const CFields& monitor) {  // no DVI output for a DVI monitor
        return card[6] == "D-SUB+TV-OUT" && (monitor[4] == "DVI" || monitor[4] == "DVI+SDI");
      },
      [](const CFields& card, const CFields& monitor) {  // dual-link DVI for 2560x1600
        return card[6].find("DVI") != std::string::npos && !card.NameHolds("듀얼") &&
               monitor[2] == "2560x1600";
      },
      [](const CFields& box, const CFields& power) {  // power form
        const std::set<std::string> forms = {"표준-ATX", "Micro-ATX", "TFX", "CFX"};
        const std::set<std::string> supplies = {"ATX파워", "Micro-ATX파워", "TFX파워", "CFX파워"};
        if (!forms.count(box[3]) || !supplies.count(power[0])) return false;
        if (box[3] == "표준-ATX") return power[0] != "ATX파워" && power[0] != "Micro-ATX파워";
        return power[0] != box[3] + "파워";
      },
      [](const CFields& box, const CFields& power) {  // a desktop supply in a low rack case
        const std::set<std::string> desktop = {"ATX파워", "Micro-ATX파워", "TFX파워", "CFX파워",
                                               "AT파워"};
        return (IsRack(box, 1) || IsRack(box, 2)) && desktop.count(power[0]);
      },
      [](const CFields& box, const CFields& power) {  // a 2U supply in a 1U case
        return IsRack(box, 1) && SupplyUnits(power) == 2;
      },
      [](const CFields& box, const CFields& power) {  // an SFX supply in an ATX case
        return box[3] == "표준-ATX" && power[0] == "Micro-ATX파워";
      },
      [](const CFields& box, const CFields& power) {  // a second supply
        return box[2] == "파워포함" && power[0] != "UPS" && power[0] != "인버터";
      },
      [](const CFields& box, const CFields& power) {  // a rack supply in a desktop case
        const std::set<std::string> desktop = {
            "빅타워", "미들타워", "미니타워", "슬림형(일반)", "슬림형(LP)", "큐빅형", "데스크탑형"};
        return desktop.count(box[1]) && SupplyUnits(power) > 0;
      },
      [](const CFields& box, const CFields& card) {  // a full-height card in a low-profile case
        return box[1] == "슬림형(LP)" && card[2] == "일반" && card[4] != "5.25인치베이";
      },
      [](const CFields& box, const CFields& card) {  // a full-height card in a low rack case
        return (box[1] == "랙마운트(1U)" || box[1] == "랙마운트(2U)") && card[2] == "일반" &&
               card[4] != "5.25인치베이";
      },
  };
}

// The product as the rules read it: its name and spec text, as the list page gives them.
struct CSiteText {
  std::string spec;
  CProductText text;
  explicit CSiteText(const CSiteProduct& product)
      : spec(product.spec + "/"), text{product.name, spec} {}
  CSiteText(const CSiteText&) = delete;
};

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
      const CSiteText firstText(first);
      for (int j : Catalogue().CategoryProducts(rule.secondCategory)) {
        const CSiteProduct& second = Catalogue().Products()[j];
        bool byRule = FindRuleBreach(rule, firstText.text, CSiteText(second).text).has_value();
        bool plainly = readings[r](firstFields, CFields(second));
        broken += byRule;
        if (byRule != plainly && ++differ <= 5)
          ADD_FAILURE() << (byRule ? "rule only: " : "plain reading only: ")
                        << Utf8FromCp949(first.name) << " " << Utf8FromCp949(first.spec) << " | "
                        << Utf8FromCp949(second.name) << " " << Utf8FromCp949(second.spec);
      }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(broken, 0);
  }
}

// How many pairs of the bundled catalogue a rule breaks that a product's name or the table of
// product facts decides, or that the rule's values read beyond the spec fields of old: what the
// kinds of products that once passed in silence come to.
int PairsBroken(const std::set<std::string>& ruleTexts, int firstCategory, int secondCategory,
                const std::function<bool(const CFields&, const CFields&)>& among) {
  int broken = 0;
  for (int i : Catalogue().CategoryProducts(firstCategory)) {
    const CFields firstFields(Catalogue().Products()[i]);
    const CSiteText firstText(Catalogue().Products()[i]);
    for (int j : Catalogue().CategoryProducts(secondCategory)) {
      const CFields secondFields(Catalogue().Products()[j]);
      if (!among(firstFields, secondFields)) continue;
      const CSiteText secondText(Catalogue().Products()[j]);
      bool breaks = false;
      for (const CCompatibilityRule& rule : CompatibilityRules())
        if (rule.firstCategory == firstCategory && rule.secondCategory == secondCategory &&
            ruleTexts.count(Utf8FromCp949(rule.text)))
          breaks |= FindRuleBreach(rule, firstText.text, secondText.text).has_value();
      broken += breaks;
    }
  }
  return broken;
}

int CountPairs(int firstCategory, int secondCategory,
               const std::function<bool(const CFields&, const CFields&)>& among) {
  int pairs = 0;
  for (int i : Catalogue().CategoryProducts(firstCategory))
    for (int j : Catalogue().CategoryProducts(secondCategory))
      pairs += among(CFields(Catalogue().Products()[i]), CFields(Catalogue().Products()[j]));
  return pairs;
}

TEST(SiteCompatibility, TheKindsThatPassedInSilenceAreJudged) {
  auto any = [](const CFields&, const CFields&) { return true; };
  // CPUs and boards whose socket field says "기타": of 2,328 pairs, the socket-M CPUs on the
  // two socket-M boards alone fit.
  auto other = [](const CFields& cpu, const CFields& board) {
    return cpu[0] == "기타" || board[0] == "기타";
  };
  const std::set<std::string> cpuRules = {"소켓이 맞지 않습니다",
                                          "CPU가 달려 있는 보드에는 CPU를 꽂을 수 없습니다"};
  EXPECT_EQ(CountPairs(0, 1, other), 2328);
  EXPECT_EQ(PairsBroken(cpuRules, 0, 1, other), 2318);
  // Memory on those boards: registered modules on all five, notebook, printer and router
  // modules on the three that take full-size ones. The two socket-M boards may take
  // small-outline modules, so notebook modules stay undecided on them.
  auto fitsType = [](const CFields& board, const CFields& memory) {
    const std::string type = CModule(memory).type;
    return type.empty() || CBoard(board).memory.count(type) > 0;
  };
  auto otherBoard = [&](const CFields& board, const CFields& memory) {
    return board[0] == "기타" && fitsType(board, memory);
  };
  EXPECT_EQ(PairsBroken({"메인보드에 꽂을 수 없는 메모리입니다",
                         "데스크탑 보드에는 레지스터드 메모리를 쓸 수 없습니다"},
                        1, 3, otherBoard),
            42);
  // The Quad FX board takes the 43 unbuffered desktop DDR2 modules, not registered ones.
  auto quadFx = [&](const CFields& board, const CFields& memory) {
    return board.NameHolds("L1N64") && fitsType(board, memory);
  };
  EXPECT_EQ(PairsBroken({"서버 보드에는 레지스터드 메모리가 필요합니다"}, 1, 3, quadFx), 0);
  EXPECT_EQ(PairsBroken({"데스크탑 보드에는 레지스터드 메모리를 쓸 수 없습니다"}, 1, 3, quadFx), 2);
  // The boards the chipset table cannot decide: the EPIA boards and the D201GLY have no
  // graphics slot, the K8W has an AGP slot and no PCI Express slot.
  const std::set<std::string> slot = {"그래픽카드를 꽂을 슬롯이 보드에 없습니다"};
  auto noSlot = [](const CFields& board, const CFields& card) {
    return (board.NameHolds("EPIA") || board.NameHolds("D201GLY")) && card[1] != "PCI";
  };
  auto k8w = [](const CFields& board, const CFields&) { return board.NameHolds("S2885"); };
  auto k8wPciExpress = [&](const CFields& board, const CFields& card) {
    return k8w(board, card) && StartsWith(card[1], "PCI-Express");
  };
  EXPECT_EQ(PairsBroken(slot, 1, 2, noSlot), CountPairs(1, 2, noSlot));
  EXPECT_EQ(PairsBroken(slot, 1, 2, k8w), CountPairs(1, 2, k8wPciExpress));
  EXPECT_GT(CountPairs(1, 2, k8wPciExpress), 0);
  // The smaller kinds.
  const std::set<std::string> layout = {"보드와 케이스의 규격이 맞지 않습니다"};
  EXPECT_EQ(PairsBroken(layout, 1, 4, [](auto& b, auto&) { return b[2] == "Mini-iTX"; }), 12);
  EXPECT_EQ(PairsBroken(layout, 1, 4,
                        [](auto& b, auto& c) { return b[2] == "BTX" && c[0] != "PC케이스(ATX)"; }),
            34);
  // (besides those in cases whose power form the size note reads, or of BTX layout)
  EXPECT_EQ(
      PairsBroken({"Extended-ATX 보드는 이 케이스에 맞지 않을 수 있습니다"}, 1, 4,
                  [](auto&, auto& c) { return c[3] == "표준-ATX" && c[0] != "PC케이스(BTX)"; }),
      392);
  EXPECT_EQ(PairsBroken({"보드에 PCI-Express 슬롯이 없습니다"}, 1, 9, any), 20);
  EXPECT_EQ(PairsBroken({"일반 높이 사운드카드는 라이저 카드가 있어야 이 랙 케이스에 들어갑니다"},
                        4, 9, any),
            78);
  EXPECT_EQ(PairsBroken({"모니터의 DVI 입력에 맞는 그래픽카드 출력이 없습니다"}, 2, 13, any), 395);
}

// The table of product facts speaks of products the catalogue has, each row of one model line,
// and says no more than their texts leave open: the socket only where the field says "기타"
// and the name gives none.
TEST(SiteCompatibility, EveryRowOfTheProductFactsNamesProductsWhoseTextsCannotDecide) {
  for (const CProductFactRow& row : ProductFactTable()) {
    SCOPED_TRACE(row.nameHolds);
    int products = 0;
    for (int i : Catalogue().CategoryProducts(row.category)) {
      const CFields f(Catalogue().Products()[i]);
      if (!f.NameHolds(row.nameHolds)) continue;
      ++products;
      if (row.socket) {
        EXPECT_EQ(f[0], "기타");
        EXPECT_EQ(f.name.find("(소켓"), std::string::npos);
      }
      if (row.graphicsSlots) {
        const CChipsetSlots* chipset = ChipsetRow(f[1]);
        EXPECT_TRUE(!chipset || chipset->agp == ESlotOnBoards::Depends ||
                    chipset->pciExpressX16 == ESlotOnBoards::Depends)
            << "the chipset table decides this board already";
      }
      if (row.unbufferedMemory) {
        EXPECT_TRUE(kRegisteredSockets.count(f[0]));
      }
    }
    EXPECT_GE(products, 1);
    EXPECT_LE(products, 3);
  }
}

// The fit-only test of a row, which reads the other row's pick once, says what the conflict
// rules between the two rows say, on every pair of products.
TEST(SiteCompatibility, TheFitTestAgreesWithTheConflictRulesOnEveryPair) {
  std::set<std::pair<int, int>> pairs;
  for (const CCompatibilityRule& rule : CompatibilityRules())
    if (rule.kind == ERuleKind::Conflict) pairs.insert({rule.firstCategory, rule.secondCategory});
  for (auto [a, b] : pairs) {
    for (auto [picked, listed] : {std::pair{a, b}, std::pair{b, a}}) {
      int conflicts = 0, differ = 0;
      for (int i : Catalogue().CategoryProducts(picked)) {
        const CSiteText pick(Catalogue().Products()[i]);
        CPickedSpecs picks{};
        picks[picked] = pick.text;
        const CFitTest test(listed, picks);
        for (int j : Catalogue().CategoryProducts(listed)) {
          const CSiteText product(Catalogue().Products()[j]);
          bool byRules = false;
          for (const CCompatibilityRule& rule : CompatibilityRules())
            if (rule.kind == ERuleKind::Conflict && rule.firstCategory == a &&
                rule.secondCategory == b)
              byRules |= (picked == a ? FindRuleBreach(rule, pick.text, product.text)
                                      : FindRuleBreach(rule, product.text, pick.text))
                             .has_value();
          conflicts += byRules;
          differ += test.Conflicts(product.text) != byRules;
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
        const CSiteText product(Catalogue().Products()[i]);
        std::vector<bool> conflicts;
        for (int j : Catalogue().CategoryProducts(other)) {
          const CSiteText pick(Catalogue().Products()[j]);
          CPickedSpecs picks{};
          picks[other] = pick.text;
          conflicts.push_back(CFitTest(keyed, picks).Conflicts(product.text));
        }
        auto [it, first] = seen.emplace(ConflictKey(keyed, product.text), conflicts);
        differ += !first && it->second != conflicts;
      }
      EXPECT_EQ(differ, 0) << keyed << " keyed against " << other;
      EXPECT_LT(seen.size(), Catalogue().CategoryProducts(keyed).size()) << keyed;
    }
  }
}

// The tables of CPU families, entry by entry against the names and fields they are keyed by:
// each entry names products of the catalogue, of the sockets its family has.
TEST(SiteCompatibility, EveryFamilyEntryNamesProductsOfItsSockets) {
  const std::map<std::string, std::set<std::string>> socketsOf = {
      {"옵테론", {"AMD(소켓F)", "AMD(소켓940)", "AMD(소켓939)"}},
      {"애슬론64 FX-7x", {"AMD(소켓F)"}},
      {"제온 MP", {"인텔(소켓603/604)"}}};
  for (const CCpuFamilyRow& row : CpuFamilyTable()) {
    SCOPED_TRACE(row.nameHolds);
    int products = 0;
    for (int i : Catalogue().CategoryProducts(0)) {
      const CFields f(Catalogue().Products()[i]);
      if (!f.NameHolds(row.nameHolds)) continue;
      ++products;
      EXPECT_TRUE(socketsOf.at(row.family).count(f[0])) << f.name;
    }
    EXPECT_GE(products, 1);
  }
  for (const CBoardFamilyRow& row : BoardFamilyTable()) {
    SCOPED_TRACE(row.carries);
    int boards = 0;
    for (int i : Catalogue().CategoryProducts(1)) {
      const CFields f(Catalogue().Products()[i]);
      boards += f[0] == NoBlanks(row.carries) || f[1] == NoBlanks(row.carries);
    }
    EXPECT_GE(boards, 1);
  }
}

// The power table, entry by entry: a processor's key names processors of one model line and no
// processor is named by two keys; a card's key is a chip of the filter list that cards carry,
// and a card that needs a plug is sold for PCI Express.
TEST(SiteCompatibility, EveryPowerEntryNamesProductsOfTheCatalogue) {
  std::map<int, int> keysOfCpu;
  for (const CPowerDrawRow& row : PowerDrawTable()) {
    SCOPED_TRACE(row.key);
    EXPECT_GT(row.watts, 0);
    EXPECT_NE(std::string(row.source), "");
    int products = 0, pciExpress = 0;
    for (int i : Catalogue().CategoryProducts(row.category)) {
      const CSiteProduct& product = Catalogue().Products()[i];
      const CFields f(product);
      const bool named = row.category == 0 ? f.NameHolds(row.key) : f[0] == NoBlanks(row.key);
      if (!named) continue;
      ++products;
      pciExpress += StartsWith(f[1], "PCI-Express");
      if (row.category == 0) ++keysOfCpu[i];
      const CSiteText text(product);
      EXPECT_EQ(ProductFacts(row.category, text.text).drawWatts, row.watts) << f.name;
    }
    EXPECT_GE(products, 1);
    if (row.category == 0) {
      EXPECT_EQ(row.sixPinPlugs, 0);
    }
    if (row.sixPinPlugs > 0) {
      EXPECT_GE(pciExpress, 1);
    }
  }
  for (auto [product, keys] : keysOfCpu) EXPECT_EQ(keys, 1) << Catalogue().Products()[product].name;
}

// The power notes over every processor with every supply and every card with every supply,
// as the table's figures and the supply's fields read plainly say.
TEST(SiteCompatibility, PowerNotesJudgeEveryPairAsThePlainSumDoes) {
  auto tableRow = [](int category, const CFields& f) -> const CPowerDrawRow* {
    for (const CPowerDrawRow& row : PowerDrawTable())
      if (row.category == category &&
          (category == 0 ? f.NameHolds(row.key) : f[0] == NoBlanks(row.key)))
        return &row;
    return nullptr;
  };
  auto plugsOf = [](const CFields& power) {
    for (const std::string& field : power.at)
      if (StartsWith(field, "PCI-E6핀"))
        return std::stoi(field.substr(std::string("PCI-E6핀").size()));
    return -1;
  };
  for (int drawing : {0, 2}) {
    int sums = 0, plugs = 0, differ = 0;
    for (int i : Catalogue().CategoryProducts(drawing)) {
      const CFields first(Catalogue().Products()[i]);
      const CSiteText firstText(Catalogue().Products()[i]);
      const CPowerDrawRow* row = tableRow(drawing, first);
      for (int j : Catalogue().CategoryProducts(5)) {
        const CFields power(Catalogue().Products()[j]);
        const CSiteText powerText(Catalogue().Products()[j]);
        const CProductFacts firstFacts = ProductFacts(drawing, firstText.text);
        const CProductFacts powerFacts = ProductFacts(5, powerText.text);
        CPickedFacts picked{};
        picked[drawing] = &firstFacts;
        picked[5] = &powerFacts;
        std::string found;
        for (const CPowerNote& note : PowerNotes(picked)) {
          EXPECT_EQ(note.drawCategory, drawing);
          EXPECT_EQ(note.supplyCategory, 5);
          found += Utf8FromCp949(note.text).substr(0, 6);
        }
        const int rated = RatedWatts(power);
        const bool shortOfWatts =
            row && rated > 0 &&
            (row->watts + kRestOfSystemWatts) * 100 > rated * kSupplyLoadPercent;
        const int needs = row && StartsWith(first[1], "PCI-Express") ? row->sixPinPlugs : 0;
        const bool shortOfPlugs = drawing == 2 && plugsOf(power) >= 0 && needs > plugsOf(power);
        const std::string expected =
            std::string(shortOfWatts ? "파워" : "") + (shortOfPlugs ? "그래" : "");
        sums += shortOfWatts;
        plugs += shortOfPlugs;
        if (found != expected && ++differ <= 5)
          ADD_FAILURE() << first.name << " | " << power.name << ": " << found << " / " << expected;
      }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(sums, 0);
    if (drawing == 2) {
      EXPECT_GT(plugs, 0);
    }
  }
}

// A product that is not the part says what it is, as its row's name and its kind.
TEST(SiteCompatibility, EveryProductThatIsNotThePartIsNamedWithItsKind) {
  int notes = 0;
  for (int c = 0; c < kCategoryCount; ++c)
    for (int i : Catalogue().CategoryProducts(c)) {
      const CSiteProduct& product = Catalogue().Products()[i];
      const std::string kind = CFields(product)[0];
      if (!IsNotThePart(c, product.spec)) continue;
      ++notes;
      const std::string note = Utf8FromCp949(NotThePartNote(c, product.spec));
      const std::string part = Utf8FromCp949(PartName(c));
      EXPECT_EQ(note.substr(0, part.size()), part);
      EXPECT_EQ(note.substr(note.find(" : ") + 3), kind) << product.name;
    }
  EXPECT_GT(notes, 10);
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
