#include "store/office_settings.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <QFile>
#include <QFileInfo>

#include "store/capitals.h"
#include "store/durable_file.h"
#include "store/level.h"
#include "store/office_login.h"
#include "store/passwords.h"
#include "store/program_temporaries.h"
#include "store/query.h"
#include "store/save_exit.h"
#include "store/trigger_guard.h"
#include "store/xy_table.h"
#include "store/zip_stored.h"

#include <cerrno>

namespace store {
namespace {

void addAssessorAccount(SQLite::Database& db, const QString& type, const QString& login, const QString& password) {
  Query(db, QStringLiteral("insert into xy (user, passdb, a) values (:user, :passdb, :a)"))
      .bindText(QStringLiteral("user"), login)
      .bindText(QStringLiteral("passdb"), password)
      .bindText(QStringLiteral("a"), type)
      .exec();
}

bool sameFile(const QString& a, const QString& b) {
  const QString ca = QFileInfo(a).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

}  // namespace

void clearOfficeData(SQLite::Database& db, const Level& level, const QString& loginName,
                     const QString& assessorPassword) {
  SQLite::Transaction transaction(db);
  // Rows of another login go; rows of no user (NULL) stay.
  Query(db, QStringLiteral("delete from xy where user <> :login")).bindText(QStringLiteral("login"), loginName).exec();
  // Of what is left only the lecturer identity and the office's own identity stay (and rows
  // without a type); the assessor accounts go and are made anew below.
  Query(db, QStringLiteral("delete from xy where a <> :lecturer and a <> :office"))
      .bindText(QStringLiteral("lecturer"), xy::type::kLecturerIdentity)
      .bindText(QStringLiteral("office"), level.identityType)
      .exec();
  addAssessorAccount(db, xy::type::kAssessorAccount1, xy::kAssessorLogin1, assessorPassword);
  addAssessorAccount(db, xy::type::kAssessorAccount2, xy::kAssessorLogin2, assessorPassword);
  transaction.commit();
}

namespace {

// Whether the start lets this office in with `database`: a file of another office or level, or
// one whose logins lost their passwords, would replace the office by one nobody can log into.
ArchiveResult checkOfficeLogin(const QString& database, const Level& level) {
  try {
    SQLite::Database db = openDatabase(database, SQLite::OPEN_READONLY);
    if (!holdsOfficeLogin(db, level))
      return unsuitableFile(QStringLiteral("the file holds no login of a %1 office").arg(level.name));
  } catch (const std::exception& e) {
    return failureOf(e);
  }
  return {true, QString()};
}

}  // namespace

ArchiveResult checkImportFile(const QString& archive, const QString& scratch, const Level& level) {
  ArchiveResult r = extractDatabase(archive, scratch);
  if (r) r = checkDatabase(scratch);
  if (r) r = checkWorkingTable(scratch);
  if (r) r = checkOfficeLogin(scratch, level);
  removeScratchDatabase(scratch);
  return r;
}

namespace {
QString importCopy(const QString& workingFile) { return programTemporary(workingFile, ProgramTemporary::ImportCopy); }
}  // namespace

void removeImportTemporaries(const QString& workingFile) {
  removeProgramTemporary(workingFile, ProgramTemporary::ImportCopy);
}

ArchiveResult importWorkingFile(const QString& chosen, const QString& workingFile, const QString& scratch,
                                const Level& level) {
  if (sameFile(chosen, workingFile)) return checkImportFile(workingFile, scratch, level);
  // A working file its user made read-only is never replaced.
  if (readOnlyFile(workingFile)) return fileFailure(QStringLiteral("%1 is read-only").arg(workingFile), EACCES);
  // The copy that is checked is the copy that takes the working file's place.
  const QString copy = importCopy(workingFile);
  QString error;
  errno = 0;
  ArchiveResult r = copyFile(chosen, copy, &error) ? ArchiveResult{true, QString()} : fileFailure(error, errno);
  if (r.cause == FailureCause::NoRoom) r.spaceNeeded = QFileInfo(chosen).size();
  if (r) r = checkImportFile(copy, scratch, level);
  if (r && !replaceDurably(copy, workingFile, &error)) r = fileFailure(error, errno);
  QFile::remove(copy);
  return r;
}

bool changeLoginPassword(SQLite::Database& db, const Level& level, const QString& loginName,
                         const QString& oldPassword, const QString& newPassword) {
  const QString typedOld = toCapitalsKeepingLength(oldPassword);
  const QString typedNew = toCapitalsKeepingLength(newPassword);
  if (typedNew.isEmpty() || typedNew.size() > kPasswordMaxLength) return false;
  SQLite::Transaction transaction(db);
  if (checkLogin(db, loginName, typedOld, QString()) == LoginOutcome::Refused) return false;
  const int changed = Query(db, QStringLiteral("update xy set passdb = :hash where user = :login and a = :type"))
                          .bindText(QStringLiteral("hash"), hashPassword(typedNew))
                          .bindText(QStringLiteral("login"), loginName)
                          .bindText(QStringLiteral("type"), level.identityType)
                          .exec();
  if (changed == 0) return false;
  transaction.commit();
  return true;
}

}  // namespace store
