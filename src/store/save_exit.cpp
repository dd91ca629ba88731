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

Value firstField(SQLite::Database& db, const QString& sql) {
  Query q(db, sql);
  q.openFirst();
  return q.first(0);
}

}  // namespace

ArchiveResult checkDatabase(const QString& database) {
  try {
    SQLite::Database db(QFile::encodeName(database).toStdString(), SQLite::OPEN_READONLY);
    // Its first line is "ok" only when the whole file is sound.
    const QString verdict = firstField(db, QStringLiteral("pragma quick_check")).toString();
    if (verdict != QLatin1String("ok")) return {false, QStringLiteral("the database is damaged: %1").arg(verdict)};
    if (firstField(db, QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = 'xy'"))
            .toDouble() != 1)
      return {false, QStringLiteral("the database holds no table xy")};
  } catch (const std::exception& e) {
    return {false, QString::fromUtf8(e.what())};
  }
  return {true, QString()};
}

ArchiveResult packWorkingFile(const WorkingFolder& folder, const QString& workingFile, const Progress& progress,
                              const std::function<ArchiveResult()>& mayReplace) {
  if (ArchiveResult sound = checkDatabase(folder.database()); !sound) return sound;
  return packDatabase(folder.database(), workingFile, PackMethod::Automatic, progress,
                      QByteArray("SQLite format 3", 16), mayReplace);
}

void clearWorkingSet(const WorkingFolder& folder, const Level& level) {
  QStringList files = {QStringLiteral("ds.dat"), QStringLiteral("data/ds.dat"), QStringLiteral("data/test.zip"),
                       QStringLiteral("ses.ext1"), QStringLiteral("ds.zip")};
  files += level.templatesDeletedAtExit;
  for (const QString& f : files) QFile::remove(folder.file(f));
  QDir(folder.compileFolder()).removeRecursively();
}

}  // namespace store
