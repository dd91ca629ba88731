#pragma once
// What the recap views share without widgets: the office identity they print under, the unit
// and year lists they offer, the print parameters a search stores, and the lists they select.
// Every value a user typed reaches SQLite bound; record types are fixed literals.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>
#include <vector>

#include "reports/engine/dataset.h"
#include "store/connection.h"
#include "store/level.h"

namespace reports {

// Record types are the program's own constants, written into statements as literals so that
// SQLite can use the indexes kept for them. Throws std::invalid_argument for a type holding a quote.
QString typeLiteral(const QString& recordType);
// Column names come from the program's tables, never from input. Throws std::invalid_argument
// for a name that is not a column of xy.
QString columnName(const QString& column);

// Column names written as a list of literals.
QStringList columnList(std::initializer_list<const char*> names);

// The unit box item that lists every unit.
inline const QString kAllUnits = QStringLiteral("Tampilkan Semua");

// One list a recap view can show: the columns it selects in their order, the unit column it
// filters by (none when empty), its order, the template that prints it and whether its search
// stores the unit box text as the print parameter `d`.
struct RecapList {
  QStringList columns;
  QString unitColumn;
  QString orderBy;
  QString templateName;
  bool storesUnit = true;
};

// The lists of a recap at one level: one unit (at faculty level the only list) and all units.
struct RecapLists {
  RecapList oneUnit;
  RecapList allUnits;
  bool hasAllUnits;
  const RecapList& listFor(const QString& unit) const {
    return hasAllUnits && unit == kAllUnits ? allUnits : oneUnit;
  }
};

// A list's grid titles and widths by position.
struct GridTitles {
  QStringList titles;
  QVector<int> widths;
};

// The title and width (pixels) a recap gives one column wherever it lists it.
struct ColumnTitle {
  QString column;
  QString title;
  int width;
};

// The titles and widths of `list`'s columns, in order, from `table`. Titles go by position, so
// they stop at the first column the table does not name: the grid titles that column and the
// ones after it with their column names.
GridTitles gridTitles(const RecapList& list, const std::vector<ColumnTitle>& table);

// What a search found: the list it ran and its rows.
struct RecapSearch {
  RecapList list;
  Dataset rows;
  GridTitles grid;
};

// When a recap view's "Cetak" can be pressed.
enum class PrintEnabling {
  ByTheList,  // disabled until a click or a key on the list of a search enables it
  Always,     // enabled from the opening on, whatever the boxes hold; with nothing listed it says so
};

// How the recap views of a level offer units and enable printing.
struct RecapLevel {
  QString unitCaption;
  bool unitBoxShown;  // shown with "Tampilkan Semua" first; else hidden, holding the departments
  PrintEnabling printEnabling;
};
const RecapLevel& recapLevel(store::LevelId level);

// The part of the office identity record the opening of a recap view reads.
struct OfficeIdentity {
  QString institutionType;  // jpt
  QString institutionName;  // pt
  QByteArray logo;          // empty when the office has no logo or no record
};

OfficeIdentity readOfficeIdentity(store::Connection& connection, const store::Level& level);

// Writes the logo beside the program for the templates, replacing an older one (a link there as a
// link, never what it points to); an empty logo gives an empty file. Throws std::runtime_error
// when the file cannot be written.
void writeLogoFile(const QByteArray& logo, const QString& path);

// The units a recap view of `recordType` offers at `level`, in the order of the statement
// (without "Tampilkan Semua").
QStringList readUnits(store::Connection& connection, const store::Level& level, const QString& recordType);

// The distinct values of `column` over the records of `recordType`, in ascending order.
QStringList readDistinct(store::Connection& connection, const QString& column, const QString& recordType);
// The distinct value combinations of `columns` over the records of `recordType`, in ascending
// order of the columns in turn.
std::vector<QStringList> readDistinct(store::Connection& connection, const QStringList& columns,
                                      const QString& recordType);

// The report header dataset: the first office identity record of the level, as every print
// reads it afresh.
Dataset readReportHeader(store::Connection& connection, const store::Level& level);

// Writes print parameters (column, value) into every office identity record of the level.
void storePrintParameters(store::Connection& connection, const store::Level& level,
                          const std::vector<std::pair<QString, QString>>& parameters);

// Stores `parameters` as the print parameters of the office identity record and runs `list`
// over the records of `recordType` (see selectRecap), in one transaction: a failed search leaves
// the parameters as they were.
RecapSearch searchRecap(store::Connection& connection, const store::Level& level,
                        const std::vector<std::pair<QString, QString>>& parameters, const RecapList& list,
                        const QString& recordType, const std::vector<std::pair<QString, QString>>& filters,
                        const QString& unit, const GridTitles& grid, const QStringList& nullColumns = {});

// Runs `list` over the records of `recordType`: `filters` bind the fixed comparisons (column,
// value), `nullColumns` must be NULL, `unit` binds the list's unit column when it has one.
Dataset selectRecap(store::Connection& connection, const RecapList& list, const QString& recordType,
                    const std::vector<std::pair<QString, QString>>& filters, const QString& unit,
                    const QStringList& nullColumns = {});

}  // namespace reports
