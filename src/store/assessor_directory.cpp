/*
 * Checks that the directory file exists, opens it read-only through openDatabase and runs one
 * bound like-query over columns b, c and d. Every result row is copied into a vector before
 * returning, so the rows stay usable after the database closes at the end of the call.
 */
#include "store/assessor_directory.h"

#include <SQLiteCpp/Database.h>

#include <QFileInfo>

#include "store/trigger_guard.h"

namespace store {

const QStringList& assessorColumns() {
  static const QStringList columns = {"i", "b", "c", "d", "g"};
  return columns;
}

std::vector<Row> searchAssessors(const QString& directoryFile, const QString& keyword) {
  if (!QFileInfo(directoryFile).isFile())
    throw AssessorDirectoryMissing(QStringLiteral("File data asesor %1 tidak ditemukan").arg(directoryFile).toStdString());
  // A file from outside: its schema is distrusted as every office's is.
  SQLite::Database db = openDatabase(directoryFile, SQLite::OPEN_READONLY);
  Query q(db, QStringLiteral("select i, b, c, d, g from cek where b like :keyword or c like :keyword or d like :keyword"));
  // The keyword is wrapped in "%" on both sides so it matches anywhere in the text, and it is
  // bound rather than spliced into the SQL.
  q.bindText(QStringLiteral("keyword"), QLatin1Char('%') + keyword + QLatin1Char('%'));
  std::vector<Row> rows;
  q.forEach([&rows](const Row& row) {
    rows.push_back(row);
    return true;
  });
  return rows;
}

}  // namespace store
