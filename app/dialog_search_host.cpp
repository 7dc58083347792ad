#include "app/dialog_search_host.h"

#include "app/history_lines.h"
#include "app/quote_store.h"
#include "app/run_thread.h"
#include "history/history_recorder.h"
#include "vendor/vendor_comparison.h"

bool CDialogSearchHost::IsStopRequested() const { return m_run.IsStopping(); }

const std::string& CDialogSearchHost::GetSiteHost() const { return m_store.GetSiteHost(); }

CControls& CDialogSearchHost::Controls() const { return m_store.Controls(); }

bool CDialogSearchHost::HandOver(const std::function<void()>& step) {
  return m_run.HandOver(step);
}

CUiThread::CPendingStep CDialogSearchHost::BeginHandOver(std::function<void()> step) {
  return m_run.BeginHandOver(std::move(step));
}

bool CDialogSearchHost::AwaitHandOver(CUiThread::CPendingStep& pending) {
  return m_run.AwaitHandOver(pending);
}

void CDialogSearchHost::PageNotFetched(int, const CError& why) { m_notFetched.push_back(why); }

void CDialogSearchHost::RunVendorComparison() {
  CResult<void> compared = ::RunVendorComparison(m_store);
  if (compared || compared.Error().kind == EErrorKind::Aborted) return;
  m_run.HandOver([&] { m_notFetched.push_back(compared.Error()); });
}

// A product without its own link, or without a price, is not one the history can follow.
void CDialogSearchHost::ListPageParsed(int nCategory, int nCount, const std::string* links,
                                       const std::string* entries, const bool* linkRead) {
  if (!m_pHistory) return;
  if (m_observed.products.empty()) m_observed.time = m_pHistory->Now();
  for (int j = 0; j < nCount; ++j) {
    if (!linkRead[j] || links[j].empty()) continue;
    CObservedProduct product = ObservedProductOf(nCategory, links[j], entries[j]);
    if (product.price > 0) m_observed.products.push_back(std::move(product));
  }
}

void CDialogSearchHost::RunEnded() {
  if (m_pHistory && !m_observed.products.empty()) m_pHistory->Submit(std::move(m_observed));
  m_observed = {};
}
