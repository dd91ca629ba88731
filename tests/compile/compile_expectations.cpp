/*
 * Works out, independently of the merge code, the row that compiling a submission row should
 * append, and reads table xy so tests can compare the two. rows() and submissionRows() fetch rows
 * by column name in xy::kColumns order. compiled() applies a rule per column, using credits() and
 * days() for h, mulai and akhir. difference() reports the first column where two rows disagree,
 * printing both values with describe().
 */
#include "compile_expectations.h"

#include <SQLiteCpp/Database.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <stdexcept>

#include "store/working_archive.h"
#include "store/xy_table.h"

namespace expect {
namespace {

using store::Value;

QString column(int i) { return QLatin1String(xy::kColumns[size_t(i)]); }

// Integer and real values pass through unchanged. Text is trimmed, a comma becomes the decimal
// point, and a '0' is put in front, so '.25' reads 0.25 and empty text reads 0, while '-1' becomes
// '0-1' and throws.
double credits(const Value& v) {
  if (v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Real) return v.toDouble();
  QString text = v.toString().trimmed();
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double d = (QStringLiteral("0") + text).toDouble(&ok);
  if (!ok) throw std::runtime_error("h is no number");
  return d;
}

double days(const Value& v) {
  if (v.isNull()) return 0;
  if (v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Real) return std::trunc(v.toDouble());
  const QString text = v.toString().trimmed();
  if (text.isEmpty()) return 0;
  const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
  if (date.isValid()) return double(QDate(1899, 12, 30).daysTo(date));
  return std::trunc(text.toDouble());
}

QString describe(const Value& v) {
  // Indexed by int(v.kind()), so these names must stay in the order of Value::Kind's values.
  static const char* kinds[] = {"NULL", "integer", "real", "text", "blob"};
  QString s = QLatin1String(kinds[int(v.kind())]);
  if (v.kind() == Value::Kind::Blob) return s + QStringLiteral(" of %1 bytes").arg(v.bytes().size());
  if (!v.isNull()) s += QLatin1Char(' ') + QString::number(v.toDouble(), 'g', 17) + QStringLiteral(" \"") + v.toString().left(40) + QLatin1Char('"');
  return s;
}

}  // namespace

std::vector<store::Row> rows(const QString& database, const QString& where) {
  SQLite::Database db(QFile::encodeName(database).toStdString(), SQLite::OPEN_READONLY);
  QStringList columns;
  for (const char* c : xy::kColumns) columns << QStringLiteral("\"%1\"").arg(QLatin1String(c));
  // Columns are selected by quoted name rather than with *, so a table with its columns in another
  // order still yields rows in kColumns order.
  store::Query q(db, QStringLiteral("select %1 from xy where %2 order by rowid").arg(columns.join(','), where));
  std::vector<store::Row> all;
  q.forEach([&all](const store::Row& r) {
    all.push_back(r);
    return true;
  });
  return all;
}

std::vector<store::Row> submissionRows(const QString& archive) {
  // The folder is removed on return, after rows() has already read everything into memory.
  QTemporaryDir dir;
  const QString database = dir.filePath(QStringLiteral("ds.dat"));
  const store::ArchiveResult r = store::extractDatabase(archive, database);
  if (!r) throw std::runtime_error(r.error.toStdString());
  return rows(database);
}

store::Row compiled(const store::Row& source, const QString& ownFaculty, const QString& stampColumn,
                    const QString& stampValue) {
  const QString type = source[xy::kPosA].toString();
  // Only these two lowercase spellings count as conclusion records; 'KESIMPULAN' does not.
  const bool conclusion = type == QLatin1String("kesimpulan") || type == QLatin1String("wajibsimpulan");
  store::Row out(source.size());
  for (int i = 0; i < xy::kColumnCount; ++i) {
    const QString c = column(i);
    const Value& v = source[size_t(i)];
    // Branch order matters: n, q and t are always emptied, and c3 always gets the own faculty even
    // if named as stampColumn. The stamp wins over every later rule. Example: an h of '2.5'
    // becomes real 2.5, and a mulai of '2015-01-01' becomes 42005 plus the fixed fraction.
    if (c == "n" || c == "q" || c == "t")
      out[size_t(i)] = Value();
    else if (c == "c3")
      out[size_t(i)] = Value::text(ownFaculty);
    else if (conclusion && !stampColumn.isEmpty() && !stampValue.isEmpty() && c == stampColumn)
      out[size_t(i)] = Value::text(stampValue);
    else if (c == "h")
      out[size_t(i)] = Value::real(credits(v));
    else if (c == "mulai")
      out[size_t(i)] = Value::real(days(v) + 0.44417210648);
    else if (c == "akhir")
      out[size_t(i)] = Value::real(days(v) + 0.45360821759);
    else if (c == "logo")
      out[size_t(i)] = Value::blob(v.bytes());
    else if (c == "af" || c == "ai" || c == "ak")
      out[size_t(i)] = conclusion ? Value::blob(v.bytes()) : Value();
    else
      out[size_t(i)] = Value::rawText(v.bytes());
  }
  return out;
}

QString difference(const store::Row& actual, const store::Row& expected) {
  for (int i = 0; i < xy::kColumnCount; ++i)
    if (actual[size_t(i)] != expected[size_t(i)])
      return QStringLiteral("column %1: got %2, expected %3")
          .arg(column(i), describe(actual[size_t(i)]), describe(expected[size_t(i)]));
  return {};
}

}  // namespace expect
