#include "history/price_history.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "history/history_packing.h"
#include "history/history_schema.h"
#include "platform/text/hex_encoding.h"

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
  ~CStatement() { sqlite3_finalize(m_statement); }

  CResult<void> Prepare(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr) !=
        SQLITE_OK)
      return SqlError(db, "preparing a statement");
    return {};
  }
  sqlite3_stmt* operator*() const { return m_statement; }

 private:
  sqlite3_stmt* m_statement = nullptr;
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
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_reset(statement);
  return done;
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

// A run that cannot be written is rolled back whole; its journal is gone at commit, so the file
// at rest is one file.
CResult<void> SetRollbackJournal(sqlite3* db) {
  return Execute(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = NORMAL",
                 "switching to a rollback journal");
}

// `path` as an SQLite URI that opens it read-only and immutable: no lock, no journal, no log.
std::string ImmutableUri(const std::string& path) {
  return "file:" +
         HexEncoded(path, EHexForm::kAddress,
                    [](unsigned char c) { return c != '/' && !IsUnreservedInAddress(c); }) +
         "?immutable=1";
}

// What the file says of itself, read without touching any journal.
struct CFileMarks {
  std::int64_t objects = 0, applicationId = 0, version = 0;
  bool Empty() const { return objects == 0 && applicationId == 0 && version == 0; }
};

CResult<CFileMarks> ReadMarksOnce(sqlite3* db) {
  CResult<std::int64_t> objects =
      QueryInt(db, "SELECT count(*) FROM sqlite_schema", "reading the file");
  if (!objects) return objects.Error();
  CResult<std::int64_t> id = QueryInt(db, "PRAGMA application_id", "reading the file");
  CResult<std::int64_t> version = QueryInt(db, "PRAGMA user_version", "reading the file");
  if (!id || !version) return (id ? version : id).Error();
  return CFileMarks{objects.Value(), id.Value(), version.Value()};
}

// The three marks in one read transaction (unless one is open already), so that another
// recorder's commit between them cannot show half a new file: tables, but no marks yet.
CResult<CFileMarks> ReadMarks(sqlite3* db) {
  if (!sqlite3_get_autocommit(db)) return ReadMarksOnce(db);
  if (CResult<void> begun = Execute(db, "BEGIN", "reading the file"); !begun) return begun.Error();
  CResult<CFileMarks> marks = ReadMarksOnce(db);
  (void)Execute(db, "COMMIT", "reading the file");
  return marks;
}

// A file that is not ours, or is newer, is left as it is.
CResult<void> JudgeMarks(const CFileMarks& marks) {
  if (!marks.Empty() && marks.applicationId != kHistoryApplicationId)
    return CError{EErrorKind::Io, "not a price history file; it is left as it is", kHistoryNotOurs};
  if (marks.version > kHistorySchemaVersion)
    return CError{EErrorKind::Io,
                  "written by a newer Pelk (schema version " + std::to_string(marks.version) +
                      "); it is left as it is",
                  kHistoryNewer};
  return {};
}

sqlite3* OpenImmutable(const std::string& path, int& result) {
  sqlite3* db = nullptr;
  result = sqlite3_open_v2(ImmutableUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           nullptr);
  return db;
}

// The file's marks read under a shared lock, as its writers leave it between their
// transactions; read-only, so that no journal or log of it is touched.
CResult<CFileMarks> ReadMarksLocked(const std::string& path, int busyTimeoutMs) {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> closing(db, sqlite3_close_v2);
  if (opened != SQLITE_OK) return SqlError(db, path);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  return ReadMarks(db);
}

// Whether this process may write the file and make a journal beside it.
bool IsWritable(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return access(path.c_str(), W_OK) == 0 &&
         access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// A write-ahead log index that an earlier read of a read-only file made read-only too would
// make every later write fail; it is given the file's own permissions back.
void RepairReadOnlyLogIndex(const std::string& path) {
  const std::string index = path + "-shm";
  std::error_code error;
  if (!std::filesystem::exists(index, error) || access(index.c_str(), W_OK) == 0) return;
  const std::filesystem::perms perms = std::filesystem::status(path, error).permissions();
  if (!error) std::filesystem::permissions(index, perms, error);
}

// The folders of `path` that do not exist yet, made private (0700) as they are made.
CResult<void> MakeFolders(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return {};
  if (CResult<void> parent = MakeFolders(folder.parent_path()); !parent) return parent;
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return SystemError(folder.string(), errno);
  return {};
}

}  // namespace

EHistoryProblem HistoryProblemOf(const CError& why) {
  const int primary = why.code & 0xff;
  if (why.code == kHistoryNotOurs) return EHistoryProblem::NotOurs;
  if (why.code == kHistoryNewer) return EHistoryProblem::Newer;
  if (why.code == kHistoryOlder) return EHistoryProblem::Older;
  if (why.code == kHistoryNothingYet) return EHistoryProblem::NothingYet;
  if (why.kind == EErrorKind::Permission) return EHistoryProblem::NotAllowed;
  if (why.kind == EErrorKind::NotFound) return EHistoryProblem::NotFound;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return EHistoryProblem::Locked;
  if (primary == SQLITE_CORRUPT || why.code == kHistoryDamaged) return EHistoryProblem::Damaged;
  if (primary == SQLITE_FULL) return EHistoryProblem::DiskFull;
  return EHistoryProblem::Other;
}

const CPriceChange& LowestChange(const CProductHistory& history) {
  const CPriceChange* lowest = &history.changes.front();
  for (const CPriceChange& change : history.changes)
    if (change.price <= lowest->price) lowest = &change;
  return *lowest;
}

struct CPriceHistory::CStatements {
  CStatement insertProduct, renameProduct, markAhead, insertRun, appendSightings, writeState;
  CStatement products, state, dataVersion, latestPlace;
  CStatement productByLink, latestRun, sightingsOf, runsOf;

  CResult<void> Prepare(sqlite3* db) {
    const std::pair<CStatement*, const char*> all[] = {
        {&insertProduct,
         "INSERT INTO products(link, category, name, first_run) VALUES(?1, ?2, ?3, ?4)"},
        {&renameProduct, "UPDATE products SET category = ?2, name = ?3 WHERE id = ?1"},
        {&markAhead, "UPDATE runs SET place = ?1, ahead = 1 WHERE place > ?2"},
        {&insertRun, "INSERT INTO runs(time, place, ahead, whole) VALUES(?1, ?1, 0, ?2)"},
        {&appendSightings,
         "INSERT INTO sightings(bucket, product, packed) VALUES(?1, ?2, ?3)"
         " ON CONFLICT(bucket, product) DO UPDATE SET packed = CAST(packed || excluded.packed AS "
         "BLOB)"},
        {&writeState, "INSERT OR REPLACE INTO state(id, products) VALUES(1, ?1)"},
        {&products, "SELECT id, link, category, name, first_run FROM products"},
        {&state, "SELECT products FROM state WHERE id = 1"},
        {&dataVersion, "PRAGMA data_version"},
        {&latestPlace, "SELECT coalesce(max(place), 0) FROM runs"},
        {&productByLink, "SELECT id, category, name, first_run FROM products WHERE link = ?1"},
        {&latestRun, "SELECT coalesce(max(id), 0) FROM runs"},
        {&sightingsOf, "SELECT packed FROM sightings WHERE bucket = ?1 AND product = ?2"},
        {&runsOf, "SELECT id, place FROM runs WHERE id BETWEEN ?1 AND ?2"},
    };
    for (auto [statement, sql] : all)
      if (CResult<void> prepared = statement->Prepare(db, sql); !prepared) return prepared;
    return {};
  }
};

namespace {

std::string VersionPragma(int version) {
  return "PRAGMA user_version = " + std::to_string(version);
}

// The integer a one-row statement gives, the statement reset for its next use.
CResult<std::int64_t> StepInt(sqlite3* db, sqlite3_stmt* statement, const std::string& what) {
  const int stepped = sqlite3_step(statement);
  const std::int64_t value = sqlite3_column_int64(statement, 0);
  sqlite3_reset(statement);
  if (stepped != SQLITE_ROW) return SqlError(db, what);
  return value;
}

// A sighting where its run lies among the others.
struct CPlacedSighting {
  std::int64_t place = 0;
  CSighting sighting;
};

// A product's sightings, in the order of their runs' places, made into its changes: a stretch
// of one price and vendor count is one change, from its first sighting to its last; a sighting
// missing from the list ends the stretch.
void BuildChanges(std::vector<CPlacedSighting>& seen, CProductHistory& history) {
  std::stable_sort(
      seen.begin(), seen.end(), [](const CPlacedSighting& a, const CPlacedSighting& b) {
        return a.place != b.place ? a.place < b.place : a.sighting.run < b.sighting.run;
      });
  std::vector<CPriceChange>& changes = history.changes;
  bool listed = false, gap = false;
  for (const auto& [place, sighting] : seen) {
    if (sighting.price == 0) {
      if (listed) history.missingSince = place;
      gap = gap || listed;
      listed = false;
      continue;
    }
    if (listed && changes.back().price == sighting.price &&
        changes.back().vendors == sighting.vendors) {
      changes.back().lastSeen = place;
      continue;
    }
    changes.push_back({place, place, sighting.price, sighting.vendors, gap && !listed});
    listed = true;
    history.missingSince.reset();
  }
}

}  // namespace

CResult<std::unique_ptr<CPriceHistory>> CPriceHistory::Open(const std::string& path, EAccess access,
                                                            int busyTimeoutMs) {
  const bool write = access == EAccess::ReadWrite;
  std::error_code error;
  const bool exists = std::filesystem::exists(path, error);
  if (!exists && !write)
    return CError{EErrorKind::NotFound, path + ": no price history recorded yet",
                  kHistoryNothingYet};
  auto fail = [&path](const CError& why) {
    return CError{why.kind, path + ": " + why.reason, why.code};
  };
  const bool readImmutable = !write && !IsWritable(path);
  if (exists) {
    // Judged before any journal or log of it is touched.
    int opened = SQLITE_OK;
    sqlite3* look = OpenImmutable(path, opened);
    std::unique_ptr<CPriceHistory> looking(new CPriceHistory(look));
    if (opened != SQLITE_OK) return SqlError(look, path);
    sqlite3_extended_result_codes(look, 1);
    CResult<CFileMarks> marks = ReadMarks(look);
    // Read without a lock, a file that another recorder is writing at that moment can look
    // malformed or not ours; a file this process may lock is judged again under a lock, which
    // waits for that write to end.
    if (!readImmutable && !(marks && JudgeMarks(marks.Value())))
      marks = ReadMarksLocked(path, busyTimeoutMs);
    if (!marks) {
      CError why = marks.Error();
      if ((why.code & 0xff) == SQLITE_NOTADB) why.code = kHistoryNotOurs;
      return fail(why);
    }
    if (CResult<void> judged = JudgeMarks(marks.Value()); !judged) return fail(judged.Error());
    if (readImmutable) {
      if (CResult<void> settled = looking->Settle(access, true); !settled)
        return fail(settled.Error());
      return looking;
    }
  } else if (CResult<void> made = MakeFolders(std::filesystem::path(path).parent_path()); !made) {
    return made.Error();
  }
  RepairReadOnlyLogIndex(path);
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | (write ? SQLITE_OPEN_CREATE : 0);
  const int opened = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  std::unique_ptr<CPriceHistory> history(new CPriceHistory(db));
  if (opened != SQLITE_OK) return SqlError(db, path);
  sqlite3_extended_result_codes(db, 1);
  // Until the file is known to be ours, closing it must not move another program's log into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  if (write && sqlite3_db_readonly(db, "main") == 1)
    return CError{EErrorKind::Permission, path + ": the file is read-only"};
  if (CResult<void> settled = history->Settle(access, false); !settled)
    return fail(settled.Error());
  if (write) {
    if (CResult<void> loaded = history->LoadCurrent(); !loaded) return fail(loaded.Error());
  }
  return history;
}

CPriceHistory::CPriceHistory(sqlite3* db) : m_db(db) {}

CPriceHistory::~CPriceHistory() {
  m_statements.reset();
  sqlite3_close_v2(m_db);
}

// The file as the program needs it: created when it is new, upgraded when it is older, kept in
// rollback-journal mode. A file that is not ours, or is newer, is left as it is.
CResult<void> CPriceHistory::Settle(EAccess access, bool immutable) {
  const bool write = access == EAccess::ReadWrite;
  CResult<CFileMarks> marks = ReadMarks(m_db);
  if (!marks) return marks.Error();
  if (CResult<void> judged = JudgeMarks(marks.Value()); !judged) return judged;
  const bool empty = marks.Value().Empty();
  const std::int64_t version = marks.Value().version;
  if (!immutable) sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (!write && empty)
    return CError{EErrorKind::NotFound, "no price history recorded yet", kHistoryNothingYet};
  if (!write && version < kHistorySchemaVersion)
    return CError{EErrorKind::Io, "an older price history file: a search upgrades it",
                  kHistoryOlder};
  if (!immutable) {
    // A file another program holds in write-ahead mode stays so until the last one lets go; the
    // last connection to close removes the log either way.
    (void)SetRollbackJournal(m_db);
  }
  if (write) {
    if (empty) {
      if (CResult<void> created = Create(); !created) return created;
    } else if (version < kHistorySchemaVersion) {
      if (CResult<void> upgraded = Upgrade(version); !upgraded) return upgraded;
    }
  } else if (!immutable) {
    if (CResult<void> reading = Execute(m_db, "PRAGMA query_only = 1", "reading the file");
        !reading)
      return reading;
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
  CResult<std::int64_t> objects =
      QueryInt(m_db, "SELECT count(*) FROM sqlite_schema", "reading the file");
  if (!objects) return objects.Error();
  if (objects.Value() > 0) return transaction.Commit();
  const std::string mark = "PRAGMA application_id = " + std::to_string(kHistoryApplicationId) +
                           "; " + VersionPragma(kHistorySchemaVersion);
  if (CResult<void> made = Execute(m_db, kHistorySchemaV4, "making the tables"); !made) return made;
  if (CResult<void> marked = Execute(m_db, mark.c_str(), "marking the file"); !marked)
    return marked;
  return transaction.Commit();
}

// A product as an older file showed it at a time: price 0 for missing from its list.
struct CPriceHistory::CReplayed {
  std::int64_t time = 0;
  CObservedProduct product;
};

// An older file to the current schema, in one transaction: upgraded whole or not at all. What
// the older tables hold is seen again, time by time, as runs that read no whole list; then the
// older tables go, and the space they took is given back.
CResult<void> CPriceHistory::Upgrade(std::int64_t fromVersion) {
  {
    CTransaction transaction(m_db);
    if (CResult<void> begun = transaction.Begin(); !begun) return begun;
    CResult<std::int64_t> version = QueryInt(m_db, "PRAGMA user_version", "reading the file");
    if (!version) return version.Error();
    if (version.Value() == kHistorySchemaVersion) return transaction.Commit();  // done meanwhile
    fromVersion = version.Value();
    const char* rename = fromVersion == 1   ? "ALTER TABLE prices RENAME TO old_prices"
                         : fromVersion == 2 ? "ALTER TABLE products RENAME TO old_products;"
                                              "ALTER TABLE changes RENAME TO old_changes"
                                            : "ALTER TABLE products RENAME TO old_products;"
                                              "ALTER TABLE runs RENAME TO old_runs;"
                                              "ALTER TABLE state RENAME TO old_state";
    if (CResult<void> renamed = Execute(m_db, rename, "upgrading the file"); !renamed)
      return renamed;
    std::vector<CReplayed> seen;
    CResult<void> read =
        fromVersion == 3
            ? ReadVersion3(seen)
            : ReadOlderRows(
                  fromVersion == 1
                      ? "SELECT seen, link, category, name, price, vendors FROM old_prices"
                        " ORDER BY seen, rowid"
                      : "SELECT t, link, category, name, price, vendors FROM ("
                        "  SELECT c.first_seen AS t, p.link, p.category, p.name, c.price, "
                        "c.vendors, 0 AS k"
                        "    FROM old_changes c JOIN old_products p ON p.id = c.product"
                        "  UNION ALL SELECT c.last_seen, p.link, p.category, p.name, c.price, "
                        "c.vendors, 1"
                        "    FROM old_changes c JOIN old_products p ON p.id = c.product"
                        "  UNION ALL SELECT since, link, category, name, price, vendors, 0 FROM "
                        "old_products"
                        "  UNION ALL SELECT last_seen, link, category, name, price, vendors, 1 "
                        "FROM old_products)"
                        " ORDER BY t, k",
                  seen);
    if (!read) return read;
    if (CResult<void> made = Execute(m_db, kHistorySchemaV4, "upgrading the file"); !made)
      return made;
    m_statements = std::make_unique<CStatements>();
    if (CResult<void> prepared = m_statements->Prepare(m_db); !prepared) return prepared;
    if (CResult<void> replayed = Replay(seen); !replayed) return replayed;
    const char* drop = fromVersion == 1 ? "DROP TABLE old_prices"
                       : fromVersion == 2
                           ? "DROP TABLE old_changes; DROP TABLE old_products"
                           : "DROP TABLE old_runs; DROP TABLE old_state; DROP TABLE old_products";
    if (CResult<void> dropped = Execute(m_db, drop, "upgrading the file"); !dropped) return dropped;
    const std::string mark = VersionPragma(kHistorySchemaVersion);
    if (CResult<void> marked = Execute(m_db, mark.c_str(), "upgrading the file"); !marked)
      return marked;
    if (CResult<void> committed = transaction.Commit(); !committed) return committed;
  }
  (void)Execute(m_db, "VACUUM",
                "giving back the older tables' space");  // a larger file is no fault
  return {};
}

// The rows `sql` gives: time, link, category, name, price, vendors.
CResult<void> CPriceHistory::ReadOlderRows(const char* sql, std::vector<CReplayed>& seen) {
  CStatement rows;
  if (CResult<void> prepared = rows.Prepare(m_db, sql); !prepared) return prepared;
  int stepped;
  while ((stepped = sqlite3_step(*rows)) == SQLITE_ROW)
    seen.push_back({sqlite3_column_int64(*rows, 0),
                    {sqlite3_column_int(*rows, 2), ColumnText(*rows, 1), ColumnText(*rows, 3),
                     sqlite3_column_int(*rows, 4), sqlite3_column_int(*rows, 5)}});
  if (stepped != SQLITE_DONE) return SqlError(m_db, "reading the older rows");
  return {};
}

// What a file of the previous version tells: each run's changes at its time, the last sighting
// before each change (its `since`), and each listed product's last sighting (the state).
CResult<void> CPriceHistory::ReadVersion3(std::vector<CReplayed>& seen) {
  std::unordered_map<std::int64_t, CObservedProduct> products;
  {
    CStatement rows;
    if (CResult<void> prepared =
            rows.Prepare(m_db, "SELECT id, link, category, name FROM old_products");
        !prepared)
      return prepared;
    int stepped;
    while ((stepped = sqlite3_step(*rows)) == SQLITE_ROW)
      products[sqlite3_column_int64(*rows, 0)] = {sqlite3_column_int(*rows, 2),
                                                  ColumnText(*rows, 1), ColumnText(*rows, 3), 0, 0};
    if (stepped != SQLITE_DONE) return SqlError(m_db, "reading the older products");
  }
  std::unordered_map<std::int64_t, CObservedProduct> listedBefore;  // by product: its last price
  auto add = [&](std::int64_t time, std::int64_t id, int price, int vendors) {
    auto it = products.find(id);
    if (it == products.end()) return;
    CObservedProduct product = it->second;
    product.price = price;
    product.vendors = vendors;
    seen.push_back({time, std::move(product)});
  };
  CStatement runs;
  if (CResult<void> prepared =
          runs.Prepare(m_db, "SELECT time, changes FROM old_runs ORDER BY time, id");
      !prepared)
    return prepared;
  int stepped;
  while ((stepped = sqlite3_step(*runs)) == SQLITE_ROW) {
    const std::int64_t time = sqlite3_column_int64(*runs, 0);
    CResult<std::vector<CRunChange>> changes = UnpackRunChanges(ColumnText(*runs, 1));
    if (!changes) return changes.Error();
    for (const CRunChange& change : changes.Value()) {
      auto before = listedBefore.find(change.product);
      if (change.since > 0 && before != listedBefore.end())
        add(time - (change.since - 1), change.product, before->second.price,
            before->second.vendors);
      add(time, change.product, change.price, change.vendors);
      if (change.price > 0)
        listedBefore[change.product] = {0, "", "", change.price, change.vendors};
    }
  }
  if (stepped != SQLITE_DONE) return SqlError(m_db, "reading the older runs");
  CStatement state;
  if (CResult<void> prepared = state.Prepare(m_db, "SELECT products FROM old_state WHERE id = 1");
      !prepared)
    return prepared;
  const int row = sqlite3_step(*state);
  if (row != SQLITE_ROW && row != SQLITE_DONE) return SqlError(m_db, "reading the older state");
  CResult<std::vector<CProductState>> states =
      UnpackStates(row == SQLITE_ROW ? ColumnText(*state, 0) : "");
  if (!states) return states.Error();
  for (const CProductState& s : states.Value())
    if (s.price > 0 && s.lastSeen > 0) add(s.lastSeen, s.product, s.price, s.vendors);
  std::stable_sort(seen.begin(), seen.end(),
                   [](const CReplayed& a, const CReplayed& b) { return a.time < b.time; });
  return {};
}

// What an older file showed, by time, recorded as runs, one per time.
CResult<void> CPriceHistory::Replay(std::vector<CReplayed>& seen) {
  m_current.clear();
  m_dataVersion = -1;
  CObservedRun run;
  std::vector<CObservedProduct> missing;
  auto record = [&]() -> CResult<void> {
    if (run.products.empty() && missing.empty()) return {};
    CResult<void> recorded = RecordInTransaction(run, {}, missing);
    run.products.clear();
    missing.clear();
    return recorded;
  };
  for (CReplayed& replayed : seen) {
    if (replayed.time != run.time)
      if (CResult<void> recorded = record(); !recorded) return recorded;
    run.time = replayed.time;
    (replayed.product.price > 0 ? run.products : missing).push_back(std::move(replayed.product));
  }
  return record();
}

// The products and their last sightings, unless the file is as they were last loaded.
CResult<void> CPriceHistory::LoadCurrent() {
  CResult<std::int64_t> dataVersion = StepInt(m_db, *m_statements->dataVersion, "reading the file");
  if (!dataVersion) return dataVersion.Error();
  if (dataVersion.Value() == m_dataVersion) return {};
  m_current.clear();
  m_dataVersion = -1;
  std::unordered_map<std::int64_t, CCurrent*> byId;
  sqlite3_stmt* rows = *m_statements->products;
  int row;
  while ((row = sqlite3_step(rows)) == SQLITE_ROW) {
    CCurrent& current = m_current[ColumnText(rows, 1)];
    current = {sqlite3_column_int64(rows, 0), sqlite3_column_int(rows, 2), ColumnText(rows, 3),
               sqlite3_column_int64(rows, 4)};
    byId[current.id] = &current;
  }
  sqlite3_reset(rows);
  if (row != SQLITE_DONE) return SqlError(m_db, "reading the products");
  sqlite3_stmt* state = *m_statements->state;
  row = sqlite3_step(state);
  const std::string packed = row == SQLITE_ROW ? ColumnText(state, 0) : "";
  sqlite3_reset(state);
  if (row != SQLITE_ROW && row != SQLITE_DONE) return SqlError(m_db, "reading the products' state");
  CResult<std::vector<CProductTail>> tails = UnpackTails(packed);
  if (!tails) return tails.Error();
  for (const CProductTail& tail : tails.Value()) {
    auto it = byId.find(tail.product);
    if (it == byId.end()) continue;
    it->second->price = tail.price;
    it->second->vendors = tail.vendors;
    it->second->lastRun = tail.run;
  }
  CResult<std::int64_t> latest = StepInt(m_db, *m_statements->latestPlace, "reading the runs");
  if (!latest) return latest.Error();
  m_latestTime = latest.Value();
  m_dataVersion = dataVersion.Value();
  return {};
}

CResult<void> CPriceHistory::Record(const CObservedRun& run,
                                    const std::function<void()>& afterEachProduct) {
  if (run.products.empty() && run.wholeCategories.empty()) return {};
  CTransaction transaction(m_db);
  CResult<void> recorded = transaction.Begin();
  if (recorded) recorded = RecordInTransaction(run, afterEachProduct);
  if (recorded) recorded = transaction.Commit();
  if (!recorded) {  // what the file holds is what it held before
    m_current.clear();
    m_dataVersion = -1;
  }
  return recorded;
}

// The run takes its row; runs already stored whose place lies ahead of the clock at its end came
// from a clock that was ahead, and take its time for their place. Each product listed with a
// price is seen so; each product of a whole category that is not, and was listed when last
// seen, is seen missing.
CResult<void> CPriceHistory::RecordInTransaction(const CObservedRun& run,
                                                 const std::function<void()>& afterEachProduct,
                                                 const std::vector<CObservedProduct>& missing) {
  if (CResult<void> loaded = LoadCurrent(); !loaded) return loaded;
  const std::int64_t time = std::max<std::int64_t>(run.time, 0);
  if (run.endedAt > 0) {
    sqlite3_stmt* mark = *m_statements->markAhead;
    sqlite3_bind_int64(mark, 1, time);
    sqlite3_bind_int64(mark, 2, std::max(run.endedAt, time));
    if (!StepDone(mark)) return SqlError(m_db, "placing the runs of a clock that was ahead");
  }
  std::uint64_t whole = 0;
  for (int c : run.wholeCategories)
    if (c >= 0 && c < 64) whole |= std::uint64_t{1} << c;
  sqlite3_stmt* insertRun = *m_statements->insertRun;
  sqlite3_bind_int64(insertRun, 1, time);
  sqlite3_bind_int64(insertRun, 2, static_cast<std::int64_t>(whole));
  if (!StepDone(insertRun)) return SqlError(m_db, "storing the run");
  const std::int64_t runId = sqlite3_last_insert_rowid(m_db);
  const std::int64_t bucket = runId / kRunsPerBucket;

  auto see = [&](CCurrent& current, int price, int vendors) -> CResult<void> {
    CSighting before;
    if (current.lastRun > 0 && current.lastRun / kRunsPerBucket == bucket)
      before = {current.lastRun, current.price, current.vendors};
    const std::string packed =
        PackSightings({{runId, price, vendors}}, bucket * kRunsPerBucket, before);
    sqlite3_stmt* append = *m_statements->appendSightings;
    sqlite3_bind_int64(append, 1, bucket);
    sqlite3_bind_int64(append, 2, current.id);
    sqlite3_bind_blob(append, 3, packed.data(), static_cast<int>(packed.size()), SQLITE_STATIC);
    if (!StepDone(append)) return SqlError(m_db, "storing a product's sighting");
    current.price = price;
    current.vendors = vendors;
    current.lastRun = runId;
    return {};
  };

  std::unordered_set<std::int64_t> listed;
  for (const CObservedProduct& product : run.products) {
    if (product.price > 0) {
      auto [it, inserted] = m_current.try_emplace(product.link);
      CCurrent& current = it->second;
      if (inserted) {
        sqlite3_stmt* insert = *m_statements->insertProduct;
        BindText(insert, 1, product.link);
        sqlite3_bind_int(insert, 2, product.category);
        BindText(insert, 3, product.name);
        sqlite3_bind_int64(insert, 4, runId);
        if (!StepDone(insert)) {
          m_current.erase(it);
          return SqlError(m_db, "storing a product");
        }
        current = {sqlite3_last_insert_rowid(m_db), product.category, product.name, runId};
      } else if (current.category != product.category || current.name != product.name) {
        sqlite3_stmt* rename = *m_statements->renameProduct;
        sqlite3_bind_int64(rename, 1, current.id);
        sqlite3_bind_int(rename, 2, product.category);
        BindText(rename, 3, product.name);
        if (!StepDone(rename)) return SqlError(m_db, "storing a product");
        current.category = product.category;
        current.name = product.name;
      }
      if (CResult<void> seen = see(current, product.price, product.vendors); !seen) return seen;
      listed.insert(current.id);
    }
    if (afterEachProduct) afterEachProduct();
  }
  for (const CObservedProduct& product : missing) {
    auto it = m_current.find(product.link);
    if (it != m_current.end() && it->second.price > 0 && !listed.count(it->second.id))
      if (CResult<void> seen = see(it->second, 0, 0); !seen) return seen;
  }
  if (whole != 0) {
    for (auto& [link, current] : m_current) {
      const bool wholeList =
          current.category >= 0 && current.category < 64 && (whole >> current.category & 1) != 0;
      if (wholeList && current.price > 0 && !listed.count(current.id))
        if (CResult<void> seen = see(current, 0, 0); !seen) return seen;
    }
  }
  std::vector<CProductTail> tails;
  tails.reserve(m_current.size());
  for (const auto& [link, current] : m_current)
    if (current.lastRun > 0)
      tails.push_back({current.id, current.price, current.vendors, current.lastRun});
  const std::string packed = PackTails(std::move(tails));
  sqlite3_stmt* write = *m_statements->writeState;
  sqlite3_bind_blob(write, 1, packed.data(), static_cast<int>(packed.size()), SQLITE_STATIC);
  if (!StepDone(write)) return SqlError(m_db, "storing the products' state");
  CResult<std::int64_t> latest = StepInt(m_db, *m_statements->latestPlace, "reading the runs");
  if (!latest) return latest.Error();
  m_latestTime = latest.Value();
  return {};
}

// The product's rows from the bucket of its first run to the latest, each with the places of
// its bucket's runs.
CResult<std::optional<CProductHistory>> CPriceHistory::ProductHistory(std::int64_t id, int category,
                                                                      std::string name,
                                                                      std::int64_t firstRun) {
  CResult<std::int64_t> latest = StepInt(m_db, *m_statements->latestRun, "reading the runs");
  if (!latest) return latest.Error();
  std::vector<CPlacedSighting> seen;
  std::vector<std::int64_t> places(kRunsPerBucket);
  sqlite3_stmt* rows = *m_statements->sightingsOf;
  sqlite3_stmt* runs = *m_statements->runsOf;
  for (std::int64_t bucket = firstRun / kRunsPerBucket; bucket <= latest.Value() / kRunsPerBucket;
       ++bucket) {
    sqlite3_bind_int64(rows, 1, bucket);
    sqlite3_bind_int64(rows, 2, id);
    const int row = sqlite3_step(rows);
    const std::string packed = row == SQLITE_ROW ? ColumnText(rows, 0) : "";
    sqlite3_reset(rows);
    if (row == SQLITE_DONE) continue;
    if (row != SQLITE_ROW) return SqlError(m_db, "reading a product's sightings");
    const std::int64_t first = bucket * kRunsPerBucket;
    CResult<std::vector<CSighting>> sightings = UnpackSightings(packed, first, kRunsPerBucket);
    if (!sightings) return sightings.Error();
    std::fill(places.begin(), places.end(), -1);
    sqlite3_bind_int64(runs, 1, first);
    sqlite3_bind_int64(runs, 2, first + kRunsPerBucket - 1);
    int stepped;
    while ((stepped = sqlite3_step(runs)) == SQLITE_ROW)
      places[static_cast<size_t>(sqlite3_column_int64(runs, 0) - first)] =
          sqlite3_column_int64(runs, 1);
    sqlite3_reset(runs);
    if (stepped != SQLITE_DONE) return SqlError(m_db, "reading the runs");
    for (const CSighting& sighting : sightings.Value()) {
      const std::int64_t place = places[static_cast<size_t>(sighting.run - first)];
      if (place < 0)
        return CError{EErrorKind::Io, "the file is damaged: a sighting of no run", kHistoryDamaged};
      seen.push_back({place, sighting});
    }
  }
  CProductHistory history;
  history.category = category;
  history.name = std::move(name);
  BuildChanges(seen, history);
  if (history.changes.empty()) return std::optional<CProductHistory>();
  return std::optional<CProductHistory>(std::move(history));
}

// Read in one transaction, so that the product's rows and the runs agree.
CResult<std::optional<CProductHistory>> CPriceHistory::History(const std::string& link) {
  CResult<void> begun = Execute(m_db, "BEGIN", "reading the file");
  if (!begun) return begun.Error();
  auto read = [&]() -> CResult<std::optional<CProductHistory>> {
    sqlite3_stmt* product = *m_statements->productByLink;
    BindText(product, 1, link);
    const int row = sqlite3_step(product);
    if (row != SQLITE_ROW) {
      sqlite3_reset(product);
      if (row == SQLITE_DONE) return std::optional<CProductHistory>();
      return SqlError(m_db, "reading the product");
    }
    const std::int64_t id = sqlite3_column_int64(product, 0);
    const int category = sqlite3_column_int(product, 1);
    std::string name = ColumnText(product, 2);
    const std::int64_t firstRun = sqlite3_column_int64(product, 3);
    sqlite3_reset(product);
    return ProductHistory(id, category, std::move(name), firstRun);
  }();
  (void)Execute(m_db, "COMMIT", "reading the file");
  return read;
}

CResult<std::int64_t> CPriceHistory::CountProducts() {
  return QueryInt(m_db, "SELECT count(*) FROM products", "counting products");
}

// Every change of a listed price or vendor count that the products' sightings make.
CResult<std::int64_t> CPriceHistory::CountChanges() {
  CStatement products;
  if (CResult<void> prepared =
          products.Prepare(m_db, "SELECT id, category, first_run FROM products");
      !prepared)
    return prepared.Error();
  std::int64_t count = 0;
  int stepped;
  while ((stepped = sqlite3_step(*products)) == SQLITE_ROW) {
    CResult<std::optional<CProductHistory>> history =
        ProductHistory(sqlite3_column_int64(*products, 0), sqlite3_column_int(*products, 1), "",
                       sqlite3_column_int64(*products, 2));
    if (!history) return history.Error();
    if (history.Value()) count += static_cast<std::int64_t>(history.Value()->changes.size());
  }
  if (stepped != SQLITE_DONE) return SqlError(m_db, "counting changes");
  return count;
}
