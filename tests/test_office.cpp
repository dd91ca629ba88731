// The office's login, first user, identity save and exit stamp, without windows.

#include <SQLiteCpp/Database.h>

#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "store/level.h"
#include "store/office_identity.h"
#include "store/office_login.h"
#include "store/passwords.h"
#include "store/program_temporaries.h"
#include "store/query.h"
#include "store/save_exit.h"
#include "store/working_archive.h"
#include "store/working_folder.h"
#include "support/disks.h"
#include "support/fixtures.h"

using fixtures::text;
using store::LevelId;
using store::LoginOutcome;

namespace {

// Exercises the office store functions against temporary SQLite databases holding table xy: login
// checks, creating the first user, saving the office identity and spreading it to lower levels,
// institution role titles, the exit stamp on conclusion records, and packing and saving the
// working archive. Each test builds rows through fixtures::OfficeDatabase inside a QTemporaryDir,
// calls a store function through a read-write SQLiteCpp connection, then reads the result back
// through separate connections or raw file bytes. The helpers below open connections, read the
// first cell of a query, build one identity, and dump a whole table for byte-exact comparison.
// Each data-driven test pairs a _data slot that fills QTest rows with a slot that QFETCHes them.
SQLite::Database open(const fixtures::OfficeDatabase& db) {
  return SQLite::Database(db.path().toStdString(), SQLite::OPEN_READWRITE);
}

// Opens a connection of its own with SQLiteCpp's default read-only flag, so it sees only what the
// store has written through the other connection; returns the first column of the first row as
// text.
QString firstText(const fixtures::OfficeDatabase& db, const QString& sql) {
  SQLite::Database raw(db.path().toStdString());
  store::Query q(raw, sql);
  q.openFirst();
  return q.first(0).toString();
}

// Gives each identity field a distinct value so every destination column checked later traces back
// to one source: city and save date form column b, headNidn lands in v, the third role title in
// a3, and faculty in both fakultas and c3.
store::OfficeIdentity sampleIdentity() {
  store::OfficeIdentity id;
  id.institutionType = "UNIVERSITAS";
  id.unitName = QString::fromUtf8("UNIVERSITAS CAHAYA");
  id.head = "Prof. Budi";
  id.faculty = "TEKNIK";
  id.dean = "Dr. Sari";
  id.logo = fixtures::jpeg();
  id.roleTitles = {"Rektor", "Dekan", "FAKULTAS", "JURUSAN/PRODI", "Ketua Jurusan/Prodi"};
  id.city = "BANDUNG";
  id.headNidn = "0011";
  id.deanNidn = "0022";
  return id;
}

}  // namespace

// The private slots form the test list; each _data slot supplies the rows for the slot that has
// the same name without the suffix.
class TestOffice : public QObject {
  Q_OBJECT
 private slots:
  void login_data();
  void login();
  void clearPasswordIsReplacedByItsHashButAssessorRowsAreKept();
  void firstUserStoresAHash();
  void identitySavePropagatesToTheLevelsBelow_data();
  void identitySavePropagatesToTheLevelsBelow();
  void identitySaveWithoutOwnRecordChangesNothing();
  void institutionTitles_data();
  void institutionTitles();
  void exitStamp_data();
  void exitStamp();
  void exitStampWritesOnlyRecordsThatDiffer_data();
  void exitStampWritesOnlyRecordsThatDiffer();
  void packingRefusesADatabaseWithoutTableXy();
  void savingStampsACopyAndLeavesTheRunsDatabase();
  void savingKeepsTheReplacedFileAsideUntilTheLeftoversGo_data();
  void savingKeepsTheReplacedFileAsideUntilTheLeftoversGo();
};

void TestOffice::login_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("contextType");
  QTest::addColumn<int>("expected");
  const int ok = int(LoginOutcome::Accepted), no = int(LoginOutcome::Refused);
  QTest::newRow("right password") << "admin" << "RAHASIA" << "UNIVERSITAS" << ok;
  QTest::newRow("wrong password") << "admin" << "SALAH" << "UNIVERSITAS" << no;
  // An empty context type yields IdentityNotEntered even though the name and password match the
  // admin row.
  QTest::newRow("identity not entered") << "admin" << "RAHASIA" << "" << int(LoginOutcome::IdentityNotEntered);
  QTest::newRow("unknown name") << "siapa" << "RAHASIA" << "UNIVERSITAS" << no;
  QTest::newRow("empty name") << "" << "" << "UNIVERSITAS" << no;
  // This row has type IDEN and a matching plain password, yet this name is refused.
  QTest::newRow("assessor name") << "nqveqa9" << "X" << "UNIVERSITAS" << no;
  // A row of type 1 is refused even when the typed password matches it exactly.
  QTest::newRow("assessor account row") << "asesor" << "X" << "UNIVERSITAS" << no;
  QTest::newRow("lecturer row") << "dosen" << "X" << "UNIVERSITAS" << no;
  // An IDENTITAS row is accepted, and its stored password is plain text rather than a hash.
  QTest::newRow("lower office") << "fakultas-a" << "FAK" << "UNIVERSITAS" << ok;
  QTest::newRow("name equal to a column") << "pt" << "PT" << "UNIVERSITAS" << ok;
  // The name is compared as a value: jpt must not reach the admin row, whose jpt column holds
  // UNIVERSITAS and whose password is RAHASIA.
  QTest::newRow("column name is no wildcard") << "jpt" << "RAHASIA" << "UNIVERSITAS" << no;
  // A double quote in the name must survive whatever quoting the query uses.
  QTest::newRow("double quote in name") << "a\"b" << "KUTIP" << "UNIVERSITAS" << ok;
  // The stored plain text is lower case and the typed text upper case, so the comparison is
  // case-sensitive.
  QTest::newRow("lower-case stored password") << "kecil" << "RAHASIA" << "UNIVERSITAS" << no;
}

void TestOffice::login() {
  QFETCH(QString, name);
  QFETCH(QString, typed);
  QFETCH(QString, contextType);
  QFETCH(int, expected);
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  // Only the admin password is stored as a hash; the other rows keep plain text, so both forms are
  // exercised.
  db.add({{"a", text("IDEN")}, {"user", text("admin")}, {"passdb", text(store::hashPassword("RAHASIA"))},
          {"pt", text("admin")}, {"jpt", text("UNIVERSITAS")}});
  db.add({{"a", text("IDEN")}, {"user", text("nqveqa9")}, {"passdb", text("X")}});
  db.add({{"a", text("1")}, {"user", text("asesor")}, {"passdb", text("X")}});
  db.add({{"a", text("IDENTITAS DOSEN")}, {"user", text("dosen")}, {"passdb", text("X")}});
  db.add({{"a", text("IDENTITAS")}, {"user", text("fakultas-a")}, {"passdb", text("FAK")}});
  db.add({{"a", text("IDEN")}, {"user", text("pt")}, {"passdb", text("PT")}});
  db.add({{"a", text("IDEN")}, {"user", text("a\"b")}, {"passdb", text("KUTIP")}});
  db.add({{"a", text("IDEN")}, {"user", text("kecil")}, {"passdb", text("rahasia")}});
  SQLite::Database raw = open(db);
  QCOMPARE(int(store::checkLogin(raw, name, typed, contextType)), expected);
}

void TestOffice::clearPasswordIsReplacedByItsHashButAssessorRowsAreKept() {
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  // Two rows share the user and the plain password. Accepting the login rewrites only the IDE
  // row's passdb as a hash, while the row of type 1 keeps its plain text.
  db.add({{"a", text("IDE")}, {"user", text("admin")}, {"passdb", text("LAMA")}});
  db.add({{"a", text("1")}, {"user", text("admin")}, {"passdb", text("LAMA")}});
  SQLite::Database raw = open(db);
  QCOMPARE(store::checkLogin(raw, "admin", "LAMA", "UNIVERSITAS"), LoginOutcome::Accepted);
  const QString stored = firstText(db, "select passdb from xy where a = 'IDE'");
  QVERIFY(store::isPasswordHash(stored));
  QCOMPARE(firstText(db, "select passdb from xy where a = '1'"), QString("LAMA"));
  // The next login checks against the hash.
  QCOMPARE(store::checkLogin(raw, "admin", "LAMA", "UNIVERSITAS"), LoginOutcome::Accepted);
  // A refusal of the lower-case form shows that the hash check stays case-sensitive after the
  // rewrite.
  QCOMPARE(store::checkLogin(raw, "admin", "lama", "UNIVERSITAS"), LoginOutcome::Refused);
}

void TestOffice::firstUserStoresAHash() {
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  SQLite::Database raw = open(db);
  store::createFirstUser(raw, store::level(LevelId::Faculty), "admin", "RAHASIA");
  // At faculty level, the first user becomes one IDENTITAS row with jpt and pt left null.
  QCOMPARE(db.count("a = 'IDENTITAS' and user = 'admin' and jpt is null and pt is null"), 1);
  const QString stored = firstText(db, "select passdb from xy");
  QVERIFY(store::isPasswordHash(stored));
  // The hash must not carry the clear password inside it.
  QVERIFY(!stored.contains("RAHASIA"));
  QVERIFY(store::checkPassword(stored, "RAHASIA").matches);
}

void TestOffice::identitySavePropagatesToTheLevelsBelow_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QStringList>("stampedTypes");
  QTest::addColumn<bool>("facultyStamped");
  // Coordinator stamps only IDE, university stamps IDEN, IDENTITAS and IDENTITAS DOSEN, and
  // faculty stamps IDENTITAS and IDENTITAS DOSEN. kesimpulan is never stamped. facultyStamped says
  // whether the lecturer row's fakultas column is overwritten.
  QTest::newRow("koordinator") << int(LevelId::Coordinator) << QStringList{"IDE"} << true;
  QTest::newRow("universitas") << int(LevelId::University)
                               << QStringList{"IDEN", "IDENTITAS", "IDENTITAS DOSEN"} << false;
  QTest::newRow("fakultas") << int(LevelId::Faculty) << QStringList{"IDENTITAS", "IDENTITAS DOSEN"} << true;
}

void TestOffice::identitySavePropagatesToTheLevelsBelow() {
  QFETCH(int, level);
  QFETCH(QStringList, stampedTypes);
  QFETCH(bool, facultyStamped);
  const store::Level& l = store::level(LevelId(level));
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  // Only the row whose type is the level's own identity type belongs to admin; the rest belong to
  // other, which shows that propagation follows type, not user. Every row starts with OLD values,
  // so stamped and untouched rows can be told apart.
  for (const QString& type : QStringList{"IDE", "IDEN", "IDENTITAS", "IDENTITAS DOSEN", "kesimpulan"})
    db.add({{"a", text(type)}, {"user", text(type == l.identityType ? "admin" : "other")},
            {"pt", text("OLD")}, {"fakultas", text("OLD FACULTY")}});
  SQLite::Database raw = open(db);
  QCOMPARE(store::saveOfficeIdentity(raw, l, "admin", sampleIdentity(), QDate(2017, 1, 5)),
           store::IdentitySave::Saved);

  for (const QString& type : QStringList{"IDE", "IDEN", "IDENTITAS", "IDENTITAS DOSEN", "kesimpulan"}) {
    const bool stamped = stampedTypes.contains(type);
    // A stamped row gets the unit name in pt and a logo; an untouched row keeps OLD and a null
    // logo.
    QCOMPARE(firstText(db, QString("select pt from xy where a = '%1'").arg(type)),
             stamped ? QString("UNIVERSITAS CAHAYA") : QString("OLD"));
    QCOMPARE(db.count(QString("a = '%1' and logo is not null").arg(type)), stamped ? 1 : 0);
  }
  // The own record: every field, and the place-and-date line from the city saved now.
  const QString own = QString("from xy where a = '%1'").arg(l.identityType);
  // Column b is the city, a comma, then the save date written as a two-digit day, the month name
  // and the four-digit year.
  QCOMPARE(firstText(db, "select b " + own), QString("BANDUNG, 05 Januari 2017"));
  QCOMPARE(firstText(db, "select v " + own), QString("0011"));
  QCOMPARE(firstText(db, "select a3 " + own), QString("FAKULTAS"));
  QCOMPARE(firstText(db, "select fakultas " + own), QString("TEKNIK"));
  QCOMPARE(firstText(db, "select c3 " + own), QString("TEKNIK"));
  // The lecturer row's faculty is not checked for the coordinator.
  if (LevelId(level) != LevelId::Coordinator)
    QCOMPARE(firstText(db, "select fakultas from xy where a = 'IDENTITAS DOSEN'"),
             facultyStamped ? QString("TEKNIK") : QString("OLD FACULTY"));
}

void TestOffice::identitySaveWithoutOwnRecordChangesNothing() {
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  db.add({{"a", text("IDENTITAS")}, {"user", text("admin")}, {"pt", text("OLD")}});
  db.add({{"a", text("IDENTITAS DOSEN")}, {"pt", text("OLD")}});
  SQLite::Database raw = open(db);
  // No IDENTITAS row belongs to someone-else, so the save reports NoOwnRecord. Neither row gets
  // its pt or logo changed, including IDENTITAS DOSEN, which a faculty save would otherwise stamp.
  QCOMPARE(store::saveOfficeIdentity(raw, store::level(LevelId::Faculty), "someone-else", sampleIdentity(),
                                     QDate(2017, 1, 5)),
           store::IdentitySave::NoOwnRecord);
  QCOMPARE(db.count("pt = 'OLD'"), 2);
  QCOMPARE(db.count("logo is not null"), 0);
}

void TestOffice::institutionTitles_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("type");
  QTest::addColumn<bool>("known");
  QTest::addColumn<QStringList>("roles");
  // University and faculty differ only in the case of the fourth title.
  QTest::newRow("university UNIVERSITAS") << int(LevelId::University) << "UNIVERSITAS" << true
      << QStringList{"Rektor", "Dekan", "FAKULTAS", "Jurusan/PRODI", "Ketua Jurusan/Prodi"};
  QTest::newRow("faculty UNIVERSITAS") << int(LevelId::Faculty) << "UNIVERSITAS" << true
      << QStringList{"Rektor", "Dekan", "FAKULTAS", "JURUSAN/PRODI", "Ketua Jurusan/Prodi"};
  QTest::newRow("faculty SEKOLAH TINGGI") << int(LevelId::Faculty) << "SEKOLAH TINGGI" << true
      << QStringList{"Ketua", "Ketua Prodi", "PRODI", "JURUSAN", "Ketua Jurusan"};
  // POLITEKNIK_2 is known, but its last two titles are empty strings.
  QTest::newRow("faculty POLITEKNIK_2") << int(LevelId::Faculty) << "POLITEKNIK_2" << true
      << QStringList{"Direktur", "Ketua Jurusan", "JURUSAN", "", ""};
  QTest::newRow("coordinator POLITEKNIK") << int(LevelId::Coordinator) << "POLITEKNIK" << true
      << QStringList{"Direktur", "Ketua Prodi", "PRODI", "Jurusan", "Ketua Jurusan"};
  // The same type can be known at one level and unknown at another: the coordinator knows
  // POLITEKNIK, while the faculty does not.
  QTest::newRow("faculty has no POLITEKNIK") << int(LevelId::Faculty) << "POLITEKNIK" << false << QStringList();
  QTest::newRow("typed text") << int(LevelId::University) << "AKADEMI" << false << QStringList();
}

void TestOffice::institutionTitles() {
  QFETCH(int, level);
  QFETCH(QString, type);
  QFETCH(bool, known);
  QFETCH(QStringList, roles);
  store::InstitutionTitles titles;
  QCOMPARE(store::institutionTitles(store::level(LevelId(level)), type, &titles), known);
  // For an unknown type, the titles are neither checked nor relied on.
  if (!known) return;
  QStringList got;
  // Gathers the titles into a QStringList so that QCOMPARE can print both sides.
  for (const QString& r : titles.roleTitles) got << r;
  QCOMPARE(got, roles);
}

void TestOffice::exitStamp_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("column");
  // An empty column means no row may change: the coordinator writes no stamp, and a faculty exit
  // with an empty value writes nothing either.
  QTest::newRow("koordinator") << int(LevelId::Coordinator) << "X" << "";
  QTest::newRow("universitas") << int(LevelId::University) << "UNIVERSITAS CAHAYA" << "pt";
  QTest::newRow("fakultas") << int(LevelId::Faculty) << "TEKNIK" << "fakultas";
  QTest::newRow("fakultas without own faculty") << int(LevelId::Faculty) << "" << "";
}

void TestOffice::exitStamp() {
  QFETCH(int, level);
  QFETCH(QString, value);
  QFETCH(QString, column);
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  for (const QString& type : QStringList{"kesimpulan", "wajibsimpulan", "KESIMPULAN", "IDENTITAS DOSEN"})
    db.add({{"a", text(type)}, {"pt", text("OLD")}, {"fakultas", text("OLD")}});
  SQLite::Database raw = open(db);
  store::applyExitStamp(raw, store::level(LevelId(level)), value);
  if (column.isEmpty()) {
    QCOMPARE(db.count("pt = 'OLD' and fakultas = 'OLD'"), 4);
    return;
  }
  // Only the lower-case kesimpulan and wajibsimpulan rows take the stamp; the column is quoted as
  // an identifier.
  QCOMPARE(db.count(QString("a in ('kesimpulan', 'wajibsimpulan') and \"%1\" = '%2'").arg(column, value)), 2);
  // The upper-case KESIMPULAN row and the lecturer row keep OLD in both columns.
  QCOMPARE(db.count("a in ('KESIMPULAN', 'IDENTITAS DOSEN') and pt = 'OLD' and fakultas = 'OLD'"), 2);
}

// Every row of xy, every column in its stored type and bytes.
QStringList tableDump(const QString& path) {
  // Each cell becomes its storage-class number, a colon, and the hex of its bytes. A text and a
  // blob with the same bytes therefore differ, and so does a null against an empty text.
  SQLite::Database raw(path.toStdString());
  SQLite::Statement st(raw, "select * from xy order by rowid");
  QStringList rows;
  while (st.executeStep()) {
    QStringList row;
    for (int c = 0; c < st.getColumnCount(); ++c) {
      const SQLite::Column col = st.getColumn(c);
      row << QString::number(col.getType()) + QLatin1Char(':') +
                 QString::fromLatin1(QByteArray(static_cast<const char*>(col.getBlob()), col.getBytes()).toHex());
    }
    rows << row.join(QLatin1Char('|'));
  }
  return rows;
}

void TestOffice::exitStampWritesOnlyRecordsThatDiffer_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("value");
  QTest::newRow("universitas") << int(LevelId::University) << QString::fromUtf8("UNIVERSITAS CAHAYA");
  QTest::newRow("fakultas, accented") << int(LevelId::Faculty) << QString::fromUtf8("FAKULTAS ÉKONOMI");
}

// The result is the one of stamping every conclusion record, but a record that already holds the
// value is not written again, and a second exit writes nothing.
void TestOffice::exitStampWritesOnlyRecordsThatDiffer() {
  QFETCH(int, level);
  QFETCH(QString, value);
  // The column comes from the level, so each row of data covers the column that its level stamps.
  const QString column = store::level(LevelId(level)).exitStampColumn;
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  // Every conclusion row carries the same 40000-byte blob in af, so the dump also shows that the
  // stamp leaves other columns intact.
  const QByteArray sheet = fixtures::randomBytes(40000);
  const store::Value right = store::Value::text(value);
  // There are six values per type. Two already hold the exact text, so they are skipped; the other
  // text, the null, the value with a trailing space and the blob differ, so they are written. That
  // gives 4 writes for each of 2 types, 8 in all.
  const std::vector<store::Value> values = {right, text("LAMA"), store::Value(), right, text(value + " "),
                                            store::Value::blob(value.toLatin1())};  // the same bytes as a blob
  for (const QString& type : QStringList{"kesimpulan", "wajibsimpulan"})
    for (const store::Value& v : values) db.add({{"a", text(type)}, {column, v}, {"af", store::Value::blob(sheet)}});
  // These rows hold LAMA but are not conclusion types, so neither path may touch them.
  for (const QString& type : QStringList{"KESIMPULAN", "IDENTITAS DOSEN"}) db.add({{"a", text(type)}, {column, text("LAMA")}});
  // The same records stamped by one plain update of every conclusion record.
  const QString plain = dir.filePath("plain.db");
  // The reference copy takes one unconditional update of all twelve conclusion rows, which is the
  // behaviour the selective stamp must match.
  QVERIFY(QFile::copy(db.path(), plain));
  {
    SQLite::Database raw(plain.toStdString(), SQLite::OPEN_READWRITE);
    store::Query(raw, QString("update xy set \"%1\" = :v where a = 'kesimpulan' or a = 'wajibsimpulan'").arg(column))
        .bindText("v", value)
        .exec();
  }
  {
    SQLite::Database raw = open(db);
    // The first exit writes the 8 differing rows; the second finds every row already holding the
    // value as text and writes 0.
    QCOMPARE(store::applyExitStamp(raw, store::level(LevelId(level)), value), 8);
    QCOMPARE(store::applyExitStamp(raw, store::level(LevelId(level)), value), 0);
  }
  // Equal dumps mean that skipping rows gave the same types and bytes in every cell as the plain
  // update.
  QCOMPARE(tableDump(db.path()), tableDump(plain));
}

void TestOffice::packingRefusesADatabaseWithoutTableXy() {
  QTemporaryDir dir;
  store::WorkingFolder folder(dir.filePath("windata"));
  QVERIFY(folder.prepare());
  // 4096 bytes of x are not a SQLite database, so no table xy can be found.
  fixtures::writeFile(folder.database(), QByteArray(4096, 'x'));
  fixtures::writeFile(dir.filePath("kantor.ext1"), "the good old file");
  QVERIFY(!store::packWorkingFile(folder, dir.filePath("kantor.ext1"), {}).ok);
  // A refused pack leaves the existing archive byte for byte as it was.
  QCOMPARE(fixtures::readFile(dir.filePath("kantor.ext1")), QByteArray("the good old file"));
}

// "7" writes the stamp into a scratch copy, packs the copy and leaves the run's database as it
// was; what an earlier save that was killed left in the scratch place plays no part. Once every
// record holds the stamp, the run's database is packed as it is.
void TestOffice::savingStampsACopyAndLeavesTheRunsDatabase() {
  QTemporaryDir dir;
  store::WorkingFolder folder(dir.filePath("windata"));
  QVERIFY(folder.prepare());
  const QString value = "UNIVERSITAS CAHAYA";
  {
    fixtures::OfficeDatabase db(folder.database());
    const store::Value sheet = store::Value::blob(fixtures::randomBytes(40000));
    db.add({{"a", text("kesimpulan")}, {"pt", text("LAMA")}, {"af", sheet}});
    db.add({{"a", text("wajibsimpulan")}, {"af", sheet}});
    db.add({{"a", text("kesimpulan")}, {"pt", text(value)}, {"af", sheet}});
    db.add({{"a", text("IDENTITAS DOSEN")}, {"pt", text("LAMA")}});
  }
  const QString expected = dir.filePath("expected.db");
  QVERIFY(QFile::copy(folder.database(), expected));
  {
    SQLite::Database raw(expected.toStdString(), SQLite::OPEN_READWRITE);
    store::Query(raw, "update xy set pt = :v where a = 'kesimpulan' or a = 'wajibsimpulan'").bindText("v", value).exec();
  }
  // Stale scratch files sit where the stamped copy and its journal go; the save must ignore them
  // and leave neither behind.
  fixtures::writeFile(folder.file("data/ds.dat"), "left by a save that was killed");
  fixtures::writeFile(folder.file("data/ds.dat-journal"), fixtures::randomBytes(4096));
  // A snapshot of the run's database, used to prove that the save stamped only a copy.
  const QByteArray before = fixtures::readFile(folder.database());
  const QString working = dir.filePath("kantor.ext2");
  fixtures::writeFile(working, "the old working file");
  const store::Level& university = store::level(LevelId::University);

  // Two of the three conclusion rows lack the value, so this save stamps a copy before packing.
  QVERIFY(store::saveWorkingFile(folder, university, value, working, {}).ok);
  QCOMPARE(fixtures::readFile(folder.database()), before);
  QVERIFY(!QFile::exists(folder.file("data/ds.dat")));
  QVERIFY(!QFile::exists(folder.file("data/ds.dat-journal")));
  const QString unpacked = dir.filePath("unpacked.db");
  QVERIFY(store::extractDatabase(working, unpacked).ok);
  // The packed database matches the reference in which every conclusion row holds the value.
  QCOMPARE(tableDump(unpacked), tableDump(expected));

  // The next run starts from the saved file: nothing is left to stamp, the database goes as it is.
  QFile::remove(folder.database());
  // The saved database becomes the run's database, and in it every conclusion row already holds
  // the value.
  QVERIFY(QFile::copy(unpacked, folder.database()));
  QVERIFY(store::saveWorkingFile(folder, university, value, working, {}).ok);
  QFile::remove(unpacked);
  QVERIFY(store::extractDatabase(working, unpacked).ok);
  // With nothing to stamp, the archive carries the run's database byte for byte.
  QCOMPARE(fixtures::readFile(unpacked), fixtures::readFile(folder.database()));
}

void TestOffice::savingKeepsTheReplacedFileAsideUntilTheLeftoversGo_data() {
  QTest::addColumn<bool>("stamped");
  QTest::addColumn<bool>("blocked");
  // Each row crosses whether stamping is needed with whether writing the new archive fails.
  QTest::newRow("nothing to stamp") << false << false;
  QTest::newRow("stamped in a copy") << true << false;
  QTest::newRow("nothing to stamp, the new archive cannot be written") << false << true;
  QTest::newRow("stamped in a copy, the new archive cannot be written") << true << true;
}

// A save that leaves its leftovers for later replaces the working file at once; the old file stays
// under its second name, which no start takes for a working file, until the leftovers go. A save
// that fails leaves nothing of the kind.
void TestOffice::savingKeepsTheReplacedFileAsideUntilTheLeftoversGo() {
  QFETCH(bool, stamped);
  QFETCH(bool, blocked);
  QTemporaryDir dir;
  store::WorkingFolder folder(dir.filePath("windata"));
  QVERIFY(folder.prepare());
  const QString value = "UNIVERSITAS CAHAYA";
  {
    fixtures::OfficeDatabase db(folder.database());
    // Twenty rows with 20000 random bytes each; pt is LAMA when a stamp is needed, and already the
    // value otherwise.
    for (int i = 0; i < 20; ++i)
      db.add({{"a", text("kesimpulan")}, {"pt", text(stamped ? "LAMA" : value)},
              {"af", store::Value::blob(fixtures::randomBytes(20000))}});
  }
  const QString working = dir.filePath("kantor.ext2");
  const QByteArray old = fixtures::randomBytes(300000);
  fixtures::writeFile(working, old);
  // Recorded so that a failed save can be shown to leave the very same file in place.
  const store::FileStamp before = store::FileStamp::of(working);
  std::optional<UnremovableFolder> inTheWay;
  if (blocked) {
    // A folder that cannot be removed sits at the path of the new archive, so writing there fails.
    // The test is skipped where no such folder can be made.
    inTheWay.emplace(store::programTemporary(working, store::ProgramTemporary::NewArchive));
    if (!inTheWay->made) QSKIP("this system lets the test make no folder that cannot be removed");
  }
  const QString aside = store::replacedWorkingFile(working);
  // The aside name must not end in .ext2, so a start never picks it as the working file; the check
  // at findWorkingFile below relies on this.
  QVERIFY(!aside.endsWith(".ext2", Qt::CaseInsensitive));

  const store::ArchiveResult saved = store::saveWorkingFile(folder, store::level(LevelId::University), value, working,
                                                            {}, {}, store::SaveLeftovers::Keep);
  QCOMPARE(saved.ok, !blocked);
  if (blocked) {
    // A failed save leaves the old archive, with the same stamp, and creates neither the aside
    // file nor the scratch copy.
    QCOMPARE(fixtures::readFile(working), old);
    QVERIFY(store::FileStamp::of(working) == before);
    QVERIFY(!QFile::exists(aside));
    QVERIFY(!QFile::exists(folder.file("data/ds.dat")));
    return;
  }
  QTemporaryDir out;
  QVERIFY(store::extractDatabase(working, out.filePath("ds.dat")));
  {
    SQLite::Database packed(out.filePath("ds.dat").toStdString(), SQLite::OPEN_READONLY);
    // All 20 rows carry the value in the archive, whether they were stamped now or already held
    // it.
    QCOMPARE(packed.execAndGet("select count(*) from xy where pt = 'UNIVERSITAS CAHAYA'").getInt(), 20);
  }
  // The old file under its second name, the very file that was replaced; the stamped copy too.
  QCOMPARE(fixtures::readFile(aside), old);
  // The same identity shows that the old file was renamed aside, not copied.
  QCOMPARE(store::FileStamp::of(aside).identity, before.identity);
  // The stamped copy exists only when stamping took place.
  QCOMPARE(QFile::exists(folder.file("data/ds.dat")), stamped);
  QCOMPARE(store::findWorkingFile(dir.path(), store::level(LevelId::University)), QString("kantor.ext2"));

  const QByteArray packedBytes = fixtures::readFile(working);
  // Removing the leftovers deletes the aside file and the scratch copy but leaves the new
  // archive's bytes untouched.
  store::removeSaveLeftovers(folder, working);
  QVERIFY(!QFile::exists(aside));
  QVERIFY(!QFile::exists(folder.file("data/ds.dat")));
  QCOMPARE(fixtures::readFile(working), packedBytes);
}

// Runs the slots under a QCoreApplication, without any GUI.
QTEST_GUILESS_MAIN(TestOffice)
#include "test_office.moc"
