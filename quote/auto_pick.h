// "자동 견적": the cheapest products that fill the rows without a pick, such that no two picks
// (those the person made included) raise a conflict, found from the shared tables. Only a
// product with a price is picked, and, in a row whose filter was not set for its list, only the
// part itself (catalogue/part_kinds.h). Among builds of equal total, the product earlier in its
// list wins, row by row from the top. Reads the tables and changes nothing.
#pragma once

#include <array>
#include <string>
#include <variant>

#include "catalogue/categories.h"

// Per category the product-combo position to pick, 0 where the row is not to be filled.
using CAutoPicks = std::array<int, kCategoryCount>;

// Why the rows cannot be filled: a message's text naming the row and why, and its detail
// (CP949).
struct CAutoPickRefusal {
  std::string text;
  std::string detail;
};

using CAutoPickPlan = std::variant<CAutoPicks, CAutoPickRefusal>;

// `fill`: the rows to fill (a row with a pick keeps it all the same); `listed`: per row, how
// many products its combo lists, at positions 1..listed.
CAutoPickPlan PlanAutoPick(const std::array<bool, kCategoryCount>& fill,
                           const std::array<int, kCategoryCount>& listed);
