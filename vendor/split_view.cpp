#include "vendor/split_view.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "state/quote_store.h"
#include "catalogue/categories.h"
#include "platform/controls/controls.h"
#include "platform/text/cp949.h"
#include "res/resource.h"
#include "vendor/browser_links.h"
#include "vendor/split_purchase.h"

std::string SplitPlanSummary(const CSplitPlan& plan) {
  static const std::string split = Cp949("나눠 사기 : "), oneShop = Cp949("한 곳이 가장 쌉니다 : "),
                           won = Cp949("원"), shops = Cp949("곳)"),
                           unsold = Cp949("파는 곳이 없는 제품이 있습니다 : ");
  switch (plan.state) {
    case CSplitPlan::EState::kNone:
      return {};
    case CSplitPlan::EState::kUnsold:
      return unsold + plan.parts[plan.unsoldPart].product;
    case CSplitPlan::EState::kPlanned:
      break;
  }
  const std::string total = std::to_string(plan.total) + won;
  if (plan.IsOneShop()) return oneShop + total;
  return split + total + " (" + std::to_string(plan.shops.size()) + shops;
}

std::string SplitShopParts(const CSplitPlan& plan, const CSplitShop& shop) {
  std::string parts;
  for (int k : shop.parts) {
    if (!parts.empty()) parts += ", ";
    const int c = plan.parts[k].nCategory;
    parts += c >= 0 && c < kCategoryCount ? CategoryName(c) : std::string("?");
  }
  return parts;
}

void ShowSplitPlan(CQuoteStore& store) {
  static const std::string won = Cp949("원");
  CControls& controls = store.Controls();
  const CSplitPlan& plan = store.GetSplitPlan();
  controls.ListDeleteAllItems(IDC_SPLIT_LIST);
  for (size_t s = 0; s < plan.shops.size(); ++s) {
    const int row = static_cast<int>(s);
    const CSplitShop& shop = plan.shops[s];
    controls.ListInsertItem(IDC_SPLIT_LIST, row, shop.name);
    controls.ListSetItemText(IDC_SPLIT_LIST, row, 1, SplitShopParts(plan, shop));
    controls.ListSetItemText(IDC_SPLIT_LIST, row, 2, std::to_string(shop.subtotal) + won);
  }
  controls.ComboResetContent(IDC_SPLIT_SUMMARY);
  controls.ComboAddString(IDC_SPLIT_SUMMARY, SplitPlanSummary(plan));
  controls.ComboSetCurSel(IDC_SPLIT_SUMMARY, 0);
}

void OpenSelectedSplitShopPage(CQuoteStore& store) {
  const int row = store.Controls().ListGetFirstSelected(IDC_SPLIT_LIST);
  const CSplitPlan& plan = store.GetSplitPlan();
  if (row >= 0 && row < static_cast<int>(plan.shops.size()))
    OpenVendorPage(store, plan.shops[row].code);
}

void CQuoteStore::SetSplitPlan(CSplitPlan plan) {
  for (CSplitPart& part : plan.parts) {
    if (part.nList < 0 || part.nList >= kCategoryCount) continue;
    part.nCategory = m_listCategory[part.nList];
    part.product = m_listProduct[part.nList];
  }
  m_splitPlan = std::move(plan);
}

void CQuoteStore::SetDeliveryTerms(const CDeliveryTerms& terms) {
  m_deliveryTerms.fee = std::clamp(terms.fee, 0, CDeliveryTerms::kMaxAmount);
  m_deliveryTerms.freeFrom = std::clamp(terms.freeFrom, 0, CDeliveryTerms::kMaxAmount);
  if (m_splitPlan.state == CSplitPlan::EState::kNone) return;
  const int count = std::min(m_nDBCount, kCategoryCount);
  SetSplitPlan(PlanSplitPurchase(std::span(m_vDB, count), m_deliveryTerms));
}
