#include <gtest/gtest.h>

#include "platform/text/cp949.h"

TEST(Cp949, KoreanTextRoundTripsThroughItsTwoByteForm) {
  std::string cp949 = Cp949FromUtf8("년월 합계");
  EXPECT_EQ(cp949, "\xB3\xE2\xBF\xF9 \xC7\xD5\xB0\xE8");
  EXPECT_EQ(Utf8FromCp949(cp949), "년월 합계");
}

TEST(Cp949, SymbolsOfTheInterfaceHaveTheirTwoByteForms) {
  EXPECT_EQ(Cp949("★☆▲▼┌─┐"), "\xA1\xDA\xA1\xD9\xA1\xE3\xA1\xE5\xA6\xA3\xA6\xA1\xA6\xA4");
  EXPECT_EQ(Cp949("DVD±RW"), "DVD\xA1\xBERW");
}

TEST(Cp949, UndecodableBytesShowAsReplacementCharactersAndDecodingGoesOn) {
  // 0xFF is never a CP949 byte; a lead byte at the very end has no trail byte.
  EXPECT_EQ(Utf8FromCp949("a\xFF"
                          "b\xB3"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_EQ(Utf8FromCp949(std::string("x\0y", 3)), std::string("x\0y", 3));
}

TEST(Cp949, CharactersWithoutACp949FormBecomeQuestionMarks) {
  EXPECT_EQ(Cp949FromUtf8("a\xF0\x9F\x98\x80"
                          "b"),
            "a?b");  // an emoji
}
