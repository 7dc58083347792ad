// The product list page parser: turns a category's list page into product records by the
// site's fixed byte markers and offsets.
#pragma once

#include <string>

// Scans the NUL-terminated page and fills links[i], entries[i] and specs[i] (arrays of
// kMaxProducts) for the records i = 0 .. result - 1, in page order. Slots from the result on
// keep what they held, except specs[0], which becomes "32비트" before the scan.
int ParseProductList(const char* page, std::string* links, std::string* entries,
                     std::string* specs);
