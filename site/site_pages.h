// The pages of the bundled site, as CP949 HTML. The list and product pages keep the byte
// layout the program's parsers read: fixed markers and fixed distances between fields.
#pragma once

#include <string>

#include "site/site_catalogue.h"

// The charset the pages and their Content-Type declare. Browsers decode this label as code
// page 949 (the web's "EUC-KR" decoder is CP949), and every text of the catalogue also lies in
// plain EUC-KR, so strict decoders read the pages too.
constexpr const char* kSiteCharset = "EUC-KR";

// A category's list page in the given order; category -1 (an unknown page code) gives a page
// with no products. `rowPadding` blanks are added inside every row (for oversized pages).
std::string ListPage(const CSiteCatalogue& catalogue, int category, int sortItem, bool highFirst,
                     int epoch, size_t rowPadding = 0);

// A list page of `count` rows made from the category's products, repeated under numbered
// names once they run out (for a category larger than the program keeps).
std::string LongListPage(const CSiteCatalogue& catalogue, int category, int epoch, int count);

// The site's front page: links to the list pages of every category.
std::string IndexPage(const CSiteCatalogue& catalogue);

std::string ProductPage(const CSiteCatalogue& catalogue, const CSiteProduct& product, int epoch);
std::string VendorPage(const CSiteCatalogue& catalogue, int vendor);
std::string NotFoundPage();
