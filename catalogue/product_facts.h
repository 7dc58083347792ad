// What the compatibility rules read of a product: the first eight fields of its spec text, with
// what its name and our tables say where the fields cannot. A CPU or board whose socket field
// says "기타" takes its socket from its name ("(소켓M)"), a board with its CPU on it is said to
// carry "CPU 내장", and boards carry facts of their own in fields past the eighth (the memory
// they take, their graphics slots, whether they have PCI Express at all, the processors they
// take), and so do processors, graphics cards and power supplies. Every fact is a text the
// product carries, so a rule reads it as it reads a spec field, and two products with the same
// facts go with the same products. Beside the texts stand the figures of power that adds up
// (power_draw.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/filter_matching.h"

// A product as the rules read it. `entry` is its entry text or its name alone: the rules look
// for words that only a name holds ("(소켓M)", "EPIA"), never at the entry's fixed columns.
struct CProductText {
  std::string_view entry;
  std::string_view spec;
};

// The facts, as blank-insensitive texts: the spec text's first eight "/"-separated fields (the
// first of a CPU or board perhaps replaced as said above), then the derived ones. Views into
// the product's texts and into static texts; "" where there is nothing. Each field, and each
// two neighbouring spec fields joined by "/", carry the hash of their bytes without blanks, so
// that a value is looked for by comparing numbers first.
enum EFactField {
  kFactSocket = 0,                       // a CPU's or board's socket field
  kFactBoardMemory = kFilterFieldCount,  // a board: "언버퍼드 메모리" or "레지스터드 메모리"
  kFactGraphicsSlots,                    // a board: the graphics card slots it may have
  kFactPciExpress,                       // a board: "PCI-Express 슬롯 없음", or ""
  // A CPU: the family a board may be made for alone ("옵테론", "애슬론64 FX-7x", "제온 MP");
  // a board: the one family it takes ("옵테론 전용", "애슬론64 FX-7x 전용", "제온 DP 전용").
  kFactCpuFamily,
  kFactCardDvi,  // a card with DVI whose texts do not say dual-link: "듀얼 링크 표기 없음"
  kFactCardHeight,  // a card whose texts do not say low-profile: "로우프로파일 표기 없음"
  // A power supply: "1U 서버용 파워", "2U 서버용 파워" (its name says so), or a desktop one
  // rated under 400 W: "400W 미만 데스크탑 파워".
  kFactSupplyKind,
  kFactFieldCount
};
struct CProductFacts {
  std::array<std::string_view, kFactFieldCount> fields{};
  std::array<uint64_t, kFactFieldCount> hashes{};
  std::array<uint64_t, kFilterFieldCount - 1> pairHashes{};  // fields k and k + 1
  // Power (power_draw.h); 0 where nothing says.
  int drawWatts = 0;     // a CPU or a graphics card: the most it draws
  int sixPinPlugs = 0;   // a PCI Express card: the 6-pin plugs it needs
  int ratedWatts = 0;    // a power supply, or a case with its own: "정격 NW"
  int supplyPlugs = -1;  // a power supply: "PCI-E 6핀 N개"; -1 where it does not say

  std::string_view operator[](int field) const { return fields[field]; }
};

CProductFacts ProductFacts(int category, const CProductText& product);

// A value as facts are searched for it (CP949, blanks as the products write them).
struct CFactValue {
  std::string text;
  uint64_t hash = 0;  // of its bytes without blanks
  int span = 1;       // the fields it covers: one more than the "/" it holds
};
CFactValue FactValue(std::string_view value);

// Whether the facts carry the value: it equals a field, blanks aside, or, holding "/" itself
// ("인텔(소켓603/604)"), that many consecutive spec fields, as the filter reads it
// (filter_matching.h).
bool FactsCarry(const CProductFacts& facts, const CFactValue& value);
bool FactsCarry(const CProductFacts& facts, std::string_view value);

// The facts of single products that neither their fields nor their names give, found by a word
// of the product's name. UTF-8; nullptr or false where the row says nothing.
struct CProductFactRow {
  int category;
  const char* nameHolds;      // a word of the name that only this product or model line has
  const char* socket;         // what its socket field "기타" stands for
  bool unbufferedMemory;      // a board of a server socket that takes unbuffered memory
  const char* graphicsSlots;  // one of the slot texts of CFactTexts
  bool noPciExpress;
  const char* cpuFamily;  // a board made for one CPU family that its socket does not say
};
const std::array<CProductFactRow, 5>& ProductFactTable();

// The CPU families a board may be made for alone, found by a word of a CPU's name, and the
// boards made for one, found by a value of their socket or chipset field. UTF-8.
struct CCpuFamilyRow {
  const char* nameHolds;  // a word of the CPU's name
  const char* family;
};
const std::vector<CCpuFamilyRow>& CpuFamilyTable();
struct CBoardFamilyRow {
  const char* carries;  // a value of the board's socket or chipset field
  const char* takes;    // the family, "... 전용"
};
const std::vector<CBoardFamilyRow>& BoardFamilyTable();
