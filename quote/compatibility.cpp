/*
 * Collects findings from four sources in a fixed order: rules between two rows, power notes, part
 * notes, and notes on products that are not the part their row is for. Facts are worked out once
 * per picked row and serve both the rules and the power notes, while the last two sources read the
 * spec text. Only rule findings are weighed against each other; the others are appended
 * unfiltered.
 */
#include "quote/compatibility.h"

#include <algorithm>

#include "catalogue/part_kinds.h"
#include "catalogue/power_draw.h"

namespace {

// Order matters: (1, 3) does not match (3, 1), so rules about the same two rows count as one pair
// only if they name them in the same order.
bool SamePair(const CCompatibilityFinding& finding, int first, int second) {
  return finding.firstCategory == first && finding.secondCategory == second;
}

// One finding per kind and pair, the first rule's; a note only where no conflict of the same
// two rows says more, unless it tells of something else.
std::vector<CCompatibilityFinding> RuleFindings(
    const CPickedSpecs& specs, const std::array<CProductFacts, kCategoryCount>& facts) {
  std::vector<CCompatibilityFinding> findings;
  // Runs parallel to findings, index for index, so the two must always grow together.
  std::vector<bool> besideConflict;
  for (const CCompatibilityRule& rule : CompatibilityRules()) {
    if (!specs.at(rule.firstCategory) || !specs.at(rule.secondCategory)) continue;
    // A negative unlessPicked means no exception; otherwise a pick in that row silences the rule.
    if (rule.unlessPicked >= 0 && specs.at(rule.unlessPicked)) continue;
    auto samePairAndKind = [&](const CCompatibilityFinding& found) {
      return found.kind == rule.kind && SamePair(found, rule.firstCategory, rule.secondCategory);
    };
    if (std::any_of(findings.begin(), findings.end(), samePairAndKind)) continue;
    if (std::optional<CRuleBreach> breach =
            FindRuleBreach(rule, facts[rule.firstCategory], facts[rule.secondCategory])) {
      findings.push_back(
          {rule.kind, rule.firstCategory, rule.secondCategory, BreachText(rule, *breach)});
      besideConflict.push_back(rule.besideConflict);
    }
  }
  // Needs a second pass because a conflict may follow its note in the rule order: a note at index
  // 0 is dropped for a conflict at index 1 unless besideConflict[0] is set.
  std::vector<CCompatibilityFinding> shown;
  for (size_t i = 0; i < findings.size(); ++i) {
    const CCompatibilityFinding& finding = findings[i];
    const bool conflictOnPair =
        std::any_of(findings.begin(), findings.end(), [&](const CCompatibilityFinding& other) {
          return other.kind == ERuleKind::Conflict &&
                 SamePair(other, finding.firstCategory, finding.secondCategory);
        });
    if (finding.kind == ERuleKind::Note && conflictOnPair && !besideConflict[i]) continue;
    shown.push_back(finding);
  }
  return shown;
}

}  // namespace

std::vector<CCompatibilityFinding> CheckCompatibility(const CPickedSpecs& specs) {
  std::array<CProductFacts, kCategoryCount> facts;
  // Points into facts, which must stay in place while picked is used; rows without a pick stay
  // null.
  CPickedFacts picked{};
  for (int c = 0; c < kCategoryCount; ++c)
    if (specs[c]) {
      facts[c] = ProductFacts(c, *specs[c]);
      picked[c] = &facts[c];
    }
  std::vector<CCompatibilityFinding> findings = RuleFindings(specs, facts);
  for (const CPowerNote& note : PowerNotes(picked))
    findings.push_back({ERuleKind::Note, std::min(note.drawCategory, note.supplyCategory),
                        std::max(note.drawCategory, note.supplyCategory), note.text});
  for (const CPartNote& note : PartNotes()) {
    const std::optional<CProductText>& product = specs.at(note.category);
    if (product && HoldsText(product->spec, note.carries))
      findings.push_back({ERuleKind::Note, note.category, note.category, note.text});
  }
  for (int c = 0; c < kCategoryCount; ++c)
    if (specs[c] && IsNotThePart(c, specs[c]->spec))
      findings.push_back({ERuleKind::Note, c, c, NotThePartNote(c, specs[c]->spec)});
  return findings;
}
