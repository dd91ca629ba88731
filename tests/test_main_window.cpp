// A whole run of each program from its first user to save-and-exit, the login table as the
// main window applies it, the identity panel per level and a save-and-exit that fails.

#include <SQLiteCpp/Database.h>
#include <zip.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <filesystem>
#include <optional>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <csignal>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

#include "app/PROSES.h"
#include "app/UTAMA2.h"
#include "compile/kompilasi.h"
#include "editors/ASESOR.h"
#include "editors/identitas.h"
#include "reports/bidang_penelitian.h"
#include "reports/buku.h"
#include "reports/pendidikan.h"
#include "reports/publikasi.h"
#include "store/passwords.h"
#include "store/program_temporaries.h"
#include "store/query.h"
#include "store/save_exit.h"
#include "store/working_archive.h"
#include "support/app_harness.h"
#include "support/disks.h"
#include "support/levels.h"

using fixtures::text;
using store::LevelId;

namespace {

bool shown(QWidget* w) { return !w->isHidden(); }

void type(AppHarness& h, const char* edit, const QString& value) { h.control<QLineEdit>(edit)->setText(value); }

void login(AppHarness& h, const QString& name, const QString& password) {
  h.control<QComboBox>("ComboBox2")->setEditText(name);
  type(h, "Edit9", password);
  h.form1().Button5Click();
}

QStringList archiveEntries(const QString& archive) {
  int code = 0;
  zip_t* z = zip_open(archive.toLocal8Bit().constData(), ZIP_RDONLY, &code);
  QStringList names;
  for (zip_int64_t i = 0; z && i < zip_get_num_entries(z, 0); ++i) names << zip_get_name(z, zip_uint64_t(i), 0);
  if (z) zip_discard(z);
  return names;
}

// True when the user running the tests may still create files in `folder` (root, whom
// permissions do not bind).
bool stillWritable(const QString& folder) {
  QFile probe(QDir(folder).filePath("probe"));
  if (!probe.open(QIODevice::WriteOnly)) return false;
  probe.remove();
  return true;
}

// While this lives, no file this process writes grows beyond `bytes`: a write past that fails
// with "File too large", a cause the program has no words of its own for. `set` is false where
// the system refused the limit.
struct FileSizeLimit {
  bool set = false;
#ifndef Q_OS_WIN
  rlimit before{};
  void (*signalBefore)(int) = SIG_DFL;
  explicit FileSizeLimit(rlim_t bytes) {
    // The write then fails instead of ending the process.
    signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    if (::getrlimit(RLIMIT_FSIZE, &before) != 0) return;
    rlimit limit = before;
    limit.rlim_cur = bytes;
    set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    if (set) ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);
  }
#else
  explicit FileSizeLimit(qint64) {}
#endif
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};

// The database inside a working database file, unpacked for reading.
struct Unpacked {
  explicit Unpacked(const QString& archive) {
    QVERIFY(store::extractDatabase(archive, dir.filePath("ds.dat")));
    db = std::make_unique<SQLite::Database>(dir.filePath("ds.dat").toStdString());
  }
  QString text(const QString& sql) {
    store::Query q(*db, sql);
    q.openFirst();
    return q.first(0).toString();
  }
  QTemporaryDir dir;
  std::unique_ptr<SQLite::Database> db;
};

// An office database with its saved identity and a compiled lower office and lecturers.
fixtures::OfficeDatabase officeWithLowerLevels(AppHarness& h) {
  fixtures::OfficeDatabase db = h.newDatabase();
  db.add({{"a", text(h.level().identityType)}, {"user", text("admin")},
          {"passdb", text(store::hashPassword("RAHASIA"))}, {"jpt", text("UNIVERSITAS")},
          {"pt", text("UNIVERSITAS CAHAYA")}, {"fakultas", text("TEKNIK")}, {"a3", text("FAKULTAS")},
          {"u", text("BANDUNG")}, {"logo", store::Value::blob(fixtures::jpeg())}});
  db.add({{"a", text("IDENTITAS")}, {"user", text("fakultas-lain")}, {"passdb", text("FAK")},
          {"jpt", text("UNIVERSITAS")}});
  db.add({{"a", text("kesimpulan")}, {"w", text("Dosen Satu")}, {"pt", text("")}, {"fakultas", text("LAMA")}});
  db.add({{"a", text("wajibsimpulan")}, {"w", text("Dosen Dua")}, {"fakultas", text("LAMA")}});
  return db;
}

}  // namespace

class TestMainWindow : public QObject {
  Q_OBJECT
 private slots:
  void wholeRunFromFirstUserToExit_data() { levels::addRows(); }
  void wholeRunFromFirstUserToExit();
  void loginFailuresAndTheLowerOffice();
  void headerShowsTheLevelLine_data() { levels::addRows(); }
  void headerShowsTheLevelLine();
  void menuButtonsOpenTheirWindows();
  void identityPanelRefusals();
  void longStoredOfficeNameSurvivesAnUnchangedSave();
  void failedSaveAndExitKeepsEverything();
  void closingAnyWindowLeavesTheRunGoing();
  void databaseFailingItsCheckIsNotPacked_data();
  void databaseFailingItsCheckIsNotPacked();
  void workingFileChangedDuringTheRunIsNotOverwritten_data();
  void workingFileChangedDuringTheRunIsNotOverwritten();
  void workingDatabaseRemovedDuringTheRun_data();
  void workingDatabaseRemovedDuringTheRun();
  void saveAndExitFreesNothingWhileItsWindowsShow_data() { levels::addRows(); }
  void saveAndExitFreesNothingWhileItsWindowsShow();
  void failedSaveSaysItsCauseAndMayEndWithoutSaving_data();
  void failedSaveSaysItsCauseAndMayEndWithoutSaving();
  void constraintOfTheFileIsNotCalledALackOfRoom();
};

void TestMainWindow::wholeRunFromFirstUserToExit() {
  const LevelId level = levels::current();
  AppHarness h(level);
  const QString archive = h.placeWorkingFile(h.newDatabase());
  QVERIFY(h.start());
  h.openDatabaseNow();

  // First user.
  h.control<QComboBox>("ComboBox2")->setEditText("admin");
  type(h, "Edit9", "RAHASIA");
  h.control<QPushButton>("Button6")->click();
  QVERIFY(h.dialogs.saw("Data login berhasil disimpan"));
  QVERIFY(h.form1().Timer1->isActive());
  h.form1().Timer1Timer();
  QVERIFY(h.dialogs.saw("Silahkan input data lembaga"));
  QVERIFY(shown(h.control<QWidget>("sGroupBox1")));
  QCOMPARE(shown(h.control<QWidget>("ComboBox1")), level != LevelId::Coordinator);
  QCOMPARE(shown(h.control<QWidget>("Edit3")), level == LevelId::Faculty);

  // The identity with a logo picked from a file.
  const QString logo = h.programFile("logo-kampus.jpg");
  fixtures::writeFile(logo, fixtures::jpeg(40, 30));
  h.dialogs.fileAnswers.push_back(logo);
  h.control<QPushButton>("Button2")->click();
  QCOMPARE(h.control<QLineEdit>("Edit7")->text(), QString("logo-kampus.jpg"));
  if (level == LevelId::Faculty) {
    h.control<QComboBox>("ComboBox1")->setCurrentText("SEKOLAH TINGGI");
    h.form1().ComboBox1Select();
    QCOMPARE(h.control<QLabel>("Label11")->text(), QString("Nama Ketua"));
  }
  type(h, "Edit1", QString::fromUtf8("UNIVERSITAS CAHAYA"));
  type(h, "Edit2", QString::fromUtf8("Prof. José"));
  type(h, "Edit3", "TEKNIK");
  type(h, "Edit4", "Dr. Sari");
  type(h, "Edit17", "BANDUNG");
  type(h, "Edit18", "0011");
  type(h, "Edit19", "0022");
  h.control<QPushButton>("Button3")->click();
  QVERIFY2(h.dialogs.saw("Data berhasil tersimpan"), qPrintable(h.dialogs.texts().join('|')));
  QVERIFY(shown(h.control<QWidget>("menuArea")));
  QCOMPARE(h.control<QLabel>("Label8")->text(), QString("UNIVERSITAS CAHAYA"));
  QVERIFY(h.control<QLabel>("Label54")->text().startsWith("BANDUNG, "));

  // A lecturer's conclusion compiled meanwhile, to carry the exit stamp.
  {
    SQLite::Database db(h.workingFile("ds.dat").toStdString(), SQLite::OPEN_READWRITE);
    db.exec("insert into xy (a, w) values ('kesimpulan', 'Dosen Satu')");
  }
  // A pack by hand into the working folder that was cut short.
  fixtures::writeFile(h.workingFile("data/ds.ext.baru"), fixtures::randomBytes(10000));
  h.control<QPushButton>("Button1")->click();
  QVERIFY2(h.app().isTerminated(), qPrintable(h.dialogs.texts().join('|')));
  QCOMPARE(archiveEntries(archive), QStringList{"ds.dat"});
  QVERIFY(!QFile::exists(h.workingFile("ds.dat")));
  QVERIFY(!QFile::exists(h.workingFile("data/ds.ext.baru")));
  QVERIFY(!QFile::exists(h.workingFile("1.fr3")));
  QVERIFY(QDir(h.workingFile("data")).exists());
  {
    Unpacked saved(archive);
    QCOMPARE(saved.text("select rektor from xy where user = 'admin'"), QString::fromUtf8("Prof. José"));
    const QString stampColumn = h.level().exitStampColumn;
    if (!stampColumn.isEmpty())
      QCOMPARE(saved.text(QString("select %1 from xy where a = 'kesimpulan'").arg(stampColumn)),
               stampColumn == "pt" ? QString("UNIVERSITAS CAHAYA") : QString("TEKNIK"));
    QVERIFY(store::isPasswordHash(saved.text("select passdb from xy where user = 'admin'")));
  }

  // A second start logs in with the same password.
  AppHarness again(level, h.workingFolder());
  QFile::copy(archive, again.programFile(QFileInfo(archive).fileName()));
  QVERIFY(again.start());
  again.openDatabaseNow();
  QCOMPARE(again.control<QComboBox>("ComboBox2")->currentText(), QString("admin"));
  login(again, "admin", "RAHASIA");
  QVERIFY(shown(again.control<QWidget>("menuArea")));
  QVERIFY(again.control<QPushButton>("BitBtn3")->isEnabled());
}

void TestMainWindow::loginFailuresAndTheLowerOffice() {
  AppHarness h(LevelId::University);
  h.placeWorkingFile(officeWithLowerLevels(h));
  QVERIFY(h.start());
  h.openDatabaseNow();

  login(h, "admin", "SALAH");
  QCOMPARE(h.dialogs.texts(), QStringList{"Login gagal, silahkan coba lagi"});
  QCOMPARE(h.dialogs.messages.back().title, QString("Information"));
  QVERIFY(shown(h.control<QWidget>("Panel3")));

  // A faculty compiled into the university's database logs in, with only "7" usable.
  login(h, "fakultas-lain", "FAK");
  QVERIFY(shown(h.control<QWidget>("menuArea")));
  for (const char* button : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn6", "BitBtn7"})
    QVERIFY(!h.control<QPushButton>(button)->isEnabled());
  QVERIFY(h.control<QPushButton>("Button1")->isEnabled());
}

void TestMainWindow::headerShowsTheLevelLine() {
  AppHarness h(levels::current());
  h.placeWorkingFile(officeWithLowerLevels(h));
  QVERIFY(h.start());
  h.openDatabaseNow();
  login(h, "admin", "RAHASIA");
  QCOMPARE(h.control<QLabel>("Label8")->text(), QString("UNIVERSITAS CAHAYA"));
  QCOMPARE(h.control<QLabel>("Label7")->text(), QString("TINGKAT FAKULTAS TEKNIK"));
  const bool faculty = h.level().id == LevelId::Faculty;
  QCOMPARE(shown(h.control<QLabel>("Label7")), faculty);
  QCOMPARE(shown(h.control<QLabel>("Label55")), !faculty);
  QCOMPARE(h.control<QLabel>("Label50")->text(), QString("TEKNIK"));
  QVERIFY(h.control<QLabel>("Label54")->text().startsWith("BANDUNG, "));
  QVERIFY(!h.control<QLabel>("Image13")->pixmap().isNull());
}

void TestMainWindow::menuButtonsOpenTheirWindows() {
  AppHarness h(LevelId::University);
  h.placeWorkingFile(officeWithLowerLevels(h));
  QVERIFY(h.start());
  h.openDatabaseNow();
  login(h, "admin", "RAHASIA");
  const std::pair<const char*, QWidget*> buttons[] = {
      {"BitBtn2", h.app().form21()}, {"BitBtn3", h.app().form13()}, {"BitBtn4", h.app().form15()},
      {"BitBtn6", h.app().form3()},  {"BitBtn7", h.app().form5()}};
  for (const auto& [button, window] : buttons) {
    h.control<QPushButton>(button)->click();
    QVERIFY2(window->isVisible(), button);
    QVERIFY(!h.form1().isVisible());
    window->hide();
    h.form1().show();
  }
  // "1" opens the identity panel loaded with the saved record.
  h.control<QPushButton>("BitBtn1")->click();
  QVERIFY(shown(h.control<QWidget>("sGroupBox1")));
  QCOMPARE(h.control<QLineEdit>("Edit1")->text(), QString("UNIVERSITAS CAHAYA"));
  QCOMPARE(h.control<QLineEdit>("Edit7")->text(), QString("ok"));
}

void TestMainWindow::identityPanelRefusals() {
  AppHarness h(LevelId::Faculty);
  fixtures::OfficeDatabase db = h.newDatabase();
  db.add({{"a", text("IDENTITAS")}, {"user", text("admin")}, {"passdb", text(store::hashPassword("A"))}});
  h.placeWorkingFile(db);
  QVERIFY(h.start());
  h.openDatabaseNow();
  login(h, "admin", "A");  // identity not entered yet: the panel opens
  QVERIFY(h.dialogs.saw("Silahkan input data lembaga"));
  QVERIFY(shown(h.control<QWidget>("sGroupBox1")));

  // Without a logo ever loaded or picked the save fails first, as at the other levels, even with
  // fields missing.
  type(h, "Edit1", "UNIVERSITAS CAHAYA");
  h.control<QPushButton>("Button3")->click();
  QCOMPARE(h.dialogs.texts().last(), QString("Penyimpanan gagal, silahkan coba lagi"));

  // Every field but the logo: the save fails and nothing is written.
  for (const char* e : {"Edit2", "Edit3", "Edit4", "Edit17", "Edit18", "Edit19"}) type(h, e, "X");
  type(h, "Edit7", "ok");
  h.control<QPushButton>("Button3")->click();
  QCOMPARE(h.dialogs.texts().last(), QString("Penyimpanan gagal, silahkan coba lagi"));

  // With a logo picked, a missing field is refused before anything is written.
  const QString logo = h.programFile("logo.jpg");
  fixtures::writeFile(logo, fixtures::jpeg());
  h.dialogs.fileAnswers.push_back(logo);
  h.control<QPushButton>("Button2")->click();
  type(h, "Edit19", "");
  h.control<QPushButton>("Button3")->click();
  QCOMPARE(h.dialogs.texts().last(), QString("Silahkan lengkapi semua data"));
  QVERIFY(shown(h.control<QWidget>("sGroupBox1")));
  SQLite::Database raw(h.workingFile("ds.dat").toStdString());
  store::Query q(raw, "select count(*) from xy where jpt is not null");
  q.open();
  QCOMPARE(q.first(0).toString(), QString("0"));

  // A typed type that is no item falls back to UNIVERSITAS when the box is left.
  h.control<QComboBox>("ComboBox1")->setEditText("AKADEMI");
  h.form1().ComboBox1Exit();
  QCOMPARE(h.control<QComboBox>("ComboBox1")->currentText(), QString("UNIVERSITAS"));
}

void TestMainWindow::longStoredOfficeNameSurvivesAnUnchangedSave() {
  AppHarness h(LevelId::Faculty);
  fixtures::OfficeDatabase db = officeWithLowerLevels(h);
  const QString longName = QString("UNIVERSITAS ") + QString(48, QChar('X'));  // 60 characters
  {
    SQLite::Database raw(db.path().toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Statement update(raw, "update xy set pt = ? where user = 'admin'");
    update.bind(1, longName.toStdString());
    update.exec();
  }
  h.placeWorkingFile(db);
  QVERIFY(h.start());
  h.openDatabaseNow();
  login(h, "admin", "RAHASIA");
  h.control<QPushButton>("BitBtn1")->click();
  QLineEdit* name = h.control<QLineEdit>("Edit1");
  QCOMPARE(name->text(), longName);

  // Typing at the end of a name already past the limit adds nothing.
  name->end(false);
  QTest::keyClicks(name, "YZ");
  QCOMPARE(name->text(), longName);

  for (const char* e : {"Edit2", "Edit4", "Edit18", "Edit19"}) type(h, e, "X");
  h.control<QPushButton>("Button3")->click();
  QVERIFY2(h.dialogs.saw("Data berhasil tersimpan"), qPrintable(h.dialogs.texts().join('|')));
  SQLite::Database raw(h.workingFile("ds.dat").toStdString());
  store::Query q(raw, "select pt from xy where user = 'admin'");
  q.open();
  QCOMPARE(q.first(0).toString(), longName);
}

void TestMainWindow::failedSaveAndExitKeepsEverything() {
  AppHarness h(LevelId::Faculty);
  const QString archive = h.placeWorkingFile(officeWithLowerLevels(h));
  const QByteArray before = fixtures::readFile(archive);
  QVERIFY(h.start());
  h.openDatabaseNow();
  login(h, "admin", "RAHASIA");

  // Something in the way of the new archive beside the old one, which the program cannot remove.
  std::optional<UnremovableFolder> inTheWay;
  inTheWay.emplace(store::programTemporary(archive, store::ProgramTemporary::NewArchive));
  if (!inTheWay->made) QSKIP("this system lets the test make no folder that cannot be removed");
  h.control<QPushButton>("Button1")->click();
  QCOMPARE(h.dialogs.texts().last().section('\n', 0, 0), QString("penyimpanan gagal, silahkan ulangi"));
  QCOMPARE(h.dialogs.messages.back().title, QString("Kesalahan"));
  QVERIFY(!h.app().isTerminated());
  QVERIFY(!h.app().form19()->isVisible());
  QCOMPARE(fixtures::readFile(archive), before);
  QVERIFY(QFile::exists(h.workingFile("ds.dat")));
  QVERIFY(QFile::exists(h.workingFile("1.fr3")));

  // Once the way is clear, "7" again saves and ends the run.
  inTheWay.reset();
  h.control<QPushButton>("Button1")->click();
  QVERIFY(h.app().isTerminated());
  Unpacked saved(archive);
  QCOMPARE(saved.text("select count(*) from xy where a = 'kesimpulan' and fakultas = 'TEKNIK'"), QString("1"));
}

void TestMainWindow::closingAnyWindowLeavesTheRunGoing() {
  AppHarness h(LevelId::University);
  h.placeWorkingFile(officeWithLowerLevels(h));
  QVERIFY(h.start());
  h.openDatabaseNow();
  login(h, "admin", "RAHASIA");
  QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
  app::Application& a = h.app();

  // The main window's close is refused: nothing happens.
  QVERIFY(!h.form1().close());
  QVERIFY(h.form1().isVisible());
  QVERIFY(shown(h.control<QWidget>("menuArea")));

  // Every other window, shown in place of the main window as its opener shows it, goes back:
  // to the main window, the assessor picker to the identity form that opens it.
  for (QWidget* window : a.windows()) {
    if (window == &h.form1() || window == a.form19()) continue;
    const QByteArray name = window->objectName().toUtf8();
    QWidget* back = window == a.form10() ? static_cast<QWidget*>(a.form2()) : &h.form1();
    window->show();
    h.form1().hide();
    window->close();
    QVERIFY2(!a.isTerminated(), name);
    QVERIFY2(back->isVisible(), name);
    QVERIFY2(!window->isVisible(), name);
    back->hide();
    h.form1().show();
  }
  QCOMPARE(int(a.windows().size()), 21);

  // The progress window stays while a save runs.
  a.form19()->show();
  QVERIFY(!a.form19()->close());
  QVERIFY(a.form19()->isVisible());
  a.form19()->hide();

  // The run goes on: "7" still saves and ends it.
  h.control<QPushButton>("Button1")->click();
  QVERIFY(a.isTerminated());
}

void TestMainWindow::databaseFailingItsCheckIsNotPacked_data() {
  QTest::addColumn<int>("level");
  QTest::newRow("koordinator, packed as it is") << int(LevelId::Coordinator);
  QTest::newRow("universitas, stamped in a copy") << int(LevelId::University);
}

void TestMainWindow::databaseFailingItsCheckIsNotPacked() {
  QFETCH(int, level);
  AppHarness h{LevelId(level)};
  fixtures::OfficeDatabase db = officeWithLowerLevels(h);
  for (int i = 0; i < 300; ++i)
    db.add({{"a", text("kesimpulan")}, {"w", text(QString("Dosen %1").arg(i))}, {"b", text(QString(500, 'x'))}});
  const QString archive = h.placeWorkingFile(db);
  const QByteArray before = fixtures::readFile(archive);
  QVERIFY(h.start());
  h.openDatabaseNow();
  h.control<QComboBox>("ComboBox2")->setEditText("admin");
  type(h, "Edit9", "RAHASIA");
  h.form1().Button5Click();
  QVERIFY(shown(h.control<QWidget>("menuArea")));

  // A page in the middle of the run's database is damaged (a failing disk, a stray write).
  const qint64 pageSize = 4096;
  QFile database(h.workingFile("ds.dat"));
  QVERIFY(database.open(QIODevice::ReadWrite));
  const qint64 pages = database.size() / pageSize;
  QVERIFY(pages > 10);
  QVERIFY(database.seek(pages / 2 * pageSize));
  database.write(QByteArray(int(pageSize), '\x55'));
  database.close();
  const QByteArray damaged = fixtures::readFile(h.workingFile("ds.dat"));

  h.control<QPushButton>("Button1")->click();
  QVERIFY(!h.app().isTerminated());
  QCOMPARE(h.dialogs.texts().value(h.dialogs.texts().size() - 1).section('\n', 0, 1),
           QString("penyimpanan gagal, silahkan ulangi\nFile database kerja rusak atau tidak sesuai untuk program ini."));
  QCOMPARE(fixtures::readFile(archive), before);
  QCOMPARE(fixtures::readFile(h.workingFile("ds.dat")), damaged);
  QVERIFY(QDir(h.programFolder()).entryList(store::programTemporaryPatterns(), QDir::Files | QDir::Hidden).isEmpty());
  QVERIFY(!QFile::exists(h.workingFile("data/ds.dat")));
}

void TestMainWindow::workingDatabaseRemovedDuringTheRun_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<bool>("loggedIn");
  for (LevelId level : {LevelId::Coordinator, LevelId::University, LevelId::Faculty}) {
    const QString name = store::level(level).name;
    QTest::newRow(qPrintable(name + ", before the login")) << int(level) << false;
    QTest::newRow(qPrintable(name + ", after the login")) << int(level) << true;
  }
}

// The run's database "ds.dat" removed from the working folder while the program runs: the login
// says in Indonesian what failed and what to do, and "7" never replaces the office's working
// file with anything; it stays byte-identical, and "Keluar" or a new start remain.
void TestMainWindow::workingDatabaseRemovedDuringTheRun() {
  QFETCH(int, level);
  QFETCH(bool, loggedIn);
  AppHarness h{LevelId(level)};
  const QString archive = h.placeWorkingFile(officeWithLowerLevels(h));
  const QByteArray before = fixtures::readFile(archive);
  QVERIFY(h.start());
  h.openDatabaseNow();
  if (loggedIn) {
    login(h, "admin", "RAHASIA");
    QVERIFY(shown(h.control<QWidget>("menuArea")));
  }
  QVERIFY(QFile::remove(h.workingFile("ds.dat")));

  if (!loggedIn) {
    login(h, "admin", "RAHASIA");
    QCOMPARE(h.dialogs.messages.size(), size_t(1));
    QCOMPARE(h.dialogs.messages[0].title, QString("Kesalahan"));
    const QString text = h.dialogs.texts()[0];
    QCOMPARE(text.section('\n', 0, 0),
             QString("Login tidak dapat diperiksa. File database kerja tidak ditemukan. Tekan \"Keluar\", lalu "
                     "jalankan program lagi."));
    // SQLite's own words only on the detail line.
    QVERIFY2(text.section('\n', 1).startsWith("Keterangan: "), qPrintable(text));
    QCOMPARE(text.count('\n'), 1);
    QVERIFY(!shown(h.control<QWidget>("menuArea")));
    QVERIFY(shown(h.control<QPushButton>("Button10")));
  }

  h.dialogs.clear();
  for (int press = 0; press < 2; ++press) {
    h.form1().Button1Click();
    QCOMPARE(h.dialogs.texts().last().section('\n', 0, 1),
             QString("penyimpanan gagal, silahkan ulangi\nDatabase kerja %1 tidak ditemukan: file itu dihapus di luar "
                     "program selama program berjalan.")
                 .arg(QDir::toNativeSeparators(h.workingFile("ds.dat"))));
    QCOMPARE(h.dialogs.messages.back().title, QString("Kesalahan"));
    QVERIFY(!h.app().isTerminated());
    QCOMPARE(fixtures::readFile(archive), before);
    QVERIFY(!QFile::exists(h.workingFile("ds.dat")));
    QVERIFY(QDir(h.programFolder()).entryList(store::programTemporaryPatterns(), QDir::AllEntries | QDir::Hidden)
                .isEmpty());
  }
  QCOMPARE(h.dialogs.messages.size(), size_t(2));
  Unpacked kept(archive);
  QCOMPARE(kept.text("select count(*) from xy where a = 'kesimpulan'"), QString("1"));
}

void TestMainWindow::workingFileChangedDuringTheRunIsNotOverwritten_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<bool>("saved");
  QTest::newRow("written by another program") << "written" << false;
  // As `cp -p kantor.ext1 x && mv x kantor.ext1` does, and as FAT, exFAT and some shares show a
  // file whose entry they read again: only its identity (the inode number) is new.
  QTest::newRow("replaced by a copy of the same bytes, size and time") << "replaced" << true;
  // Size and time kept (`touch -r`): what it holds tells.
  QTest::newRow("replaced by a copy with a byte of its database changed") << "replaced:database" << false;
  QTest::newRow("replaced by a copy with a byte of the entry's header changed") << "replaced:header" << false;
  QTest::newRow("replaced by a copy with a byte of the archive's directory changed") << "replaced:directory"
                                                                                       << false;
  QTest::newRow("grown by a byte, its time kept") << "grown" << false;
  QTest::newRow("touched") << "touched" << false;
  QTest::newRow("removed: nothing to overwrite") << "removed" << true;
  // Written into the same file, its size and time put back (`touch -r`).
  QTest::newRow("written in place, a byte of its database changed") << "in place:database" << false;
  QTest::newRow("written in place, a byte of the archive's end record changed") << "in place:end record" << false;
  QTest::newRow("written in place, another office's file of the same size") << "in place:other office" << false;
}

void TestMainWindow::workingFileChangedDuringTheRunIsNotOverwritten() {
  QFETCH(QString, change);
  QFETCH(bool, saved);
  AppHarness h(LevelId::Faculty);
  const QString archive = h.placeWorkingFile(officeWithLowerLevels(h));
  QVERIFY(h.start());
  h.openDatabaseNow();
  login(h, "admin", "RAHASIA");

  // Meanwhile, another program (or a person) changes the working file.
  namespace fs = std::filesystem;
  const fs::path file = QFile::encodeName(archive).toStdString();
  if (change == "written") {
    fixtures::OfficeDatabase other = h.newDatabase("other.db");
    other.addOfficeIdentity("IDENTITAS", "lain", "B");
    fixtures::pack(other.path(), archive);
  } else if (change.startsWith("replaced")) {
    // A copy, one byte of it changed where the change says: in the middle of the entry's
    // bytes, in the entry's local header (its time), in the end record of the directory.
    QByteArray bytes = fixtures::readFile(archive);
    const QString where = change.section(':', 1);
    const qsizetype at = where == "database" ? bytes.size() / 2 : where == "header" ? 10 : bytes.size() - 10;
    if (!where.isEmpty()) bytes[at] = char(bytes[at] ^ 0x5A);
    const fs::path copy = file.string() + ".copy";
    fixtures::writeFile(QString::fromStdString(copy.string()), bytes);
    fs::last_write_time(copy, fs::last_write_time(file));
    fs::rename(copy, file);
  } else if (change == "grown") {
    const auto time = fs::last_write_time(file);
    fixtures::writeFile(archive, fixtures::readFile(archive) + '\0');
    fs::last_write_time(file, time);
  } else if (change == "touched") {
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
  } else if (change.startsWith("in place")) {
    QByteArray bytes = fixtures::readFile(archive);
    const qsizetype size = bytes.size();
    const QString what = change.section(':', 1);
    if (what == "other office") {
      fixtures::OfficeDatabase other = h.newDatabase("other.db");
      other.addOfficeIdentity("IDENTITAS", "lain", "B");
      const QString packed = QFileInfo(other.path()).absolutePath() + "/other.zip";
      fixtures::pack(other.path(), packed);
      // Made as long as the working file by a comment.
      const qsizetype shortBy = size - QFileInfo(packed).size();
      QVERIFY2(shortBy >= 0 && shortBy <= 0xFFFF, qPrintable(QString::number(shortBy)));
      fixtures::setArchiveComment(packed, QByteArray(shortBy, ' '));
      bytes = fixtures::readFile(packed);
    } else {
      const qsizetype at = what == "database" ? size / 2 : size - 10;
      bytes[at] = char(bytes[at] ^ 0x5A);
    }
    QCOMPARE(bytes.size(), size);
    const auto time = fs::last_write_time(file);
    fixtures::letTheFileClockPass(archive);
    QFile inPlace(archive);
    QVERIFY(inPlace.open(QIODevice::ReadWrite) && inPlace.write(bytes) == size);
    inPlace.close();
    fs::last_write_time(file, time);
  } else {
    fs::remove(file);
  }
  const QByteArray theirs = fixtures::readFile(archive);

  h.control<QPushButton>("Button1")->click();
  QCOMPARE(h.app().isTerminated(), saved);
  if (saved) {
    Unpacked packed(archive);
    QCOMPARE(packed.text("select count(*) from xy where a = 'kesimpulan'"), QString("1"));
    return;
  }
  QCOMPARE(int(h.dialogs.messages.size()), 1);
  QCOMPARE(h.dialogs.messages.back().title, QString("Kesalahan"));
  QVERIFY(h.dialogs.messages.back().text.contains("telah diubah"));
  QVERIFY(h.dialogs.messages.back().text.contains("kantor.ext1"));
  QCOMPARE(fixtures::readFile(archive), theirs);
  QVERIFY(QFile::exists(h.workingFile("ds.dat")));
  QVERIFY(!h.app().form19()->isVisible());
  QVERIFY(shown(h.control<QWidget>("menuArea")));
}

// Freeing the blocks of the run's database and of the replaced working file takes seconds for an
// office of gigabytes: by then the new working file is in place and every window is gone. What
// is freed afterwards is gone when the run ends.
void TestMainWindow::saveAndExitFreesNothingWhileItsWindowsShow() {
  AppHarness h(levels::current());
  const QString archive = h.placeWorkingFile(officeWithLowerLevels(h));
  const QByteArray old = fixtures::readFile(archive);
  QVERIFY(h.start());
  h.openDatabaseNow();
  login(h, "admin", "RAHASIA");
  const QString aside = store::replacedWorkingFile(archive);

  struct Seen {
    bool called = false;
    QStringList shownWindows;
    bool databaseThere = false;
    QByteArray asideBytes;
    QString savedStamp;
  } seen;
  const QString stampColumn = h.level().exitStampColumn.isEmpty() ? QString("a") : h.level().exitStampColumn;
  QObject::connect(&h.app(), &app::Application::windowsClosed, [&] {
    seen.called = true;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) seen.shownWindows << w->objectName();
    seen.databaseThere = QFile::exists(h.workingFile("ds.dat"));
    seen.asideBytes = fixtures::readFile(aside);
    Unpacked saved(archive);
    seen.savedStamp = saved.text(QString("select %1 from xy where a = 'kesimpulan'").arg(stampColumn));
  });
  h.control<QPushButton>("Button1")->click();
  QVERIFY(h.app().isTerminated());

  QVERIFY(seen.called);
  QVERIFY2(seen.shownWindows.isEmpty(), qPrintable(seen.shownWindows.join(',')));
  QVERIFY(seen.databaseThere);
  QCOMPARE(seen.asideBytes, old);
  QCOMPARE(seen.savedStamp, h.level().exitStampColumn == "pt"         ? QString("UNIVERSITAS CAHAYA")
                            : h.level().exitStampColumn == "fakultas" ? QString("TEKNIK")
                                                                      : QString("kesimpulan"));
  for (const QString& gone : {aside, h.workingFile("ds.dat"), h.workingFile("data/ds.dat"), h.workingFile("1.fr3")})
    QVERIFY2(!QFile::exists(gone), qPrintable(gone));
  QVERIFY(QFile::exists(archive));
}

QTEST_MAIN(TestMainWindow)
void TestMainWindow::failedSaveSaysItsCauseAndMayEndWithoutSaving_data() {
  QTest::addColumn<QString>("cause");
  QTest::addColumn<QString>("detail");  // {file} the working file, {folder} its folder, {db} the run's database
  QTest::newRow("the run's database removed")
      << "removed" << "Database kerja {db} tidak ditemukan: file itu dihapus di luar program selama program berjalan.";
  QTest::newRow("the working file made read-only")
      << "readonly"
      << "File database {file} hanya dapat dibaca dan tidak diganti. Hapus sifat hanya-baca file itu, lalu "
         "coba lagi.";
  QTest::newRow("the program folder closed to writing")
      << "folder"
      << "Program tidak berhak membaca atau menulis folder program {folder}. Berikan hak baca dan tulis atas file dan "
         "foldernya, lalu coba lagi.";
  QTest::newRow("the working file changed outside the program")
      << "changed"
      << "File database {file} telah diubah di luar program ini sejak program dimulai. Data tidak disimpan agar "
         "perubahan itu tidak tertimpa.";
  QTest::newRow("the program folder's disk full")
      << "full" << "Ruang kosong pada disk yang memuat {folder} tidak cukup: diperlukan sekitar {mb} KB. Kosongkan "
                   "ruang pada disk itu, lalu coba lagi.";
  QTest::newRow("a link at the journal of the run's database")
      << "journal" << "Jurnal database kerja {db}-journal tidak dapat dibuka: yang ada di sana bukan file, melainkan "
                      "tautan atau folder. Hapus atau pindahkan {db}-journal, lalu coba lagi.";
  QTest::newRow("a cause the system does not name") << "other" << "Keterangan: copying {db} failed: File too large";
}

// A "7" that fails says "penyimpanan gagal, silahkan ulangi", the cause on the next line, and asks
// whether to end without saving: No (the default) stays in the menu, Yes ends the run with the
// working file as it was.
void TestMainWindow::failedSaveSaysItsCauseAndMayEndWithoutSaving() {
  QFETCH(QString, cause);
  QFETCH(QString, detail);
  SmallDisk disk;
  if (cause == "full" && !disk.mounted) QSKIP("this system lets the test make no small disk");
  AppHarness h(LevelId::Faculty, QString(), cause == "full" ? disk.dir.path() : QString());
  std::optional<FileSizeLimit> limit;
  const QString archive = h.placeWorkingFile(officeWithLowerLevels(h));
  QVERIFY(h.start());
  h.openDatabaseNow();
  login(h, "admin", "RAHASIA");
  QVERIFY(shown(h.control<QWidget>("menuArea")));

  if (cause == "removed") {
    QVERIFY(QFile::remove(h.workingFile("ds.dat")));
  } else if (cause == "readonly") {
    QVERIFY(QFile::setPermissions(archive, QFile::ReadOwner | QFile::ReadGroup));
  } else if (cause == "folder") {
    QVERIFY(QFile::setPermissions(h.programFolder(), QFile::ReadOwner | QFile::ExeOwner));
    if (stillWritable(h.programFolder())) {
      QFile::setPermissions(h.programFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      QSKIP("permissions do not bind this user (root)");
    }
  } else if (cause == "changed") {
    fixtures::writeFile(archive, "the office's own new file");
  } else if (cause == "full") {
    disk.fill();
  } else if (cause == "journal") {
    fixtures::writeFile(h.workingFile("jurnal-lain"), "a file of the user's");
    QVERIFY(QFile::link(h.workingFile("jurnal-lain"), h.workingFile("ds.dat-journal")));
  } else {
    limit.emplace(0);
    if (!limit->set) QSKIP("this system refuses the test a limit on the size of files");
  }
  const QByteArray before = fixtures::readFile(archive);
  const QString expected =
      QString(detail)
          .replace("{file}", QDir::toNativeSeparators(archive))
          .replace("{folder}", QDir::toNativeSeparators(h.programFolder()))
          .replace("{db}", QDir::toNativeSeparators(h.workingFile("ds.dat")));
  const QString question = QString("Akhiri program tanpa menyimpan? Perubahan sejak login tidak ada dalam file database "
                                   "%1; file itu tetap seperti semula.")
                               .arg(QDir::toNativeSeparators(archive));

  // No, the default: the run goes on in the menu.
  h.dialogs.clear();
  h.control<QPushButton>("Button1")->click();
  QCOMPARE(h.dialogs.messages.size(), size_t(1));
  QCOMPARE(h.dialogs.messages[0].title, QString("Kesalahan"));
  const QStringList lines = h.dialogs.texts()[0].split('\n');
  QCOMPARE(lines.size(), 3);
  QCOMPARE(lines[0], QString("penyimpanan gagal, silahkan ulangi"));
  if (cause == "full") {
    const QString prefix = expected.section("{mb}", 0, 0), suffix = expected.section("{mb}", 1);
    QVERIFY2(lines[1].startsWith(prefix) && lines[1].endsWith(suffix), qPrintable(lines[1]));
    QVERIFY2(lines[1].mid(prefix.size()).chopped(suffix.size()).toLongLong() > 0, qPrintable(lines[1]));
  } else {
    QCOMPARE(lines[1], expected);
  }
  QCOMPARE(lines[2], question);
  QVERIFY(!h.app().isTerminated());
  QVERIFY(shown(h.control<QWidget>("menuArea")));
  QCOMPARE(fixtures::readFile(archive), before);

  // Yes: the run ends without saving, the working file as it was.
  h.dialogs.confirmAnswers.push_back(true);
  h.control<QPushButton>("Button1")->click();
  QVERIFY(h.app().isTerminated());
  QCOMPARE(fixtures::readFile(archive), before);
  QFile::setPermissions(h.programFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A CHECK constraint of the office's own table that refuses the login's write is the file's, not
// the disk's: the lead says the file does not suit the program, and says nothing of room.
void TestMainWindow::constraintOfTheFileIsNotCalledALackOfRoom() {
  AppHarness h(LevelId::Faculty);
  fixtures::OfficeDatabase db = officeWithLowerLevels(h);
  {
    SQLite::Database raw(db.path().toStdString(), SQLite::OPEN_READWRITE);
    raw.exec("pragma writable_schema = on");
    raw.exec("update sqlite_master set sql = substr(sql, 1, length(sql) - 1) || ', check (b is null or length(b) < 3))' "
             "where type = 'table' and name = 'xy'");
  }
  const QString archive = h.placeWorkingFile(db);
  const QByteArray before = fixtures::readFile(archive);
  QVERIFY(h.start());
  h.openDatabaseNow();
  login(h, "admin", "RAHASIA");
  QCOMPARE(h.dialogs.messages.size(), size_t(1));
  const QString text = h.dialogs.texts()[0];
  QCOMPARE(text.section('\n', 0, 0),
           QString("Login tidak dapat diperiksa. File database kerja rusak atau tidak sesuai untuk program ini."));
  QVERIFY2(text.section('\n', 1).startsWith("Keterangan: CHECK constraint failed"), qPrintable(text));
  QCOMPARE(fixtures::readFile(archive), before);
}

#include "test_main_window.moc"
