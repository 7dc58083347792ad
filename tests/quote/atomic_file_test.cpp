#include "quote/atomic_file.h"
#include "tests/quote/quote_fixture.h"

using AtomicFile = QuoteStoreTest;

TEST_F(AtomicFile, ReplacesWholeOrLeavesTheOldFile) {
  WriteFileBytes("f.txt", "old contents");
  EXPECT_TRUE(WriteFileReplacing("f.txt", std::string("new\0bytes", 9)));
  EXPECT_EQ(ReadFileBytes("f.txt"), std::string("new\0bytes", 9));
  EXPECT_TRUE(WriteFileReplacing((m_dir / "g.txt").string(), ""));
  EXPECT_TRUE(std::filesystem::exists("g.txt"));
  EXPECT_FALSE(WriteFileReplacing("no-such-dir/f.txt", "x"));

  std::filesystem::create_directory("d");
  WriteFileBytes("d/inside", "kept");
  EXPECT_FALSE(WriteFileReplacing("d", "x"));
  EXPECT_EQ(ReadFileBytes("d/inside"), "kept");

  // Nothing but the files themselves is left behind.
  int nFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    (void)entry;
    ++nFiles;
  }
  EXPECT_EQ(nFiles, 3);  // f.txt, g.txt, d
}
