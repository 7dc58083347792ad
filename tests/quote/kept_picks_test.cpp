/*
 * Saves the store's picks to a file, reads them back as one text line per category, and checks
 * that damaged copies of that file are refused. A read has three outcomes here: an error, a
 * success without a value when no file exists, and a success holding the lines. The last test
 * needs no store and checks how the default path follows from the environment.
 */
#include "quote/kept_picks.h"

#include <cstdlib>

#include "tests/quote/quote_fixture.h"

using KeptPicks = QuoteStoreTest;

TEST_F(KeptPicks, ComeBackAsTheSavedListsLinesAndReplaceTheLastOnes) {
  const std::string path = (std::filesystem::current_path() / "state/pelk/picks.pelk").string();
  EXPECT_FALSE(ReadKeptPicks(path).Value().has_value()) << "no file: nothing kept, no error";

  Pick(0, EntryText("  123,000", Cp949("인텔 코어2 듀오 E6600")));
  ASSERT_TRUE(WriteKeptPicks(path));  // the folder is made
  Pick(5, EntryText("   41,000", "PSU 400W"));
  ASSERT_TRUE(WriteKeptPicks(path));
  CResult<std::optional<std::vector<std::string>>> kept = ReadKeptPicks(path);
  ASSERT_TRUE(kept && kept.Value());
  const std::vector<std::string>& lines = *kept.Value();
  ASSERT_EQ(lines.size(), static_cast<size_t>(kCategoryCount));
  // The price field keeps its padding blanks, and the date and vendor count that EntryText puts
  // before it are gone.
  EXPECT_EQ(lines[0], "  123,000#" + Cp949("인텔 코어2 듀오 E6600"));
  EXPECT_EQ(lines[5], "   41,000#PSU 400W");
  // A category without a pick still gets a line, so a line's index stays its category.
  EXPECT_EQ(lines[1],
            Cp949("------------------------------비어 있습니다------------------------------"));
}

TEST_F(KeptPicks, ADamagedFileIsAnErrorThatSaysSo) {
  Pick(0, EntryText("  123,000", "CPU"));
  ASSERT_TRUE(WriteKeptPicks("whole.pelk"));
  const std::string whole = ReadFileBytes("whole.pelk");
  const struct {
    const char* what;
    // A std::string with a given length, since the binary case starts with a NUL.
    std::string bytes;
  } cases[] = {
      {"cut short", whole.substr(0, whole.size() / 2)},
      {"without its last line", whole.substr(0, whole.rfind("end"))},
      {"another file's first line", "save.pelk\r\n" + whole.substr(whole.find('\n') + 1)},
      {"a line more", whole + "end\r\n"},
      {"empty", ""},
      {"binary", std::string("\0\xff\xfe\x01", 4)},
      {"too long", whole + std::string(70 * 1024, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes("picks.pelk", c.bytes);
    CResult<std::optional<std::vector<std::string>>> kept = ReadKeptPicks("picks.pelk");
    ASSERT_FALSE(kept);
    EXPECT_NE(kept.Error().reason.find("picks.pelk"), std::string::npos) << kept.Error().reason;
  }
  // The last case's file must go before a directory can take its name.
  std::filesystem::remove("picks.pelk");
  std::filesystem::create_directory("picks.pelk");
  EXPECT_FALSE(ReadKeptPicks("picks.pelk"));
}

TEST(KeptPicksPath, FollowsXdgStateHomeAndElseTheHome) {
  struct CKept {
    const char* name;
    std::optional<std::string> value;
  } kept[] = {{"XDG_STATE_HOME", {}}, {"HOME", {}}};
  // The values are copied, because a later setenv may invalidate what getenv points to.
  for (CKept& variable : kept)
    if (const char* value = std::getenv(variable.name)) variable.value = value;
  setenv("XDG_STATE_HOME", "/tmp/state", 1);
  EXPECT_EQ(KeptPicksPath().Value(), "/tmp/state/pelk/picks.pelk");
  setenv("XDG_STATE_HOME", "relative", 1);  // not absolute: not used
  setenv("HOME", "/home/me", 1);
  EXPECT_EQ(KeptPicksPath().Value(), "/home/me/.local/state/pelk/picks.pelk");
  // XDG_STATE_HOME is still relative here, so no usable folder is left.
  unsetenv("HOME");
  EXPECT_FALSE(KeptPicksPath());
  for (const CKept& variable : kept)
    if (variable.value)
      setenv(variable.name, variable.value->c_str(), 1);
    else
      unsetenv(variable.name);
}
