// Clear Data, the check of an imported working database file and the password change, without
// windows.

#include <SQLiteCpp/Database.h>

#include <QTemporaryDir>
#include <QtTest>

#include "store/capitals.h"
#include "store/level.h"
#include "store/office_login.h"
#include "store/office_settings.h"
#include "store/passwords.h"
#include "store/program_temporaries.h"
#include "store/query.h"
#include "store/xy_table.h"
#include "support/disks.h"
#include "support/fixtures.h"
#include "support/levels.h"

using fixtures::text;
using store::LevelId;

// Registers store::Value with Qt's meta-type system so that importNeedsALoginOfTheOffice_data can
// declare a column of that type and QFETCH can read it back.
Q_DECLARE_METATYPE(store::Value)

namespace {

// Opens a connection of its own on the fixture's file, so it reads only what another connection
// has already committed. The tests call it after changeLoginPassword has written through `raw`. It
// returns the first column of the first row as text.
QString firstText(const fixtures::OfficeDatabase& db, const QString& sql) {
  SQLite::Database raw(db.path().toStdString());
  store::Query q(raw, sql);
  q.openFirst();
  return q.first(0).toString();
}

// Packs an office with its identity "KANTOR LAMA" into `working`, the working file an import
// replaces; returns the file's bytes.
QByteArray placeCurrentOffice(const QTemporaryDir& dir, const QString& working) {
  // The office is built in a file of its own and then packed, so `working` holds an archive, as a
  // working file does. Tests keep the returned bytes to prove that a refused import left the file
  // byte for byte.
  fixtures::OfficeDatabase current(dir.filePath("current.db"));
  current.addOfficeIdentity("IDEN", "admin", "X", "KANTOR LAMA");
  fixtures::pack(current.path(), working);
  return fixtures::readFile(working);
}

// An office of `level` with its own identity, what it compiled from the levels below and
// assessor accounts left by earlier work.
fixtures::OfficeDatabase compiledOffice(const QString& path, const store::Level& level) {
  // Callers open a second connection on the returned fixture's file, so the rows added here must
  // already be in the file when it returns.
  fixtures::OfficeDatabase db(path);
  // The office's own login, hashed from "RAHASIA", with a logo blob. It is the one identity row
  // Clear Data must keep, and checkLogin must still accept it afterwards.
  db.add({{"a", text(level.identityType)}, {"user", text("admin")}, {"passdb", text(store::hashPassword("RAHASIA"))},
          {"jpt", text("UNIVERSITAS")}, {"pt", text("KANTOR SENDIRI")}, {"logo", store::Value::blob(fixtures::jpeg())}});
  // Compiled from below: lower offices' identities, lecturers, their rows and conclusions.
  for (const QString& type : xy::type::officeIdentityTypes())
    if (type != level.identityType)
      db.add({{"a", text(type)}, {"user", text("bawah")}, {"passdb", text("X")}, {"jpt", text("UNIVERSITAS")}});
  // A second row of the office's own type under another user. After clearing, the count of that
  // type must be 1, so a row is not kept merely for having the office's type.
  db.add({{"a", text(level.identityType)}, {"user", text("kantor-lain")}, {"passdb", text("X")}});
  // Three lecturer identities: one with a user, one with an empty user and one with no user column
  // (NULL). Only the NULL one may survive Clear Data; the empty string does not count as no user.
  db.add({{"a", text("IDENTITAS DOSEN")}, {"user", text("dosen-lain")}, {"w", text("Dosen Lain")}});
  db.add({{"a", text("IDENTITAS DOSEN")}, {"user", text("")}, {"w", text("Dosen Kosong")}});
  db.add({{"a", text("IDENTITAS DOSEN")}, {"w", text("Dosen Tanpa User")}});
  // One row for each performance type, so that none of them is kept by an oversight in the delete.
  for (const QString& type : xy::type::performanceTypes()) db.add({{"a", text(type)}, {"w", text("x")}});
  db.add({{"a", text("kesimpulan")}, {"w", text("Dosen Satu")}});
  db.add({{"a", text("wajibsimpulan")}, {"w", text("Dosen Dua")}});
  // A row of another type that carries the user "admin". It must go, which shows that the kept row
  // is chosen by type as well as by user.
  db.add({{"a", text("KEWAJIBAN KHUSUS PROFESOR")}, {"user", text("admin")}});
  // Three assessor rows with old passwords: two of type '1', one of type '2'. After clearing there
  // must be exactly one of each, with the new password, so duplicates do not survive.
  db.add({{"a", text("1")}, {"user", text("nqveqa9")}, {"passdb", text("lama")}});
  db.add({{"a", text("1")}, {"user", text("Asesor Terpilih")}, {"passdb", text("lama")}});
  db.add({{"a", text("2")}, {"user", text("vbswls6")}, {"passdb", text("lama")}});
  return db;
}

}  // namespace

class TestOfficeSettings : public QObject {
  Q_OBJECT
 private slots:
  // Each row added by levels::addRows runs the test once; the test reads that row's level through
  // levels::current().
  void clearDataKeepsTheOfficeAndMakesTheAssessorAccounts_data() { levels::addRows(); }
  void clearDataKeepsTheOfficeAndMakesTheAssessorAccounts();
  void clearDataThatFailsChangesNothing();
  void importCheck_data();
  void importCheck();
  void importOfTheWorkingFileItselfReplacesNothing();
  void importIntoAFolderThatTakesNoCopyLeavesTheWorkingFile();
  void importLeavesTheUsersFilesBesideTheWorkingFile_data();
  void importLeavesTheUsersFilesBesideTheWorkingFile();
  void importNeedsALoginOfTheOffice_data();
  void importNeedsALoginOfTheOffice();
  void passwordChange_data();
  void passwordChange();
  void passwordChangeReachesOnlyTheOfficesOwnRecord();
};

void TestOfficeSettings::clearDataKeepsTheOfficeAndMakesTheAssessorAccounts() {
  const store::Level& level = store::level(levels::current());
  QTemporaryDir dir;
  fixtures::OfficeDatabase db = compiledOffice(dir.filePath("x.db"), level);
  SQLite::Database raw(db.path().toStdString(), SQLite::OPEN_READWRITE);
  // The last two arguments are the login that is kept and the password that is written to the
  // assessor accounts. The checks below bear this out: admin's identity survives and both accounts
  // carry passdb '24680'.
  store::clearOfficeData(raw, level, "admin", "24680");

  // The office's own identity, with its login, password and logo.
  QCOMPARE(db.count(QString("a = '%1'").arg(level.identityType)), 1);
  // The kept identity still has its name and logo, so Clear Data removes rows and leaves the
  // columns of the surviving row alone.
  QCOMPARE(db.count(QString("a = '%1' and user = 'admin' and pt = 'KANTOR SENDIRI' and logo is not null")
                        .arg(level.identityType)),
           1);
  // The login is checked through the same connection that did the clearing, with the password
  // typed in the clear and the row's jpt value. The stored hash must therefore be unchanged.
  QCOMPARE(store::checkLogin(raw, "admin", "RAHASIA", "UNIVERSITAS"), store::LoginOutcome::Accepted);
  // Exactly the two assessor accounts, with the setting's password.
  QCOMPARE(db.count("a = '1'"), 1);
  QCOMPARE(db.count("a = '2'"), 1);
  // Each account has a fixed user name and the password that was passed in. The old "lama"
  // passwords and the "Asesor Terpilih" row are gone.
  QCOMPARE(db.count("a = '1' and user = 'nqveqa9' and passdb = '24680'"), 1);
  QCOMPARE(db.count("a = '2' and user = 'vbswls6' and passdb = '24680'"), 1);
  // A lecturer identity of no user stays; nothing else compiled does.
  QCOMPARE(db.count("a = 'IDENTITAS DOSEN'"), 1);
  QCOMPARE(db.count("a = 'IDENTITAS DOSEN' and user is null"), 1);
  // Worked count: 1 office identity + 2 assessor accounts + 1 lecturer identity without a user =
  // 4. Every other row of compiledOffice was deleted.
  QCOMPARE(db.count(), 4);
}

void TestOfficeSettings::clearDataThatFailsChangesNothing() {
  const store::Level& level = store::level(LevelId::University);
  QTemporaryDir dir;
  fixtures::OfficeDatabase db = compiledOffice(dir.filePath("x.db"), level);
  const int before = db.count();
  SQLite::Database raw(db.path().toStdString(), SQLite::OPEN_READWRITE);
  // The second assessor account cannot be made: the deletes before it must not stay.
  raw.exec("create trigger refuse before insert on xy when new.a = '2' begin select raise(abort, 'refused'); end");
  // The failure must come out as an exception. The unchanged count that follows shows that the
  // deletes done earlier in the same call were undone with it.
  QVERIFY_THROWS_EXCEPTION(std::exception, store::clearOfficeData(raw, level, "admin", "97162"));
  QCOMPARE(db.count(), before);
  // A conclusion row, which a successful clear deletes, is back in the file.
  QCOMPARE(db.count("a = 'kesimpulan'"), 1);
}

// `kind` selects a branch in importCheck that builds the chosen file. Only "good" and "upper" are
// expected to pass; "upper" passes because SQLite matches table names without regard to case.
void TestOfficeSettings::importCheck_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("accepted");
  QTest::newRow("working database file") << "good" << true;
  QTest::newRow("damaged archive") << "damaged" << false;
  QTest::newRow("zip without ds.dat") << "foreign" << false;
  QTest::newRow("not a zip") << "plain" << false;
  QTest::newRow("ds.dat is no database") << "notdb" << false;
  QTest::newRow("database without table xy") << "noxy" << false;
  QTest::newRow("xy with only the columns a and w") << "narrow" << false;
  QTest::newRow("xy is a view") << "view" << false;
  QTest::newRow("xy lacks one column compilation reads") << "nologo" << false;
  QTest::newRow("xy with the program's columns in another order") << "reordered" << false;
  QTest::newRow("xy with a trigger") << "trigger" << false;
  // One row for each trigger form. The row carries its index in the text, e.g. "trigger form 3",
  // which importCheck reads back with section(' ', 2) to get "3".
  for (size_t i = 0; i < fixtures::triggerForms().size(); ++i)
    QTest::newRow(qPrintable(QString("trigger, ") + fixtures::triggerForms()[i].name))
        << QString("trigger form %1").arg(i) << false;
  QTest::newRow("schema row typed by hand") << "typed by hand" << false;
  QTest::newRow("table named XY") << "upper" << true;
  QTest::newRow("text in UTF-16") << "utf16" << false;
  QTest::newRow("damaged database pages") << "badpages" << false;
  QTest::newRow("missing file") << "missing" << false;
  QTest::newRow("ds.dat packed with bzip2") << "bzip2" << false;
  QTest::newRow("bzip2 declaring 2 GiB") << "bzip2 bomb" << false;
}

// Every case starts from the same packed current office. It then checks that a refused import
// leaves the working file, the scratch file and the import copy as they were.
void TestOfficeSettings::importCheck() {
  QFETCH(QString, kind);
  QFETCH(bool, accepted);
  QTemporaryDir dir;
  const QString working = dir.filePath("kantor.ext1");
  const QByteArray before = placeCurrentOffice(dir, working);

  const QString chosen = dir.filePath("pilihan.ext");
  // The backup is a valid office of the same type, so every refusal below comes from the one thing
  // each branch spoils.
  fixtures::OfficeDatabase backup(dir.filePath("backup.db"));
  backup.addOfficeIdentity("IDEN", "admin", "X", "KANTOR CADANGAN");
  if (kind == "good") {
    fixtures::pack(backup.path(), chosen);
  } else if (kind == "damaged") {
    fixtures::pack(backup.path(), chosen);
    QByteArray bytes = fixtures::readFile(chosen);
    // XOR with a non-zero constant always changes the byte. For a 1000-byte archive this is byte
    // 500, inside the packed data rather than at either end.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5a);
    fixtures::writeFile(chosen, bytes);
  } else if (kind == "foreign") {
    // A valid zip whose only entry is "data.db", so everything but the entry name is right.
    fixtures::writeArchive(chosen, {{"data.db", fixtures::readFile(backup.path())}});
  } else if (kind == "plain") {
    fixtures::writeFile(chosen, fixtures::readFile(backup.path()));
  } else if (kind == "notdb") {
    fixtures::writeArchive(chosen, {{"ds.dat", QByteArray(8192, 'q')}});
  } else if (kind == "noxy") {
    {
      SQLite::Database other(dir.filePath("other.db").toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      other.exec("create table lain (x)");
    }
    fixtures::writeArchive(chosen, {{"ds.dat", fixtures::readFile(dir.filePath("other.db"))}});
  } else if (kind.startsWith("trigger form ")) {
    fixtures::addSchemaRow(backup.path(), fixtures::triggerForms().at(kind.section(' ', 2).toUInt()));
    fixtures::pack(backup.path(), chosen);
  } else if (kind == "typed by hand") {
    fixtures::addSchemaRow(backup.path(), fixtures::viewTypedByHand());
    fixtures::pack(backup.path(), chosen);
  } else if (kind == "utf16") {
    // The same content stored with UTF-16 text encoding; the import must refuse it although the
    // rows are the same.
    fixtures::copyInEncoding(backup.path(), dir.filePath("other.db"), "UTF-16le");
    fixtures::writeArchive(chosen, {{"ds.dat", fixtures::readFile(dir.filePath("other.db"))}});
  } else if (kind == "narrow" || kind == "view" || kind == "nologo" || kind == "reordered" || kind == "trigger" ||
             kind == "upper") {
    // Sound databases whose table xy the program cannot use, each holding the backup's rows.
    QStringList columns;
    // The program's own column list, each name quoted as an SQL identifier, in the order of
    // xy::kColumns.
    for (const char* c : xy::kColumns) columns << QString("\"%1\"").arg(c);
    if (kind == "narrow") columns = QStringList{"a", "w"};
    if (kind == "nologo") columns.removeAt(xy::kPosLogo);
    // The same names with user and passdb swapped. Because it is refused, the check compares
    // column positions and not just names.
    if (kind == "reordered") columns.swapItemsAt(xy::kPosUser, xy::kPosPassdb);
    {
      SQLite::Database other(dir.filePath("other.db").toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      // Attaching the backup lets the create and insert statements copy its rows in a single SQL
      // statement.
      other.exec("attach database '" + backup.path().toStdString() + "' as backup");
      const std::string list = columns.join(", ").toStdString();
      if (kind == "view") {
        // The rows go into an ordinary table, and xy becomes a view over them, so only the kind of
        // object named xy differs.
        other.exec("create table rows as select * from backup.xy");
        other.exec("create view xy as select * from rows");
      } else {
        const std::string table = kind == "upper" ? "XY" : "xy";
        other.exec("create table " + table + " (" + list + ")");
        // The same list on both sides keeps each value under its own column name, even in the
        // reordered case.
        other.exec("insert into " + table + " (" + list + ") select " + list + " from backup.xy");
      }
      if (kind == "trigger") other.exec("create trigger t after insert on xy begin delete from xy; end");
      other.exec("detach database backup");
    }
    fixtures::writeArchive(chosen, {{"ds.dat", fixtures::readFile(dir.filePath("other.db"))}});
  } else if (kind == "bzip2") {
    // The database packed with bzip2 instead of the method the import expects.
    fixtures::writeBzip2Archive(chosen, fixtures::readFile(backup.path()));
  } else if (kind == "bzip2 bomb") {
    // 16 << 20 = 16,777,216 zero bytes, packed under a declared size of 2 << 30 = 2,147,483,648
    // bytes. The import must refuse it from the method alone, before unpacking anything.
    fixtures::writeBzip2Archive(chosen, QByteArray(16 << 20, '\0'), qint64(2) << 30);
  } else if (kind == "badpages") {
    // 200 rows of 300 characters, about 60,000 bytes of text, spread the table over many pages
    // beyond the first.
    for (int i = 0; i < 200; ++i) backup.add({{"a", text("kesimpulan")}, {"w", text(QString(300, 'w'))}});
    QByteArray bytes = fixtures::readFile(backup.path());
    // The table's second page and beyond turn to noise; the first page (the schema) stays.
    for (int i = 4096; i < bytes.size(); ++i) bytes[i] = char(0xA5 ^ (i & 0xff));
    fixtures::writeArchive(chosen, {{"ds.dat", bytes}});
  }

  const store::ArchiveResult r =
      store::importWorkingFile(chosen, working, dir.filePath("scratch.dat"), store::level(LevelId::University));
  // The error text from the result is printed when the outcome is wrong, so a failing row shows
  // why it was refused.
  QVERIFY2(bool(r) == accepted, qPrintable(r.error));
  // Matches the plain "trigger" row as well as every "trigger form N" row: each must name the
  // trigger as the reason.
  if (kind.startsWith("trigger")) QVERIFY2(r.error.contains("trigger"), qPrintable(r.error));
  // Refused for its method, before a byte of it was unpacked.
  if (kind.startsWith("bzip2")) QCOMPARE(r.cause, store::FailureCause::Unsuitable);
  // Accepted or not, neither the scratch database nor the program's import copy beside the working
  // file may be left behind.
  QVERIFY(!QFile::exists(dir.filePath("scratch.dat")));
  QVERIFY(!QFile::exists(store::programTemporary(working, store::ProgramTemporary::ImportCopy)));
  if (accepted) {
    // An accepted file replaces the working file byte for byte; it is not repacked.
    QCOMPARE(fixtures::readFile(working), fixtures::readFile(chosen));
  } else {
    QCOMPARE(fixtures::readFile(working), before);
  }
}

void TestOfficeSettings::importOfTheWorkingFileItselfReplacesNothing() {
  QTemporaryDir dir;
  const QString working = dir.filePath("kantor.ext1");
  fixtures::OfficeDatabase current(dir.filePath("current.db"));
  current.addOfficeIdentity("IDEN", "admin", "X");
  fixtures::pack(current.path(), working);
  const QByteArray before = fixtures::readFile(working);
  // Named through another path to the same file.
  QVERIFY(store::importWorkingFile(dir.path() + "/./kantor.ext1", working, dir.filePath("scratch.dat"),
                                   store::level(LevelId::University)));
  QCOMPARE(fixtures::readFile(working), before);
  // Only two files remain in the folder, so no scratch file or import copy was left behind either.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // current.db and the working file
}

void TestOfficeSettings::importIntoAFolderThatTakesNoCopyLeavesTheWorkingFile() {
  QTemporaryDir dir;
  const QString working = dir.filePath("kantor.ext1");
  const QByteArray before = placeCurrentOffice(dir, working);
  fixtures::OfficeDatabase backup(dir.filePath("backup.db"));
  backup.addOfficeIdentity("IDEN", "admin", "X", "KANTOR CADANGAN");
  fixtures::pack(backup.path(), dir.filePath("pilihan.ext"));
  // The copy beside the working file cannot take its name: a folder the program cannot remove holds it.
  UnremovableFolder inTheWay(store::programTemporary(working, store::ProgramTemporary::ImportCopy));
  if (!inTheWay.made) QSKIP("this system lets the test make no folder that cannot be removed");
  // The import must report failure rather than touch the working file by another route.
  QVERIFY(!store::importWorkingFile(dir.filePath("pilihan.ext"), working, dir.filePath("scratch.dat"),
                                    store::level(LevelId::University)));
  QCOMPARE(fixtures::readFile(working), before);
}

void TestOfficeSettings::importLeavesTheUsersFilesBesideTheWorkingFile_data() {
  QTest::addColumn<bool>("accepted");
  QTest::newRow("the chosen file replaces the working file") << true;
  QTest::newRow("the chosen file is refused") << false;
}

// The copy an import checks beside the working file carries the program's own name: a file of
// the user's named like it ("kantor.ext1.impor") is neither overwritten nor removed.
void TestOfficeSettings::importLeavesTheUsersFilesBesideTheWorkingFile() {
  QFETCH(bool, accepted);
  QTemporaryDir dir;
  const QString working = dir.filePath("kantor.ext1");
  const QByteArray before = placeCurrentOffice(dir, working);
  fixtures::OfficeDatabase backup(dir.filePath("backup.db"));
  // "IDEN" is the type that importNeedsALoginOfTheOffice accepts for the University level, and
  // "IDENTITAS" the type it refuses. The row therefore decides whether the import is accepted.
  backup.addOfficeIdentity(accepted ? "IDEN" : "IDENTITAS", "admin", "X", "KANTOR CADANGAN");
  fixtures::pack(backup.path(), dir.filePath("pilihan.ext"));
  // 20,000 random bytes, so that any overwrite with an archive or any truncation would be caught.
  const QByteArray users = fixtures::randomBytes(20000);
  // Three of the user's files beside the working file, named with suffixes a program temporary
  // might also carry.
  for (const char* suffix : {".impor", ".baru", ".lama"}) fixtures::writeFile(working + suffix, users);

  QCOMPARE(bool(store::importWorkingFile(dir.filePath("pilihan.ext"), working, dir.filePath("scratch.dat"),
                                         store::level(LevelId::University))),
           accepted);
  QCOMPARE(fixtures::readFile(working), accepted ? fixtures::readFile(dir.filePath("pilihan.ext")) : before);
  // Each of the user's files still holds its own bytes after the import, whether it was accepted
  // or refused.
  for (const char* suffix : {".impor", ".baru", ".lama"}) QCOMPARE(fixtures::readFile(working + suffix), users);
}

void TestOfficeSettings::importNeedsALoginOfTheOffice_data() {
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("user");
  QTest::addColumn<store::Value>("passdb");
  QTest::addColumn<bool>("accepted");
  // With the University level, "IDEN" is the office's type. A login of that type with a hashed
  // password is accepted.
  QTest::newRow("login of the office") << "IDEN" << "admin" << text(store::hashPassword("X")) << true;
  // A password in the clear is also accepted, as long as it is neither NULL nor empty.
  QTest::newRow("password still in the clear") << "IDEN" << "admin" << text("X") << true;
  QTest::newRow("login of the level below") << "IDENTITAS" << "admin" << text("X") << false;
  QTest::newRow("login of the level above") << "IDE" << "admin" << text("X") << false;
  QTest::newRow("lecturer identity") << "IDENTITAS DOSEN" << "admin" << text("X") << false;
  QTest::newRow("assessor account") << "1" << "nqveqa9" << text("97162") << false;
  // A row of the office's type whose user is this name is refused, so the type alone does not let
  // a file in.
  QTest::newRow("assessor's name in the office's type") << "IDEN" << "vbswls6" << text("97162") << false;
  QTest::newRow("password NULL") << "IDEN" << "admin" << store::Value() << false;
  QTest::newRow("password empty") << "IDEN" << "admin" << text("") << false;
  QTest::newRow("user empty") << "IDEN" << "" << text("X") << false;
}

void TestOfficeSettings::importNeedsALoginOfTheOffice() {
  QFETCH(QString, type);
  QFETCH(QString, user);
  QFETCH(store::Value, passdb);
  QFETCH(bool, accepted);
  QTemporaryDir dir;
  // A working file named with another extension than importCheck's, so the check does not depend
  // on one name.
  const QString working = dir.filePath("kantor.ext2");
  const QByteArray before = placeCurrentOffice(dir, working);

  // A sound file, but the login it holds is the row of the case (and an identity of the office
  // without login, as a compiled office could leave).
  fixtures::OfficeDatabase chosen(dir.filePath("pilihan.db"));
  // An identity of the office's type without user or password. The refused rows show that this row
  // alone never counts as a login.
  chosen.add({{"a", text("IDEN")}, {"jpt", text("UNIVERSITAS")}, {"pt", text("KANTOR TANPA LOGIN")}});
  chosen.add({{"a", text(type)}, {"user", text(user)}, {"passdb", passdb}, {"jpt", text("UNIVERSITAS")}});
  // Ten conclusion rows make the file look like a working office in every other respect.
  for (int i = 0; i < 10; ++i) chosen.add({{"a", text("kesimpulan")}, {"w", text(QString("Dosen %1").arg(i))}});
  fixtures::pack(chosen.path(), dir.filePath("pilihan.ext2"));

  const store::ArchiveResult r = store::importWorkingFile(dir.filePath("pilihan.ext2"), working,
                                                          dir.filePath("scratch.dat"), store::level(LevelId::University));
  QCOMPARE(bool(r), accepted);
  QCOMPARE(fixtures::readFile(working), accepted ? fixtures::readFile(dir.filePath("pilihan.ext2")) : before);
  QVERIFY(!QFile::exists(dir.filePath("scratch.dat")));
  QVERIFY(!QFile::exists(store::programTemporary(working, store::ProgramTemporary::ImportCopy)));
}

void TestOfficeSettings::passwordChange_data() {
  QTest::addColumn<QString>("oldTyped");
  QTest::addColumn<QString>("newTyped");
  QTest::addColumn<bool>("changed");
  QTest::newRow("right old password") << "RAHASIA" << "BARU123" << true;
  // Accepted because the old password is compared in capitals, as the login box delivers it.
  QTest::newRow("old typed in lower case, as the login box upper-cases it") << "rahasia" << "BARU123" << true;
  QTest::newRow("wrong old password") << "SALAH" << "BARU123" << false;
  QTest::newRow("empty old password") << "" << "BARU123" << false;
  QTest::newRow("empty new password") << "RAHASIA" << "" << false;
  // 50 characters are accepted and 51 are refused, so the limit is exactly the 50 the login box
  // takes.
  QTest::newRow("new password as long as the login box takes") << "RAHASIA" << QString(50, 'B') << true;
  QTest::newRow("new password one longer than the login box takes") << "RAHASIA" << QString(51, 'B') << false;
  // In capitals each character stays one character: "ß" has no one-character capital.
  QTest::newRow("new password with a letter without a one-character capital")
      << "RAHASIA" << QString::fromUtf8("straße99") << true;
  // 50 "ß" characters would make 100 in full capitals ("SS" each). Capitals that keep the length
  // leave 50, so the password is accepted.
  QTest::newRow("new password whose full capitals would be longer than the box takes")
      << "RAHASIA" << QString(50, QChar(0xDF)) << true;
  // 51 such characters stay 51 in length-keeping capitals, which is one more than the limit.
  QTest::newRow("new password of letters without a capital, one longer than the box takes")
      << "RAHASIA" << QString(51, QChar(0xDF)) << false;
}

void TestOfficeSettings::passwordChange() {
  QFETCH(QString, oldTyped);
  QFETCH(QString, newTyped);
  QFETCH(bool, changed);
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  // The row of type "IDENTITAS", whose password changeLoginPassword changes when called with the
  // Faculty level below.
  db.add({{"a", text("IDENTITAS")}, {"user", text("admin")}, {"passdb", text(store::hashPassword("RAHASIA"))},
          {"jpt", text("UNIVERSITAS")}});
  const QString before = firstText(db, "select passdb from xy");
  SQLite::Database raw(db.path().toStdString(), SQLite::OPEN_READWRITE);
  QCOMPARE(store::changeLoginPassword(raw, store::level(LevelId::Faculty), "admin", oldTyped, newTyped), changed);
  const QString stored = firstText(db, "select passdb from xy");
  // A refused change must leave the stored text the same, not merely a hash of the same password.
  if (!changed) {
    QCOMPARE(stored, before);
    return;
  }
  // The new password is stored hashed and does not appear in the clear.
  QVERIFY(store::isPasswordHash(stored));
  QVERIFY(!stored.contains(newTyped));
  // The login is given the new password in the length-keeping capitals it is stored in.
  QCOMPARE(store::checkLogin(raw, "admin", store::toCapitalsKeepingLength(newTyped), "UNIVERSITAS"),
           store::LoginOutcome::Accepted);
  QCOMPARE(store::checkLogin(raw, "admin", "RAHASIA", "UNIVERSITAS"), store::LoginOutcome::Refused);
  // A second change needs the new password as the old one.
  QVERIFY(!store::changeLoginPassword(raw, store::level(LevelId::Faculty), "admin", "RAHASIA", "LAGI"));
  // Lower-case "lagi" as the new password. The checkLogin below with "LAGI" shows that it was
  // stored in capitals.
  QVERIFY(store::changeLoginPassword(raw, store::level(LevelId::Faculty), "admin", newTyped, "lagi"));
  // The new password is kept upper-cased: the login box can only deliver that.
  QCOMPARE(store::checkLogin(raw, "admin", "LAGI", "UNIVERSITAS"), store::LoginOutcome::Accepted);
}

void TestOfficeSettings::passwordChangeReachesOnlyTheOfficesOwnRecord() {
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  db.add({{"a", text("IDEN")}, {"user", text("admin")}, {"passdb", text(store::hashPassword("RAHASIA"))},
          {"jpt", text("UNIVERSITAS")}});
  // Rows of other types with the same user "admin". A change made with the University level must
  // leave each of their passwords alone.
  db.add({{"a", text("IDENTITAS")}, {"user", text("admin")}, {"passdb", text("FAKULTAS")}});
  db.add({{"a", text("1")}, {"user", text("admin")}, {"passdb", text("97162")}});
  db.add({{"a", text("IDENTITAS DOSEN")}, {"user", text("admin")}, {"passdb", text("DOSEN")}});
  SQLite::Database raw(db.path().toStdString(), SQLite::OPEN_READWRITE);
  QVERIFY(store::changeLoginPassword(raw, store::level(LevelId::University), "admin", "RAHASIA", "BARU"));
  QCOMPARE(db.count("passdb = 'FAKULTAS' and a = 'IDENTITAS'"), 1);
  QCOMPARE(db.count("passdb = '97162' and a = '1'"), 1);
  QCOMPARE(db.count("passdb = 'DOSEN' and a = 'IDENTITAS DOSEN'"), 1);
  QVERIFY(store::checkPassword(firstText(db, "select passdb from xy where a = 'IDEN'"), "BARU").matches);

  // An office without its own record of the level's type changes nothing.
  QVERIFY(!store::changeLoginPassword(raw, store::level(LevelId::Coordinator), "admin", "BARU", "LAIN"));
  QVERIFY(store::checkPassword(firstText(db, "select passdb from xy where a = 'IDEN'"), "BARU").matches);
}

// QTEST_GUILESS_MAIN runs the tests without a widget application, since no window is made.
QTEST_GUILESS_MAIN(TestOfficeSettings)
#include "test_office_settings.moc"
