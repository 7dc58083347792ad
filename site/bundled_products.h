// The bundled site's products as written down: one list per category of the parts
// that were on sale around 2006 and 2007, with their makers, models and spec fields. The texts
// are UTF-8 here; the catalogue turns them into CP949 once.
#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "site/site_catalogue.h"

enum : unsigned {
  kProductUpcoming = 1,    // announced, not on sale yet: no vendor, shown as "가격 예정"
  kProductBestSeller = 2,  // sold by a thousand and more sellers
  kProductFixedPrice = 4,  // a small article sold everywhere at one price that never moves
};

struct CBundledProduct {
  std::string name;                 // unique within the category
  std::vector<std::string> fields;  // spec fields; the filter values stand among the first eight
  int year = 2006;                  // on the market since
  int month = 1;
  int iPrice = 0;       // typical street price in won
  int popularity = 50;  // 0..100
  unsigned flags = 0;
};

// Collects the products of one category in site order, dropping a second model of the same name.
class CBundledProductList {
 public:
  void Add(CBundledProduct product) {
    if (product.name.empty() || !m_names.insert(product.name).second) return;
    m_products.push_back(std::move(product));
  }
  const std::vector<CBundledProduct>& Products() const { return m_products; }

 private:
  std::vector<CBundledProduct> m_products;
  std::set<std::string> m_names;
};

// Concatenation of texts, and the one-blank join that names are made with.
inline std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out += part;
  return out;
}
inline std::string Words(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += ' ';
    out += part;
  }
  return out;
}
inline int Percent(int price, int percent) { return static_cast<int>(1LL * price * percent / 100); }

// The models of each category (one function per category, in category order).
void AddCpuProducts(CBundledProductList& list);
void AddMainboardProducts(CBundledProductList& list);
void AddGraphicsProducts(CBundledProductList& list);
void AddMemoryProducts(CBundledProductList& list);
void AddCaseProducts(CBundledProductList& list);
void AddPowerProducts(CBundledProductList& list);
void AddCrtProducts(CBundledProductList& list);
void AddDiskProducts(CBundledProductList& list);
void AddOpticalProducts(CBundledProductList& list);
void AddSoundProducts(CBundledProductList& list);
void AddSpeakerProducts(CBundledProductList& list);
void AddKeyboardProducts(CBundledProductList& list);
void AddMouseProducts(CBundledProductList& list);
void AddLcdProducts(CBundledProductList& list);

// All bundled products of a category, in site order.
std::vector<CBundledProduct> BundledProducts(int category);

// The site's vendors: the kSiteShopCount shops first, then the market-place sellers.
std::vector<CSiteVendor> MakeSiteVendors();
