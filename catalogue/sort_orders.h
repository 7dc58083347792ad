// Sort orders: the entries of the sort combo, the codes sent to the site, and the request path
// of a category's list page.
#pragma once

#include <string>
#include <vector>

constexpr int kSortCodeCount = 8;

// Sort code of combo position n (1..8) is entry n - 1; position 0 sends no sort block.
extern const std::string g_strSortCode[kSortCodeCount];

// The 9 entries of the sort combo (CP949), entry 0 the heading "---정렬 방법------".
const std::vector<std::string>& SortEntries();

// The list page request of a category, "/price_left.html?pc=pc&cate1=" + page code, followed
// by the sort block when sortPosition > 0 (a position beyond the table counts as none).
std::string ListPagePath(int category, int sortPosition);
