/*
 * Starts the program on a fixture database and reads back what it shows and stores. RecapProgram's
 * constructor lets the caller fill a new database, places it as the working file, then starts the
 * program and opens the database, throwing if the program does not start. officeColumn and execute
 * each open their own SQLite connection to ds.dat per call. The recapcheck functions read a data
 * grid by column title, check row order, pull texts and row numbers from prepared reports, or
 * export a report as a PDF and read back each page's text.
 */
#include "recap_run.h"

#include <SQLiteCpp/Database.h>

#include <stdexcept>

#include "app/application.h"
#include "pdf_text.h"
#include "platform/data_grid.h"
#include "reports/engine/paint.h"
#include "store/query.h"

RecapProgram::RecapProgram(store::LevelId level, const Fill& fill) : harness(level) {
  fixtures::OfficeDatabase db = harness.newDatabase();
  fill(db);
  harness.placeWorkingFile(db);
  if (!harness.start()) throw std::runtime_error("the program did not start");
  harness.openDatabaseNow();
  // Messages recorded while the program started and opened are cleared, so tests see only their
  // own.
  harness.dialogs.clear();
}

TForm17& RecapProgram::host() { return *harness.app().form17(); }

QStringList RecapProgram::officeColumn(const QString& type, const QString& column) {
  SQLite::Database db(harness.workingFile("ds.dat").toStdString(), SQLite::OPEN_READONLY);
  // The column name is spliced into the SQL text, while the type is bound as a parameter. Ordering
  // by rowid gives the order the records were added.
  store::Query q(db, QStringLiteral("select %1 from xy where a = :a order by rowid").arg(column));
  q.bindText("a", type).open();
  QStringList values;
  for (int r = 0; r < q.rowCount(); ++r)
    values << (q.row(r)[0].isNull() ? QStringLiteral("<null>") : q.row(r)[0].toString());
  return values;
}

void RecapProgram::execute(const char* sql) {
  SQLite::Database db(harness.workingFile("ds.dat").toStdString(), SQLite::OPEN_READWRITE);
  db.exec(sql);
}

namespace recapcheck {

QStringList titles(const platform::DataGrid& grid) {
  QStringList shown;
  for (int c = 0; c < grid.model()->columnCount(); ++c) shown << grid.title(c);
  return shown;
}

// Where several columns share the title, their cells are appended one column after another. With
// no match the list is empty.
QStringList column(const platform::DataGrid& grid, const QString& title) {
  QStringList values;
  for (int c = 0; c < grid.model()->columnCount(); ++c)
    if (grid.title(c) == title)
      for (int r = 0; r < grid.rowCount(); ++r) values << grid.cellText(r, c);
  return values;
}

QStringList numbers(int count) {
  QStringList n;
  for (int r = 1; r <= count; ++r) n << QString::number(r);
  return n;
}

QStringList sorted(QStringList list) {
  list.sort();
  return list;
}

bool ordered(const QStringList& keys, bool descending) {
  for (int i = 1; i < keys.size(); ++i)
    if (descending ? keys[i - 1] < keys[i] : keys[i - 1] > keys[i]) return false;
  return true;
}

bool sortedBy(const platform::DataGrid& grid, const QStringList& by, bool descending) {
  QStringList keys;
  // One key per row joins that row's values in each by-column, each value followed by a NUL. NUL
  // sorts below every other character, so "A" then "BC" orders before "AB" then "C".
  for (int r = 0; r < grid.rowCount(); ++r) keys << QString();
  for (const QString& title : by) {
    const QStringList values = column(grid, title);
    for (int r = 0; r < values.size(); ++r) keys[r] += values[r] + QChar(0);
  }
  return ordered(keys, descending);
}

QStringList texts(const reports::PreparedPage& page) {
  QStringList all;
  for (const QString& t : page.allText()) all << QString(t).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return all;
}

QStringList rowNumbers(const reports::PreparedReport& report) {
  QStringList numbers;
  // Starts at page 1, which leaves out the first page: the cover, in the reports these tests
  // print.
  for (size_t p = 1; p < report.pages.size(); ++p)
    for (const reports::TextItem* t : report.pages[p].texts())
      if (t->name == QLatin1String("RowNumber")) numbers << t->text();
  return numbers;
}

QStringList pdfPages(const reports::PreparedReport& report, const QString& folder) {
  const QString file = folder + QStringLiteral("/rekap.pdf");
  QString error;
  if (!reports::exportPdf(report, file, &error)) throw std::runtime_error(error.toStdString());
  // pdftotext puts a form feed after each page, so splitting on it gives one string per page.
  return pdf::text(file).split(QLatin1Char('\f'));
}

}  // namespace recapcheck
