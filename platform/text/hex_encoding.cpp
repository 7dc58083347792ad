/*
 * Each direction is a single pass that reports no errors: the caller's predicate picks the bytes
 * to encode, and malformed escapes are copied through.
 */
#include "platform/text/hex_encoding.h"

std::string HexEncoded(std::string_view bytes, EHexForm form, NeedsEncoding needsEncoding) {
  const bool address = form == EHexForm::kAddress;
  const char* digits = address ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(address ? bytes.size() : bytes.size() * 2);
  for (unsigned char byte : bytes) {
    if (!needsEncoding(byte)) {
      out += static_cast<char>(byte);
      continue;
    }
    // Unless needsEncoding picks '%' itself, a raw one may later decode as an escape.
    if (address) out += '%';
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
  }
  return out;
}

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string PercentDecoded(std::string_view text, bool plusIsBlank) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape may end the text: for "%41", 0 + 2 < 3.
    int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
    int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
    if (text[i] == '%' && high >= 0 && low >= 0) {
      out += static_cast<char>(high * 16 + low);
      // Decoded bytes are not decoded again: "%2541" gives "%41", not "A".
      i += 2;
    } else {
      out += plusIsBlank && text[i] == '+' ? ' ' : text[i];
    }
  }
  return out;
}

// Bytes from 0x80 up are outside every range, whatever the locale.
bool IsUnreservedInAddress(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}
