#include "store/connection.h"

#include <SQLiteCpp/Database.h>

#include <QFile>
#include <stdexcept>

namespace store {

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
  db_ = std::make_unique<SQLite::Database>(QFile::encodeName(path_).toStdString(),
                                           SQLite::OPEN_READWRITE | SQLite::OPEN_URI);
  db_->setBusyTimeout(5000);
}

void Connection::disconnect() { db_.reset(); }

SQLite::Database& Connection::db() {
  connect();
  return *db_;
}

}  // namespace store
