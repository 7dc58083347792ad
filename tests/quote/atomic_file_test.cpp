#include "quote/atomic_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "tests/quote/quote_fixture.h"
#include "tests/support/failure_of.h"

using AtomicFile = QuoteStoreTest;

TEST_F(AtomicFile, ReplacesWholeOrLeavesTheOldFile) {
  WriteFileBytes("f.txt", "old contents");
  EXPECT_TRUE(WriteFileReplacing("f.txt", std::string("new\0bytes", 9)));
  EXPECT_EQ(ReadFileBytes("f.txt"), std::string("new\0bytes", 9));
  EXPECT_TRUE(WriteFileReplacing((m_dir / "g.txt").string(), ""));
  EXPECT_TRUE(std::filesystem::exists("g.txt"));
  CResult<void> noFolder = WriteFileReplacing("no-such-dir/f.txt", "x");
  ASSERT_EQ(FailureOf(noFolder), EErrorKind::NotFound);
  EXPECT_EQ(noFolder.Error().code, ENOENT);

  std::filesystem::create_directory("d");
  WriteFileBytes("d/inside", "kept");
  CResult<void> onAFolder = WriteFileReplacing("d", "x");
  ASSERT_EQ(FailureOf(onAFolder), EErrorKind::Io);
  EXPECT_EQ(onAFolder.Error().code, EISDIR);
  EXPECT_EQ(ReadFileBytes("d/inside"), "kept");

  // Nothing but the files themselves is left behind.
  int nFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    (void)entry;
    ++nFiles;
  }
  EXPECT_EQ(nFiles, 3);  // f.txt, g.txt, d
}

TEST_F(AtomicFile, AReadOnlyFolderIsAPermissionFailure) {
  if (geteuid() == 0) GTEST_SKIP() << "a read-only directory does not stop root";
  chmod(".", 0555);
  CResult<void> written = WriteFileReplacing("f.txt", "x");
  chmod(".", 0755);
  ASSERT_EQ(FailureOf(written), EErrorKind::Permission);
  EXPECT_EQ(written.Error().code, EACCES);
  EXPECT_FALSE(std::filesystem::exists("f.txt"));
}
