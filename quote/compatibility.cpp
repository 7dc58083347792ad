#include "quote/compatibility.h"

#include <algorithm>

#include "catalogue/part_kinds.h"

std::vector<CCompatibilityFinding> CheckCompatibility(const CPickedSpecs& specs) {
  std::array<CProductFacts, kCategoryCount> facts;
  for (int c = 0; c < kCategoryCount; ++c)
    if (specs[c]) facts[c] = ProductFacts(c, *specs[c]);
  std::vector<CCompatibilityFinding> findings;
  for (const CCompatibilityRule& rule : CompatibilityRules()) {
    if (!specs.at(rule.firstCategory) || !specs.at(rule.secondCategory)) continue;
    auto samePairAndKind = [&](const CCompatibilityFinding& found) {
      return found.kind == rule.kind && found.firstCategory == rule.firstCategory &&
             found.secondCategory == rule.secondCategory;
    };
    if (std::any_of(findings.begin(), findings.end(), samePairAndKind)) continue;
    if (std::optional<CRuleBreach> breach =
            FindRuleBreach(rule, facts[rule.firstCategory], facts[rule.secondCategory]))
      findings.push_back(
          {rule.kind, rule.firstCategory, rule.secondCategory, BreachText(rule, *breach)});
  }
  for (const CPartNote& note : PartNotes()) {
    const std::optional<CProductText>& product = specs.at(note.category);
    if (product && HoldsText(product->spec, note.carries))
      findings.push_back({ERuleKind::Note, note.category, note.category, note.text});
  }
  return findings;
}
