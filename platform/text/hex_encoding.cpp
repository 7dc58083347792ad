#include "platform/text/hex_encoding.h"

std::string HexEncoded(std::string_view bytes, EHexForm form, NeedsEncoding needsEncoding) {
  const bool bAddress = form == EHexForm::kAddress;
  const char* digits = bAddress ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(bAddress ? bytes.size() : bytes.size() * 2);
  for (unsigned char byte : bytes) {
    if (!needsEncoding(byte)) {
      out += static_cast<char>(byte);
      continue;
    }
    if (bAddress) out += '%';
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
  }
  return out;
}

bool IsUnreservedInAddress(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}
