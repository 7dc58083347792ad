// The rules that say which picked parts do not go together: each names two categories and
// the filter values of each side that decide it. A spec text carries a value when the filter
// would list the product for it (filter_matching.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ERuleKind {
  Conflict,  // the parts do not fit together
  Note,      // they fit, but the quotation likely holds a mistake
};

enum class ERuleTest {
  Correspond,  // the values must agree: value i of one side goes with value i of the other
  Exclude,     // any value of one side with any value of the other breaks the rule
};

struct CCompatibilityRule {
  ERuleKind kind;
  ERuleTest test;
  int firstCategory;
  std::vector<std::string> firstValues;  // CP949 filter values, as the filter list writes them
  int secondCategory;
  std::vector<std::string> secondValues;
  std::string text;  // CP949: what is wrong, without the values
};

// The rules, each pair of categories in ascending order.
const std::vector<CCompatibilityRule>& CompatibilityRules();

// The values that break the rule for two products, first side first, as the filter lists
// write them.
struct CRuleBreach {
  std::string firstValue;
  std::string secondValue;
};

// Whether the products of the rule's two categories with these spec texts break it. A product
// that carries no value of its side breaks no rule.
std::optional<CRuleBreach> FindRuleBreach(const CCompatibilityRule& rule,
                                          std::string_view firstSpec,
                                          std::string_view secondSpec);

// The text a breach is shown with: "소켓이 맞지 않습니다: AMD(소켓AM2) / 인텔(소켓775)".
std::string BreachText(const CCompatibilityRule& rule, const CRuleBreach& breach);
