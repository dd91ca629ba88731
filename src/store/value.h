#pragma once
// One field of table xy as SQLite holds it: NULL, a number, text (Windows-1252 bytes) or bytes.
// NULL and the empty text stay apart, as the statements of every level tell them apart.

#include <QByteArray>
#include <QString>

namespace SQLite {
class Statement;
class Column;
}  // namespace SQLite

namespace store {

class Value {
 public:
  enum class Kind { Null, Integer, Real, Text, Blob };

  Value() = default;
  static Value integer(qint64 v);
  static Value real(double v);
  static Value text(const QString& v);        // encoded to Windows-1252
  static Value rawText(const QByteArray& v);  // bytes already in Windows-1252
  static Value blob(const QByteArray& v);
  static Value fromColumn(const SQLite::Column& column);

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  // Text and bytes decoded from Windows-1252; numbers as SQLite writes them; NULL as "".
  QString toString() const;
  // As a list or a report shows it: numbers as the office's tool always printed them
  // (a whole real number without ".0"), everything else as toString().
  QString displayText() const;
  // The stored bytes of text or bytes; numbers as their text.
  QByteArray bytes() const;
  double toDouble(bool* ok = nullptr) const;

  void bindTo(SQLite::Statement& statement, int index) const;

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

 private:
  Kind kind_ = Kind::Null;
  QByteArray bytes_;
  qint64 integer_ = 0;
  double real_ = 0;
};

}  // namespace store
