/*
 * Builds values from numbers, Qt strings and SQLite columns, and gives them back as text, numbers
 * or bindings. Text and blobs keep raw bytes in one field, so a column read and bound again passes
 * its bytes unchanged.
 */
#include "store/value.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include "store/text_codec.h"

namespace store {

Value Value::integer(qint64 v) {
  Value r;
  r.kind_ = Kind::Integer;
  r.integer_ = v;
  return r;
}

Value Value::real(double v) {
  Value r;
  r.kind_ = Kind::Real;
  r.real_ = v;
  return r;
}

// Characters Windows-1252 lacks are stored as '?', so toString() of the result can differ from
// `v`.
Value Value::text(const QString& v) { return rawText(text::toCp1252(v)); }

Value Value::rawText(const QByteArray& v) {
  Value r;
  r.kind_ = Kind::Text;
  r.bytes_ = v;
  return r;
}

Value Value::blob(const QByteArray& v) {
  Value r;
  r.kind_ = Kind::Blob;
  r.bytes_ = v;
  return r;
}

Value Value::fromColumn(const SQLite::Column& column) {
  switch (column.getType()) {
    case SQLITE_INTEGER:
      return integer(column.getInt64());
    case SQLITE_FLOAT:
      return real(column.getDouble());
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      // Read as bytes so that no conversion touches them.
      const auto* data = static_cast<const char*>(column.getBlob());
      // An empty value may give a null pointer; with size zero the array is then simply empty.
      QByteArray bytes(data ? data : "", column.getBytes());
      return column.getType() == SQLITE_TEXT ? rawText(bytes) : blob(bytes);
    }
    default:
      return {};
  }
}

QString Value::toString() const { return text::fromCp1252(bytes()); }

QString Value::displayText() const {
  // A whole real shows without ".0": 3.0 displays as "3", while bytes() gives "3.0".
  return kind_ == Kind::Real ? QString::number(real_, 'g', 15) : toString();
}

QByteArray Value::bytes() const {
  switch (kind_) {
    case Kind::Integer:
      return QByteArray::number(integer_);
    case Kind::Real: {
      // SQLite writes a whole real number with ".0".
      QByteArray s = QByteArray::number(real_, 'g', 15);
      // 3.0 first prints as "3" and gains ".0"; 2.5, 1e+20, inf and nan are left as printed.
      if (!s.contains('.') && !s.contains('e') && !s.contains("inf") && !s.contains("nan")) s += ".0";
      return s;
    }
    case Kind::Text:
    case Kind::Blob:
      return bytes_;
    case Kind::Null:
      break;
  }
  return {};
}

double Value::toDouble(bool* ok) const {
  switch (kind_) {
    case Kind::Integer:
      if (ok) *ok = true;
      return double(integer_);
    case Kind::Real:
      if (ok) *ok = true;
      return real_;
    default:
      // Text, blobs and NULL are parsed from their trimmed decoded text; NULL gives "" and so sets
      // *ok false.
      return toString().trimmed().toDouble(ok);
  }
}

void Value::bindTo(SQLite::Statement& statement, int index) const {
  switch (kind_) {
    case Kind::Null:
      statement.bind(index);
      break;
    case Kind::Integer:
      statement.bind(index, static_cast<int64_t>(integer_));
      break;
    case Kind::Real:
      statement.bind(index, real_);
      break;
    case Kind::Text:
      statement.bind(index, std::string(bytes_.constData(), size_t(bytes_.size())));
      break;
    case Kind::Blob:
      statement.bind(index, bytes_.constData(), int(bytes_.size()));
      break;
  }
}

bool Value::operator==(const Value& other) const {
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case Kind::Null:
      return true;
    case Kind::Integer:
      return integer_ == other.integer_;
    case Kind::Real:
      // Kinds must match first, so an integer never equals a real of the same number; a NaN real
      // equals nothing.
      return real_ == other.real_;
    default:
      return bytes_ == other.bytes_;
  }
}

}  // namespace store
