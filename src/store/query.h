#pragma once
// A statement on a connection with its values bound and, for a reading statement, the rows it
// returned held in memory. Fields are read by position (after `select *` the position of the
// column in table xy) or by column name. Every value reaches SQLite as a bound parameter.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "store/value.h"

namespace SQLite {
class Database;
}

namespace store {

class Connection;

using Row = std::vector<Value>;

class Query {
 public:
  Query(Connection& connection, const QString& sql);
  Query(SQLite::Database& db, const QString& sql);

  // Binds a named parameter (":name") or a numbered one (1-based).
  Query& bind(const QString& name, const Value& value);
  Query& bind(int index, const Value& value);
  Query& bindText(const QString& name, const QString& value) { return bind(name, Value::text(value)); }

  // Runs a writing statement; returns the number of rows it changed.
  int exec();
  // Runs a reading statement and keeps its rows.
  Query& open();
  // Runs a reading statement and keeps only its first row.
  Query& openFirst();
  // Runs a reading statement and hands each row to `visit` without keeping it; `visit`
  // returns false to stop early.
  void forEach(const std::function<bool(const Row&)>& visit);

  int rowCount() const { return int(rows_.size()); }
  bool isEmpty() const { return rows_.empty(); }
  const QStringList& columnNames() const { return names_; }
  int columnOf(const QString& name) const;  // -1 when the result has no such column
  const Row& row(int r) const { return rows_.at(size_t(r)); }
  // A field of the first row; NULL when there is no row.
  const Value& first(int position) const;
  const Value& first(const QString& column) const;
  const Value& field(int r, const QString& column) const;

 private:
  void run(const std::function<bool(const Row&)>& visit);
  Query& keepRows(int limit);  // all rows when negative

  SQLite::Database& db_;
  QString sql_;
  std::vector<std::pair<QString, Value>> named_;
  std::vector<std::pair<int, Value>> numbered_;
  QStringList names_;
  std::vector<Row> rows_;
};

}  // namespace store
