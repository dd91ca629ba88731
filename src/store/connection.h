#pragma once
// The main connection of a run: one SQLite database file, opened on demand.
// Handlers connect before they work; connecting an open connection does nothing.

#include <QString>
#include <memory>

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

}  // namespace store
