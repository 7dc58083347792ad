/*
 * Runs EscapedField over a table of texts and compares each result with the exact escaped form,
 * printing that form on a mismatch.
 */
#include "platform/text/escaped_field.h"

#include <gtest/gtest.h>

#include <string>

TEST(EscapedField, WritesEveryControlByteAndTheBackslashAsAnEscape) {
  // std::string with a length of 8 lets one case begin with a zero byte.
  struct {
    std::string text, escaped;
  } cases[] = {
      {"plain text", "plain text"},
      {"a\tb", "a\\tb"},
      {"line\r\nend", "line\\r\\nend"},
      {"back\\slash", "back\\\\slash"},
      {std::string("\0\x01\x1b[2J\x1f\x7f", 8), "\\x00\\x01\\x1b[2J\\x1f\\x7f"},
      {"\xea\xb0\x80\xef\xbf\xbd", "\xea\xb0\x80\xef\xbf\xbd"},  // UTF-8 stays as it is
      {"", ""},
  };
  for (const auto& each : cases) EXPECT_EQ(EscapedField(each.text), each.escaped) << each.escaped;
}
