#include "history/price_history.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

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
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr) != SQLITE_OK)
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

CResult<CFileMarks> ReadMarks(sqlite3* db) {
  CResult<std::int64_t> objects = QueryInt(db, "SELECT count(*) FROM sqlite_schema", "reading the file");
  if (!objects) return objects.Error();
  CResult<std::int64_t> id = QueryInt(db, "PRAGMA application_id", "reading the file");
  CResult<std::int64_t> version = QueryInt(db, "PRAGMA user_version", "reading the file");
  if (!id || !version) return (id ? version : id).Error();
  return CFileMarks{objects.Value(), id.Value(), version.Value()};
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

// Whether this process may write the file and make a journal beside it.
bool IsWritable(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return access(path.c_str(), W_OK) == 0 && access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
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
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return SystemError(folder.string(), errno);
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
  CStatement insertProduct, renameProduct, insertRun, writeState;
  CStatement products, state, dataVersion, runs;

  CResult<void> Prepare(sqlite3* db) {
    const std::pair<CStatement*, const char*> all[] = {
        {&insertProduct, "INSERT INTO products(link, category, name) VALUES(?1, ?2, ?3)"},
        {&renameProduct, "UPDATE products SET category = ?2, name = ?3 WHERE id = ?1"},
        {&insertRun, "INSERT INTO runs(time, changes) VALUES(?1, ?2)"},
        {&writeState, "INSERT OR REPLACE INTO state(id, products) VALUES(1, ?1)"},
        {&products, "SELECT id, link, category, name FROM products"},
        {&state, "SELECT products FROM state WHERE id = 1"},
        {&dataVersion, "PRAGMA data_version"},
        {&runs, "SELECT id, time, changes FROM runs"},
    };
    for (auto [statement, sql] : all)
      if (CResult<void> prepared = statement->Prepare(db, sql); !prepared) return prepared;
    return {};
  }
};

namespace {

std::string VersionPragma(int version) { return "PRAGMA user_version = " + std::to_string(version); }

// What a product's entries in the runs say, oldest first: its listed periods, and since when it
// is missing, if it is.
struct CTimedChange {
  std::int64_t time = 0, run = 0;
  CRunChange change;
};

void BuildChanges(std::vector<CTimedChange>& entries, const CPriceHistory::CCurrent& current,
                  CProductHistory& history) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const CTimedChange& a, const CTimedChange& b) { return a.time < b.time; });
  std::vector<CPriceChange>& changes = history.changes;
  bool listed = false, gap = false;
  for (const CTimedChange& entry : entries) {
    const std::int64_t lastSeenBefore = entry.time - (entry.change.since - 1);
    if (listed && entry.change.since > 0) changes.back().lastSeen = lastSeenBefore;
    if (entry.change.price == 0) {
      if (listed) history.missingSince = entry.time;
      gap = gap || listed;
      listed = false;
      continue;
    }
    CPriceChange change{entry.time, entry.time, entry.change.price, entry.change.vendors,
                        gap && !listed};
    if (listed && changes.back().firstSeen == entry.time)
      changes.back() = {change.firstSeen, change.lastSeen, change.price, change.vendors,
                        changes.back().afterGap};  // a second look in the same second
    else
      changes.push_back(change);
    listed = true;
    history.missingSince.reset();
  }
  if (listed && current.price > 0 && current.lastSeen >= changes.back().firstSeen)
    changes.back().lastSeen = current.lastSeen;
}

}  // namespace

CResult<std::unique_ptr<CPriceHistory>> CPriceHistory::Open(const std::string& path,
                                                            EAccess access, int busyTimeoutMs) {
  const bool write = access == EAccess::ReadWrite;
  std::error_code error;
  const bool exists = std::filesystem::exists(path, error);
  if (!exists && !write)
    return CError{EErrorKind::NotFound, path + ": no price history recorded yet", kHistoryNothingYet};
  auto fail = [&path](const CError& why) { return CError{why.kind, path + ": " + why.reason, why.code}; };
  const bool readImmutable = !write && !IsWritable(path);
  if (exists) {
    // Judged before any journal or log of it is touched.
    int opened = SQLITE_OK;
    sqlite3* look = OpenImmutable(path, opened);
    std::unique_ptr<CPriceHistory> looking(new CPriceHistory(look));
    if (opened != SQLITE_OK) return SqlError(look, path);
    sqlite3_extended_result_codes(look, 1);
    CResult<CFileMarks> marks = ReadMarks(look);
    if (!marks) {
      CError why = marks.Error();
      if ((why.code & 0xff) == SQLITE_NOTADB) why.code = kHistoryNotOurs;
      return fail(why);
    }
    if (CResult<void> judged = JudgeMarks(marks.Value()); !judged) return fail(judged.Error());
    if (readImmutable) {
      if (CResult<void> settled = looking->Settle(access, true); !settled) return fail(settled.Error());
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
  if (CResult<void> settled = history->Settle(access, false); !settled) return fail(settled.Error());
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
    return CError{EErrorKind::Io, "an older price history file: a search upgrades it", kHistoryOlder};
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
    if (CResult<void> reading = Execute(m_db, "PRAGMA query_only = 1", "reading the file"); !reading)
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
  CResult<std::int64_t> objects = QueryInt(m_db, "SELECT count(*) FROM sqlite_schema", "reading the file");
  if (!objects) return objects.Error();
  if (objects.Value() > 0) return transaction.Commit();
  const std::string mark = "PRAGMA application_id = " + std::to_string(kHistoryApplicationId) +
                           "; " + VersionPragma(kHistorySchemaVersion);
  if (CResult<void> made = Execute(m_db, kHistorySchemaV3, "making the tables"); !made) return made;
  if (CResult<void> marked = Execute(m_db, mark.c_str(), "marking the file"); !marked) return marked;
  return transaction.Commit();
}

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
    const char* rename = fromVersion == 1
                             ? "ALTER TABLE prices RENAME TO old_prices"
                             : "ALTER TABLE products RENAME TO old_products;"
                               "ALTER TABLE changes RENAME TO old_changes";
    if (CResult<void> renamed = Execute(m_db, rename, "upgrading the file"); !renamed) return renamed;
    if (CResult<void> made = Execute(m_db, kHistorySchemaV3, "upgrading the file"); !made) return made;
    m_statements = std::make_unique<CStatements>();
    if (CResult<void> prepared = m_statements->Prepare(m_db); !prepared) return prepared;
    const char* observations =
        fromVersion == 1
            ? "SELECT seen, link, category, name, price, vendors FROM old_prices ORDER BY seen, rowid"
            : "SELECT t, link, category, name, price, vendors FROM ("
              "  SELECT c.first_seen AS t, p.link, p.category, p.name, c.price, c.vendors, 0 AS k"
              "    FROM old_changes c JOIN old_products p ON p.id = c.product"
              "  UNION ALL SELECT c.last_seen, p.link, p.category, p.name, c.price, c.vendors, 1"
              "    FROM old_changes c JOIN old_products p ON p.id = c.product"
              "  UNION ALL SELECT since, link, category, name, price, vendors, 0 FROM old_products"
              "  UNION ALL SELECT last_seen, link, category, name, price, vendors, 1 FROM old_products)"
              " ORDER BY t, k";
    if (CResult<void> replayed = Replay(observations); !replayed) return replayed;
    const char* drop = fromVersion == 1 ? "DROP TABLE old_prices"
                                        : "DROP TABLE old_changes; DROP TABLE old_products";
    if (CResult<void> dropped = Execute(m_db, drop, "upgrading the file"); !dropped) return dropped;
    const std::string mark = VersionPragma(kHistorySchemaVersion);
    if (CResult<void> marked = Execute(m_db, mark.c_str(), "upgrading the file"); !marked) return marked;
    if (CResult<void> committed = transaction.Commit(); !committed) return committed;
  }
  (void)Execute(m_db, "VACUUM", "giving back the older tables' space");  // a larger file is no fault
  return {};
}

// The observations `sql` gives (time, link, category, name, price, vendors; by time) recorded
// as runs, one per time.
CResult<void> CPriceHistory::Replay(const char* sql) {
  CStatement rows;
  if (CResult<void> prepared = rows.Prepare(m_db, sql); !prepared) return prepared;
  m_current.clear();
  CObservedRun run;
  int stepped;
  while ((stepped = sqlite3_step(*rows)) == SQLITE_ROW) {
    const std::int64_t time = sqlite3_column_int64(*rows, 0);
    if (!run.products.empty() && time != run.time) {
      if (CResult<void> recorded = RecordInTransaction(run, {}); !recorded) return recorded;
      run.products.clear();
    }
    run.time = time;
    run.products.push_back({sqlite3_column_int(*rows, 2), ColumnText(*rows, 1), ColumnText(*rows, 3),
                            sqlite3_column_int(*rows, 4), sqlite3_column_int(*rows, 5)});
  }
  if (stepped != SQLITE_DONE) return SqlError(m_db, "reading the older rows");
  if (!run.products.empty()) return RecordInTransaction(run, {});
  return {};
}

// The products and their state, unless the file is as they were last loaded.
CResult<void> CPriceHistory::LoadCurrent() {
  sqlite3_stmt* version = *m_statements->dataVersion;
  const int stepped = sqlite3_step(version);
  const std::int64_t dataVersion = sqlite3_column_int64(version, 0);
  sqlite3_reset(version);
  if (stepped != SQLITE_ROW) return SqlError(m_db, "reading the file");
  if (dataVersion == m_dataVersion) return {};
  m_current.clear();
  m_dataVersion = -1;
  std::unordered_map<std::int64_t, CCurrent*> byId;
  sqlite3_stmt* rows = *m_statements->products;
  int row;
  while ((row = sqlite3_step(rows)) == SQLITE_ROW) {
    CCurrent& current = m_current[ColumnText(rows, 1)];
    current = {sqlite3_column_int64(rows, 0), sqlite3_column_int(rows, 2), 0, 0, ColumnText(rows, 3)};
    byId[current.id] = &current;
  }
  sqlite3_reset(rows);
  if (row != SQLITE_DONE) return SqlError(m_db, "reading the products");
  sqlite3_stmt* state = *m_statements->state;
  row = sqlite3_step(state);
  const std::string packed = row == SQLITE_ROW ? ColumnText(state, 0) : "";
  sqlite3_reset(state);
  if (row != SQLITE_ROW && row != SQLITE_DONE) return SqlError(m_db, "reading the products' state");
  CResult<std::vector<CProductState>> states = UnpackStates(packed);
  if (!states) return states.Error();
  m_latestTime = 0;
  for (const CProductState& s : states.Value()) {
    auto it = byId.find(s.product);
    if (it == byId.end()) continue;
    it->second->price = s.price;
    it->second->vendors = s.vendors;
    it->second->observed = s.observed;
    it->second->lastSeen = s.lastSeen;
    m_latestTime = std::max(m_latestTime, s.observed);
  }
  m_dataVersion = dataVersion;
  return {};
}

CResult<void> CPriceHistory::Record(const CObservedRun& run,
                                    const std::function<void()>& afterEachProduct) {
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

// Each product listed with a price: a change when it shows another price or vendor count than
// its state, or was missing. Each product of a whole category that is not listed so: missing,
// a change when it was listed. A product observed at a later time than the run's is left alone.
CResult<void> CPriceHistory::RecordInTransaction(const CObservedRun& run,
                                                 const std::function<void()>& afterEachProduct) {
  if (CResult<void> loaded = LoadCurrent(); !loaded) return loaded;
  const std::int64_t time = std::max<std::int64_t>(run.time, 0);
  std::vector<CRunChange> changes;
  std::unordered_map<std::int64_t, bool> listed;
  for (const CObservedProduct& product : run.products) {
    if (product.price > 0) {
      auto [it, inserted] = m_current.try_emplace(product.link);
      CCurrent& current = it->second;
      if (inserted) {
        sqlite3_stmt* insert = *m_statements->insertProduct;
        BindText(insert, 1, product.link);
        sqlite3_bind_int(insert, 2, product.category);
        BindText(insert, 3, product.name);
        if (!StepDone(insert)) {
          m_current.erase(it);
          return SqlError(m_db, "storing a product");
        }
        current = {sqlite3_last_insert_rowid(m_db), product.category, 0, 0, product.name};
      } else if (current.category != product.category || current.name != product.name) {
        sqlite3_stmt* rename = *m_statements->renameProduct;
        sqlite3_bind_int64(rename, 1, current.id);
        sqlite3_bind_int(rename, 2, product.category);
        BindText(rename, 3, product.name);
        if (!StepDone(rename)) return SqlError(m_db, "storing a product");
        current.category = product.category;
        current.name = product.name;
      }
      if (current.observed <= time) {
        if (current.price != product.price || current.vendors != product.vendors)
          changes.push_back({current.id, product.price, product.vendors,
                             current.lastSeen > 0 ? time - current.lastSeen + 1 : 0});
        current.price = product.price;
        current.vendors = product.vendors;
        current.observed = current.lastSeen = time;
        listed[current.id] = true;
      }
    }
    if (afterEachProduct) afterEachProduct();
  }
  if (!run.wholeCategories.empty()) {
    for (auto& [link, current] : m_current) {
      if (listed.count(current.id) || current.observed > time ||
          std::find(run.wholeCategories.begin(), run.wholeCategories.end(), current.category) ==
              run.wholeCategories.end())
        continue;
      if (current.price > 0)
        changes.push_back({current.id, 0, 0, current.lastSeen > 0 ? time - current.lastSeen + 1 : 0});
      current.price = current.vendors = 0;
      current.observed = time;
    }
  }
  if (!changes.empty()) {
    const std::string packed = PackRunChanges(std::move(changes));
    sqlite3_stmt* insert = *m_statements->insertRun;
    sqlite3_bind_int64(insert, 1, time);
    sqlite3_bind_blob(insert, 2, packed.data(), static_cast<int>(packed.size()), SQLITE_STATIC);
    if (!StepDone(insert)) return SqlError(m_db, "storing the run's changes");
  }
  std::vector<CProductState> states;
  states.reserve(m_current.size());
  for (const auto& [link, current] : m_current) {
    if (current.observed == 0 && current.lastSeen == 0 && current.price == 0) continue;
    states.push_back({current.id, current.price, current.vendors, current.observed, current.lastSeen});
    m_latestTime = std::max(m_latestTime, current.observed);
  }
  const std::string packed = PackStates(std::move(states));
  sqlite3_stmt* write = *m_statements->writeState;
  sqlite3_bind_blob(write, 1, packed.data(), static_cast<int>(packed.size()), SQLITE_STATIC);
  if (!StepDone(write)) return SqlError(m_db, "storing the products' state");
  return {};
}

// Read in one transaction, so that the products' state and the runs agree.
CResult<std::optional<CProductHistory>> CPriceHistory::History(const std::string& link) {
  CResult<void> begun = Execute(m_db, "BEGIN", "reading the file");
  if (!begun) return begun.Error();
  auto read = [&]() -> CResult<std::optional<CProductHistory>> {
    if (CResult<void> loaded = LoadCurrent(); !loaded) {
      m_dataVersion = -1;
      return loaded.Error();
    }
    auto it = m_current.find(link);
    if (it == m_current.end()) return std::optional<CProductHistory>();
    const CCurrent& current = it->second;
    std::vector<CTimedChange> entries;
    sqlite3_stmt* runs = *m_statements->runs;
    int stepped;
    while ((stepped = sqlite3_step(runs)) == SQLITE_ROW) {
      CResult<std::vector<CRunChange>> changes = UnpackRunChanges(ColumnText(runs, 2));
      if (!changes) {
        sqlite3_reset(runs);
        return changes.Error();
      }
      for (const CRunChange& change : changes.Value()) {
        if (change.product > current.id) break;
        if (change.product == current.id)
          entries.push_back({sqlite3_column_int64(runs, 1), sqlite3_column_int64(runs, 0), change});
      }
    }
    sqlite3_reset(runs);
    if (stepped != SQLITE_DONE) return SqlError(m_db, "reading the changes");
    CProductHistory history;
    history.category = current.category;
    history.name = current.name;
    BuildChanges(entries, current, history);
    if (history.changes.empty()) return std::optional<CProductHistory>();
    return std::optional<CProductHistory>(std::move(history));
  }();
  (void)Execute(m_db, "COMMIT", "reading the file");
  return read;
}

CResult<std::int64_t> CPriceHistory::CountProducts() {
  return QueryInt(m_db, "SELECT count(*) FROM products", "counting products");
}

// Every change of a listed price or vendor count that the runs hold.
CResult<std::int64_t> CPriceHistory::CountChanges() {
  CStatement runs;
  if (CResult<void> prepared = runs.Prepare(m_db, "SELECT changes FROM runs"); !prepared)
    return prepared.Error();
  std::int64_t count = 0;
  int stepped;
  while ((stepped = sqlite3_step(*runs)) == SQLITE_ROW) {
    CResult<std::vector<CRunChange>> changes = UnpackRunChanges(ColumnText(*runs, 0));
    if (!changes) return changes.Error();
    for (const CRunChange& change : changes.Value()) count += change.price > 0 ? 1 : 0;
  }
  if (stepped != SQLITE_DONE) return SqlError(m_db, "counting changes");
  return count;
}
