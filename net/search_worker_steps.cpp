// The steps of a search run that the worker hands to the user-interface thread: they alone
// write the shared tables and the controls.
#include <algorithm>

#include "state/quote_store.h"
#include "state/search_state.h"
#include "net/fit_only_rows.h"
#include "net/search_worker.h"
#include "net/search_worker_run.h"
#include "platform/controls/controls.h"
#include "platform/text/cp949.h"
#include "res/resource.h"

const std::string& FillingStatusLine() {
  static const std::string line = std::string(35, ' ') + Cp949("☆ 검색 .... ☆");
  return line;
}

const std::string& DoneStatusLine() {
  static const std::string line = std::string(35, ' ') + Cp949("★ 검색 완료 ★");
  return line;
}

const std::string& NotFoundStatusLine() {
  static const std::string line = std::string(32, ' ') + Cp949("☆ 찾지 못하였습니다 ☆");
  return line;
}

// Centred as the others are, in the combo's fixed-pitch font, where a byte takes a column: the
// filling and done lines (15 bytes behind 35 blanks) centre on column 42.5, the not-found line
// (23 bytes behind 32 blanks) on column 43.5. This line's 30 bytes centre between them, on
// column 43, behind 28 blanks.
const std::string& NotFetchedStatusLine() {
  static const std::string line = std::string(28, ' ') + Cp949("☆ 페이지를 받지 못했습니다 ☆");
  return line;
}

// 35 bytes: behind 25 blanks it centres on column 42.5, as the done line it stands in for.
const std::string& NotWholeStatusLine() {
  static const std::string line = std::string(25, ' ') + Cp949("☆ 목록이 끝까지 오지 않았습니다 ☆");
  return line;
}

// 35 bytes, centred as the not-whole line is.
const std::string& LeftOutStatusLine() {
  static const std::string line =
      std::string(25, ' ') + Cp949("☆ 찾은 제품은 맞지 않아 뺐습니다 ☆");
  return line;
}

// Centred on column 43 as the not-fetched line is.
std::string FitOnlyDoneStatusLine(int unfit) {
  const std::string text =
      Cp949("★ 검색 완료 (맞지 않는 제품 ") + std::to_string(unfit) + Cp949("개 제외) ★");
  return std::string(text.size() < 86 ? (86 - text.size()) / 2 : 0, ' ') + text;
}

// The inputs the command gives: the range it set, the load flag, the find keyword, and the
// sort and filter combos as they stand now. The range is settled here too; the shared state
// takes it in the run's first step.
void CSearchWorkerRun::ReadInputs() {
  m_in.first = g_iSearchFirst;
  m_in.loadMode = g_bLoadMode != 0;
  m_in.findMode = m_host.IsFindMode();
  m_in.keyword = RemoveBlanks(m_host.GetFindKeyword());
  m_in.sort = m_controls.ComboGetCurSel(IDC_SORT_COMBO);
  m_in.fitOnly = !m_in.loadMode && m_controls.CheckGet(IDC_FIT_ONLY);
  m_first = m_in.first >= 0 ? m_in.first : 0;
  m_end = m_in.first >= 0 ? m_in.first + 1 : kCategoryCount;
  for (int c = m_first; c < m_end; ++c) {
    const int k = m_controls.ComboGetCurSel(g_iOptionComboID[c]);
    m_in.filterText[c] = m_controls.ComboGetLBText(g_iOptionComboID[c], k);
    m_filterOn[c] = k > 0;
    m_filter[c] = RemoveBlanks(m_in.filterText[c]);
  }
}

// Steps 5 and 6 of the run, once the site is reached: the range, and the filters and picks of
// its categories.
void CSearchWorkerRun::StartRange() {
  g_iSearchFirst = m_first;
  g_iSearchEnd = m_end;
  if (m_in.first < 0)
    for (int c = 0; c < kCategoryCount; ++c) {
      m_controls.ComboResetContent(g_iProductComboID[c]);
      g_rowListing[c].listedAs.reset();
    }
  for (int c = m_first; c < m_end; ++c) {
    g_strOptionText[c] = m_in.filterText[c];
    g_bOptionOn[c] = m_filterOn[c] ? 1 : 0;
    g_bOptionHit[c] = 0;
    // The category starts the run with no pick, so its old price leaves the total too.
    m_host.ClearPick(c);
  }
  m_host.PicksChanged();  // the marks of the cleared picks go with them
}

// The category's turn begins: its combo shows the filling line while its page is fetched.
void CSearchWorkerRun::ShowFilling(int c) {
  int id = g_iProductComboID[c];
  m_controls.ComboResetContent(id);
  g_rowListing[c].listedAs.reset();
  m_controls.ComboAddString(id, FillingStatusLine());
  m_controls.ComboSetCurSel(id, 0);
}

// The parsed records become the category's product tables. Swapped, not copied: the old
// texts go back to the page, whose next parse reuses their memory. A record without its own
// link marker keeps the link and spec of the category's tables, as does the slot just past the
// last record unless a link marker wrote it; such a record's spec is filtered here. A page
// that did not come changes no table.
void CSearchWorkerRun::TakeTables(int c, CParsedPage& page) {
  m_controls.ProgressSetRange32(IDC_PROGRESS, 0, page.count);
  m_unfit = 0;
  m_matchLeftOut = false;
  m_fitTest.reset();
  ForgetProductFacts(c);
  g_rowListing[c] = CRowListing{};
  g_rowListing[c].loaded = m_in.loadMode;
  if (m_in.fitOnly) {
    const CPickedSpecs picks = PickedSpecs();
    m_fitTest.emplace(c, picks);
    StartRowFit(c, picks);
  }
  if (page.notFetched) return;
  const int slotCount = std::min(page.count + 1, kMaxProducts);
  for (int j = 0; j < slotCount; ++j) {
    if (j < page.count) g_strEntryText[c][j].swap(page.entries[j]);
    if (page.linkRead[j]) {
      m_store.m_strProductLink[c][j].swap(page.links[j]);
      g_strProductSpec[c][j].swap(page.specs[j]);
    } else if (j == 0) {
      g_strProductSpec[c][0] = page.specs[0];  // "32비트", which the parser put there
    } else if (j < page.count && m_filterOn[c]) {
      page.passes[j] = PassesFilter(g_strProductSpec[c][j], m_filter[c]);
    }
  }
}

// Whether product j of category c, which its filter let through, raises no conflict with the
// other rows' picks; always, when the fit-only choice is off. With it on, the rows whose pick
// it conflicts with join the row's bits (CRowFit).
bool CSearchWorkerRun::FitsOtherPicks(int c, int j) {
  if (!m_fitTest) return true;
  const CRowBits conflicts =
      m_fitTest->TestsAnything() ? m_fitTest->ConflictingCategories(ConflictKeyOf(c, j)) : 0;
  g_rowListing[c].fit.conflictsWith.push_back(conflicts);
  if (conflicts == 0) return true;
  ++m_unfit;
  return false;
}

// Products [first, last) of the page: listed when they pass the filter (and, with fit-only
// on, fit the other rows' picks); a listed keyword match becomes the pick at its combo
// position; in a load run each is checked against the saved list.
void CSearchWorkerRun::AddProducts(int c, const CParsedPage& page, int first, int last) {
  int id = g_iProductComboID[c];
  int& n = m_listed;
  CRowListing& listing = g_rowListing[c];
  for (int j = first; j < last; ++j) {
    if (page.passes[j]) {
      listing.passed.push_back(j);
      if (page.matches[j]) listing.matched.push_back(j);
    }
    if (page.passes[j] && FitsOtherPicks(c, j)) {
      // The combo may show the table's text itself: the combo is emptied before the table
      // takes the category's next page.
      m_controls.ComboAddSharedString(id, g_strEntryText[c][j]);
      ++n;
      g_iEntryCate[c][n] = c;
      g_iEntryItem[c][n] = j;
      if (page.matches[j]) {
        g_iSelIndex[c] = n;
        g_iSelCate[c] = c;
        g_iSelItem[c] = j;
      }
    } else if (page.passes[j]) {
      m_matchLeftOut |= page.matches[j];
    }
    if (m_in.loadMode) m_host.CheckSavedPrice(c, j, m_savedLines);
  }
  if (last > first) m_controls.ProgressSetPos(IDC_PROGRESS, last - 1);
}

// The category's final status line: the done line (saying how many products fit-only left
// out, if any), the not-found line of a find run without a pick (or, when fit-only left its
// matches out, the line that says so), the not-fetched line for a page that did not come, or
// the not-whole line for a list that came in part (whose products and pick stay); the host
// hears of the last two.
void CSearchWorkerRun::EndCategory(int c, const CParsedPage& page) {
  int id = g_iProductComboID[c];
  const std::string done = m_unfit > 0 ? FitOnlyDoneStatusLine(m_unfit) : DoneStatusLine();
  const bool picked = g_iSelIndex[c] > 0;
  g_rowListing[c].end = page.notFetched            ? ERowEnd::NotFetched
                        : page.notWhole            ? ERowEnd::NotWhole
                        : picked || !m_in.findMode ? ERowEnd::Done
                                                   : ERowEnd::NotFound;
  if (page.notFetched) {
    m_controls.ComboDeleteString(id, 0);
    m_controls.ComboInsertString(id, 0, NotFetchedStatusLine());
    m_controls.ComboSetCurSel(id, 0);
    m_host.PageNotFetched(c, *page.notFetched);
    return;
  }
  const std::string& line = page.notWhole              ? NotWholeStatusLine()
                            : picked || !m_in.findMode ? done
                            : m_matchLeftOut           ? LeftOutStatusLine()
                                                       : NotFoundStatusLine();
  if (picked) {
    m_host.UpdateTotal(c, page.count);
    m_controls.ComboSetCurSel(id, g_iSelIndex[c]);
  }
  m_controls.ComboDeleteString(id, 0);
  m_controls.ComboInsertString(id, 0, line);
  if (picked)
    m_host.PicksChanged();
  else
    m_controls.ComboSetCurSel(id, 0);
  if (page.notWhole) m_host.PageNotFetched(c, *page.notWhole);
}
