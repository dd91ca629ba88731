// The settings window at work in a running program: Clear Data, import, export, the password
// change and the way to the identity panel; who may open it; the main window's manual packing
// and its way back to the menu.

#include <SQLiteCpp/Database.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "app/PROSES.h"
#include "app/UTAMA2.h"
#include "editors/setting.h"
#include "generator/generator.h"
#include "store/passwords.h"
#include "store/program_temporaries.h"
#include "store/query.h"
#include "store/working_archive.h"
#include "support/app_harness.h"
#include "support/levels.h"

using fixtures::text;
using store::LevelId;

namespace {

// Tests the widget's own hidden flag, not whether it is on screen, so it gives an answer even
// while its window is not yet shown.
bool shown(QWidget* w) { return !w->isHidden(); }

// Fills the login combo and password box, then calls the login button's handler directly instead
// of clicking.
void login(AppHarness& h, const QString& name, const QString& password) {
  h.control<QComboBox>("ComboBox2")->setEditText(name);
  h.control<QLineEdit>("Edit9")->setText(password);
  h.form1().Button5Click();
}

// The menu showing and Panel3 hidden is how the tests tell that a login got through.
bool menuShown(AppHarness& h) { return shown(h.control<QWidget>("menuArea")) && !shown(h.control<QWidget>("Panel3")); }

// An office with its identity, a compiled lower office and lecturers' records.
fixtures::OfficeDatabase compiledOffice(AppHarness& h) {
  fixtures::OfficeDatabase db = h.newDatabase();
  db.add({{"a", text(h.level().identityType)}, {"user", text("admin")},
          {"passdb", text(store::hashPassword("RAHASIA"))}, {"jpt", text("UNIVERSITAS")},
          {"pt", text("KANTOR SENDIRI")}, {"fakultas", text("TEKNIK")}, {"u", text("BANDUNG")},
          {"logo", store::Value::blob(fixtures::jpeg())}});
  // The type of the compiled lower office's identity: "IDEN" when the office is a faculty,
  // "IDENTITAS" for the other two levels.
  const QString lowerType = h.level().id == LevelId::Faculty ? "IDEN" : "IDENTITAS";
  // The lower office's login with its own hashed password, "BAWAH".
  // lowerOfficeCannotOpenTheSettings logs in with it, and the password tests check it stays.
  db.add({{"a", text(lowerType)}, {"user", text("kantor-bawah")}, {"passdb", text(store::hashPassword("BAWAH"))},
          {"jpt", text("INSTITUT")}, {"pt", text("KANTOR BAWAH")}});
  db.add({{"a", text("IDENTITAS DOSEN")}, {"user", text("dosen")}, {"w", text("Dosen Satu")}});
  db.add({{"a", text("KINERJA BIDANG PENDIDIKAN")}, {"w", text("Dosen Satu")}});
  db.add({{"a", text("kesimpulan")}, {"w", text("Dosen Satu")}});
  db.add({{"a", text("wajibsimpulan")}, {"w", text("Dosen Satu")}});
  // Two assessor accounts of type '1' with an old password. Clear Data must reduce them to one
  // with the new password.
  db.add({{"a", text("1")}, {"user", text("nqveqa9")}, {"passdb", text("lama")}});
  db.add({{"a", text("1")}, {"user", text("Asesor Lain")}, {"passdb", text("lama")}});
  return db;
}

// The database inside a working database file, unpacked for reading.
struct Unpacked {
  // Extracts ds.dat into a temporary folder of its own and opens it only when extraction
  // succeeded. `count` dereferences `db`, so callers check `ok` first.
  explicit Unpacked(const QString& archive) {
    ok = bool(store::extractDatabase(archive, dir.filePath("ds.dat")));
    if (ok) db = std::make_unique<SQLite::Database>(dir.filePath("ds.dat").toStdString());
  }
  int count(const QString& where) {
    store::Query q(*db, "select count(*) from xy where " + where);
    q.open();
    // The count comes back as a number and is read as a double before being turned into an int.
    return int(q.first(0).toDouble());
  }
  // `dir` is declared before `db`, so `db` is destroyed first. The connection is therefore closed
  // before the temporary folder and its ds.dat are removed.
  QTemporaryDir dir;
  bool ok = false;
  std::unique_ptr<SQLite::Database> db;
};

// Counts through the running program's own connection, so it sees changes of this run that have
// not been saved.
int countInRun(AppHarness& h, const QString& where) {
  store::Query q(h.form1().ZConnection1, "select count(*) from xy where " + where);
  q.open();
  return int(q.first(0).toDouble());
}

// Starts the office and logs in as its owner; the settings window is opened by button "10".
struct Office {
  explicit Office(LevelId level) : h(level) {
    // The compiled office is packed as the working file; its path is kept so tests can compare or
    // unpack it later.
    archive = h.placeWorkingFile(compiledOffice(h));
    // If the program does not start, the login is skipped; the test's later checks then fail.
    if (!h.start()) return;
    h.openDatabaseNow();
    login(h, "admin", "RAHASIA");
  }
  TForm11& settings() { return *h.app().form11(); }
  void openSettings() { h.control<QPushButton>("BitBtn10")->click(); }
  template <class T>
  T* control(const char* name) {
    // Finds controls inside the settings window only, since both windows have controls with the
    // same names (Edit1, Edit2, Button1).
    return settings().findChild<T*>(name);
  }
  AppHarness h;
  QString archive;
};

// A second run of the program on the working database file `archive` leaves behind.
struct NextRun {
  // Starts a new run of the same level on the same working folder, with the previous run's working
  // file copied into its program folder under the same name.
  NextRun(AppHarness& previous, const QString& archive) : h(previous.level().id, previous.workingFolder()) {
    QFile::copy(archive, h.programFile(QFileInfo(archive).fileName()));
    started = h.start();
    // The database is opened even if the start failed; the caller checks `started`.
    h.openDatabaseNow();
  }
  AppHarness h;
  bool started = false;
};

// Rows "<level> <case>" with the columns "level" and "kind", for every level.
void addLevelRows(const std::vector<std::pair<const char*, const char*>>& cases) {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("kind");
  for (LevelId id : {LevelId::Coordinator, LevelId::University, LevelId::Faculty})
    for (const auto& [name, kind] : cases)
      QTest::newRow(qPrintable(store::level(id).name + ' ' + name)) << int(id) << QString(kind);
}

}  // namespace

class TestSettingsWindow : public QObject {
  Q_OBJECT
 private slots:
  void hiddenButtonTenOpensTheWindow();
  void lowerOfficeCannotOpenTheSettings_data() { levels::addRows(); }
  void lowerOfficeCannotOpenTheSettings();
  void clearDataThenSaveAndRestartKeepsTheLogin_data() { levels::addRows(); }
  void clearDataThenSaveAndRestartKeepsTheLogin();
  void clearDataAnsweredNoDeletesNothing();
  void import_data();
  void import();
  void importOfAFileThatIsNotTheOfficesIsRefused_data();
  void importOfAFileThatIsNotTheOfficesIsRefused();
  void importThatCannotBeDoneSaysWhy_data();
  void importThatCannotBeDoneSaysWhy();
  void importOfTheOfficesOwnExport_data() { levels::addRows(); }
  void importOfTheOfficesOwnExport();
  void exportIntoAFolderThatCannotTakeIt_data();
  void exportIntoAFolderThatCannotTakeIt();
  void exportWritesTheCurrentDatabase();
  void exportOntoAWorkingFileSomeoneChangedIsRefused();
  void settingsWindowStaysInFrontOfTheMainWindow_data();
  void settingsWindowStaysInFrontOfTheMainWindow();
  void passwordChangeThenRestart_data() { levels::addRows(); }
  void passwordChangeThenRestart();
  void wrongPasswordChangeChangesNothing();
  void newPasswordTakesNoMoreThanTheLoginBox_data();
  void newPasswordTakesNoMoreThanTheLoginBox();
  void institutionDataLoadsTheOfficesOwnRecord();
  void manualPackingPacksThePickedFile();
  void manualPackingAsksBeforeReplacingAFile_data();
  void manualPackingAsksBeforeReplacingAFile();
  void buttonFourShowsTheMenuOrTheIdentityPanel();
};

void TestSettingsWindow::hiddenButtonTenOpensTheWindow() {
  Office o(LevelId::University);
  QVERIFY(menuShown(o.h));
  // Text left in the box before opening must be gone afterwards, so opening the window clears it.
  o.control<QLineEdit>("Edit1")->setText("left from before");
  o.openSettings();
  QVERIFY(o.settings().isVisible());
  QVERIFY(o.h.form1().isVisible());  // the main window stays
  QCOMPARE(o.control<QLabel>("Label10")->text(), QString("Nama User : admin"));
  QVERIFY(o.control<QLineEdit>("Edit1")->text().isEmpty());
  QCOMPARE(o.control<QLineEdit>("Edit1")->echoMode(), QLineEdit::Password);
  QCOMPARE(o.control<QLineEdit>("Edit2")->echoMode(), QLineEdit::Password);
  // Both boxes mask what is typed with "*".
  for (const char* box : {"Edit1", "Edit2"}) {
    o.control<QLineEdit>(box)->setText("RAHASIA");
    // Seven characters typed, seven asterisks shown.
    QCOMPARE(o.control<QLineEdit>(box)->displayText(), QString("*******"));
    o.control<QLineEdit>(box)->clear();
  }
  QCOMPARE(o.settings().windowTitle(), QString("Form11"));
  // The login's password is kept nowhere in the clear.
  QVERIFY(o.control<QLineEdit>("Edit3")->text().isEmpty());
}

void TestSettingsWindow::lowerOfficeCannotOpenTheSettings() {
  AppHarness h(levels::current());
  h.placeWorkingFile(compiledOffice(h));
  QVERIFY(h.start());
  h.openDatabaseNow();
  login(h, "kantor-bawah", "BAWAH");
  QVERIFY(menuShown(h));
  h.control<QPushButton>("BitBtn10")->click();
  QVERIFY(!h.app().form11()->isVisible());
  // The lower office reaches the menu, yet the settings button and the three packing buttons are
  // disabled.
  for (const char* button : {"BitBtn10", "Button4", "Button8", "Button9"})
    QVERIFY2(!h.control<QPushButton>(button)->isEnabled(), button);
  // Nothing was packed by hand either.
  h.dialogs.clear();
  // QAbstractButton::click does nothing on a disabled button. The empty message list confirms that
  // nothing was packed.
  h.control<QPushButton>("Button9")->click();
  QVERIFY(h.dialogs.messages.empty());
}

void TestSettingsWindow::clearDataThenSaveAndRestartKeepsTheLogin() {
  Office o(levels::current());
  o.openSettings();
  // The answer is queued before the click, because Clear Data asks its confirmation during the
  // click itself.
  o.h.dialogs.confirmAnswers.push_back(true);
  o.control<QPushButton>("Button1")->click();
  QCOMPARE(o.h.dialogs.confirmations, QStringList{"Yakin akan malakukan clear data?"});
  QCOMPARE(o.h.dialogs.texts().last(), QString("Data berhasil dihapus"));
  QCOMPARE(o.h.dialogs.messages.back().title, QString("Informasi"));

  // The main window's Button1 saves the working file and ends the run.
  o.h.control<QPushButton>("Button1")->click();  // "7"
  QVERIFY2(o.h.app().isTerminated(), qPrintable(o.h.dialogs.texts().join('|')));
  {
    Unpacked saved(o.archive);
    QVERIFY(saved.ok);
    // The window's Clear Data writes this password into both assessor accounts.
    QCOMPARE(saved.count("a = '1' and user = 'nqveqa9' and passdb = '97162'"), 1);
    QCOMPARE(saved.count("a = '2' and user = 'vbswls6' and passdb = '97162'"), 1);
    QCOMPARE(saved.count("a in ('1', '2')"), 2);
    QCOMPARE(saved.count("a in ('kesimpulan', 'wajibsimpulan', 'KINERJA BIDANG PENDIDIKAN', 'IDENTITAS DOSEN')"), 0);
    QCOMPARE(saved.count("user = 'kantor-bawah'"), 0);
    // Worked count: 1 office identity + 2 assessor accounts = 3. The lower office, lecturers,
    // performance rows and conclusions are gone from the saved file.
    QCOMPARE(saved.count("1"), 3);
  }

  NextRun next(o.h, o.archive);
  QVERIFY(next.started);
  // The next run shows the kept login already in the combo.
  QCOMPARE(next.h.control<QComboBox>("ComboBox2")->currentText(), QString("admin"));
  login(next.h, "admin", "RAHASIA");
  QVERIFY(menuShown(next.h));
  QVERIFY(next.h.control<QPushButton>("BitBtn3")->isEnabled());
  QCOMPARE(next.h.control<QLabel>("Label8")->text(), QString("KANTOR SENDIRI"));
}

void TestSettingsWindow::clearDataAnsweredNoDeletesNothing() {
  Office o(LevelId::Faculty);
  const int before = countInRun(o.h, "1");
  o.openSettings();
  // Answered no: one confirmation is asked, and nothing is deleted or reported.
  o.h.dialogs.confirmAnswers.push_back(false);
  o.control<QPushButton>("Button1")->click();
  QCOMPARE(o.h.dialogs.confirmations.size(), 1);
  QVERIFY(o.h.dialogs.messages.empty());
  QCOMPARE(countInRun(o.h, "1"), before);
}

void TestSettingsWindow::import_data() {
  addLevelRows({{"backup of the office", "good"}, {"the working file itself", "itself"},
                {"damaged archive", "damaged"}, {"zip without ds.dat", "foreign"}, {"not a zip", "plain"},
                {"ds.dat is no database", "notdb"}, {"xy with only the columns a and w", "narrow"},
                {"cancelled", "cancel"}});
}

void TestSettingsWindow::import() {
  QFETCH(int, level);
  QFETCH(QString, kind);
  // The working file itself counts as replaced: the import reports success and ends the run,
  // although its bytes stay the same.
  const bool replaced = kind == "good" || kind == "itself";
  Office o{LevelId(level)};
  const QByteArray before = fixtures::readFile(o.archive);
  fixtures::OfficeDatabase backup = o.h.newDatabase("backup.db");
  // The backup's login is hashed from "CADANGAN", so the next run can tell by the password that
  // the imported file is in use.
  backup.addOfficeIdentity(o.h.level().identityType, "admin", store::hashPassword("CADANGAN"), "KANTOR CADANGAN");
  // Named like a file of another level: the import offers every level's files.
  QString chosen = o.h.programFile("cadangan.ext2");
  if (kind == "good") {
    fixtures::pack(backup.path(), chosen);
  } else if (kind == "itself") {
    chosen = o.archive;
  } else if (kind == "damaged") {
    fixtures::pack(backup.path(), chosen);
    QByteArray bytes = fixtures::readFile(chosen);
    // Cutting the last 30 bytes takes away the zip's end-of-central-directory record, so the
    // archive can no longer be read as a whole.
    bytes.truncate(bytes.size() - 30);
    fixtures::writeFile(chosen, bytes);
  } else if (kind == "foreign") {
    fixtures::writeArchive(chosen, {{"notes.txt", "hello"}});
  } else if (kind == "plain") {
    fixtures::writeFile(chosen, fixtures::readFile(backup.path()));
  } else if (kind == "notdb") {
    fixtures::writeArchive(chosen, {{"ds.dat", QByteArray(8192, 'q')}});
  } else if (kind == "narrow") {
    // A sound database, but no table the program can read: every later start would fail.
    const QString narrow = o.h.programFile("narrow.db");
    {
      SQLite::Database db(narrow.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      db.exec("create table xy (a, w)");
      db.exec("insert into xy values ('kesimpulan', 'Dosen Satu')");
    }
    fixtures::pack(narrow, chosen);
  }
  // For "cancel" nothing was built, so there are no bytes to compare.
  const QByteArray chosenBytes = kind == "cancel" ? QByteArray() : fixtures::readFile(chosen);

  o.openSettings();
  // No file answer is queued for "cancel". The checks below expect no replacement and no message.
  if (kind != "cancel") o.h.dialogs.fileAnswers.push_back(chosen);
  o.h.dialogs.clear();
  o.control<QToolButton>("Image4")->click();
  // One entry in fileFilters: the import asked for a file once.
  QCOMPARE(o.h.dialogs.fileFilters.size(), 1);

  if (replaced) {
    QCOMPARE(o.h.dialogs.texts(), QStringList{"Impor database berhasil, program akan ditutup"});
    QCOMPARE(o.h.dialogs.messages.back().title, QString("Informasi"));
    QVERIFY(o.h.app().isTerminated());
    QVERIFY(!o.settings().isVisible());
    QCOMPARE(fixtures::readFile(o.archive), chosenBytes);
    // Ended without save-and-exit: the working folder is left as it was.
    QVERIFY(QFile::exists(o.h.workingFile("ds.dat")));
    if (kind == "good") {
      NextRun next(o.h, o.archive);
      QVERIFY(next.started);
      login(next.h, "admin", "CADANGAN");
      QCOMPARE(next.h.control<QLabel>("Label8")->text(), QString("KANTOR CADANGAN"));
    }
    return;
  }
  QCOMPARE(fixtures::readFile(o.archive), before);
  QVERIFY(!o.h.app().isTerminated());
  QVERIFY(o.settings().isVisible());
  if (kind == "cancel") {
    QVERIFY(o.h.dialogs.messages.empty());
    return;
  }
  QCOMPARE(o.h.dialogs.texts(), QStringList{"Impor database gagal, file tidak dapat digunakan"});
  QCOMPARE(o.h.dialogs.messages.back().title, QString("Kesalahan"));
  // A refused import leaves none of the program's temporaries in the program folder, hidden ones
  // included.
  QVERIFY(QDir(o.h.programFolder()).entryList(store::programTemporaryPatterns(), QDir::AllEntries | QDir::Hidden).isEmpty());
  // The run goes on with its database.
  QCOMPARE(countInRun(o.h, "a = 'kesimpulan'"), 1);
}

void TestSettingsWindow::importThatCannotBeDoneSaysWhy_data() {
  QTest::addColumn<QString>("kind");
  // Each template's placeholders are replaced with native paths and the megabyte figure before it
  // is compared with the message shown.
  QTest::addColumn<QString>("lead");  // {file} the working file, {program} and {working} the folders, {mb} the room
  QTest::newRow("no room for the file's database")
      << "room"
      << "Impor database gagal. Ruang kosong pada disk yang memuat folder program {program} atau folder kerja {working} "
         "tidak cukup: diperlukan sekitar {mb} MB. Kosongkan ruang pada disk itu, lalu coba lagi.";
  QTest::newRow("a read-only working file")
      << "readonly"
      << "Impor database gagal. Program tidak berhak membaca atau menulis file database {file} atau folder program "
         "{program}. Berikan hak baca dan tulis atas file dan foldernya, lalu coba lagi.";
}

// A good backup that cannot be imported for a cause of the computer's, not of the file: the message
// says that cause (never "file tidak dapat digunakan", which would make the user throw the backup
// away), and the working file stays as it is (a read-only one is never replaced).
void TestSettingsWindow::importThatCannotBeDoneSaysWhy() {
  QFETCH(QString, kind);
  QFETCH(QString, lead);
  Office o{LevelId::Faculty};
  const QString chosen = o.h.programFile("cadangan.zip");
  // The chosen file is a copy of the office's own archive, a file the import would accept, so any
  // refusal here comes from the computer.
  QVERIFY(QFile::copy(o.archive, chosen));
  // The unpacked database's size, used below to work out the megabytes the message must name; the
  // extraction is removed when the lambda ends.
  const qint64 database = [&] {
    Unpacked own(o.archive);
    return QFileInfo(own.dir.filePath("ds.dat")).size();
  }();
  // The owner and group may only read the working file, so it cannot be replaced.
  if (kind == "readonly") QVERIFY(QFile::setPermissions(o.archive, QFile::ReadOwner | QFile::ReadGroup));
  const QByteArray before = fixtures::readFile(o.archive);

  o.openSettings();
  o.h.dialogs.clear();
  o.h.dialogs.fileAnswers.push_back(chosen);
  // Every path reports 1 MiB (1 << 20 = 1,048,576 bytes) of free space. It is reset straight after
  // the click so later tests see the real space again.
  if (kind == "room") store::setFreeSpaceSource([](const QString&) { return qint64(1) << 20; });
  o.control<QToolButton>("Image4")->click();
  store::setFreeSpaceSource({});

  QCOMPARE(o.h.dialogs.texts(),
           QStringList{QString(lead)
                           .replace("{file}", QDir::toNativeSeparators(o.archive))
                           .replace("{program}", QDir::toNativeSeparators(o.h.programFolder()))
                           .replace("{working}", QDir::toNativeSeparators(o.h.workingFolder()))
                           .replace("{mb}", QString::number(store::wholeMegabytes(store::roomToUnpack(database))))});
  QCOMPARE(o.h.dialogs.messages.back().title, QString("Kesalahan"));
  QCOMPARE(fixtures::readFile(o.archive), before);
  QVERIFY(!o.h.app().isTerminated());
  QCOMPARE(countInRun(o.h, "a = 'kesimpulan'"), 1);
}

void TestSettingsWindow::importOfAFileThatIsNotTheOfficesIsRefused_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("kind");
  // The Coordinator gets both higher-level files, the University the faculty's, and every level
  // the lecturer's file and its own file without passwords. That makes 4 + 3 + 2 = 9 rows.
  const std::vector<std::pair<LevelId, std::vector<std::pair<const char*, const char*>>>> cases = {
      {LevelId::Coordinator,
       {{"university's working file", "universitas"}, {"faculty's working file", "fakultas"},
        {"lecturer's file", "dosen"}, {"own file without passwords", "nopass"}}},
      {LevelId::University,
       {{"faculty's working file", "fakultas"}, {"lecturer's file", "dosen"}, {"own file without passwords", "nopass"}}},
      {LevelId::Faculty, {{"lecturer's file", "dosen"}, {"own file without passwords", "nopass"}}},
  };
  for (const auto& [id, rows] : cases)
    for (const auto& [name, kind] : rows)
      QTest::newRow(qPrintable(store::level(id).name + ' ' + name)) << int(id) << QString(kind);
}

// Sound files whose table xy the program can read, but which do not let this office in: no login
// of the level's identity type, or none with a password. The office keeps its working file.
void TestSettingsWindow::importOfAFileThatIsNotTheOfficesIsRefused() {
  QFETCH(int, level);
  QFETCH(QString, kind);
  Office o{LevelId(level)};
  const QByteArray before = fixtures::readFile(o.archive);
  // Renamed like this level's working file: the name does not make it the office's.
  const QString chosen = o.h.programFile("pilihan." + o.h.level().workingFileExtension);
  if (kind == "nopass") {
    Unpacked own(o.archive);
    QVERIFY(own.ok);
    // The read connection of `own` is closed before the same file is written through another one.
    own.db.reset();
    // Every passdb becomes NULL, so the file is the office's own in every other respect but offers
    // no login with a password.
    SQLite::Database(own.dir.filePath("ds.dat").toStdString(), SQLite::OPEN_READWRITE)
        .exec("update xy set passdb = null");
    fixtures::pack(own.dir.filePath("ds.dat"), chosen);
  } else {
    // What the level below (or the lecturer's own tool) writes.
    QTemporaryDir generated;
    generator::Options options;
    // Generator level for each kind: "universitas" uses Coordinator, "fakultas" uses University,
    // and anything else uses Faculty.
    options.level = kind == "universitas" ? LevelId::Coordinator
                    : kind == "fakultas"  ? LevelId::University
                                          : LevelId::Faculty;
    options.folder = generated.path();
    // The smallest generation: one file with one lecturer, one faculty, one semester, one activity
    // per type and no evidence.
    options.files = 1;
    options.lecturers = 1;
    options.faculties = 1;
    options.semesters = 1;
    options.activitiesPerType = 1;
    options.evidencePerActivity = 0;
    options.evidenceSize = 100;
    const auto files = generator::generate(options);
    QCOMPARE(files.size(), size_t(1));
    QVERIFY(QFile::copy(files[0].path, chosen));
  }

  o.openSettings();
  o.h.dialogs.clear();
  o.h.dialogs.fileAnswers.push_back(chosen);
  o.control<QToolButton>("Image4")->click();
  QCOMPARE(o.h.dialogs.texts(), QStringList{"Impor database gagal, file tidak dapat digunakan"});
  QCOMPARE(o.h.dialogs.messages.back().title, QString("Kesalahan"));
  QCOMPARE(fixtures::readFile(o.archive), before);
  QVERIFY(QDir(o.h.programFolder()).entryList(store::programTemporaryPatterns(), QDir::AllEntries | QDir::Hidden).isEmpty());
  QVERIFY(!o.h.app().isTerminated());
  QVERIFY(o.settings().isVisible());
  QCOMPARE(countInRun(o.h, "a = 'kesimpulan'"), 1);
}

// An earlier export of the office replaces what the run changed since, and the office logs in
// with it.
void TestSettingsWindow::importOfTheOfficesOwnExport() {
  Office o(levels::current());
  QVERIFY(menuShown(o.h));
  o.openSettings();
  QTemporaryDir backups;
  // The answer names a file in the backups folder. The export is found below under the working
  // file's name in that folder.
  o.h.dialogs.fileAnswers.push_back(backups.filePath("cadangan"));
  o.control<QToolButton>("Image1")->click();
  QCOMPARE(o.h.dialogs.texts(), QStringList{"Ekspor database berhasil"});
  const QString exported = backups.filePath(QFileInfo(o.archive).fileName());
  const QByteArray exportedBytes = fixtures::readFile(exported);

  // A conclusion is deleted in the run after the export, so only a real import brings it back.
  store::Query(o.h.form1().ZConnection1, "delete from xy where a = 'kesimpulan'").exec();
  o.h.dialogs.clear();
  o.h.dialogs.fileAnswers.push_back(exported);
  o.control<QToolButton>("Image4")->click();
  QCOMPARE(o.h.dialogs.texts(), QStringList{"Impor database berhasil, program akan ditutup"});
  QVERIFY(o.h.app().isTerminated());
  // The working file is now exactly the exported archive.
  QCOMPARE(fixtures::readFile(o.archive), exportedBytes);

  NextRun next(o.h, o.archive);
  QVERIFY(next.started);
  QCOMPARE(next.h.control<QComboBox>("ComboBox2")->currentText(), QString("admin"));
  login(next.h, "admin", "RAHASIA");
  QVERIFY(menuShown(next.h));
  QCOMPARE(countInRun(next.h, "a = 'kesimpulan'"), 1);
}

void TestSettingsWindow::exportIntoAFolderThatCannotTakeIt_data() {
  // Three folders that cannot take an export, each with all three levels: nine rows.
  addLevelRows({{"read-only folder", "readonly"}, {"read-only file system", "proc"},
                {"a file in place of the folder", "file"}});
}

void TestSettingsWindow::exportIntoAFolderThatCannotTakeIt() {
  QFETCH(int, level);
  QFETCH(QString, kind);
  Office o{LevelId(level)};
  QTemporaryDir target;
  const QString workingName = QFileInfo(o.archive).fileName();
  QString folder = target.filePath("cadangan");
  QDir().mkpath(folder);
  const QString existing = QDir(folder).filePath(workingName);
  // An earlier export the failed export must leave as it is.
  fixtures::writeFile(existing, "an earlier export");
  if (kind == "readonly") {
    // Read and search only, for owner and group.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    // If a file can still be written into the folder, permissions do not apply to this user. Write
    // permission is given back so the temporary folder can be removed, and the row is skipped.
    QFile probe(QDir(folder).filePath("probe"));
    if (probe.open(QIODevice::WriteOnly)) {
      probe.remove();
      QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      QSKIP("permissions do not bind this user (root)");
    }
  } else if (kind == "proc") {
    // On Linux, /proc/self lies on a file system that takes no new files.
    folder = "/proc/self";
  } else {
    // A path that runs through the earlier export file, so there is no folder to write into.
    folder = QDir(folder).filePath(workingName);  // the earlier export, a file, named as the folder
  }

  o.openSettings();
  o.h.dialogs.clear();
  o.h.dialogs.fileAnswers.push_back(QDir(folder).filePath("apa saja.zip"));
  o.control<QToolButton>("Image1")->click();
  // Write permission is given back so the checks below can list the folder and the temporary
  // folder can be removed.
  QFile::setPermissions(target.filePath("cadangan"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  QCOMPARE(o.h.dialogs.texts(), QStringList{"penyimpanan gagal, silahkan ulangi"});
  QCOMPARE(o.h.dialogs.messages.back().title, QString("Kesalahan"));
  QCOMPARE(o.h.dialogs.messages.back().icon, platform::Icon::Error);
  QVERIFY(!o.h.app().form19()->isVisible());
  QCOMPARE(fixtures::readFile(existing), QByteArray("an earlier export"));
  // The folder holds only the earlier export: no temporary was left and no file was made under
  // another name.
  QCOMPARE(QDir(target.filePath("cadangan")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
           QStringList{workingName});
  QVERIFY(!o.h.app().isTerminated());

  // The program goes on working: the database opens again, and "7" saves and ends the run.
  QCOMPARE(countInRun(o.h, "a = 'kesimpulan'"), 1);
  o.h.control<QPushButton>("Button1")->click();
  QVERIFY(o.h.app().isTerminated());
  Unpacked saved(o.archive);
  QVERIFY(saved.ok);
  QCOMPARE(saved.count("user = 'admin'"), 1);
}

// Another program (or a person) wrote the working file during the run: an export onto it is
// refused as "7" refuses, and says why.
void TestSettingsWindow::exportOntoAWorkingFileSomeoneChangedIsRefused() {
  Office o(LevelId::University);
  o.openSettings();
  fixtures::OfficeDatabase other = o.h.newDatabase("other.db");
  // Another office is packed straight onto the working file while the run still holds its own
  // database.
  other.addOfficeIdentity("IDENTITAS", "lain", "B");
  fixtures::pack(other.path(), o.archive);
  const QByteArray theirs = fixtures::readFile(o.archive);

  o.h.dialogs.clear();
  // An answer in the program's folder aims the export at the working file itself, as
  // exportWritesTheCurrentDatabase shows.
  o.h.dialogs.fileAnswers.push_back(o.h.programFile("x"));
  o.control<QToolButton>("Image1")->click();

  QCOMPARE(int(o.h.dialogs.messages.size()), 1);
  QCOMPARE(o.h.dialogs.messages.back().title, QString("Kesalahan"));
  // A single error message that contains "telah diubah".
  QVERIFY(o.h.dialogs.messages.back().text.contains("telah diubah"));
  // The other office's file is left unchanged.
  QCOMPARE(fixtures::readFile(o.archive), theirs);
  QVERIFY(!o.h.app().form19()->isVisible());
  QVERIFY(!o.h.app().isTerminated());
  QCOMPARE(countInRun(o.h, "a = 'kesimpulan'"), 1);
}

void TestSettingsWindow::exportWritesTheCurrentDatabase() {
  Office o(LevelId::Coordinator);
  const QString workingName = QFileInfo(o.archive).fileName();
  o.openSettings();
  // A change of this run, not yet saved.
  store::Query(o.h.form1().ZConnection1, "insert into xy (a, w) values ('kesimpulan', 'Baru')").exec();

  // Into another folder: under the working file name, whatever name was typed.
  QTemporaryDir target;
  // An earlier export under the working file's name that this export must replace.
  fixtures::writeFile(target.filePath(workingName), "an earlier export");
  // An earlier export there was killed: its temporary goes with this one. The user's files stay,
  // whatever their names.
  const QString killed = store::programTemporary(target.filePath(workingName), store::ProgramTemporary::NewArchive);
  fixtures::writeFile(killed, fixtures::randomBytes(1 << 20));
  // The user's files: one for another office, and two named after the working file with the
  // suffixes a temporary might use.
  const QStringList users = {"lain.ext1.baru", workingName + ".baru", workingName + ".baru.abc123"};
  for (const QString& name : users) fixtures::writeFile(target.filePath(name), "not ours");
  o.h.dialogs.fileAnswers.push_back(target.filePath("nama lain.zip"));
  o.control<QToolButton>("Image1")->click();
  QCOMPARE(o.h.dialogs.texts(), QStringList{"Ekspor database berhasil"});
  // After the export the folder holds the user's files and the working file's name. The killed
  // temporary is gone and "nama lain.zip" was never made.
  QStringList left = QDir(target.path()).entryList(QDir::Files | QDir::Hidden);
  QStringList expected = users + QStringList{workingName};
  left.sort();
  expected.sort();
  QCOMPARE(left, expected);
  for (const QString& name : users) QCOMPARE(fixtures::readFile(target.filePath(name)), QByteArray("not ours"));
  QCOMPARE(o.h.dialogs.messages.back().title, QString("Informasi"));
  QVERIFY(!o.h.app().form19()->isVisible());
  QVERIFY(!QFile::exists(target.filePath("nama lain.zip")));
  QVERIFY(store::verifyArchive(target.filePath(workingName)));
  {
    Unpacked exported(target.filePath(workingName));
    QVERIFY(exported.ok);
    // Worked count: the compiled office's one conclusion plus the unsaved "Baru" = 2. The export
    // took the run's current database.
    QCOMPARE(exported.count("a = 'kesimpulan'"), 2);
  }

  // Into the program's own folder: the working file itself now holds the current database.
  o.h.dialogs.clear();
  o.h.dialogs.fileAnswers.push_back(o.h.programFile("x"));
  o.control<QToolButton>("Image1")->click();
  QCOMPARE(o.h.dialogs.texts(), QStringList{"Ekspor database berhasil"});
  {
    Unpacked working(o.archive);
    QVERIFY(working.ok);
    QCOMPARE(working.count("a = 'kesimpulan' and w = 'Baru'"), 1);
  }
  // The run goes on: the connection opens again on its next use.
  QCOMPARE(countInRun(o.h, "a = 'kesimpulan'"), 2);
  QVERIFY(!o.h.app().isTerminated());

  // The working file this run wrote is its own: "7" saves over it.
  store::Query(o.h.form1().ZConnection1, "insert into xy (a, w) values ('kesimpulan', 'Sesudah')").exec();
  o.h.dialogs.clear();
  o.h.control<QPushButton>("Button1")->click();  // "7"
  QVERIFY(o.h.app().isTerminated());
  Unpacked saved(o.archive);
  QVERIFY(saved.ok);
  QCOMPARE(saved.count("a = 'kesimpulan' and w = 'Sesudah'"), 1);
}

void TestSettingsWindow::settingsWindowStaysInFrontOfTheMainWindow_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("export") << "export";
  QTest::newRow("refused import") << "import";
}

// The settings window is shown over the main window, which stays visible: its messages stand
// over it, and it is still the active window when the user has read them.
void TestSettingsWindow::settingsWindowStaysInFrontOfTheMainWindow() {
  QFETCH(QString, kind);
  Office o(LevelId::Faculty);
  o.openSettings();
  // The settings window must be active first; otherwise the last check could pass without the
  // window ever having been active.
  QVERIFY(QTest::qWaitForWindowActive(&o.settings()));
  QTemporaryDir target;
  o.h.dialogs.clear();
  if (kind == "export") {
    o.h.dialogs.fileAnswers.push_back(target.filePath("x"));
    o.control<QToolButton>("Image1")->click();
  } else {
    fixtures::writeFile(target.filePath("rusak.ext1"), "no archive");
    o.h.dialogs.fileAnswers.push_back(target.filePath("rusak.ext1"));
    o.control<QToolButton>("Image4")->click();
  }
  QCOMPARE(int(o.h.dialogs.messages.size()), 1);
  // The message's owner window is the settings window, not the main window.
  QCOMPARE(o.h.dialogs.messages.back().over, &o.settings());
  QVERIFY(o.h.form1().isVisible());
  // QTRY_COMPARE keeps polling until the settings window is active again, or the wait times out.
  QTRY_COMPARE(QApplication::activeWindow(), &o.settings());
}

void TestSettingsWindow::passwordChangeThenRestart() {
  Office o(levels::current());
  o.openSettings();
  o.control<QLineEdit>("Edit1")->setText("RAHASIA");
  o.control<QLineEdit>("Edit2")->setText("BARU");
  o.control<QPushButton>("BitBtn1")->click();
  QCOMPARE(o.h.dialogs.texts().last(), QString("Password berhasil diubah"));
  QCOMPARE(o.h.dialogs.messages.back().title, QString("Informasi"));
  // All three password boxes are emptied after a change, so no password stays on screen.
  QVERIFY(o.control<QLineEdit>("Edit1")->text().isEmpty());
  QVERIFY(o.control<QLineEdit>("Edit2")->text().isEmpty());
  QVERIFY(o.control<QLineEdit>("Edit3")->text().isEmpty());
  // The compiled lower office's login is untouched.
  QCOMPARE(countInRun(o.h, "user = 'kantor-bawah'"), 1);

  o.h.control<QPushButton>("Button1")->click();
  QVERIFY(o.h.app().isTerminated());
  NextRun next(o.h, o.archive);
  QVERIFY(next.started);
  login(next.h, "admin", "RAHASIA");
  // The old password gets only the failed-login message, and the menu stays hidden.
  QCOMPARE(next.h.dialogs.texts(), QStringList{"Login gagal, silahkan coba lagi"});
  QVERIFY(!menuShown(next.h));
  login(next.h, "admin", "BARU");
  QVERIFY(menuShown(next.h));
  // The compiled lower office's password stays as it was.
  store::Query lower(next.h.form1().ZConnection1, "select passdb from xy where user = 'kantor-bawah'");
  lower.openFirst();
  QVERIFY(store::checkPassword(lower.first(0).toString(), "BAWAH").matches);
}

void TestSettingsWindow::wrongPasswordChangeChangesNothing() {
  Office o(LevelId::University);
  o.openSettings();
  // A wrong old password, an empty new one and an empty old one. Each must bring the same warning
  // and leave the password as it was.
  const std::pair<QString, QString> attempts[] = {{"SALAH", "BARU"}, {"RAHASIA", ""}, {"", "BARU"}};
  for (const auto& [oldTyped, newTyped] : attempts) {
    o.control<QLineEdit>("Edit1")->setText(oldTyped);
    o.control<QLineEdit>("Edit2")->setText(newTyped);
    o.control<QPushButton>("BitBtn1")->click();
    QCOMPARE(o.h.dialogs.texts().last(), QString("Cek kembali data yang anda masukkan"));
    QCOMPARE(o.h.dialogs.messages.back().title, QString("Peringatan"));
  }
  store::Query q(o.h.form1().ZConnection1, "select passdb from xy where user = 'admin'");
  q.openFirst();
  // After all three attempts the stored hash still matches "RAHASIA".
  QVERIFY(store::checkPassword(q.first(0).toString(), "RAHASIA").matches);
}

void TestSettingsWindow::newPasswordTakesNoMoreThanTheLoginBox_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("length");
  QTest::addColumn<bool>("stored");
  QTest::newRow("50 typed") << "typed" << 50 << true;
  QTest::newRow("51 typed: the last is not taken") << "typed" << 51 << true;
  QTest::newRow("60 pasted: cut to 50") << "pasted" << 60 << true;
  // A box without the 50 limit lets 51 characters through, and the change itself must refuse them.
  QTest::newRow("51 in a box that lost its limit: refused") << "unlimited" << 51 << false;
}

// The login's password box takes 50 characters: a longer new password could never be given at
// the login, and the office would be locked out. The user who types at the login what was typed
// here gets in.
void TestSettingsWindow::newPasswordTakesNoMoreThanTheLoginBox() {
  QFETCH(QString, how);
  QFETCH(int, length);
  QFETCH(bool, stored);
  Office o(LevelId::Faculty);
  o.openSettings();
  QString typed;
  // The letters a to z, repeated: 51 characters are "a".."z", "a".."y".
  for (int i = 0; i < length; ++i) typed += QChar('a' + i % 26);
  // What a box that takes 50 characters and shows capitals delivers: 60 pasted characters give
  // their first 50 in capitals.
  const QString delivered = typed.left(50).toUpper();

  QLineEdit* newPassword = o.control<QLineEdit>("Edit2");
  o.control<QLineEdit>("Edit1")->setText("RAHASIA");
  newPassword->setFocus();
  if (how == "typed") {
    QTest::keyClicks(newPassword, typed);
  } else if (how == "pasted") {
    QGuiApplication::clipboard()->setText(typed);
    newPassword->paste();
  } else {
    // 32767 is QLineEdit's default maximum, so the box takes all 51 characters.
    newPassword->setMaxLength(32767);
    // The text is put in already in capitals, so only its length differs from what the box would
    // deliver.
    newPassword->setText(typed.toUpper());
  }
  if (how != "unlimited") QCOMPARE(newPassword->text(), delivered);
  o.h.dialogs.clear();
  o.control<QPushButton>("BitBtn1")->click();
  if (stored) {
    QCOMPARE(o.h.dialogs.texts(), QStringList{"Password berhasil diubah"});
  } else {
    QCOMPARE(o.h.dialogs.texts(), QStringList{"Cek kembali data yang anda masukkan"});
    QCOMPARE(o.h.dialogs.messages.back().title, QString("Peringatan"));
  }

  o.h.control<QPushButton>("Button1")->click();  // "7"
  QVERIFY(o.h.app().isTerminated());
  NextRun next(o.h, o.archive);
  QVERIFY(next.started);
  // Typed into the login's box, as the user does.
  auto typeLogin = [&next](const QString& password) {
    next.h.control<QComboBox>("ComboBox2")->setEditText("admin");
    QLineEdit* box = next.h.control<QLineEdit>("Edit9");
    box->clear();
    QTest::keyClicks(box, password);
    next.h.form1().Button5Click();
  };
  // When stored, the old password must fail and the new one work. When refused, the 51 typed
  // characters, cut to 50 by the login box, must fail and "RAHASIA" still work.
  typeLogin(stored ? "RAHASIA" : typed);
  QCOMPARE(next.h.dialogs.texts(), QStringList{"Login gagal, silahkan coba lagi"});
  next.h.dialogs.clear();
  typeLogin(stored ? typed : "RAHASIA");
  QVERIFY2(menuShown(next.h), qPrintable(next.h.dialogs.texts().join('|')));
}

void TestSettingsWindow::institutionDataLoadsTheOfficesOwnRecord() {
  AppHarness h(LevelId::University);
  fixtures::OfficeDatabase db = h.newDatabase();
  // A compiled faculty with its own institution comes first in the table.
  db.add({{"a", text("IDENTITAS")}, {"user", text("fakultas")}, {"jpt", text("INSTITUT")},
          {"pt", text("KANTOR LAIN")}, {"logo", store::Value::blob(fixtures::jpeg(8, 8, Qt::red))}});
  db.add({{"a", text("IDEN")}, {"user", text("admin")}, {"passdb", text(store::hashPassword("RAHASIA"))},
          {"jpt", text("UNIVERSITAS")}, {"pt", text("KANTOR SENDIRI")}, {"u", text("BANDUNG")},
          {"logo", store::Value::blob(fixtures::jpeg())}});
  h.placeWorkingFile(db);
  QVERIFY(h.start());
  h.openDatabaseNow();
  login(h, "admin", "RAHASIA");
  h.control<QPushButton>("BitBtn10")->click();
  // The settings window's BitBtn2 closes that window and shows the identity panel filled from the
  // office's own record.
  h.app().form11()->findChild<QPushButton*>("BitBtn2")->click();
  QVERIFY(!h.app().form11()->isVisible());
  QVERIFY(h.form1().isVisible());
  QVERIFY(shown(h.control<QWidget>("sGroupBox1")));
  QVERIFY(!shown(h.control<QWidget>("menuArea")));
  QVERIFY(!shown(h.control<QWidget>("Panel3")));
  QCOMPARE(h.control<QLineEdit>("Edit1")->text(), QString("KANTOR SENDIRI"));
  QCOMPARE(h.control<QComboBox>("ComboBox1")->currentText(), QString("UNIVERSITAS"));
  QCOMPARE(h.control<QLineEdit>("Edit17")->text(), QString("BANDUNG"));
  QCOMPARE(h.control<QLineEdit>("Edit7")->text(), QString("ok"));
  // The main window takes this size for the identity panel.
  QCOMPARE(h.form1().size(), QSize(450, 420));
}

void TestSettingsWindow::manualPackingPacksThePickedFile() {
  Office o(LevelId::Faculty);
  // Before any pick: the run's database, with this run's changes, into the working folder's
  // "data" folder under the save dialog's designed name.
  store::Query(o.h.form1().ZConnection1, "insert into xy (a, w) values ('kesimpulan', 'Belum Disimpan')").exec();
  o.h.control<QPushButton>("Button9")->click();
  QCOMPARE(o.h.dialogs.texts(), QStringList{"Zip File Berhasil"});
  {
    Unpacked u(o.h.workingFile("data/ds.ext"));
    QVERIFY(u.ok);
    QCOMPARE(u.count("w = 'Belum Disimpan'"), 1);
  }
  // Packing leaves the run's database as it was, with both conclusions.
  QCOMPARE(countInRun(o.h, "a = 'kesimpulan'"), 2);
  o.h.dialogs.clear();

  QTemporaryDir out;
  // The picked file is packed at the save dialog's name with the level's extension.
  o.h.dialogs.fileAnswers.push_back(out.filePath("paket.dat"));
  o.h.control<QPushButton>("Button8")->click();
  // The pick is shown in Edit16 as it was chosen.
  QCOMPARE(o.h.control<QLineEdit>("Edit16")->text(), out.filePath("paket.dat"));
  // The pick names a database of its own.
  fixtures::OfficeDatabase other(out.filePath("paket.dat"));
  other.add({{"a", text("kesimpulan")}, {"w", text("Dari File")}});
  // The user's files beside the target, named like temporaries of older builds, stay.
  const QStringList users = {out.filePath("paket.ext.baru"), out.filePath("paket.ext.baru.abc123")};
  for (const QString& user : users) fixtures::writeFile(user, "milik pengguna");
  // Packing must not change the identity panel's Edit2.
  const QString identityHead = o.h.control<QLineEdit>("Edit2")->text();
  o.h.control<QPushButton>("Button9")->click();
  QCOMPARE(o.h.dialogs.texts(), QStringList{"Zip File Berhasil"});
  QCOMPARE(o.h.dialogs.messages.back().title, QString("Informasi"));
  // "paket.dat" is packed as "paket.ext": the save dialog's name with the level's extension in
  // place of its own.
  const QString packed = out.filePath("paket.ext");
  QVERIFY(store::verifyArchive(packed));
  for (const QString& user : users) QCOMPARE(fixtures::readFile(user), QByteArray("milik pengguna"));
  {
    Unpacked u(packed);
    QCOMPARE(u.count("w = 'Dari File'"), 1);
  }
  QCOMPARE(o.h.control<QLineEdit>("Edit2")->text(), identityHead);
  // Nothing is packed into the process's current folder under the bare name.
  QVERIFY(!QFile::exists(QDir::current().filePath("paket.ext")));

  // A file that is no database is not packed, and what lies at the target stays.
  const QByteArray before = fixtures::readFile(packed);
  o.h.control<QLineEdit>("Edit16")->setText(o.h.programFile("catatan.txt"));
  fixtures::writeFile(o.h.programFile("catatan.txt"), "bukan database");
  o.h.dialogs.clear();
  o.h.dialogs.confirmAnswers.push_back(true);
  o.h.control<QPushButton>("Button9")->click();
  // One confirmation is asked and answered yes, yet the packing fails and "paket.ext" keeps its
  // bytes.
  QCOMPARE(o.h.dialogs.confirmations.size(), 1);
  QCOMPARE(o.h.dialogs.texts(), QStringList{"Zip File gagal"});
  QCOMPARE(o.h.dialogs.messages.back().title, QString("Kesalahan"));
  QCOMPARE(fixtures::readFile(packed), before);
}

void TestSettingsWindow::manualPackingAsksBeforeReplacingAFile_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("another office's working file, not replaced") << "no";
  QTest::newRow("another office's working file, replaced") << "yes";
  QTest::newRow("the run's own working file, through a link") << "own";
}

// The university packs by hand under the faculty's working file extension: the name the save
// dialog last held may be a faculty office's working file, or lead to the run's own.
void TestSettingsWindow::manualPackingAsksBeforeReplacingAFile() {
  QFETCH(QString, kind);
  Office o(LevelId::University);
  QTemporaryDir faculty;
  const QString target = faculty.filePath("fakultas.ext1");
  if (kind == "own") {
    // A symbolic link under a faculty's name that leads to the run's own working file.
    QVERIFY(QFile::link(o.archive, target));
  } else {
    fixtures::OfficeDatabase theirs(faculty.filePath("fakultas.db"));
    theirs.addOfficeIdentity("IDENTITAS", "dekan", "X", "FAKULTAS LAIN");
    fixtures::pack(theirs.path(), target);
  }
  const QByteArray before = fixtures::readFile(target);
  const QByteArray ownBefore = fixtures::readFile(o.archive);
  const QStringList folderBefore = QDir(faculty.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  // "fakultas.dat" becomes the target "fakultas.ext1", the name already in the folder.
  o.h.form1().SaveDialog1FileName = faculty.filePath("fakultas.dat");
  o.h.dialogs.clear();
  // Only the "yes" row queues an answer. The "no" row expects the other office's file to stay.
  if (kind == "yes") o.h.dialogs.confirmAnswers.push_back(true);
  o.h.control<QPushButton>("Button9")->click();

  QCOMPARE(fixtures::readFile(o.archive), ownBefore);
  if (kind == "own") {
    // Through the link, no confirmation is asked. The packing is refused with an error containing
    // "tidak ditimpa", and the link is still a link.
    QVERIFY(o.h.dialogs.confirmations.isEmpty());
    QCOMPARE(int(o.h.dialogs.messages.size()), 1);
    QCOMPARE(o.h.dialogs.messages.back().title, QString("Kesalahan"));
    QVERIFY(o.h.dialogs.messages.back().text.contains("tidak ditimpa"));
    QVERIFY(QFileInfo(target).isSymLink());
  } else {
    QCOMPARE(o.h.dialogs.confirmations,
             QStringList{QString("File %1 sudah ada. Ganti file tersebut?").arg(QDir::toNativeSeparators(target))});
  }
  if (kind == "yes") {
    QCOMPARE(o.h.dialogs.texts(), QStringList{"Zip File Berhasil"});
    Unpacked u(target);
    QVERIFY(u.ok);
    // The replaced file now holds the run's database, with its one conclusion.
    QCOMPARE(u.count("a = 'kesimpulan'"), 1);
  } else {
    QVERIFY(!o.h.dialogs.texts().contains("Zip File Berhasil"));
    QCOMPARE(fixtures::readFile(target), before);
  }
  // The faculty folder lists the same entries as before: no temporary is left and no file was
  // added.
  QCOMPARE(QDir(faculty.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), folderBefore);
  // The run goes on with its database.
  QCOMPARE(countInRun(o.h, "a = 'kesimpulan'"), 1);
}

void TestSettingsWindow::buttonFourShowsTheMenuOrTheIdentityPanel() {
  Office o(LevelId::University);
  // The main window's BitBtn1 shows the identity panel first, so Button4 starts from it.
  o.h.control<QPushButton>("BitBtn1")->click();
  QVERIFY(shown(o.h.control<QWidget>("sGroupBox1")));
  o.h.control<QPushButton>("Button4")->click();
  QVERIFY(!shown(o.h.control<QWidget>("sGroupBox1")));
  QVERIFY(shown(o.h.control<QWidget>("UTAMA")));
  QVERIFY(shown(o.h.control<QWidget>("GroupBox2")));
  // The menu shows the office's logo.
  QVERIFY(!o.h.control<QLabel>("Image13")->pixmap().isNull());

  // Without the office's logo the identity panel stays.
  store::Query(o.h.form1().ZConnection1, "update xy set logo = null where user = 'admin'").exec();
  o.h.control<QPushButton>("Button4")->click();
  QVERIFY(shown(o.h.control<QWidget>("sGroupBox1")));
  QVERIFY(!shown(o.h.control<QWidget>("UTAMA")));
  QVERIFY(!shown(o.h.control<QWidget>("GroupBox2")));
}

// QTEST_MAIN makes a widget application, which the windows need.
QTEST_MAIN(TestSettingsWindow)
#include "test_settings_window.moc"
