/*
 * Shared recap machinery over the single table `xy`, where column `a` holds the record type.
 * Helpers read the office identity, the units and distinct values. searchRecap stores the print
 * parameters on the office identity records and selects the listed records, both in one
 * transaction. Column names from lists, filters and parameters pass columnName, record types pass
 * typeLiteral, and values travel as bound parameters.
 */
#include "reports/recap.h"

#include <SQLiteCpp/Transaction.h>

#include <QSaveFile>
#include <algorithm>
#include <stdexcept>

#include "store/query.h"
#include "store/safe_remove.h"
#include "store/xy_table.h"

namespace reports {

QStringList columnList(std::initializer_list<const char*> names) {
  QStringList list;
  for (const char* n : names) list << QLatin1String(n);
  return list;
}

QString typeLiteral(const QString& recordType) {
  // The type is inlined between single quotes, so a quote inside it would end the literal early;
  // such a type is refused.
  if (recordType.contains(QLatin1Char('\''))) throw std::invalid_argument("a record type holds a quote");
  return QStringLiteral("'%1'").arg(recordType);
}

QString columnName(const QString& column) {
  // Only names known to xy::columnIndex pass; anything else throws before a query is built.
  if (xy::columnIndex(column) < 0) throw std::invalid_argument("no column " + column.toStdString());
  return column;
}

namespace {

struct UnitSource {
  store::RecapUnitFilter filter;
  const char* column;
  bool fromLecturerIdentity;  // else from the recap's own records
};

// Institutions come from `pt` and departments from `jurusan` of the lecturer identity records.
// Faculties come from `fakultas` of the recap's own record type.
const UnitSource kUnitSources[] = {
    {store::RecapUnitFilter::Institutions, "pt", true},
    {store::RecapUnitFilter::Faculties, "fakultas", false},
    {store::RecapUnitFilter::None, "jurusan", true},
};

struct RecapLevelEntry {
  store::LevelId level;
  RecapLevel setup;
};

const RecapLevelEntry kRecapLevels[] = {
    {store::LevelId::Coordinator, {QStringLiteral("PERGURUAN TINGGI"), true, PrintEnabling::ByTheList}},
    {store::LevelId::University, {QStringLiteral("FAKULTAS"), true, PrintEnabling::ByTheList}},
    {store::LevelId::Faculty, {QStringLiteral("JURUSAN"), false, PrintEnabling::Always}},
};

}  // namespace

const RecapLevel& recapLevel(store::LevelId level) {
  for (const RecapLevelEntry& e : kRecapLevels)
    if (e.level == level) return e.setup;
  throw std::invalid_argument("unknown level");
}

GridTitles gridTitles(const RecapList& list, const std::vector<ColumnTitle>& table) {
  GridTitles grid;
  for (const QString& column : list.columns) {
    const auto title = std::find_if(table.begin(), table.end(), [&column](const ColumnTitle& t) { return t.column == column; });
    // Titles stop at the first column without an entry. The university obligation lists end in i
    // to l, so their grid gets titles only for the columns up to b1.
    if (title == table.end()) break;
    grid.titles << title->title;
    grid.widths << title->width;
  }
  return grid;
}

OfficeIdentity readOfficeIdentity(store::Connection& connection, const store::Level& level) {
  store::Query q(connection, QStringLiteral("select jpt, pt, logo from xy where a = :type order by rowid limit 1"));
  q.bindText(QStringLiteral("type"), level.identityType).open();
  return {q.first(0).toString(), q.first(1).toString(), q.first(2).bytes()};
}

void writeLogoFile(const QByteArray& logo, const QString& path) {
  // The picture is the program's own: a link in its place is replaced, never written through as
  // QSaveFile would.
  if (!store::removeLinkAt(path))
    throw std::runtime_error(QStringLiteral("%1: a link stands there that cannot be removed").arg(path).toStdString());
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves the old logo in place.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(logo) != logo.size() || !file.commit())
    throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
}

QStringList readUnits(store::Connection& connection, const store::Level& level, const QString& recordType) {
  for (const UnitSource& source : kUnitSources)
    if (source.filter == level.recapUnitFilter)
      return readDistinct(connection, QLatin1String(source.column),
                          source.fromLecturerIdentity ? xy::type::kLecturerIdentity : recordType);
  // A level whose filter has no entry gets no units.
  return {};
}

QStringList readDistinct(store::Connection& connection, const QString& column, const QString& recordType) {
  QStringList values;
  for (const QStringList& row : readDistinct(connection, QStringList{column}, recordType)) values << row[0];
  return values;
}

std::vector<QStringList> readDistinct(store::Connection& connection, const QStringList& columns,
                                      const QString& recordType) {
  QStringList names;
  for (const QString& c : columns) names << columnName(c);
  const QString list = names.join(QStringLiteral(", "));
  // Ordering by the selected columns sorts the rows by the first column, then by the next.
  store::Query q(connection, QStringLiteral("select distinct %1 from xy where a = %2 order by %1").arg(list, typeLiteral(recordType)));
  std::vector<QStringList> rows;
  q.forEach([&rows](const store::Row& row) {
    QStringList values;
    for (const store::Value& v : row) values << v.toString();
    rows.push_back(values);
    return true;
  });
  return rows;
}

Dataset readReportHeader(store::Connection& connection, const store::Level& level) {
  store::Query q(connection, QStringLiteral("select * from xy where a = :type order by rowid limit 1"));
  q.bindText(QStringLiteral("type"), level.identityType).open();
  return Dataset::fromQuery(q);
}

void storePrintParameters(store::Connection& connection, const store::Level& level,
                          const std::vector<std::pair<QString, QString>>& parameters) {
  QStringList assignments;
  // Each column is bound under its own name, e.g. `i = :i`.
  for (const auto& [column, value] : parameters) assignments << QStringLiteral("%1 = :%1").arg(columnName(column));
  // There is no rowid limit, so every record of the level's identity type takes the parameters.
  store::Query q(connection, QStringLiteral("update xy set %1 where a = :type").arg(assignments.join(QStringLiteral(", "))));
  for (const auto& [column, value] : parameters) q.bindText(column, value);
  q.bindText(QStringLiteral("type"), level.identityType).exec();
}

RecapSearch searchRecap(store::Connection& connection, const store::Level& level,
                        const std::vector<std::pair<QString, QString>>& parameters, const RecapList& list,
                        const QString& recordType, const std::vector<std::pair<QString, QString>>& filters,
                        const QString& unit, const GridTitles& grid, const QStringList& nullColumns) {
  RecapSearch search{list, {}, grid};
  // An exception from either step leaves the transaction uncommitted. SQLiteCpp rolls it back on
  // destruction, so the stored parameters revert.
  SQLite::Transaction transaction(connection.db());
  storePrintParameters(connection, level, parameters);
  search.rows = selectRecap(connection, list, recordType, filters, unit, nullColumns);
  transaction.commit();
  return search;
}

Dataset selectRecap(store::Connection& connection, const RecapList& list, const QString& recordType,
                    const std::vector<std::pair<QString, QString>>& filters, const QString& unit,
                    const QStringList& nullColumns) {
  QStringList columns;
  for (const QString& c : list.columns) columns << columnName(c);
  // Example: the coordinator's per-unit obligation list yields "select distinct
  // no,c2,w,fakultas,c1,a1,a2,a3,b1 from xy where a = '<type>' and tahun = :tahun and semester =
  // :semester and pt = :unit order by fakultas".
  QString sql = QStringLiteral("select distinct %1 from xy where a = %2").arg(columns.join(QLatin1Char(',')), typeLiteral(recordType));
  for (const auto& [column, value] : filters) sql += QStringLiteral(" and %1 = :%1").arg(columnName(column));
  // `= :value` never matches NULL, so columns that must be NULL are tested with `is null`.
  for (const QString& column : nullColumns) sql += QStringLiteral(" and %1 is null").arg(columnName(column));
  if (!list.unitColumn.isEmpty()) sql += QStringLiteral(" and %1 = :unit").arg(columnName(list.unitColumn));
  // orderBy is appended as written, so it may hold several terms, such as "pt desc, fakultas
  // desc".
  if (!list.orderBy.isEmpty()) sql += QStringLiteral(" order by ") + list.orderBy;
  store::Query q(connection, sql);
  for (const auto& [column, value] : filters) q.bindText(column, value);
  if (!list.unitColumn.isEmpty()) q.bindText(QStringLiteral("unit"), unit);
  return Dataset::fromQuery(q.open());
}

}  // namespace reports
