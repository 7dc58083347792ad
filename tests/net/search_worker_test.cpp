/*
 * Checks two things the search relies on: the exact bytes of its three status lines, and the rule
 * by which a keyword matches an entry. Both work on CP949 text, so the Korean literals are
 * converted before they are compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/search_worker.h"
#include "platform/text/cp949.h"

TEST(StatusLines, CarryTheirBlanksAndTexts) {
  struct {
    const std::string& line;
    size_t blanks;
    const char* text;
  } cases[] = {
      {FillingStatusLine(), 35, "☆ 검색 .... ☆"},
      {DoneStatusLine(), 35, "★ 검색 완료 ★"},
      {NotFoundStatusLine(), 32, "☆ 찾지 못하였습니다 ☆"},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.text);
    // The blanks are part of the line: the first case is 35 spaces followed by the text.
    EXPECT_EQ(expected.line, std::string(expected.blanks, ' ') + Cp949(expected.text));
  }
}

TEST(KeywordTest, FindsTheKeywordAnywhereIgnoringBlanksAndCase) {
  struct {
    // Entries keep their blanks: "core2" is found in "INTEL CORE 2 QUAD" although a space splits
    // it there.
    std::string entry;
    std::string keyword;  // blank-free, as the worker passes it
    bool matches;
  } cases[] = {
      {"aab", "ab", true},  // a partial match does not hide a later start
      {"abab", "bab", true},
      {"Intel Core2 Duo E6600", "core2", true},
      {"INTEL CORE 2 QUAD", "core2", true},
      {"intel core2", "CORE2", true},
      {"AMD Athlon 64", "core2", false},
      {"anything", "", false},  // an empty keyword finds nothing
      {"short", "shorter", false},
      {"06.11  12    123,000  name", "123,000", true},  // the price column is read too
      {Cp949("삼성전자 SH-S182D"), Cp949("삼성"), true},
      {Cp949("삼성전자"), Cp949("성삼"), false},
      {Cp949("LG전자"), Cp949("lg전"), true},
  };
  for (const auto& c : cases) {
    // Converted to UTF-8 so that a failing case prints readably.
    SCOPED_TRACE(Utf8FromCp949(c.entry) + " / " + Utf8FromCp949(c.keyword));
    EXPECT_EQ(MatchesKeyword(c.entry, c.keyword), c.matches);
  }
}
