#include "quote/auto_pick.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "state/search_state.h"
#include "catalogue/compatibility_rules.h"
#include "catalogue/entry_layout.h"
#include "catalogue/part_kinds.h"
#include "platform/text/cp949.h"
#include "quote/cheapest_fit.h"
#include "quote/compatibility.h"
#include "quote/entry_price.h"

namespace {

// The rows of the search: the picked categories (fixed, their pick the one candidate) and the
// categories to fill, in category order.
struct CProblem {
  std::vector<CFitRow> rows;
  std::vector<int> category;  // per row
};

CProductText ListedProduct(int c, int position) {
  return ProductText(g_iEntryCate[c][position], g_iEntryItem[c][position]);
}

const std::string& ListedSpec(int c, int position) {
  return g_strProductSpec[g_iEntryCate[c][position]][g_iEntryItem[c][position]];
}

const std::string& ListedEntry(int c, int position) {
  return g_strEntryText[g_iEntryCate[c][position]][g_iEntryItem[c][position]];
}

// The products a row to fill may take: those with a price and, unless the row's list was
// filtered, of a kind that is the part itself. Their kinds are not read yet.
CFitRow Candidates(int c, int listed) {
  CFitRow row;
  for (int position = 1; position <= listed && position <= kMaxProducts; ++position) {
    const std::string& entry = ListedEntry(c, position);
    if (!HoldsPrice(PriceFieldOf(entry))) continue;
    if (!g_bOptionOn[c] && IsNotThePart(c, ListedSpec(c, position))) continue;
    row.candidates.push_back({EntryTextPrice(entry), position, -1});
  }
  return row;
}

CProblem BuildProblem(const std::array<bool, kCategoryCount>& fill,
                      const std::array<int, kCategoryCount>& listed) {
  CProblem problem;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (g_iSelIndex[c] > 0) {
      const std::string& entry = g_strEntryText[g_iSelCate[c]][g_iSelItem[c]];
      problem.rows.push_back({{{EntryTextPrice(entry), g_iSelIndex[c], 0}}, true});
    } else if (fill[c] && listed[c] > 0) {
      problem.rows.push_back(Candidates(c, listed[c]));
    } else {
      continue;
    }
    problem.category.push_back(c);
  }
  return problem;
}

// The kinds of one category's products: products whose conflict keys are equal conflict alike.
// A product's key is read once, and a product listed again (the same name and spec text) has
// the kind it had.
class CKinds {
 public:
  int Of(int c, const CProductText& product) {
    const std::string_view name = product.entry.substr(std::min(product.entry.size(), kEntryNameOffset));
    auto [known, inserted] = m_kindOf.emplace(std::pair{name, product.spec}, 0);
    if (inserted) {
      const int next = static_cast<int>(m_kinds.size());
      known->second = m_kinds.emplace(ConflictKey(c, product), next).first->second;
    }
    return known->second;
  }

 private:
  struct CHashTexts {
    size_t operator()(const std::pair<std::string_view, std::string_view>& texts) const {
      const std::hash<std::string_view> hash;
      return hash(texts.first) * 31 + hash(texts.second);
    }
  };
  std::map<CConflictKey, int> m_kinds;
  std::unordered_map<std::pair<std::string_view, std::string_view>, int, CHashTexts> m_kindOf;
};

// The problem with only the candidates `keep` keeps in each row to fill, their kinds read.
template <class CKeep>
CProblem Narrowed(const CProblem& all, std::array<CKinds, kCategoryCount>& kinds, CKeep keep) {
  CProblem narrowed = all;
  for (size_t row = 0; row < narrowed.rows.size(); ++row) {
    if (narrowed.rows[row].fixed) continue;
    const int c = narrowed.category[row];
    std::vector<CFitCandidate> kept = keep(row, narrowed.rows[row].candidates);
    for (CFitCandidate& candidate : kept)
      candidate.kind = kinds[c].Of(c, ListedProduct(c, candidate.position));
    narrowed.rows[row].candidates = std::move(kept);
  }
  return narrowed;
}

bool Cheaper(const CFitCandidate& a, const CFitCandidate& b) {
  return a.price != b.price ? a.price < b.price : a.position < b.position;
}

// The pairwise test of the rules that draw the conflict frames, with the test of one product
// against another row kept while the same product is asked about again. Every row of the
// problem will have a pick, which makes some rules moot.
class CConflicts {
 public:
  explicit CConflicts(const CProblem& problem) : m_problem(problem) {
    for (int c : problem.category) m_inBuild[c] = true;
  }

  bool operator()(int i, const CFitCandidate& a, int j, const CFitCandidate& b) {
    if (i != m_row || a.position != m_position || j != m_otherRow) {
      CPickedSpecs others{};
      others[m_problem.category[i]] = Product(i, a);
      m_test.emplace(m_problem.category[j], others, m_inBuild);
      m_row = i;
      m_position = a.position;
      m_otherRow = j;
    }
    return m_test->Conflicts(Product(j, b));
  }

 private:
  CProductText Product(int row, const CFitCandidate& candidate) const {
    const int c = m_problem.category[row];
    if (m_problem.rows[row].fixed) return ProductText(g_iSelCate[c], g_iSelItem[c]);
    return ListedProduct(c, candidate.position);
  }

  const CProblem& m_problem;
  CPickedRows m_inBuild{};
  std::optional<CFitTest> m_test;
  int m_row = -1, m_position = -1, m_otherRow = -1;
};

std::string Names(const CProblem& problem, const std::vector<int>& rows) {
  std::string names;
  for (int row : rows) names += (names.empty() ? "" : ", ") + PartName(problem.category[row]);
  return names;
}

// The conflicts that the two picks' rows show, one a line.
std::string ConflictTexts(int first, int second) {
  std::string texts;
  for (const CCompatibilityFinding& finding : CheckCompatibility(PickedSpecs()))
    if (finding.kind == ERuleKind::Conflict && finding.firstCategory == first &&
        finding.secondCategory == second)
      texts += (texts.empty() ? "" : "\n") + finding.text;
  return texts;
}

CAutoPickRefusal Refusal(const CProblem& problem, const CFitFailure& failure) {
  static const std::string hint = Cp949("고른 제품을 바꾸거나 이 줄을 자동 견적에서 빼 보십시오.");
  const std::string row = PartName(problem.category[failure.row]) + " : ";
  switch (failure.kind) {
    case EFitFailure::FixedConflict: {
      const int first = problem.category[failure.row], second = problem.category[failure.others[0]];
      return {Cp949("고른 제품이 서로 맞지 않습니다 : ") + PartName(first) + " / " + PartName(second),
              ConflictTexts(first, second)};
    }
    case EFitFailure::Empty:
      return {row + Cp949("고를 수 있는 제품이 없습니다"),
              Cp949("가격이 없는 제품과, 검색 조건을 고르지 않은 줄의 액세서리처럼 부품이 아닌 "
                "제품은 고르지 않습니다.")};
    case EFitFailure::NoneFitsFixed:
      return {row + Cp949("고른 ") + Names(problem, failure.others) + Cp949("에 맞는 제품이 없습니다"), hint};
    case EFitFailure::NoneFitsRow:
      return {row + Names(problem, failure.others) + Cp949(" 목록에 맞는 제품이 없습니다"), hint};
    case EFitFailure::NoCombination:
      return {row + Names(problem, failure.others) + Cp949(" 목록과 함께 맞출 제품이 없습니다"), hint};
  }
  return {row, hint};
}

// The plan of a solved problem: per category the position picked, or why there is none.
CAutoPickPlan PlanOf(const CProblem& problem, const CFitResult& result) {
  if (const CFitFailure* failure = std::get_if<CFitFailure>(&result))
    return Refusal(problem, *failure);
  CAutoPicks picks{};
  const std::vector<int>& chosen = std::get<std::vector<int>>(result);
  for (size_t row = 0; row < problem.rows.size(); ++row)
    if (!problem.rows[row].fixed)
      picks[problem.category[row]] = problem.rows[row].candidates[chosen[row]].position;
  return picks;
}

CFitResult Solve(const CProblem& problem) {
  CConflicts conflicts(problem);
  return FindCheapestFit(problem.rows, std::ref(conflicts));
}

long long TotalOf(const CProblem& problem, const std::vector<int>& chosen) {
  long long total = 0;
  for (size_t row = 0; row < problem.rows.size(); ++row)
    total += problem.rows[row].candidates[chosen[row]].price;
  return total;
}

// The `few` cheapest products of each row to fill.
CProblem CheapestFew(const CProblem& all, std::array<CKinds, kCategoryCount>& kinds, size_t few) {
  return Narrowed(all, kinds, [few](size_t, std::vector<CFitCandidate> candidates) {
    std::sort(candidates.begin(), candidates.end(), Cheaper);
    candidates.resize(std::min(candidates.size(), few));
    return candidates;
  });
}

// The products that can be in a build of at most `bound`: those no dearer than the bound less
// the cheapest product of every other row. Every row has a product.
CProblem WithinReach(const CProblem& all, std::array<CKinds, kCategoryCount>& kinds,
                     long long bound) {
  std::vector<long long> cheapest;
  long long cheapestSum = 0;
  for (const CFitRow& row : all.rows) {
    cheapest.push_back(
        std::min_element(row.candidates.begin(), row.candidates.end(), Cheaper)->price);
    cheapestSum += cheapest.back();
  }
  return Narrowed(all, kinds, [&](size_t row, const std::vector<CFitCandidate>& candidates) {
    const long long reach = bound - (cheapestSum - cheapest[row]);
    std::vector<CFitCandidate> kept;
    for (const CFitCandidate& candidate : candidates)
      if (candidate.price <= reach) kept.push_back(candidate);
    return kept;
  });
}

}  // namespace

// Reading the conflict key of every listed product costs more than the search itself, and
// most products are too dear to be in the cheapest build. So a first search over only the few
// cheapest products of each row finds a build that fits; its total bounds the best: a product
// dearer than that total less the cheapest of every other row cannot be in any build as cheap,
// so the last search needs only the products within that reach, and gives the same answer as
// one over all. When the few cheapest of some row fit nothing, more are taken.
CAutoPickPlan PlanAutoPick(const std::array<bool, kCategoryCount>& fill,
                           const std::array<int, kCategoryCount>& listed) {
  const CProblem all = BuildProblem(fill, listed);
  size_t largest = 0;
  bool anyToFill = false;
  for (const CFitRow& row : all.rows) {
    anyToFill = anyToFill || !row.fixed;
    largest = std::max(largest, row.candidates.size());
  }
  if (!anyToFill)
    return CAutoPickRefusal{Cp949("자동 견적으로 채울 줄이 없습니다"),
                            Cp949("제품 목록이 있고 아직 고르지 않은 줄을 채웁니다.")};
  std::array<CKinds, kCategoryCount> kinds;
  for (size_t few = 8;; few *= 4) {
    const CProblem cheapest = CheapestFew(all, kinds, few);
    const CFitResult trial = Solve(cheapest);
    if (few >= largest) return PlanOf(cheapest, trial);  // every product was in it
    if (const std::vector<int>* chosen = std::get_if<std::vector<int>>(&trial)) {
      const CProblem withinReach = WithinReach(all, kinds, TotalOf(cheapest, *chosen));
      return PlanOf(withinReach, Solve(withinReach));
    }
  }
}
