// "자동 견적": the cheapest products that complete the build, found from the shared tables. It
// fills what a working PC still needs (catalogue/build_needs.h), as the picks stand and as it
// fills: a case with its own power supply needs no supply, a board with its own output no card,
// and of the CRT and the LCD monitor it fills the one that makes the lower total. The person's
// picks stay; a row can be taken in though the build does not need it, or left out.
//
// No two parts of the result raise a conflict, and no two raise a note unless no build without
// one exists (then the cheapest with notes, which it names). It picks only a product with a
// price, that meets the row's minimum, that is sold with its cooler (a CPU), and, in a row
// whose filter was not set for its list, only the part itself (catalogue/part_kinds.h). Among
// builds of equal total, the product earlier in its list wins, row by row from the top, an
// empty row before any. Reads the tables and changes nothing.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/categories.h"

// Per category the product-combo position to pick, 0 where the row is not to be filled.
using CAutoPicks = std::array<int, kCategoryCount>;

// How 자동 견적 treats a row without a pick.
enum class EAutoPickRow {
  Needed,  // filled when the build needs it
  In,      // filled, needed or not ("자동 견적에 넣기")
  Out,     // never filled ("자동 견적에서 빼기")
};

struct CAutoPickRequest {
  std::array<EAutoPickRow, kCategoryCount> rows{};  // all Needed
  // Per row, how many products its combo lists, at positions 1..listed; a row that lists
  // none is not filled.
  std::array<int, kCategoryCount> listed{};
  // Per row the builder's minimum in the row's unit, 0 for none (catalogue/build_needs.h).
  std::array<int, kCategoryCount> minimum{};
  long long budget = 0;  // the most the whole build may cost; 0 for no limit
};

struct CAutoPickDone {
  CAutoPicks picks{};
  long long total = 0;  // of the whole build, the picks made before included
  // Where no build without a note exists: the notes the result raises (CP949), one each.
  std::vector<std::string> acceptedNotes;
};

// Why the rows cannot be filled: a message's text naming the row and why, and its detail
// (CP949).
struct CAutoPickRefusal {
  std::string text;
  std::string detail;
};

using CAutoPickPlan = std::variant<CAutoPickDone, CAutoPickRefusal>;

CAutoPickPlan PlanAutoPick(const CAutoPickRequest& request);
