// The price history file: per product (its site-relative link) the changes of its lowest price
// and vendor count over time. A product whose price and vendor count are those of its last
// change only moves that change's "last seen" time, so a daily search for years stays small.
//
// SQLite in WAL mode with a busy timeout, so that two programs can record at once; one
// transaction per run, so that a run is stored whole or not at all. Every value goes in through
// bound parameters.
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
  int price = 0;     // the lowest price in won
  int vendors = 0;   // the vendor count
};

// What one run saw, at its time (seconds since 1970).
struct CObservedRun {
  std::int64_t time = 0;
  std::vector<CObservedProduct> products;
};

// A stored change: from firstSeen on the product had this price and vendor count, last seen so
// at lastSeen.
struct CPriceChange {
  std::int64_t firstSeen = 0;
  std::int64_t lastSeen = 0;
  int price = 0;
  int vendors = 0;
};

struct CProductHistory {
  int category = 0;
  std::string name;                   // as it was last seen
  std::vector<CPriceChange> changes;  // oldest first, never empty
};

// The change with the lowest price; of several, the latest.
const CPriceChange& LowestChange(const CProductHistory& history);

class CPriceHistory {
 public:
  enum class EAccess { ReadWrite, ReadOnly };

  // Opens the file at `path`, or (ReadWrite) creates it with its folder. A file of an older
  // schema is upgraded in place. Fails, and changes nothing, for a file that is not a
  // database, not ours, of a newer schema, damaged, not writable (ReadWrite) or locked past the
  // busy timeout.
  static CResult<std::unique_ptr<CPriceHistory>> Open(const std::string& path, EAccess access,
                                                      int busyTimeoutMs = 5000);
  ~CPriceHistory();
  CPriceHistory(const CPriceHistory&) = delete;
  CPriceHistory& operator=(const CPriceHistory&) = delete;

  // Stores a run in one transaction: all of it or, on failure, nothing. `afterEachProduct` is
  // called inside the transaction after each product.
  CResult<void> Record(const CObservedRun& run, const std::function<void()>& afterEachProduct = {});

  // The stored history of the product at `link`; nothing when it was never seen.
  CResult<std::optional<CProductHistory>> History(const std::string& link);

  // The products stored, and their changes (each product's current price counts as one).
  CResult<std::int64_t> CountProducts();
  CResult<std::int64_t> CountChanges();

  struct CStatements;  // the prepared statements (price_history.cpp)

 private:
  explicit CPriceHistory(sqlite3* db);
  CResult<void> Settle(EAccess access);
  CResult<void> Create();
  CResult<void> Upgrade();
  CResult<void> LoadCurrent();

  sqlite3* m_db;
  std::unique_ptr<CStatements> m_statements;
  // Each product's current price and vendor count as the file holds them, by link, so that a
  // run asks the file nothing about a product it finds unchanged. Loaded again when another
  // program has written the file since (PRAGMA data_version), dropped after a failed run.
  struct CCurrent {
    std::int64_t id = 0;
    int category = 0, price = 0, vendors = 0;
    std::string name;
  };
  std::unordered_map<std::string, CCurrent> m_current;
  std::int64_t m_dataVersion = -1;  // of m_current; -1: not loaded
};
