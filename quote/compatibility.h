// The compatibility check of the picked parts: the catalogue's rules applied to the picks'
// texts. It reads the picks and changes nothing: not a pick, the total, a file or the
// report. The dialog runs it after every pick and at the end of every run, on the
// user-interface thread (the only one that touches the shared tables).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "catalogue/categories.h"
#include "catalogue/compatibility_rules.h"

struct CCompatibilityFinding {
  ERuleKind kind;
  int firstCategory;
  int secondCategory;
  std::string text;  // CP949, naming both values
};

// One finding per broken rule, in the rules' order; of the rules of one kind that a pair of
// categories breaks, the first (the more basic reason) alone. Then a note per remark that a
// pick's own spec text calls for (catalogue/part_kinds.h), its category as both of the pair.
std::vector<CCompatibilityFinding> CheckCompatibility(const CPickedSpecs& specs);
