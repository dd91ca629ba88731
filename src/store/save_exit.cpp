#include "store/save_exit.h"

#include <SQLiteCpp/Database.h>

#include <QDir>
#include <QFile>

#include "store/connection.h"
#include "store/level.h"
#include "store/query.h"
#include "store/working_folder.h"
#include "store/xy_table.h"

namespace store {

int applyExitStamp(SQLite::Database& db, const Level& level, const QString& value) {
  if (level.exitStamp == ExitStamp::None || value.isEmpty()) return 0;
  // A record that already holds the value is left alone: SQLite writes a changed record whole,
  // approval sheet included, so stamping every record at every exit would rewrite them all.
  // `is not` also stamps the records whose value is NULL or stored as another type.
  const BulkReading reading(db);
  return Query(db, QStringLiteral("update xy set \"%1\" = :value where (a = :conclusion or a = :obligation) "
                                  "and \"%1\" is not :value")
                       .arg(level.exitStampColumn))
      .bindText(QStringLiteral("value"), value)
      .bindText(QStringLiteral("conclusion"), xy::type::kConclusion)
      .bindText(QStringLiteral("obligation"), xy::type::kObligationConclusion)
      .exec();
}

namespace {

bool holdsTableXy(const QString& database, QString* error) {
  try {
    SQLite::Database db(QFile::encodeName(database).toStdString(), SQLite::OPEN_READONLY);
    Query q(db, QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = 'xy'"));
    q.open();
    if (q.first(0).toDouble() == 1) return true;
    *error = QStringLiteral("the database holds no table xy");
  } catch (const std::exception& e) {
    *error = QString::fromUtf8(e.what());
  }
  return false;
}

}  // namespace

ArchiveResult packWorkingFile(const WorkingFolder& folder, const QString& workingFile, const Progress& progress) {
  QString error;
  if (!holdsTableXy(folder.database(), &error)) return {false, error};
  return packDatabase(folder.database(), workingFile, PackMethod::Automatic, progress,
                      QByteArray("SQLite format 3", 16));
}

void clearWorkingSet(const WorkingFolder& folder, const Level& level) {
  QStringList files = {QStringLiteral("ds.dat"), QStringLiteral("data/ds.dat"), QStringLiteral("data/test.zip"),
                       QStringLiteral("ses.ext1"), QStringLiteral("ds.zip")};
  files += level.templatesDeletedAtExit;
  for (const QString& f : files) QFile::remove(folder.file(f));
  QDir(folder.compileFolder()).removeRecursively();
}

}  // namespace store
