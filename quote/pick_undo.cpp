/*
 * Copies the picks out of the shared tables, puts them back, and keeps a bounded history of such
 * copies. A snapshot knows a product by link and entry text rather than by table slot, so it can
 * be found again after the lists have changed. BeginCommand and EndCommand bracket a command; a
 * change moves the pending snapshot into the history, from which TakeLast hands out the newest for
 * RestorePickSnapshot.
 */
#include "quote/pick_undo.h"

#include <utility>

#include "state/quote_store.h"
#include "state/search_state.h"
#include "platform/controls/controls.h"
#include "quote/display_combo.h"
#include "quote/entry_price.h"
#include "res/resource.h"

bool CPickSnapshot::HasSamePicks(const CPickSnapshot& other) const {
  for (int c = 0; c < kCategoryCount; ++c) {
    const CPick& mine = picks[c];
    const CPick& theirs = other.picks[c];
    // Only picked or not picked counts: positions 3 and 7 with equal link and entry are the same
    // pick.
    if ((mine.selIndex > 0) != (theirs.selIndex > 0)) return false;
    if (mine.link != theirs.link || mine.entry != theirs.entry) return false;
  }
  return true;
}

CPickSnapshot TakePickSnapshot(CQuoteStore& store) {
  CPickSnapshot snapshot;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (g_iSelIndex[c] <= 0) continue;
    CPickSnapshot::CPick& pick = snapshot.picks[c];
    pick.selIndex = g_iSelIndex[c];
    pick.link = store.m_strProductLink[g_iSelCate[c]][g_iSelItem[c]];
    pick.entry = g_strEntryText[g_iSelCate[c]][g_iSelItem[c]];
  }
  snapshot.totalShown = store.IsTotalShown();
  CControls& controls = store.Controls();
  const int sel = controls.ComboGetCurSel(IDC_PRODUCT_INFO);
  snapshot.info = controls.ComboGetLBText(IDC_PRODUCT_INFO, sel >= 0 ? sel : 0);
  return snapshot;
}

namespace {

// The price is left out of the comparison, so a product relisted at another price is still found.
bool ListsProductAt(CQuoteStore& store, int c, int pos, const CPickSnapshot::CPick& pick) {
  const int cate = g_iEntryCate[c][pos], item = g_iEntryItem[c][pos];
  return store.m_strProductLink[cate][item] == pick.link &&
         EntryNameOf(g_strEntryText[cate][item]) == EntryNameOf(pick.entry);
}

// The combo position at which row c lists the picked product now: where it stood, else the
// first position that lists it; 0 when the row lists it nowhere.
int PositionNow(CQuoteStore& store, int c, const CPickSnapshot::CPick& pick) {
  const int count = store.Controls().ComboGetCount(g_iProductComboID[c]);
  if (pick.selIndex < count && ListsProductAt(store, c, pick.selIndex, pick)) return pick.selIndex;
  for (int pos = 1; pos < count && pos <= kMaxProducts; ++pos)
    if (ListsProductAt(store, c, pos, pick)) return pos;
  return 0;
}

}  // namespace

std::vector<int> RestorePickSnapshot(CQuoteStore& store, const CPickSnapshot& snapshot) {
  std::vector<int> notListed;
  CControls& controls = store.Controls();
  for (int c = 0; c < kCategoryCount; ++c) {
    const CPickSnapshot::CPick& pick = snapshot.picks[c];
    int pos = pick.selIndex > 0 ? PositionNow(store, c, pick) : 0;
    if (pick.selIndex > 0 && pos == 0) notListed.push_back(c);
    g_iSelIndex[c] = pos;
    if (pos > 0) {
      g_iSelCate[c] = g_iEntryCate[c][pos];
      g_iSelItem[c] = g_iEntryItem[c][pos];
    }
    g_iPrice[c] = 0;
    if (controls.ComboGetCount(g_iProductComboID[c]) > 0)
      controls.ComboSetCurSel(g_iProductComboID[c], pos);
  }
  // Runs after all rows are set, so no call sees a mix of restored and older picks.
  for (int c = 0; c < kCategoryCount; ++c)
    if (g_iSelIndex[c] > 0) store.UpdateTotal(c, g_iSelIndex[c]);
  // With nothing picked the loop above makes no call, so a total that was shown needs the
  // UpdateTotal(0, 0).
  if (!snapshot.totalShown)
    store.ResetTotal();
  else if (store.IsNothingPicked())
    store.UpdateTotal(0, 0);
  ShowDisplayText(controls, IDC_PRODUCT_INFO, snapshot.info);
  return notListed;
}

void CPickUndo::EndCommand(const CPickSnapshot& after) {
  std::optional<CPickSnapshot> before = std::exchange(m_pending, std::nullopt);
  const int browse = std::exchange(m_pendingBrowse, 0);
  if (!before) return;
  // Three commands with browse 5: the first pushes its snapshot and sets m_lastBrowse to 5, the
  // next two push nothing, so one undo returns to before the run.
  const bool goesOn = browse != 0 && browse == m_lastBrowse && !m_steps.empty();
  if (before->HasSamePicks(after)) {
    if (!goesOn) m_lastBrowse = 0;
    return;
  }
  if (goesOn) return;  // the newest step holds the picks from before the run
  m_steps.push_back(std::move(*before));
  if (m_steps.size() > kMaxUndoSteps) m_steps.pop_front();
  m_lastBrowse = browse;
}

std::optional<CPickSnapshot> CPickUndo::TakeLast() {
  // Ends the run, or further browsing of the same list would join a step already taken.
  m_lastBrowse = 0;
  if (m_steps.empty()) return std::nullopt;
  CPickSnapshot last = std::move(m_steps.back());
  m_steps.pop_back();
  return last;
}
