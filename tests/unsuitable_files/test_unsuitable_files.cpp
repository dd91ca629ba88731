// Files the program refuses for what they hold: an archive whose database is packed by a method
// no file of the program uses is refused before a byte is written, a working file the program
// cannot use says why at start, and an office's schema never runs a function SQLite does not know
// to be harmless.

#include <SQLiteCpp/Database.h>
#include <zip.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/UTAMA2.h"
#include "store/failure_cause.h"
#include "store/level.h"
#include "store/working_archive.h"
#include "store/xy_table.h"
#include "support/app_harness.h"
#include "support/fixtures.h"

using store::LevelId;

namespace {

constexpr qint64 kTwoGiB = qint64(2) << 30;

// Builds in `folder` the database that a case packs, from the office database `office`: a copy
// whose table xy is made by `createXy` (its columns given as "%1", declared as `declared` where
// given) and holds the office's rows.
QString copyUnderTable(const QString& folder, const QString& office, const QString& createXy,
                       const QStringList& columns, const QStringList& declared = {}) {
  const QString path = QDir(folder).filePath(QStringLiteral("other.db"));
  QFile::remove(path);
  const std::string list = columns.join(", ").toStdString();
  SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("attach database '" + office.toStdString() + "' as office");
  db.exec(createXy.arg((declared.isEmpty() ? columns : declared).join(", ")).toStdString());
  if (!createXy.contains(QStringLiteral("view")))
    db.exec("insert into xy (" + list + ") select " + list + " from office.xy");
  db.exec("detach database office");
  return path;
}

QStringList quotedColumns() {
  QStringList columns;
  for (const char* c : xy::kColumns) columns << QStringLiteral("\"%1\"").arg(QLatin1String(c));
  return columns;
}

// The declared size of the entry "ds.dat" of `archive`, as libzip reads it.
qint64 declaredSize(const QString& archive) {
  int code = 0;
  zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
  if (!z) return -1;
  zip_stat_t st;
  zip_stat_init(&st);
  const qint64 size = zip_stat(z, "ds.dat", 0, &st) == 0 ? qint64(st.size) : -1;
  zip_discard(z);
  return size;
}

// Writes into `archive` what a case names: "bzip2" a sound office database packed with bzip2,
// "bzip2 bomb" a few kilobytes of bzip2 that declare 2 GiB.
void writeBzip2Case(const QString& archive, const QString& kind, const QString& database) {
  if (kind == QLatin1String("bzip2"))
    fixtures::writeBzip2Archive(archive, fixtures::readFile(database));
  else
    fixtures::writeBzip2Archive(archive, QByteArray(16 << 20, '\0'), kTwoGiB);
}

bool shown(QWidget* w) { return !w->isHidden(); }

}  // namespace

class TestUnsuitableFiles : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { store::setFreeSpaceSource({}); }

  void onlyStoredAndDeflatedEntriesAreUnpacked_data();
  void onlyStoredAndDeflatedEntriesAreUnpacked();
  void refusedWorkingFileSaysWhy_data();
  void refusedWorkingFileSaysWhy();
  void schemaFunctionsAreNotTrusted_data();
  void schemaFunctionsAreNotTrusted();
};

void TestUnsuitableFiles::onlyStoredAndDeflatedEntriesAreUnpacked_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("a sound database packed with bzip2") << "bzip2";
  QTest::newRow("bzip2 declaring 2 GiB") << "bzip2 bomb";
}

// An entry packed by any method but stored or deflated is refused as unsuitable before anything
// is written, however much room the disk has: the file it would replace stays as it was, no
// temporary is made, and no progress is ever reported. The archive's own check refuses it too.
void TestUnsuitableFiles::onlyStoredAndDeflatedEntriesAreUnpacked() {
  QFETCH(QString, kind);
  QTemporaryDir dir;
  fixtures::OfficeDatabase office(dir.filePath("office.db"));
  office.addOfficeIdentity("IDEN", "admin", "RAHASIA");
  const QString archive = dir.filePath("kantor.ext1");
  writeBzip2Case(archive, kind, office.path());
  if (kind == QLatin1String("bzip2 bomb")) {
    QCOMPARE(declaredSize(archive), kTwoGiB);
    QVERIFY(QFileInfo(archive).size() < 4096);
  }
  // A disk with room for anything: no bound on room stands in the way.
  store::setFreeSpaceSource([](const QString&) { return qint64(1) << 50; });
  const QString target = dir.filePath("work/ds.dat");
  QDir().mkpath(dir.filePath("work"));
  fixtures::writeFile(target, "left by an earlier run");

  int reported = 0;
  const store::ArchiveResult r = store::extractDatabase(archive, target, [&reported](double) { ++reported; });
  QVERIFY(!r.ok);
  QCOMPARE(r.cause, store::FailureCause::Unsuitable);
  QVERIFY2(r.error.contains("metode 12"), qPrintable(r.error));
  QCOMPARE(reported, 0);
  QCOMPARE(fixtures::readFile(target), QByteArray("left by an earlier run"));
  QCOMPARE(QDir(dir.filePath("work")).entryList(QDir::Files | QDir::Hidden), QStringList{"ds.dat"});

  const store::ArchiveResult checked = store::verifyArchive(archive);
  QVERIFY(!checked.ok);
  QCOMPARE(checked.cause, store::FailureCause::Unsuitable);
}

void TestUnsuitableFiles::refusedWorkingFileSaysWhy_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("found");
  QTest::newRow("text in UTF-16") << "utf16" << "teks databasenya dikodekan UTF-16le, bukan UTF-8";
  QTest::newRow("a trigger") << "trigger" << "berisi trigger";
  QTest::newRow("xy is a view") << "view" << "xy di dalamnya bukan tabel, melainkan view";
  QTest::newRow("a column missing")
      << "missing" << QStringLiteral("kolom %1 tidak ada pada tabel xy").arg(QLatin1String(xy::kColumns[xy::kPosLogo]));
  QTest::newRow("bzip2") << "bzip2" << "ds.dat di dalamnya dipadatkan dengan metode 12";
  QTest::newRow("bzip2 declaring 2 GiB") << "bzip2 bomb" << "ds.dat di dalamnya dipadatkan dengan metode 12";
  // What libzip says of it ("Not a zip archive") tells no more than the sentence.
  QTest::newRow("no zip archive") << "damaged" << "file ini bukan arsip zip yang utuh.";
  QTest::newRow("a DEFAULT calling the FTS3 tokenizer")
      << "default" << "nilai bawaan (DEFAULT) kolom t pada tabel xy di dalamnya memanggil fungsi yang tidak diizinkan";
  QTest::newRow("ds.dat locked with a password") << "encrypted" << "ds.dat di dalamnya dikunci dengan kata sandi";
  QTest::newRow("two entries named ds.dat") << "twins" << "arsip ini memuat 2 entri bernama ds.dat";
  QTest::newRow("entries named ds.dat and DS.DAT") << "twins:DS.DAT" << "arsip ini memuat 2 entri bernama ds.dat";
}

// A working file the start refuses says so in its first line, as ever, then what was found in the
// file and where a good copy comes from. Nothing of a refused archive reaches the working folder.
void TestUnsuitableFiles::refusedWorkingFileSaysWhy() {
  QFETCH(QString, kind);
  QFETCH(QString, found);
  AppHarness h(LevelId::Faculty);
  fixtures::OfficeDatabase office = h.newDatabase();
  office.addOfficeIdentity(h.level().identityType, "admin", "RAHASIA");
  office.add({{"a", fixtures::text("kesimpulan")}});
  const QString archive = h.programFile("kantor." + h.level().workingFileExtension);
  const QString scratch = QFileInfo(office.path()).absolutePath();
  if (kind == "utf16") {
    const QString copy = QDir(scratch).filePath("utf16.db");
    fixtures::copyInEncoding(office.path(), copy, "UTF-16le");
    fixtures::pack(copy, archive);
  } else if (kind == "trigger") {
    {
      SQLite::Database db(office.path().toStdString(), SQLite::OPEN_READWRITE);
      db.exec("create trigger hapus after update on xy begin delete from xy where a = 'kesimpulan'; end");
    }
    fixtures::pack(office.path(), archive);
  } else if (kind == "view") {
    const QString view = "create table rows (%1); create view xy as select * from rows";
    fixtures::pack(copyUnderTable(scratch, office.path(), view, quotedColumns()), archive);
  } else if (kind == "missing") {
    QStringList columns = quotedColumns();
    columns.removeAt(xy::kPosLogo);
    fixtures::pack(copyUnderTable(scratch, office.path(), "create table xy (%1)", columns), archive);
  } else if (kind == "default") {
    QStringList declared = quotedColumns();
    declared[declared.indexOf("\"t\"")] += " default (fts3_tokenizer('simple'))";
    fixtures::pack(copyUnderTable(scratch, office.path(), "create table xy (%1)", quotedColumns(), declared), archive);
  } else if (kind.startsWith("bzip2")) {
    writeBzip2Case(archive, kind, office.path());
  } else if (kind == "encrypted") {
    fixtures::writeEncryptedArchive(archive, fixtures::readFile(office.path()));
  } else if (kind.startsWith("twins")) {
    // The office's database and another's, under the name the case gives.
    fixtures::OfficeDatabase other(QDir(scratch).filePath("other.db"));
    other.addOfficeIdentity(h.level().identityType, "lain", "LAIN");
    const QString second = kind.contains(':') ? kind.section(':', 1) : QString("ds.dat");
    fixtures::writeArchiveWithSharedNames(
        archive, {{"ds.dat", fixtures::readFile(office.path())}, {second, fixtures::readFile(other.path())}});
  } else {
    fixtures::writeFile(archive, "no archive at all");
  }
  QDir().mkpath(h.workingFolder());
  fixtures::writeFile(h.workingFile("ds.dat"), "left by an earlier run");

  QVERIFY(h.start());
  h.openDatabaseNow();
  QCOMPARE(h.dialogs.messages.size(), size_t(1));
  const QStringList lines = h.dialogs.texts().front().split('\n');
  QCOMPARE(lines.size(), 3);
  QCOMPARE(lines[0], QString("Database tidak dapat dimuat"));
  const QString file = QDir::toNativeSeparators(h.form1().workingFile());
  const QString refused = QStringLiteral("File database %1 rusak atau tidak sesuai untuk program ini: ").arg(file);
  QVERIFY2(lines[1].startsWith(refused), qPrintable(lines[1]));
  QVERIFY2(lines[1].contains(found), qPrintable(lines[1]));
  // Only a trigger found is called one.
  QVERIFY2(kind == "trigger" || !lines[1].contains("trigger"), qPrintable(lines[1]));
  QVERIFY2(lines[2].contains("salinan cadangan file database kantor ini"), qPrintable(lines[2]));
  QVERIFY(!shown(h.control<QPushButton>("Button5")));
  QVERIFY(!shown(h.control<QPushButton>("Button6")));
  if (kind.startsWith("bzip2") || kind == "damaged" || kind == "encrypted" || kind.startsWith("twins")) {
    QCOMPARE(fixtures::readFile(h.workingFile("ds.dat")), QByteArray("left by an earlier run"));
    QVERIFY(!QFile::exists(h.workingFile("ds.dat.baru")));
  }
  h.control<QPushButton>("Button10")->click();
  QVERIFY(h.app().isTerminated());
  QCOMPARE(QFileInfo(archive).exists(), true);
}

void TestUnsuitableFiles::schemaFunctionsAreNotTrusted_data() {
  QTest::addColumn<QString>("check");
  // What the start's refusal says was found; empty: not refused, and the login fails; "opens": not
  // refused, and the office opens.
  QTest::addColumn<QString>("found");
  const QString refusesRows = "batasan tabel xy di dalamnya (CHECK, NOT NULL, UNIQUE atau tipe kolom) menolak data";
  const QString callsAFailingFunction = "memanggil fungsi yang gagal atau tidak diizinkan program ini";
  // Registers a tokenizer at an address of the file's choosing: code the file points to would run.
  QTest::newRow("CHECK registers an FTS3 tokenizer")
      << "passdb is null or fts3_tokenizer('x', fts3_tokenizer('simple')) is not null" << callsAFailingFunction;
  QTest::newRow("CHECK reads the address of an FTS3 tokenizer")
      << "passdb is null or fts3_tokenizer('simple') is not null" << refusesRows;
  // The office's own record passes where the file is made.
  QTest::newRow("CHECK loads an extension")
      << "passdb is null or passdb = 'RAHASIA' or load_extension('x') is null" << callsAFailingFunction;
  QTest::newRow("CHECK asks for a blob of 2 GB")
      << "passdb = 'RAHASIA' or length(zeroblob(2e9)) > 0" << callsAFailingFunction;
  // json_valid is one function the SQLite of Debian 12 does not count as harmless.
  QTest::newRow("CHECK calls a function SQLite does not count as harmless")
      << "passdb is null or json_valid(passdb) or 1"
      << "skema databasenya memanggil fungsi yang tidak diizinkan program ini";
  // Reached by no row the start tries: the login's own write meets it.
  QTest::newRow("CHECK registering an FTS3 tokenizer for a new password only")
      << "passdb is null or passdb in ('', 'RAHASIA') or fts3_tokenizer('x', fts3_tokenizer('simple')) is not null"
      << "";
  // A constraint that only the empty values of the start's trial rows break is the office's
  // business, not a reason to keep it out.
  QTest::newRow("CHECK refusing an empty password") << "passdb is null or passdb <> ''" << "opens";
}

// A CHECK of xy that calls a function SQLite does not know to be harmless never runs, and a CHECK
// that refuses the rows the program writes is the office's own: the file is refused at start,
// saying what was found, and the office's file stays as it was; or, where no row the start tries
// meets it, the login's own update (the password stored in clear turned into a hash) fails and
// changes nothing.
void TestUnsuitableFiles::schemaFunctionsAreNotTrusted() {
  QFETCH(QString, check);
  QFETCH(QString, found);
  AppHarness h(LevelId::University);
  fixtures::OfficeDatabase office = h.newDatabase();
  office.addOfficeIdentity(h.level().identityType, "admin", "RAHASIA");
  const QString database = copyUnderTable(QFileInfo(office.path()).absolutePath(), office.path(),
                                          "create table xy (%1, check (" + check + "))", quotedColumns());
  const QString archive = h.programFile("kantor." + h.level().workingFileExtension);
  fixtures::pack(database, archive);
  const QByteArray packed = fixtures::readFile(archive);

  QVERIFY(h.start());
  h.openDatabaseNow();
  if (!found.isEmpty() && found != "opens") {
    QCOMPARE(h.dialogs.messages.size(), size_t(1));
    QCOMPARE(h.dialogs.texts().front().section('\n', 0, 0), QString("Database tidak dapat dimuat"));
    QVERIFY2(h.dialogs.texts().front().section('\n', 1, 1).contains(found), qPrintable(h.dialogs.texts().front()));
    QVERIFY(!shown(h.control<QPushButton>("Button5")));
    QCOMPARE(fixtures::readFile(archive), packed);
    return;
  }
  QVERIFY2(h.dialogs.messages.empty(), qPrintable(h.dialogs.texts().join('|')));
  h.control<QComboBox>("ComboBox2")->setEditText("admin");
  h.control<QLineEdit>("Edit9")->setText("RAHASIA");
  h.form1().Button5Click();
  if (found == "opens") {
    QVERIFY2(shown(h.control<QWidget>("menuArea")), qPrintable(h.dialogs.texts().join('|')));
    return;
  }
  QVERIFY(!shown(h.control<QWidget>("menuArea")));
  QCOMPARE(h.dialogs.messages.size(), size_t(1));
  QVERIFY2(h.dialogs.texts().front().startsWith("Login tidak dapat diperiksa"), qPrintable(h.dialogs.texts().front()));
  h.form1().ZConnection1.disconnect();
  SQLite::Database db(QFile::encodeName(h.workingFile("ds.dat")).toStdString(), SQLite::OPEN_READONLY);
  QCOMPARE(QString::fromStdString(db.execAndGet("select passdb from xy where user = 'admin'").getString()),
           QString("RAHASIA"));
}

QTEST_MAIN(TestUnsuitableFiles)
#include "test_unsuitable_files.moc"
