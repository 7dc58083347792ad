// The byte layout of a category's list page, as the list parser reads it and the bundled site
// writes it: two markers, the bytes that end the fields, and fixed distances from one field of a
// product row to the next.
//
// A new field of a row touches three places: its marker, end byte or distance here, its read in
// the list scan (net/product_list_parser.cpp), and the same read in the plain reference the
// tests hold the scan against (tests/support/list_page_reference.h). The bundled site
// (site/site_pages.cpp) checks its rows against the distances here when it is compiled, and
// writes the new field once it should serve it.
#pragma once

#include <cstddef>
#include <string_view>

namespace list_page {

// A row's link follows the link marker, up to a double quote; its spec text starts
// kLinkToSpec bytes behind that quote and ends at the next double quote.
inline constexpr std::string_view kLinkMarker = "f=\".";
inline constexpr char kLinkEnd = '"';
inline constexpr size_t kLinkToSpec = 27;
inline constexpr char kSpecEnd = '"';

// The product name follows the name marker, up to a "<"; the byte kNameToCell bytes behind
// that "<" starts the cell after the name.
inline constexpr std::string_view kNameMarker = "_1\">";
inline constexpr char kNameEnd = '<';
inline constexpr size_t kNameToCell = 24;

// The first byte of a tag: the cell's tags are counted by it, and a date starting with it is a
// date in a tag.
inline constexpr char kTagStart = '<';

// The cell after the name comes in four layouts, told apart by its first byte. An "n" (a "new"
// badge) makes a wide cell when the byte kWideCellProbe bytes on is "/" or "a", a narrow one
// otherwise; a ":" starts a label. The date then stands at the cell's nth "<", a "<" at the
// cell's first byte counting as the first; any other first byte is the date itself.
inline constexpr char kBadgeCellStart = 'n';
inline constexpr char kLabelCellStart = ':';
inline constexpr size_t kWideCellProbe = 120;
inline constexpr std::string_view kWideCellProbeBytes = "/a";
inline constexpr int kWideCellDateTag = 8;
inline constexpr int kNarrowCellDateTag = 5;
inline constexpr int kLabelCellDateTag = 3;

// The date: a tag ("<b>2007</b>. 03") with the year's last digit and the month at fixed
// places, or the year's two digits alone.
inline constexpr size_t kTaggedYearAt = 6;
inline constexpr size_t kTaggedMonthAt = 13;
inline constexpr size_t kTaggedDateLength = 15;
inline constexpr size_t kBareDateLength = 2;

// The vendor count starts kDateToCount bytes behind the date and ends at a "<"; a double quote
// where it would start means no vendor sells the product. The lowest price starts
// kCountToPrice bytes behind the count's "<" and ends at the next "<".
inline constexpr size_t kDateToCount = 21;
inline constexpr char kNoCountMark = '"';
inline constexpr char kCountEnd = '<';
inline constexpr size_t kCountToPrice = 19;
inline constexpr char kPriceEnd = '<';

}  // namespace list_page

namespace list_page {

// A page's document ends with kPageEnd (in any case of letters). A page came whole when one
// stands behind its last record, whatever follows it: servers and ad scripts often append a
// comment or a script after it.
inline constexpr std::string_view kPageEnd = "</html>";

}  // namespace list_page
