#include "catalogue/product_facts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/categories.h"
#include "catalogue/chipset_slots.h"
#include "catalogue/power_draw.h"
#include "platform/text/cp949.h"

namespace {

// Texts made once, in CP949; they live as long as the program, so facts may view them.
struct CTexts {
  std::string other = Cp949("기타");
  std::string socketOpen = Cp949("(소켓");
  std::string cpuBuiltIn = Cp949("내장)");
  std::string cpuOnBoard = Cp949("CPU 내장");
  std::string unbuffered = Cp949("언버퍼드 메모리");
  std::string registered = Cp949("레지스터드 메모리");
  std::string agpSlot = Cp949("AGP 슬롯");
  std::string pciExpressSlot = Cp949("PCI-Express x16 슬롯");
  std::string bothSlots = Cp949("AGP, PCI-Express x16 슬롯");
  std::string noGraphicsSlot = Cp949("그래픽카드 슬롯 없음");
  std::string noPciExpress = Cp949("PCI-Express 슬롯 없음");
  // Boards of these sockets take unbuffered memory; so do boards of notebook sockets and boards
  // with their CPU on them, all built on desktop or notebook chipsets.
  std::vector<CFactValue> desktopSockets =
      Cp949Each({"AMD(소켓AM2)", "AMD(소켓939)", "AMD(소켓754)", "AMD(소켓A)", "인텔(소켓775)",
                 "인텔(소켓478)"});
  // Boards of these server sockets take registered memory. (Socket 771 boards take FB-DIMM,
  // which their memory field says.)
  std::vector<CFactValue> serverSockets =
      Cp949Each({"AMD(소켓F)", "AMD(소켓940)", "인텔(소켓603/604)"});
  CFactValue otherSocket = FactValue(other);
  // Graphics cards: what their texts may say of DVI and of their height.
  std::string dvi = Cp949("DVI");
  std::vector<std::string> dualLinkWords =
      Cp949Texts({"듀얼 링크", "듀얼링크", "Dual-Link", "Dual Link"});
  std::vector<std::string> lowProfileWords = Cp949Texts({"로우프로파일", "Low Profile"});
  std::string pciExpress = Cp949("PCI-Express");
  std::string dviUnsaidLink = Cp949("듀얼 링크 표기 없음");
  std::string heightUnsaid = Cp949("로우프로파일 표기 없음");
  // Power supplies and cases: their rating, the supply's 6-pin plugs, its form.
  std::string rated = Cp949("정격");
  std::string sixPin = Cp949("PCI-E 6핀");
  CFactValue includedPower = FactValue(Cp949("파워 포함"));
  std::vector<CFactValue> serverSupplies = Cp949Each({"서버용파워", "리던던트"});
  std::vector<CFactValue> desktopSupplies =
      Cp949Each({"ATX파워", "Micro-ATX파워", "TFX파워", "CFX파워"});
  std::string oneU = Cp949("1U"), twoU = Cp949("2U");
  std::string oneUSupply = Cp949("1U 서버용 파워"), twoUSupply = Cp949("2U 서버용 파워");
  std::string smallDesktopSupply = Cp949("400W 미만 데스크탑 파워");
  // CPU families, by a word of the name, and the boards made for one.
  struct CFamily {
    std::string nameHolds, family;
  };
  std::vector<CFamily> cpuFamilies;
  struct CBoardFamily {
    CFactValue carries;
    std::string takes;
  };
  std::vector<CBoardFamily> boardFamilies;
  struct CDraw {
    int category;
    std::string key;
    CFactValue chip;
    int watts, sixPinPlugs;
  };
  std::vector<CDraw> draws;
  struct CChipset {
    CFactValue name;
    const CChipsetSlots* row;
  };
  std::vector<CChipset> chipsets;
  struct CFactRow {
    int category;
    std::string nameHolds;
    std::string socket;
    bool unbufferedMemory;
    std::string_view graphicsSlots;
    bool noPciExpress;
    std::string cpuFamily;
  };
  std::vector<CFactRow> factRows;

  static std::vector<CFactValue> Cp949Each(std::initializer_list<const char*> utf8) {
    std::vector<CFactValue> out;
    for (const char* text : utf8) out.push_back(FactValue(Cp949(text)));
    return out;
  }
  static std::vector<std::string> Cp949Texts(std::initializer_list<const char*> utf8) {
    std::vector<std::string> out;
    for (const char* text : utf8) out.push_back(Cp949(text));
    return out;
  }

  CTexts() {
    for (const CChipsetSlots& row : ChipsetSlotTable())
      chipsets.push_back({FactValue(Cp949(row.chipset)), &row});
    for (const CProductFactRow& row : ProductFactTable())
      factRows.push_back({row.category, Cp949(row.nameHolds), row.socket ? Cp949(row.socket) : "",
                          row.unbufferedMemory, SlotText(row.graphicsSlots), row.noPciExpress,
                          row.cpuFamily ? Cp949(row.cpuFamily) : ""});
    for (const CCpuFamilyRow& row : CpuFamilyTable())
      cpuFamilies.push_back({Cp949(row.nameHolds), Cp949(row.family)});
    for (const CBoardFamilyRow& row : BoardFamilyTable())
      boardFamilies.push_back({FactValue(Cp949(row.carries)), Cp949(row.takes)});
    for (const CPowerDrawRow& row : PowerDrawTable())
      draws.push_back(
          {row.category, Cp949(row.key), FactValue(Cp949(row.key)), row.watts, row.sixPinPlugs});
  }

  std::string_view SlotText(const char* utf8) const {
    if (!utf8) return {};
    for (const std::string* text : {&agpSlot, &pciExpressSlot, &bothSlots, &noGraphicsSlot})
      if (*text == Cp949(utf8)) return *text;
    return {};
  }
};

const CTexts& Texts() {
  static const CTexts texts;
  return texts;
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

// Where `word` starts in the CP949 text, at a character's start (a Hangul syllable's second byte
// may look like the start of another character), or npos.
size_t FindWord(std::string_view text, std::string_view word) {
  for (size_t at = 0; at + word.size() <= text.size();) {
    if (text.compare(at, word.size(), word) == 0) return at;
    at += static_cast<unsigned char>(text[at]) >= 0x81 ? 2 : 1;
  }
  return std::string_view::npos;
}

// The socket a name gives in "(소켓M)": "소켓M", or "".
std::string_view SocketOfName(std::string_view name) {
  const CTexts& texts = Texts();
  const size_t open = FindWord(name, texts.socketOpen);
  if (open == std::string_view::npos) return {};
  const size_t close = name.find(')', open);
  if (close == std::string_view::npos) return {};
  return name.substr(open + 1, close - open - 1);
}

const CTexts::CFactRow* FactRowOf(int category, std::string_view name) {
  for (const CTexts::CFactRow& row : Texts().factRows)
    if (row.category == category && FindWord(name, row.nameHolds) != std::string_view::npos)
      return &row;
  return nullptr;
}

bool CarriesAny(const CProductFacts& facts, const std::vector<CFactValue>& values) {
  return std::any_of(values.begin(), values.end(),
                     [&](const CFactValue& value) { return FactsCarry(facts, value); });
}

// FNV-1a over the bytes that are not blanks.
uint64_t BlankFreeHash(std::string_view text, uint64_t hash = 14695981039346656037ull) {
  for (char byte : text) {
    if (byte == ' ') continue;
    hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
  }
  return hash;
}

void HashFields(CProductFacts& facts) {
  for (int field = 0; field < kFactFieldCount; ++field)
    facts.hashes[field] = BlankFreeHash(facts.fields[field]);
  for (int field = 0; field + 1 < kFilterFieldCount; ++field)
    facts.pairHashes[field] =
        BlankFreeHash(facts.fields[field + 1], BlankFreeHash("/", facts.hashes[field]));
}

// The socket field "기타" of a CPU or board, read from the product's name or the table.
// Whether the name gave it (a notebook socket).
bool ReadSocketFromName(int category, std::string_view name, const CTexts::CFactRow* row,
                        CProductFacts& facts) {
  const CTexts& texts = Texts();
  if (facts.hashes[kFactSocket] != texts.otherSocket.hash ||
      !EqualsIgnoringBlanks(facts[kFactSocket], texts.other))
    return false;
  if (std::string_view socket = SocketOfName(name); !socket.empty()) {
    facts.fields[kFactSocket] = socket;
    return true;
  }
  if (row && !row->socket.empty()) {
    facts.fields[kFactSocket] = row->socket;
  } else if (category == kMainboard && FindWord(name, texts.cpuBuiltIn) != std::string_view::npos) {
    facts.fields[kFactSocket] = texts.cpuOnBoard;  // "(셀러론 215 내장)"
  }
  return false;
}

// The chipset's row: the chipset is the second field, or the third behind "인텔(소켓603/604)".
const CChipsetSlots* ChipsetOf(const CProductFacts& facts) {
  for (int field : {1, 2})
    for (const CTexts::CChipset& chipset : Texts().chipsets)
      if (facts.hashes[field] == chipset.name.hash &&
          EqualsIgnoringBlanks(facts[field], chipset.name.text))
        return chipset.row;
  return nullptr;
}

void SetFact(CProductFacts& facts, int field, std::string_view text) {
  facts.fields[field] = text;
  facts.hashes[field] = BlankFreeHash(text);
}

void ReadBoardFacts(const CTexts::CFactRow* row, bool notebookSocket, CProductFacts& facts) {
  const CTexts& texts = Texts();
  const bool builtIn = facts[kFactSocket] == texts.cpuOnBoard;
  if ((row && row->unbufferedMemory) || builtIn || notebookSocket ||
      CarriesAny(facts, texts.desktopSockets))
    facts.fields[kFactBoardMemory] = texts.unbuffered;
  else if (CarriesAny(facts, texts.serverSockets))
    facts.fields[kFactBoardMemory] = texts.registered;

  if (row && !row->cpuFamily.empty()) {
    facts.fields[kFactCpuFamily] = row->cpuFamily;
  } else {
    for (const CTexts::CBoardFamily& family : texts.boardFamilies)
      if (FactsCarry(facts, family.carries)) {
        facts.fields[kFactCpuFamily] = family.takes;
        break;
      }
  }

  if (row && !row->graphicsSlots.empty()) {
    facts.fields[kFactGraphicsSlots] = row->graphicsSlots;
    if (row->noPciExpress) facts.fields[kFactPciExpress] = texts.noPciExpress;
    return;
  }
  if (const CChipsetSlots* chipset = ChipsetOf(facts)) {
    const bool agp = chipset->agp != ESlotOnBoards::Lack;
    const bool pciExpress = chipset->pciExpressX16 != ESlotOnBoards::Lack;
    facts.fields[kFactGraphicsSlots] = agp && pciExpress ? texts.bothSlots
                                       : agp             ? texts.agpSlot
                                                         : texts.pciExpressSlot;
    if (!pciExpress) facts.fields[kFactPciExpress] = texts.noPciExpress;
  }
}

void ReadCpuFacts(std::string_view name, CProductFacts& facts) {
  const CTexts& texts = Texts();
  for (const CTexts::CFamily& family : texts.cpuFamilies)
    if (FindWord(name, family.nameHolds) != std::string_view::npos) {
      SetFact(facts, kFactCpuFamily, family.family);
      break;
    }
  for (const CTexts::CDraw& draw : texts.draws)
    if (draw.category == kCpu && FindWord(name, draw.key) != std::string_view::npos) {
      facts.drawWatts = draw.watts;
      break;
    }
}

bool SaysAnyOf(const CProductText& product, const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
    return FindWord(product.entry, word) != std::string_view::npos ||
           FindWord(product.spec, word) != std::string_view::npos;
  });
}

// The spec field that starts with `start`, or "".
std::string_view FieldStarting(const CProductFacts& facts, std::string_view start) {
  for (int field = 0; field < kFilterFieldCount; ++field)
    if (facts[field].substr(0, start.size()) == start) return facts[field];
  return {};
}

// The number that follows `start` in its field ("정격 300W": 300), or 0.
int NumberAfter(const CProductFacts& facts, std::string_view start) {
  std::string_view field = FieldStarting(facts, start);
  if (field.empty()) return 0;
  size_t at = start.size();
  while (at < field.size() && field[at] == ' ') ++at;
  int number = 0;
  for (; at < field.size() && field[at] >= '0' && field[at] <= '9' && number < 100000; ++at)
    number = number * 10 + (field[at] - '0');
  return number;
}

void ReadCardFacts(const CProductText& product, CProductFacts& facts) {
  const CTexts& texts = Texts();
  bool dvi = false;
  for (int field = 0; field < kFilterFieldCount && !dvi; ++field)
    dvi = FindWord(facts[field], texts.dvi) != std::string_view::npos;
  if (dvi && !SaysAnyOf(product, texts.dualLinkWords))
    SetFact(facts, kFactCardDvi, texts.dviUnsaidLink);
  if (!SaysAnyOf(product, texts.lowProfileWords))
    SetFact(facts, kFactCardHeight, texts.heightUnsaid);
  const bool pciExpress = !FieldStarting(facts, texts.pciExpress).empty();
  for (const CTexts::CDraw& draw : texts.draws)
    if (draw.category == kGraphicsCard && facts.hashes[0] == draw.chip.hash &&
        EqualsIgnoringBlanks(facts[0], draw.chip.text)) {
      facts.drawWatts = draw.watts;
      facts.sixPinPlugs = pciExpress ? draw.sixPinPlugs : 0;
      break;
    }
}

void ReadCaseFacts(CProductFacts& facts) {
  const CTexts& texts = Texts();
  if (FactsCarry(facts, texts.includedPower)) facts.ratedWatts = NumberAfter(facts, texts.rated);
}

void ReadSupplyFacts(std::string_view name, CProductFacts& facts) {
  const CTexts& texts = Texts();
  facts.ratedWatts = NumberAfter(facts, texts.rated);
  if (!FieldStarting(facts, texts.sixPin).empty())
    facts.supplyPlugs = NumberAfter(facts, texts.sixPin);
  if (CarriesAny(facts, texts.serverSupplies)) {
    if (FindWord(name, texts.oneU) != std::string_view::npos)
      SetFact(facts, kFactSupplyKind, texts.oneUSupply);
    else if (FindWord(name, texts.twoU) != std::string_view::npos)
      SetFact(facts, kFactSupplyKind, texts.twoUSupply);
  } else if (CarriesAny(facts, texts.desktopSupplies) && facts.ratedWatts > 0 &&
             facts.ratedWatts < 400) {
    SetFact(facts, kFactSupplyKind, texts.smallDesktopSupply);
  }
}

}  // namespace

// A name word that identifies one product or one model line, and what it stands for:
// - the VIA C7-D comes soldered in a NanoBGA2 package, for boards that carry it; it goes into no
//   socket, and its name does not say so;
// - the VIA EPIA boards carry their own VIA processor, which their names do not say; their one
//   expansion slot is a PCI slot;
// - the Intel D201GLY's one expansion slot is a PCI slot, though its SiS 662 has PCI Express;
// - the Tyan S2885 (Thunder K8W) takes its AGP slot from an AMD 8151 beside its 8131, which its
//   texts do not name, and has no PCI Express slot;
// - the ASUS L1N64-SLI WS, the Quad FX board, takes unbuffered desktop memory on socket F,
//   and runs only the Athlon 64 FX-70 series made for it, not the Opterons of its socket.
const std::array<CProductFactRow, 5>& ProductFactTable() {
  static const std::array<CProductFactRow, 5> rows = {{
      {kCpu, "C7-D", "NanoBGA2", false, nullptr, false, nullptr},
      {kMainboard, "EPIA", "CPU 내장", false, "그래픽카드 슬롯 없음", true, nullptr},
      {kMainboard, "D201GLY", nullptr, false, "그래픽카드 슬롯 없음", true, nullptr},
      {kMainboard, "S2885", nullptr, false, "AGP 슬롯", true, nullptr},
      {kMainboard, "L1N64-SLI WS", nullptr, true, nullptr, false, "애슬론64 FX-7x 전용"},
  }};
  return rows;
}

// Processors of a socket that some of its boards do not take:
// - the Opterons, made for server boards, and the Athlon 64 FX-70 series of the Quad FX
//   platform share socket F, yet each runs only on the boards made for it;
// - the Xeon MP (the Gallatin, the Paxville 7000 series) is made for four-way chipsets, not for
//   the two-way E7520 and E7525.
const std::vector<CCpuFamilyRow>& CpuFamilyTable() {
  static const std::vector<CCpuFamilyRow> rows = {
      {"옵테론", "옵테론"},
      {"FX-7", "애슬론64 FX-7x"},
      {"제온 MP", "제온 MP"},
  };
  return rows;
}

// Boards made for one family: the server boards of sockets F and 940 take Opterons (the Quad
// FX board, a socket F board for the FX-70 series, stands in the table above); the E7520 and
// E7525 boards take the two-way Xeons from the Nocona on (their bus, FSB 800, is read by the
// FSB rules).
const std::vector<CBoardFamilyRow>& BoardFamilyTable() {
  static const std::vector<CBoardFamilyRow> rows = {
      {"AMD(소켓F)", "옵테론 전용"},
      {"AMD(소켓940)", "옵테론 전용"},
      {"인텔 E7520", "제온 DP 전용"},
      {"인텔 E7525", "제온 DP 전용"},
  };
  return rows;
}

CProductFacts ProductFacts(int category, const CProductText& product) {
  CProductFacts facts;
  size_t start = 0;
  const std::string_view spec = product.spec;
  for (int field = 0; field < kFilterFieldCount && start <= spec.size(); ++field) {
    size_t end = std::min(spec.find('/', start), spec.size());
    facts.fields[field] = spec.substr(start, end - start);
    start = end + 1;
  }
  HashFields(facts);
  switch (category) {
    case kCpu:
    case kMainboard: {
      const CTexts::CFactRow* row = FactRowOf(category, product.entry);
      const bool notebookSocket = ReadSocketFromName(category, product.entry, row, facts);
      HashFields(facts);
      if (category == kCpu) {
        ReadCpuFacts(product.entry, facts);
      } else {
        ReadBoardFacts(row, notebookSocket, facts);
        HashFields(facts);
      }
      break;
    }
    case kGraphicsCard: ReadCardFacts(product, facts); break;
    case kCase: ReadCaseFacts(facts); break;
    case kPower: ReadSupplyFacts(product.entry, facts); break;
    default: break;
  }
  return facts;
}

CFactValue FactValue(std::string_view value) {
  return {std::string(value), BlankFreeHash(value),
          1 + static_cast<int>(std::count(value.begin(), value.end(), '/'))};
}

// Whether the spec fields from `first` on, `span` of them joined by "/", are the value.
bool SpanIs(const CProductFacts& facts, int first, int span, std::string_view value) {
  for (int k = first; k < first + span; ++k) {
    size_t slash = std::min(value.find('/'), value.size());
    if (!EqualsIgnoringBlanks(facts[k], value.substr(0, slash))) return false;
    value.remove_prefix(std::min(slash + 1, value.size()));
  }
  return true;
}

bool FactsCarry(const CProductFacts& facts, const CFactValue& value) {
  if (value.span == 1) {
    for (int field = 0; field < kFactFieldCount; ++field)
      if (facts.hashes[field] == value.hash && EqualsIgnoringBlanks(facts[field], value.text))
        return true;
    return false;
  }
  for (int first = 0; first + value.span <= kFilterFieldCount; ++first) {
    if (value.span == 2 && facts.pairHashes[first] != value.hash) continue;
    if (SpanIs(facts, first, value.span, value.text)) return true;
  }
  return false;
}

bool FactsCarry(const CProductFacts& facts, std::string_view value) {
  return FactsCarry(facts, FactValue(value));
}
