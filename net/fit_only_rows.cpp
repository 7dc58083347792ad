#include "net/fit_only_rows.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "state/search_state.h"
#include "catalogue/compatibility_rules.h"
#include "net/search_worker.h"
#include "platform/controls/controls.h"

namespace {

// What a row lists now: its products in page order, and its status line.
struct CRowList {
  std::vector<int> items;
  std::string statusLine;
};

std::optional<CPickTexts> TextsOf(const std::optional<CProductText>& pick) {
  if (!pick) return std::nullopt;
  return CPickTexts{std::string(pick->entry), std::string(pick->spec)};
}

bool IsSamePick(const std::optional<CPickTexts>& tested, const std::optional<CProductText>& pick) {
  if (!tested || !pick) return !tested && !pick;
  return tested->entry == pick->entry && tested->spec == pick->spec;
}

CPickedRows PickedRowsOf(const CPickedSpecs& picks) {
  CPickedRows picked{};
  for (int c = 0; c < kCategoryCount; ++c) picked[c] = picks[c].has_value();
  return picked;
}

CRowBits PickedBits(const CPickedRows& picked) {
  CRowBits bits = 0;
  for (int c = 0; c < kCategoryCount; ++c)
    if (picked[c]) bits |= CRowBits{1} << c;
  return bits;
}

// The row's bits brought up to the picks: a row whose pick changed, or whose rules with this row
// a pick made or taken away elsewhere puts in or out of play, is tested again, alone, where a
// rule ties it to this row. Products with equal texts have equal facts, so a pick with the
// texts it was tested against needs no test.
void FollowPicks(int c, const CPickedSpecs& picks) {
  CRowListing& listing = g_rowListing[c];
  CRowFit& fit = listing.fit;
  if (!fit.made) {
    const unsigned changes = fit.changes + 1;
    fit = CRowFit{};
    fit.made = true;
    fit.changes = changes;
    fit.conflictsWith.assign(listing.passed.size(), 0);
  }
  const CPickedRows picked = PickedRowsOf(picks);
  const CRowBits turned = PickedBits(picked) ^ fit.pickedRows;
  fit.pickedRows = PickedBits(picked);
  for (int other = 0; other < kCategoryCount; ++other) {
    if (other == c) continue;
    if (IsSamePick(fit.testedAgainst[other], picks[other]) &&
        (turned & ConflictRuleSuspenders(c, other)) == 0)
      continue;
    fit.testedAgainst[other] = TextsOf(picks[other]);
    if (!ConflictRuleTies(c, other)) continue;
    CPickedSpecs alone{};
    alone[other] = picks[other];
    const CFitTest test(c, alone, picked);
    const CRowBits bit = CRowBits{1} << other;
    for (size_t i = 0; i < listing.passed.size(); ++i) {
      const bool conflicts =
          test.TestsAnything() && test.Conflicts(ConflictKeyOf(c, listing.passed[i]));
      if (conflicts == ((fit.conflictsWith[i] & bit) != 0)) continue;
      fit.conflictsWith[i] ^= bit;
      ++fit.changes;
    }
  }
}

CRowList NarrowedRow(int c, bool fitOnly) {
  const CRowListing& listing = g_rowListing[c];
  const int pickItem = g_iSelIndex[c] > 0 ? g_iSelItem[c] : -1;
  CRowList list;
  int unfit = 0;
  bool matchLeftOut = false, matchListed = false;
  bool pickListed = false;
  for (size_t i = 0; i < listing.passed.size(); ++i) {
    const int j = listing.passed[i];
    const bool matches = std::binary_search(listing.matched.begin(), listing.matched.end(), j);
    if (j != pickItem && fitOnly && listing.fit.conflictsWith[i] != 0) {
      ++unfit;
      matchLeftOut |= matches;
      continue;
    }
    list.items.push_back(j);
    matchListed |= matches;
    pickListed |= j == pickItem;
  }
  if (pickItem >= 0 && !pickListed) list.items.push_back(pickItem);
  const std::string done = unfit > 0 ? FitOnlyDoneStatusLine(unfit) : DoneStatusLine();
  switch (listing.end) {
    case ERowEnd::NotWhole: list.statusLine = NotWholeStatusLine(); break;
    case ERowEnd::NotFound:
      list.statusLine = matchLeftOut  ? LeftOutStatusLine()
                        : matchListed ? done
                                      : NotFoundStatusLine();
      break;
    default: list.statusLine = done; break;
  }
  return list;
}

bool IsShown(CControls& controls, int c, const CRowList& list) {
  const int id = g_iProductComboID[c];
  if (controls.ComboGetCount(id) != static_cast<int>(list.items.size()) + 1) return false;
  if (controls.ComboGetLBText(id, 0) != list.statusLine) return false;
  for (size_t n = 0; n < list.items.size(); ++n)
    if (g_iEntryItem[c][n + 1] != list.items[n]) return false;
  return true;
}

void Show(CControls& controls, int c, const CRowList& list) {
  const int id = g_iProductComboID[c];
  const bool picked = g_iSelIndex[c] > 0;
  controls.ComboResetContent(id);
  controls.ComboAddString(id, list.statusLine);
  int n = 0;
  for (int j : list.items) {
    controls.ComboAddSharedString(id, g_strEntryText[c][j]);
    ++n;
    g_iEntryCate[c][n] = c;
    g_iEntryItem[c][n] = j;
    if (picked && j == g_iSelItem[c]) g_iSelIndex[c] = n;
  }
  controls.ComboSetCurSel(id, picked ? g_iSelIndex[c] : 0);
}

}  // namespace

void StartRowFit(int c, const CPickedSpecs& picks) {
  CRowFit& fit = g_rowListing[c].fit;
  fit = CRowFit{};
  fit.made = true;
  fit.pickedRows = PickedBits(PickedRowsOf(picks));
  for (int other = 0; other < kCategoryCount; ++other)
    if (other != c) fit.testedAgainst[other] = TextsOf(picks[other]);
}

int ListRowsAgain(CControls& controls, bool fitOnly) {
  const CPickedSpecs picks = PickedSpecs();
  int listed = 0;
  for (int c = 0; c < kCategoryCount; ++c) {
    const CRowListing& listing = g_rowListing[c];
    if (listing.loaded || listing.end == ERowEnd::None || listing.end == ERowEnd::NotFetched)
      continue;
    if (fitOnly) FollowPicks(c, picks);
    const CRowListing::CListedAs now{fitOnly, g_iSelIndex[c] > 0 ? g_iSelItem[c] : -1,
                                     listing.fit.changes};
    if (listing.listedAs == now) continue;
    const CRowList list = NarrowedRow(c, fitOnly);
    g_rowListing[c].listedAs = now;
    if (IsShown(controls, c, list)) continue;
    Show(controls, c, list);
    ++listed;
  }
  return listed;
}
