// The vendor totals: which vendors sell every picked part, and what the whole set costs at each.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "state/company_db.h"

constexpr int kMaxVendorTotals = 1000;

struct CVendorTotal {
  std::string name;
  long long total = 0;  // won
};

// The vendors of list 0 that also stand in every other list, each once (in the order of their
// first entry in list 0), with the sum of their cheapest offer in each list; cheapest first.
// Vendors are told apart by name; a nameless entry names no vendor. When more than 1000
// qualify, the 1000 cheapest are kept. Linear in the total length of the lists, apart from
// ordering the (at most 1000) results.
std::vector<CVendorTotal> QualifyVendors(std::span<const std::vector<CompanyDB>> lists);

// Orders by total, ascending, by exchanging every pair (i < j) whose total at i is greater.
// Equal totals keep no fixed order: P 5, Q 5, R 3 becomes R 3, Q 5, P 5.
void ExchangeSortByTotal(std::vector<CVendorTotal>& totals);
