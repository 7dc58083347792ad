// Whether a list page came to its end: the parser reads whatever text it is given, so a page
// that stopped in the middle, or one that was cut at the page buffer's limit, would otherwise
// pass for a shorter list.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/result/result.h"

// True when `page` ends as a whole list page does (catalogue/list_page_layout.h).
bool EndsAsWholeListPage(std::string_view page);

// Why the list of `page` (as fetched from `url`, cut at the page limit when `bCutAtLimit`, and
// parsed into `nRecords` records) is not the whole list, or nothing when it is: the page
// stopped before its end, was cut at the limit, or holds more products than a row keeps
// (kMaxProducts). A CutShort error naming the page. An empty page is a list without products.
std::optional<CError> ListNotWhole(std::string_view page, const std::string& url,
                                   bool bCutAtLimit, int nRecords);
