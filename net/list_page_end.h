// Whether a page came whole: the parsers read whatever text they are given, so a page that
// stopped in the middle, was cut at the page buffer's limit or holds a NUL (where the parsers
// stop reading) would otherwise pass for a shorter list.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/result/result.h"

// True when the document's end (list_page::kPageEnd, any case) stands behind the last
// `recordMarker` of `page`, whatever follows it; for a page without records, anywhere on it.
bool EndsAfterLastRecord(std::string_view page, std::string_view recordMarker);

// Why `page` (as fetched from `url`, cut at the page limit when `cutAtLimit`) did not come
// whole, or nothing when it did: cut at the limit, a NUL inside, or no document end behind its
// last record (a row's name marker, catalogue/list_page_layout.h). A list page parsed into
// `recordCount` records is also not whole when it holds more products than a row keeps
// (kMaxProducts). A NotWhole error naming the page. An empty page is a list without products.
std::optional<CError> ListNotWhole(std::string_view page, const std::string& url, bool cutAtLimit,
                                   int recordCount);

// The same for a product page, whose records are its vendor rows
// (catalogue/product_page_layout.h). An empty page is a product without vendors.
std::optional<CError> ProductPageNotWhole(std::string_view page, const std::string& url,
                                          bool cutAtLimit);
