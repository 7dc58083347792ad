// "나눠 사기" in the window: the plan's shops in list view 1080 and its total (or why there is
// no plan) in display 1081, and the click on one of its shops.
#pragma once

#include <string>

#include "state/split_plan.h"

class CQuoteStore;

// The line display 1081 shows for the plan (CP949): "나눠 사기 : 412300원 (3곳)", "한 곳이 가장
// 쌉니다 : 412300원", "파는 곳이 없는 제품이 있습니다 : NAME", or "" without a plan.
std::string SplitPlanSummary(const CSplitPlan& plan);

// What display 1081 shows while the picks differ from those of the last comparison (CP949).
std::string StaleComparisonText();

// The parts bought at a shop of the plan, by their rows' names: "CPU, 램, 파워" (CP949).
std::string SplitShopParts(const CSplitPlan& plan, const CSplitShop& shop);

// What a shop's row of list view 1080 leaves out, for its tooltip (CP949): each part bought
// there with its price at that shop and its name, one a line, then "소계 396300원 + 배송비
// 2500원 = 398800원" (the row's last column shows the sum).
std::string SplitShopTip(const CSplitPlan& plan, const CSplitShop& shop);

// Shows the store's plan in list view 1080, a row for each shop with its parts and what it
// costs there with its fee, then a row of what the plan saves against the cheapest shop that
// sells every part (or that none does), and the plan's total in display 1081.
// While the picks differ from those it was made for, no shop and StaleComparisonText().
// User-interface thread.
void ShowSplitPlan(CQuoteStore& store);

// The click on list view 1080: opens the information page of the selected row's shop, as a
// click on the vendor list opens a vendor's. No selected row opens nothing.
void OpenSelectedSplitShopPage(CQuoteStore& store);
