// The cheapest combination of candidates that fit together: one candidate from each of a few
// rows, with a conflict test between candidates of two rows, such that no two chosen candidates
// conflict and the sum of their prices is the least. Among combinations of that least sum, the
// one whose positions, row by row from the first, are the smallest wins, so the answer is the
// same every time. Exact: a branch and bound over the rows, with every row reduced first to the
// cheapest candidate of each kind.
//
// Knows nothing of products or categories: auto_pick.h builds the rows from the shared tables.
#pragma once

#include <functional>
#include <variant>
#include <vector>

struct CFitCandidate {
  int price = 0;     // 0 or more
  int position = 0;  // its place in the row's list: the earlier wins among equal sums
  // Candidates of one row of equal kind conflict alike with every candidate of every other
  // row; only the cheapest of a kind (the earliest, on equal prices) can be chosen.
  int kind = 0;
};

struct CFitRow {
  std::vector<CFitCandidate> candidates;
  // A choice already made: the row's only candidate stays, and the others must fit it.
  bool fixed = false;
};

// Whether candidate a of row i and candidate b of row j conflict; asked with i < j only.
using CFitConflictTest =
    std::function<bool(int i, const CFitCandidate& a, int j, const CFitCandidate& b)>;

enum class EFitFailure {
  FixedConflict,  // the fixed rows `row` and `others[0]` conflict
  Empty,          // `row` has no candidate
  NoneFitsFixed,  // every candidate of `row` conflicts with a fixed row (those in `others`)
  NoneFitsRow,    // no candidate of `row` fits any candidate of row `others[0]` that can stay
  NoCombination,  // every candidate of `row` fits some candidate of each other row, yet no
                  // combination of the rows in `others` (with `row`) fits together
};

struct CFitFailure {
  EFitFailure kind;
  int row;
  std::vector<int> others;  // ascending
};

// Per row, the index of the chosen candidate in its row's list (a fixed row: 0); or why there
// is no combination that fits. A row that conflicts with no other row takes its cheapest
// candidate.
using CFitResult = std::variant<std::vector<int>, CFitFailure>;

CFitResult FindCheapestFit(const std::vector<CFitRow>& rows, const CFitConflictTest& conflicts);
