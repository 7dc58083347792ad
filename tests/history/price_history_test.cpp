/*
 * Checks that what a price history gives back matches the runs put into it, and that files in
 * earlier layouts are upgraded without loss. Runs go in through Record, come back through History,
 * and are flattened by Rows so that a whole history compares in one step. The upgrade tests first
 * write an older file through a raw SQLite connection, which is closed before CPriceHistory opens
 * the path. Opening for writing does the upgrade, while opening for reading refuses such a file.
 */
#include "history/price_history.h"

#include <tuple>
#include <vector>

#include "history/history_packing.h"
#include "history/history_schema.h"
#include "tests/history/history_fixture.h"

namespace {

using Row = std::tuple<std::int64_t, std::int64_t, int, int>;  // first, last seen, price, vendors

// Carries the vendor count, since a change in it alone starts a new row even when the price stays
// the same.
std::vector<Row> Rows(const CProductHistory& history) {
  std::vector<Row> rows;
  for (const CPriceChange& c : history.changes)
    rows.emplace_back(c.firstSeen, c.lastSeen, c.price, c.vendors);
  return rows;
}

}  // namespace

// Each case: the (price, vendors) a product shows at times 100, 200, 300, ... and the changes
// stored for it.
TEST_F(HistoryTest, OnlyAChangeOfPriceOrVendorCountTakesARow) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> seen;
    std::vector<Row> stored;
  };
  const Case cases[] = {
      {"seen once", {{1000, 5}}, {{100, 100, 1000, 5}}},
      {"unchanged three times", {{1000, 5}, {1000, 5}, {1000, 5}}, {{100, 300, 1000, 5}}},
      {"price down, then back up",
       {{1000, 5}, {900, 5}, {900, 5}, {1000, 5}},
       {{100, 100, 1000, 5}, {200, 300, 900, 5}, {400, 400, 1000, 5}}},
      {"vendor count alone", {{1000, 5}, {1000, 6}}, {{100, 100, 1000, 5}, {200, 200, 1000, 6}}},
  };
  auto history = OpenOrFail();
  ASSERT_TRUE(history);
  // All cases share one file, each under its own link, and the times start again at 100 for each
  // case. The runs name no category as read, so a product left out of another case's run is not
  // taken as missing and its rows stay as they were.
  for (size_t k = 0; k < std::size(cases); ++k) {
    const std::string link = "/info.php?pcode=" + std::to_string(k);
    for (size_t i = 0; i < cases[k].seen.size(); ++i) {
      CObservedRun run{static_cast<std::int64_t>(100 * (i + 1)),
                       {Product(link, cases[k].seen[i].first, cases[k].seen[i].second)}};
      ASSERT_TRUE(history->Record(run));
    }
    auto stored = history->History(link);
    ASSERT_TRUE(stored && stored.Value()) << cases[k].what;
    EXPECT_EQ(Rows(*stored.Value()), cases[k].stored) << cases[k].what;
  }
  EXPECT_EQ(history->CountProducts().Value(), 4);
  // One term for each case, in the order of the table: the rows expected in its stored list.
  EXPECT_EQ(history->CountChanges().Value(), 1 + 1 + 3 + 2);
}

TEST_F(HistoryTest, KeepsTheLatestNameAndTheLowestPriceLatestFirst) {
  auto history = OpenOrFail();
  ASSERT_TRUE(history);
  const int prices[] = {900, 1000, 900, 950};
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(history->Record(
        {100 * (i + 1), {Product("/p", prices[i], 5, 3, "name " + std::to_string(i))}}));
  auto stored = history->History("/p");
  ASSERT_TRUE(stored && stored.Value());
  EXPECT_EQ(stored.Value()->name, "name 3");
  // 900 is the lowest price twice, at 100 and again at 300. The later stretch wins the tie, hence
  // the 300 below.
  const CPriceChange& lowest = LowestChange(*stored.Value());
  EXPECT_EQ(lowest.price, 900);
  EXPECT_EQ(lowest.firstSeen, 300);
  // A link that was never recorded gives an empty value, not an error.
  EXPECT_FALSE(history->History("/never-seen").Value());
}

// Texts of any bytes go in and come out as they are: none of them becomes SQL.
TEST_F(HistoryTest, LinksAndNamesAreDataWhateverTheirBytes) {
  auto history = OpenOrFail();
  ASSERT_TRUE(history);
  // The explicit length of 3 keeps the zero byte inside the second link. Built from the bare
  // literal, the string would end after "a" and the case would test nothing.
  const std::string links[] = {"'; DROP TABLE products; --", std::string("a\0b", 3), "\"x\" OR 1=1",
                               "\xbb\xef\xbc\xba"};
  for (const std::string& link : links)
    ASSERT_TRUE(history->Record({100, {Product(link, 10, 1, 2, link + "'name")}}));
  for (const std::string& link : links) {
    auto stored = history->History(link);
    ASSERT_TRUE(stored && stored.Value());
    EXPECT_EQ(stored.Value()->name, link + "'name");
  }
  // Four products show that the table is still there and that no two links were taken for one.
  EXPECT_EQ(history->CountProducts().Value(), 4);
}

// The file an older program wrote: a row per product and run. Opening it upgrades it in place
// to changes alone, with every time kept.
TEST_F(HistoryTest, UpgradesAnOlderFileInPlace) {
  // The first layout has a row for each sighting. The two rows of /a at 1000 with 5 vendors must
  // fold into one stretch from 100 to 200, while 1000 with 6 vendors at 400 must stay apart from
  // it.
  ExecuteRaw(std::string(kHistorySchemaV1) +
             "PRAGMA application_id = " + std::to_string(kHistoryApplicationId) +
             "; PRAGMA user_version = 1;"
             "INSERT INTO prices VALUES"
             " ('/a', 3, 'old', 1000, 5, 100), ('/a', 3, 'old', 1000, 5, 200),"
             " ('/b', 4, 'case', 50000, 2, 200),"
             " ('/a', 3, 'new', 900, 5, 300), ('/a', 3, 'new', 1000, 6, 400);");
  EXPECT_FALSE(CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadOnly));  // not upgraded so

  auto history = OpenOrFail();
  ASSERT_TRUE(history);
  auto a = history->History("/a");
  ASSERT_TRUE(a && a.Value());
  EXPECT_EQ(Rows(*a.Value()),
            (std::vector<Row>{{100, 200, 1000, 5}, {300, 300, 900, 5}, {400, 400, 1000, 6}}));
  EXPECT_EQ(a.Value()->name, "new");
  auto b = history->History("/b");
  ASSERT_TRUE(b && b.Value());
  EXPECT_EQ(b.Value()->category, 4);
  // Closes the store first, so that the raw connection below looks at the file as the upgrade left
  // it.
  history.reset();

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(m_path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  // Reads both answers in one row: the version the file now carries, and whether the old prices
  // table is still there.
  sqlite3_prepare_v2(db,
                     "SELECT (SELECT user_version FROM pragma_user_version),"
                     " (SELECT count(*) FROM sqlite_schema WHERE name = 'prices')",
                     -1, &statement, nullptr);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), kHistorySchemaVersion);
  EXPECT_EQ(sqlite3_column_int(statement, 1), 0);
  // The statement has to be finalized before the close: sqlite3_close refuses with SQLITE_BUSY
  // while one is open.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  // And the upgraded file opens as a current one, for reading too.
  EXPECT_TRUE(OpenOrFail(CPriceHistory::EAccess::ReadOnly));
}

TEST_F(HistoryTest, MakesItsFolderAndReadsNothingBeforeTheFirstRun) {
  m_path = (m_dir / "a" / "b" / "prices.sqlite3").string();
  // Has to come before the open for writing, which creates the folders and the file and would
  // leave nothing to be not found.
  EXPECT_EQ(CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadOnly).Error().kind,
            EErrorKind::NotFound);
  EXPECT_TRUE(OpenOrFail());
  EXPECT_TRUE(std::filesystem::exists(m_path));
}

// Two programs take turns on one product: each sees what the other stored.
TEST_F(HistoryTest, EachWriterSeesWhatAnotherStoredMeanwhile) {
  auto first = OpenOrFail();
  auto second = OpenOrFail();
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->Record({100, {Product("/p", 1000)}}));
  ASSERT_TRUE(second->Record({200, {Product("/p", 1200)}}));
  // The writer must compare with what the file holds, not with what it stored itself. Its own last
  // price is 1000, but the other writer put 1200 at 200, so this run starts a new row at 300. The
  // next run then finds 1000 already there and only extends that row to 400, though its writer
  // last stored 1200.
  ASSERT_TRUE(first->Record({300, {Product("/p", 1000)}}));
  ASSERT_TRUE(second->Record({400, {Product("/p", 1000)}}));
  auto stored = first->History("/p");
  ASSERT_TRUE(stored && stored.Value());
  EXPECT_EQ(Rows(*stored.Value()),
            (std::vector<Row>{{100, 100, 1000, 5}, {200, 200, 1200, 5}, {300, 400, 1000, 5}}));
}

namespace {

// Writes bytes as an SQL blob literal, so that packed data can stand inside a statement: the bytes
// 01 and 80 become X'0180'. The loop takes them as unsigned char because a negative char, shifted
// right, would index before the digits.
std::string HexBlob(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text = "X'";
  for (unsigned char c : bytes) text += {kDigits[c >> 4], kDigits[c & 15]};
  return text + "'";
}

std::string Marked(int version) {
  return "PRAGMA application_id = " + std::to_string(kHistoryApplicationId) +
         "; PRAGMA user_version = " + std::to_string(version) + ";";
}

// The same history as each earlier version wrote it: /a at 1000 from 100 to 200, at 900 from
// 300 to 500; /b (the previous version alone) seen at 100 and missing from 300 on.
std::string EarlierFile(int version) {
  if (version == 1)
    return std::string(kHistorySchemaV1) + Marked(1) +
           "INSERT INTO prices VALUES ('/a', 3, 'memory', 1000, 5, 100), ('/a', 3, 'memory', 1000, "
           "5, 200),"
           " ('/a', 3, 'memory', 900, 5, 300), ('/a', 3, 'memory', 900, 5, 400), ('/a', 3, "
           "'memory', 900, 5, 500);";
  // Here the products row itself holds the stretch still running, 900 from 300 to 500, and changes
  // holds only the one that has ended.
  if (version == 2)
    return std::string(kHistorySchemaV2) + Marked(2) +
           "INSERT INTO products VALUES (1, '/a', 3, 'memory', 900, 5, 300, 500);"
           "INSERT INTO changes VALUES (1, 100, 200, 1000, 5);";
  const std::string run1 = PackRunChanges({{1, 1000, 5, 0}, {2, 50, 1, 0}});
  // The last number is one more than the time from the product's last sighting to this run at 300:
  // 101 puts it at 200 for /a, 201 at 100 for /b. Price and vendor count 0 record that /b went
  // missing.
  const std::string run2 = PackRunChanges({{1, 900, 5, 1 + 300 - 200}, {2, 0, 0, 1 + 300 - 100}});
  // The only place in this file that holds 500, the end of the last stretch of /a; without it the
  // upgrade could not know that the price was seen after 300.
  const std::string state = PackStates({{1, 900, 5, 500, 500}, {2, 0, 0, 500, 100}});
  return std::string(kHistorySchemaV3) + Marked(3) +
         "INSERT INTO products VALUES (1, '/a', 3, 'memory'), (2, '/b', 3, 'case');"
         "INSERT INTO runs VALUES (1, 100, " +
         HexBlob(run1) + "), (2, 300, " + HexBlob(run2) +
         ");"
         "INSERT INTO state VALUES (1, " +
         HexBlob(state) + ");";
}

}  // namespace

// Every earlier version's file opens upgraded in place, its history as it was, and records on.
TEST_F(HistoryTest, UpgradesAFileOfEveryEarlierVersion) {
  // Raising kHistorySchemaVersion adds a round to this loop. EarlierFile then needs a branch for
  // the new earlier version, because whatever is not 1 or 2 gets the layout of version 3.
  for (int version = 1; version < kHistorySchemaVersion; ++version) {
    // The file of the round before would still hold its tables, and creating the older ones must
    // start from nothing.
    std::filesystem::remove(m_path);
    ExecuteRaw(EarlierFile(version));
    EXPECT_EQ(
        HistoryProblemOf(CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadOnly).Error()),
        EHistoryProblem::Older);
    auto history = OpenOrFail();
    ASSERT_TRUE(history) << version;
    auto a = history->History("/a");
    ASSERT_TRUE(a && a.Value()) << version;
    EXPECT_EQ(Rows(*a.Value()), (std::vector<Row>{{100, 200, 1000, 5}, {300, 500, 900, 5}}))
        << version;
    EXPECT_EQ(a.Value()->name, "memory");
    if (version == 3) {
      auto b = history->History("/b");
      ASSERT_TRUE(b && b.Value());
      EXPECT_EQ(Rows(*b.Value()), (std::vector<Row>{{100, 100, 50, 1}}));
      EXPECT_EQ(b.Value()->missingSince, 300);
    }
    // The new price must open a row at 600 and leave the 900 row ending at 500, which shows that
    // the upgrade carried over the current price and its last sighting.
    ASSERT_TRUE(history->Record({600, {Product("/a", 800)}, {3}}));
    EXPECT_EQ(Rows(history->History("/a").Value().value()),
              (std::vector<Row>{{100, 200, 1000, 5}, {300, 500, 900, 5}, {600, 600, 800, 5}}));
    history.reset();
    EXPECT_TRUE(OpenOrFail(CPriceHistory::EAccess::ReadOnly)) << version;
  }
}

// An upgrade that cannot finish (a run of the previous version that cannot be read) leaves the
// file as it was, byte for byte.
TEST_F(HistoryTest, AnUpgradeIsWholeOrNothing) {
  // Run 2 gets bytes that UnpackRunChanges rejects, while run 1 stays readable. An upgrade that
  // kept whatever it could read would therefore change the file, and the comparison at the end
  // would show it.
  ExecuteRaw(EarlierFile(3) + "UPDATE runs SET changes = X'0180' WHERE id = 2;");
  const std::string before = FileBytes();
  auto opened = CPriceHistory::Open(m_path, CPriceHistory::EAccess::ReadWrite);
  ASSERT_FALSE(opened);
  EXPECT_EQ(HistoryProblemOf(opened.Error()), EHistoryProblem::Damaged);
  EXPECT_EQ(FileBytes(), before);
}
