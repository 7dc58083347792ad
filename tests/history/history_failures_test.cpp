// What the price history file survives: files that are not ours, damage, a file it may not
// write, a full disk, a lock held by another program, two programs at once, and a kill in the
// middle of a run.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "history/history_schema.h"
#include "tests/history/history_fixture.h"
#include "tests/support/bound_user.h"
#include "tests/support/failure_of.h"

namespace {

CObservedRun RunOf(std::int64_t time, int products, int price, const std::string& prefix = "/p") {
  CObservedRun run{time, {}};
  for (int i = 0; i < products; ++i)
    run.products.push_back(Product(prefix + std::to_string(i), price + i));
  return run;
}

// Waits for a child and tells whether it exited with status 0.
bool ChildSucceeded(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Files of others are refused, and stay byte for byte as they were.
TEST_F(HistoryTest, RefusesAndKeepsFilesThatAreNotItsOwn) {
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const std::string version = std::to_string(kHistorySchemaVersion + 1);
  const Case cases[] = {
      {"text", [&] { WriteFile("my notes\n"); }},
      {"another program's database",
       [&] { ExecuteRaw("CREATE TABLE mine(x); INSERT INTO mine VALUES(1);"); }},
      {"a newer schema",
       [&] {
         ExecuteRaw(std::string(kHistorySchemaV2) +
                    "PRAGMA application_id = " + std::to_string(kHistoryApplicationId) +
                    "; PRAGMA user_version = " + version + ";");
       }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(m_path);
    c.make();
    const std::string before = FileBytes();
    auto opened = CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadWrite);
    EXPECT_FALSE(opened) << c.what;
    if (!opened) {
      EXPECT_NE(opened.Error().reason.find(m_path), std::string::npos) << opened.Error().reason;
    }
    EXPECT_EQ(FileBytes(), before) << c.what;
  }
}

TEST_F(HistoryTest, ADamagedFileFailsWithoutBeingReplaced) {
  {
    auto history = OpenOrFail();
    ASSERT_TRUE(history);
    ASSERT_TRUE(history->Record(RunOf(100, 300, 1000)));
  }
  std::string bytes = FileBytes();
  ASSERT_GT(bytes.size(), 8192u);
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = '\xa5';  // every page past the first
  WriteFile(bytes);
  auto opened = CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadWrite);
  const bool failed =
      !opened || !opened.Value()->Record(RunOf(200, 300, 900)) || !opened.Value()->History("/p1");
  EXPECT_TRUE(failed);
  opened = CError{EErrorKind::Io, ""};
  EXPECT_EQ(FileBytes().size(), bytes.size());
}

TEST_F(HistoryTest, AFileItMayNotWriteIsRefusedButCanBeRead) {
  {
    auto history = OpenOrFail();
    ASSERT_TRUE(history);
    ASSERT_TRUE(history->Record(RunOf(100, 3, 1000)));
  }
  // The folder stays writable (the user's own); the file is not.
  std::filesystem::permissions(m_dir, std::filesystem::perms::all);
  std::filesystem::permissions(
      m_path, std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
  EXPECT_TRUE(AsBoundUser([this] {
    auto written = CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadWrite);
    if (written || written.Error().kind != EErrorKind::Permission) return false;
    auto read = CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadOnly);
    return read && read.Value()->History("/p0").Ok();
  }));
}

// The disk fills in the middle of a run: the run fails whole, and the file keeps the runs before.
TEST_F(HistoryTest, AFullDiskLosesTheRunAndNothingElse) {
  {
    auto history = OpenOrFail();
    ASSERT_TRUE(history);
    ASSERT_TRUE(history->Record(RunOf(100, 10, 1000)));
  }
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};  // a file may grow to 64 KiB, no further
    auto history = CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadWrite);
    const bool failed = setrlimit(RLIMIT_FSIZE, &limit) == 0 && history &&
                        !history.Value()->Record(RunOf(200, 5000, 900, "/big"));
    _exit(failed ? 0 : 1);
  }
  ASSERT_TRUE(ChildSucceeded(pid));
  auto history = OpenOrFail();
  ASSERT_TRUE(history);
  EXPECT_EQ(history->History("/p3").Value()->changes.size(), 1u);
  EXPECT_FALSE(history->History("/big0").Value());
  EXPECT_TRUE(history->Record(RunOf(300, 10, 800)));
}

TEST_F(HistoryTest, ALockHeldByAnotherProgramFailsAfterTheBusyTimeout) {
  ASSERT_TRUE(OpenOrFail());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(m_path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  auto opened = CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadWrite, 50);
  EXPECT_TRUE(!opened || !opened.Value()->Record(RunOf(100, 3, 1000)));
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  opened = CError{EErrorKind::Io, ""};
  auto history = OpenOrFail();
  ASSERT_TRUE(history);
  EXPECT_TRUE(history->Record(RunOf(200, 3, 1000)));
}

// Two programs record at once, each its own runs: all of both are stored.
TEST_F(HistoryTest, TwoProgramsRecordingAtOnceAreBothStored) {
  ASSERT_TRUE(OpenOrFail());
  constexpr int kRuns = 40;
  pid_t children[2];
  for (int k = 0; k < 2; ++k) {
    children[k] = fork();
    if (children[k] == 0) {
      auto history = CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadWrite);
      bool ok = history.Ok();
      for (int run = 0; ok && run < kRuns; ++run)
        ok = history.Value()
                 ->Record(RunOf(100 + run, 50, 1000 + run, "/child" + std::to_string(k) + "-"))
                 .Ok();
      _exit(ok ? 0 : 1);
    }
  }
  EXPECT_TRUE(ChildSucceeded(children[0]));
  EXPECT_TRUE(ChildSucceeded(children[1]));
  auto history = OpenOrFail();
  ASSERT_TRUE(history);
  EXPECT_EQ(history->CountProducts().Value(), 100);
  EXPECT_EQ(history->CountChanges().Value(), 2 * 50 * kRuns);
}

// A program killed in the middle of storing a run: that run is gone, the runs before it are
// there, and the file opens and records as before.
TEST_F(HistoryTest, AKillInTheMiddleOfARunLosesThatRunAlone) {
  {
    auto history = OpenOrFail();
    ASSERT_TRUE(history);
    ASSERT_TRUE(history->Record(RunOf(100, 20, 1000)));
  }
  int midRun[2], never[2];
  ASSERT_EQ(pipe(midRun), 0);
  ASSERT_EQ(pipe(never), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(midRun[0]);
    close(never[1]);
    auto history = CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadWrite);
    int stored = 0;
    if (history)
      (void)history.Value()->Record(RunOf(200, 20000, 900), [&] {
        if (++stored != 15000) return;
        (void)!write(midRun[1], "x", 1);
        char c;
        (void)!read(never[0], &c, 1);  // waits here for the kill
      });
    _exit(1);
  }
  close(midRun[1]);
  close(never[0]);
  char c = 0;
  ASSERT_EQ(read(midRun[0], &c, 1), 1);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(midRun[0]);
  close(never[1]);
  ASSERT_TRUE(WIFSIGNALED(status));

  auto history = OpenOrFail();
  ASSERT_TRUE(history);
  EXPECT_EQ(history->CountChanges().Value(), 20);
  EXPECT_EQ(history->History("/p5").Value()->changes.back().price, 1005);
  EXPECT_TRUE(history->Record(RunOf(300, 20, 800)));
  EXPECT_EQ(history->CountChanges().Value(), 40);
}
