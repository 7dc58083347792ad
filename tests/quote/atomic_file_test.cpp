/*
 * Checks on a real file system that WriteFileReplacing puts new contents in place or reports a
 * failure and keeps what was there, and that FinalPathOf names the place where a path ends. The
 * tests set up files, links and modes under relative paths, which works because the fixture's
 * m_dir is the current directory. They then read back bytes, modes and folder listings, the
 * listings showing that no temporary file stays. What a mode forbids depends on the user, so some
 * tests branch on root.
 */
#include "quote/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "tests/quote/quote_fixture.h"
#include "tests/support/failure_of.h"

using AtomicFile = QuoteStoreTest;

TEST_F(AtomicFile, ReplacesWholeOrLeavesTheOldFile) {
  WriteFileBytes("f.txt", "old contents");
  // The explicit length of 9 takes in the zero byte, so reading it back shows that the write goes
  // by size and not up to a terminator.
  EXPECT_TRUE(WriteFileReplacing("f.txt", std::string("new\0bytes", 9)));
  EXPECT_EQ(ReadFileBytes("f.txt"), std::string("new\0bytes", 9));
  EXPECT_TRUE(WriteFileReplacing((m_dir / "g.txt").string(), ""));
  EXPECT_TRUE(std::filesystem::exists("g.txt"));
  CResult<void> noFolder = WriteFileReplacing("no-such-dir/f.txt", "x");
  ASSERT_EQ(FailureOf(noFolder), EErrorKind::NotFound);
  EXPECT_EQ(noFolder.Error().code, ENOENT);

  std::filesystem::create_directory("d");
  // A file inside makes the folder's survival visible: the refused write must leave both the
  // folder and its contents.
  WriteFileBytes("d/inside", "kept");
  CResult<void> onAFolder = WriteFileReplacing("d", "x");
  ASSERT_EQ(FailureOf(onAFolder), EErrorKind::Io);
  EXPECT_EQ(onAFolder.Error().code, EISDIR);
  EXPECT_EQ(ReadFileBytes("d/inside"), "kept");

  // Nothing but the files themselves is left behind.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 3);  // f.txt, g.txt, d
}

TEST_F(AtomicFile, AReadOnlyFolderIsAPermissionFailure) {
  if (geteuid() == 0) GTEST_SKIP() << "a read-only directory does not stop root";
  chmod(".", 0555);
  CResult<void> written = WriteFileReplacing("f.txt", "x");
  // The mode goes back before the assertions, because a failing ASSERT_EQ returns at once and
  // would leave the folder read-only.
  chmod(".", 0755);
  ASSERT_EQ(FailureOf(written), EErrorKind::Permission);
  EXPECT_EQ(written.Error().code, EACCES);
  EXPECT_FALSE(std::filesystem::exists("f.txt"));
}

namespace {

// Sorted because directory_iterator gives its entries in no specified order, and the callers
// compare whole lists.
std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST_F(AtomicFile, TheNewFileKeepsTheOldOnesModeAndOwner) {
  WriteFileBytes("f.txt", "old");
  chmod("f.txt", 0600);
  const bool root = geteuid() == 0;
  if (root) {
    // Another owner is set only as root, who alone may give files away; otherwise a new file would
    // have root as its owner anyway and the owner check would prove nothing.
    ASSERT_EQ(chown("f.txt", kNobody, kNobody), 0);
  }
  struct stat before {};
  stat("f.txt", &before);
  ASSERT_TRUE(WriteFileReplacing("f.txt", "new"));
  struct stat after {};
  stat("f.txt", &after);
  EXPECT_EQ(ReadFileBytes("f.txt"), "new");
  // The mask drops the file type and keeps the permission bits with set-user-ID, set-group-ID and
  // sticky.
  EXPECT_EQ(after.st_mode & 07777, 0600u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
}

TEST_F(AtomicFile, ASymbolicLinkIsWrittenThroughAndStays) {
  std::filesystem::create_directory("sub");
  WriteFileBytes("sub/real.txt", "old");
  std::filesystem::create_symlink("sub/real.txt", "link.txt");
  std::filesystem::create_symlink("link.txt", "link-to-link.txt");
  // Its target does not exist yet, so the write has to create the file where the link points and
  // not replace the link.
  std::filesystem::create_symlink("sub/not-yet.txt", "dangling.txt");
  ASSERT_TRUE(WriteFileReplacing("link-to-link.txt", "new"));
  ASSERT_TRUE(WriteFileReplacing("dangling.txt", "made"));
  EXPECT_TRUE(std::filesystem::is_symlink("link.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink("link-to-link.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink("dangling.txt"));
  EXPECT_EQ(ReadFileBytes("sub/real.txt"), "new");
  EXPECT_EQ(ReadFileBytes("sub/not-yet.txt"), "made");
  // The target's folder is listed, not the links' folder, since a leftover temporary file would
  // most likely lie beside the real file.
  EXPECT_EQ(FilesIn("sub"), (std::vector<std::string>{"not-yet.txt", "real.txt"}));
}

// Where a write lands, every link followed, in the folders and the last part alike.
TEST_F(AtomicFile, TheFinalPathFollowsEveryLink) {
  // Made canonical first, since the scratch folder may itself be reached through a link and the
  // expected paths hold none.
  const std::string here = std::filesystem::canonical(".").string();
  std::filesystem::create_directories("real/sub");
  WriteFileBytes("real/sub/f", "x");
  ASSERT_EQ(symlink("real/sub", "dirlink"), 0);
  ASSERT_EQ(symlink("dirlink/f", "chain"), 0);        // a link through a folder's link
  // From real/sub, two steps up is the starting folder, so "dirlink/up" ends at here + "/new", a
  // file that need not exist.
  ASSERT_EQ(symlink("../../new", "real/sub/up"), 0);  // relative to its own folder
  ASSERT_EQ(symlink("/nonexistent-pelk/x", "away"), 0);
  ASSERT_EQ(symlink("loop", "loop"), 0);
  const struct {
    const char* path;
    std::string final;
  } cases[] = {
      {"f", here + "/f"},
      {"./real/../f", here + "/f"},
      {"chain", here + "/real/sub/f"},
      {"dirlink/g", here + "/real/sub/g"},
      {"dirlink/up", here + "/new"},
      {"dirlink", here + "/real/sub"},
      {"real/", here + "/real"},
  };
  for (const auto& c : cases) {
    CResult<std::string> final = FinalPathOf(c.path);
    ASSERT_TRUE(final) << c.path;
    EXPECT_EQ(final.Value(), c.final) << c.path;
  }
  // A missing last part is fine, as "f" above shows, but a missing folder on the way is NotFound.
  EXPECT_EQ(FailureOf(FinalPathOf("away")), EErrorKind::NotFound);
  EXPECT_EQ(FailureOf(FinalPathOf("no-such-dir/f")), EErrorKind::NotFound);
  EXPECT_EQ(FinalPathOf("loop").Error().code, ELOOP);
}

TEST_F(AtomicFile, AFileThatMayNotBeWrittenOrIsNoFileIsKept) {
  WriteFileBytes("read-only.txt", "kept");
  chmod("read-only.txt", 0444);
  EXPECT_EQ(FailureOf(WriteFileReplacing("read-only.txt", "x")), EErrorKind::Permission);
  EXPECT_EQ(ReadFileBytes("read-only.txt"), "kept");

  // The link ends at a device, not a regular file, so the write must fail and the device node must
  // still be one afterwards.
  std::filesystem::create_symlink("/dev/null", "device.txt");
  EXPECT_EQ(FailureOf(WriteFileReplacing("device.txt", "x")), EErrorKind::Io);
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_EQ(FilesIn("."), (std::vector<std::string>{"device.txt", "read-only.txt"}));
}

TEST_F(AtomicFile, WhereTheFolderTakesNoNewFileAWritableFileIsWrittenInPlace) {
  WriteFileBytes("f.txt", "the old contents");
  WriteFileBytes("kept.txt", "kept");
  if (geteuid() == 0) {
    // Root hands both files to kNobody, so that the write below can be tried by a user whom the
    // modes do bind.
    ASSERT_EQ(chown("f.txt", kNobody, kNobody), 0);
    ASSERT_EQ(chown("kept.txt", kNobody, kNobody), 0);
  }
  chmod("kept.txt", 0444);
  chmod(".", 0555);
  EXPECT_TRUE(AsBoundUser([] {
    // The && chain folds three outcomes into one bool and stops at the first that is wrong: f.txt
    // is writable and takes the new contents, kept.txt is refused by its own mode 0444, and
    // new.txt would need a new entry in a folder of mode 0555.
    return WriteFileReplacing("f.txt", "new") &&
           FailureOf(WriteFileReplacing("kept.txt", "x")) == EErrorKind::Permission &&
           FailureOf(WriteFileReplacing("new.txt", "x")) == EErrorKind::Permission;
  }));
  // Writable again before the checks, so that the folder can be cleaned up whatever they find.
  chmod(".", 0755);
  EXPECT_EQ(ReadFileBytes("f.txt"), "new");
  EXPECT_EQ(ReadFileBytes("kept.txt"), "kept");
  EXPECT_EQ(FilesIn("."), (std::vector<std::string>{"f.txt", "kept.txt"}));
}

// A write killed halfway leaves its temporary file; the next write of that file removes it when
// its process is gone or it is over an hour old, and leaves every other file alone.
TEST_F(AtomicFile, TheNextWriteRemovesTheTemporaryFilesOfWritesThatWereKilled) {
  // The child exits at once and is reaped by waitpid, which leaves an id that belongs to no
  // running process. Without the wait it would remain as a zombie, and its id would still count as
  // taken.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  int status = 0;
  ASSERT_EQ(waitpid(gone, &status, 0), gone);
  const std::string deadPid = std::to_string(gone);
  // The parent is a process other than this one that is still running, so its id stands for a
  // writer at work elsewhere.
  const std::string livePid = std::to_string(getppid());
  struct {
    std::string name;
    bool removed;
  } files[] = {
      {".save.pelk.tmp-" + deadPid + "-0", true},   {".save.pelk.tmp-" + deadPid + "-17", true},
      {".save.pelk.tmp-" + livePid + "-1", false},   // a write under way elsewhere
      {".save.pelk.tmp-" + livePid + "-2", true},    // ... over an hour old
      {".save.pelk.tmp-" + deadPid + "-1x", false},  // not of our naming
      {"save.pelk.tmp-" + deadPid + "-1", false},   {".other.pelk.tmp-" + deadPid + "-1", false},
      {".save.pelk.tmp-" + deadPid, false},
  };
  for (const auto& file : files) WriteFileBytes(file.name, "partial");
  const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(61);
  // Index 3 is the live process's "-2" file, so the order of the table matters here. At 61 minutes
  // it is just past the hour, while the "-1" file of the same process is fresh and stays.
  std::filesystem::last_write_time(files[3].name, anHourAgo);
  WriteFileBytes("save.pelk", "old");

  ASSERT_TRUE(WriteFileReplacing("save.pelk", "new"));
  EXPECT_EQ(ReadFileBytes("save.pelk"), "new");
  for (const auto& file : files)
    EXPECT_EQ(std::filesystem::exists(file.name), !file.removed) << file.name;
}
