// A product page: the path it is asked for by, from the browser and by the vendor comparison
// alike, and the byte layout of its vendor rows, as the vendor page parser reads it and the
// bundled site writes it: two markers and one fixed distance.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The link of a product as its page is asked for: its unsafe bytes percent-encoded.
std::string ProductPagePath(const std::string& link);

// Bytes that never stand raw in an address: blanks, quotes, control bytes, bytes from 0x80, and
// < > \ ^ ` { | }.
bool IsUnsafeInAddress(unsigned char byte);

namespace product_page {

// A vendor's code follows the code marker (the end of the link to its information page), up
// to a single quote.
inline constexpr std::string_view kCodeMarker = "cmpny_c=";

// The vendor's name follows the name marker, up to a "<". A name cell that holds a link
// instead ("<a ...", its "a" one byte behind the marker) is an advertisement and names no
// vendor. The price starts kNameToPrice bytes behind the name's "<" and ends at the next "<".
inline constexpr std::string_view kNameMarker = "80'>";
inline constexpr char kLinkInNameCell = 'a';
inline constexpr size_t kNameToPrice = 63;

}  // namespace product_page
