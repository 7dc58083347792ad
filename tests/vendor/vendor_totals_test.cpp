/*
 * Checks QualifyVendors, which takes one offer list per part and returns the vendors present in
 * all of them, cheapest total first. List builds such an offer list from name and price pairs, and
 * Shown flattens the result into one string, so that a single comparison covers who qualifies, at
 * what total and in which order. Separate tests cover the limit of 1000 results and sums past the
 * int range.
 */
#include "vendor/vendor_totals.h"

#include <gtest/gtest.h>

namespace {

using Lists = std::vector<std::vector<CompanyDB>>;

std::vector<CompanyDB> List(std::initializer_list<std::pair<const char*, int>> offers) {
  std::vector<CompanyDB> list;
  for (auto [name, price] : offers) list.push_back({name, std::string("c-") + name, price});
  return list;
}

std::string Shown(const std::vector<CVendorTotal>& totals) {
  std::string text;
  for (const CVendorTotal& t : totals) text += t.name + " " + std::to_string(t.total) + ";";
  return text;
}

}  // namespace

// In "two lists", C costs 20 + 5 = 25 and A 30 + 1 = 31, while B is missing from the second list.
// For equal totals, the sort swaps P at the front with the cheaper R at the end, which leaves Q
// before P. In the last case A has three offers for three lists, but none in the third, so
// counting offers alone would let it in wrongly.
TEST(VendorTotals, QualifyingVendorsCheapestFirst) {
  struct {
    const char* what;
    Lists lists;
    std::string shown;
  } cases[] = {
      {"no lists", {}, ""},
      {"one list", {List({{"A", 30}, {"B", 10}, {"C", 20}})}, "B 10;C 20;A 30;"},
      {"two lists: only those selling both",
       {List({{"A", 30}, {"B", 10}, {"C", 20}}), List({{"C", 5}, {"A", 1}})},
       "C 25;A 31;"},
      {"equal totals in the exchange sort's order",
       {List({{"P", 5}, {"Q", 5}, {"R", 3}})},
       "R 3;Q 5;P 5;"},
      {"an empty list lets nobody qualify", {List({{"A", 1}}), List({}), List({{"A", 1}})}, ""},
      {"names are compared byte for byte", {List({{"A", 1}}), List({{"a", 1}, {"A ", 1}})}, ""},
      {"a nameless entry is no vendor",
       {List({{"", 1}, {"A", 2}}), List({{"", 1}, {"A", 2}})},
       "A 4;"},
      // A vendor is listed once, with its cheapest offer for each part.
      {"twice in list 0",
       {List({{"A", 9}, {"B", 5}, {"A", 4}}), List({{"A", 1}, {"B", 1}})},
       "A 5;B 6;"},
      {"twice in another list", {List({{"A", 10}}), List({{"A", 7}, {"A", 3}})}, "A 13;"},
      {"twice in one list makes up for no other",
       {List({{"A", 10}, {"B", 1}}), List({{"A", 7}, {"A", 3}, {"B", 1}}), List({{"B", 1}})},
       "B 3;"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(QualifyVendors(c.lists)), c.shown) << c.what;
}

TEST(VendorTotals, AtMostAThousandTheCheapestKept) {
  std::vector<CompanyDB> list;
  // Prices fall from 3000 to 1501, so the cheapest vendors come last. Cutting to 1000 before
  // sorting would keep 2001 to 3000 instead of 1501 to 2500.
  for (int i = 0; i < 1500; ++i) list.push_back({"v" + std::to_string(i), "", 3000 - i});
  std::vector<CVendorTotal> totals = QualifyVendors(Lists{list});
  ASSERT_EQ(totals.size(), 1000u);
  EXPECT_EQ(totals.front().total, 1501);
  EXPECT_EQ(totals.back().total, 2500);
}

// Totals are money as every other sum is: in 64 bits, past the int range in full.
TEST(VendorTotals, TotalsAddUpPastTheIntRange) {
  // Each price fits an int, but their sum does not: the int range ends at 2,147,483,647.
  std::vector<CVendorTotal> totals =
      QualifyVendors(Lists{List({{"A", 2000000000}}), List({{"A", 2000000000}})});
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_EQ(totals[0].total, 4000000000LL);
}
