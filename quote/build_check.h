// What the picked build still lacks or buys twice, by the table of what a working PC needs
// (catalogue/build_needs.h): "파워가 없습니다 (케이스에 파워 미포함)", "모니터가 둘입니다". Like
// the compatibility check it reads the picks and changes nothing: not a pick, the total or a file.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/build_needs.h"
#include "catalogue/compatibility_rules.h"

enum class EBuildFindingKind {
  Missing,  // the build lacks a part it needs
  Twice,    // it buys a part twice
};

struct CBuildFinding {
  EBuildFindingKind kind;
  std::vector<int> rows;  // the rows it concerns, ascending
  std::string text;       // CP949
};

// Per category the needs' facts of its part, or nothing where the build has none.
using CBuildFacts = std::array<std::optional<CNeedFacts>, kCategoryCount>;
CBuildFacts BuildFactsOf(const CPickedSpecs& specs);

// The findings in row order; none for a build without a single part.
std::vector<CBuildFinding> CheckBuild(const CBuildFacts& build);
inline std::vector<CBuildFinding> CheckBuild(const CPickedSpecs& specs) {
  return CheckBuild(BuildFactsOf(specs));
}

// Whether the build needs a part of the category that it does not have, as the findings say:
// the rows 자동 견적 must fill.
bool Lacks(const CBuildFacts& build, int category);
