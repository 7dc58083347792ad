/*
 * Carries a search run's calls to the quote store, the run's stop flag and the dialog's list of
 * failed pages. Most calls pass straight through. State is kept for two things: lines that stand
 * in for the saved list on one load, and the products seen on list pages, which gather page by
 * page until RunEnded submits them to the history and empties the record.
 */
#include "app/dialog_search_host.h"

#include <iterator>

#include "app/history_lines.h"
#include "state/quote_store.h"
#include "app/run_thread.h"
#include "history/history_recorder.h"
#include "platform/controls/ui_thread.h"
#include "vendor/vendor_comparison.h"

bool CDialogSearchHost::IsStopRequested() const { return m_run.IsStopping(); }

const std::string& CDialogSearchHost::GetSiteHost() const { return m_store.GetSiteHost(); }

CControls& CDialogSearchHost::Controls() const { return m_store.Controls(); }

CUiThread& CDialogSearchHost::Ui() const { return m_store.Ui(); }

CResult<void> CDialogSearchHost::ReadSavedList(std::string (&lines)[kCategoryCount],
                                               const std::function<bool()>& isStopping) {
  // Handed-over lines serve one load: rows past their end become empty strings, extra lines are
  // dropped, and the reset sends the next load back to the store.
  if (!m_linesToLoad) return m_store.ReadSavedList(lines, isStopping);
  for (size_t c = 0; c < std::size(lines); ++c)
    lines[c] = c < m_linesToLoad->size() ? (*m_linesToLoad)[c] : std::string();
  m_linesToLoad.reset();
  return {};
}

void CDialogSearchHost::CheckSavedPrice(int nCategory, int nItem,
                                        const std::string (&lines)[kCategoryCount]) {
  m_store.CheckSavedPrice(nCategory, nItem, lines);
}

void CDialogSearchHost::ClearPick(int nCategory) { m_store.ClearPick(nCategory); }

void CDialogSearchHost::UpdateTotal(int nCategory, int nCount) {
  m_store.UpdateTotal(nCategory, nCount);
}

// Appends directly, so it must run on the user-interface thread; RunVendorComparison, on the run
// thread, goes through Invoke instead.
void CDialogSearchHost::PageNotFetched(int, const CError& why) { m_notFetched.push_back(why); }

void CDialogSearchHost::RunVendorComparison() {
  // The leading :: reaches the free function, which this member's name would otherwise hide.
  CResult<void> compared = ::RunVendorComparison(m_store);
  if (compared || compared.Error().kind == EErrorKind::Aborted) return;
  if (!m_run.IsStopping()) Ui().Invoke([&] { m_notFetched.push_back(compared.Error()); });
}

// A product without its own link is not one the history can follow; one without a price is
// missing from its whole list, as one not listed is. One of ten million won and more has the
// price its page writes.
void CDialogSearchHost::ListPageParsed(int nCategory, int nCount, const std::string* links,
                                       const std::string* entries, const bool* linkRead,
                                       const int* pagePrices) {
  if (!m_history) return;
  if (m_observed.products.empty() && m_observed.wholeCategories.empty())
    m_observed.time = m_history->Now();
  // Recorded even when nCount is 0, so a second page finds the list filled and keeps the first
  // page's time.
  m_observed.wholeCategories.push_back(nCategory);
  for (int j = 0; j < nCount; ++j) {
    if (!linkRead[j] || links[j].empty()) continue;
    CObservedProduct product = ObservedProductOf(nCategory, links[j], entries[j], pagePrices[j]);
    if (product.price > 0) m_observed.products.push_back(std::move(product));
  }
}

void CDialogSearchHost::RunEnded() {
  if (m_history && !m_observed.wholeCategories.empty()) m_history->Submit(std::move(m_observed));
  // Also drops what a move left behind, so the next run takes a new time.
  m_observed = {};
}
