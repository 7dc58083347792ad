#include "vendor/vendor_totals.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace {

// A vendor of list 0, kept in the order of its first entry there.
struct CCandidate {
  std::string_view name;
  long long sum = 0;      // cheapest offers of the lists done so far
  long long listMin = 0;  // cheapest offer in the list under way
  size_t lastList = 0;    // the last list it was met in
  size_t listsMet = 1;    // lists it stands in, list 0 included
};

// Keeps the `limit` cheapest (the earlier ones on equal totals), in their former order.
void KeepCheapest(std::vector<CVendorTotal>& totals, size_t limit) {
  if (totals.size() <= limit) return;
  std::vector<size_t> order(totals.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto cheaper = [&](size_t a, size_t b) {
    return totals[a].total != totals[b].total ? totals[a].total < totals[b].total : a < b;
  };
  std::nth_element(order.begin(), order.begin() + limit, order.end(), cheaper);
  order.resize(limit);
  std::sort(order.begin(), order.end());
  std::vector<CVendorTotal> kept;
  kept.reserve(limit);
  for (size_t i : order) kept.push_back(std::move(totals[i]));
  totals = std::move(kept);
}

}  // namespace

std::vector<CVendorTotal> QualifyVendors(std::span<const std::vector<CompanyDB>> lists) {
  if (lists.empty()) return {};
  std::vector<CCandidate> candidates;
  std::unordered_map<std::string_view, size_t> byName;
  byName.reserve(lists[0].size());
  for (const CompanyDB& offer : lists[0]) {
    if (offer.strCompanyName.empty()) continue;
    auto [it, inserted] = byName.try_emplace(offer.strCompanyName, candidates.size());
    if (inserted) {
      candidates.push_back({offer.strCompanyName, 0, offer.iPrice, 0, 1});
    } else {
      CCandidate& known = candidates[it->second];
      known.listMin = std::min(known.listMin, offer.iPrice);
    }
  }
  for (CCandidate& candidate : candidates) candidate.sum = candidate.listMin;

  std::vector<size_t> met;  // candidates met in the list under way
  for (size_t k = 1; k < lists.size(); ++k) {
    met.clear();
    for (const CompanyDB& offer : lists[k]) {
      auto it = byName.find(offer.strCompanyName);
      if (it == byName.end()) continue;
      CCandidate& candidate = candidates[it->second];
      if (candidate.lastList != k) {
        candidate.lastList = k;
        candidate.listMin = offer.iPrice;
        met.push_back(it->second);
      } else {
        candidate.listMin = std::min(candidate.listMin, offer.iPrice);
      }
    }
    for (size_t i : met) {
      candidates[i].sum += candidates[i].listMin;
      ++candidates[i].listsMet;
    }
  }

  std::vector<CVendorTotal> totals;
  for (const CCandidate& candidate : candidates)
    if (candidate.listsMet == lists.size())
      totals.push_back({std::string(candidate.name), candidate.sum});
  KeepCheapest(totals, kMaxVendorTotals);
  ExchangeSortByTotal(totals);
  return totals;
}

void ExchangeSortByTotal(std::vector<CVendorTotal>& totals) {
  for (size_t i = 0; i < totals.size(); ++i)
    for (size_t j = i + 1; j < totals.size(); ++j)
      if (totals[i].total > totals[j].total) std::swap(totals[i], totals[j]);
}
