// The cheapest fit against a brute force over every combination of many small random
// catalogues, and the cases a person meets: ties, picks kept, picks that conflict, a row with
// nothing that fits.
#include "quote/cheapest_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

namespace {

// A catalogue made by the test: conflicts are drawn between kinds of two rows, so candidates of
// one kind in a row conflict alike, as the reduction assumes.
struct CCatalogue {
  std::vector<CFitRow> rows;
  // [i][j][kind of i][kind of j], i < j
  std::vector<std::vector<std::vector<std::vector<bool>>>> conflict;

  // Needs i < j. RandomCatalogue fills that half of the table alone, so a call with the rows
  // swapped would read false and report no conflict. Price and position play no part; the kinds
  // decide.
  bool Conflicts(int i, const CFitCandidate& a, int j, const CFitCandidate& b) const {
    return conflict[i][j][a.kind][b.kind];
  }
  // The returned function holds a pointer to this catalogue, which must outlive it. It also checks
  // that FindCheapestFit passes the lower row first, as Conflicts requires.
  CFitConflictTest Test() const {
    return [this](int i, const CFitCandidate& a, int j, const CFitCandidate& b) {
      EXPECT_LT(i, j);
      return Conflicts(i, a, j, b);
    };
  }
};

// A row can hold up to five candidates, so with three kinds any row of four or more has at least
// two of one kind, which exercises the reduction.
constexpr int kKinds = 3;

CCatalogue RandomCatalogue(std::mt19937& random) {
  auto draw = [&random](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  CCatalogue catalogue;
  // The sizes keep the brute force cheap: at most five rows of five candidates, or 3125
  // combinations.
  const int rowCount = draw(1, 5);
  for (int r = 0; r < rowCount; ++r) {
    CFitRow row;
    row.fixed = draw(0, 4) == 0;
    // A fixed row holds exactly its one pick. Another row may draw zero candidates, which makes
    // the catalogue unsolvable and leads to the failure branch.
    const int count = row.fixed ? 1 : draw(0, 5);
    // Positions are distinct within a row, so two different combinations never have equal position
    // lists and the best answer is unique. Shuffling separates position from index, so breaking
    // ties by index would be noticed.
    std::vector<int> positions(count);
    std::iota(positions.begin(), positions.end(), 1);
    std::shuffle(positions.begin(), positions.end(), random);
    // Prices from 0 to 9 make equal totals common, so the tie rule is put to work.
    for (int k = 0; k < count; ++k)
      row.candidates.push_back(
          {draw(0, 9), row.fixed ? draw(1, 9) : positions[k], draw(0, kKinds - 1)});
    catalogue.rows.push_back(row);
  }
  catalogue.conflict.assign(
      rowCount, std::vector<std::vector<std::vector<bool>>>(
                    rowCount, std::vector<std::vector<bool>>(kKinds, std::vector<bool>(kKinds))));
  for (int i = 0; i < rowCount; ++i)
    for (int j = i + 1; j < rowCount; ++j) {
      if (draw(0, 2) == 0) continue;  // rows no rule ties together
      for (int a = 0; a < kKinds; ++a)
        for (int b = 0; b < kKinds; ++b) catalogue.conflict[i][j][a][b] = draw(0, 99) < 40;
    }
  return catalogue;
}

// Every combination: the least total, then the smallest positions row by row. Nothing when no
// combination fits.
std::optional<std::vector<int>> BruteForce(const CCatalogue& catalogue) {
  const int rowCount = static_cast<int>(catalogue.rows.size());
  // The loop below reads a candidate of each row from index 0, so an empty row has to be ruled out
  // first.
  for (const CFitRow& row : catalogue.rows)
    if (row.candidates.empty()) return std::nullopt;
  std::optional<std::vector<int>> best;
  // No total reaches this value, so the first combination that fits is accepted by the price
  // comparison, before *best is read while it is still empty.
  long long bestTotal = LLONG_MAX;
  std::vector<int> at(rowCount, 0);
  // Turns candidate indices into positions. Comparing the resulting vectors is lexicographic, so
  // the top row weighs most in a tie.
  auto positions = [&](const std::vector<int>& choice) {
    std::vector<int> out;
    for (int r = 0; r < rowCount; ++r)
      out.push_back(catalogue.rows[r].candidates[choice[r]].position);
    return out;
  };
  for (;;) {
    bool fits = true;
    long long total = 0;
    for (int i = 0; i < rowCount; ++i) {
      total += catalogue.rows[i].candidates[at[i]].price;
      for (int j = i + 1; j < rowCount && fits; ++j)
        fits = !catalogue.Conflicts(i, catalogue.rows[i].candidates[at[i]], j,
                                    catalogue.rows[j].candidates[at[j]]);
    }
    if (fits && (total < bestTotal || (total == bestTotal && positions(at) < positions(*best)))) {
      bestTotal = total;
      best = at;
    }
    // Counts like an odometer with row 0 turning fastest. With rows of 2 and 3 candidates, (0,0)
    // is followed by (1,0), then row 0 wraps and carries to (0,1). When the last row wraps too, r
    // equals rowCount and all combinations have been seen.
    int r = 0;
    while (r < rowCount && ++at[r] == static_cast<int>(catalogue.rows[r].candidates.size()))
      at[r++] = 0;
    if (r == rowCount) break;
  }
  if (!best) return std::nullopt;
  return positions(*best);
}

// A choice holds one candidate index per row; the brute force answers in positions, so both must
// be in that form to be compared.
std::vector<int> Positions(const CCatalogue& catalogue, const std::vector<int>& choice) {
  std::vector<int> out;
  for (size_t r = 0; r < choice.size(); ++r)
    out.push_back(catalogue.rows[r].candidates[choice[r]].position);
  return out;
}

// What a failure claims holds of the catalogue.
void ExpectFailureHolds(const CCatalogue& catalogue, const CFitFailure& failure) {
  const std::vector<CFitRow>& rows = catalogue.rows;
  const CFitRow& row = rows[failure.row];
  switch (failure.kind) {
    case EFitFailure::FixedConflict:
      // A mismatch leaves the function here, before others[0] is read from a list that may be
      // empty.
      ASSERT_EQ(failure.others.size(), 1u);
      EXPECT_TRUE(row.fixed && rows[failure.others[0]].fixed);
      // Also requires failure.row to be the upper of the two picks, since Conflicts is false for
      // swapped rows.
      EXPECT_TRUE(catalogue.Conflicts(failure.row, row.candidates[0], failure.others[0],
                                      rows[failure.others[0]].candidates[0]));
      break;
    case EFitFailure::Empty: EXPECT_TRUE(row.candidates.empty()); break;
    case EFitFailure::NoneFitsFixed:
      // Each candidate must conflict with at least one of the named picks; different candidates
      // may be ruled out by different picks.
      for (const CFitCandidate& candidate : row.candidates) {
        bool hit = false;
        for (int f : failure.others) {
          EXPECT_TRUE(rows[f].fixed);
          const CFitCandidate& pick = rows[f].candidates[0];
          // The lower row goes first, whichever side the pick is on, because Conflicts reads just
          // that half of its table.
          hit = hit || (failure.row < f ? catalogue.Conflicts(failure.row, candidate, f, pick)
                                        : catalogue.Conflicts(f, pick, failure.row, candidate));
        }
        EXPECT_TRUE(hit);
      }
      break;
    // For these two kinds the check is merely that the named row is one to be filled; the tests
    // with listed conflicts below provoke each of them.
    case EFitFailure::NoneFitsRow:
    case EFitFailure::NoCombination: EXPECT_FALSE(row.fixed); break;
  }
}

TEST(CheapestFitTest, EqualsBruteForceOverManyRandomCatalogues) {
  // The fixed seed repeats the same engine output in each run. The standard leaves the algorithm
  // of uniform_int_distribution open, so another library may draw other catalogues; the counts at
  // the end are therefore lower bounds.
  std::mt19937 random(20061);
  int solved = 0, failed = 0;
  for (int round = 0; round < 6000; ++round) {
    const CCatalogue catalogue = RandomCatalogue(random);
    const std::optional<std::vector<int>> expected = BruteForce(catalogue);
    const CFitResult result = FindCheapestFit(catalogue.rows, catalogue.Test());
    // Without a fitting combination the result must be a failure, and with one it must be a
    // choice. The asserts stop the test before a null pointer is used.
    if (!expected) {
      const CFitFailure* failure = std::get_if<CFitFailure>(&result);
      ASSERT_NE(failure, nullptr) << "round " << round;
      ExpectFailureHolds(catalogue, *failure);
      ++failed;
      continue;
    }
    const std::vector<int>* choice = std::get_if<std::vector<int>>(&result);
    ASSERT_NE(choice, nullptr) << "round " << round;
    ASSERT_EQ(Positions(catalogue, *choice), *expected) << "round " << round;
    for (size_t r = 0; r < catalogue.rows.size(); ++r)
      if (catalogue.rows[r].fixed) {
        EXPECT_EQ((*choice)[r], 0);
      }
    ++solved;
  }
  // Both ways were tried often.
  EXPECT_GT(solved, 1500);
  EXPECT_GT(failed, 600);
}

// A catalogue where candidate kinds are their own positions, and the conflicts are listed.
struct CListedConflicts {
  std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> pairs;  // (row, position) x2
  // The function points to this object. CListedConflicts{}.Test() works as an argument because the
  // temporary lives until the whole expression ends, but the function must not be stored beyond
  // that. A pair matches in either order of its rows.
  CFitConflictTest Test() const {
    return [this](int i, const CFitCandidate& a, int j, const CFitCandidate& b) {
      for (const auto& [first, second] : pairs)
        if ((first == std::pair{i, a.position} && second == std::pair{j, b.position}) ||
            (second == std::pair{i, a.position} && first == std::pair{j, b.position}))
          return true;
      return false;
    };
  }
};

// Each pair is price first, then position. The position doubles as the kind, so candidates with
// different positions are of different kinds and can conflict separately.
CFitRow Row(std::vector<std::pair<int, int>> priceAndPosition, bool fixed = false) {
  CFitRow row;
  for (auto [price, position] : priceAndPosition)
    row.candidates.push_back({price, position, position});
  row.fixed = fixed;
  return row;
}

// If the result is a failure, std::get throws and the calling test fails.
std::vector<int> Chosen(const std::vector<CFitRow>& rows, const CFitResult& result) {
  const std::vector<int>& choice = std::get<std::vector<int>>(result);
  std::vector<int> positions;
  for (size_t r = 0; r < rows.size(); ++r)
    positions.push_back(rows[r].candidates[choice[r]].position);
  return positions;
}

TEST(CheapestFitTest, AmongEqualTotalsTheEarlierPositionsFromTheTopWin) {
  // 5+2 and 3+4 are both 7 and fit; 3+2 would be cheaper but conflicts.
  const std::vector<CFitRow> rows = {Row({{5, 2}, {3, 1}}), Row({{2, 1}, {4, 2}})};
  CListedConflicts conflicts{{{{0, 1}, {1, 1}}}};
  EXPECT_EQ(Chosen(rows, FindCheapestFit(rows, conflicts.Test())), (std::vector<int>{1, 2}));
  // Equal prices in one row: the earlier in the list.
  const std::vector<CFitRow> same = {Row({{4, 3}, {4, 2}, {4, 5}})};
  EXPECT_EQ(Chosen(same, FindCheapestFit(same, CListedConflicts{}.Test())), (std::vector<int>{2}));
}

TEST(CheapestFitTest, OfOneKindOnlyTheCheapestEarliestIsChosen) {
  CFitRow row;
  // Fields are price, position, kind. Kind 0 has prices 9, 3 and 3; of the two at 3, position 2
  // comes before 4. The kind 1 candidate costs 5 and loses. Row() is not used because it would
  // give each candidate its own kind.
  row.candidates = {{9, 1, 0}, {3, 4, 0}, {3, 2, 0}, {5, 3, 1}};
  const std::vector<CFitRow> rows = {row};
  EXPECT_EQ(Chosen(rows, FindCheapestFit(rows, CListedConflicts{}.Test())), (std::vector<int>{2}));
}

TEST(CheapestFitTest, PicksStayAndTheOthersFitThem) {
  // Row 1 is the person's pick; row 0's cheapest conflicts with it, row 2's dearer one too.
  const std::vector<CFitRow> rows = {Row({{1, 1}, {6, 2}}), Row({{50, 7}}, true),
                                     Row({{2, 1}, {3, 2}})};
  // Position 1 of row 0 is ruled out, so the one at 6 is taken although it is dearer. Row 2 keeps
  // its candidate at 2, and the pick stays despite its price of 50.
  CListedConflicts conflicts{{{{0, 1}, {1, 7}}, {{1, 7}, {2, 2}}}};
  const CFitResult result = FindCheapestFit(rows, conflicts.Test());
  EXPECT_EQ(Chosen(rows, result), (std::vector<int>{2, 7, 1}));
}

TEST(CheapestFitTest, PicksThatConflictAreNamed) {
  const std::vector<CFitRow> rows = {Row({{1, 1}}), Row({{5, 3}}, true), Row({{2, 1}}),
                                     Row({{4, 2}}, true)};
  // Rows 0 and 2 have no conflicts, so the two picks alone cause the failure: the upper is named
  // in row, the lower in others.
  CListedConflicts conflicts{{{{1, 3}, {3, 2}}}};
  const CFitFailure failure = std::get<CFitFailure>(FindCheapestFit(rows, conflicts.Test()));
  EXPECT_EQ(failure.kind, EFitFailure::FixedConflict);
  EXPECT_EQ(failure.row, 1);
  EXPECT_EQ(failure.others, std::vector<int>{3});
}

TEST(CheapestFitTest, ARowThatNothingFitsIsNamedWithWhatItMustFit) {
  // Row 2 fits neither pick: one candidate conflicts with row 0's, the other with row 1's.
  const std::vector<CFitRow> rows = {Row({{5, 1}}, true), Row({{7, 4}}, true),
                                     Row({{1, 1}, {2, 2}}), Row({{1, 1}})};
  // Neither pick rules out the whole of row 2 by itself, so both must be named.
  CListedConflicts conflicts{{{{0, 1}, {2, 1}}, {{1, 4}, {2, 2}}}};
  const CFitFailure failure = std::get<CFitFailure>(FindCheapestFit(rows, conflicts.Test()));
  EXPECT_EQ(failure.kind, EFitFailure::NoneFitsFixed);
  EXPECT_EQ(failure.row, 2);
  EXPECT_EQ(failure.others, (std::vector<int>{0, 1}));

  // Between two rows to fill: nothing of row 1 fits anything of row 0.
  const std::vector<CFitRow> free = {Row({{1, 1}}), Row({{1, 1}, {2, 2}})};
  CListedConflicts both{{{{0, 1}, {1, 1}}, {{0, 1}, {1, 2}}}};
  const CFitFailure apart = std::get<CFitFailure>(FindCheapestFit(free, both.Test()));
  // Just the kind is checked, not which of the two rows is named.
  EXPECT_EQ(apart.kind, EFitFailure::NoneFitsRow);

  const std::vector<CFitRow> empty = {Row({{1, 1}}), Row({})};
  const CFitFailure none = std::get<CFitFailure>(FindCheapestFit(empty, CListedConflicts{}.Test()));
  EXPECT_EQ(none.kind, EFitFailure::Empty);
  EXPECT_EQ(none.row, 1);
}

TEST(CheapestFitTest, ThreeRowsThatFitPairwiseButNotTogetherAreNoCombination) {
  // Each candidate fits some candidate of every other row, yet every triple breaks a pair.
  const std::vector<CFitRow> rows = {Row({{1, 1}, {1, 2}}), Row({{1, 1}, {1, 2}}),
                                     Row({{1, 1}, {1, 2}})};
  // Two rows conflict exactly when their positions are equal. Three rows share two positions, so
  // some pair is always equal, though 1 and 2 fit in any two rows. Comparing rows pairwise cannot
  // find this; the combinations have to be searched.
  CListedConflicts conflicts{{{{0, 1}, {1, 1}},
                              {{0, 2}, {1, 2}},
                              {{1, 1}, {2, 1}},
                              {{1, 2}, {2, 2}},
                              {{0, 1}, {2, 1}},
                              {{0, 2}, {2, 2}}}};
  const CFitFailure failure = std::get<CFitFailure>(FindCheapestFit(rows, conflicts.Test()));
  EXPECT_EQ(failure.kind, EFitFailure::NoCombination);
  // The top row is named and the remaining ones follow in order.
  EXPECT_EQ(failure.row, 0);
  EXPECT_EQ(failure.others, (std::vector<int>{1, 2}));
}

}  // namespace
