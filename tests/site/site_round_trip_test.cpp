// Every list page (in every sort order) and every product page of the bundled site, read back
// with the program's own parsers and compared with the site's catalogue field by field.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogue/categories.h"
#include "catalogue/sort_orders.h"
#include "net/product_list_parser.h"
#include "platform/text/cp949.h"
#include "site/price_site.h"
#include "vendor/vendor_page_parser.h"

namespace {

// The three vectors run in parallel: index i in each belongs to the same record.
struct CParsedList {
  int count = 0;
  std::vector<std::string> links, entries, specs;
};

// ParseProductList gets bare pointers and no sizes, so each vector is first given room for
// kMaxProducts strings. They keep that size afterwards, so a caller has to loop up to `count`, not
// size().
CParsedList ParseList(const std::string& page) {
  CParsedList parsed;
  parsed.links.resize(kMaxProducts);
  parsed.entries.resize(kMaxProducts);
  parsed.specs.resize(kMaxProducts);
  parsed.count = ParseProductList(page.c_str(), parsed.links.data(), parsed.entries.data(),
                                  parsed.specs.data());
  return parsed;
}

// The entry text columns the parser builds, worked out from the catalogue's own values.
std::string ExpectedYear(const CSiteProduct& p) {
  // Without a month both digits of the year are shown; with one, the first digit is always 0. So
  // 2007 gives "07" either way, while 2010 gives "10" without a month and "00" with one.
  if (p.month == 0) return std::to_string(p.year % 100 / 10) + std::to_string(p.year % 10);
  return "0" + std::to_string(p.year % 10);
}
// Always two digits: 7 gives "07", 12 gives "12" and an unset month gives "00".
std::string ExpectedMonth(const CSiteProduct& p) {
  return std::to_string(p.month / 10) + std::to_string(p.month % 10);
}
// Three columns, filled from the right: 7 offers give two blanks and "7", 120 give "120". A count
// of four digits does not fit and leaves the column blank.
std::string ExpectedCount(const CSiteProduct& p) {
  if (!p.HasVendors()) return "NOT";
  std::string n = std::to_string(p.offers.size());
  return n.size() <= 3 ? std::string(3 - n.size(), ' ') + n : "   ";
}
// The column is nine bytes wide. Both Korean labels fill it exactly in CP949: four syllables of
// two bytes and a blank. A price text of seven bytes gets two blanks in front, one of exactly ten
// is replaced by the label, and a longer one leaves the column blank.
std::string ExpectedPrice(const CSiteProduct& p, int lowest) {
  if (!p.HasVendors()) return Cp949("가격 예정");
  std::string text = PriceText(lowest);
  if (text.size() <= 9) return std::string(9 - text.size(), ' ') + text;
  return text.size() == 10 ? Cp949("천만원 대") : std::string(9, ' ');
}

// The sort key a list order must follow, from the catalogue's raw values.
int64_t SortKey(const CSiteCatalogue& catalogue, const CSiteProduct& p, int sortItem, int epoch) {
  // Whatever is not one of the three cases is taken as popularity, so a caller must deal with
  // kSiteOrder before asking for a key.
  switch (sortItem) {
    case kSortRegistration: return p.registered;
    case kSortVendorCount: return static_cast<int64_t>(p.offers.size());
    case kSortPrice: return catalogue.LowestPrice(p, epoch);
    default: return p.popularity;
  }
}

// One site serves the whole suite and is never started: pages come straight from Answer(), without
// HTTP. Since the tests share it, one that changes its state must put it back.
class SiteRoundTrip : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_site = std::make_unique<CPriceSite>(); }
  static void TearDownTestSuite() { s_site.reset(); }
  static const CSiteCatalogue& Catalogue() { return s_site->Catalogue(); }
  static std::unique_ptr<CPriceSite> s_site;

  // Checks one list page against the catalogue; returns the products in page order.
  std::vector<const CSiteProduct*> CheckListPage(int category, int sortPosition, int epoch) {
    SCOPED_TRACE("category " + std::to_string(category) + ", sort position " +
                 std::to_string(sortPosition));
    CPriceSite::CAnswer answer = s_site->Answer(ListPagePath(category, sortPosition));
    EXPECT_EQ(answer.status, 200);
    // The program's web client cuts a page at 999999 bytes, so a longer one would lose rows when
    // really fetched.
    EXPECT_LT(answer.body.size(), 999999u);
    CParsedList parsed = ParseList(answer.body);
    const std::vector<int>& all = Catalogue().CategoryProducts(category);
    EXPECT_EQ(parsed.count, static_cast<int>(all.size()));
    std::vector<const CSiteProduct*> order;
    for (int i = 0; i < parsed.count; ++i) {
      const CSiteProduct* p = Catalogue().FindProductByLink(parsed.links[i]);
      // A link the catalogue does not know is reported and skipped, so the remaining records are
      // still checked and no null pointer is followed.
      if (!p) {
        ADD_FAILURE() << "record " << i << " links to " << parsed.links[i];
        continue;
      }
      const std::string& entry = parsed.entries[i];
      EXPECT_EQ(p->category, category);
      EXPECT_EQ(parsed.specs[i], p->spec + "/");
      // substr(30) throws on a text shorter than 30 bytes, which would end the test. Exactly 30 is
      // allowed and means an empty name.
      if (entry.size() < 30) {
        ADD_FAILURE() << "record " << i << " has a short entry text";
        continue;
      }
      // The columns sit at fixed offsets: year at 1, month at 6, vendor count at 13, price at 19
      // and the name from 30 to the end.
      EXPECT_EQ(entry.substr(30), p->name);
      EXPECT_EQ(entry.substr(1, 2), ExpectedYear(*p)) << p->link;
      EXPECT_EQ(entry.substr(6, 2), ExpectedMonth(*p)) << p->link;
      EXPECT_EQ(entry.substr(13, 3), ExpectedCount(*p)) << p->link;
      EXPECT_EQ(entry.substr(19, 9), ExpectedPrice(*p, Catalogue().LowestPrice(*p, epoch)))
          << p->link;
      // The checks above skip the bytes between the columns; this one covers the whole text, but
      // against the catalogue's own formatter.
      EXPECT_EQ(entry, Catalogue().EntryText(*p, epoch));
      order.push_back(p);
    }
    // No product may appear twice. Together with the count and category checks, this means the
    // page holds each product of the category once.
    std::set<const CSiteProduct*> distinct(order.begin(), order.end());
    EXPECT_EQ(distinct.size(), order.size());
    return order;
  }
};
std::unique_ptr<CPriceSite> SiteRoundTrip::s_site;

TEST_F(SiteRoundTrip, EveryListPageInEverySortOrderReadsBackExactly) {
  for (int c = 0; c < kCategoryCount; ++c) {
    // Position 0 means no sort code, and position n stands for g_strSortCode[n - 1], so the loop
    // runs up to and including kSortCodeCount.
    for (int position = 0; position <= kSortCodeCount; ++position) {
      std::vector<const CSiteProduct*> order = CheckListPage(c, position, 0);
      std::string code = position == 0 ? "" : g_strSortCode[position - 1];
      // The first character is the sort item as a digit, and a final '1' after it means highest
      // first. A code that starts with '3' and ends in '1' gives item 3, descending; an empty code
      // gives the site's own order.
      int sortItem = code.empty() ? kSiteOrder : code[0] - '0';
      bool highFirst = code.size() > 1 && code.back() == '1';
      if (sortItem == kSiteOrder) {
        std::vector<const CSiteProduct*> siteOrder;
        for (int i : Catalogue().CategoryProducts(c))
          siteOrder.push_back(&Catalogue().Products()[i]);
        EXPECT_EQ(order, siteOrder) << "category " << c << " position " << position;
        continue;
      }
      for (size_t i = 1; i < order.size(); ++i) {
        const CSiteProduct& a = *order[i - 1];
        const CSiteProduct& b = *order[i];
        // Products without vendors belong at the end in both directions of a price sort, so where
        // just one of two neighbours has vendors, it must be the first, and their keys are not
        // compared.
        if (sortItem == kSortPrice && a.HasVendors() != b.HasVendors()) {
          EXPECT_TRUE(a.HasVendors()) << "products without vendors come last";
          continue;
        }
        int64_t ka = SortKey(Catalogue(), a, sortItem, 0),
                kb = SortKey(Catalogue(), b, sortItem, 0);
        // Equal keys pass in either direction: the order among ties is left open.
        EXPECT_TRUE(highFirst ? ka >= kb : ka <= kb)
            << "category " << c << " position " << position << " at " << i;
      }
    }
  }
}

TEST_F(SiteRoundTrip, ListPagesOfAnotherEpochCarryThatEpochsPrices) {
  // The epoch is a setting of the shared site, and the other tests expect epoch 0, hence the reset
  // at the end.
  s_site->SetEpoch(3);
  for (int c : {0, 7, 13}) CheckListPage(c, 8, 3);
  s_site->SetEpoch(0);
}

TEST_F(SiteRoundTrip, EveryProductPageGivesItsVendorsWithCodesAndPrices) {
  size_t pagesWithAdvert = 0;
  for (const CSiteProduct& p : Catalogue().Products()) {
    CPriceSite::CAnswer answer = s_site->Answer(p.link);
    ASSERT_EQ(answer.status, 200) << p.link;
    EXPECT_LT(answer.body.size(), 999999u);
    if (answer.body.find("80'><a ") != std::string::npos) ++pagesWithAdvert;
    std::vector<CompanyDB> parsed;
    ParseVendorPage(answer.body.c_str(), parsed);
    std::vector<CSiteVendorRow> rows = Catalogue().VendorRows(p, 0);
    // The loop below indexes `parsed` by the catalogue's rows, so a difference in size has to stop
    // the test here.
    ASSERT_EQ(parsed.size(), rows.size()) << p.link;
    ASSERT_EQ(parsed.size(), p.offers.size()) << "the list's vendor count is the page's rows";
    for (size_t i = 0; i < rows.size(); ++i) {
      const CSiteVendor& vendor = Catalogue().Vendors()[rows[i].vendor];
      EXPECT_EQ(parsed[i].strCompanyName, vendor.name) << p.link << " row " << i;
      EXPECT_EQ(parsed[i].strCompanyAdr, vendor.code) << p.link << " row " << i;
      EXPECT_EQ(parsed[i].iPrice, rows[i].iPrice) << p.link << " row " << i;
    }
    // The first row must carry the lowest price, the same one the list page shows. A product
    // without offers has no first row to look at.
    if (!rows.empty()) {
      EXPECT_EQ(rows.front().iPrice, Catalogue().LowestPrice(p, 0));
    }
  }
  EXPECT_GT(pagesWithAdvert, 0u) << "some name cells hold a link, which the parser passes over";
}

// An unknown page code is not an error to the site: the answer is still 200, only without records.
TEST_F(SiteRoundTrip, UnknownPageCodeGivesAPageWithoutProducts) {
  CPriceSite::CAnswer answer = s_site->Answer("/price_left.html?pc=pc&cate1=861&cate2=999");
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(ParseList(answer.body).count, 0);
}

}  // namespace
