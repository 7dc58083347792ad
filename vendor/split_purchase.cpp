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
// A cost is kept as cost * 2^kShopBits + shops, so that the smaller of two values is the cheaper
// plan and, at equal cost, the one with fewer shops.
//
// The tables indexed by a set of parts are kept from plan to plan on each thread, as a plan
// writes every entry it reads but the group prices (set afresh) and the sets whose best
// partition it remembers (put back to unknown when it ends).

namespace {

using Mask = uint32_t;
static_assert(kMaxSplitParts < 32, "a set of parts is a bit mask of 32 bits");

constexpr int kShopBits = std::bit_width(static_cast<unsigned>(kMaxSplitParts));
static_assert(kMaxSplitParts < (1 << kShopBits), "a plan's shops fit below its cost");

// Above every real cost (kMaxSplitParts prices and fees, shifted past the shop count), and twice
// it still fits: a group no shop sells costs this, so a partition with one never wins.
constexpr long long kUnreachable = std::numeric_limits<long long>::max() / 4;
constexpr long long kMostMoney = kMaxPrice;  // a vendor's price, and more than any fee
static_assert(kMostMoney < (kUnreachable / (2 * kMaxSplitParts) >> kShopBits),
              "the dearest plan's cost fits below kUnreachable");

struct CShop {
  std::string_view name;
  std::string_view code;
  Mask sells = 0;
  std::array<long long, kMaxSplitParts> price{};  // per list; the lowest offer where it sells
};

// The shops in the order of their first offer, with their lowest price per list.
std::vector<CShop> ShopsOf(std::span<const std::vector<CompanyDB>> lists) {
  size_t offers = 0;
  for (const std::vector<CompanyDB>& list : lists) offers += list.size();
  std::vector<CShop> shops;
  std::unordered_map<std::string_view, size_t> byName;
  byName.reserve(offers);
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

// The tables of the sets of parts, for plans of up to kMaxSplitParts parts.
struct CSetTables {
  std::vector<long long> group;  // the cheapest one-shop cost of the set, or kUnreachable
  std::vector<int> groupShop;    // that shop, where the set has a cost
  std::vector<long long> split;  // a cost at which the kept groups buy the set
  std::vector<uint8_t> kept;     // whether the set is a group worth buying whole
  std::vector<long long> best;   // the cheapest partition's cost, where bestGroup is known
  std::vector<Mask> bestGroup;   // its group of the set's lowest part; 0: not known
  std::vector<Mask> remembered;  // the sets whose bestGroup is known
  std::vector<long long> sums;   // a shop's sets, summed by doubling
  std::vector<Mask> masks;

  void Fit(size_t sets) {
    if (group.size() >= sets) return;
    group.resize(sets);
    groupShop.resize(sets);
    split.resize(sets);
    kept.resize(sets);
    best.resize(sets);
    bestGroup.resize(sets, 0);
    sums.resize(sets);
    masks.resize(sets);
  }
};

CSetTables& ThreadTables() {
  thread_local CSetTables tables;
  return tables;
}

class CPlanner {
 public:
  CPlanner(const std::vector<CShop>& shops, int parts, const CDeliveryTerms& terms)
      : m_shops(shops), m_parts(parts), m_full((Mask{1} << parts) - 1), m_terms(terms),
        m_tables(ThreadTables()), m_groupsFrom(parts) {
    m_tables.Fit(size_t{m_full} + 1);
    std::fill_n(m_tables.group.begin(), m_full + 1, kUnreachable);
  }
  CPlanner(const CPlanner&) = delete;
  CPlanner& operator=(const CPlanner&) = delete;
  ~CPlanner() {
    for (Mask set : m_tables.remembered) m_tables.bestGroup[set] = 0;
    m_tables.remembered.clear();
  }

  // For each part, the shop that buys it (an index into the shops).
  std::vector<int> Run() {
    PriceGroups();
    KeepGroupsThatPay();
    PriceFloors();
    for (std::vector<Mask>& groups : m_groupsFrom)
      std::stable_sort(groups.begin(), groups.end(), [this](Mask a, Mask b) {
        return m_tables.group[a] - Floor(a) < m_tables.group[b] - Floor(b);
      });
    Best(m_full);
    std::vector<int> shopOf(m_parts, -1);
    for (Mask rest = m_full; rest;) {
      const Mask group = m_tables.bestGroup[rest];
      for (Mask bits = group; bits; bits &= bits - 1)
        shopOf[std::countr_zero(bits)] = m_tables.groupShop[group];
      rest ^= group;
    }
    return shopOf;
  }

 private:
  // group[T]: the cheapest shop's cost for the set T, over every shop that sells all of T.
  // A part whose price at a shop is above what it costs bought on its own anywhere (its
  // cheapest offer with that offer's fee), by more than a fee that its coming could waive, is
  // better bought on its own than in any group at that shop: such sets are left unpriced, as
  // no group of the cheapest partition can be one. A shop's sets are summed by doubling (the
  // sets of its first i parts, then each of them with part i), and then laid over the sets of
  // all parts.
  void PriceGroups() {
    std::vector<long long> alone(m_parts, kUnreachable);
    for (size_t s = 0; s < m_shops.size(); ++s)
      for (Mask bits = m_shops[s].sells; bits; bits &= bits - 1) {
        const int k = std::countr_zero(bits);
        const long long price = m_shops[s].price[k];
        alone[k] = std::min(alone[k], price + m_terms.FeeFor(price));
      }
    const long long waivable = m_terms.freeFrom > 0 ? m_terms.fee : 0;
    std::vector<long long>& sums = m_tables.sums;
    std::vector<Mask>& masks = m_tables.masks;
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
    if (key < m_tables.group[group]) {
      m_tables.group[group] = key;
      m_tables.groupShop[group] = static_cast<int>(shop);
    }
  }

  // The sets worth buying as one group, by their lowest part: those that cost less than any
  // split of one part off the rest. split[S] is a cost at which S can be bought with the
  // groups kept: S whole where that is cheapest, else the cheapest such split found. Only sets
  // that some shop sells are split every way (every part of such a set is sold by that shop
  // too, so every piece has its cost); any other set splits off its lowest part.
  void KeepGroupsThatPay() {
    const std::vector<long long>& group = m_tables.group;
    std::vector<long long>& split = m_tables.split;
    split[0] = 0;
    for (Mask set = 1; set <= m_full; ++set) {
      const Mask low = set & (0 - set);
      m_tables.kept[set] = false;
      if (group[set] >= kUnreachable) {
        split[set] = std::min(split[set ^ low] + split[low], kUnreachable);
        continue;
      }
      long long cheapestSplit = kUnreachable;
      if (set != low)
        for (Mask bits = set; bits; bits &= bits - 1) {
          const Mask part = bits & (0 - bits);
          cheapestSplit = std::min(cheapestSplit, split[set ^ part] + split[part]);
        }
      split[set] = std::min(group[set], cheapestSplit);
      if (group[set] < cheapestSplit) {
        m_groupsFrom[std::countr_zero(low)].push_back(set);
        m_tables.kept[set] = true;
      }
    }
  }

  // The cheapest partition of `set` into the groups kept, each partition counted once, by
  // the group that holds its lowest part; remembered per set. Of groups that give the same
  // cost, the smaller bit mask is taken, so the choice does not depend on the order they are
  // tried in. A group is passed over when it cannot reach the best so far even if the rest
  // went at every part's lowest price without fees. Every part is sold (a part alone is a
  // group kept), so every set has its partition, and the kept groups buy it for split[set].
  long long Best(Mask set) {
    if (set == 0) return 0;
    if (m_tables.bestGroup[set] != 0) return m_tables.best[set];
    const Mask low = set & (0 - set);
    const std::vector<Mask>& groups = m_groupsFrom[std::countr_zero(low)];
    CChoice choice{m_tables.split[set], ~Mask{0}};
    if ((size_t{1} << (std::popcount(set) - 1)) < groups.size()) {
      // Fewer sets hold the lowest part than there are groups for it: try those sets.
      const Mask others = set ^ low;
      for (Mask more = others;; more = (more - 1) & others) {
        if (m_tables.kept[more | low]) Try(set, more | low, choice);
        if (more == 0) break;
      }
    } else {
      const long long floor = Floor(set);
      for (Mask group : groups) {
        // What a group costs above its floor only grows along the list.
        if (m_tables.group[group] - Floor(group) + floor > choice.cost) break;
        if (!(group & ~set)) Try(set, group, choice);
      }
    }
    m_tables.best[set] = choice.cost;
    m_tables.bestGroup[set] = choice.group;
    m_tables.remembered.push_back(set);
    return choice.cost;
  }

  struct CChoice {
    long long cost;
    Mask group;
  };

  void Try(Mask set, Mask group, CChoice& choice) {
    const Mask rest = set ^ group;
    if (m_tables.group[group] + Floor(rest) > choice.cost) return;
    const long long cost = m_tables.group[group] + Best(rest);
    if (cost < choice.cost || (cost == choice.cost && group < choice.group)) choice = {cost, group};
  }

  // Every part of a set at its lowest price, with no fee: no way to buy the set costs less.
  // Summed per half of the parts, each half's sets in a table of their own.
  static constexpr int kLowParts = (kMaxSplitParts + 1) / 2;
  static constexpr Mask kLowHalf = (Mask{1} << kLowParts) - 1;
  void PriceFloors() {
    std::array<long long, kMaxSplitParts> lowest;
    lowest.fill(kUnreachable);
    for (const CShop& shop : m_shops)
      for (Mask bits = shop.sells; bits; bits &= bits - 1) {
        const int k = std::countr_zero(bits);
        lowest[k] = std::min(lowest[k], shop.price[k]);
      }
    for (int half = 0; half < 2; ++half) {
      std::array<long long, size_t{1} << kLowParts>& floors = m_floor[half];
      const int first = half * kLowParts;
      const int parts = std::clamp(m_parts - first, 0, kLowParts);
      floors[0] = 0;
      for (Mask set = 1; set < (Mask{1} << parts); ++set)
        floors[set] = floors[set & (set - 1)] + Key(lowest[first + std::countr_zero(set)], 0);
    }
  }
  long long Floor(Mask set) const {
    return m_floor[0][set & kLowHalf] + m_floor[1][set >> kLowParts];
  }

  const std::vector<CShop>& m_shops;
  const int m_parts;
  const Mask m_full;
  const CDeliveryTerms m_terms;
  CSetTables& m_tables;
  std::array<std::array<long long, size_t{1} << kLowParts>, 2> m_floor;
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
    plan.parts.push_back({static_cast<int>(k), -1, {}, s, price});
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
    for (size_t k = 0; k < lists.size(); ++k)
      plan.parts.push_back({static_cast<int>(k), -1, {}, -1, 0});
    plan.unsoldPart = std::countr_one(sold);
    return plan;
  }
  const int parts = static_cast<int>(lists.size());
  return PlanOf(shops, CPlanner(shops, parts, terms).Run(), terms);
}
