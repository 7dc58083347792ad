// The steps of a search run that the worker hands to the user-interface thread: they alone
// write the shared tables and the controls.
#include "app/quote_store.h"
#include "app/search_state.h"
#include "net/search_worker.h"
#include "net/search_worker_run.h"
#include "platform/controls/controls.h"
#include "platform/text/cp949.h"
#include "res/resource.h"

const std::string& FillingStatusLine() {
  static const std::string line = std::string(35, ' ') + K("☆ 검색 .... ☆");
  return line;
}

const std::string& DoneStatusLine() {
  static const std::string line = std::string(35, ' ') + K("★ 검색 완료 ★");
  return line;
}

const std::string& NotFoundStatusLine() {
  static const std::string line = std::string(32, ' ') + K("☆ 찾지 못하였습니다 ☆");
  return line;
}

void CSearchWorkerRun::ReadChoicesAndRange() {
  m_iSort = m_controls.ComboGetCurSel(IDC_SORT_COMBO);
  if (g_iSearchFirst >= 0) {
    g_iSearchEnd = g_iSearchFirst + 1;
  } else {
    g_iSearchFirst = 0;
    g_iSearchEnd = kCategoryCount;
    for (int c = 0; c < kCategoryCount; ++c) m_controls.ComboResetContent(g_iProductComboID[c]);
  }
  m_iFirst = g_iSearchFirst;
  m_iEnd = g_iSearchEnd;
  // No command can change the find mode or the keyword while a run is under way.
  m_bFind = m_host.IsFindMode();
  m_strKeyword = RemoveBlanks(m_host.GetFindKeyword());
  for (int c = m_iFirst; c < m_iEnd; ++c) {
    int k = m_controls.ComboGetCurSel(g_iOptionComboID[c]);
    g_strOptionText[c] = m_controls.ComboGetLBText(g_iOptionComboID[c], k);
    g_bOptionOn[c] = k > 0 ? 1 : 0;
    g_bOptionHit[c] = 0;
    m_bFilterOn[c] = g_bOptionOn[c] != 0;
    m_filter[c] = RemoveBlanks(g_strOptionText[c]);
    // The category starts the run with no pick, so its old price leaves the total too.
    m_store.ClearPick(c);
  }
}

// The category's turn begins: its combo shows the filling line while its page is fetched.
void CSearchWorkerRun::ShowFilling(int c) {
  int id = g_iProductComboID[c];
  m_controls.ComboResetContent(id);
  m_controls.ComboAddString(id, FillingStatusLine());
  m_controls.ComboSetCurSel(id, 0);
}

// The parsed records become the category's product tables. Swapped, not copied: the old
// texts go back to the page, whose next parse reuses their memory.
void CSearchWorkerRun::TakeTables(int c, CParsedPage& page) {
  for (int j = 0; j < page.count; ++j) {
    m_store.m_strProductLink[c][j].swap(page.links[j]);
    g_strEntryText[c][j].swap(page.entries[j]);
    g_strProductSpec[c][j].swap(page.specs[j]);
  }
  if (page.count == 0) g_strProductSpec[c][0] = page.specs[0];  // what the parser left
  m_controls.ProgressSetRange32(IDC_PROGRESS, 0, page.count);
}

// Products [first, last) of the page: listed when they pass the filter; a listed keyword
// match becomes the pick at its combo position; in a load run each is checked against the
// saved list.
void CSearchWorkerRun::AddProducts(int c, const CParsedPage& page, int first, int last) {
  int id = g_iProductComboID[c];
  int& n = m_nListed;
  for (int j = first; j < last; ++j) {
    if (page.passes[j]) {
      m_controls.ComboAddString(id, g_strEntryText[c][j]);
      ++n;
      g_iEntryCate[c][n] = c;
      g_iEntryItem[c][n] = j;
      if (page.matches[j]) {
        g_iSelIndex[c] = n;
        g_iSelCate[c] = c;
        g_iSelItem[c] = j;
      }
    }
    if (m_bLoad) m_store.CheckSavedPrice(c, j, m_strFindBuf);
  }
  if (last > first) m_controls.ProgressSetPos(IDC_PROGRESS, last - 1);
}

void CSearchWorkerRun::EndCategory(int c, int count) {
  int id = g_iProductComboID[c];
  if (g_iSelIndex[c] > 0) {
    m_store.UpdateTotal(c, count);
    m_controls.ComboSetCurSel(id, g_iSelIndex[c]);
    m_controls.ComboDeleteString(id, 0);
    m_controls.ComboInsertString(id, 0, DoneStatusLine());
  } else {
    m_controls.ComboDeleteString(id, 0);
    m_controls.ComboInsertString(id, 0, m_bFind ? NotFoundStatusLine() : DoneStatusLine());
    m_controls.ComboSetCurSel(id, 0);
  }
}
