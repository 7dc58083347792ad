// "맞는 제품만" follows the picks by what changed: after any sequence of picks, searches and
// ticks of the box, every listed row shows what narrowing it afresh from its page would show.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "catalogue/categories.h"
#include "catalogue/compatibility_rules.h"
#include "net/search_worker.h"
#include "res/resource.h"
#include "state/search_state.h"
#include "tests/support/headless_dialog.h"
#include "tests/support/running_site.h"

namespace {

// What the row lists when narrowed from its page: every product its filter let through that
// raises no conflict with the other rows' picks (all of them with the box clear), the row's own
// pick wherever it stands, at the end when its filter did not let it through; and how many it
// leaves out.
struct CRescanned {
  std::vector<int> items;
  int unfit = 0;
};
CRescanned RescannedRow(int c, bool fitOnly) {
  const CRowListing& listing = g_rowListing[c];
  const CPickedSpecs picks = PickedSpecs();
  const int pickItem = g_iSelIndex[c] > 0 ? g_iSelItem[c] : -1;
  CRescanned row;
  bool pickListed = false;
  const CFitTest fit(c, picks);
  for (int j : listing.passed) {
    if (j != pickItem && fitOnly && fit.Conflicts(ProductText(c, j))) {
      ++row.unfit;
      continue;
    }
    row.items.push_back(j);
    pickListed |= j == pickItem;
  }
  if (pickItem >= 0 && !pickListed) row.items.push_back(pickItem);
  return row;
}

std::vector<int> ShownRow(CHeadlessDialog& dialog, int c) {
  std::vector<int> items;
  const int count = dialog.controls.ComboGetCount(g_iProductComboID[c]);
  for (int n = 1; n < count; ++n) items.push_back(g_iEntryItem[c][n]);
  return items;
}

void ExpectRowsAsRescanned(CHeadlessDialog& dialog, const std::string& step) {
  const bool fitOnly = dialog.controls.CheckGet(IDC_FIT_ONLY);
  for (int c = 0; c < kCategoryCount; ++c) {
    if (g_rowListing[c].end != ERowEnd::Done) continue;
    const CRescanned expected = RescannedRow(c, fitOnly);
    ASSERT_EQ(ShownRow(dialog, c), expected.items) << step << ", row " << c;
    EXPECT_EQ(dialog.controls.ComboGetLBText(g_iProductComboID[c], 0),
              expected.unfit > 0 ? FitOnlyDoneStatusLine(expected.unfit) : DoneStatusLine())
        << step << ", row " << c;
    if (g_iSelIndex[c] > 0) {
      EXPECT_EQ(g_iEntryItem[c][g_iSelIndex[c]], g_iSelItem[c]) << step;
    }
  }
}

TEST(FitOnlyFollow, EveryRowShowsWhatARescanShowsAfterRandomPicksSearchesAndTicks) {
  CHeadlessDialog dialog(RunningSite().Host());
  dialog.Event(IDC_SEARCH_ALL);
  std::mt19937 random(35);
  auto pick = [&](int c, int position) {
    dialog.controls.ComboSetCurSel(g_iProductComboID[c], position);
    dialog.Event(g_iProductComboID[c], EControlEvent::SelChange);
  };
  // Conflicting picks, to begin with: made while the box is clear, then the box ticked.
  for (int c = 0; c < kCategoryCount; ++c) {
    const int count = dialog.controls.ComboGetCount(g_iProductComboID[c]);
    if (count > 1) pick(c, 1 + static_cast<int>(random() % (count - 1)));
  }
  dialog.controls.CheckSet(IDC_FIT_ONLY, true);
  dialog.Event(IDC_FIT_ONLY);
  ExpectRowsAsRescanned(dialog, "ticked after 14 picks");
  for (int step = 0; step < 150 && !testing::Test::HasFatalFailure(); ++step) {
    const int c = static_cast<int>(random() % kCategoryCount);
    const int what = static_cast<int>(random() % 20);
    std::string done;
    if (what == 0) {
      dialog.controls.CheckSet(IDC_FIT_ONLY, !dialog.controls.CheckGet(IDC_FIT_ONLY));
      dialog.Event(IDC_FIT_ONLY);
      done = "box ticked or cleared";
    } else if (what == 1) {
      dialog.Event(g_searchButtonID[c]);
      done = "row searched";
    } else {
      // Mostly a listed product, now and then the status line (no pick).
      const int count = dialog.controls.ComboGetCount(g_iProductComboID[c]);
      const int position =
          what == 2 || count < 2 ? 0 : 1 + static_cast<int>(random() % (count - 1));
      pick(c, position);
      done = "row picked";
    }
    ExpectRowsAsRescanned(dialog, "step " + std::to_string(step) + ": " + done);
  }
}

}  // namespace
