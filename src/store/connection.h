#pragma once
// The main connection of a run: one SQLite database file, opened on demand.
// Handlers connect before they work; connecting an open connection does nothing.

#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace store {

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void setDatabase(const QString& path);
  QString databasePath() const { return path_; }

  // Opens the database file; an existing file only, never a new empty one. Adds the program's
  // indexes to xy when they are missing. Throws on failure.
  void connect();
  void disconnect();
  bool isConnected() const { return db_ != nullptr; }

  // The open database (connects first).
  SQLite::Database& db();

 private:
  QString path_;
  std::unique_ptr<SQLite::Database> db_;
};

// Adds to `db`'s table xy the program's indexes it lacks, as connecting does. Another thread may
// end the building early with sqlite3_interrupt on `db`: none of the indexes is kept then.
// `db` is the run's unpacked copy of the office's database: the building does not flush it to
// disk, and sorts on helper threads of `db` alone.
void addMissingIndexes(SQLite::Database& db);

// The statements that create the program's indexes on xy, in the order they are built.
std::vector<std::string> indexStatements();

// While it lives, `db` reads its file through memory-mapped I/O with a larger page cache. A
// statement that walks every record (an index build) must pass the approval sheets stored
// before the columns it needs; mapped, it touches their pages instead of reading each one with
// its own call. The settings before are restored at the end.
class BulkReading {
 public:
  explicit BulkReading(SQLite::Database& db);
  ~BulkReading();
  BulkReading(const BulkReading&) = delete;
  BulkReading& operator=(const BulkReading&) = delete;

 private:
  SQLite::Database& db_;
  long long mmapSize_ = 0;
  long long cacheSize_ = 0;
};

}  // namespace store
