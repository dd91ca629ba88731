#pragma once
// What the searches for one lecturer's conclusion records share without widgets: the filters a
// level offers (faculty, institution, name), the list statement with every typed value bound,
// the grid titles, and the key of a listed row (lecturer id, year, semester).
//
// A search is described by a RecordSearchList: the record type it lists, its columns with their
// titles and widths, and where the key lies in a row. The individual report search lists
// lecturer conclusion records; the special-obligation search lists its own records with the same
// pieces.

#include <QString>
#include <QStringList>
#include <vector>

#include "reports/recap.h"
#include "store/connection.h"
#include "store/level.h"

namespace reports {

// The lecturer id, `tahun` and `semester` of one listed record: what its detail view loads.
struct RecordKey {
  QString id;
  QString year;
  QString semester;
  bool isEmpty() const { return id.isEmpty() && year.isEmpty() && semester.isEmpty(); }
  bool operator==(const RecordKey& o) const { return id == o.id && year == o.year && semester == o.semester; }
};

// One column of a search list. A null title takes the level's lecturer-number title; an empty
// one leaves the grid to show the column's name.
struct SearchColumn {
  const char* column;
  const char* title;
  int width;
};

struct RecordSearchList {
  QString recordType;
  std::vector<SearchColumn> columns;
  // Positions of the key in a row.
  int idPosition;
  int yearPosition;
  int semesterPosition;
};

// What the user typed and chose. Boxes the level does not show are ignored.
struct SearchFilter {
  QString faculty;
  QString institution;
  QString name;  // a fragment of the lecturer's name; "%" and "_" act as wildcards
};

// Lists the records of `list` that match `filter` at `level`, each once, ordered by name. Where
// the level offers an institution box, the faculty "Tampilkan Semua" lists every faculty of the
// chosen institution.
Dataset searchRecords(store::Connection& connection, const store::Level& level, const RecordSearchList& list,
                      const SearchFilter& filter);

// Grid titles and widths of the list's columns at `level`.
GridTitles searchTitles(const RecordSearchList& list, const store::Level& level);

// The key of row `row` of a search result; empty for a row that does not exist.
RecordKey keyOfRow(const RecordSearchList& list, const Dataset& rows, int row);

}  // namespace reports
