/*
 * Checks HexEncoded in its two forms, and PercentDecoded as the way back from the address form.
 * The caller's predicate chooses which bytes are encoded, and the form chooses how they are
 * written, so the same five bytes give "%00%7F%80%B3%FF" or "007f80b3ff".
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/hex_encoding.h"

namespace {
bool NotUnreserved(unsigned char byte) { return !IsUnreservedInAddress(byte); }
}  // namespace

TEST(HexEncoding, AddressesTakePercentAndUpperCaseDumpsBareLowerCaseDigits) {
  struct Case {
    std::string bytes;
    EHexForm form;
    NeedsEncoding needsEncoding;
    std::string expected;
  } cases[] = {
      {"", EHexForm::kAddress, NotUnreserved, ""},
      {"Az09-._~", EHexForm::kAddress, NotUnreserved, "Az09-._~"},
      {"a b&c=%/^", EHexForm::kAddress, NotUnreserved, "a%20b%26c%3D%25%2F%5E"},
      {std::string("\x00\x7F\x80\xB3\xFF", 5), EHexForm::kAddress, NotUnreserved,
       "%00%7F%80%B3%FF"},
      {std::string("\x00\x7F\x80\xB3\xFF", 5), EHexForm::kDump, EveryByte, "007f80b3ff"},
      {"Az ^", EHexForm::kDump, EveryByte, "417a205e"},
      {"", EHexForm::kDump, EveryByte, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(HexEncoded(c.bytes, c.form, c.needsEncoding), c.expected);
  }
}

TEST(PercentDecoded, ReadsBackTheAddressForm) {
  // The length of 7 counts the two bytes above 0x7F as one each.
  const std::string bytes("a b\xb0\xa1%+", 7);
  EXPECT_EQ(PercentDecoded(HexEncoded(bytes, EHexForm::kAddress,
                                      [](unsigned char c) { return !IsUnreservedInAddress(c); })),
            bytes);
  EXPECT_EQ(PercentDecoded("%zz%4"), "%zz%4");  // no two hex digits: as it is
  // With the second argument true a bare plus reads as a space, while %2b still gives a plus.
  EXPECT_EQ(PercentDecoded("a+b%2b", true), "a b+");
}
