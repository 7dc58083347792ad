#include "quote/cheapest_fit.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>

namespace {

// A set of candidate places in a reduced row; place 0 is the cheapest.
class CPlaces {
 public:
  CPlaces() = default;
  static CPlaces All(size_t count) {
    CPlaces all;
    all.m_words.assign((count + 63) / 64, ~uint64_t{0});
    if (count % 64) all.m_words.back() = (uint64_t{1} << (count % 64)) - 1;
    return all;
  }
  static CPlaces None(size_t count) {
    CPlaces none;
    none.m_words.assign((count + 63) / 64, 0);
    return none;
  }
  void Add(size_t place) { m_words[place / 64] |= uint64_t{1} << (place % 64); }
  void Remove(size_t place) { m_words[place / 64] &= ~(uint64_t{1} << (place % 64)); }
  bool Empty() const {
    return std::all_of(m_words.begin(), m_words.end(), [](uint64_t word) { return word == 0; });
  }
  bool Meets(const CPlaces& other) const {
    for (size_t w = 0; w < m_words.size(); ++w)
      if (m_words[w] & other.m_words[w]) return true;
    return false;
  }
  CPlaces& operator&=(const CPlaces& other) {
    for (size_t w = 0; w < m_words.size(); ++w) m_words[w] &= other.m_words[w];
    return *this;
  }
  // The first place at or after `from`, or -1.
  int Next(int from) const {
    for (size_t w = static_cast<size_t>(from) / 64; w < m_words.size(); ++w) {
      uint64_t word = m_words[w];
      if (w == static_cast<size_t>(from) / 64) word &= ~uint64_t{0} << (from % 64);
      if (word) return static_cast<int>(w * 64 + std::countr_zero(word));
    }
    return -1;
  }
  int First() const { return Next(0); }

 private:
  std::vector<uint64_t> m_words;
};

class CCheapestFit {
 public:
  CCheapestFit(const std::vector<CFitRow>& rows, const CFitConflictTest& conflicts)
      : m_rows(rows), m_conflicts(conflicts), m_count(static_cast<int>(rows.size())) {}

  CFitResult Find() {
    m_choice.assign(m_count, -1);
    for (int r = 0; r < m_count; ++r)
      if (m_rows[r].fixed) {
        if (m_rows[r].candidates.empty()) return CFitFailure{EFitFailure::Empty, r, {}};
        m_choice[r] = 0;
        m_fixed.push_back(r);
      }
    for (size_t i = 0; i < m_fixed.size(); ++i)
      for (size_t j = i + 1; j < m_fixed.size(); ++j)
        if (Conflict(m_fixed[i], 0, m_fixed[j], 0))
          return CFitFailure{EFitFailure::FixedConflict, m_fixed[i], {m_fixed[j]}};
    m_reduced.resize(m_count);
    for (int r = 0; r < m_count; ++r) {
      if (m_rows[r].fixed) continue;
      if (std::optional<CFitFailure> failure = ReduceRow(r)) return *failure;
      m_free.push_back(r);
    }
    ReadFits();
    if (std::optional<CFitFailure> failure = KeepSupported()) return *failure;
    for (const std::vector<int>& group : Groups())
      if (std::optional<CFitFailure> failure = SolveGroup(group)) return *failure;
    return m_choice;
  }

 private:
  // Whether candidate a of row r and candidate b of row s conflict, in either order.
  bool Conflict(int r, int a, int s, int b) const {
    const CFitCandidate& first = m_rows[r].candidates[a];
    const CFitCandidate& second = m_rows[s].candidates[b];
    return r < s ? m_conflicts(r, first, s, second) : m_conflicts(s, second, r, first);
  }

  const CFitCandidate& Candidate(int r, int place) const {
    return m_rows[r].candidates[m_reduced[r][place]];
  }

  // The row's cheapest candidate of each kind (the earliest on equal prices), cheapest first,
  // less those that conflict with a fixed row.
  std::optional<CFitFailure> ReduceRow(int r) {
    const std::vector<CFitCandidate>& candidates = m_rows[r].candidates;
    if (candidates.empty()) return CFitFailure{EFitFailure::Empty, r, {}};
    auto before = [&](int a, int b) {
      if (candidates[a].price != candidates[b].price)
        return candidates[a].price < candidates[b].price;
      return candidates[a].position < candidates[b].position;
    };
    std::map<int, int> bestOfKind;
    for (int a = 0; a < static_cast<int>(candidates.size()); ++a) {
      auto [it, added] = bestOfKind.emplace(candidates[a].kind, a);
      if (!added && before(a, it->second)) it->second = a;
    }
    std::vector<int> kept;
    std::vector<int> against;
    for (const auto& [kind, a] : bestOfKind) {
      bool fits = true;
      for (int f : m_fixed)
        if (Conflict(r, a, f, 0)) {
          fits = false;
          if (std::find(against.begin(), against.end(), f) == against.end()) against.push_back(f);
        }
      if (fits) kept.push_back(a);
    }
    if (kept.empty()) {
      std::sort(against.begin(), against.end());
      return CFitFailure{EFitFailure::NoneFitsFixed, r, against};
    }
    std::sort(kept.begin(), kept.end(), before);
    m_reduced[r] = std::move(kept);
    return std::nullopt;
  }

  // For every two free rows with a conflict between them, per candidate of each the candidates
  // of the other that fit it.
  void ReadFits() {
    m_fits.assign(m_count * m_count, {});
    for (size_t i = 0; i < m_free.size(); ++i)
      for (size_t j = i + 1; j < m_free.size(); ++j) {
        const int r = m_free[i], s = m_free[j];
        const size_t nr = m_reduced[r].size(), ns = m_reduced[s].size();
        std::vector<CPlaces> rFits(nr, CPlaces::All(ns)), sFits(ns, CPlaces::All(nr));
        bool any = false;
        for (size_t a = 0; a < nr; ++a)
          for (size_t b = 0; b < ns; ++b)
            if (Conflict(r, m_reduced[r][a], s, m_reduced[s][b])) {
              rFits[a].Remove(b);
              sFits[b].Remove(a);
              any = true;
            }
        if (!any) continue;
        Fits(r, s) = std::move(rFits);
        Fits(s, r) = std::move(sFits);
      }
  }

  std::vector<CPlaces>& Fits(int r, int s) { return m_fits[r * m_count + s]; }
  bool Related(int r, int s) { return !Fits(r, s).empty(); }

  // Drops every candidate that fits no remaining candidate of some other row, until none is
  // dropped; fails when a row loses them all. Rows are held against the rows above them first,
  // so that a row that nothing fits is named with the row above it that it must fit.
  std::optional<CFitFailure> KeepSupported() {
    m_places.assign(m_count, {});
    for (int r : m_free) m_places[r] = CPlaces::All(m_reduced[r].size());
    for (bool changed = true; changed;) {
      changed = false;
      for (bool above : {true, false})
        for (int r : m_free)
          for (int s : m_free) {
            if ((above ? s >= r : s <= r) || !Related(r, s)) continue;
            changed = DropUnsupported(r, s) || changed;
            if (m_places[r].Empty()) return CFitFailure{EFitFailure::NoneFitsRow, r, {s}};
          }
    }
    return std::nullopt;
  }

  // Drops the candidates of row r that fit no remaining candidate of row s; whether any went.
  bool DropUnsupported(int r, int s) {
    const std::vector<CPlaces>& fits = Fits(r, s);
    bool dropped = false;
    for (int a = m_places[r].First(); a >= 0; a = m_places[r].Next(a + 1))
      if (!fits[a].Meets(m_places[s])) {
        m_places[r].Remove(a);
        dropped = true;
      }
    return dropped;
  }

  // The free rows in groups that no conflict ties to each other, each in row order.
  std::vector<std::vector<int>> Groups() {
    std::vector<int> group(m_count, -1);
    std::vector<std::vector<int>> groups;
    for (int start : m_free) {
      if (group[start] >= 0) continue;
      const int g = static_cast<int>(groups.size());
      groups.push_back({start});
      group[start] = g;
      for (size_t k = 0; k < groups[g].size(); ++k)
        for (int s : m_free)
          if (group[s] < 0 && Related(groups[g][k], s)) {
            group[s] = g;
            groups[g].push_back(s);
          }
      std::sort(groups[g].begin(), groups[g].end());
    }
    return groups;
  }

  struct CGroupSearch {
    std::vector<int> rows;
    std::vector<int> chosen;  // per depth, the place chosen so far
    std::vector<int> best;    // places of the best combination found, empty before one
    long long bestTotal = LLONG_MAX;
  };

  std::optional<CFitFailure> SolveGroup(const std::vector<int>& rows) {
    CGroupSearch search;
    search.rows = rows;
    search.chosen.assign(rows.size(), -1);
    std::vector<CPlaces> places;
    for (int r : rows) places.push_back(m_places[r]);
    Search(search, 0, 0, places);
    if (search.best.empty()) {
      std::vector<int> others(rows.begin() + 1, rows.end());
      return CFitFailure{EFitFailure::NoCombination, rows[0], others};
    }
    for (size_t d = 0; d < rows.size(); ++d) m_choice[rows[d]] = m_reduced[rows[d]][search.best[d]];
    return std::nullopt;
  }

  long long CheapestOf(int r, const CPlaces& places) const {
    return Candidate(r, places.First()).price;
  }

  // Compares the positions chosen at depths 0..depth with the best combination's: <0, 0, >0.
  int ComparePrefix(const CGroupSearch& search, size_t depth) const {
    for (size_t d = 0; d <= depth; ++d) {
      const int r = search.rows[d];
      const int mine = Candidate(r, search.chosen[d]).position;
      const int best = Candidate(r, search.best[d]).position;
      if (mine != best) return mine < best ? -1 : 1;
    }
    return 0;
  }

  // Tries the places of the row at `depth`, cheapest first, given the places still open to
  // every row of the group at this depth and the total so far.
  void Search(CGroupSearch& search, size_t depth, long long total,
              const std::vector<CPlaces>& places) {
    const size_t depths = search.rows.size();
    if (depth == depths) {
      if (total < search.bestTotal ||
          (total == search.bestTotal && ComparePrefix(search, depths - 1) < 0)) {
        search.bestTotal = total;
        search.best = search.chosen;
      }
      return;
    }
    const int r = search.rows[depth];
    long long restCheapest = 0;
    for (size_t d = depth + 1; d < depths; ++d)
      restCheapest += CheapestOf(search.rows[d], places[d]);
    std::vector<CPlaces> next(places);
    for (int a = places[depth].First(); a >= 0; a = places[depth].Next(a + 1)) {
      const long long withThis = total + Candidate(r, a).price;
      // Cheapest first: once even the open rows' cheapest cannot beat the best, nothing after can.
      if (withThis + restCheapest > search.bestTotal) break;
      long long bound = withThis;
      bool open = true;
      for (size_t d = depth + 1; d < depths && open; ++d) {
        const int s = search.rows[d];
        next[d] = places[d];
        if (Related(r, s)) next[d] &= Fits(r, s)[a];
        open = !next[d].Empty();
        if (open) bound += CheapestOf(s, next[d]);
      }
      if (!open || bound > search.bestTotal) continue;
      search.chosen[depth] = a;
      if (bound == search.bestTotal && ComparePrefix(search, depth) > 0) continue;
      Search(search, depth + 1, withThis, next);
    }
    search.chosen[depth] = -1;
  }

  const std::vector<CFitRow>& m_rows;
  const CFitConflictTest& m_conflicts;
  const int m_count;
  std::vector<int> m_choice;
  std::vector<int> m_fixed;
  std::vector<int> m_free;
  std::vector<std::vector<int>> m_reduced;   // per row, candidate indices cheapest first
  std::vector<std::vector<CPlaces>> m_fits;  // [r * count + s][place in r]: places of s that fit
  std::vector<CPlaces> m_places;             // per free row, the places that can stay
};

}  // namespace

CFitResult FindCheapestFit(const std::vector<CFitRow>& rows, const CFitConflictTest& conflicts) {
  return CCheapestFit(rows, conflicts).Find();
}
