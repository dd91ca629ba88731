/*
 * Builds and runs the statement of a lecturer-record search, titles its grid and reads the key of
 * a listed row. Column names and the record type are checked into literals, and every typed value
 * is bound.
 */
#include "reports/record_search.h"

#include "store/query.h"

namespace reports {

Dataset searchRecords(store::Connection& connection, const store::Level& level, const RecordSearchList& list,
                      const SearchFilter& filter) {
  QStringList columns;
  for (const SearchColumn& c : list.columns) columns << columnName(QLatin1String(c.column));
  // Only where an institution narrows the list does the faculty box take "Tampilkan Semua".
  const bool byFaculty = level.searchFilters.faculty && !(level.searchFilters.institution && filter.faculty == kAllUnits);
  const bool byInstitution = level.searchFilters.institution;

  // distinct lists each combination of the selected columns once.
  QString sql = QStringLiteral("select distinct %1 from xy where a = %2").arg(columns.join(QLatin1Char(',')), typeLiteral(list.recordType));
  if (byFaculty) sql += QStringLiteral(" and fakultas = :faculty");
  if (byInstitution) sql += QStringLiteral(" and pt = :institution");
  sql += QStringLiteral(" and w like :name order by w");

  store::Query q(connection, sql);
  if (byFaculty) q.bindText(QStringLiteral("faculty"), filter.faculty);
  if (byInstitution) q.bindText(QStringLiteral("institution"), filter.institution);
  // Wrapping the fragment in % matches it anywhere in w; an empty name matches every non-NULL w.
  q.bindText(QStringLiteral("name"), QLatin1Char('%') + filter.name + QLatin1Char('%'));
  return Dataset::fromQuery(q.open());
}

GridTitles searchTitles(const RecordSearchList& list, const store::Level& level) {
  GridTitles grid;
  for (const SearchColumn& c : list.columns) {
    // A null title takes the level's lecturer-number title, and an empty one takes the column's
    // name.
    if (!c.title) grid.titles << level.lecturerNumberTitle;
    else if (*c.title) grid.titles << QString::fromUtf8(c.title);
    else grid.titles << QLatin1String(c.column);
    grid.widths << c.width;
  }
  return grid;
}

RecordKey keyOfRow(const RecordSearchList& list, const Dataset& rows, int row) {
  // An out-of-range row gives an empty key; a key position past the row's width gives an empty
  // field.
  if (row < 0 || row >= rows.rowCount()) return {};
  const store::Row& r = rows.rows[size_t(row)];
  auto at = [&r](int position) { return size_t(position) < r.size() ? r[size_t(position)].toString() : QString(); };
  return {at(list.idPosition), at(list.yearPosition), at(list.semesterPosition)};
}

}  // namespace reports
