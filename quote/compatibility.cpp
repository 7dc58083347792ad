#include "quote/compatibility.h"

#include <algorithm>

#include "app/search_state.h"

std::vector<CCompatibilityFinding> CheckCompatibility(const CPickedSpecs& specs) {
  std::vector<CCompatibilityFinding> findings;
  for (const CCompatibilityRule& rule : CompatibilityRules()) {
    const std::string* first = specs.at(rule.firstCategory);
    const std::string* second = specs.at(rule.secondCategory);
    if (!first || !second) continue;
    auto samePairAndKind = [&](const CCompatibilityFinding& found) {
      return found.kind == rule.kind && found.firstCategory == rule.firstCategory &&
             found.secondCategory == rule.secondCategory;
    };
    if (std::any_of(findings.begin(), findings.end(), samePairAndKind)) continue;
    if (std::optional<CRuleBreach> breach = FindRuleBreach(rule, *first, *second))
      findings.push_back(
          {rule.kind, rule.firstCategory, rule.secondCategory, BreachText(rule, *breach)});
  }
  return findings;
}

CPickedSpecs PickedSpecs() {
  CPickedSpecs specs{};
  for (int c = 0; c < kCategoryCount; ++c)
    if (g_iSelIndex[c] > 0) specs[c] = &g_strProductSpec[g_iSelCate[c]][g_iSelItem[c]];
  return specs;
}
