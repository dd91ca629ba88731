#include "store/connection.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <QByteArrayList>
#include <algorithm>
#include <stdexcept>
#include <thread>
#include <vector>

#include "store/trigger_guard.h"

namespace store {
namespace {

// Indexes the program keeps on xy; the table itself is never changed. The recap lists and the
// searches for one lecturer's records read only these columns of the conclusion records, so SQLite
// answers them from an index without reading the records, whose approval sheets can be large.
// The special-obligation indexes also hold `a`, which lets SQLite answer from them alone. A
// lecturer's records of one year and semester (conclusion, identity, performance rows) are
// found by the fifth index without reading the evidence files of everyone else. The unit lists of
// the recap views and searches (institutions, departments of the lecturer identity records) come
// from the sixth without a walk over the table, and the office identity record of each level
// (read and written by every "Cari Data") from its own.
const char* const kIndexes[] = {
    "create index if not exists xy_kesimpulan on xy (tahun, semester, pt, fakultas, w, no, c2, a1, a2, a3, a4, a5, b1) "
    "where a = 'kesimpulan'",
    "create index if not exists xy_wajibsimpulan on xy (tahun, semester, pt, fakultas, w, no, c2, c1, a1, a2, a3, b1, "
    "i, j, k, l, a) where a = 'wajibsimpulan'",
    "create index if not exists xy_kesimpulan_dosen on xy (pt, fakultas, w, no, c2, a1, a2, a3, a4, a5, b1, id, tahun, "
    "semester) where a = 'kesimpulan'",
    "create index if not exists xy_wajibsimpulan_dosen on xy (pt, fakultas, w, no, c2, c1, tahun, semester, b1, id, b, "
    "a) where a = 'wajibsimpulan'",
    "create index if not exists xy_lecturer on xy (id, a, tahun, semester)",
    "create index if not exists xy_identitas_dosen on xy (pt, fakultas, jurusan, a) where a = 'IDENTITAS DOSEN'",
    "create index if not exists xy_ide on xy (a) where a = 'IDE'",
    "create index if not exists xy_iden on xy (a) where a = 'IDEN'",
    "create index if not exists xy_identitas on xy (a) where a = 'IDENTITAS'",
};

long long pragmaValue(SQLite::Database& db, const char* name) {
  SQLite::Statement st(db, std::string("pragma ") + name);
  return st.executeStep() ? st.getColumn(0).getInt64() : 0;
}

void setPragma(SQLite::Database& db, const char* name, long long value) {
  sqlite3_exec(db.getHandle(), (std::string("pragma ") + name + " = " + std::to_string(value)).c_str(), nullptr,
               nullptr, nullptr);
}

// Pragmas of a connection set while it lives; the values before are put back at its end.
class TemporaryPragmas {
 public:
  TemporaryPragmas(SQLite::Database& db, std::initializer_list<std::pair<const char*, long long>> values) : db_(db) {
    for (const auto& [name, value] : values) {
      before_.emplace_back(name, pragmaValue(db_, name));
      setPragma(db_, name, value);
    }
  }
  ~TemporaryPragmas() {
    for (auto it = before_.rbegin(); it != before_.rend(); ++it) setPragma(db_, it->first, it->second);
  }
  TemporaryPragmas(const TemporaryPragmas&) = delete;
  TemporaryPragmas& operator=(const TemporaryPragmas&) = delete;

 private:
  SQLite::Database& db_;
  std::vector<std::pair<const char*, long long>> before_;
};

// Threads that help SQLite sort the entries of an index (besides the one walking the table):
// one core is left to the walk, and more than four gain little.
long long sortingThreads() {
  const long long cores = std::thread::hardware_concurrency();
  return std::clamp(cores - 1, 0ll, 4ll);
}

bool indexMissing(SQLite::Database& db) {
  SQLite::Statement st(db, "select count(*) from sqlite_master where type = 'index' and name = ?");
  for (const char* sql : kIndexes) {
    const std::string name = QByteArray(sql).split(' ').at(5).toStdString();
    st.bind(1, name);
    if (st.executeStep() && st.getColumn(0).getInt() == 0) return true;
    st.reset();
  }
  return false;
}

// A first start on a file of an older tool builds the indexes, each walking the whole table, in
// one transaction. An interrupted build keeps none of them.
// SQLite sorts the entries of each index on helper threads of this connection. The database
// built in is always the run's unpacked copy of the office's file, which "7" packs after SQLite's
// check and which the next start unpacks again (removing any journal left beside it): nothing
// is flushed to disk for it (synchronous off), neither the indexes nor the unpacked pages the
// operating system still holds. The rollback journal stays on disk, in the file's own mode: it
// holds only the few pages the build changes (the schema, the header; new index pages are not
// journaled), so it costs nothing measurable. With it, an interrupted or failed build is rolled
// back and leaves the database as it was unpacked for the run to use, and a run killed mid-build
// leaves a file SQLite would still roll back, where a journal in memory would leave it half
// written.
void buildIndexes(SQLite::Database& db) {
  const BulkReading reading(db);
  const TemporaryPragmas building(db, {{"threads", sortingThreads()}, {"synchronous", 0}});
  sqlite3* h = db.getHandle();
  const bool transaction = sqlite3_exec(h, "begin immediate", nullptr, nullptr, nullptr) == SQLITE_OK;
  bool interrupted = false;
  for (const char* sql : kIndexes) {
    try {
      db.exec(sql);
    } catch (const SQLite::Exception& e) {
      interrupted = e.getErrorCode() == SQLITE_INTERRUPT;
      if (interrupted) break;
    }
  }
  if (!transaction || sqlite3_get_autocommit(h)) return;
  if (interrupted || sqlite3_exec(h, "commit", nullptr, nullptr, nullptr) != SQLITE_OK)
    sqlite3_exec(h, "rollback", nullptr, nullptr, nullptr);
}

}  // namespace

// An index only speeds reading: a database that cannot take one (a busy or read-only file), or
// whose list of indexes cannot even be read, is used without it. Whether the database itself
// can be used is for the statements that use it to find out.
void addMissingIndexes(SQLite::Database& db) {
  try {
    if (indexMissing(db)) buildIndexes(db);
  } catch (const SQLite::Exception&) {
  }
}

std::vector<std::string> indexStatements() { return {std::begin(kIndexes), std::end(kIndexes)}; }

namespace {

// Mapped as far as SQLite allows (its built-in limit caps the value); the cache in KiB. An index
// build's sorter keeps runs of the cache's size in memory: 256 MiB sorted no faster than 64 MiB
// on a text office of 1 GiB and took 200 MiB more.
constexpr long long kBulkMmapSize = 1ll << 40;
constexpr long long kBulkCacheKiB = -64 * 1024;

}  // namespace

BulkReading::BulkReading(SQLite::Database& db)
    : db_(db), mmapSize_(pragmaValue(db, "mmap_size")), cacheSize_(pragmaValue(db, "cache_size")) {
  setPragma(db_, "mmap_size", kBulkMmapSize);
  setPragma(db_, "cache_size", kBulkCacheKiB);
}

BulkReading::~BulkReading() {
  setPragma(db_, "cache_size", cacheSize_);
  setPragma(db_, "mmap_size", mmapSize_);
}

Connection::Connection() = default;
Connection::~Connection() = default;

void Connection::setDatabase(const QString& path) {
  if (path != path_) disconnect();
  path_ = path;
}

void Connection::connect() {
  if (db_) return;
  if (path_.isEmpty()) throw std::runtime_error("no database file is set");
  // URI file names are read so that compilation can attach a submission copy read-only.
  db_ = std::make_unique<SQLite::Database>(openDatabase(path_, SQLite::OPEN_READWRITE | SQLite::OPEN_URI));
  db_->setBusyTimeout(5000);
  addMissingIndexes(*db_);
}

void Connection::disconnect() { db_.reset(); }

SQLite::Database& Connection::db() {
  connect();
  return *db_;
}

}  // namespace store
