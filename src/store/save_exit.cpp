#include "store/save_exit.h"

#include <SQLiteCpp/Database.h>

#include <QDir>
#include <QFile>

#include "store/level.h"
#include "store/query.h"
#include "store/working_folder.h"
#include "store/xy_table.h"

namespace store {

void applyExitStamp(SQLite::Database& db, const Level& level, const QString& value) {
  if (level.exitStamp == ExitStamp::None || value.isEmpty()) return;
  Query(db, QStringLiteral("update xy set \"%1\" = :value where a = :conclusion or a = :obligation")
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
