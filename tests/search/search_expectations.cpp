/*
 * Produces what the search tests compare the windows with: the text of each item in a box, the
 * list statement for a level, the rows that statement returns, and an order-free form of those
 * rows. rowsOf numbers its rows from 1 as the grid does, and sortedWithoutNumbers drops that
 * number again so two row sets can be compared regardless of order.
 */
#include "search_expectations.h"

#include <SQLiteCpp/Database.h>

#include <QComboBox>

#include "store/query.h"

namespace searchx {

QStringList items(const QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

QString listStatement(const QString& recordType, const QString& columns, store::LevelId level,
                      const QString& faculty, const QString& institution, const QString& name) {
  QString where = QStringLiteral("a=\"%1\"").arg(recordType);
  // The faculty test is skipped at the faculty level and whenever the faculty is kAll. For
  // example, Coordinator with "TEKNIK" and "UNIVERSITAS A" yields a="…" and fakultas="TEKNIK" and
  // pt="UNIVERSITAS A".
  if (level != store::LevelId::Faculty && faculty != kAll) where += QStringLiteral(" and fakultas=\"%1\"").arg(faculty);
  if (level == store::LevelId::Coordinator) where += QStringLiteral(" and pt=\"%1\"").arg(institution);
  return QStringLiteral("select DISTINCT %1 from xy where %2 and w like \"%%3%\" order by w ").arg(columns, where, name);
}

QList<QStringList> rowsOf(const QString& database, const QString& sql) {
  SQLite::Database db(database.toStdString(), SQLite::OPEN_READONLY);
  store::Query q(db, sql);
  q.open();
  QList<QStringList> rows;
  for (int r = 0; r < q.rowCount(); ++r) {
    QStringList cells{QString::number(r + 1)};
    // The first selected column is never read: its place is taken by the row number, so "r + 1"
    // gives 1 for the first row.
    for (size_t c = 1; c < q.row(r).size(); ++c) cells << q.row(r)[c].toString();
    rows << cells;
  }
  return rows;
}

QStringList sortedWithoutNumbers(QList<QStringList> rows) {
  QStringList out;
  // Joining with the 0x1f unit separator keeps cell boundaries, so rows whose cells only split
  // differently stay distinct.
  for (QStringList& r : rows) out << r.mid(1).join(QChar(0x1f));
  out.sort();
  return out;
}

}  // namespace searchx
