// The bundled site's catalogue: its shape, its filter coverage and its prices across epochs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "catalogue/categories.h"
#include "catalogue/compatibility_rules.h"
#include "catalogue/filter_lists.h"
#include "net/search_worker.h"
#include "platform/text/cp949.h"
#include "site/site_catalogue.h"
#include "site/site_pages.h"

namespace {

// Built once with seed 1, on first use, and shared by the tests. It is const, so no test can
// change what another one sees.
const CSiteCatalogue& Catalogue() {
  static const CSiteCatalogue catalogue(1);
  return catalogue;
}

// Takes a position in Products(), which is also what CategoryProducts returns.
const CSiteProduct& Product(int index) { return Catalogue().Products()[index]; }

// Whether every byte pair of the text is plain EUC-KR (the charset the pages declare).
bool IsEucKr(const std::string& text) {
  // Bytes below 0x80 stand alone, and any other byte must open a pair with both halves in 0xA1 to
  // 0xFE. CP949 allows more pairs than that: 8C 63 fails here because 8C is below A1. A first half
  // at the very end of the text fails as well.
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) continue;
    if (b < 0xA1 || b == 0xFF || i + 1 >= text.size()) return false;
    unsigned char t = static_cast<unsigned char>(text[++i]);
    if (t < 0xA1 || t == 0xFF) return false;
  }
  return true;
}

TEST(SiteCatalogue, PriceTextWritesThousandsCommas) {
  const std::pair<int, const char*> cases[] = {
      {5, "5"},          {50, "50"},          {900, "900"},           {1000, "1,000"},
      {12345, "12,345"}, {123456, "123,456"}, {1234567, "1,234,567"}, {12800000, "12,800,000"}};
  for (const auto& [won, text] : cases) EXPECT_EQ(PriceText(won), text);
}

TEST(SiteCatalogue, EveryCategoryHasAModestNumberOfUniquelyNamedProducts) {
  for (int c = 0; c < kCategoryCount; ++c) {
    const std::vector<int>& products = Catalogue().CategoryProducts(c);
    EXPECT_GE(products.size(), 40u) << "category " << c;
    EXPECT_LE(products.size(), 1500u) << "category " << c;
    // Names are compared within one category, so two categories may share a name.
    std::set<std::string> names;
    for (int i : products) {
      const CSiteProduct& p = Product(i);
      EXPECT_EQ(p.category, c);
      EXPECT_TRUE(names.insert(p.name).second) << "twice: " << Utf8FromCp949(p.name);
      EXPECT_LE(p.name.size(), 99u);
      EXPECT_LE(p.spec.size(), 998u);
      // '<', '"' and '&' have a meaning of their own in HTML, so a name holding one could not
      // stand in a page as it is.
      EXPECT_EQ(p.name.find_first_of("<\"&?"), std::string::npos) << Utf8FromCp949(p.name);
      EXPECT_EQ(p.spec.find_first_of("<\"&?"), std::string::npos) << Utf8FromCp949(p.spec);
      EXPECT_TRUE(IsEucKr(p.name) && IsEucKr(p.spec) && IsEucKr(p.note)) << p.link;
      EXPECT_GE(p.year, 2000);
      EXPECT_LE(p.year, 2009);
      EXPECT_LE(p.note.size(), 93u);
    }
  }
}

TEST(SiteCatalogue, VendorsHaveNamesTheParserKeeps) {
  const std::vector<CSiteVendor>& vendors = Catalogue().Vendors();
  ASSERT_GT(vendors.size(), 1200u);
  std::set<std::string> codes;
  int shops = 0;
  for (const CSiteVendor& v : vendors) {
    // Adds 1 for a vendor that is not a market, so the total can be held against kSiteShopCount.
    shops += !v.market;
    EXPECT_TRUE(codes.insert(v.code).second) << v.code;
    EXPECT_LE(v.name.size(), 49u);
    // ASSERT rather than EXPECT, because the check after it reads the second byte.
    ASSERT_GE(v.name.size(), 2u);
    EXPECT_NE(v.name[1], 'a') << "the page parser passes over such a name";
    EXPECT_EQ(v.name.find('<'), std::string::npos);
    EXPECT_EQ(v.code.find('\''), std::string::npos);
    EXPECT_FALSE(v.phone.empty() || v.address.empty());
    EXPECT_TRUE(IsEucKr(v.name) && IsEucKr(v.address) && IsEucKr(v.hours));
  }
  EXPECT_EQ(shops, kSiteShopCount);
  // A few shops sell most of the catalogue, so that the vendor comparison finds vendors that
  // sell every part of a pick.
  int busy = 0;
  // Doubling the count tests for more than half of the products without rounding: with 2001
  // products, 1001 is enough and 1000 is not.
  for (int v = 0; v < kSiteShopCount; ++v)
    busy += Catalogue().ProductsSoldBy(v) * 2 > static_cast<int>(Catalogue().Products().size());
  EXPECT_GE(busy, 3);
}

TEST(SiteCatalogue, ListsShowEveryLayoutCountAndPriceWidth) {
  std::set<size_t> countWidths, priceWidths;
  for (int c = 0; c < kCategoryCount; ++c) {
    std::set<ENameCell> cells;
    bool pending = false;
    for (int i : Catalogue().CategoryProducts(c)) {
      const CSiteProduct& p = Product(i);
      cells.insert(p.cell);
      // The two must agree in both directions: a product without a month uses the year-only cell,
      // and that cell is used for no other product.
      EXPECT_EQ(p.month == 0, p.cell == ENameCell::kYearOnly);
      pending |= !p.HasVendors();
      if (p.HasVendors()) {
        countWidths.insert(std::to_string(p.offers.size()).size());
        // Collects the length of the price as written, commas included. Only products with vendors
        // have a lowest price to write.
        priceWidths.insert(PriceText(Catalogue().LowestPrice(p, 0)).size());
      }
    }
    EXPECT_EQ(cells.size(), 5u) << "category " << c;
    EXPECT_TRUE(pending) << "category " << c << " has no product listed as 가격 예정";
  }
  EXPECT_EQ(countWidths, (std::set<size_t>{1, 2, 3, 4}));
  // Every width a price with thousands commas can have, up to ten million won and more.
  EXPECT_EQ(priceWidths, (std::set<size_t>{1, 2, 3, 5, 6, 7, 9, 10}));
}

TEST(SiteCatalogue, EveryFilterValueNarrowsToSomething) {
  bool variedBlanks = false;
  for (int c = 0; c < kCategoryCount; ++c) {
    const std::vector<std::string>& entries = FilterList(c);
    // Starts at 1, so the first entry of the list is not tried as a filter value. Headings are
    // passed over as well.
    for (size_t k = 1; k < entries.size(); ++k) {
      if (IsFilterHeading(entries[k])) continue;
      std::string value = RemoveBlanks(entries[k]);
      bool found = false;
      for (int i : Catalogue().CategoryProducts(c)) {
        // The added slash closes the last field of the spec, so it ends like the fields before it.
        found |= PassesFilter(Product(i).spec + "/", value);
        if (found) break;
      }
      EXPECT_TRUE(found) << "category " << c << ": " << Utf8FromCp949(entries[k]);
    }
    // A field that matches a value only once blanks are removed ("HTPC케이스", "AMD (소켓A)").
    std::set<std::string> exact(entries.begin() + 1, entries.end());
    for (int i : Catalogue().CategoryProducts(c)) {
      std::string spec = Product(i).spec + "/";
      // Cuts the spec at each slash, so "A/B/" gives the fields "A" and "B".
      for (size_t start = 0, end; (end = spec.find('/', start)) != std::string::npos;
           start = end + 1) {
        std::string field = spec.substr(start, end - start);
        // True for a field that is not in the filter list as written but equals an entry once
        // blanks are taken out of both. One such field in the whole catalogue is enough.
        variedBlanks |= exact.count(field) == 0 &&
                        std::any_of(exact.begin(), exact.end(), [&](const std::string& e) {
                          return !IsFilterHeading(e) && RemoveBlanks(e) == RemoveBlanks(field);
                        });
      }
    }
  }
  EXPECT_TRUE(variedBlanks) << "some fields are written with other blanks than the filter's";
}

// Every compatibility rule can be broken and kept with the site's own products, and for the
// rules whose two sides read the same values (the sockets) every value of the filter list is on
// sale on both.
TEST(SiteCatalogue, EveryCompatibilityRuleCanBeMetAndBroken) {
  // Gives the specs in a category that pass the filter for a value. The test only asks whether
  // there are any.
  auto carrying = [](int c, const std::string& value) {
    std::vector<std::string> specs;
    for (int i : Catalogue().CategoryProducts(c))
      if (PassesFilter(Product(i).spec + "/", RemoveBlanks(value)))
        specs.push_back(Product(i).spec + "/");
    return specs;
  };
  for (const CCompatibilityRule& rule : CompatibilityRules()) {
    SCOPED_TRACE(Utf8FromCp949(rule.text));
    bool broken = false, met = false;
    for (int i : Catalogue().CategoryProducts(rule.firstCategory)) {
      const std::string first = Product(i).spec + "/";
      for (int j : Catalogue().CategoryProducts(rule.secondCategory)) {
        const std::string second = Product(j).spec + "/";
        bool breaks = FindRuleBreach(rule, CProductText{Product(i).name, first},
                                     CProductText{Product(j).name, second})
                          .has_value();
        (breaks ? broken : met) = true;
        // Leaves the inner loop, and the same test below leaves the outer one. Two categories of
        // 1,500 products would make 2,250,000 pairs, so the search stops once both outcomes have
        // been seen.
        if (broken && met) break;
      }
      if (broken && met) break;
    }
    EXPECT_TRUE(broken);
    EXPECT_TRUE(met);
    // The rest compares values by position, which makes sense only for Correspond rules whose two
    // sides list the same values.
    if (rule.test != ERuleTest::Correspond || rule.firstValues != rule.secondValues) continue;
    const std::vector<std::string>& listed = FilterList(rule.firstCategory);
    for (size_t k = 0; k < rule.firstValues.size(); ++k) {
      // A value that the filter list does not offer need not be on sale.
      if (std::find(listed.begin(), listed.end(), rule.firstValues[k]) == listed.end()) continue;
      EXPECT_FALSE(carrying(rule.firstCategory, rule.firstValues[k]).empty())
          << Utf8FromCp949(rule.firstValues[k]);
      EXPECT_FALSE(carrying(rule.secondCategory, rule.secondValues[k]).empty())
          << Utf8FromCp949(rule.secondValues[k]);
    }
  }
}

TEST(SiteCatalogue, PricesMoveBetweenEpochsEveryWay) {
  // Covers two single steps and a jump over several epochs.
  for (auto [from, to] : {std::pair{0, 1}, {1, 2}, {0, 5}}) {
    int cheaper = 0, dearer = 0, same = 0;
    for (const CSiteProduct& p : Catalogue().Products()) {
      // Without vendors there is no price to compare.
      if (!p.HasVendors()) continue;
      int a = Catalogue().LowestPrice(p, from), b = Catalogue().LowestPrice(p, to);
      (b < a ? cheaper : b > a ? dearer : same) += 1;
      // The vendor rows follow: the cheapest row is the list's lowest price at every epoch.
      if (p.code % 50 == 0) {
        EXPECT_EQ(Catalogue().VendorRows(p, to).front().iPrice, b);
      }
    }
    EXPECT_GT(cheaper, 0) << from << "->" << to;
    EXPECT_GT(dearer, 0) << from << "->" << to;
    EXPECT_GT(same, 0) << from << "->" << to;
  }
}

TEST(SiteCatalogue, TheSeedDecidesTheCatalogue) {
  CSiteCatalogue again(1), other(2);
  ASSERT_EQ(again.Products().size(), Catalogue().Products().size());
  // The same seed must give the same list page and product page, byte for byte.
  EXPECT_EQ(ListPage(again, 3, kSortPrice, false, 0),
            ListPage(Catalogue(), 3, kSortPrice, false, 0));
  EXPECT_EQ(ProductPage(again, again.Products()[7], 2), ProductPage(Catalogue(), Product(7), 2));
  int differentPrices = 0;
  for (size_t i = 0; i < other.Products().size(); ++i) {
    // Another seed keeps the products and their names in the same order and changes prices.
    // Comparing by position relies on that order.
    EXPECT_EQ(other.Products()[i].name, Product(static_cast<int>(i)).name);
    differentPrices += other.LowestPrice(other.Products()[i], 0) !=
                       Catalogue().LowestPrice(Product(static_cast<int>(i)), 0);
  }
  EXPECT_GT(differentPrices, 100);
}

}  // namespace
