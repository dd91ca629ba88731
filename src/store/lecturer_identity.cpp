/*
 * Loads and saves the lecturer identity record of xy and carries a save over to the lecturer's
 * other rows. Statements are built from two WHERE fragments: one for the identity records (the
 * loaded rowid, plus identity rows carrying its NIDN) and one for every row of the lecturer.
 * bindKey binds only the parameters the final SQL names. saveLecturerIdentity checks the loaded
 * record, updates the identity records, stamps the full name, renames the assessor accounts and
 * stamps the new NIDN last, all in one transaction. The photo and password writes are single
 * updates with no transaction of their own.
 */
#include "store/lecturer_identity.h"

#include <SQLiteCpp/Transaction.h>

#include <stdexcept>

#include "store/connection.h"
#include "store/indonesian_error.h"
#include "store/query.h"
#include "store/text_codec.h"
#include "store/xy_table.h"

namespace store {
namespace {

// Record types whose `aj` is the name of an evidence slot or the caption of a document kind:
// the full-name stamp would rename their stored file, so it passes them by.
QStringList typesWithEvidenceInAj() {
  QStringList types = xy::type::performanceTypes();
  types << xy::type::kObligationConclusion << xy::type::kProfessorObligation;
  return types;
}

// Column names are double-quoted so that names that are SQL keywords, such as no, are read as
// identifiers.
QString quoted(const QString& column) { return QLatin1Char('"') + column + QLatin1Char('"'); }

// The lecturer's identity records: the loaded one, and those carrying its NIDN.
QString identityRecordsOfLecturer(const LecturerKey& key) {
  // Without an NIDN only the loaded row qualifies; matching id against the empty text would reach
  // every identity record lacking an NIDN, other lecturers' among them.
  if (key.nidn.isEmpty()) return QStringLiteral("rowid = :rowid");
  return QStringLiteral("(rowid = :rowid or (a = :type and id = :nidn))");
}

// Every row of the lecturer: those carrying its NIDN, or the loaded record alone when it had none.
QString rowsOfLecturer(const LecturerKey& key) {
  // With an NIDN, rows of every type are matched by id alone, the loaded record among them as long
  // as it carries that NIDN.
  return key.nidn.isEmpty() ? QStringLiteral("rowid = :rowid") : QStringLiteral("id = :nidn");
}

// Binds the key's values that `sql` names.
void bindKey(Query& q, const QString& sql, const LecturerKey& key) {
  // Each parameter is bound only when its placeholder appears, since the fragments name different
  // sets: with an NIDN, rowsOfLecturer holds only :nidn; without one, only :rowid.
  if (sql.contains(QLatin1String(":rowid"))) q.bind(QStringLiteral("rowid"), Value::integer(key.rowid));
  if (sql.contains(QLatin1String(":nidn"))) q.bindText(QStringLiteral("nidn"), key.nidn);
  if (sql.contains(QLatin1String(":type"))) q.bindText(QStringLiteral("type"), xy::type::kLecturerIdentity);
}

int updateIdentityRecords(Connection& connection, const LecturerKey& key, const LecturerIdentityEdit& edit,
                          LecturerSaveMode mode) {
  QStringList sets;
  const QStringList& columns = lecturerIdentityColumns();
  // Placeholders are numbered rather than named after columns, e.g. "ag" = :f0, so column names
  // appear in the SQL only quoted.
  for (int i = 0; i < columns.size(); ++i) sets << QStringLiteral("%1 = :f%2").arg(quoted(columns[i])).arg(i);
  for (int i = 0; i < 6; ++i) sets << QStringLiteral("%1 = :t%2").arg(quoted(thresholdColumns()[i])).arg(i);
  QString where = identityRecordsOfLecturer(key);
  // Closing leaves identity records with an empty jpt untouched; Save writes every record the
  // fragment matches.
  if (mode == LecturerSaveMode::Closing) where += QStringLiteral(" and jpt <> ''");
  const QString sql = QStringLiteral("update xy set %1 where %2").arg(sets.join(QStringLiteral(", ")), where);
  Query update(connection, sql);
  // QMap::value yields an empty QString for a column missing from edit.fields, and that is what
  // gets bound.
  for (int i = 0; i < columns.size(); ++i) update.bindText(QStringLiteral("f%1").arg(i), edit.fields.value(columns[i]));
  for (int i = 0; i < 6; ++i) update.bindText(QStringLiteral("t%1").arg(i), edit.thresholds[size_t(i)]);
  bindKey(update, sql, key);
  // The count of changed rows returned here is compared with 0 by saveLecturerIdentity to tell
  // that the WHERE matched nothing.
  return update.exec();
}

void stampFullName(Connection& connection, const LecturerKey& key, const QString& fullName) {
  const QStringList skipped = typesWithEvidenceInAj();
  QStringList params;
  for (int i = 0; i < skipped.size(); ++i) params << QStringLiteral(":skip%1").arg(i);
  // The `a is null` test is needed because NOT IN on a NULL yields NULL, which would pass over
  // rows without a type.
  const QString sql = QStringLiteral("update xy set aj = :aj where jpt <> '' and %1 and (a is null or a not in (%2))")
                          .arg(rowsOfLecturer(key), params.join(QStringLiteral(", ")));
  Query stamp(connection, sql);
  stamp.bindText(QStringLiteral("aj"), fullName);
  for (int i = 0; i < skipped.size(); ++i) stamp.bindText(QStringLiteral("skip%1").arg(i), skipped[i]);
  bindKey(stamp, sql, key);
  stamp.exec();
}

void stampNidn(Connection& connection, const LecturerKey& key, const QString& nidn) {
  // With an NIDN this rewrites id on every row the old NIDN matched, so afterwards the key's nidn
  // no longer finds them.
  const QString sql = QStringLiteral("update xy set id = :id where %1").arg(rowsOfLecturer(key));
  Query stamp(connection, sql);
  stamp.bindText(QStringLiteral("id"), nidn);
  bindKey(stamp, sql, key);
  stamp.exec();
}

// The record the form loaded is still a lecturer identity record.
bool loadedRecordExists(Connection& connection, const LecturerKey& key) {
  // An unloaded key (rowid 0) is refused without a query.
  if (!key.isValid()) return false;
  Query q(connection, QStringLiteral("select count(*) from xy where rowid = :rowid and a = :type"));
  q.bind(QStringLiteral("rowid"), Value::integer(key.rowid)).bindText(QStringLiteral("type"), xy::type::kLecturerIdentity);
  // count(*) always returns one row, and a rowid matches at most one, so "1" means the record is
  // present with the identity type.
  return q.openFirst().first(0).toString() == QLatin1String("1");
}

// The assessor account record `type` ("1" or "2") of the lecturer: the one carrying its NIDN,
// or, for a record without NIDN, those carrying none. Other lecturers' accounts are never named.
Query accountStatement(Connection& connection, const QString& set, const QString& type, const LecturerKey& key) {
  const QString lecturer = key.nidn.isEmpty() ? QStringLiteral("(id is null or id = '')") : QStringLiteral("id = :nidn");
  const QString sql = QStringLiteral("update xy set %1 where a = :account and %2").arg(set, lecturer);
  Query q(connection, sql);
  q.bindText(QStringLiteral("account"), type);
  bindKey(q, sql, key);
  return q;
}

void renameAssessorAccount(Connection& connection, const LecturerKey& key, const QString& type, const QString& name) {
  // An empty login name leaves the account unchanged.
  if (name.isEmpty()) return;
  accountStatement(connection, QStringLiteral("user = :user"), type, key).bindText(QStringLiteral("user"), name).exec();
}

}  // namespace

const QStringList& lecturerIdentityColumns() {
  static const QStringList columns = {"ag", "b", "c", "d", "e", "f", "g", "no", "i", "j", "k", "l",
                                      "o",  "r", "u", "v", "z", "aa", "ab", "ac", "w", "x", "y", "ad"};
  return columns;
}

const std::array<EvidenceSlot, 5>& lecturerEvidenceSlots() {
  static const std::array<EvidenceSlot, 5> table{
      {{"ah", "ai"}, {"m", "n"}, {"p", "q"}, {"s", "t"}, {"ae", "af"}}};
  return table;
}

const QStringList& thresholdColumns() {
  static const QStringList columns = {"b1", "b2", "b3", "b4", "b5", "b6"};
  return columns;
}

std::optional<LoadedLecturer> loadLecturerIdentity(Connection& connection) {
  QStringList columns = lecturerIdentityColumns() + thresholdColumns();
  for (const EvidenceSlot& slot : lecturerEvidenceSlots()) columns << slot.nameColumn;
  columns << QStringLiteral("set1");
  QStringList selected;
  for (const QString& c : columns) selected << quoted(c);
  // order by rowid limit 1 takes the earliest qualifying identity row when several lecturers'
  // records exist.
  Query q(connection, QStringLiteral("select rowid, id, %1 from xy where a = :type and jpt <> '' order by rowid limit 1")
                          .arg(selected.join(QStringLiteral(", "))));
  q.bindText(QStringLiteral("type"), xy::type::kLecturerIdentity).openFirst();
  if (q.isEmpty()) return std::nullopt;
  LoadedLecturer loaded;
  loaded.key.rowid = q.first(0).toString().toLongLong();
  loaded.key.nidn = q.first(1).toString();
  // Result columns 0 and 1 are rowid and id, so list entry i is result column i + 2; e.g. "ag",
  // the first entry, is read from column 2.
  for (int i = 0; i < columns.size(); ++i) loaded.fields.insert(columns[i], q.first(i + 2).toString());
  // set1 holds the photo's file name (see storeLecturerPhoto); only when it is set are the bytes
  // fetched, otherwise photo stays empty.
  if (!loaded.fields.value(QStringLiteral("set1")).isEmpty()) {
    Query photo(connection, QStringLiteral("select ak from xy where rowid = :rowid"));
    photo.bind(QStringLiteral("rowid"), Value::integer(loaded.key.rowid)).openFirst();
    loaded.photo = photo.first(0).bytes();
  }
  return loaded;
}

QString fullNameWithTitles(const QString& front, const QString& name, const QString& back) {
  // E.g. front "Dr.", name "Name", back "M.Pd." gives "Dr. Name, M.Pd."; empty titles still leave
  // the space and the comma.
  return front + QLatin1Char(' ') + name + QStringLiteral(", ") + back;
}

bool saveLecturerIdentity(Connection& connection, const LecturerKey& key, const LecturerIdentityEdit& edit,
                          LecturerSaveMode mode) {
  SQLite::Transaction transaction(connection.db());
  // A record deleted or retyped since loading ends the save; the transaction is destroyed
  // uncommitted and rolls back.
  if (!loadedRecordExists(connection, key)) return false;
  if (updateIdentityRecords(connection, key, edit, mode) == 0) return false;  // rolls back
  // Column c holds the new NIDN; e, d and f are the front title, name and back title passed below.
  const QString nidn = edit.fields.value(QStringLiteral("c"));
  stampFullName(connection, key,
                fullNameWithTitles(edit.fields.value(QStringLiteral("e")), edit.fields.value(QStringLiteral("d")),
                                   edit.fields.value(QStringLiteral("f"))));
  // The accounts are found by the NIDN they carry now, before the stamp gives them the new one.
  if (mode == LecturerSaveMode::Save) {
    renameAssessorAccount(connection, key, xy::type::kAssessorAccount1, edit.assessor1);
    renameAssessorAccount(connection, key, xy::type::kAssessorAccount2, edit.assessor2);
  }
  stampNidn(connection, key, nidn);
  transaction.commit();
  return true;
}

void storeLecturerPhoto(Connection& connection, const LecturerKey& key, const QByteArray& jpeg, const QString& name) {
  // Checked first, so a missing record throws the Indonesian message instead of letting the update
  // change no row.
  if (!loadedRecordExists(connection, key)) throw IndonesianError(QStringLiteral("Data identitas dosen tidak ditemukan"));
  // A name outside Windows-1252 is refused before anything is written.
  if (!text::fitsCp1252(name))
    throw IndonesianError(QStringLiteral("nama file %1 tidak dapat disimpan").arg(name));
  // Every identity record of the lecturer gets the same photo and name, not only the loaded one.
  const QString sql = QStringLiteral("update xy set ak = :ak, set1 = :set1 where %1").arg(identityRecordsOfLecturer(key));
  Query update(connection, sql);
  update.bind(QStringLiteral("ak"), Value::blob(jpeg)).bindText(QStringLiteral("set1"), name);
  bindKey(update, sql, key);
  update.exec();
}

std::optional<std::array<QString, 6>> statusThresholds(const QString& status) {
  const QStringList s = lecturer::statuses();
  // The first two statuses share one set of thresholds, the two with TUGAS TAMBAHAN share another;
  // the indexes follow the order of statuses().
  if (status == s[0] || status == s[1]) return std::array<QString, 6>{"1", "1", "1", "9", "3", "12"};
  if (status == s[2] || status == s[3]) return std::array<QString, 6>{"3", "0", "0", "3", "0", "3"};
  return std::nullopt;
}

void resetAssessorPassword(Connection& connection, const LecturerKey& key, int assessor, const QString& password) {
  // Any assessor value other than 1 selects account 2.
  const QString type = assessor == 1 ? xy::type::kAssessorAccount1 : xy::type::kAssessorAccount2;
  accountStatement(connection, QStringLiteral("passdb = :passdb"), type, key)
      .bindText(QStringLiteral("passdb"), password)
      .exec();
}

namespace lecturer {

QStringList statuses() {
  return {QStringLiteral("DOSEN BIASA"), QStringLiteral("PROFESOR"), QStringLiteral("DOSEN DENGAN TUGAS TAMBAHAN"),
          QStringLiteral("PROFESOR DENGAN TUGAS TAMBAHAN")};
}

QStringList academicYears() {
  QStringList years;
  // Sixteen entries, "2012/2013" through "2027/2028", from the loop's fixed bounds.
  for (int y = 2012; y <= 2027; ++y) years << QStringLiteral("%1/%2").arg(y).arg(y + 1);
  return years;
}

}  // namespace lecturer
}  // namespace store
