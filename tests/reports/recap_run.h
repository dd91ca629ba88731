#pragma once
// A program of one level started on a recap database with its database open, and what the
// recap tests read back: grid columns by title, office record columns from the working
// database, the texts of prepared pages.

#include <QString>
#include <QStringList>
#include <functional>

#include "reports/engine/prepared_report.h"
#include "support/app_harness.h"

class TForm17;

namespace platform {
class DataGrid;
}

class RecapProgram {
 public:
  using Fill = std::function<void(fixtures::OfficeDatabase&)>;
  RecapProgram(store::LevelId level, const Fill& fill);

  TForm17& host();
  // A column of the office records of `type`, in table order, read from the working database;
  // NULL reads "<null>".
  QStringList officeColumn(const QString& type, const QString& column);
  // Runs `sql` on the working database, as a compilation or another window would.
  void execute(const char* sql);

  AppHarness harness;
};

namespace recapcheck {

QStringList titles(const platform::DataGrid& grid);
// The cells of the grid's column titled `title`.
QStringList column(const platform::DataGrid& grid, const QString& title);
// "1" to "count".
QStringList numbers(int count);
QStringList sorted(QStringList list);
bool ordered(const QStringList& keys, bool descending);
// Whether the grid's rows are sorted by the columns titled `by`, in turn.
bool sortedBy(const platform::DataGrid& grid, const QStringList& by, bool descending);
// Every text of a page, a text that wrapped read as one line.
QStringList texts(const reports::PreparedPage& page);
// The running numbers printed in the list bands of a report.
QStringList rowNumbers(const reports::PreparedReport& report);
// Exports `report` as a PDF into `folder` and returns the text of each page.
QStringList pdfPages(const reports::PreparedReport& report, const QString& folder);

}  // namespace recapcheck
