/*
 * Collects named and numbered bindings, then prepares the SQL afresh on every run, binds them,
 * records the column names and steps through the results, either keeping rows for first() and
 * field() or handing each to a visitor. Lookups that miss a row or a column return a shared null
 * Value instead of throwing.
 */
#include "store/query.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "store/connection.h"

namespace store {
namespace {
const Value kNull;
}

Query::Query(Connection& connection, const QString& sql) : Query(connection.db(), sql) {}
Query::Query(SQLite::Database& db, const QString& sql) : db_(db), sql_(sql) {}

Query& Query::bind(const QString& name, const Value& value) {
  // Names are stored with a leading colon, so "a" and ":a" bind the same parameter.
  named_.emplace_back(name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name, value);
  return *this;
}

Query& Query::bind(int index, const Value& value) {
  numbered_.emplace_back(index, value);
  return *this;
}

int Query::exec() {
  run(nullptr);
  return db_.getChanges();
}

Query& Query::open() { return keepRows(-1); }
Query& Query::openFirst() { return keepRows(1); }

Query& Query::keepRows(int limit) {
  rows_.clear();
  run([this, limit](const Row& r) {
    rows_.push_back(r);
    // With limit 1 the step loop stops after the first row; -1 keeps every row.
    return limit < 0 || int(rows_.size()) < limit;
  });
  return *this;
}

void Query::forEach(const std::function<bool(const Row&)>& visit) { run(visit); }

void Query::run(const std::function<bool(const Row&)>& visit) {
  SQLite::Statement st(db_, sql_.toStdString());
  for (const auto& [name, value] : named_) value.bindTo(st, st.getIndex(name.toUtf8().constData()));
  for (const auto& [index, value] : numbered_) value.bindTo(st, index);
  names_.clear();
  const int columns = st.getColumnCount();
  for (int c = 0; c < columns; ++c) names_ << QString::fromUtf8(st.getColumnName(c));
  Row row(static_cast<size_t>(columns));
  while (st.executeStep()) {
    // exec passes no visitor, so the statement still steps to its end but no row is copied.
    if (!visit) continue;
    for (int c = 0; c < columns; ++c) row[size_t(c)] = Value::fromColumn(st.getColumn(c));
    if (!visit(row)) break;
  }
}

int Query::columnOf(const QString& name) const {
  // Column names match case-insensitively; -1 makes first() and field() return the null value.
  for (int c = 0; c < names_.size(); ++c)
    if (names_[c].compare(name, Qt::CaseInsensitive) == 0) return c;
  return -1;
}

const Value& Query::first(int position) const {
  if (rows_.empty() || position < 0 || size_t(position) >= rows_.front().size()) return kNull;
  return rows_.front()[size_t(position)];
}

const Value& Query::first(const QString& column) const { return first(columnOf(column)); }

const Value& Query::field(int r, const QString& column) const {
  const int c = columnOf(column);
  if (c < 0 || r < 0 || r >= rowCount()) return kNull;
  return rows_[size_t(r)][size_t(c)];
}

}  // namespace store
