#include "store/save_exit.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Savepoint.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>
#include <future>
#include <memory>

#include "store/durable_file.h"
#include "store/level.h"
#include "store/program_temporaries.h"
#include "store/query.h"
#include "store/safe_remove.h"
#include "store/trigger_guard.h"
#include "store/working_folder.h"
#include "store/xy_table.h"
#include "store/zip_stored.h"

namespace store {

namespace {

// The conclusion records of one type whose stamp column does not hold `:value`. Asked per
// type, SQLite finds them from the conclusion indexes, which hold the stamped columns, without
// reading the records and their approval sheets.
QString stampCondition(const Level& level) {
  return QStringLiteral(" where a = :type and \"%1\" is not :value").arg(level.exitStampColumn);
}

const QStringList& conclusionTypes() {
  static const QStringList types = {xy::type::kConclusion, xy::type::kObligationConclusion};
  return types;
}

}  // namespace

int applyExitStamp(SQLite::Database& db, const Level& level, const QString& value) {
  if (level.exitStamp == ExitStamp::None || value.isEmpty()) return 0;
  // A record that already holds the value is left alone: SQLite writes a changed record whole,
  // approval sheet included, so stamping every record at every exit would rewrite them all.
  // `is not` also stamps the records whose value is NULL or stored as another type. SQLite's
  // small default cache serves this best: each record is read and written once.
  SQLite::Savepoint both(db, "exit_stamp");
  int written = 0;
  for (const QString& type : conclusionTypes())
    written += Query(db, QStringLiteral("update xy set \"%1\" = :value").arg(level.exitStampColumn) + stampCondition(level))
                   .bindText(QStringLiteral("value"), value)
                   .bindText(QStringLiteral("type"), type)
                   .exec();
  both.release();
  return written;
}

int pendingExitStamps(SQLite::Database& db, const Level& level, const QString& value) {
  if (level.exitStamp == ExitStamp::None || value.isEmpty()) return 0;
  int pending = 0;
  for (const QString& type : conclusionTypes()) {
    Query count(db, QStringLiteral("select count(*) from xy") + stampCondition(level));
    count.bindText(QStringLiteral("value"), value).bindText(QStringLiteral("type"), type).openFirst();
    pending += int(count.first(0).toDouble());
  }
  return pending;
}

ArchiveResult checkDatabase(const QString& database) {
  try {
    SQLite::Database db = openDatabase(database, SQLite::OPEN_READONLY);
    // Its first line is "ok" only when the whole file is sound; SQLite gives it in UTF-8 whatever
    // the file's own encoding.
    const QString verdict = QString::fromStdString(db.execAndGet("pragma quick_check").getString());
    if (verdict != QLatin1String("ok")) return unsuitableFile(QStringLiteral("databasenya rusak (%1)").arg(verdict));
    if (const QString problem = tableXyProblem(db, "main"); !problem.isEmpty()) return unsuitableFile(problem);
  } catch (const std::exception& e) {
    return failureOf(e);
  }
  return {true, QString()};
}

namespace {

// Packs `database` into `archive`. SQLite's check of the database runs on a second thread while
// the new archive is flushed to disk; the archive replaces `archive` only when the check found
// the database sound (and `mayReplace` allows it).
ArchiveResult packCheckedDatabase(const QString& database, const QString& archive, const Progress& progress,
                                  const std::function<ArchiveResult()>& mayReplace) {
  std::future<ArchiveResult> check;
  auto startCheck = [&check, &database] {
    check = std::async(std::launch::async, [database] { return checkDatabase(database); });
  };
  auto sound = [&check, &mayReplace] {
    if (ArchiveResult verdict = check.get(); !verdict) return verdict;
    return mayReplace ? mayReplace() : ArchiveResult{true, QString()};
  };
  return packDatabase(database, archive, PackMethod::Automatic, progress, QByteArray("SQLite format 3", 16), sound,
                      startCheck);
}

// Writes the exit stamp into `copy`, a scratch copy of the run's database: without a journal,
// since a copy cut short is thrown away and made again.
void stampScratchCopy(const QString& copy, const Level& level, const QString& value) {
  SQLite::Database db = openDatabase(copy, SQLite::OPEN_READWRITE);
  db.exec("pragma journal_mode = off");
  db.exec("pragma synchronous = off");
  applyExitStamp(db, level, value);
}

int pendingExitStamps(const QString& database, const Level& level, const QString& value) {
  SQLite::Database db = openDatabase(database, SQLite::OPEN_READONLY);
  return pendingExitStamps(db, level, value);
}

}  // namespace

ArchiveResult packWorkingFile(const WorkingFolder& folder, const QString& workingFile, const Progress& progress,
                              const std::function<ArchiveResult()>& mayReplace) {
  return packCheckedDatabase(folder.database(), workingFile, progress, mayReplace);
}

QString replacedWorkingFile(const QString& workingFile) {
  return programTemporary(workingFile, ProgramTemporary::ReplacedFile);
}

void removeSaveLeftovers(const WorkingFolder& folder, const QString& workingFile) {
  removeProgramTemporary(workingFile, ProgramTemporary::ReplacedFile);
  folder.makeOwnFolder(folder.dataFolder());
  removeScratchDatabase(folder.file(QStringLiteral("data/ds.dat")));
}

namespace {

// Whether `a` and `b` are folders of one disk.
bool onOneDisk(const QString& a, const QString& b) {
  const QStorageInfo first(a), second(b);
  return first.isValid() && second.isValid() && first == second;
}

// Makes `copy`, the run's database with the exit stamp, in the working folder. A disk without room
// for it names the working folder and about the database's size.
ArchiveResult makeStampedCopy(const WorkingFolder& folder, const QString& copy, const Level& level,
                              const QString& stampValue, const Progress& progress) {
  ArchiveResult made{true, QString()};
  QString error;
  errno = 0;
  try {
    if (!folder.makeOwnFolder(folder.dataFolder()) || !copyFile(folder.database(), copy, &error)) {
      made = fileFailure(error, errno);
    } else {
      if (progress) progress(0.2);
      stampScratchCopy(copy, level, stampValue);
    }
  } catch (const std::exception& e) {
    made = failureOf(e);
  }
  if (made.cause == FailureCause::NoRoom)
    made = noRoomIn(folder.root(), roomToWrite(QFileInfo(folder.database()).size()), made.error);
  return made;
}

// The save itself; the stamped copy may stay behind on success.
ArchiveResult packForTheLevelAbove(const WorkingFolder& folder, const Level& level, const QString& stampValue,
                                   const QString& workingFile, const Progress& progress,
                                   const std::function<ArchiveResult()>& mayReplace) {
  if (pendingExitStamps(folder.database(), level, stampValue) == 0)
    return packWorkingFile(folder, workingFile, progress, mayReplace);
  const QString copy = folder.file(QStringLiteral("data/ds.dat"));
  if (ArchiveResult made = makeStampedCopy(folder, copy, level, stampValue, progress); !made) {
    // On the program folder's disk the new archive follows the copy.
    if (made.outOfSpace() && onOneDisk(made.roomFolder, QFileInfo(workingFile).absolutePath()))
      made.spaceNeeded += roomToWrite(packedSizeEstimate(folder.database()));
    return made;
  }
  if (progress) progress(0.5);
  ArchiveResult packed = packCheckedDatabase(
      copy, workingFile, [&progress](double share) { if (progress) progress(0.5 + share / 2); }, mayReplace);
  // The copy goes with the failed save, and the next "7" writes it again: on the working folder's
  // disk it comes before the new archive.
  if (packed.outOfSpace() && onOneDisk(packed.roomFolder, folder.root()))
    packed.spaceNeeded += roomToWrite(QFileInfo(folder.database()).size());
  return packed;
}

}  // namespace

ArchiveResult saveWorkingFile(const WorkingFolder& folder, const Level& level, const QString& stampValue,
                              const QString& workingFile, const Progress& progress,
                              const std::function<ArchiveResult()>& mayReplace, SaveLeftovers leftovers,
                              const std::function<void()>& relinked) {
  removeSaveLeftovers(folder, workingFile);
  // Under its second name the replaced file keeps its blocks when the new one is renamed over it;
  // they are freed when that name goes. Without hard links the rename frees them.
  const bool linked = leftovers == SaveLeftovers::Keep && QFileInfo::exists(workingFile) &&
                      linkAside(workingFile, replacedWorkingFile(workingFile));
  if (linked && relinked) relinked();
  ArchiveResult saved;
  try {
    // Without the run's database (removed from outside) there is nothing to save.
    saved = QFileInfo::exists(folder.database())
                ? packForTheLevelAbove(folder, level, stampValue, workingFile, progress, mayReplace)
                : fileFailure(QStringLiteral("%1 does not exist").arg(folder.database()), ENOENT);
  } catch (const std::exception& e) {
    saved = failureOf(e);
  }
  if (!saved || leftovers == SaveLeftovers::Remove) {
    removeSaveLeftovers(folder, workingFile);
    // A failed save leaves the working file in its place, its second name gone again.
    if (!saved && linked && relinked) relinked();
  }
  return saved;
}

void clearWorkingSet(const WorkingFolder& folder, const Level& level) {
  QStringList files = {QStringLiteral("ds.dat"), QStringLiteral("data/ds.dat"), QStringLiteral("data/test.zip"),
                       QStringLiteral("ses.ext1"), QStringLiteral("ds.zip")};
  files += level.templatesDeletedAtExit;
  folder.makeOwnFolder(folder.dataFolder());  // the files in "data" are the run's only in its own folder
  for (const QString& f : files) QFile::remove(folder.file(f));
  folder.removeDataTemporaries();
  removeEntryWithoutFollowingLinks(folder.compileFolder(), nullptr);
}

QString tableXyProblem(SQLite::Database& db, const std::string& schema) {
  // What SQLite loaded, found as its statements find a table: by name without regard to case.
  SQLite::Statement st(db, "SELECT type FROM pragma_table_list('xy') WHERE schema = ?");
  st.bind(1, schema);
  if (!st.executeStep()) return QStringLiteral("tidak ada tabel xy di dalamnya");
  const QString type = QString::fromStdString(st.getColumn(0).getString());
  if (type == QLatin1String("virtual"))
    return QStringLiteral("xy di dalamnya bukan tabel biasa, melainkan tabel virtual");
  if (type != QLatin1String("table")) return QStringLiteral("xy di dalamnya bukan tabel, melainkan %1").arg(type);
  return {};
}

QString xyTableProblem(SQLite::Database& db, const std::string& schema, const QStringList& requiredColumns) {
  if (const QString problem = tableXyProblem(db, schema); !problem.isEmpty()) return problem;
  if (const QString problem = triggerProblem(db, schema); !problem.isEmpty()) return problem;
  QStringList present;
  {
    SQLite::Statement st(db, "SELECT name, hidden FROM pragma_table_xinfo('xy', ?)");
    st.bind(1, schema);
    while (st.executeStep()) {
      if (st.getColumn(1).getInt() != 0)
        return QStringLiteral("tabel xy di dalamnya memiliki kolom terhitung atau tersembunyi %1")
            .arg(QString::fromUtf8(st.getColumn(0).getText()));
      present << QString::fromUtf8(st.getColumn(0).getText()).toLower();
    }
  }
  QStringList missing;
  for (const QString& column : requiredColumns)
    if (!present.contains(column.toLower())) missing << column;
  if (!missing.isEmpty())
    return QStringLiteral("kolom %1 tidak ada pada tabel xy di dalamnya").arg(missing.join(QStringLiteral(", ")));
  return {};
}

QString workingTableProblem(SQLite::Database& db) {
  // The program hands SQLite its text as UTF-8; in a file of another encoding SQLite converts it,
  // and the texts the program compares (a login's password) would never match again.
  if (const QString encoding = QString::fromStdString(db.execAndGet("pragma encoding").getString());
      encoding != QLatin1String("UTF-8"))
    return QStringLiteral("teks databasenya dikodekan %1, bukan UTF-8").arg(encoding);
  QStringList columns;
  for (const char* column : xy::kColumns) columns << QLatin1String(column);
  if (const QString problem = xyTableProblem(db, "main", columns); !problem.isEmpty()) return problem;
  SQLite::Statement stored(db, "SELECT name FROM pragma_table_info('xy')");
  for (const QString& column : columns)
    if (!stored.executeStep() ||
        QString::fromUtf8(stored.getColumn(0).getText()).compare(column, Qt::CaseInsensitive) != 0)
      return QStringLiteral("kolom tabel xy di dalamnya tidak berurutan seperti kolom program ini");
  return {};
}

ArchiveResult checkWorkingTable(const QString& database) {
  try {
    SQLite::Database db = openDatabase(database, SQLite::OPEN_READONLY);
    if (const QString problem = workingTableProblem(db); !problem.isEmpty()) return unsuitableFile(problem);
  } catch (const std::exception& e) {
    return failureOf(e);
  }
  return {true, QString()};
}

namespace {

// Whether the schema of `database`, which SQLite finds malformed while it distrusts the functions
// a file's schema calls, reads once it trusts them: then the schema calls a function SQLite does
// not trust from a file. Only the schema is read; nothing of it runs.
bool schemaReadsWhenTrusted(const QString& database) {
  try {
    SQLite::Database db = openDatabase(database, SQLite::OPEN_READONLY);
    if (sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 1, nullptr) != SQLITE_OK) return false;
    db.exec("SELECT count(*) FROM sqlite_master");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Why the table xy of `db` would refuse the rows the run writes; empty when it takes them. They
// are tried in a transaction that is rolled back, so the file stays as it was: a row of the
// columns' defaults (an editor's new row leaves most columns to them), a conclusion record of
// every column as compilation appends one, and the first office identity record rewritten with
// its own values, as the login rewrites it. What the office's own schema adds to such a write (a
// CHECK, a DEFAULT, NOT NULL, UNIQUE, an index on an expression) refuses the identity record, or
// cannot be evaluated in any of them: it calls a function that fails or that the program does not
// allow. A disk or SQLite itself that fails is not the table's doing: the run finds that out
// itself.
QString refusedWriteProblem(SQLite::Database& db) {
  QStringList columns, values, unchanged;
  for (const char* c : xy::kColumns) {
    const QString column = QStringLiteral("\"%1\"").arg(QLatin1String(c));
    columns << column;
    values << (qstrcmp(c, "a") == 0 ? QStringLiteral("'kesimpulan'") : QStringLiteral("''"));
    unchanged << column + QStringLiteral(" = ") + column;
  }
  QStringList identities;
  for (const QString& type : xy::type::officeIdentityTypes()) identities << QLatin1Char('\'') + type + QLatin1Char('\'');
  const QStringList writes = {
      QStringLiteral("INSERT INTO main.xy DEFAULT VALUES"),
      QStringLiteral("INSERT INTO main.xy (%1) VALUES (%2)").arg(columns.join(", "), values.join(", ")),
      QStringLiteral("UPDATE main.xy SET %1 WHERE rowid = (SELECT min(rowid) FROM main.xy WHERE a IN (%2))")
          .arg(unchanged.join(", "), identities.join(", ")),
  };
  sqlite3* h = db.getHandle();
  if (sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return {};
  int failed = SQLITE_OK;
  for (const QString& sql : writes) {
    // A write that does not even prepare (the UPDATE on a table without rowid) says nothing of
    // the constraints: they are judged by what the writes that prepare evaluate.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) continue;
    const int rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    // The trial rows' empty values are the program's guess, which a constraint of the office's
    // own may rightly refuse: only the office's identity row, written back as it stands, is
    // judged by its constraints. A function that fails is judged in every write.
    const bool valueRefused = (rc & 0xff) == SQLITE_CONSTRAINT || (rc & 0xff) == SQLITE_MISMATCH;
    if (rc == SQLITE_DONE || (valueRefused && !sql.startsWith(QLatin1String("UPDATE")))) continue;
    failed = rc;
    break;
  }
  sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
  switch (failed & 0xff) {
    case SQLITE_CONSTRAINT:
      return QStringLiteral("batasan tabel xy di dalamnya (CHECK, NOT NULL, UNIQUE atau tipe kolom) menolak data yang "
                            "ditulis program ini");
    case SQLITE_ERROR:
    case SQLITE_TOOBIG:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
      return QStringLiteral("batasan (CHECK), nilai bawaan (DEFAULT) atau indeks tabel xy di dalamnya memanggil fungsi "
                            "yang gagal atau tidak diizinkan program ini");
    default:
      return {};
  }
}

}  // namespace

ArchiveResult checkWorkingTableAtStart(const QString& database) {
  std::unique_ptr<SQLite::Database> db;
  try {
    // Opened for writing, as the run opens it next: SQLite reads the CHECK constraints of a file
    // only where it may write.
    db = std::make_unique<SQLite::Database>(openDatabase(database, SQLite::OPEN_READWRITE));
    db->exec("SELECT count(*) FROM sqlite_master");
  } catch (const SQLite::Exception& e) {
    // A database whose schema SQLite finds malformed (one that calls a function SQLite does not
    // trust) is a file of this program's kind that it cannot use.
    if (e.getErrorCode() == SQLITE_CORRUPT)
      return unsuitableFile(schemaReadsWhenTrusted(database)
                                ? QStringLiteral("skema databasenya memanggil fungsi yang tidak diizinkan program ini")
                                : QStringLiteral("skema databasenya tidak dapat dibaca"));
    return {true, QString()};
  } catch (const std::exception&) {
    return {true, QString()};
  }
  // Once the schema reads, a check that cannot be made is a table the run cannot trust.
  try {
    if (const QString problem = workingTableProblem(*db); !problem.isEmpty()) return unsuitableFile(problem);
    if (const QString problem = refusedWriteProblem(*db); !problem.isEmpty()) return unsuitableFile(problem);
  } catch (const std::exception&) {
    return unsuitableFile(QStringLiteral("tabel xy di dalamnya tidak dapat diperiksa"));
  }
  return {true, QString()};
}

}  // namespace store
