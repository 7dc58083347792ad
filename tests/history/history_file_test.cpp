// The history file at rest and in the hands of others: one file, readable where it may not be
// written, an older file left in write-ahead mode upgraded, another program's file untouched,
// runs that commit late, and the packed bytes.
#include <sys/stat.h>

#include <vector>

#include "history/history_packing.h"
#include "history/history_recorder.h"
#include "history/history_schema.h"
#include "tests/history/history_fixture.h"
#include "tests/support/bound_user.h"

namespace {

using Row =
    std::tuple<std::int64_t, std::int64_t, int, bool>;  // first, last seen, price, after a gap

std::vector<Row> Rows(const CProductHistory& history) {
  std::vector<Row> rows;
  for (const CPriceChange& c : history.changes)
    rows.emplace_back(c.firstSeen, c.lastSeen, c.price, c.afterGap);
  return rows;
}

// A connection of SQLite's own in write-ahead mode whose log is left as it is when it closes,
// as a program killed before it could close would leave it.
sqlite3* OpenKeepingTheLog(const std::string& path) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  int keep = 1;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  return db;
}

}  // namespace

class HistoryFileTest : public HistoryTest {
 protected:
  std::vector<std::string> FilesBeside() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Bytes(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// A product listed every day, then missing from its whole list (not listed, or listed without
// a price), then back at its old price: two stretches, each from its first to its last sighting.
TEST_F(HistoryFileTest, KeepsWhenAProductWasLastSeenAndWhenItWasMissing) {
  auto history = OpenOrFail();
  ASSERT_TRUE(history);
  const int kMemory = 3, kCase = 7;
  auto day = [&](std::int64_t time, std::vector<CObservedProduct> listed) {
    ASSERT_TRUE(history->Record({time, std::move(listed), {kMemory}}));
  };
  day(100, {Product("/p", 1000), Product("/case", 50, 1, kCase)});
  day(200, {Product("/p", 1000)});  // the case's category was not read: it is not missing
  day(300, {Product("/p", 1000)});
  day(400, {});
  day(500, {Product("/p", 0)});  // listed without a price
  day(600, {Product("/p", 1000)});
  day(700, {Product("/p", 900)});
  day(800, {});
  auto p = history->History("/p");
  ASSERT_TRUE(p && p.Value());
  EXPECT_EQ(
      Rows(*p.Value()),
      (std::vector<Row>{{100, 300, 1000, false}, {600, 600, 1000, true}, {700, 700, 900, false}}));
  EXPECT_EQ(p.Value()->missingSince, 800);
  auto missingCase = history->History("/case");
  ASSERT_TRUE(missingCase && missingCase.Value());
  EXPECT_EQ(Rows(*missingCase.Value()), (std::vector<Row>{{100, 100, 50, false}}));
  EXPECT_FALSE(missingCase.Value()->missingSince);
}

// Two runs overlap: the one that began later commits first. Each keeps what it saw, in the
// order the runs began.
TEST_F(HistoryFileTest, ARunThatCommitsLateKeepsWhatItSawInItsPlace) {
  auto first = OpenOrFail();
  auto second = OpenOrFail();
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->Record({100, {Product("/p", 1000)}, {3}}));
  ASSERT_TRUE(second->Record({300, {Product("/p", 1200)}, {3}}));
  ASSERT_TRUE(first->Record({200, {Product("/p", 1100), Product("/q", 70, 2, 4)}, {3, 4}}));
  auto p = first->History("/p");
  ASSERT_TRUE(p && p.Value());
  EXPECT_EQ(Rows(*p.Value()),
            (std::vector<Row>{
                {100, 100, 1000, false}, {200, 200, 1100, false}, {300, 300, 1200, false}}));
  EXPECT_TRUE(first->History("/q").Value());
  EXPECT_EQ(first->LatestTime(), 300);
}

// Clocks that step back or forth: each run keeps the time its clock gave. A run found ahead of
// the clock of a run that ends after it takes that run's time for its place, just before it;
// the runs after keep theirs.
TEST_F(HistoryFileTest, AClockThatStepsBackOrForthMovesNoLaterRun) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> times;  // of runs at prices 500, 400, 300, ... ending at those times
    std::vector<Row> stored;
  };
  const Case cases[] = {
      {"back",
       {5000, 1000, 2000},
       {{1000, 1000, 500, false}, {1000, 1000, 400, false}, {2000, 2000, 300, false}}},
      {"far ahead, then back",
       {1000, 900000, 2000, 3000},
       {{1000, 1000, 500, false},
        {2000, 2000, 400, false},
        {2000, 2000, 300, false},
        {3000, 3000, 200, false}}},
      {"forward",
       {1000, 1500, 2000},
       {{1000, 1000, 500, false}, {1500, 1500, 400, false}, {2000, 2000, 300, false}}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(m_path);
    std::int64_t now = 0;
    {
      CHistoryRecorder recorder(m_path, [&now] { return now; });
      for (size_t i = 0; i < c.times.size(); ++i) {
        now = c.times[i];
        recorder.Submit({recorder.Now(), {Product("/p", 500 - 100 * static_cast<int>(i))}});
        recorder.Flush();
      }
    }
    auto p = OpenOrFail()->History("/p");
    ASSERT_TRUE(p && p.Value()) << c.what;
    EXPECT_EQ(Rows(*p.Value()), c.stored) << c.what;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT time FROM runs ORDER BY id", -1, &statement, nullptr);
    std::vector<std::int64_t> times;
    while (sqlite3_step(statement) == SQLITE_ROW)
      times.push_back(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    EXPECT_EQ(times, c.times) << c.what << ": the times as the clocks gave them";
  }
}

// Writers and readers, one after another and at once: when all have closed, the history is the
// one file.
TEST_F(HistoryFileTest, TheFileAtRestIsOneFile) {
  {
    auto writer = OpenOrFail();
    ASSERT_TRUE(writer && writer->Record({100, {Product("/p", 1000)}}));
    auto reader = OpenOrFail(CPriceHistory::EAccess::ReadOnly);
    ASSERT_TRUE(reader && reader->History("/p").Value());
    ASSERT_TRUE(writer->Record({200, {Product("/p", 900)}}));
    EXPECT_EQ(reader->History("/p").Value()->changes.size(), 2u);
  }
  EXPECT_EQ(FilesBeside(), std::vector<std::string>{"prices.sqlite3"});
  {
    CHistoryRecorder recorder(m_path);
    recorder.Submit({300, {Product("/p", 800)}});
    recorder.Flush();
    EXPECT_TRUE(recorder.History("/p").Value());
  }
  EXPECT_EQ(FilesBeside(), std::vector<std::string>{"prices.sqlite3"});
}

// A file of the previous layout whose last runs are still in its write-ahead log, with an index
// of that log that a read of the read-only file left read-only: it opens, is upgraded whole, and
// is one file again.
TEST_F(HistoryFileTest, UpgradesAnEarlierFileLeftWithItsLogAndAReadOnlyIndex) {
  std::filesystem::permissions(m_dir, std::filesystem::perms::all);
  EXPECT_TRUE(AsBoundUser([this] {  // the files are the user's own
    sqlite3* db = OpenKeepingTheLog(m_path);
    const std::string older =
        std::string(kHistorySchemaV2) +
        "PRAGMA application_id = " + std::to_string(kHistoryApplicationId) +
        "; PRAGMA user_version = 2;"
        "INSERT INTO products VALUES (1, '/a', 3, 'memory', 900, 5, 300, 500);"
        "INSERT INTO changes VALUES (1, 100, 200, 1000, 5);";
    const bool made = sqlite3_exec(db, older.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!made || !std::filesystem::exists(m_path + "-wal")) return false;
    std::filesystem::permissions(m_path + "-shm", std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::group_read |
                                                      std::filesystem::perms::others_read);
    auto history = CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadWrite);
    if (!history) {
      ADD_FAILURE() << history.Error().reason;
      return false;
    }
    if (!history.Value()->Record({600, {Product("/a", 800)}})) return false;
    auto a = history.Value()->History("/a");
    return a && a.Value() &&
           Rows(*a.Value()) == std::vector<Row>{{100, 200, 1000, false},
                                                {300, 500, 900, false},
                                                {600, 600, 800, false}};
  }));
  EXPECT_EQ(FilesBeside(), std::vector<std::string>{"prices.sqlite3"});
}

// Read where nothing may be written: a read-only folder, a read-only file. Nothing is made
// beside the file.
TEST_F(HistoryFileTest, ReadsWhereItMayNotWrite) {
  {
    auto history = OpenOrFail();
    ASSERT_TRUE(history && history->Record({100, {Product("/p", 1000)}}));
  }
  std::filesystem::permissions(
      m_path, std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
  for (auto folder : {std::filesystem::perms::all, std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_exec |
                                                       std::filesystem::perms::others_read |
                                                       std::filesystem::perms::others_exec}) {
    std::filesystem::permissions(m_dir, folder);
    EXPECT_TRUE(AsBoundUser([this] {
      auto history = CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadOnly);
      return history && history.Value()->History("/p").Ok() &&
             history.Value()->History("/p").Value();
    }));
    std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all);
    EXPECT_EQ(FilesBeside(), std::vector<std::string>{"prices.sqlite3"});
  }
}

// Another program's database in write-ahead mode, its last changes still in its log: refused
// for writing and for reading, and the database and its log stay byte for byte as they were.
TEST_F(HistoryFileTest, AnotherProgramsFileAndItsLogStayAsTheyWere) {
  sqlite3* db = OpenKeepingTheLog(m_path);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE mine(x); INSERT INTO mine VALUES(1);", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const std::string before = Bytes(m_path), log = Bytes(m_path + "-wal");
  ASSERT_FALSE(log.empty());
  for (auto access : {CPriceHistory::EAccess::ReadWrite, CPriceHistory::EAccess::ReadOnly}) {
    auto opened = CPriceHistory::Open(m_path, access);
    ASSERT_FALSE(opened);
    EXPECT_EQ(HistoryProblemOf(opened.Error()), EHistoryProblem::NotOurs);
  }
  EXPECT_EQ(Bytes(m_path), before);
  EXPECT_EQ(Bytes(m_path + "-wal"), log);
}

TEST_F(HistoryFileTest, MakesItsFoldersPrivate) {
  m_path = (m_dir / "data" / "pelk" / "prices.sqlite3").string();
  ASSERT_TRUE(OpenOrFail());
  for (auto folder : {m_dir / "data", m_dir / "data" / "pelk"})
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all)
        << folder;
}

TEST(HistoryPacking, SightingsAndTailsComeBackAsTheyWent) {
  const std::vector<CSighting> sightings{
      {64, 1000, 5}, {65, 0, 0}, {70, 2147483647, 999}, {95, 1, 0}};
  auto unpacked =
      UnpackSightings(PackSightings({sightings[0]}, 64) +
                          PackSightings({sightings.begin() + 1, sightings.end()}, 64, sightings[0]),
                      64, 32);
  ASSERT_TRUE(unpacked);
  EXPECT_EQ(unpacked.Value(), sightings);
  EXPECT_EQ(PackSightings({{64, 1000, 5}}, 64, {63, 1000, 5}).size(),
            3u);  // unchanged: a byte each
  const std::vector<CProductTail> tails{{9, 900, 5, 40}, {2, 0, 0, 3000000000LL}};
  auto back = UnpackTails(PackTails(tails));
  ASSERT_TRUE(back);
  EXPECT_EQ(back.Value(), (std::vector<CProductTail>{tails[1], tails[0]}));
}

TEST(HistoryPacking, RunChangesAndStatesComeBackAsTheyWent) {
  const std::vector<CRunChange> changes{
      {7, 1000, 5, 0}, {3, 0, 0, 86401}, {3000000000LL, 12000000, 999, 1}};
  auto unpacked = UnpackRunChanges(PackRunChanges(changes));
  ASSERT_TRUE(unpacked);
  EXPECT_EQ(unpacked.Value(), (std::vector<CRunChange>{changes[1], changes[0], changes[2]}));
  const std::vector<CProductState> states{{1, 900, 5, 1767268800, 1767268800},
                                          {2, 0, 0, 1767268900, 1767000000}};
  auto back = UnpackStates(PackStates(states));
  ASSERT_TRUE(back);
  EXPECT_EQ(back.Value(), states);
}

TEST(HistoryPacking, DamagedBytesAreAnErrorNotAGuess) {
  const std::string packed = PackRunChanges({{7, 1000, 5, 0}});
  for (const std::string& bytes :
       {packed.substr(0, packed.size() - 1), std::string(11, '\xff'), std::string("\x01\x80", 2)})
    EXPECT_FALSE(UnpackRunChanges(bytes)) << bytes.size();
  EXPECT_FALSE(UnpackStates(std::string("\x05\x01\x01\x01\x09\x00", 6)));  // observed before 0
  const std::string sightings[] = {
      std::string("\x20\x02\x02", 3),                  // a run past its bucket
      std::string("\x00\x01\x02", 3),                  // a price below 0
      std::string("\x00\x80\x80\x80\x80\x10\x00", 7),  // a price past an int
      std::string("\x00\x02", 2),                      // cut short
  };
  for (const std::string& bytes : sightings)
    EXPECT_FALSE(UnpackSightings(bytes, 0, 32)) << bytes.size();
}
