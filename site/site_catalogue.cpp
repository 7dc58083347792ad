/*
 * Builds a shop catalogue in memory in the constructor, then answers read-only questions about it.
 * Vendors come first, because offers store indices into them. Next each category's bundled
 * products get a spec, a name layout, a price and sellers, drawn from a random stream of that
 * category, and the lookup tables follow. Offers hold epoch 0 prices only: PriceFactor turns an
 * epoch into a factor, VendorRows and LowestPrice apply it, and LowestPrice in turn feeds
 * ListOrder and EntryText.
 */
#include "site/site_catalogue.h"

#include <algorithm>
#include <set>

#include "catalogue/categories.h"
#include "catalogue/entry_layout.h"
#include "catalogue/filter_lists.h"
#include "platform/text/cp949.h"
#include "site/bundled_products.h"
#include "site/site_random.h"

namespace {

// Shops round their prices: to 100 won from ten thousand on, to 10 won from a thousand on.
int RoundPrice(int64_t won) {
  // Adding half a step before the division rounds to the nearest: 12345 becomes 12300 and 12350
  // becomes 12400.
  if (won >= 10000) return static_cast<int>((won + 50) / 100 * 100);
  if (won >= 1000) return static_cast<int>((won + 5) / 10 * 10);
  // Below a thousand the price stays as it is, but zero or less becomes 1 won.
  return static_cast<int>(std::max<int64_t>(1, won));
}

std::string WithoutBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// The blank-free value entries of a category's filter list.
std::set<std::string> FilterValues(int category) {
  std::set<std::string> values;
  const std::vector<std::string>& entries = FilterList(category);
  for (size_t i = 1; i < entries.size(); ++i)
    if (!IsFilterHeading(entries[i])) values.insert(WithoutBlanks(entries[i]));
  return values;
}

// Shops type the same value in more than one way: "HTPC케이스" for "HTPC 케이스", "AMD (소켓AM2)"
// for "AMD(소켓AM2)". The filter ignores blanks, so every way still matches.
std::string VaryBlanks(const std::string& field, CSiteRandom& rng) {
  // One roll decides: below 12 the blanks go, from 24 on the field stays as it is, and the rest
  // gain a blank. A field with no blank to lose also falls through to gaining one.
  int roll = rng.Range(0, 99);
  if (roll < 12 && field.find(' ') != std::string::npos) return WithoutBlanks(field);
  if (roll >= 24) return field;
  size_t paren = field.find('(');
  if (paren != std::string::npos && paren > 0 && field[paren - 1] != ' ')
    return field.substr(0, paren) + " " + field.substr(paren);
  // Else between an ASCII character and a Korean one: after an ASCII byte a lead byte always
  // starts a new character.
  for (size_t i = 1; i < field.size(); ++i) {
    bool prevAscii = static_cast<unsigned char>(field[i - 1]) < 0x80;
    bool curAscii = static_cast<unsigned char>(field[i]) < 0x80;
    if (prevAscii && !curAscii && field[i - 1] != ' ')
      return field.substr(0, i) + " " + field.substr(i);
  }
  // No place inside the field was found, so the blank goes in front, where a comparison without
  // blanks still ignores it.
  return " " + field;
}

std::string SpecText(const std::vector<std::string>& fields, const std::set<std::string>& values,
                     CSiteRandom& rng) {
  std::string spec;
  for (size_t i = 0; i < fields.size(); ++i) {
    std::string field = Cp949(fields[i]);
    // Only a field that equals a filter value once blanks are ignored is varied. One holding a '/'
    // is left alone, as '/' also separates the fields of the spec.
    if (field.find('/') == std::string::npos && values.count(WithoutBlanks(field)))
      field = VaryBlanks(field, rng);
    if (i > 0) spec += '/';
    spec += field;
  }
  return spec;
}

ENameCell PickCell(CSiteRandom& rng) {
  int roll = rng.Range(0, 99);
  if (roll < 12) return ENameCell::kBadgeNote;
  if (roll < 24) return ENameCell::kBadge;
  if (roll < 38) return ENameCell::kLabel;
  if (roll < 94) return ENameCell::kPlain;
  return ENameCell::kYearOnly;
}

// The notes are converted to CP949 once, on the first call, and shared by later calls.
const std::vector<std::string>& Notes() {
  static const std::vector<std::string> notes = [] {
    std::vector<std::string> built;
    for (const char* note : {"사은품 증정 행사 중", "정품 박스 / 국내 정식 수입", "한정 수량 특가",
                             "무상 보증 3년", "리뷰 이벤트 진행 중", "신제품 출시 기념 할인",
                             "당일 발송 가능", "1년 무상 A/S, 택배 수리 가능"})
      built.push_back(Cp949(note));
    return built;
  }();
  return notes;
}

// Vendors 0 to 2 are the big shops, 3 to 10 the middle tier, and all later ones the last.
// ChooseOffers uses the tier both for who sells and for the price level.
int TierOf(int vendor) { return vendor < 3 ? 0 : vendor < 11 ? 1 : 2; }

char Digit(int n) { return static_cast<char>('0' + n % 10); }

// A column of the entry text with `value` right-aligned in its field of `length` bytes at
// `at`; a value too wide for the field leaves it blank.
std::string WithFieldFilled(std::string column, size_t at, size_t length,
                            const std::string& value) {
  // Overwrites bytes without changing the column's size, so later columns keep their offsets. In a
  // field of 6 bytes, "120" lands at `at` + 3.
  if (value.size() <= length) column.replace(at + length - value.size(), value.size(), value);
  return column;
}

}  // namespace

std::string PriceText(int won) {
  std::string digits = std::to_string(won);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where a multiple of three characters remains: 1234567 gets one before the 2 and
    // one before the 5. The check for '-' keeps -123456 from becoming "-,123,456".
    if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') out += ',';
    out += digits[i];
  }
  return out;
}

// The order matters: ChooseOffers reads m_vendors, and BuildCategory writes into an already sized
// m_categoryProducts. The sales are counted last, after BuildCategory may have cleared some
// offers. A product names a vendor at most once, so m_soldBy counts products.
CSiteCatalogue::CSiteCatalogue(unsigned seed) : m_seed(seed) {
  BuildVendors();
  m_categoryProducts.resize(kCategoryCount);
  for (int c = 0; c < kCategoryCount; ++c) BuildCategory(c);
  for (size_t i = 0; i < m_products.size(); ++i)
    m_productByCode[m_products[i].code] = static_cast<int>(i);
  m_soldBy.assign(m_vendors.size(), 0);
  for (const CSiteProduct& product : m_products)
    for (const CSiteOffer& offer : product.offers) ++m_soldBy[static_cast<size_t>(offer.vendor)];
}

void CSiteCatalogue::BuildVendors() {
  m_vendors = MakeSiteVendors();
  for (size_t i = 0; i < m_vendors.size(); ++i)
    m_vendorByCode[m_vendors[i].code] = static_cast<int>(i);
}

void CSiteCatalogue::BuildCategory(int category) {
  // The stream depends on the seed and the category alone, so a change to one category's products
  // does not shift the draws of another.
  CSiteRandom rng(SiteHash(m_seed, 0xCA7A106, static_cast<uint64_t>(category)));
  const std::set<std::string> values = FilterValues(category);
  const std::vector<CBundledProduct> bundled = BundledProducts(category);
  std::vector<int>& indices = m_categoryProducts[static_cast<size_t>(category)];
  std::vector<unsigned> flags;
  for (size_t i = 0; i < bundled.size(); ++i) {
    const CBundledProduct& source = bundled[i];
    CSiteProduct product;
    product.category = category;
    // Each category has room for 10000 codes before it would run into the next: the fifth product
    // of category 3 gets 130005.
    product.code = 100001 + category * 10000 + static_cast<int>(i);
    product.link = "/price_info.php?pcode=" + std::to_string(product.code);
    product.name = Cp949(source.name);
    product.spec = SpecText(source.fields, values, rng);
    // The site opened in 2000: older parts are listed from then on.
    product.year = std::max(2000, source.year);
    product.month = source.year < 2000 ? 1 : source.month;
    product.cell = PickCell(rng);
    product.popularity = source.popularity * 100 + rng.Range(0, 99);
    // The date sits above six digits of code, so it decides first and the code breaks ties: 17 May
    // 2006 with code 130005 gives 20060517130005. It uses the source year, not the one raised to
    // 2000, so older parts keep their order among themselves.
    product.registered =
        (static_cast<int64_t>(source.year) * 10000 + source.month * 100 + rng.Range(1, 28)) *
            1000000 +
        product.code;
    bool fixed = source.flags & kProductFixedPrice;
    int price = fixed ? source.iPrice : RoundPrice(Percent(source.iPrice, rng.Range(94, 106)));
    // Needs product.popularity to be set already, and must run before the next line, where
    // HasVendors reads the offers it adds.
    ChooseOffers(product, price, source.flags, rng);
    product.stablePrice = fixed || !product.HasVendors() || rng.Chance(25);
    product.adVendor = rng.Chance(25) ? rng.Range(3, 10) : -1;
    indices.push_back(static_cast<int>(m_products.size()));
    // Runs parallel to `indices`, so that flags[pick] below belongs to the product at
    // indices[pick].
    flags.push_back(source.flags);
    m_products.push_back(std::move(product));
  }
  if (indices.empty()) return;

  // Every layout of the name cell, and a product not on sale yet, in every category.
  auto randomProduct = [&]() -> CSiteProduct& {
    return m_products[static_cast<size_t>(
        indices[static_cast<size_t>(rng.Range(0, static_cast<int>(indices.size()) - 1))])];
  };
  for (ENameCell cell : {ENameCell::kBadgeNote, ENameCell::kBadge, ENameCell::kLabel,
                         ENameCell::kPlain, ENameCell::kYearOnly}) {
    bool present = std::any_of(indices.begin(), indices.end(), [&](int i) {
      return m_products[static_cast<size_t>(i)].cell == cell;
    });
    for (int tries = 0; !present && tries < 100; ++tries) {
      CSiteProduct& product = randomProduct();
      // Only plain products are converted, so no other special layout loses its example. The limit
      // on tries ends the search in a category with no plain product left.
      if (product.cell != ENameCell::kPlain) continue;
      product.cell = cell;
      present = true;
    }
  }
  bool pending = std::any_of(indices.begin(), indices.end(), [&](int i) {
    return !m_products[static_cast<size_t>(i)].HasVendors();
  });
  for (int tries = 0; !pending && tries < 100; ++tries) {
    size_t pick = static_cast<size_t>(rng.Range(0, static_cast<int>(indices.size()) - 1));
    // Products with a fixed price and best sellers must keep their offers, so another one is
    // drawn.
    if (flags[pick] & (kProductFixedPrice | kProductBestSeller)) continue;
    CSiteProduct& product = m_products[static_cast<size_t>(indices[pick])];
    product.offers.clear();
    product.stablePrice = true;
    pending = true;
  }
  // Runs last because the steps above can still change a cell. Month 0 is what tells EntryText to
  // write the year alone.
  for (int i : indices) {
    CSiteProduct& product = m_products[static_cast<size_t>(i)];
    if (product.cell == ENameCell::kYearOnly) product.month = 0;
    if (product.cell == ENameCell::kBadge || product.cell == ENameCell::kBadgeNote)
      product.note = rng.Pick(Notes());
  }
}

void CSiteCatalogue::ChooseOffers(CSiteProduct& product, int basePrice, unsigned flags,
                                  CSiteRandom& rng) {
  bool fixed = flags & kProductFixedPrice;
  bool bestSeller = flags & kProductBestSeller;
  if (flags & kProductUpcoming) return;
  if (!fixed && !bestSeller && rng.Chance(2)) return;  // price not announced yet
  // Takes off the random last two digits that BuildCategory added, which gives back the source's
  // popularity.
  int popularity = product.popularity / 100;
  int count;
  if (bestSeller) {
    count = rng.Range(1000, 1200);
  } else if (fixed) {
    count = rng.Range(3, 25);
  } else if (popularity >= 55 && rng.Chance(30)) {
    // A popularity of 60 gives between 100 and 340 offers.
    count = rng.Range(100, 100 + popularity * 4);
  } else {
    count = 1 + static_cast<int>(popularity * 0.55 * rng.Unit()) + rng.Range(0, 6);
  }

  // Shops in order of their eagerness: the three big ones first, most of the time.
  std::vector<std::pair<double, int>> keys;
  for (int v = 0; v < kSiteShopCount; ++v) {
    // The tiers overlap in part: keys start at 0, 0.6 and 1.2 and spread over about 1, so a middle
    // shop can pass a big one. The extra 2.0 now and then sends a big shop to the back, where a
    // small count leaves it out.
    double key = TierOf(v) * 0.6 + rng.Unit();
    if (TierOf(v) == 0 && rng.Chance(8)) key += 2.0;
    keys.emplace_back(key, v);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<int> sellers;
  for (int i = 0; i < std::min(count, kSiteShopCount); ++i)
    sellers.push_back(keys[static_cast<size_t>(i)].second);
  // Market sellers join only when every named shop already sells the product: a count of 1100
  // takes the 40 shops and up to 1060 sellers, or as many as there are.
  if (count > kSiteShopCount) {
    std::vector<int> market;
    for (int v = kSiteShopCount; v < static_cast<int>(m_vendors.size()); ++v) market.push_back(v);
    int wanted = std::min<int>(count - kSiteShopCount, static_cast<int>(market.size()));
    // A partial shuffle: place i is filled from the places i and up, so no seller is picked twice
    // and only `wanted` draws are made.
    for (int i = 0; i < wanted; ++i) {
      std::swap(market[static_cast<size_t>(i)],
                market[static_cast<size_t>(rng.Range(i, static_cast<int>(market.size()) - 1))]);
      sellers.push_back(market[static_cast<size_t>(i)]);
    }
  }
  for (int vendor : sellers) {
    CSiteOffer offer;
    offer.vendor = vendor;
    // Each shop has its own price level; the big ones sell a little cheaper.
    int level = static_cast<int>(SiteHash(0x1e7e1, static_cast<uint64_t>(vendor)) % 7) - 2 -
                (TierOf(vendor) == 0 ? 2 : 0);
    // With a base of 50000, level 3 and a draw of 4, the price is 107 percent, 53500. The product
    // is taken in 64 bits because a price above some 21 million won times 100 overflows an int.
    offer.basePrice =
        fixed
            ? basePrice
            : RoundPrice(static_cast<int64_t>(basePrice) * (100 + level + rng.Range(-2, 10)) / 100);
    offer.delivery = rng.Range(0, 2);
    product.offers.push_back(offer);
  }
}

const std::vector<int>& CSiteCatalogue::CategoryProducts(int category) const {
  // Static, so that the reference returned for an unknown category stays valid.
  static const std::vector<int> none;
  if (category < 0 || category >= kCategoryCount) return none;
  return m_categoryProducts[static_cast<size_t>(category)];
}

// Null for an unknown code. The pointer leads into m_products and must not outlive the catalogue.
const CSiteProduct* CSiteCatalogue::FindProduct(int code) const {
  auto it = m_productByCode.find(code);
  return it == m_productByCode.end() ? nullptr : &m_products[static_cast<size_t>(it->second)];
}

// Accepts just the form BuildCategory writes: the prefix, then digits to the end. A further
// parameter behind the code makes it null.
const CSiteProduct* CSiteCatalogue::FindProductByLink(std::string_view link) const {
  const std::string_view prefix = "/price_info.php?pcode=";
  if (link.substr(0, prefix.size()) != prefix) return nullptr;
  std::string_view digits = link.substr(prefix.size());
  // Nine digits at most fit an int, so std::stoi below cannot throw.
  if (digits.empty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return nullptr;
  return FindProduct(std::stoi(std::string(digits)));
}

int CSiteCatalogue::FindVendor(std::string_view code) const {
  auto it = m_vendorByCode.find(code);
  return it == m_vendorByCode.end() ? -1 : it->second;
}

int CSiteCatalogue::ProductsSoldBy(int vendor) const {
  return vendor >= 0 && vendor < static_cast<int>(m_soldBy.size())
             ? m_soldBy[static_cast<size_t>(vendor)]
             : 0;
}

// Walks from epoch 1 on every call, so epochs can be asked for in any order, at a cost that grows
// with the epoch. Steps of 20 and then -10 give 1020 and then 1009, as the division drops the
// fraction.
int CSiteCatalogue::PriceFactor(const CSiteProduct& product, int epoch) const {
  if (product.stablePrice || epoch <= 0) return 1000;
  static const int steps[] = {-30, -20, -10, 10, 20, 30};
  int64_t factor = 1000;
  for (int k = 1; k <= epoch; ++k) {
    int step =
        steps[SiteHash(m_seed, static_cast<uint64_t>(product.code), static_cast<uint64_t>(k)) % 6];
    int64_t next = factor * (1000 + step) / 1000;
    // A step that would leave 500 to 2000 is taken the other way: 505 with -30 would give 489, so
    // it becomes 520.
    if (next < 500 || next > 2000) next = factor * (1000 - step) / 1000;
    factor = next;
  }
  return static_cast<int>(factor);
}

std::vector<CSiteVendorRow> CSiteCatalogue::VendorRows(const CSiteProduct& product,
                                                       int epoch) const {
  int factor = PriceFactor(product, epoch);
  std::vector<CSiteVendorRow> rows;
  rows.reserve(product.offers.size());
  for (const CSiteOffer& offer : product.offers) {
    // An unchanged factor skips RoundPrice, as a fixed price need not be a round one and must stay
    // exact to the won.
    int price = factor == 1000 ? offer.basePrice
                               : RoundPrice(static_cast<int64_t>(offer.basePrice) * factor / 1000);
    rows.push_back({offer.vendor, price, offer.delivery});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const CSiteVendorRow& a, const CSiteVendorRow& b) {
    return a.iPrice != b.iPrice ? a.iPrice < b.iPrice : a.vendor < b.vendor;
  });
  return rows;
}

// Uses the same formula as VendorRows, so the price in the list equals the first row of the
// product page. Change both together.
int CSiteCatalogue::LowestPrice(const CSiteProduct& product, int epoch) const {
  if (!product.HasVendors()) return 0;
  int lowest = 0;
  bool first = true;
  int factor = PriceFactor(product, epoch);
  for (const CSiteOffer& offer : product.offers) {
    int price = factor == 1000 ? offer.basePrice
                               : RoundPrice(static_cast<int64_t>(offer.basePrice) * factor / 1000);
    if (first || price < lowest) lowest = price;
    first = false;
  }
  return lowest;
}

std::vector<int> CSiteCatalogue::ListOrder(int category, int sortItem, bool highFirst,
                                           int epoch) const {
  std::vector<int> order = CategoryProducts(category);
  // Any other sort item leaves the site's own order, and highFirst is then ignored.
  if (sortItem < kSortRegistration || sortItem > kSortPopularity) return order;
  std::map<int, int64_t> keys;
  for (int i : order) {
    const CSiteProduct& p = m_products[static_cast<size_t>(i)];
    int64_t key = sortItem == kSortRegistration  ? p.registered
                  : sortItem == kSortVendorCount ? static_cast<int64_t>(p.offers.size())
                  : sortItem == kSortPrice       ? LowestPrice(p, epoch)
                                                 : p.popularity;
    // Computed once per product, since LowestPrice goes through the epochs and the offers and the
    // sort compares many times.
    keys[i] = key;
  }
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    // Without this check the price 0 of products without vendors would put them first when the
    // cheapest lead.
    if (sortItem == kSortPrice) {
      bool aListed = m_products[static_cast<size_t>(a)].HasVendors();
      bool listed = m_products[static_cast<size_t>(b)].HasVendors();
      if (aListed != listed) return aListed;
    }
    // Strict in both directions, so equal keys keep the site's order either way.
    return highFirst ? keys[a] > keys[b] : keys[a] < keys[b];
  });
  return order;
}

std::string CSiteCatalogue::EntryText(const CSiteProduct& product, int epoch) const {
  const CEntryColumnTexts& columns = EntryColumnTexts();
  std::string text = columns.strDate;
  if (product.month == 0) {  // the year alone: both its last digits
    text[kEntryYearOffset] = Digit(product.year / 10);
    text[kEntryYearOffset + 1] = Digit(product.year);
    text[kEntryMonthOffset] = '0';
    text[kEntryMonthOffset + 1] = '0';
  } else {
    // Only the last digit is written and the tens digit comes from the column text, which works
    // while the years stay within one decade.
    text[kEntryYearOffset + 1] = Digit(product.year);
    text[kEntryMonthOffset] = Digit(product.month / 10);
    text[kEntryMonthOffset + 1] = Digit(product.month);
  }
  if (!product.HasVendors()) return text + columns.noCount + columns.noPrice + product.name;
  // The field offsets count from the start of the entry, so the column's own offset is taken off.
  text += WithFieldFilled(columns.count, kCountFieldOffset - kEntryCountOffset, kCountFieldLength,
                          std::to_string(product.offers.size()));
  std::string price = PriceText(LowestPrice(product, epoch));
  // A price of this width takes a ready column text instead of being written into the field.
  if (price.size() == kTenMillionPriceWidth)
    text += columns.tenMillion;
  else
    text += WithFieldFilled(columns.price, kPriceFieldOffset - kEntryPriceOffset, kPriceFieldLength,
                            price);
  // The name has no fixed length, so it goes behind the columns, whose offsets it cannot shift.
  return text + product.name;
}
