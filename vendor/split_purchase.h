// "나눠 사기": the plan of least cost for buying every picked part, each from a shop that sells
// it, with each shop's delivery fee (state/split_plan.h).
#pragma once

#include <span>
#include <vector>

#include "catalogue/categories.h"
#include "state/company_db.h"
#include "state/split_plan.h"

// Vendor lists beyond this many are not planned (one per category row).
constexpr int kMaxSplitParts = kCategoryCount;

// The cheapest plan over every assignment of the parts (one per list, in list order) to shops
// that sell them. Shops are told apart by name, byte for byte; a nameless entry names no shop;
// a shop listed more than once for one part counts at its lowest price. A plan costs its
// parts' prices plus, per shop used, terms.FeeFor(its subtotal).
//
// Of plans that cost the same, the one with fewer shops is taken, so a plan of one shop means
// that no split is cheaper than the cheapest single shop. Beyond that the choice is fixed by
// the order of the lists and of the shops' first offers in them, so the same lists always give
// the same plan.
//
// kNone without lists (or with more than kMaxSplitParts); kUnsold, naming the first part no
// shop sells, when there is one. Parts carry their list index; the caller names their rows and
// products.
CSplitPlan PlanSplitPurchase(std::span<const std::vector<CompanyDB>> lists,
                             const CDeliveryTerms& terms);
