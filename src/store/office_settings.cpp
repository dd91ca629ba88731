#include "store/office_settings.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>
#include <vector>

#include "store/level.h"
#include "store/office_login.h"
#include "store/passwords.h"
#include "store/query.h"
#include "store/xy_table.h"

namespace store {
namespace {

ArchiveResult fail(const QString& error) { return {false, error}; }

void addAssessorAccount(SQLite::Database& db, const QString& type, const QString& login, const QString& password) {
  Query(db, QStringLiteral("insert into xy (user, passdb, a) values (:user, :passdb, :a)"))
      .bindText(QStringLiteral("user"), login)
      .bindText(QStringLiteral("passdb"), password)
      .bindText(QStringLiteral("a"), type)
      .exec();
}

// The database opens, SQLite finds its pages sound and it holds table xy.
ArchiveResult checkDatabase(const QString& path) {
  try {
    SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READONLY);
    Query integrity(db, QStringLiteral("pragma quick_check"));
    integrity.openFirst();
    if (integrity.first(0).toString() != QLatin1String("ok")) return fail(QStringLiteral("the database is damaged"));
    Query table(db, QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = 'xy'"));
    table.openFirst();
    if (table.first(0).toDouble() != 1) return fail(QStringLiteral("the database holds no table xy"));
  } catch (const std::exception& e) {
    return fail(QString::fromUtf8(e.what()));
  }
  return {true, QString()};
}

// Copies `source` to `target` through a file that is synced to disk before it takes the name.
ArchiveResult copyFile(const QString& source, const QString& target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return fail(in.errorString());
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) return fail(out.errorString());
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const qint64 n = in.read(buffer.data(), qint64(buffer.size()));
    if (n < 0) return fail(in.errorString());
    if (n == 0) break;
    if (out.write(buffer.data(), n) != n) return fail(out.errorString());
  }
  if (!out.commit()) return fail(out.errorString());
  return {true, QString()};
}

ArchiveResult renameOver(const QString& source, const QString& target) {
  std::error_code ec;
  std::filesystem::rename(QFile::encodeName(source).toStdString(), QFile::encodeName(target).toStdString(), ec);
  if (ec) return fail(QString::fromStdString(ec.message()));
  return {true, QString()};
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

ArchiveResult checkImportFile(const QString& archive, const QString& scratch) {
  ArchiveResult r = extractDatabase(archive, scratch);
  if (r) r = checkDatabase(scratch);
  QFile::remove(scratch);
  return r;
}

ArchiveResult importWorkingFile(const QString& chosen, const QString& workingFile, const QString& scratch) {
  if (sameFile(chosen, workingFile)) return checkImportFile(workingFile, scratch);
  // The copy that is checked is the copy that takes the working file's place.
  const QString copy = workingFile + QStringLiteral(".impor");
  QFile::remove(copy);
  ArchiveResult r = copyFile(chosen, copy);
  if (r) r = checkImportFile(copy, scratch);
  if (r) r = renameOver(copy, workingFile);
  QFile::remove(copy);
  return r;
}

bool changeLoginPassword(SQLite::Database& db, const Level& level, const QString& loginName,
                         const QString& oldPassword, const QString& newPassword) {
  const QString typedOld = oldPassword.toUpper();
  const QString typedNew = newPassword.toUpper();
  if (typedNew.isEmpty()) return false;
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
