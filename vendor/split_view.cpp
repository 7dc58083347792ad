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
  static const std::string strSplit = K("나눠 사기 : "), strOneShop = K("한 곳이 가장 쌉니다 : "),
                           strWon = K("원"), strShops = K("곳)"),
                           strUnsold = K("파는 곳이 없는 제품이 있습니다 : ");
  switch (plan.eState) {
    case CSplitPlan::EState::kNone:
      return {};
    case CSplitPlan::EState::kUnsold:
      return strUnsold + plan.parts[plan.nUnsoldPart].strProduct;
    case CSplitPlan::EState::kPlanned:
      break;
  }
  const std::string total = std::to_string(plan.llTotal) + strWon;
  if (plan.IsOneShop()) return strOneShop + total;
  return strSplit + total + " (" + std::to_string(plan.shops.size()) + strShops;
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
  static const std::string strWon = K("원");
  CControls& controls = store.Controls();
  const CSplitPlan& plan = store.GetSplitPlan();
  controls.ListDeleteAllItems(IDC_SPLIT_LIST);
  for (size_t s = 0; s < plan.shops.size(); ++s) {
    const int row = static_cast<int>(s);
    const CSplitShop& shop = plan.shops[s];
    controls.ListInsertItem(IDC_SPLIT_LIST, row, shop.strName);
    controls.ListSetItemText(IDC_SPLIT_LIST, row, 1, SplitShopParts(plan, shop));
    controls.ListSetItemText(IDC_SPLIT_LIST, row, 2, std::to_string(shop.llSubtotal) + strWon);
  }
  controls.ComboResetContent(IDC_SPLIT_SUMMARY);
  controls.ComboAddString(IDC_SPLIT_SUMMARY, SplitPlanSummary(plan));
  controls.ComboSetCurSel(IDC_SPLIT_SUMMARY, 0);
}

void OpenSelectedSplitShopPage(CQuoteStore& store) {
  const int row = store.Controls().ListGetFirstSelected(IDC_SPLIT_LIST);
  const CSplitPlan& plan = store.GetSplitPlan();
  if (row >= 0 && row < static_cast<int>(plan.shops.size()))
    OpenVendorPage(store, plan.shops[row].strCode);
}

void CQuoteStore::SetSplitPlan(CSplitPlan plan) {
  for (CSplitPart& part : plan.parts) {
    if (part.nList < 0 || part.nList >= kCategoryCount) continue;
    part.nCategory = m_nDBCategory[part.nList];
    part.strProduct = m_strDBProduct[part.nList];
  }
  m_splitPlan = std::move(plan);
}

void CQuoteStore::SetDeliveryTerms(const CDeliveryTerms& terms) {
  m_deliveryTerms.iFee = std::clamp(terms.iFee, 0, CDeliveryTerms::kMaxAmount);
  m_deliveryTerms.iFreeFrom = std::clamp(terms.iFreeFrom, 0, CDeliveryTerms::kMaxAmount);
  if (m_splitPlan.eState == CSplitPlan::EState::kNone) return;
  const int count = std::min(m_nDBCount, kCategoryCount);
  SetSplitPlan(PlanSplitPurchase(std::span(m_vDB, count), m_deliveryTerms));
}
