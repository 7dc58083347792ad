// What the compatibility rules read of a product: the first eight fields of its spec text, with
// what its name and our tables say where the fields cannot. A CPU or board whose socket field
// says "기타" takes its socket from its name ("(소켓M)"), a board with its CPU on it is said to
// carry "CPU 내장", and boards carry facts of their own in fields past the eighth (the memory
// they take, their graphics slots, whether they have PCI Express at all). Every fact is a
// text the product carries, so a rule reads it as it reads a spec field, and two products
// with the same facts go with the same products.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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
  kFactSocket = 0,                        // a CPU's or board's socket field
  kFactBoardMemory = kFilterFieldCount,  // a board: "언버퍼드 메모리" or "레지스터드 메모리"
  kFactGraphicsSlots,                     // a board: the graphics card slots it may have
  kFactPciExpress,                        // a board: "PCI-Express 슬롯 없음", or ""
  kFactFieldCount
};
struct CProductFacts {
  std::array<std::string_view, kFactFieldCount> fields{};
  std::array<uint64_t, kFactFieldCount> hashes{};
  std::array<uint64_t, kFilterFieldCount - 1> pairHashes{};  // fields k and k + 1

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
  const char* nameHolds;  // a word of the name that only this product or model line has
  const char* socket;     // what its socket field "기타" stands for
  bool unbufferedMemory;  // a board of a server socket that takes unbuffered memory
  const char* graphicsSlots;  // one of the slot texts of CFactTexts
  bool noPciExpress;
};
const std::array<CProductFactRow, 5>& ProductFactTable();
