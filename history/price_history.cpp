#include "history/price_history.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "history/history_schema.h"

namespace {

CError SqlError(sqlite3* db, const std::string& what) {
  const int code = sqlite3_extended_errcode(db);
  const int primary = code & 0xff;
  EErrorKind kind = EErrorKind::Io;
  if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_AUTH)
    kind = EErrorKind::Permission;
  if (primary == SQLITE_CANTOPEN) kind = EErrorKind::NotFound;
  return {kind, what + ": " + sqlite3_errmsg(db), code};
}

// A prepared statement, finalized when it goes.
class CStatement {
 public:
  CStatement() = default;
  CStatement(const CStatement&) = delete;
  CStatement& operator=(const CStatement&) = delete;
  ~CStatement() { sqlite3_finalize(m_p); }

  CResult<void> Prepare(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_p, nullptr) != SQLITE_OK)
      return SqlError(db, "preparing a statement");
    return {};
  }
  sqlite3_stmt* operator*() const { return m_p; }

 private:
  sqlite3_stmt* m_p = nullptr;
};

// Runs `sql`, which may be several statements without results.
CResult<void> Execute(sqlite3* db, const char* sql, const std::string& what) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return SqlError(db, what);
  return {};
}

// The integer the one-row `sql` gives.
CResult<std::int64_t> QueryInt(sqlite3* db, const char* sql, const std::string& what) {
  CStatement statement;
  if (CResult<void> prepared = statement.Prepare(db, sql); !prepared) return SqlError(db, what);
  if (sqlite3_step(*statement) != SQLITE_ROW) return SqlError(db, what);
  return sqlite3_column_int64(*statement, 0);
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_blob(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const void* bytes = sqlite3_column_blob(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : "";
}

// Steps a statement that gives no row, and resets it for its next use.
bool StepDone(sqlite3_stmt* statement) {
  const bool bDone = sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_reset(statement);
  return bDone;
}

// A transaction that rolls back unless it was committed.
class CTransaction {
 public:
  explicit CTransaction(sqlite3* db) : m_db(db) {}
  ~CTransaction() {
    if (m_open) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  CResult<void> Begin() {
    CResult<void> begun = Execute(m_db, "BEGIN IMMEDIATE", "starting a transaction");
    m_open = begun.Ok();
    return begun;
  }
  CResult<void> Commit() {
    CResult<void> committed = Execute(m_db, "COMMIT", "storing the run");
    if (committed) m_open = false;
    return committed;
  }

 private:
  sqlite3* m_db;
  bool m_open = false;
};

}  // namespace

const CPriceChange& LowestChange(const CProductHistory& history) {
  const CPriceChange* lowest = &history.changes.front();
  for (const CPriceChange& change : history.changes)
    if (change.price <= lowest->price) lowest = &change;
  return *lowest;
}

struct CPriceHistory::CStatements {
  CStatement findProduct, insertProduct, seeAgain, closePeriod, startPeriod, seeAllAgain;
  CStatement productByLink, changesOf, current, dataVersion;

  CResult<void> Prepare(sqlite3* db) {
    const std::pair<CStatement*, const char*> all[] = {
        {&findProduct, "SELECT id, price, vendors, since FROM products WHERE link = ?1"},
        {&insertProduct,
         "INSERT INTO products(link, category, name, price, vendors, since, last_seen) "
         "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?6)"},
        {&seeAgain,
         "UPDATE products SET category = ?2, name = ?3, last_seen = max(last_seen, ?4) WHERE id = ?1"},
        {&closePeriod,
         "INSERT OR REPLACE INTO changes(product, first_seen, last_seen, price, vendors) "
         "SELECT id, since, last_seen, price, vendors FROM products WHERE id = ?1"},
        {&startPeriod,
         "UPDATE products SET category = ?2, name = ?3, price = ?4, vendors = ?5, since = ?6, "
         "last_seen = ?6 WHERE id = ?1"},
        // The products a run found unchanged, in one statement: their ids as a JSON array.
        {&seeAllAgain,
         "UPDATE products SET last_seen = max(last_seen, ?1) "
         "WHERE id IN (SELECT value FROM json_each(?2))"},
        {&current, "SELECT link, id, category, price, vendors, name FROM products"},
        {&dataVersion, "PRAGMA data_version"},
        {&productByLink,
         "SELECT id, category, name, since, last_seen, price, vendors FROM products WHERE link = ?1"},
        {&changesOf,
         "SELECT first_seen, last_seen, price, vendors FROM changes WHERE product = ?1 "
         "ORDER BY first_seen"},
    };
    for (auto [statement, sql] : all)
      if (CResult<void> prepared = statement->Prepare(db, sql); !prepared) return prepared;
    return {};
  }

  // A product seen at `time`: unchanged, its current period is seen again; with another price
  // or vendor count, that period goes to the changes and a new one starts (a second run of the
  // same second replaces the period it started). Its name and category are kept as now seen.
  // Returns the product's id.
  CResult<std::int64_t> Observe(sqlite3* db, const CObservedProduct& product, std::int64_t time) {
    sqlite3_stmt* find = *findProduct;
    BindText(find, 1, product.link);
    const int stepped = sqlite3_step(find);
    const bool bFound = stepped == SQLITE_ROW;
    const std::int64_t id = bFound ? sqlite3_column_int64(find, 0) : 0;
    const bool bSame = bFound && sqlite3_column_int(find, 1) == product.price &&
                       sqlite3_column_int(find, 2) == product.vendors;
    const bool bSameTime = bFound && sqlite3_column_int64(find, 3) == time;
    sqlite3_reset(find);
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) return SqlError(db, "reading a product");
    if (!bFound) {
      sqlite3_stmt* insert = *insertProduct;
      BindText(insert, 1, product.link);
      BindProduct(insert, product, time);
      if (!StepDone(insert)) return SqlError(db, "storing a product");
      return sqlite3_last_insert_rowid(db);
    }
    if (bSame) {
      sqlite3_stmt* touch = *seeAgain;
      sqlite3_bind_int64(touch, 1, id);
      sqlite3_bind_int(touch, 2, product.category);
      BindText(touch, 3, product.name);
      sqlite3_bind_int64(touch, 4, time);
      if (!StepDone(touch)) return SqlError(db, "storing a product");
      return id;
    }
    if (!bSameTime) {
      sqlite3_bind_int64(*closePeriod, 1, id);
      if (!StepDone(*closePeriod)) return SqlError(db, "storing a change");
    }
    sqlite3_stmt* start = *startPeriod;
    sqlite3_bind_int64(start, 1, id);
    BindProduct(start, product, time);
    if (!StepDone(start)) return SqlError(db, "storing a change");
    return id;
  }

  // Parameters 2 to 6: category, name, price, vendors, time.
  static void BindProduct(sqlite3_stmt* statement, const CObservedProduct& product, std::int64_t time) {
    sqlite3_bind_int(statement, 2, product.category);
    BindText(statement, 3, product.name);
    sqlite3_bind_int(statement, 4, product.price);
    sqlite3_bind_int(statement, 5, product.vendors);
    sqlite3_bind_int64(statement, 6, time);
  }
};

namespace {

// Version 1 kept a row per product and run: each row is observed again, in the order of the
// runs, and the table goes.
CResult<void> UpgradeFromV1(sqlite3* db, CPriceHistory::CStatements& statements) {
  CStatement rows;
  if (CResult<void> prepared =
          rows.Prepare(db, "SELECT link, category, name, price, vendors, seen FROM prices "
                           "ORDER BY seen, rowid");
      !prepared)
    return prepared;
  int stepped;
  while ((stepped = sqlite3_step(*rows)) == SQLITE_ROW) {
    CObservedProduct product{sqlite3_column_int(*rows, 1), ColumnText(*rows, 0),
                             ColumnText(*rows, 2), sqlite3_column_int(*rows, 3),
                             sqlite3_column_int(*rows, 4)};
    if (CResult<std::int64_t> observed = statements.Observe(db, product, sqlite3_column_int64(*rows, 5));
        !observed)
      return observed.Error();
  }
  if (stepped != SQLITE_DONE) return SqlError(db, "reading the older rows");
  return Execute(db, "DROP TABLE prices", "upgrading the file");
}

std::string VersionPragma(int version) { return "PRAGMA user_version = " + std::to_string(version); }

}  // namespace

CResult<std::unique_ptr<CPriceHistory>> CPriceHistory::Open(const std::string& path,
                                                            EAccess access, int busyTimeoutMs) {
  const bool bWrite = access == EAccess::ReadWrite;
  if (bWrite) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) return SystemError(folder.string(), error.value());
  }
  sqlite3* db = nullptr;
  const int flags = bWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  const int opened = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  std::unique_ptr<CPriceHistory> history(new CPriceHistory(db));
  if (opened != SQLITE_OK) return SqlError(db, path);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  if (bWrite && sqlite3_db_readonly(db, "main") == 1)
    return CError{EErrorKind::Permission, path + ": the file is read-only"};
  if (CResult<void> settled = history->Settle(access); !settled)
    return CError{settled.Error().kind, path + ": " + settled.Error().reason, settled.Error().code};
  return history;
}

CPriceHistory::CPriceHistory(sqlite3* db) : m_db(db) {}

CPriceHistory::~CPriceHistory() {
  m_statements.reset();
  sqlite3_close_v2(m_db);
}

// The file as the program needs it: created when it is new, upgraded when it is older. A file
// that is not ours, or is newer, is left as it is.
CResult<void> CPriceHistory::Settle(EAccess access) {
  const bool bWrite = access == EAccess::ReadWrite;
  CResult<std::int64_t> objects = QueryInt(m_db, "SELECT count(*) FROM sqlite_schema", "reading the file");
  if (!objects) return objects.Error();
  CResult<std::int64_t> id = QueryInt(m_db, "PRAGMA application_id", "reading the file");
  CResult<std::int64_t> version = QueryInt(m_db, "PRAGMA user_version", "reading the file");
  if (!id || !version) return (id ? version : id).Error();
  const bool bEmpty = objects.Value() == 0 && id.Value() == 0 && version.Value() == 0;
  if (!bEmpty && id.Value() != kHistoryApplicationId)
    return CError{EErrorKind::Io, "not a price history file; it is left as it is"};
  if (version.Value() > kHistorySchemaVersion)
    return CError{EErrorKind::Io, "written by a newer Pelk (schema version " +
                                      std::to_string(version.Value()) + "); it is left as it is"};
  if (!bWrite && bEmpty) return CError{EErrorKind::NotFound, "no price history recorded yet"};
  if (!bWrite && version.Value() < kHistorySchemaVersion)
    return CError{EErrorKind::Io, "an older price history file: a search upgrades it"};
  if (bWrite) {
    if (CResult<void> wal = Execute(m_db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL",
                                    "switching to write-ahead logging");
        !wal)
      return wal;
    if (bEmpty) {
      if (CResult<void> created = Create(); !created) return created;
    } else if (version.Value() < kHistorySchemaVersion) {
      if (CResult<void> upgraded = Upgrade(); !upgraded) return upgraded;
    }
  }
  if (!m_statements) {
    m_statements = std::make_unique<CStatements>();
    if (CResult<void> prepared = m_statements->Prepare(m_db); !prepared) return prepared;
  }
  return {};
}

// The tables of a new file; another program may have made them meanwhile.
CResult<void> CPriceHistory::Create() {
  CTransaction transaction(m_db);
  if (CResult<void> begun = transaction.Begin(); !begun) return begun;
  CResult<std::int64_t> objects = QueryInt(m_db, "SELECT count(*) FROM sqlite_schema", "reading the file");
  if (!objects) return objects.Error();
  if (objects.Value() > 0) return transaction.Commit();
  const std::string mark = "PRAGMA application_id = " + std::to_string(kHistoryApplicationId) +
                           "; " + VersionPragma(kHistorySchemaVersion);
  if (CResult<void> made = Execute(m_db, kHistorySchemaV2, "making the tables"); !made) return made;
  if (CResult<void> marked = Execute(m_db, mark.c_str(), "marking the file"); !marked) return marked;
  return transaction.Commit();
}

// An older file to the current schema, in one transaction: upgraded whole or not at all.
CResult<void> CPriceHistory::Upgrade() {
  CTransaction transaction(m_db);
  if (CResult<void> begun = transaction.Begin(); !begun) return begun;
  CResult<std::int64_t> version = QueryInt(m_db, "PRAGMA user_version", "reading the file");
  if (!version) return version.Error();
  if (version.Value() == kHistorySchemaVersion) return transaction.Commit();  // done meanwhile
  if (CResult<void> made = Execute(m_db, kHistorySchemaV2, "upgrading the file"); !made) return made;
  m_statements = std::make_unique<CStatements>();
  if (CResult<void> prepared = m_statements->Prepare(m_db); !prepared) return prepared;
  if (CResult<void> moved = UpgradeFromV1(m_db, *m_statements); !moved) return moved;
  const std::string mark = VersionPragma(kHistorySchemaVersion);
  if (CResult<void> marked = Execute(m_db, mark.c_str(), "upgrading the file"); !marked) return marked;
  return transaction.Commit();
}

CResult<void> CPriceHistory::LoadCurrent() {
  sqlite3_stmt* version = *m_statements->dataVersion;
  const int stepped = sqlite3_step(version);
  const std::int64_t dataVersion = sqlite3_column_int64(version, 0);
  sqlite3_reset(version);
  if (stepped != SQLITE_ROW) return SqlError(m_db, "reading the file");
  if (dataVersion == m_dataVersion) return {};
  m_current.clear();
  m_dataVersion = -1;
  sqlite3_stmt* rows = *m_statements->current;
  int row;
  while ((row = sqlite3_step(rows)) == SQLITE_ROW)
    m_current[ColumnText(rows, 0)] = {sqlite3_column_int64(rows, 1), sqlite3_column_int(rows, 2),
                                      sqlite3_column_int(rows, 3), sqlite3_column_int(rows, 4),
                                      ColumnText(rows, 5)};
  sqlite3_reset(rows);
  if (row != SQLITE_DONE) return SqlError(m_db, "reading the products");
  m_dataVersion = dataVersion;
  return {};
}

// Products found as the file holds them are seen again all at once; the others one by one.
CResult<void> CPriceHistory::Record(const CObservedRun& run,
                                    const std::function<void()>& afterEachProduct) {
  CTransaction transaction(m_db);
  if (CResult<void> begun = transaction.Begin(); !begun) return begun;
  auto recorded = [&]() -> CResult<void> {
    if (CResult<void> loaded = LoadCurrent(); !loaded) return loaded;
    std::string unchanged = "[";
    for (const CObservedProduct& product : run.products) {
      auto it = m_current.find(product.link);
      const bool bUnchanged = it != m_current.end() && it->second.price == product.price &&
                              it->second.vendors == product.vendors &&
                              it->second.category == product.category && it->second.name == product.name;
      if (bUnchanged) {
        unchanged += std::to_string(it->second.id) + ',';
      } else {
        CResult<std::int64_t> id = m_statements->Observe(m_db, product, run.time);
        if (!id) return id.Error();
        m_current[product.link] = {id.Value(), product.category, product.price, product.vendors,
                                   product.name};
      }
      if (afterEachProduct) afterEachProduct();
    }
    if (unchanged.size() > 1) {
      unchanged.back() = ']';
      sqlite3_stmt* touch = *m_statements->seeAllAgain;
      sqlite3_bind_int64(touch, 1, run.time);
      sqlite3_bind_text(touch, 2, unchanged.data(), static_cast<int>(unchanged.size()), SQLITE_STATIC);
      if (!StepDone(touch)) return SqlError(m_db, "storing the products seen again");
    }
    return transaction.Commit();
  }();
  if (!recorded) {  // what the file holds is what it held before
    m_current.clear();
    m_dataVersion = -1;
  }
  return recorded;
}

CResult<std::optional<CProductHistory>> CPriceHistory::History(const std::string& link) {
  sqlite3_stmt* product = *m_statements->productByLink;
  BindText(product, 1, link);
  int stepped = sqlite3_step(product);
  std::optional<CProductHistory> history;
  std::int64_t id = 0;
  CPriceChange current;
  if (stepped == SQLITE_ROW) {
    history.emplace();
    id = sqlite3_column_int64(product, 0);
    history->category = sqlite3_column_int(product, 1);
    history->name = ColumnText(product, 2);
    current = {sqlite3_column_int64(product, 3), sqlite3_column_int64(product, 4),
               sqlite3_column_int(product, 5), sqlite3_column_int(product, 6)};
  }
  sqlite3_reset(product);
  if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) return SqlError(m_db, "reading a product");
  if (!history) return history;
  sqlite3_stmt* changes = *m_statements->changesOf;
  sqlite3_bind_int64(changes, 1, id);
  while ((stepped = sqlite3_step(changes)) == SQLITE_ROW)
    history->changes.push_back({sqlite3_column_int64(changes, 0), sqlite3_column_int64(changes, 1),
                                sqlite3_column_int(changes, 2), sqlite3_column_int(changes, 3)});
  sqlite3_reset(changes);
  if (stepped != SQLITE_DONE) return SqlError(m_db, "reading the changes");
  history->changes.push_back(current);
  return history;
}

CResult<std::int64_t> CPriceHistory::CountProducts() {
  return QueryInt(m_db, "SELECT count(*) FROM products", "counting products");
}

CResult<std::int64_t> CPriceHistory::CountChanges() {
  return QueryInt(m_db, "SELECT (SELECT count(*) FROM products) + (SELECT count(*) FROM changes)",
                  "counting changes");
}
