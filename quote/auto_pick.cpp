#include "quote/auto_pick.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include "catalogue/build_needs.h"
#include "catalogue/compatibility_rules.h"
#include "catalogue/entry_layout.h"
#include "catalogue/part_kinds.h"
#include "platform/text/cp949.h"
#include "quote/build_check.h"
#include "quote/cheapest_fit.h"
#include "quote/compatibility.h"
#include "quote/entry_price.h"
#include "state/search_state.h"

namespace {

constexpr int kCpu = 0, kBoard = 1, kGraphics = 2, kCase = 4, kPower = 5, kCrt = 6, kKeyboard = 11,
              kMouse = 12, kLcd = 13;
constexpr int kEmptyKind = -1;  // the choice to leave an optional row empty (position 0)

CProductText ListedProduct(int c, int position) {
  return ProductText(g_iEntryCate[c][position], g_iEntryItem[c][position]);
}

CProductText PickedProduct(int c) { return ProductText(g_iSelCate[c], g_iSelItem[c]); }

const std::string& ListedEntry(int c, int position) {
  return g_strEntryText[g_iEntryCate[c][position]][g_iEntryItem[c][position]];
}

bool IsPicked(int c) { return g_iSelIndex[c] > 0; }

// What one search assumes.
struct CSetting {
  bool withNotes = false;   // a note between two parts counts as a conflict (not between picks)
  bool boardShows = false;  // the graphics row stays empty: the board's own output must serve
};

// How a row enters a search.
enum class ERowMode {
  Absent,    // stays as it is: empty
  Fixed,     // the person's pick
  Fill,      // one of its products
  Optional,  // one of its products, or empty where the build does not need it
};

// Whether 자동 견적 may fill the row at all.
bool Fillable(int c, const CAutoPickRequest& request) {
  return !IsPicked(c) && request.listed[c] > 0 && request.rows[c] != EAutoPickRow::Out;
}

ERowMode ModeOf(int c, const CAutoPickRequest& request, const CSetting& setting) {
  if (IsPicked(c)) return ERowMode::Fixed;
  if (!Fillable(c, request)) return ERowMode::Absent;
  if (request.rows[c] == EAutoPickRow::In) return ERowMode::Fill;
  // Needed when the row that may cover it is empty; optional when that row is filled too.
  auto unlessCoveredBy = [&](int other, auto covers) {
    if (IsPicked(other))
      return covers(NeedFacts(other, PickedProduct(other))) ? ERowMode::Absent : ERowMode::Fill;
    return Fillable(other, request) ? ERowMode::Optional : ERowMode::Fill;
  };
  switch (BuildNeed(c).need) {
    case ENeed::Always: return ERowMode::Fill;
    case ENeed::Never: return ERowMode::Absent;
    case ENeed::UnlessBoardCarriesCpu:
      return unlessCoveredBy(kBoard, [](const CNeedFacts& board) { return board.carriesCpu; });
    case ENeed::UnlessCaseBringsPower:
      return unlessCoveredBy(kCase, [](const CNeedFacts& box) { return box.bringsPower; });
    case ENeed::UnlessKeyboardSet:
      return unlessCoveredBy(kKeyboard,
                             [](const CNeedFacts& keyboard) { return keyboard.keyboardSet; });
    case ENeed::UnlessBoardShows: return setting.boardShows ? ERowMode::Absent : ERowMode::Fill;
    case ENeed::OneMonitor: {
      const int other = c == kCrt ? kLcd : kCrt;
      if (IsPicked(other) || (Fillable(other, request) && request.rows[other] == EAutoPickRow::In))
        return ERowMode::Absent;
      return Fillable(other, request) ? ERowMode::Optional : ERowMode::Fill;
    }
  }
  return ERowMode::Absent;
}

// Per category, by position, the facts the needs read of the pick and of every candidate.
using CFactsTable = std::array<std::vector<CNeedFacts>, kCategoryCount>;

// A product that may fill its row, read once for every search of one 자동 견적.
struct CListedCandidate {
  int position;
  int price;
  bool ownNote;  // it raises a note of its own
};
struct CListing {
  std::array<std::vector<CListedCandidate>, kCategoryCount> candidates;
  CFactsTable facts;
};

// The rows of one search: the picks (fixed, their pick the one candidate) and the rows to fill,
// in category order, with the facts the needs read of every candidate.
struct CProblem {
  std::vector<CFitRow> rows;
  std::vector<int> category;  // per row
  const CFactsTable* facts = nullptr;
  CSetting setting;
};

// Whether the product raises a note of its own, whatever it is picked with ("케이스가 아닌
// 제품입니다" for a product of a filtered list that is not the part).
bool RaisesOwnNote(int c, const CProductText& product) {
  CPickedSpecs alone{};
  alone[c] = product;
  return !CheckCompatibility(alone).empty();
}

// Whether the product at the position may fill the row: it has a price and, unless the row's
// list was filtered, is the part itself; it meets the row's minimum; a CPU comes with its
// cooler.
bool IsCandidate(int c, int position, const CAutoPickRequest& request) {
  const CProductText product = ListedProduct(c, position);
  if (!HoldsPrice(PriceFieldOf(ListedEntry(c, position)))) return false;
  if (!g_bOptionOn[c] && IsNotThePart(c, product.spec)) return false;
  if (!MeetsMinimum(c, product.spec, request.minimum[c])) return false;
  if (c == kCase && !CaseMeetsPowerMinimum(product.spec, request.minimum[kPower])) return false;
  return c != kCpu || !NeedFacts(c, product).withoutCooler;
}

// Only the facts of the rows whose products the needs tell apart are read.
bool NeedsFactsOf(int c) {
  return c == kBoard || c == kCase || c == kCrt || c == kLcd || c == kKeyboard;
}

// Whether a board may show on its own: one is picked whose output serves the monitors picked,
// or one is to be filled.
bool BoardCanShow(const CProblem& problem, const CAutoPickRequest& request,
                  const CSetting& setting) {
  if (!IsPicked(kBoard)) return ModeOf(kBoard, request, setting) != ERowMode::Absent;
  const EBoardOutput output = (*problem.facts)[kBoard][g_iSelIndex[kBoard]].output;
  for (int monitor : {kCrt, kLcd})
    if (IsPicked(monitor) &&
        !BoardOutputServes(output, &(*problem.facts)[monitor][g_iSelIndex[monitor]]))
      return false;
  return output != EBoardOutput::None;
}

// The candidates of every row 자동 견적 may fill, and the facts of them and of the picks.
CListing ReadListing(const CAutoPickRequest& request) {
  CListing listing;
  for (int c = 0; c < kCategoryCount; ++c) {
    const int listed = std::min(request.listed[c], kMaxProducts);
    listing.facts[c].resize(std::max(listed, IsPicked(c) ? g_iSelIndex[c] : 0) + 1);
    if (IsPicked(c)) {
      listing.facts[c][g_iSelIndex[c]] = NeedFacts(c, PickedProduct(c));
      continue;
    }
    if (!Fillable(c, request)) continue;
    for (int position = 1; position <= listed; ++position) {
      if (!IsCandidate(c, position, request)) continue;
      const CProductText product = ListedProduct(c, position);
      if (NeedsFactsOf(c)) listing.facts[c][position] = NeedFacts(c, product);
      listing.candidates[c].push_back(
          {position, EntryTextPrice(ListedEntry(c, position)), RaisesOwnNote(c, product)});
    }
  }
  return listing;
}

std::optional<CProblem> BuildProblem(const CAutoPickRequest& request, const CListing& listing,
                                     const CSetting& setting) {
  CProblem problem;
  problem.setting = setting;
  problem.facts = &listing.facts;
  for (int c = 0; c < kCategoryCount; ++c) {
    const ERowMode mode = ModeOf(c, request, setting);
    if (mode == ERowMode::Absent) continue;
    CFitRow row;
    if (mode == ERowMode::Fixed) {
      row.candidates.push_back(
          {EntryTextPrice(g_strEntryText[g_iSelCate[c]][g_iSelItem[c]]), g_iSelIndex[c], 0});
      row.fixed = true;
    } else {
      if (mode == ERowMode::Optional) row.candidates.push_back({0, 0, kEmptyKind});
      for (const CListedCandidate& candidate : listing.candidates[c]) {
        if (setting.withNotes && candidate.ownNote) continue;
        if (c == kBoard && setting.boardShows &&
            listing.facts[c][candidate.position].output == EBoardOutput::None)
          continue;
        row.candidates.push_back({candidate.price, candidate.position, -2});
      }
    }
    problem.rows.push_back(std::move(row));
    problem.category.push_back(c);
  }
  if (setting.boardShows && !BoardCanShow(problem, request, setting)) return std::nullopt;
  return problem;
}

bool AnyToFill(const CProblem& problem) {
  return std::any_of(problem.rows.begin(), problem.rows.end(),
                     [](const CFitRow& row) { return !row.fixed; });
}

// What tells a product's needs apart, as bits.
unsigned NeedBits(const CNeedFacts& facts) {
  return (facts.carriesCpu ? 1u : 0u) | (facts.bringsPower ? 2u : 0u) |
         (static_cast<unsigned>(facts.output) << 2) | (facts.digitalOnly ? 16u : 0u) |
         (facts.keyboardSet ? 32u : 0u);
}

// The kinds of one category's products: products whose conflict keys (with the notes, when
// they are avoided) and needs are equal go with the same products. A product's kind is read
// once, and a product listed again (the same name and spec text) has the kind it had.
class CKinds {
 public:
  int Of(int c, const CProductText& product, const CNeedFacts& facts, bool withNotes) {
    const std::string_view name =
        product.entry.substr(std::min(product.entry.size(), kEntryNameOffset));
    auto [known, inserted] = m_kindOf.emplace(std::pair{name, product.spec}, 0);
    if (inserted) {
      const int next = static_cast<int>(m_kinds.size());
      known->second =
          m_kinds.emplace(std::pair{ConflictKey(c, product, withNotes), NeedBits(facts)}, next)
              .first->second;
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
  std::map<std::pair<CConflictKey, unsigned>, int> m_kinds;
  std::unordered_map<std::pair<std::string_view, std::string_view>, int, CHashTexts> m_kindOf;
};
using CKindsByRow = std::array<CKinds, kCategoryCount>;

const CNeedFacts& FactsAt(const CProblem& problem, int c, int position) {
  return (*problem.facts)[c][position];
}

// The problem with only the candidates `keep` keeps in each row to fill, their kinds read.
template <class CKeep>
CProblem Narrowed(const CProblem& all, CKindsByRow& kinds, CKeep keep) {
  CProblem narrowed = all;
  for (size_t row = 0; row < narrowed.rows.size(); ++row) {
    if (narrowed.rows[row].fixed) continue;
    const int c = narrowed.category[row];
    std::vector<CFitCandidate> kept = keep(row, narrowed.rows[row].candidates);
    for (CFitCandidate& candidate : kept)
      if (candidate.position > 0)
        candidate.kind = kinds[c].Of(c, ListedProduct(c, candidate.position),
                                     FactsAt(all, c, candidate.position), all.setting.withNotes);
    narrowed.rows[row].candidates = std::move(kept);
  }
  return narrowed;
}

bool Cheaper(const CFitCandidate& a, const CFitCandidate& b) {
  return a.price != b.price ? a.price < b.price : a.position < b.position;
}

// The pairwise test of the search: the rules (the notes too where they are avoided, never
// between two picks), the needs that an empty row leaves to another (no CPU: the board must
// carry one), and, where the board must show on its own, its output against the monitors. The
// test of one product against another row is kept while the same product is asked about again.
// Every row of the problem that is not left empty will have a pick, which makes some rules moot
// (a card's row is never left empty: it is in a search or not).
class CConflicts {
 public:
  explicit CConflicts(const CProblem& problem) : m_problem(problem) {
    for (int c : problem.category) m_inBuild[c] = true;
  }

  bool operator()(int i, const CFitCandidate& a, int j, const CFitCandidate& b) {
    const int ci = m_problem.category[i], cj = m_problem.category[j];
    const bool emptyA = IsEmpty(i, a), emptyB = IsEmpty(j, b);
    if (emptyA || emptyB)
      return (emptyA && LeftUncovered(ci, j, b)) || (emptyB && LeftUncovered(cj, i, a));
    if (m_problem.setting.boardShows && (NotShown(ci, a, cj, b) || NotShown(cj, b, ci, a)))
      return true;
    const bool withNotes =
        m_problem.setting.withNotes && !(m_problem.rows[i].fixed && m_problem.rows[j].fixed);
    if (i != m_row || a.position != m_position || j != m_otherRow || withNotes != m_withNotes) {
      CPickedSpecs others{};
      others[ci] = Product(i, a);
      m_test.emplace(cj, others, m_inBuild, withNotes);
      m_row = i;
      m_position = a.position;
      m_otherRow = j;
      m_withNotes = withNotes;
    }
    return m_test->Conflicts(Product(j, b));
  }

 private:
  bool IsEmpty(int row, const CFitCandidate& candidate) const {
    return !m_problem.rows[row].fixed && candidate.position == 0;
  }

  // Whether leaving row `c` empty leaves its need uncovered by `other`'s choice.
  bool LeftUncovered(int c, int otherRow, const CFitCandidate& other) const {
    const int oc = m_problem.category[otherRow];
    if (IsEmpty(otherRow, other)) return (c == kCrt && oc == kLcd) || (c == kLcd && oc == kCrt);
    const CNeedFacts& facts = FactsAt(m_problem, oc, other.position);
    if (c == kCpu && oc == kBoard) return !facts.carriesCpu;
    if (c == kPower && oc == kCase) return !facts.bringsPower;
    if (c == kMouse && oc == kKeyboard) return !facts.keyboardSet;
    return false;
  }

  // Whether the board's own output does not serve the monitor.
  bool NotShown(int board, const CFitCandidate& a, int monitor, const CFitCandidate& b) const {
    if (board != kBoard || (monitor != kCrt && monitor != kLcd)) return false;
    return !BoardOutputServes(FactsAt(m_problem, kBoard, a.position).output,
                              &FactsAt(m_problem, monitor, b.position));
  }

  CProductText Product(int row, const CFitCandidate& candidate) const {
    const int c = m_problem.category[row];
    return m_problem.rows[row].fixed ? PickedProduct(c) : ListedProduct(c, candidate.position);
  }

  const CProblem& m_problem;
  CPickedRows m_inBuild{};
  std::optional<CFitTest> m_test;
  int m_row = -1, m_position = -1, m_otherRow = -1;
  bool m_withNotes = false;
};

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
CProblem CheapestFew(const CProblem& all, CKindsByRow& kinds, size_t few) {
  return Narrowed(all, kinds, [few](size_t, std::vector<CFitCandidate> candidates) {
    std::sort(candidates.begin(), candidates.end(), Cheaper);
    candidates.resize(std::min(candidates.size(), few));
    return candidates;
  });
}

// The products that can be in a build of at most `bound`: those no dearer than the bound less
// the cheapest product of every other row. Every row has a product.
CProblem WithinReach(const CProblem& all, CKindsByRow& kinds, long long bound) {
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

// A search's answer: the problem it was solved on and its result.
struct CSolved {
  CProblem problem;
  CFitResult result;
};

// Reading the conflict key of every listed product costs more than the search itself, and
// most products are too dear to be in the cheapest build. So a first search over only the few
// cheapest products of each row finds a build that fits; its total bounds the best: a product
// dearer than that total less the cheapest of every other row cannot be in any build as cheap,
// so the last search needs only the products within that reach, and gives the same answer as
// one over all. When the few cheapest of some row fit nothing, more are taken.
CSolved SolveExactly(const CProblem& all, CKindsByRow& kinds) {
  size_t largest = 0;
  for (const CFitRow& row : all.rows) largest = std::max(largest, row.candidates.size());
  for (size_t few = 8;; few *= 4) {
    CProblem cheapest = CheapestFew(all, kinds, few);
    CFitResult trial = Solve(cheapest);
    if (few >= largest) return {std::move(cheapest), std::move(trial)};  // every product was in it
    if (const std::vector<int>* chosen = std::get_if<std::vector<int>>(&trial)) {
      CProblem withinReach = WithinReach(all, kinds, TotalOf(cheapest, *chosen));
      CFitResult result = Solve(withinReach);
      return {std::move(withinReach), std::move(result)};
    }
  }
}

CAutoPicks PicksOf(const CProblem& problem, const std::vector<int>& chosen) {
  CAutoPicks picks{};
  for (size_t row = 0; row < problem.rows.size(); ++row)
    if (!problem.rows[row].fixed)
      picks[problem.category[row]] = problem.rows[row].candidates[chosen[row]].position;
  return picks;
}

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

// The rules that keep every product of the row from the picks of `fixedRows`, each its text
// without the values ("소켓이 맞지 않습니다"), in the rules' order.
std::vector<std::string> ReasonsNoneFits(const CProblem& problem, int row,
                                         const std::vector<int>& fixedRows) {
  const int c = problem.category[row];
  std::vector<std::string> reasons;
  for (const CFitCandidate& candidate : problem.rows[row].candidates) {
    if (candidate.position == 0) continue;
    for (int f : fixedRows) {
      CPickedSpecs specs{};
      specs[c] = ListedProduct(c, candidate.position);
      specs[problem.category[f]] = PickedProduct(problem.category[f]);
      for (const CCompatibilityFinding& finding : CheckCompatibility(specs)) {
        if (finding.kind != ERuleKind::Conflict) continue;
        const std::string reason = finding.text.substr(0, finding.text.find(" : "));
        if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end())
          reasons.push_back(reason);
      }
    }
  }
  return reasons;
}

CAutoPickRefusal Refusal(const CProblem& problem, const CFitFailure& failure) {
  static const std::string hint = Cp949("고른 제품을 바꾸거나 이 줄을 자동 견적에서 빼 보십시오.");
  const std::string row = PartName(problem.category[failure.row]) + " : ";
  switch (failure.kind) {
    case EFitFailure::FixedConflict: {
      const int first = problem.category[failure.row], second = problem.category[failure.others[0]];
      return {
          Cp949("고른 제품이 서로 맞지 않습니다 : ") + PartName(first) + " / " + PartName(second),
          ConflictTexts(first, second)};
    }
    case EFitFailure::Empty:
      return {row + Cp949("고를 수 있는 제품이 없습니다"),
              Cp949("가격이 없는 제품, 최소 사양에 못 미치는 제품, 쿨러 별매 CPU와, 검색 조건을 "
                    "고르지 않은 줄의 "
                    "액세서리처럼 부품이 아닌 제품은 고르지 않습니다.")};
    case EFitFailure::NoneFitsFixed: {
      const int c = problem.category[failure.row];
      if (c == kCpu && IsPicked(kBoard) && NeedFacts(kBoard, PickedProduct(kBoard)).carriesCpu)
        return {row + Cp949("고른 메인보드에 CPU가 달려 있어 따로 고를 CPU가 없습니다"),
                Cp949("이 보드에는 CPU가 필요 없습니다. CPU 줄을 자동 견적에 넣지 마십시오.")};
      std::string detail;
      for (const std::string& reason : ReasonsNoneFits(problem, failure.row, failure.others))
        detail += reason + "\n";
      return {
          row + Cp949("고른 ") + Names(problem, failure.others) + Cp949("에 맞는 제품이 없습니다"),
          detail + hint};
    }
    case EFitFailure::NoneFitsRow:
      return {row + Names(problem, failure.others) + Cp949(" 목록에 맞는 제품이 없습니다"), hint};
    case EFitFailure::NoCombination:
      return {row + Names(problem, failure.others) + Cp949(" 목록과 함께 맞출 제품이 없습니다"),
              hint};
  }
  return {row, hint};
}

// The best of the searches that found a build: the least total, then the earlier positions
// row by row (an empty row first).
struct CBest {
  CAutoPicks picks{};
  long long total = 0;
  bool found = false;
};

void Consider(CBest& best, const CSolved& solved) {
  const std::vector<int>* chosen = std::get_if<std::vector<int>>(&solved.result);
  if (!chosen) return;
  const long long total = TotalOf(solved.problem, *chosen);
  const CAutoPicks picks = PicksOf(solved.problem, *chosen);
  if (!best.found || total < best.total || (total == best.total && picks < best.picks))
    best = {picks, total, true};
}

// The settings to search: the graphics row filled, and, where the build may do without a card,
// left empty with the board's own output serving.
std::vector<CSetting> Settings(const CAutoPickRequest& request, bool withNotes) {
  std::vector<CSetting> settings = {{withNotes, false}};
  if (Fillable(kGraphics, request) && request.rows[kGraphics] == EAutoPickRow::Needed)
    settings.push_back({withNotes, true});
  return settings;
}

// The notes between two parts of the build that the picks alone do not raise.
std::vector<std::string> NotesOf(const CAutoPicks& picks) {
  CPickedSpecs specs = PickedSpecs();
  for (int c = 0; c < kCategoryCount; ++c)
    if (picks[c] > 0) specs[c] = ListedProduct(c, picks[c]);
  std::vector<std::string> notes;
  for (const CCompatibilityFinding& finding : CheckCompatibility(specs))
    if (finding.kind == ERuleKind::Note &&
        (picks[finding.firstCategory] > 0 || picks[finding.secondCategory] > 0))
      notes.push_back(finding.text);
  return notes;
}

std::string Won(long long amount) { return std::to_string(amount) + Cp949("원"); }

// With nothing to fill: nothing to do where the build lacks nothing, else a word.
CAutoPickPlan NothingToFill() {
  const CBuildFacts build = BuildFactsOf(PickedSpecs());
  for (int c = 0; c < kCategoryCount; ++c)
    if (Lacks(build, c))
      return CAutoPickRefusal{
          Cp949("자동 견적으로 채울 줄이 없습니다"),
          Cp949("제품 목록이 있고 아직 고르지 않은 줄을 채웁니다. 빠진 부품의 줄을 먼저 "
                "검색하거나 자동 견적에 넣으십시오.")};
  return CAutoPickDone{{}, 0, {}};
}

}  // namespace

// First without notes, then, where no build without one exists, with them; each over the
// settings of the graphics row. A refusal names the failure of the search with the card.
CAutoPickPlan PlanAutoPick(const CAutoPickRequest& request) {
  std::optional<CAutoPickRefusal> refusal;
  bool anyToFill = false;
  const CListing listing = ReadListing(request);
  for (bool withNotes : {true, false}) {
    refusal.reset();
    CKindsByRow kinds;
    CBest best;
    for (const CSetting& setting : Settings(request, withNotes)) {
      const std::optional<CProblem> problem = BuildProblem(request, listing, setting);
      if (!problem || !AnyToFill(*problem)) continue;
      anyToFill = true;
      const CSolved solved = SolveExactly(*problem, kinds);
      Consider(best, solved);
      if (const CFitFailure* failure = std::get_if<CFitFailure>(&solved.result);
          failure && !refusal)
        refusal = Refusal(solved.problem, *failure);
    }
    if (!anyToFill) return NothingToFill();
    if (!best.found) continue;
    const long long total = best.total;
    if (request.budget > 0 && total > request.budget)
      return CAutoPickRefusal{Cp949("예산을 ") + Won(total - request.budget) + Cp949(" 넘습니다"),
                              Cp949("가장 싼 견적이 ") + Won(total) + Cp949("이고 예산은 ") +
                                  Won(request.budget) +
                                  Cp949("입니다. 아무것도 바꾸지 않았습니다.")};
    CAutoPickDone done{best.picks, total, {}};
    if (!withNotes) done.acceptedNotes = NotesOf(best.picks);
    return done;
  }
  return *refusal;
}
