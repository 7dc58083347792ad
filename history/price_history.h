// The price history file: per product (its site-relative link) every time a run saw it, at its
// lowest price and vendor count or missing from its category's list (not listed, or listed
// without a price), and the changes those sightings make.
//
// A run takes one small row with the time its clock gave; a product's sightings of 32 runs are
// packed in one row of their own, so that a run rewrites the rows of its own runs alone and a
// look-up reads the rows of its product alone. The sightings are ordered by their runs' places:
// the time the clock gave, unless a run that ended later found that time ahead of its own clock
// (then the time of that run), and within one place by the order the runs were stored. So runs
// that overlap keep what each saw, whichever commits first, and a clock that once ran far ahead
// moves no later run. One transaction per run: a run is stored whole or not at all. SQLite with
// a rollback journal, so that the file at rest is one file; a file that cannot be written is
// read through an immutable open. Every value goes in through bound parameters.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/result/result.h"

struct sqlite3;

// One product as a list page showed it. Texts are CP949 bytes.
struct CObservedProduct {
  int category = 0;
  std::string link;  // site-relative: what the product is known by
  std::string name;
  int price = 0;    // the lowest price in won
  int vendors = 0;  // the vendor count
};

// What one run saw, at its time (seconds since 1970). `wholeCategories` are the categories
// whose whole list the run read: a product of one of them that is not among `products` was
// missing from it. `endedAt`: the clock when the run ended, against which the runs already
// stored are judged (one that lies ahead of it came from a clock that was ahead); 0 judges none.
struct CObservedRun {
  CObservedRun() = default;
  CObservedRun(std::int64_t t, std::vector<CObservedProduct> seen, std::vector<int> whole = {})
      : time(t), products(std::move(seen)), wholeCategories(std::move(whole)) {}

  std::int64_t time = 0;
  std::vector<CObservedProduct> products;
  std::vector<int> wholeCategories;
  std::int64_t endedAt = 0;
};

// A stored change: from firstSeen on the product had this price and vendor count, last seen so
// at lastSeen (the places of those runs). `afterGap`: before firstSeen it was missing from its
// list for a while.
struct CPriceChange {
  std::int64_t firstSeen = 0;
  std::int64_t lastSeen = 0;
  int price = 0;
  int vendors = 0;
  bool afterGap = false;
};

struct CProductHistory {
  int category = 0;
  std::string name;                   // as it was last seen
  std::vector<CPriceChange> changes;  // oldest first, never empty
  // Missing from its list since this time (after the last change's lastSeen); nothing while
  // it is listed.
  std::optional<std::int64_t> missingSince;
};

// The change with the lowest price; of several, the latest.
const CPriceChange& LowestChange(const CProductHistory& history);

// CError::code of the history's own refusals (others carry SQLite's extended result code).
enum EHistoryRefusal {
  kHistoryNotOurs = -1001,  // another program's file, or no database at all
  kHistoryNewer = -1002,    // written by a newer program
  kHistoryOlder = -1003,    // an older file, which reading alone does not upgrade
  kHistoryNothingYet = -1004,
  kHistoryDamaged = -1005,  // packed bytes that cannot be read
};

// What kind of problem an error of the history is, for whoever tells the user.
enum class EHistoryProblem {
  NotOurs,
  Newer,
  Older,
  NothingYet,
  NotAllowed,
  NotFound,
  Locked,
  Damaged,
  DiskFull,
  Other
};
EHistoryProblem HistoryProblemOf(const CError& why);

class CPriceHistory {
 public:
  enum class EAccess { ReadWrite, ReadOnly };

  // Opens the file at `path`, or (ReadWrite) creates it with its folder (mode 0700). A file of
  // an older schema is upgraded in place (ReadWrite). The file is judged through an immutable
  // open first: one that is not ours or is newer is refused before any journal is touched, and
  // stays byte for byte as it was. Fails, and changes nothing, for a file that is not a
  // database, not ours, of a newer schema, damaged, not writable (ReadWrite) or locked past the
  // busy timeout. ReadOnly opens a file it may not write (or in a folder it may not write)
  // immutable.
  static CResult<std::unique_ptr<CPriceHistory>> Open(const std::string& path, EAccess access,
                                                      int busyTimeoutMs = 5000);
  ~CPriceHistory();
  CPriceHistory(const CPriceHistory&) = delete;
  CPriceHistory& operator=(const CPriceHistory&) = delete;

  // Stores a run in one transaction: all of it or, on failure, nothing. `afterEachProduct` is
  // called inside the transaction after each product. A run that commits after another one
  // that began later takes its place before it: every sighting counts, in the order of the
  // runs' places.
  CResult<void> Record(const CObservedRun& run, const std::function<void()>& afterEachProduct = {});

  // The stored history of the product at `link`; nothing when it was never seen.
  CResult<std::optional<CProductHistory>> History(const std::string& link);

  // The latest place of a run the file holds (0 for none), as of opening it or the last run.
  std::int64_t LatestTime() const { return m_latestTime; }

  // The products stored, and their changes (each product's current price counts as one).
  CResult<std::int64_t> CountProducts();
  CResult<std::int64_t> CountChanges();

  struct CStatements;  // the prepared statements (price_history.cpp)
  // Each product as the file holds it, by link, with its last sighting.
  struct CCurrent {
    std::int64_t id = 0;
    int category = 0;
    std::string name;
    std::int64_t firstRun = 0;
    int price = 0, vendors = 0;  // price 0: missing from its list
    std::int64_t lastRun = 0;    // of its last sighting; 0: none
  };

 private:
  explicit CPriceHistory(sqlite3* db);
  CResult<void> Settle(EAccess access, bool immutable);
  CResult<void> Create();
  CResult<void> Upgrade(std::int64_t fromVersion);
  struct CReplayed;
  CResult<void> ReadOlderRows(const char* sql, std::vector<CReplayed>& seen);
  CResult<void> ReadVersion3(std::vector<CReplayed>& seen);
  CResult<void> Replay(std::vector<CReplayed>& seen);
  CResult<void> LoadCurrent();
  // `missing`: products seen missing from their lists besides those the whole lists tell.
  CResult<void> RecordInTransaction(const CObservedRun& run,
                                    const std::function<void()>& afterEachProduct,
                                    const std::vector<CObservedProduct>& missing = {});
  CResult<std::optional<CProductHistory>> ProductHistory(std::int64_t id, int category,
                                                         std::string name, std::int64_t firstRun);

  sqlite3* m_db;
  std::unique_ptr<CStatements> m_statements;
  // So that a run asks the file nothing about the products: loaded again when another program
  // has written the file since (PRAGMA data_version), dropped after a failed run.
  std::unordered_map<std::string, CCurrent> m_current;
  std::int64_t m_dataVersion = -1;  // of m_current; -1: not loaded
  std::int64_t m_latestTime = 0;
};
