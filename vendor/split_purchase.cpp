#include "vendor/split_purchase.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>

// The plan is a partition of the parts into groups, each bought from one shop. A set of parts
// is a bit mask (bit k: list k). For every set that some shop sells whole, the cheapest shop for
// it is found first; then the cheapest partition of all parts into such sets, by a dynamic
// programme over the sets. Two groups at one shop never cost less than one group of both (the
// prices are the same and one fee is at most two), so the partition's minimum is the plan's.
//
// A cost is kept as cost * 16 + shops, so that the smaller of two values is the cheaper plan
// and, at equal cost, the one with fewer shops (at most 14 < 16).

namespace {

using Mask = uint32_t;

// Above every real cost (14 prices of an int and fees, times 16), and twice it still fits: a
// group no shop sells costs this, so a partition with one never wins.
constexpr int64_t kUnreachable = std::numeric_limits<int64_t>::max() / 4;
constexpr int kShopBits = 4;

struct CShop {
  std::string_view name;
  std::string_view code;
  Mask sells = 0;
  std::vector<int64_t> price;  // per list; the lowest offer where it sells
};

// The shops in the order of their first offer, with their lowest price per list.
std::vector<CShop> ShopsOf(std::span<const std::vector<CompanyDB>> lists) {
  std::vector<CShop> shops;
  std::unordered_map<std::string_view, size_t> byName;
  for (size_t k = 0; k < lists.size(); ++k) {
    for (const CompanyDB& offer : lists[k]) {
      if (offer.strCompanyName.empty()) continue;
      auto [it, bNew] = byName.try_emplace(offer.strCompanyName, shops.size());
      if (bNew) shops.push_back({offer.strCompanyName, offer.strCompanyAdr, 0,
                                 std::vector<int64_t>(lists.size(), 0)});
      CShop& shop = shops[it->second];
      const Mask bit = Mask{1} << k;
      if (!(shop.sells & bit) || offer.iPrice < shop.price[k]) shop.price[k] = offer.iPrice;
      shop.sells |= bit;
    }
  }
  return shops;
}

int64_t Key(int64_t cost, int nShops) { return cost * (1 << kShopBits) + nShops; }

class CPlanner {
 public:
  CPlanner(const std::vector<CShop>& shops, int nParts, const CDeliveryTerms& terms)
      : m_shops(shops), m_full((Mask{1} << nParts) - 1), m_terms(terms),
        m_group(m_full + 1, kUnreachable), m_groupShop(m_full + 1, -1),
        m_best(m_full + 1, kUnreachable), m_bestGroup(m_full + 1, 0), m_subtotal(m_full + 1, 0),
        m_reach(nParts, 0) {}

  // For each part, the shop that buys it (an index into the shops).
  std::vector<int> Run() {
    PriceGroups();
    Partition();
    std::vector<int> shopOf(std::countr_one(m_full), -1);
    for (Mask rest = m_full; rest;) {
      const Mask group = m_bestGroup[rest];
      for (Mask bits = group; bits; bits &= bits - 1) shopOf[std::countr_zero(bits)] = m_groupShop[group];
      rest ^= group;
    }
    return shopOf;
  }

 private:
  // m_group[T]: the cheapest shop's cost for the set T, over every shop that sells all of T.
  void PriceGroups() {
    for (size_t s = 0; s < m_shops.size(); ++s) {
      const CShop& shop = m_shops[s];
      const Mask sells = shop.sells;
      // The sets T of parts it sells, in increasing order, so T's lowest part comes off a set
      // already summed.
      for (Mask group = sells & (0 - sells); group; group = ((group | ~sells) + 1) & sells) {
        const Mask low = group & (0 - group);
        m_subtotal[group] = m_subtotal[group ^ low] + shop.price[std::countr_zero(low)];
        const int64_t key = Key(m_subtotal[group] + m_terms.FeeFor(m_subtotal[group]), 1);
        if (key < m_group[group]) {
          m_group[group] = key;
          m_groupShop[group] = static_cast<int>(s);
        }
      }
      for (Mask bits = sells; bits; bits &= bits - 1) m_reach[std::countr_zero(bits)] |= sells;
    }
  }

  // m_best[S]: the cheapest partition of S. Its group holding S's lowest part can only hold
  // parts that a shop selling that part sells too.
  void Partition() {
    m_best[0] = 0;
    for (Mask set = 1; set <= m_full; ++set) {
      const Mask low = set & (0 - set);
      const Mask others = (set ^ low) & m_reach[std::countr_zero(low)];
      int64_t best = kUnreachable;
      Mask bestGroup = 0;
      for (Mask more = others;; more = (more - 1) & others) {
        const Mask group = more | low;
        const int64_t cost = m_group[group] + m_best[set ^ group];
        if (cost < best) {
          best = cost;
          bestGroup = group;
        }
        if (more == 0) break;
      }
      m_best[set] = std::min(best, kUnreachable);  // sums of two stay clear of overflow
      m_bestGroup[set] = bestGroup;
    }
  }

  const std::vector<CShop>& m_shops;
  const Mask m_full;
  const CDeliveryTerms m_terms;
  std::vector<int64_t> m_group;
  std::vector<int> m_groupShop;
  std::vector<int64_t> m_best;
  std::vector<Mask> m_bestGroup;
  std::vector<int64_t> m_subtotal;  // scratch of PriceGroups, per shop
  std::vector<Mask> m_reach;        // per part: every part sold by some shop that sells it
};

// The plan's shops in the order of their first part, their subtotals and fees.
CSplitPlan PlanOf(const std::vector<CShop>& shops, const std::vector<int>& shopOf,
                  const CDeliveryTerms& terms) {
  CSplitPlan plan;
  plan.eState = CSplitPlan::EState::kPlanned;
  plan.terms = terms;
  std::vector<int> planShop(shops.size(), -1);
  for (size_t k = 0; k < shopOf.size(); ++k) {
    const CShop& shop = shops[shopOf[k]];
    int& s = planShop[shopOf[k]];
    if (s < 0) {
      s = static_cast<int>(plan.shops.size());
      plan.shops.push_back({std::string(shop.name), std::string(shop.code), {}, 0, 0});
    }
    const int64_t price = shop.price[k];
    plan.parts.push_back({static_cast<int>(k), -1, {}, s, static_cast<int>(price)});
    plan.shops[s].parts.push_back(static_cast<int>(k));
    plan.shops[s].llSubtotal += price;
  }
  for (CSplitShop& shop : plan.shops) {
    shop.llFee = terms.FeeFor(shop.llSubtotal);
    plan.llTotal += shop.Total();
  }
  return plan;
}

}  // namespace

CSplitPlan PlanSplitPurchase(std::span<const std::vector<CompanyDB>> lists,
                             const CDeliveryTerms& terms) {
  CSplitPlan plan;
  plan.terms = terms;
  if (lists.empty() || lists.size() > kMaxSplitParts) return plan;
  const std::vector<CShop> shops = ShopsOf(lists);
  Mask sold = 0;
  for (const CShop& shop : shops) sold |= shop.sells;
  const Mask all = (Mask{1} << lists.size()) - 1;
  if (sold != all) {
    plan.eState = CSplitPlan::EState::kUnsold;
    for (size_t k = 0; k < lists.size(); ++k) plan.parts.push_back({static_cast<int>(k), -1, {}, -1, 0});
    plan.nUnsoldPart = std::countr_one(sold);
    return plan;
  }
  const int nParts = static_cast<int>(lists.size());
  return PlanOf(shops, CPlanner(shops, nParts, terms).Run(), terms);
}
