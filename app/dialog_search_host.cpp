#include "app/dialog_search_host.h"

#include "app/quote_store.h"
#include "app/run_thread.h"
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
