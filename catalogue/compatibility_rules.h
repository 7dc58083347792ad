// The rules that say which picked parts do not go together: each names two categories and the
// values of a product field of each side that decide it (a filter value, a field the products
// write, such as a board's chipset or a card's slot, or a fact the product's name or our tables
// give, product_facts.h). A product carries a value when the filter would list it for it
// (filter_matching.h), or when its facts say so.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/categories.h"
#include "catalogue/filter_matching.h"
#include "catalogue/product_facts.h"

enum class ERuleKind {
  Conflict,  // the parts do not fit together
  Note,      // they fit, but the quotation likely holds a mistake
};

enum class ERuleTest {
  Correspond,  // the values must agree: the two sides' values must share a key
  Exclude,     // any value of one side with any value of the other breaks the rule
};

struct CCompatibilityRule {
  ERuleKind kind;
  ERuleTest test;
  int firstCategory;
  std::vector<std::string> firstValues;  // CP949, blanks as the products write them
  std::vector<unsigned> firstKeys;       // per value, Correspond only: what it goes with (bits)
  int secondCategory;
  std::vector<std::string> secondValues;
  std::vector<unsigned> secondKeys;
  // Values that keep a product of the second side out of the rule whatever else it carries
  // (a drive-bay unit listed among the cards).
  std::vector<std::string> secondUnless;
  // The values the text names for each side, when those that decide are not the ones worth
  // naming (a board's memory kind decides, its memory field is named); empty, or none of them
  // carried: those that decide.
  std::vector<std::string> firstNamed;
  std::vector<std::string> secondNamed;
  std::string text;  // CP949: what is wrong, without the values
  // A category whose pick makes the rule moot (the board's own output, where a card is
  // picked), or -1.
  int unlessPicked = -1;
  // A note that says more than a conflict of the same two rows can; other notes are not shown
  // beside one.
  bool besideConflict = false;

  // The values above as facts are searched for them, made with the rule.
  struct CSought {
    std::vector<CFactValue> first, second, secondUnless, firstNamed, secondNamed;
  } sought;
};

// The rules, each pair of categories in ascending order, the more basic reason first.
const std::vector<CCompatibilityRule>& CompatibilityRules();

// The values that break the rule for two products, first side first, each the values of its
// side that the product carries joined by "/" ("DDR/DDR2").
struct CRuleBreach {
  std::string firstValue;
  std::string secondValue;
};

// Whether the two products of the rule's two categories break it. A product that carries no
// value of its side breaks no rule.
std::optional<CRuleBreach> FindRuleBreach(const CCompatibilityRule& rule, const CProductText& first,
                                          const CProductText& second);
// The same, on the products' facts (ProductFacts), read once for several rules.
std::optional<CRuleBreach> FindRuleBreach(const CCompatibilityRule& rule,
                                          const CProductFacts& first, const CProductFacts& second);

// The text a breach is shown with: "소켓이 맞지 않습니다 : AMD(소켓AM2) / 인텔(소켓775)".
std::string BreachText(const CCompatibilityRule& rule, const CRuleBreach& breach);

// Per category a product's texts, or nothing where there is none. The texts must outlive it.
using CPickedSpecs = std::array<std::optional<CProductText>, kCategoryCount>;

// What decides a product's conflicts: two products of one category with equal keys raise
// exactly the same conflicts (notes aside) with any product of any other category. A search for
// the cheapest fitting build treats the products of one key as one. With `withNotes`, the
// same holds of the notes too.
using CConflictKey = std::vector<unsigned>;
CConflictKey ConflictKey(int category, const CProductText& product, bool withNotes = false);
CConflictKey ConflictKeyFromFacts(int category, const CProductFacts& facts, bool withNotes = false);

// Whether products of one category break a conflict rule (with `withNotes`, a note rule too)
// with one of the `others` (the category's own entry is not looked at). The others' fields are
// read once, when it is made. `alsoPicked`: rows that will have a pick though `others` holds
// none for them (자동 견적's rows to fill), for the rules that their pick makes moot. A key
// given to it must be made with the same `withNotes`.
using CPickedRows = std::array<bool, kCategoryCount>;
class CFitTest {
 public:
  CFitTest(int category, const CPickedSpecs& others, const CPickedRows& alsoPicked = {},
           bool withNotes = false);
  bool Conflicts(const CProductText& product) const;
  // The same on the product's conflict key (ConflictKey), all that the test reads of it, for a
  // caller that keeps the keys of the products it tests.
  bool Conflicts(const CConflictKey& key) const;
  // The categories of `others` whose pick the product conflicts with, bit c for category c.
  unsigned ConflictingCategories(const CConflictKey& key) const;
  // Whether some pick of `others` carries a value of a conflict rule of the category: without
  // one, no product conflicts and its key need not be read.
  bool TestsAnything() const { return !m_against.empty(); }

 private:
  struct CAgainst {
    const CCompatibilityRule* rule;
    bool productFirst;  // the product stands on the rule's first side
    int otherCategory;
    unsigned otherKeys;  // the keys of the values the other side carries (it carries some)
    size_t keySlot;      // where the rule's carried keys stand in the product's key
  };
  static bool BreaksRule(const CAgainst& against, const CConflictKey& key);
  int m_category;
  std::vector<CAgainst> m_against;
};

// Whether some conflict rule names both categories: a pick in one can then take products of the
// other out of "맞는 제품만", and a pick elsewhere cannot.
bool ConflictRuleTies(int first, int second);
// The rows whose pick takes a conflict rule between the two categories out of play (bit r: row r).
using CRowMask = uint32_t;
CRowMask ConflictRuleSuspenders(int first, int second);
