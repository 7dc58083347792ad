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

CRowList NarrowedRow(int c, const std::optional<CFitTest>& fitTest) {
  const CRowListing& listing = g_rowListing[c];
  const int pickItem = g_iSelIndex[c] > 0 ? g_iSelItem[c] : -1;
  CRowList list;
  int unfit = 0;
  bool matchLeftOut = false, matchListed = false;
  bool pickListed = false;
  for (int j : listing.passed) {
    const bool matches = std::binary_search(listing.matched.begin(), listing.matched.end(), j);
    if (j != pickItem && fitTest && fitTest->Conflicts(ProductText(c, j))) {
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

int ListRowsAgain(CControls& controls, bool fitOnly) {
  const CPickedSpecs picks = PickedSpecs();
  int listed = 0;
  for (int c = 0; c < kCategoryCount; ++c) {
    const CRowListing& listing = g_rowListing[c];
    if (listing.loaded || listing.end == ERowEnd::None || listing.end == ERowEnd::NotFetched)
      continue;
    std::optional<CFitTest> fitTest;
    if (fitOnly) fitTest.emplace(c, picks);
    const CRowList list = NarrowedRow(c, fitTest);
    if (IsShown(controls, c, list)) continue;
    Show(controls, c, list);
    ++listed;
  }
  return listed;
}
