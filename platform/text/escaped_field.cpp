/*
 * Rewrites a field byte by byte in one pass; the backslash is doubled too, so an escape stays
 * distinct from the same characters in the input.
 */
#include "platform/text/escaped_field.h"

#include "platform/text/hex_encoding.h"

namespace {

// Unsigned, since a negative char such as 0xE9 would count as below 0x20.
bool IsControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

std::string EscapedField(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '\t': escaped += "\\t"; break;
      case '\r': escaped += "\\r"; break;
      case '\n': escaped += "\\n"; break;
      case '\\': escaped += "\\\\"; break;
      default:
        if (IsControlByte(byte))
          escaped += "\\x" + HexEncoded(std::string_view(&ch, 1), EHexForm::kDump, EveryByte);
        else
          escaped += ch;
    }
  }
  return escaped;
}
