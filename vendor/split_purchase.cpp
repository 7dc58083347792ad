#include "vendor/split_purchase.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>

// The plan is a partition of the parts into groups, each bought from one shop. A set of parts
// is a bit mask (bit k: list k). For every set that some shop sells whole, the cheapest shop for
// it is found first. Two groups at one shop never cost less than one group of both (the prices
// are the same and one fee is at most two), so the cheapest partition into such sets is the
// plan. A set that costs at least as much as some split of it into two pieces is never a group
// of the cheapest partition, so only the sets that beat every split of one part off the rest
// are kept as groups. The cheapest partition into the kept groups is then found from the whole
// set down, remembering each set's best, and cut short by bounds: no set costs less than its
// parts' lowest prices, and each set can be bought for what its splits found.
//
// A cost is kept as cost * 16 + shops, so that the smaller of two values is the cheaper plan
// and, at equal cost, the one with fewer shops (at most 14 < 16).

namespace {

using Mask = uint32_t;

// Above every real cost (14 prices of an int and fees, times 16), and twice it still fits: a
// group no shop sells costs this, so a partition with one never wins.
constexpr long long kUnreachable = std::numeric_limits<long long>::max() / 4;
constexpr int kShopBits = 4;

struct CShop {
  std::string_view name;
  std::string_view code;
  Mask sells = 0;
  std::array<long long, kMaxSplitParts> price{};  // per list; the lowest offer where it sells
};

// The shops in the order of their first offer, with their lowest price per list.
std::vector<CShop> ShopsOf(std::span<const std::vector<CompanyDB>> lists) {
  std::vector<CShop> shops;
  std::unordered_map<std::string_view, size_t> byName;
  for (size_t k = 0; k < lists.size(); ++k) {
    for (const CompanyDB& offer : lists[k]) {
      if (offer.strCompanyName.empty()) continue;
      auto [it, inserted] = byName.try_emplace(offer.strCompanyName, shops.size());
      if (inserted) shops.push_back({offer.strCompanyName, offer.strCompanyAdr, 0, {}});
      CShop& shop = shops[it->second];
      const Mask bit = Mask{1} << k;
      if (!(shop.sells & bit) || offer.iPrice < shop.price[k]) shop.price[k] = offer.iPrice;
      shop.sells |= bit;
    }
  }
  return shops;
}

long long Key(long long cost, int shops) { return cost * (1 << kShopBits) + shops; }

class CPlanner {
 public:
  CPlanner(const std::vector<CShop>& shops, int parts, const CDeliveryTerms& terms)
      : m_shops(shops), m_parts(parts), m_full((Mask{1} << parts) - 1), m_terms(terms),
        m_group(m_full + 1, kUnreachable), m_groupShop(m_full + 1, -1),
        m_best(m_full + 1, kUnreachable), m_bestGroup(m_full + 1, 0),
        m_split(m_full + 1, kUnreachable), m_floor(m_full + 1, 0), m_kept(m_full + 1, false),
        m_groupsFrom(parts) {}

  // For each part, the shop that buys it (an index into the shops).
  std::vector<int> Run() {
    PriceGroups();
    KeepGroupsThatPay();
    PriceFloors();
    for (std::vector<Mask>& groups : m_groupsFrom)
      std::stable_sort(groups.begin(), groups.end(), [this](Mask a, Mask b) {
        return m_group[a] - m_floor[a] < m_group[b] - m_floor[b];
      });
    Best(m_full);
    std::vector<int> shopOf(m_parts, -1);
    for (Mask rest = m_full; rest;) {
      const Mask group = m_bestGroup[rest];
      for (Mask bits = group; bits; bits &= bits - 1)
        shopOf[std::countr_zero(bits)] = m_groupShop[group];
      rest ^= group;
    }
    return shopOf;
  }

 private:
  // m_group[T]: the cheapest shop's cost for the set T, over every shop that sells all of T.
  // A part whose price at a shop is above what it costs bought on its own anywhere (its
  // cheapest offer with that offer's fee), by more than a fee that its coming could waive, is
  // better bought on its own than in any group at that shop: such sets are left unpriced, as
  // no group of the cheapest partition can be one. A shop's sets are summed by doubling (the
  // sets of its first i parts, then each of them with part i), in a dense table of its own,
  // and then laid over the sets of all parts.
  void PriceGroups() {
    std::vector<long long> alone(m_parts, kUnreachable);
    for (size_t s = 0; s < m_shops.size(); ++s)
      for (Mask bits = m_shops[s].sells; bits; bits &= bits - 1) {
        const int k = std::countr_zero(bits);
        const long long price = m_shops[s].price[k];
        alone[k] = std::min(alone[k], price + m_terms.FeeFor(price));
      }
    const long long waivable = m_terms.freeFrom > 0 ? m_terms.fee : 0;
    std::vector<long long> sums(size_t{1} << m_parts);
    std::vector<Mask> masks(size_t{1} << m_parts);
    for (size_t s = 0; s < m_shops.size(); ++s) {
      const CShop& shop = m_shops[s];
      size_t count = 1;
      sums[0] = 0;
      masks[0] = 0;
      for (Mask bits = shop.sells; bits; bits &= bits - 1) {
        const int k = std::countr_zero(bits);
        const long long price = shop.price[k];
        if (price - waivable > alone[k]) {
          Offer(Mask{1} << k, price, s);
          continue;
        }
        for (size_t j = 0; j < count; ++j) {
          sums[count + j] = sums[j] + price;
          masks[count + j] = masks[j] | (Mask{1} << k);
        }
        count *= 2;
      }
      for (size_t j = 1; j < count; ++j) Offer(masks[j], sums[j], s);
    }
  }

  void Offer(Mask group, long long subtotal, size_t shop) {
    const long long key = Key(subtotal + m_terms.FeeFor(subtotal), 1);
    if (key < m_group[group]) {
      m_group[group] = key;
      m_groupShop[group] = static_cast<int>(shop);
    }
  }

  // The sets worth buying as one group, by their lowest part: those that cost less than any
  // split of one part off the rest. m_split[S] is a cost at which S can be bought with the
  // groups kept: S whole where that is cheapest, else the cheapest such split found. Only sets
  // that some shop sells are split every way (every part of such a set is sold by that shop
  // too, so every piece has its cost); any other set splits off its lowest part.
  void KeepGroupsThatPay() {
    m_split[0] = 0;
    for (Mask set = 1; set <= m_full; ++set) {
      const Mask low = set & (0 - set);
      if (m_group[set] >= kUnreachable) {
        m_split[set] = std::min(m_split[set ^ low] + m_split[low], kUnreachable);
        continue;
      }
      long long cheapestSplit = kUnreachable;
      if (set != low)
        for (Mask bits = set; bits; bits &= bits - 1) {
          const Mask part = bits & (0 - bits);
          cheapestSplit = std::min(cheapestSplit, m_split[set ^ part] + m_split[part]);
        }
      m_split[set] = std::min(m_group[set], cheapestSplit);
      if (m_group[set] < cheapestSplit) {
        m_groupsFrom[std::countr_zero(low)].push_back(set);
        m_kept[set] = true;
      }
    }
  }

  // The cheapest partition of `set` into the groups kept, each partition counted once, by
  // the group that holds its lowest part; remembered per set. Of groups that give the same
  // cost, the smaller bit mask is taken, so the choice does not depend on the order they are
  // tried in. A group is passed over when it cannot reach the best so far even if the rest
  // went at every part's lowest price without fees. Every part is sold (a part alone is a
  // group kept), so every set has its partition, and the kept groups buy it for m_split[set].
  long long Best(Mask set) {
    if (set == 0) return 0;
    if (m_bestGroup[set] != 0) return m_best[set];
    const Mask low = set & (0 - set);
    const std::vector<Mask>& groups = m_groupsFrom[std::countr_zero(low)];
    CChoice choice{m_split[set], ~Mask{0}};
    if ((size_t{1} << (std::popcount(set) - 1)) < groups.size()) {
      // Fewer sets hold the lowest part than there are groups for it: try those sets.
      const Mask others = set ^ low;
      for (Mask more = others;; more = (more - 1) & others) {
        if (m_kept[more | low]) Try(set, more | low, choice);
        if (more == 0) break;
      }
    } else {
      for (Mask group : groups) {
        // What a group costs above its floor only grows along the list.
        if (m_group[group] - m_floor[group] + m_floor[set] > choice.cost) break;
        if (!(group & ~set)) Try(set, group, choice);
      }
    }
    m_best[set] = choice.cost;
    m_bestGroup[set] = choice.group;
    return choice.cost;
  }

  struct CChoice {
    long long cost;
    Mask group;
  };

  void Try(Mask set, Mask group, CChoice& choice) {
    const Mask rest = set ^ group;
    if (m_group[group] + m_floor[rest] > choice.cost) return;
    const long long cost = m_group[group] + Best(rest);
    if (cost < choice.cost || (cost == choice.cost && group < choice.group)) choice = {cost, group};
  }

  // m_floor[S]: every part of S at its lowest price, with no fee: no way to buy S costs less.
  void PriceFloors() {
    std::vector<long long> lowest(m_parts, kUnreachable);
    for (const CShop& shop : m_shops)
      for (Mask bits = shop.sells; bits; bits &= bits - 1) {
        const int k = std::countr_zero(bits);
        lowest[k] = std::min(lowest[k], shop.price[k]);
      }
    for (Mask set = 1; set <= m_full; ++set)
      m_floor[set] = m_floor[set & (set - 1)] + Key(lowest[std::countr_zero(set)], 0);
  }

  const std::vector<CShop>& m_shops;
  const int m_parts;
  const Mask m_full;
  const CDeliveryTerms m_terms;
  std::vector<long long> m_group;
  std::vector<int> m_groupShop;
  std::vector<long long> m_best;
  std::vector<Mask> m_bestGroup;  // 0: not known yet
  std::vector<long long> m_split;
  std::vector<long long> m_floor;
  std::vector<bool> m_kept;
  std::vector<std::vector<Mask>> m_groupsFrom;  // per lowest part, the groups worth buying
};

// The plan's shops in the order of their first part, their subtotals and fees.
CSplitPlan PlanOf(const std::vector<CShop>& shops, const std::vector<int>& shopOf,
                  const CDeliveryTerms& terms) {
  CSplitPlan plan;
  plan.state = CSplitPlan::EState::kPlanned;
  plan.terms = terms;
  std::vector<int> planShop(shops.size(), -1);
  for (size_t k = 0; k < shopOf.size(); ++k) {
    const CShop& shop = shops[shopOf[k]];
    int& s = planShop[shopOf[k]];
    if (s < 0) {
      s = static_cast<int>(plan.shops.size());
      plan.shops.push_back({std::string(shop.name), std::string(shop.code), {}, 0, 0});
    }
    const long long price = shop.price[k];
    plan.parts.push_back({static_cast<int>(k), -1, {}, s, static_cast<int>(price)});
    plan.shops[s].parts.push_back(static_cast<int>(k));
    plan.shops[s].subtotal += price;
  }
  for (CSplitShop& shop : plan.shops) {
    shop.fee = terms.FeeFor(shop.subtotal);
    plan.total += shop.Total();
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
    plan.state = CSplitPlan::EState::kUnsold;
    for (size_t k = 0; k < lists.size(); ++k) plan.parts.push_back({static_cast<int>(k), -1, {}, -1, 0});
    plan.unsoldPart = std::countr_one(sold);
    return plan;
  }
  const int parts = static_cast<int>(lists.size());
  return PlanOf(shops, CPlanner(shops, parts, terms).Run(), terms);
}
