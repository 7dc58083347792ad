/*
 * Turns the store's split plan into rows, tooltips and a summary line, and keeps that plan up to
 * date in the store. SetSplitPlan gives each part the category and product name of its vendor
 * list, and the text functions here read those fields, so a plan has to pass through it before it
 * is shown. SetDeliveryTerms makes a new plan from the lists already fetched, without asking for
 * any page, and leaves the redrawing to its caller. ShowSplitPlan puts shop s in row s, which is
 * how OpenSelectedSplitShopPage gets from a row back to its shop.
 */
#include "vendor/split_view.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "state/quote_store.h"
#include "state/search_state.h"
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
    case CSplitPlan::EState::kNone: return {};
    // unsoldPart is an index into plan.parts, not a category row; the product name there was
    // filled in by SetSplitPlan.
    case CSplitPlan::EState::kUnsold: return unsold + plan.parts[plan.unsoldPart].product;
    case CSplitPlan::EState::kPlanned: break;
  }
  const std::string total = std::to_string(plan.total) + won;
  if (plan.IsOneShop()) return oneShop + total;
  return split + total + " (" + std::to_string(plan.shops.size()) + shops;
}

std::string StaleComparisonText() { return Cp949("다시 출력하세요"); }

std::string SplitShopParts(const CSplitPlan& plan, const CSplitShop& shop) {
  std::string parts;
  // shop.parts holds indices into plan.parts, so the category has to be looked up through the
  // part.
  for (int k : shop.parts) {
    if (!parts.empty()) parts += ", ";
    const int c = plan.parts[k].nCategory;
    parts += c >= 0 && c < kCategoryCount ? CategoryName(c) : std::string("?");
  }
  return parts;
}

namespace {

std::string Won(long long amount) {
  static const std::string won = Cp949("원");
  return std::to_string(amount) + won;
}

std::string PartName(const CSplitPart& part) {
  return part.nCategory >= 0 && part.nCategory < kCategoryCount ? CategoryName(part.nCategory)
                                                                : std::string("?");
}

// The cheapest shop that sells every part, its delivery fee counted, among the vendors of the
// last comparison (the report's copy of list view 1001).
struct CSingleShop {
  std::string name;
  long long total = 0;
};
std::optional<CSingleShop> CheapestSingleShop(const CDeliveryTerms& terms) {
  std::optional<CSingleShop> cheapest;
  // The first empty name ends the table. Its vendors come ordered by price without the fee, and
  // the fee depends on the amount, so the first need not be the cheapest here and each is tried.
  // On equal totals the earlier one stays.
  for (int i = 0; i < kMaxReportVendors && !g_strTrueCompany[i].empty(); ++i) {
    const long long total = g_iTruePrice[i] + terms.FeeFor(g_iTruePrice[i]);
    if (!cheapest || total < cheapest->total) cheapest = CSingleShop{g_strTrueCompany[i], total};
  }
  return cheapest;
}

// The row below the shops: what the plan saves against buying everything at one shop.
void ShowSaving(CControls& controls, const CSplitPlan& plan, int row) {
  const std::optional<CSingleShop> single = CheapestSingleShop(plan.terms);
  controls.ListInsertItem(IDC_SPLIT_LIST, row, Cp949("절약"));
  if (!single) {
    controls.ListSetItemText(IDC_SPLIT_LIST, row, 1, Cp949("모든 부품을 파는 곳 없음"));
    controls.ListSetItemTip(IDC_SPLIT_LIST, row,
                            Cp949("모든 부품을 파는 곳이 한 곳도 없어 나눠 사야 합니다."));
    return;
  }
  // The caller passes no one-shop plan, and the planner prefers one shop on equal cost, so a split
  // that reaches this line costs less than the single shop.
  const long long saving = single->total - plan.total;
  controls.ListSetItemText(IDC_SPLIT_LIST, row, 1, Cp949("한 곳(") + single->name + Cp949(")보다"));
  controls.ListSetItemText(IDC_SPLIT_LIST, row, 2, Won(saving));
  controls.ListSetItemTip(IDC_SPLIT_LIST, row,
                          Cp949("모든 부품을 한 곳(") + single->name +
                              Cp949(")에서 사면 배송비를 더해 ") + Won(single->total) +
                              Cp949("입니다. 나눠 사면 ") + Won(saving) + Cp949(" 덜 듭니다."));
}

}  // namespace

std::string SplitShopTip(const CSplitPlan& plan, const CSplitShop& shop) {
  std::string tip;
  for (int k : shop.parts) {
    const CSplitPart& part = plan.parts[k];
    tip += PartName(part) + " : " + Won(part.iPrice) + "  " + part.product + "\n";
  }
  return tip + Cp949("소계 ") + Won(shop.subtotal) + Cp949(" + 배송비 ") + Won(shop.fee) + " = " +
         Won(shop.Total());
}

void ShowSplitPlan(CQuoteStore& store) {
  CControls& controls = store.Controls();
  const bool stale = store.IsComparisonStale();
  const CSplitPlan& plan = store.GetSplitPlan();
  controls.ListDeleteAllItems(IDC_SPLIT_LIST);
  for (size_t s = 0; !stale && s < plan.shops.size(); ++s) {
    const int row = static_cast<int>(s);
    const CSplitShop& shop = plan.shops[s];
    controls.ListInsertItem(IDC_SPLIT_LIST, row, shop.name);
    controls.ListSetItemText(IDC_SPLIT_LIST, row, 1, SplitShopParts(plan, shop));
    controls.ListSetItemText(IDC_SPLIT_LIST, row, 2, Won(shop.Total()));
    controls.ListSetItemTip(IDC_SPLIT_LIST, row, SplitShopTip(plan, shop));
  }
  if (plan.IsPlanned() && !plan.IsOneShop())
    ShowSaving(controls, plan, static_cast<int>(plan.shops.size()));
  controls.ComboResetContent(IDC_SPLIT_SUMMARY);
  controls.ComboAddString(IDC_SPLIT_SUMMARY,
                          stale ? StaleComparisonText() : SplitPlanSummary(plan));
  controls.ComboSetCurSel(IDC_SPLIT_SUMMARY, 0);
}

void OpenSelectedSplitShopPage(CQuoteStore& store) {
  const int row = store.Controls().ListGetFirstSelected(IDC_SPLIT_LIST);
  const CSplitPlan& plan = store.GetSplitPlan();
  // The saving row stands at index shops.size(), just past the last shop, so the upper bound keeps
  // a click on it from indexing plan.shops.
  if (row >= 0 && row < static_cast<int>(plan.shops.size()) && !store.IsComparisonStale())
    OpenVendorPage(store, plan.shops[row].code);
}

// A list's index counts picked rows only: with rows 0 and 3 picked, list 1 is category 3.
// FetchVendorLists recorded both tables when it read the picks, so the plan keeps the names it was
// compared with even if the picks change later.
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
  // Without a plan only the terms are stored. RunVendorComparison checks them once its own plan is
  // ready and calls this again if they changed meanwhile.
  if (m_splitPlan.state == CSplitPlan::EState::kNone) return;
  // Only the first m_nDBCount lists belong to the last fetch; the cap also keeps the span within
  // what PlanSplitPurchase accepts.
  const int count = std::min(m_nDBCount, kCategoryCount);
  SetSplitPlan(PlanSplitPurchase(std::span(m_vDB, count), m_deliveryTerms));
}
