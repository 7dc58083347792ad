#include "vendor/vendor_comparison.h"

#include <string>
#include <vector>

#include "state/quote_store.h"
#include "state/search_state.h"
#include "platform/controls/controls.h"
#include "platform/controls/ui_thread.h"
#include "platform/text/cp949.h"
#include "res/resource.h"
#include "vendor/split_purchase.h"
#include "vendor/split_view.h"
#include "vendor/vendor_totals.h"

namespace {

void ShowVendorTotals(CQuoteStore& store, const std::vector<CVendorTotal>& totals) {
  static const std::string won = Cp949("원");
  CControls& controls = store.Controls();
  std::vector<std::string> names(kMaxReportVendors);
  std::vector<long long> prices(kMaxReportVendors);
  for (size_t i = 0; i < totals.size(); ++i) {
    int row = static_cast<int>(i);
    controls.ListInsertItem(IDC_VENDOR_LIST, row, totals[i].name);
    controls.ListSetItemText(IDC_VENDOR_LIST, row, 1, std::to_string(totals[i].total) + won);
    names[i] = totals[i].name;
    prices[i] = totals[i].total;
  }
  store.SetReportVendors(names.data(), prices.data());
}

// A page that came in part is told from one that did not come: both leave nothing to compare.
std::string FailedPageMessage(const CError& why) {
  return why.kind == EErrorKind::NotWhole ? Cp949("제품 페이지가 끝까지 오지 않았습니다.")
                                          : Cp949("제품 페이지를 받지 못했습니다.");
}

// Why list view 1001 stays empty after a comparison that read every vendor list.
std::string NoSingleVendorText(const CSplitPlan& plan) {
  const std::string none = Cp949("고른 제품을 모두 파는 업체가 없습니다.");
  if (!plan.IsPlanned()) return none;
  return none + Cp949("\n'나눠 사기 보기'를 켜면 여러 곳에서 나눠 사는 가장 싼 방법이 나옵니다.");
}

CError ClosingError() { return {EErrorKind::Aborted, "the window is closing"}; }

}  // namespace

CResult<void> RunVendorComparison(CQuoteStore& store) {
  CUiThread& ui = store.Ui();
  bool nothingPicked = true;
  if (!ui.Invoke([&] { nothingPicked = store.IsNothingPicked(); })) return ClosingError();
  if (nothingPicked) return {};
  if (!ui.Invoke([&] {
        store.ClearVendorLists();
        store.Controls().ListDeleteAllItems(IDC_VENDOR_LIST);
        store.ForgetSplitPlan();
        ShowSplitPlan(store);
      }))
    return ClosingError();
  if (CResult<void> fetched = store.FetchVendorLists(); !fetched) {
    if (fetched.Error().kind == EErrorKind::Aborted) return fetched;
    // Without every picked part's vendors there is nothing to compare: no vendor is listed,
    // in the window or the report, and the user hears why.
    if (!ui.Invoke([&] {
          ShowVendorTotals(store, {});
          store.Controls().MessageBox(FailedPageMessage(fetched.Error()),
                                      Cp949FromUtf8(fetched.Error().reason));
        }))
      return ClosingError();
    return fetched;
  }
  std::vector<std::vector<CompanyDB>> lists;
  CDeliveryTerms terms;
  if (!ui.Invoke([&] {
        for (int k = 0; k < store.GetDBCount(); ++k) lists.push_back(store.GetVendorList(k));
        terms = store.GetDeliveryTerms();
      }))
    return ClosingError();
  std::vector<CVendorTotal> totals = QualifyVendors(lists);
  CSplitPlan plan = PlanSplitPurchase(lists, terms);
  if (!ui.Invoke([&] {
        ShowVendorTotals(store, totals);
        if (totals.empty())
          store.Controls().ListSetEmptyText(IDC_VENDOR_LIST, NoSingleVendorText(plan));
        store.SetSplitPlan(std::move(plan));
        // Terms changed while the plan was made: it is made again with them.
        if (!(store.GetDeliveryTerms() == terms)) store.SetDeliveryTerms(store.GetDeliveryTerms());
        ShowSplitPlan(store);
      }))
    return ClosingError();
  return {};
}
