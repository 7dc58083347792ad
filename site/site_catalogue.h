// The bundled site's catalogue: its vendors, its products in every category and their offers,
// made deterministically from a seed. Prices move with the epoch: between two epochs some
// products get cheaper, some dearer and some keep their price. All texts are CP949.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The sort_item values of a list page request.
enum ESiteSort {
  kSiteOrder = 0,  // the site's own order (no or unknown sort_item)
  kSortRegistration = 1,
  kSortVendorCount = 2,
  kSortPrice = 3,
  kSortPopularity = 4,
};

// How the name cell of a list row is laid out; the list parser tells them apart by the byte
// 24 places behind the name.
enum class ENameCell {
  kBadgeNote,  // "new" badge, then a note line under the name
  kBadge,      // "new" badge with a note beside it
  kLabel,      // a "최초 등록:" label under the name
  kPlain,      // nothing but the name
  kYearOnly,   // nothing but the name, and a date column that gives the year alone
};

struct CSiteVendor {
  std::string name;  // at most 49 bytes
  std::string code;  // the cmpny_c value
  std::string phone;
  std::string address;
  std::string hours;
  bool market = false;  // a market-place seller rather than a shop of its own
};

struct CSiteOffer {
  int vendor = 0;     // index into Vendors()
  int basePrice = 0;  // won, at epoch 0
  int delivery = 0;   // 0 free, 1 paid on delivery, 2 paid in advance
};

struct CSiteProduct {
  int category = 0;
  int code = 0;            // the pcode of the product page
  std::string link;        // site-relative path of the product page
  std::string name;        // at most 99 bytes, unique within the category
  std::string spec;        // the spec fields joined by "/", as the list page writes them
  int year = 2006;         // 2000..2009
  int month = 1;           // 1..12; 0 when the list gives the year only
  int64_t registered = 0;  // registration order (later is greater)
  int popularity = 0;
  ENameCell cell = ENameCell::kPlain;
  std::string note;                // the note of the badge layouts
  bool stablePrice = false;        // the price never moves between epochs
  int adVendor = -1;               // vendor advertised above the vendor rows, or -1
  std::vector<CSiteOffer> offers;  // empty: not on sale yet, listed as "가격 예정"

  bool HasVendors() const { return !offers.empty(); }
};

// One row of a product page.
struct CSiteVendorRow {
  int vendor = 0;
  int iPrice = 0;
  int delivery = 0;
};

class CSiteCatalogue {
 public:
  explicit CSiteCatalogue(unsigned seed = 1);

  const std::vector<CSiteVendor>& Vendors() const { return m_vendors; }
  // Every product, category after category, each category in the site's own order.
  const std::vector<CSiteProduct>& Products() const { return m_products; }
  // Indices into Products() of one category, in the site's own order.
  const std::vector<int>& CategoryProducts(int category) const;

  const CSiteProduct* FindProduct(int code) const;
  const CSiteProduct* FindProductByLink(std::string_view link) const;
  int FindVendor(std::string_view code) const;  // index into Vendors(), or -1
  int ProductsSoldBy(int vendor) const;

  // The products of a category in the order a list page gives them. Products without a
  // vendor come last in price order, whichever the direction.
  std::vector<int> ListOrder(int category, int sortItem, bool highFirst, int epoch) const;

  int LowestPrice(const CSiteProduct& product, int epoch) const;  // 0 without vendors
  // The rows of the product page, cheapest first.
  std::vector<CSiteVendorRow> VendorRows(const CSiteProduct& product, int epoch) const;
  // The entry text the program makes of the product's list row.
  std::string EntryText(const CSiteProduct& product, int epoch) const;

 private:
  void BuildVendors();
  void BuildCategory(int category);
  void ChooseOffers(CSiteProduct& product, int basePrice, unsigned flags, class CSiteRandom& rng);
  int PriceFactor(const CSiteProduct& product, int epoch) const;  // per mille

  unsigned m_seed;
  std::vector<CSiteVendor> m_vendors;
  std::vector<CSiteProduct> m_products;
  std::vector<std::vector<int>> m_categoryProducts;
  std::map<int, int> m_productByCode;
  std::map<std::string, int, std::less<>> m_vendorByCode;
  std::vector<int> m_soldBy;
};

// A price as the site writes it: digits with thousands commas, "1,234,567".
std::string PriceText(int won);

// The number of named shops; the vendors after them are market-place sellers.
constexpr int kSiteShopCount = 40;
