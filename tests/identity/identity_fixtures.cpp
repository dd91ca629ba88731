/*
 * Builds the office data the identity tests start from, and reads it back afterwards.
 * addTwoLecturers adds an office identity, two account rows and, for each lecturer, an identity
 * record plus one row each of the types "kesimpulan", "KINERJA BIDANG PENDIDIKAN" and
 * "wajibsimpulan". Each of these carries an evidence name and bytes. The identity record's slot
 * values are built from the column name and the lecturer's number, so no two slots hold the same
 * value. dumpRows, rowidOf and textOf each open the database read-only for one call.
 * writeAssessorDirectory creates a separate file with a `cek` table.
 */
#include "identity_fixtures.h"

#include <SQLiteCpp/Database.h>

#include <QFile>

#include "store/query.h"
#include "store/xy_table.h"

using fixtures::text;

namespace identity {
namespace {

void addLecturer(fixtures::OfficeDatabase& db, const QString& nidn, const QString& name) {
  fixtures::Fields identity = {{"a", text("IDENTITAS DOSEN")}, {"jpt", text("UNIVERSITAS")}, {"pt", text("UNIVERSITAS CONTOH")},
                               {"id", text(nidn)}, {"c", text(nidn)}, {"d", text(name)},
                               {"e", text("Dr.")}, {"f", text("M.T.")}, {"b", text("19700101")},
                               {"no", text("Lektor")}, {"u", text("DOSEN BIASA")}, {"x", text("2016/2017")},
                               {"y", text("Ganjil")}, {"aj", text("Dr. " + name + ", M.T.")},
                               {"b1", text("1")}, {"b2", text("1")}, {"b3", text("1")}, {"b4", text("9")},
                               {"b5", text("3")}, {"b6", text("12")}, {"z", text("ASESOR SATU")}, {"aa", text("A1")}};
  // There are five pairs of name column and bytes column. For a lecturer numbered 101, ah becomes
  // "ah-101.pdf" and ai the bytes "ai:101".
  const char* slotColumns[][2] = {{"ah", "ai"}, {"m", "n"}, {"p", "q"}, {"s", "t"}, {"ae", "af"}};
  for (const auto& s : slotColumns) {
    identity.push_back({s[0], text(QStringLiteral("%1-%2.pdf").arg(s[0], nidn))});
    identity.push_back({s[1], store::Value::blob(QStringLiteral("%1:%2").arg(s[1], nidn).toUtf8())});
  }
  db.add(identity);
  // Each lecturer's three further rows carry their own evidence names and bytes in ae/af or aj/ak.
  db.add({{"a", text("kesimpulan")}, {"id", text(nidn)}, {"tahun", text("2016/2017")}, {"semester", text("Ganjil")},
          {"w", text(name)}, {"jpt", text("")}, {"ae", text("lembar.pdf")}, {"af", store::Value::blob("sheet")}});
  db.add({{"a", text("KINERJA BIDANG PENDIDIKAN")}, {"id", text(nidn)}, {"no", text("1")},
          {"tahun", text("2016/2017")}, {"semester", text("Ganjil")}, {"jpt", text("UNIVERSITAS")},
          {"aj", text("bukti.pdf")}, {"ak", store::Value::blob("bukti")}});
  db.add({{"a", text("wajibsimpulan")}, {"id", text(nidn)}, {"tahun", text("2016")}, {"semester", text("2018")},
          {"jpt", text("UNIVERSITAS")}, {"aj", text("pengesahan.pdf")}, {"ak", store::Value::blob("sah")}});
}

}  // namespace

void addTwoLecturers(fixtures::OfficeDatabase& db) {
  db.addOfficeIdentity("IDEN", "admin", "RAHASIA");
  addLecturer(db, kLecturerA, QString::fromUtf8("BUDI SANTOSO"));
  addLecturer(db, kLecturerB, QString::fromUtf8("SITI AMINAH"));
  // The two account rows have a = "1" and "2" and no id.
  db.add({{"a", text("1")}, {"user", text("nqveqa9")}, {"passdb", text("11111")}});
  db.add({{"a", text("2")}, {"user", text("vbswls6")}, {"passdb", text("22222")}});
}

void addAssessorAccountsOf(fixtures::OfficeDatabase& db, const QString& nidn) {
  // One account per assessor number is added. For lecturer 101 this gives the user "1-101" with
  // passdb "1:101", and likewise for "2".
  for (const QString& assessor : {QStringLiteral("1"), QStringLiteral("2")})
    db.add({{"a", text(assessor)}, {"id", text(nidn)}, {"user", text(assessor + "-" + nidn)},
            {"passdb", text(assessor + ":" + nidn)}});
}

QStringList dumpRows(const QString& databasePath, const QString& where) {
  QStringList columns;
  // Each column is rendered as typeof plus hex, so the dump tells null, empty text and blob apart
  // and shows exact bytes. For example, text "ab" becomes "text:6162" and null becomes "null:".
  for (const char* c : xy::kColumns) columns << QStringLiteral("typeof(\"%1\") || ':' || hex(\"%1\")").arg(c);
  SQLite::Database db(QFile::encodeName(databasePath).toStdString(), SQLite::OPEN_READONLY);
  // `where` is placed into the SQL as it stands, so callers pass a whole condition.
  store::Query q(db, QStringLiteral("select rowid, %1 from xy where %2 order by rowid")
                         .arg(columns.join(QStringLiteral(", ")), where));
  q.open();
  QStringList rows;
  for (int r = 0; r < q.rowCount(); ++r) {
    QStringList fields;
    for (const store::Value& v : q.row(r)) fields << v.toString();
    rows << fields.join(QLatin1Char('|'));
  }
  return rows;
}

qint64 rowidOf(const QString& databasePath, const QString& where) {
  // The rowid of the first matching row in rowid order is returned, read through textOf.
  return textOf(databasePath, QStringLiteral("select rowid from xy where %1 order by rowid").arg(where)).toLongLong();
}

QString textOf(const QString& databasePath, const QString& sql) {
  SQLite::Database db(QFile::encodeName(databasePath).toStdString(), SQLite::OPEN_READONLY);
  store::Query q(db, sql);
  // Only the first column of the first row is returned.
  q.openFirst();
  return q.first(0).toString();
}

void writeAssessorDirectory(const QString& path) {
  SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // The seven columns have no declared types; the inserts below fill five of them and leave e and
  // f null.
  db.exec("create table cek (i, b, c, d, e, f, g)");
  const char* rows[][5] = {
      {"7", "PROF. ANDI WIJAYA", "UNIVERSITAS GADJAH", "TEKNIK SIPIL", "A-001"},
      {"3", "DR. O'BRIEN \"OB\" HALIM", "INSTITUT SAINS", "FISIKA", "A-002"},
      {"9", "DR. RINA", "POLITEKNIK NEGERI", "TEKNIK SIPIL", "A-003"},
      {"1", "DR. 100% TEPAT", "UNIVERSITAS GADJAH", "MATEMATIKA", "A-004"},
  };
  for (const auto& r : rows) {
    store::Query q(db, QStringLiteral("insert into cek (i, b, c, d, g) values (?1, ?2, ?3, ?4, ?5)"));
    for (int i = 0; i < 5; ++i) q.bind(i + 1, store::Value::text(QString::fromUtf8(r[i])));
    q.exec();
  }
  // This row has only an i value, and all its other columns are null.
  db.exec("insert into cek (i) values ('8')");  // a row without name, institution or field
}

}  // namespace identity
