/*
 * Builds the request path by handing the hex encoder a byte test, which lets "%" through unmarked.
 */
#include "catalogue/product_page_layout.h"

#include "platform/text/hex_encoding.h"

bool IsUnsafeInAddress(unsigned char byte) {
  return byte <= 0x20 || byte >= 0x7F ||
         std::string_view("\"'<>\\^`{|}").find(byte) != std::string_view::npos;
}

std::string ProductPagePath(const std::string& link) {
  return HexEncoded(link, EHexForm::kAddress, IsUnsafeInAddress);
}
