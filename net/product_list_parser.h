// The product list page parser: turns a category's list page into product records by the
// site's fixed byte markers and offsets.
#pragma once

#include <cstddef>
#include <string>

// Scans the NUL-terminated page and fills links[i], entries[i] and specs[i] (arrays of
// kMaxProducts) for the records i = 0 .. result - 1, in page order. Slots from the result on
// keep what they held, except specs[0], which becomes "32비트" before the scan.
int ParseProductList(const char* page, std::string* links, std::string* entries,
                     std::string* specs);

// The same scan, also telling which slots it wrote a link and spec into: linkRead[i] (an array
// of kMaxProducts) is true for a slot whose record met a link marker, false for one that keeps
// its earlier link and spec, for every slot i from 0 to the result (the slot just past the last
// record included, which a link marker after the last record writes). The slots beyond are left
// as they were. specs[0] is set to "32비트" before the scan whatever linkRead[0] says.
int ParseProductList(const char* page, std::string* links, std::string* entries, std::string* specs,
                     bool* linkRead);

// The same scan of a page of `length` bytes that page[length] follows as a NUL, as a fetch
// hands it over: the page still ends at its first NUL.
int ParseProductList(const char* page, size_t length, std::string* links, std::string* entries,
                     std::string* specs, bool* linkRead);

// The same, also giving pagePrices[i] (an array of kMaxProducts) for every record: the price
// the page writes for it when that price is too wide for the entry's price column (which then
// reads "천만원 대" or is blank), its commas dropped; 0 for any other record, and for a price
// of other bytes than digits and commas or past an int.
int ParseProductList(const char* page, size_t length, std::string* links, std::string* entries,
                     std::string* specs, bool* linkRead, int* pagePrices);
