/*
 * Makes an empty office database inside a temporary folder and packs it into an archive; the
 * folder, and its ds.dat, are removed once createEmptyWorkingFile returns.
 */
#include "store/new_office.h"

#include <SQLiteCpp/Database.h>

#include <QFile>
#include <QTemporaryDir>

#include "store/xy_table.h"

namespace store {

void createOfficeDatabase(const QString& path) {
  SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec(xy::createTableSql().toStdString());
}

ArchiveResult createEmptyWorkingFile(const QString& archive) {
  QTemporaryDir scratch;
  if (!scratch.isValid()) return {false, scratch.errorString()};
  const QString database = scratch.filePath(QStringLiteral("ds.dat"));
  try {
    // An exception from SQLite becomes a failed result carrying its message instead of leaving the
    // function.
    createOfficeDatabase(database);
  } catch (const std::exception& e) {
    return {false, QString::fromUtf8(e.what())};
  }
  return packDatabase(database, archive, PackMethod::Deflate);
}

}  // namespace store
