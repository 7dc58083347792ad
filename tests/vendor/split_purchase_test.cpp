// The split purchase plan against every assignment of parts to shops, and its fixed cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "vendor/split_purchase.h"

namespace {

using Lists = std::vector<std::vector<CompanyDB>>;

CompanyDB Offer(const std::string& shop, int price) { return {shop, "c-" + shop, price}; }

// The cheapest of every assignment, each part to a shop that sells it (lowest offer), with the
// fee per shop used; LLONG_MAX when some part has no shop. Also the cheapest single shop.
struct CBrute {
  long long best = LLONG_MAX;
  // Stays LLONG_MAX when no single shop sells every part.
  long long oneShop = LLONG_MAX;
};

// Reduces each part to a map from shop to lowest price, prices every shop that sells all parts,
// then walks through all combinations of one shop per part. The work is the product of the map
// sizes: six parts with four shops each give 4096 assignments.
CBrute BruteForce(const Lists& lists, const CDeliveryTerms& terms) {
  std::vector<std::map<std::string, long long>> cheapest(lists.size());
  std::vector<std::string> names;
  for (size_t k = 0; k < lists.size(); ++k)
    for (const CompanyDB& offer : lists[k]) {
      // An offer without a shop name cannot be bought, so a part with only such offers counts as
      // unsold.
      if (offer.strCompanyName.empty()) continue;
      auto [it, inserted] = cheapest[k].try_emplace(offer.strCompanyName, offer.iPrice);
      if (!inserted) it->second = std::min<long long>(it->second, offer.iPrice);
      if (std::find(names.begin(), names.end(), offer.strCompanyName) == names.end())
        names.push_back(offer.strCompanyName);
    }
  CBrute brute;
  std::vector<size_t> choice(lists.size(), 0);
  // Prices are summed per shop first, because the fee is charged once per shop and depends on its
  // subtotal. at() throws for a shop that does not sell the part, so callers pass sellers only.
  auto cost = [&](const std::vector<std::string>& shopOf) {
    std::map<std::string, long long> subtotal;
    for (size_t k = 0; k < lists.size(); ++k) subtotal[shopOf[k]] += cheapest[k].at(shopOf[k]);
    long long total = 0;
    for (const auto& [name, sum] : subtotal) total += sum + terms.FeeFor(sum);
    return total;
  };
  for (const std::string& name : names) {
    bool all = true;
    for (const auto& parts : cheapest) all = all && parts.count(name);
    if (all)
      brute.oneShop = std::min(brute.oneShop, cost(std::vector<std::string>(lists.size(), name)));
  }
  // Leaves best at LLONG_MAX. The loop below needs this return, since it dereferences an element
  // of every part's map.
  for (const auto& parts : cheapest)
    if (parts.empty()) return brute;
  for (;;) {
    std::vector<std::string> shopOf;
    for (size_t k = 0; k < lists.size(); ++k)
      shopOf.push_back(std::next(cheapest[k].begin(), choice[k])->first);
    brute.best = std::min(brute.best, cost(shopOf));
    size_t k = 0;
    // Counts like an odometer, with part 0 as the fastest digit. For two parts with two shops
    // each, choice runs 00, 10, 01, 11; then both digits wrap, k reaches lists.size() and the
    // search ends.
    for (; k < lists.size(); ++k) {
      if (++choice[k] < cheapest[k].size()) break;
      choice[k] = 0;
    }
    if (k == lists.size()) return brute;
  }
}

// What a plan must be whatever it chose: each part at a shop that sells it at that shop's
// lowest price, the shops' subtotals, fees and the total adding up.
void ExpectConsistent(const CSplitPlan& plan, const Lists& lists, const CDeliveryTerms& terms) {
  // Fatal, because the loops below index plan.parts with part numbers.
  ASSERT_EQ(plan.parts.size(), lists.size());
  long long total = 0;
  for (size_t s = 0; s < plan.shops.size(); ++s) {
    const CSplitShop& shop = plan.shops[s];
    long long subtotal = 0;
    for (int k : shop.parts) {
      EXPECT_EQ(plan.parts[k].shop, static_cast<int>(s));
      // Stays INT_MAX when the shop does not sell the part, so the price comparison then fails.
      long long lowest = INT_MAX;
      for (const CompanyDB& offer : lists[k])
        if (offer.strCompanyName == shop.name) lowest = std::min(lowest, offer.iPrice);
      EXPECT_EQ(plan.parts[k].iPrice, lowest) << "part " << k << " at " << shop.name;
      subtotal += plan.parts[k].iPrice;
    }
    EXPECT_FALSE(shop.parts.empty());
    EXPECT_EQ(shop.subtotal, subtotal);
    EXPECT_EQ(shop.fee, terms.FeeFor(subtotal));
    total += shop.Total();
  }
  EXPECT_EQ(plan.total, total);
}

TEST(SplitPurchase, IsTheCheapestOfEveryAssignmentOnRandomCases) {
  // A fixed seed gives the same cases on every run, and SCOPED_TRACE names the round that failed.
  std::mt19937 random(2007);
  int unsold = 0, oneShop = 0, split = 0, freeMatters = 0;
  for (int round = 0; round < 3000; ++round) {
    const int parts = 1 + static_cast<int>(random() % 6);
    const int shops = 1 + static_cast<int>(random() % 5);
    Lists lists(parts);
    for (auto& list : lists) {
      const int offers = static_cast<int>(random() % 5);  // 0: a part no shop sells
      // A shop may be drawn twice for one part. Prices are multiples of 500 from 0 to 19500, so
      // equal costs are common.
      for (int i = 0; i < offers; ++i)
        list.push_back(Offer(std::string(1, static_cast<char>('A' + random() % shops)),
                             static_cast<int>(random() % 40) * 500));
    }
    CDeliveryTerms terms;
    terms.fee = static_cast<int>(random() % 4) * 1500;  // 0 included
    terms.freeFrom = random() % 2 ? static_cast<int>(random() % 60) * 500 : 0;
    const CBrute brute = BruteForce(lists, terms);
    const CSplitPlan plan = PlanSplitPurchase(lists, terms);
    SCOPED_TRACE("round " + std::to_string(round));
    if (brute.best == LLONG_MAX) {
      ++unsold;
      ASSERT_EQ(plan.state, CSplitPlan::EState::kUnsold);
      // Fatal, since unsoldPart indexes lists next. The plan must name the first part without
      // offers, hence the check of all the parts before it.
      ASSERT_GE(plan.unsoldPart, 0);
      EXPECT_TRUE(lists[plan.unsoldPart].empty());
      for (int k = 0; k < plan.unsoldPart; ++k) EXPECT_FALSE(lists[k].empty());
      continue;
    }
    ASSERT_EQ(plan.state, CSplitPlan::EState::kPlanned);
    EXPECT_EQ(plan.total, brute.best);
    ExpectConsistent(plan, lists, terms);
    // Also fixes the tie rule: when one shop costs as much as the best split, the plan must be the
    // single shop.
    EXPECT_EQ(plan.IsOneShop(), brute.oneShop == brute.best);
    (plan.IsOneShop() ? oneShop : split)++;
    CDeliveryTerms neverFree = terms;
    neverFree.freeFrom = 0;
    // Counts the rounds in which the free-delivery amount changes the cheapest cost, so that the
    // rule is known to be exercised.
    if (BruteForce(lists, neverFree).best != brute.best) ++freeMatters;
  }
  // The random cases reach every kind of outcome.
  EXPECT_GT(unsold, 100);
  EXPECT_GT(oneShop, 100);
  EXPECT_GT(split, 100);
  EXPECT_GT(freeMatters, 100);
}

// Larger cases than every assignment allows: against a plain dynamic programme over every
// partition of the parts into sets, each at its cheapest shop.
long long EveryPartition(const Lists& lists, const CDeliveryTerms& terms) {
  const size_t n = lists.size(), sets = size_t{1} << n;
  std::map<std::string, std::vector<long long>> prices;  // per shop, per part; -1: not sold
  for (size_t k = 0; k < n; ++k)
    for (const CompanyDB& offer : lists[k]) {
      // A new shop starts with n entries of -1, one per part.
      auto& price = prices.try_emplace(offer.strCompanyName, n, -1).first->second;
      if (price[k] < 0 || offer.iPrice < price[k]) price[k] = offer.iPrice;
    }
  // A quarter of the range, so that adding a group and a rest that are both impossible does not
  // overflow.
  std::vector<long long> group(sets, LLONG_MAX / 4), best(sets, LLONG_MAX / 4);
  for (const auto& [name, price] : prices)
    for (size_t set = 1; set < sets; ++set) {
      long long sum = 0;
      bool sells = true;
      for (size_t k = 0; k < n; ++k)
        if (set >> k & 1) {
          sells = sells && price[k] >= 0;
          // An unsold part adds -1 here, but sells is then false and the sum is dropped.
          sum += price[k];
        }
      if (sells) group[set] = std::min(group[set], sum + terms.FeeFor(sum));
    }
  best[0] = 0;
  // The rest, set ^ part, is a smaller number than set, so its best is already final. (part - 1) &
  // set steps through the nonempty subsets: for set 5 they are 5, 4 and 1. Nine parts take fewer
  // than 3^9 = 19683 steps.
  for (size_t set = 1; set < sets; ++set)
    for (size_t part = set; part; part = (part - 1) & set)
      best[set] = std::min(best[set], group[part] + best[set ^ part]);
  return best[sets - 1];
}

TEST(SplitPurchase, IsTheCheapestPartitionOnLargerRandomCases) {
  std::mt19937 random(1403);
  for (int round = 0; round < 300; ++round) {
    const int parts = 5 + static_cast<int>(random() % 5);
    const int shops = 3 + static_cast<int>(random() % 10);
    Lists lists(parts);
    for (auto& list : lists) {
      // One certain offer per part, so that every round has a plan; up to seven more follow, and a
      // shop may repeat.
      list.push_back(Offer("S" + std::to_string(random() % shops),
                           1000 + static_cast<int>(random() % 60) * 250));
      for (int i = static_cast<int>(random() % 8); i > 0; --i)
        list.push_back(Offer("S" + std::to_string(random() % shops),
                             1000 + static_cast<int>(random() % 60) * 250));
    }
    CDeliveryTerms terms;
    terms.fee = static_cast<int>(random() % 5) * 1000;
    terms.freeFrom = random() % 2 ? 5000 + static_cast<int>(random() % 40) * 1000 : 0;
    SCOPED_TRACE("round " + std::to_string(round));
    const CSplitPlan plan = PlanSplitPurchase(lists, terms);
    ASSERT_TRUE(plan.IsPlanned());
    EXPECT_EQ(plan.total, EveryPartition(lists, terms));
    ExpectConsistent(plan, lists, terms);
  }
}

TEST(SplitPurchase, AShopListedTwiceCountsAtItsLowerPrice) {
  // A's first offer of 9000 would lose the part to B at 8000; its second, 7000, wins it. With B's
  // 1000 for the other part the total is 8000.
  const Lists lists = {{Offer("A", 9000), Offer("B", 8000), Offer("A", 7000)}, {Offer("B", 1000)}};
  const CSplitPlan plan = PlanSplitPurchase(lists, {0, 0});
  ASSERT_TRUE(plan.IsPlanned());
  EXPECT_EQ(plan.parts[0].iPrice, 7000);
  EXPECT_EQ(plan.shops[plan.parts[0].shop].name, "A");
  EXPECT_EQ(plan.total, 8000);
}

TEST(SplitPurchase, AFreeDeliveryAmountCanMakeTheDearerShopTheCheaperPlan) {
  // The second part is cheaper at B; bought at A it lifts A's subtotal to the free-delivery
  // amount.
  const Lists lists = {{Offer("A", 48000)}, {Offer("A", 2500), Offer("B", 2000)}};
  // A alone comes to 48000 + 2500 = 50500, which reaches 50000 and ships free. Splitting costs
  // 48000 + 2000 plus two fees of 3000, 56000.
  CDeliveryTerms terms{3000, 50000};
  CSplitPlan plan = PlanSplitPurchase(lists, terms);
  ASSERT_TRUE(plan.IsOneShop());
  EXPECT_EQ(plan.total, 50500);
  EXPECT_EQ(plan.shops[0].fee, 0);
  // Zero means delivery is never free, not always: A alone now pays its fee, 50500 + 3000 = 53500,
  // still below 56000.
  terms.freeFrom = 0;
  plan = PlanSplitPurchase(lists, terms);
  ASSERT_TRUE(plan.IsOneShop());  // a second fee is dearer than 500 won
  EXPECT_EQ(plan.total, 53500);
  // Without a fee nothing holds the parts together, so the split at 48000 + 2000 beats 50500.
  terms.fee = 0;
  plan = PlanSplitPurchase(lists, terms);
  ASSERT_EQ(plan.shops.size(), 2u);
  EXPECT_EQ(plan.total, 50000);
}

TEST(SplitPurchase, EqualCostTakesFewerShopsThenTheFirstListed) {
  const Lists lists = {{Offer("B", 100), Offer("A", 100)}, {Offer("A", 100), Offer("B", 50)}};
  // A alone: 200 + 50; A and B: 100 + 50 + 2 * 50; B alone: 150 + 50.
  CSplitPlan plan = PlanSplitPurchase(lists, {50, 0});
  ASSERT_TRUE(plan.IsOneShop());
  EXPECT_EQ(plan.shops[0].name, "B");
  // With no fee, B alone (150) is the cheapest; with equal prices the first shop listed wins.
  const Lists same = {{Offer("B", 100), Offer("A", 100)}, {Offer("A", 100), Offer("B", 100)}};
  // Every assignment costs 200 here, so only the tie rules decide. B leads the first part's list,
  // although A sorts first by name and leads the second list. Repeated calls must agree.
  for (int round = 0; round < 3; ++round) {
    plan = PlanSplitPurchase(same, {0, 0});
    ASSERT_TRUE(plan.IsOneShop());
    EXPECT_EQ(plan.shops[0].name, "B");
  }
}

TEST(SplitPurchase, NamelessOffersAndMissingListsPlanNothing) {
  EXPECT_EQ(PlanSplitPurchase({}, {}).state, CSplitPlan::EState::kNone);
  // Part 1 has only a nameless offer and part 2 has none at all; the first of them is reported.
  // parts still holds one entry per list, though no shop is planned.
  const Lists nameless = {{Offer("A", 10)}, {Offer("", 10)}, {}};
  const CSplitPlan plan = PlanSplitPurchase(nameless, {});
  EXPECT_EQ(plan.state, CSplitPlan::EState::kUnsold);
  EXPECT_EQ(plan.unsoldPart, 1);
  EXPECT_TRUE(plan.shops.empty());
  EXPECT_EQ(plan.parts.size(), 3u);
}

TEST(SplitPurchase, FourteenPartsOfFortyShopsMatchTheCheapestPerPartWithoutFees) {
  // No fee: every part at its cheapest shop, whatever the split.
  std::mt19937 random(14);
  Lists lists(kMaxSplitParts);
  long long cheapest = 0;
  for (auto& list : lists) {
    int lowest = INT_MAX;
    for (int s = 0; s < 40; ++s)
      if (random() % 3) {
        const int price = 10000 + static_cast<int>(random() % 90000);
        list.push_back(Offer("shop" + std::to_string(s), price));
        lowest = std::min(lowest, price);
      }
    // Without fees the parts do not affect each other, so the sum of the lowest prices is the
    // exact optimum. This gives an expected total where BruteForce would have far too many
    // assignments to try.
    cheapest += lowest;
  }
  const CSplitPlan plan = PlanSplitPurchase(lists, {0, 0});
  ASSERT_TRUE(plan.IsPlanned());
  EXPECT_EQ(plan.total, cheapest);
  ExpectConsistent(plan, lists, {0, 0});
}

}  // namespace
