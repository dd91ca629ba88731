// Start-up of the three programs: the working folder, the working database file and the
// states the login panel is left in; the idle exit and "Keluar".

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtTest>
#include <map>

#include <SQLiteCpp/Database.h>

#include "app/PROSES.h"
#include "app/UTAMA2.h"
#include "store/durable_file.h"
#include "store/program_temporaries.h"
#include "store/replace_check.h"
#include "store/run_lock.h"
#include "store/save_exit.h"
#include "store/working_archive.h"
#include "store/xy_table.h"
#include "support/app_harness.h"
#include "support/levels.h"

using store::LevelId;

namespace {

bool shown(QWidget* w) { return !w->isHidden(); }

const int kIdleExitMs = 15000;

// The progress window shows that the database is prepared.
bool showsPreparation(AppHarness& h) {
  auto* label = h.app().form19()->findChild<QLabel*>("Label1");
  return h.app().form19()->isVisible() && label && label->text() == "Menyiapkan database, harap tunggu...";
}

// Places an office with one login "admin" beside the program.
QString placeOfficeWithLogin(AppHarness& h) {
  fixtures::OfficeDatabase db = h.newDatabase();
  db.addOfficeIdentity(h.level().identityType, "admin", "RAHASIA");
  return h.placeWorkingFile(db);
}

// The start's one message is "Database tidak dapat dimuat" and, for a working file refused for
// what it holds, the sentence saying so; empty when it is, else what was said.
QString notLoadedOnly(AppHarness& h, bool unsuitable) {
  const QStringList texts = h.dialogs.texts();
  if (texts.size() != 1 || texts[0].section('\n', 0, 0) != "Database tidak dapat dimuat" ||
      texts[0].section('\n', 1, 1).contains("rusak atau tidak sesuai untuk program ini: ") != unsuitable)
    return texts.join('|');
  return {};
}

// The office's user logs in and presses "7"; false when the menu did not open.
bool logInAndSave(AppHarness& h) {
  h.control<QComboBox>("ComboBox2")->setEditText("admin");
  h.control<QLineEdit>("Edit9")->setText("RAHASIA");
  h.form1().Button5Click();
  if (!shown(h.control<QWidget>("menuArea"))) return false;
  h.control<QPushButton>("Button1")->click();
  return true;
}

}  // namespace

class TestStartup : public QObject {
  Q_OBJECT
 private slots:
  void emptyOfficeShowsFirstUserStateAfterOneSecond_data() { levels::addRows(); }
  void emptyOfficeShowsFirstUserStateAfterOneSecond();
  void loginStateListsOnlyTheOfficesOwnNames_data() { levels::addRows(); }
  void loginStateListsOnlyTheOfficesOwnNames();
  void withoutWorkingFileOnlyKeluarRemains_data() { levels::addRows(); }
  void withoutWorkingFileOnlyKeluarRemains();
  void idleExitStopsWhenTheLoginBoxesGetFocus_data();
  void idleExitStopsWhenTheLoginBoxesGetFocus();
  void idleExitStopsWhenTheUserReachesTheFocusedNameBox_data();
  void idleExitStopsWhenTheUserReachesTheFocusedNameBox();
  void idleExitStopsWhenTheLoginPanelsButtonsArePressed_data();
  void idleExitStopsWhenTheLoginPanelsButtonsArePressed();
  void longPreparationReachesTheLoginPanelWhoseIdleExitCountsFromThere();
  void pressWhileTheDatabaseIsPreparedStopsTheIdleExit_data();
  void pressWhileTheDatabaseIsPreparedStopsTheIdleExit();
  void keluarWhileTheDatabaseIsPreparedLeavesNothingHalfDone();
  void boxPressedWhileTheDatabaseIsPreparedTakesTheCursor_data();
  void boxPressedWhileTheDatabaseIsPreparedTakesTheCursor();
  void keluarEndsTheRunWithoutWriting();
  void runEndsForGoodAfterAStartUpMessage_data();
  void runEndsForGoodAfterAStartUpMessage();
  void badArchiveIsNotLoaded_data();
  void badArchiveIsNotLoaded();
  void notADatabaseEndsTheRunWithAMessage();
  void messageAfterALongPreparationStaysToBeRead();
  void workingTableTheRunCannotUseIsNotOpened_data();
  void workingTableTheRunCannotUseIsNotOpened();
  void firstWorkingFileInNameOrderIsTaken();
  void staleCopyFromAnEarlierStartIsNeverUsed();
  void compilationScratchFolderIsEmptied();
  void unwritableTemplateIsReportedAndStartGoesOn();
  void secondProgramOnTheSameWorkingFolderStops();
  void secondProgramOnTheSameWorkingFileStops();
  void startBesideARunWithItsWindowsOpenIsRefusedAtOnce_data();
  void startBesideARunWithItsWindowsOpenIsRefusedAtOnce();
  void workingFolderThatCannotBeUsedSaysSo();
  void staleJournalNeitherBreaksTheStartNorReachesThePackedFile_data();
  void staleJournalNeitherBreaksTheStartNorReachesThePackedFile();
  void staleTemporariesAreGoneAfterTheNextStart();
  void usersFilesBesideTheProgramSurvive_data();
  void usersFilesBesideTheProgramSurvive();
  void staleDatabaseOnANearlyFullDisk_data();
  void staleDatabaseOnANearlyFullDisk();
  void tooLittleRoomForTheDatabaseIsSaidInIndonesian_data() { levels::addRows(); }
  void tooLittleRoomForTheDatabaseIsSaidInIndonesian();
  void startThatNoSaveCouldEndSaysSoBeforeTheLogin_data();
  void startThatNoSaveCouldEndSaysSoBeforeTheLogin();
  void runEndedAfterItsSaveLeavesAGoodFileAndNoLeftovers_data();
  void runEndedAfterItsSaveLeavesAGoodFileAndNoLeftovers();
};

void TestStartup::emptyOfficeShowsFirstUserStateAfterOneSecond() {
  AppHarness h(levels::current());
  h.placeWorkingFile(h.newDatabase());
  QVERIFY(h.start());
  QVERIFY(h.form1().Timer2->isActive());
  QVERIFY(h.control<QLabel>("sLabel48")->text().isEmpty());
  QTRY_VERIFY_WITH_TIMEOUT(!h.form1().Timer2->isActive(), 5000);
  h.waitForDatabasePrepared();

  QVERIFY(shown(h.control<QPushButton>("Button6")));
  QVERIFY(!shown(h.control<QPushButton>("Button5")));
  QVERIFY(h.control<QComboBox>("ComboBox2")->currentText().isEmpty());
  QCOMPARE(h.control<QLineEdit>("Edit15")->text(), "kantor." + h.level().workingFileExtension);
  QVERIFY(h.dialogs.messages.empty());

  // The working set of the run.
  QVERIFY(QFile::exists(h.workingFile("ds.dat")));
  for (const char* folder : {"data", "kompi", "kompi/hasil"}) QVERIFY(QDir(h.workingFile(folder)).exists());
  QStringList templates = QDir(h.workingFolder()).entryList({"*.fr3"}, QDir::Files, QDir::Name);
  QStringList expected = h.level().templatesWritten;
  templates.sort();
  expected.sort();
  QCOMPARE(templates, expected);
}

void TestStartup::loginStateListsOnlyTheOfficesOwnNames() {
  AppHarness h(levels::current());
  fixtures::OfficeDatabase db = h.newDatabase();
  db.add({{"a", fixtures::text("IDENTITAS DOSEN")}, {"user", fixtures::text("lecturer")}, {"x", fixtures::text("2016/2017")}});
  for (const QString& type : xy::type::officeIdentityTypes())
    db.addOfficeIdentity(type, "admin-" + type, "RAHASIA");
  db.addOfficeIdentity(h.level().identityType, "second", "RAHASIA");
  db.add({{"a", fixtures::text("1")}, {"user", fixtures::text("nqveqa9")}, {"passdb", fixtures::text("X")}});
  db.add({{"a", fixtures::text(h.level().identityType)}, {"user", fixtures::text("vbswls6")}});
  h.placeWorkingFile(db);
  QVERIFY(h.start());
  h.openDatabaseNow();

  QComboBox* names = h.control<QComboBox>("ComboBox2");
  QStringList listed;
  for (int i = 0; i < names->count(); ++i) listed << names->itemText(i);
  QCOMPARE(listed, QStringList({"admin-" + h.level().identityType, "second"}));
  QCOMPARE(names->currentText(), listed.first());
  QVERIFY(shown(h.control<QPushButton>("Button5")));
  QVERIFY(!shown(h.control<QPushButton>("Button6")));
  // The login context comes from the first row with a user.
  QCOMPARE(h.control<QLabel>("Label32")->text(), QString("2016/2017"));
  // The name the opening puts in the box is not the user's: the idle exit goes on until the
  // user changes the name.
  QVERIFY(h.form1().Timer5->isActive());
  QTest::keyClick(names->lineEdit(), Qt::Key_Backspace);
  QVERIFY(!h.form1().Timer5->isActive());
}

void TestStartup::withoutWorkingFileOnlyKeluarRemains() {
  AppHarness h(levels::current());
  fixtures::writeFile(h.programFile("other.zip"), "not ours");
  QVERIFY(h.start());
  QCOMPARE(h.control<QLabel>("sLabel48")->text(), QString("Database tidak ditemukan"));
  QVERIFY(!shown(h.control<QPushButton>("Button5")));
  QVERIFY(!shown(h.control<QPushButton>("Button6")));
  QVERIFY(shown(h.control<QPushButton>("Button10")));
  QVERIFY(!h.form1().Timer2->isActive());
  QVERIFY(h.dialogs.messages.empty());
  QVERIFY(h.form1().Timer5->isActive());
  QCOMPARE(h.form1().Timer5->interval(), 15000);
  QCOMPARE(h.form1().Timer5->timerType(), Qt::PreciseTimer);
  QVERIFY(!QFile::exists(h.workingFile("ds.dat")));
}

void TestStartup::idleExitStopsWhenTheLoginBoxesGetFocus_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<bool>("endsByItself");
  QTest::newRow("untouched") << QString() << true;
  QTest::newRow("name box") << "ComboBox2" << false;
  QTest::newRow("password box") << "Edit9" << false;
}

void TestStartup::idleExitStopsWhenTheLoginBoxesGetFocus() {
  QFETCH(QString, box);
  QFETCH(bool, endsByItself);
  AppHarness h(LevelId::Faculty);
  QVERIFY(h.start());
  if (!box.isEmpty()) {
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(h.control<QWidget>(box), &focus);
  }
  // The window handing the focus to the name box as it is shown is not the user entering it.
  QFocusEvent shownFocus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(h.control<QWidget>("ComboBox2"), &shownFocus);
  QCOMPARE(h.form1().Timer5->isActive(), endsByItself);
  if (endsByItself) {
    h.form1().Timer5Timer();  // what the timer does when its 15 s are up
    QVERIFY(h.app().isTerminated());
    QVERIFY(!h.form1().isVisible());
  }
}

void TestStartup::idleExitStopsWhenTheUserReachesTheFocusedNameBox_data() {
  QTest::addColumn<QString>("reach");
  QTest::addColumn<bool>("listOpens");
  QTest::addColumn<bool>("endsByItself");
  QTest::newRow("untouched") << QString() << false << true;
  QTest::newRow("press on the arrow") << "arrow" << true << false;
  QTest::newRow("press into the text") << "text" << false << false;
  QTest::newRow("list opened from the keyboard") << "key" << true << false;
}

// The name box holds the focus from the moment the window is shown: reaching for it brings no
// Enter event, yet it is the user at work.
void TestStartup::idleExitStopsWhenTheUserReachesTheFocusedNameBox() {
  QFETCH(QString, reach);
  QFETCH(bool, listOpens);
  QFETCH(bool, endsByItself);
  AppHarness h(LevelId::University);
  fixtures::OfficeDatabase db = h.newDatabase();
  db.addOfficeIdentity(h.level().identityType, "admin", "RAHASIA");
  db.addOfficeIdentity(h.level().identityType, "kedua", "RAHASIA");
  h.placeWorkingFile(db);
  QVERIFY(h.start());
  h.openDatabaseNow();
  QVERIFY(QTest::qWaitForWindowActive(h.mainWindow()));
  QComboBox* names = h.control<QComboBox>("ComboBox2");
  names->setFocus(Qt::ActiveWindowFocusReason);
  QVERIFY(names->hasFocus());
  QVERIFY(h.form1().Timer5->isActive());

  if (reach == "arrow") {
    QStyleOptionComboBox option;
    option.initFrom(names);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = names->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, names);
    QTest::mousePress(names, Qt::LeftButton, Qt::NoModifier, arrow.center());
  } else if (reach == "text") {
    QTest::mousePress(names->lineEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(4, names->lineEdit()->height() / 2));
  } else if (reach == "key") {
    QTest::keyClick(names, Qt::Key_F4);
  }
  QCoreApplication::processEvents();
  QCOMPARE(names->view()->isVisible(), listOpens);
  // Opening the list changes nothing in the box.
  QCOMPARE(names->currentText(), QString("admin"));

  // The 15 s are up.
  QCOMPARE(h.form1().Timer5->isActive(), endsByItself);
  if (h.form1().Timer5->isActive()) h.form1().Timer5Timer();
  QCOMPARE(h.app().isTerminated(), endsByItself);
  names->hidePopup();
}

void TestStartup::idleExitStopsWhenTheLoginPanelsButtonsArePressed_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<bool>("withLogin");
  QTest::addColumn<QString>("answer");
  QTest::newRow("Login with the offered name and no password")
      << "Button5" << true << "Login gagal, silahkan coba lagi";
  QTest::newRow("Simpan with nothing typed") << "Button6" << false << "Silahkan lengkapi data";
}

// A press on "Login" or "Simpan" is the user at the login panel, even when it only brought a
// message: the run is still there after the idle exit's 15 s.
void TestStartup::idleExitStopsWhenTheLoginPanelsButtonsArePressed() {
  QFETCH(QString, button);
  QFETCH(bool, withLogin);
  QFETCH(QString, answer);
  AppHarness h(LevelId::Faculty);
  if (withLogin)
    placeOfficeWithLogin(h);
  else
    h.placeWorkingFile(h.newDatabase());
  QVERIFY(h.start());
  h.openDatabaseNow();
  QVERIFY(h.form1().Timer5->isActive());
  QTest::mouseClick(h.control<QPushButton>(button), Qt::LeftButton);
  QCOMPARE(h.dialogs.texts(), QStringList{answer});
  QTest::qWait(kIdleExitMs + 500);
  QVERIFY(!h.app().isTerminated());
  QVERIFY(h.form1().isVisible());
}

// A first start whose preparation of the database outlasts the idle exit's 15 s shows that it
// works, reaches the login panel with the names, and only from there counts the 15 s.
void TestStartup::longPreparationReachesTheLoginPanelWhoseIdleExitCountsFromThere() {
  AppHarness h(LevelId::University);
  const QString archive = placeOfficeWithLogin(h);
  const QByteArray before = fixtures::readFile(archive);
  QElapsedTimer sinceStart;
  sinceStart.start();
  QVERIFY(h.start());
  h.form1().databasePreparation().setDelayForTests(kIdleExitMs + 1000);
  QTRY_VERIFY_WITH_TIMEOUT(showsPreparation(h), 5000);
  QVERIFY(!h.control<QComboBox>("ComboBox2")->isEnabled());
  QVERIFY(!h.control<QPushButton>("Button5")->isEnabled());
  QVERIFY(h.control<QPushButton>("Button10")->isEnabled());

  h.waitForDatabasePrepared();
  QVERIFY(sinceStart.elapsed() > kIdleExitMs);
  QVERIFY(!h.app().isTerminated());
  QVERIFY(!h.app().form19()->isVisible());
  QCOMPARE(h.control<QComboBox>("ComboBox2")->currentText(), QString("admin"));
  QVERIFY(h.control<QComboBox>("ComboBox2")->isEnabled());
  QVERIFY(shown(h.control<QPushButton>("Button5")));
  QVERIFY(h.control<QPushButton>("Button5")->isEnabled());
  // The program's indexes were built in the unpacked copy only.
  {
    SQLite::Database db(h.workingFile("ds.dat").toStdString());
    QCOMPARE(db.execAndGet("select count(*) from sqlite_master where type = 'index'").getInt(), 9);
  }
  QCOMPARE(fixtures::readFile(archive), before);

  QCOMPARE(h.form1().Timer5->timerType(), Qt::PreciseTimer);
  QTest::qWait(kIdleExitMs - 1000);
  QVERIFY(!h.app().isTerminated());
  QTRY_VERIFY_WITH_TIMEOUT(h.app().isTerminated(), 3000);
  QCOMPARE(fixtures::readFile(archive), before);
}

void TestStartup::pressWhileTheDatabaseIsPreparedStopsTheIdleExit_data() {
  QTest::addColumn<QString>("control");
  QTest::newRow("name box") << "ComboBox2";
  QTest::newRow("password box") << "Edit9";
  QTest::newRow("Login") << "Button5";
}

// The user pressing a control of the login panel while it waits for the database has entered
// it: the idle exit does not start when the names are offered, and nothing else happens.
void TestStartup::pressWhileTheDatabaseIsPreparedStopsTheIdleExit() {
  QFETCH(QString, control);
  AppHarness h(LevelId::Coordinator);
  placeOfficeWithLogin(h);
  QVERIFY(h.start());
  h.form1().databasePreparation().setDelayForTests(2000);
  QTRY_VERIFY_WITH_TIMEOUT(h.form1().databasePreparation().isRunning(), 5000);
  QVERIFY(!h.form1().Timer5->isActive());
  QTest::mouseClick(h.control<QWidget>(control), Qt::LeftButton);
  QVERIFY(h.form1().databasePreparation().isRunning());

  h.waitForDatabasePrepared();
  QCOMPARE(h.control<QComboBox>("ComboBox2")->currentText(), QString("admin"));
  QVERIFY(!h.form1().Timer5->isActive());
  QVERIFY(h.dialogs.messages.empty());
  QVERIFY(!h.app().isTerminated());
}

void TestStartup::boxPressedWhileTheDatabaseIsPreparedTakesTheCursor_data() {
  QTest::addColumn<QString>("pressed");
  QTest::addColumn<QString>("focused");
  QTest::newRow("nothing pressed") << QString() << "ComboBox2";
  QTest::newRow("password box") << "Edit9" << "Edit9";
  QTest::newRow("name box") << "ComboBox2" << "ComboBox2";
}

// The user presses a box of the login panel while it waits for the database, and types on as the
// names come, while the program is too busy to take the keys: the box pressed has the cursor once
// the names are offered, and the keys typed before then land in no box.
void TestStartup::boxPressedWhileTheDatabaseIsPreparedTakesTheCursor() {
  QFETCH(QString, pressed);
  QFETCH(QString, focused);
  AppHarness h(LevelId::Faculty);
  placeOfficeWithLogin(h);
  QVERIFY(h.start());
  QVERIFY(QTest::qWaitForWindowActive(h.mainWindow()));
  h.form1().databasePreparation().setDelayForTests(2000);
  QTRY_VERIFY_WITH_TIMEOUT(h.form1().databasePreparation().isRunning(), 5000);
  if (!pressed.isEmpty()) QTest::mouseClick(h.control<QWidget>(pressed), Qt::LeftButton);
  // Keys typed as the names are read: the window system hands them to the window only once the
  // program is free again, to whatever has the focus then.
  QComboBox* names = h.control<QComboBox>("ComboBox2");
  QObject::connect(names->model(), &QAbstractItemModel::rowsInserted, h.mainWindow(), [&h] {
    for (const QChar c : QString("rahasia123"))
      for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(h.mainWindow()->windowHandle(),
                                    new QKeyEvent(type, c.toUpper().unicode(), Qt::NoModifier, c));
  });
  h.waitForDatabasePrepared();
  QCoreApplication::processEvents();

  // The progress window is gone: the login window is in front again.
  h.mainWindow()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(h.mainWindow()));
  QVERIFY(h.control<QWidget>(focused)->hasFocus());
  QCOMPARE(names->currentText(), QString("admin"));
  QCOMPARE(h.control<QLineEdit>("Edit9")->text(), QString());
  QCOMPARE(h.form1().Timer5->isActive(), pressed.isEmpty());
}

// "Keluar" while the database is prepared ends the run at once. What the preparation had begun
// is not kept for the next start, which starts from the working file again, byte-identical.
void TestStartup::keluarWhileTheDatabaseIsPreparedLeavesNothingHalfDone() {
  AppHarness first(LevelId::Faculty);
  const QString archive = placeOfficeWithLogin(first);
  const QByteArray before = fixtures::readFile(archive);
  QVERIFY(first.start());
  first.form1().databasePreparation().setDelayForTests(60000);
  QTRY_VERIFY_WITH_TIMEOUT(first.form1().databasePreparation().isRunning(), 5000);
  QElapsedTimer clock;
  clock.start();
  QTest::mouseClick(first.control<QPushButton>("Button10"), Qt::LeftButton);
  QVERIFY(first.app().isTerminated());
  QVERIFY(!first.form1().databasePreparation().isRunning());
  QVERIFY(clock.elapsed() < 5000);
  QTest::qWait(200);  // nothing of the stopped preparation comes back
  QVERIFY(!first.form1().ZConnection1.isConnected());
  QCOMPARE(fixtures::readFile(archive), before);

  AppHarness next(LevelId::Faculty, first.workingFolder(), first.programFolder());
  QVERIFY(next.start());
  next.openDatabaseNow();
  QCOMPARE(next.control<QComboBox>("ComboBox2")->currentText(), QString("admin"));
  QVERIFY(next.form1().Timer5->isActive());
  QCOMPARE(fixtures::readFile(archive), before);
}

void TestStartup::keluarEndsTheRunWithoutWriting() {
  AppHarness h(LevelId::University);
  const QString archive = h.placeWorkingFile(h.newDatabase());
  const QByteArray before = fixtures::readFile(archive);
  QVERIFY(h.start());
  h.openDatabaseNow();
  h.control<QPushButton>("Button10")->click();
  QVERIFY(h.app().isTerminated());
  QCOMPARE(fixtures::readFile(archive), before);
  QVERIFY(QFile::exists(h.workingFile("ds.dat")));  // the working folder is left as it is
  QVERIFY(QFile::exists(h.workingFile("1.fr3")));
}

void TestStartup::runEndsForGoodAfterAStartUpMessage_data() {
  QTest::addColumn<bool>("leftOpen");
  QTest::newRow("answered, then Keluar") << false;
  QTest::newRow("left open until the idle exit") << true;
}

// A start-up message answered or left unanswered: the run ends, by "Keluar" or by the idle exit
// that closes the message. A run that ended never shows its window again, frees the working
// folder and the working file, and "Keluar" pressed after it changes nothing.
void TestStartup::runEndsForGoodAfterAStartUpMessage() {
  QFETCH(bool, leftOpen);
  AppHarness h(LevelId::Faculty);
  const QString archive = h.programFile("kantor.ext1");
  fixtures::writeFile(archive, "no archive at all");
  bool idleExitRan = false;
  if (leftOpen)
    h.dialogs.whileMessageOpen = [&] {
      TForm1& form1 = *h.app().form1();
      if (!form1.Timer5->isActive()) return;
      form1.Timer5Timer();  // its 15 s are up while the message stands open
      idleExitRan = true;
    };
  QVERIFY(h.start());
  QCOMPARE(notLoadedOnly(h, true), QString());
  QCOMPARE(idleExitRan, leftOpen);
  if (!leftOpen) {
    QVERIFY(h.mainWindow()->isVisible());
    h.control<QPushButton>("Button10")->click();
  }
  QVERIFY(h.app().isTerminated());
  h.form1().Button10Click();  // a press that might still reach "Keluar"
  QCoreApplication::processEvents();
  for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
  QCOMPARE(fixtures::readFile(archive), QByteArray("no archive at all"));

  // The folder and the file are free: the next start takes both.
  AppHarness next(LevelId::Faculty, h.workingFolder(), h.programFolder());
  QVERIFY(next.start());
  QCOMPARE(next.app().workingFileName(), QString("kantor.ext1"));
  QVERIFY(!next.dialogs.texts().join('|').contains("Tutup program itu"));
}

void TestStartup::badArchiveIsNotLoaded_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("damaged") << "damaged";
  QTest::newRow("no ds.dat") << "foreign";
  QTest::newRow("hostile entry names") << "hostile";
  QTest::newRow("inflates beyond its declared size") << "bomb";
  QTest::newRow("declares more than the disk holds") << "huge";
}

void TestStartup::badArchiveIsNotLoaded() {
  QFETCH(QString, kind);
  AppHarness h(LevelId::Faculty);
  const QString archive = h.programFile("kantor.ext1");
  if (kind == "damaged") {
    h.placeWorkingFile(h.newDatabase());
    QByteArray bytes = fixtures::readFile(archive);
    bytes.truncate(bytes.size() - 30);
    fixtures::writeFile(archive, bytes);
  } else if (kind == "foreign") {
    fixtures::writeArchive(archive, {{"notes.txt", "hello"}});
  } else if (kind == "bomb") {
    fixtures::writeInflatingArchive(archive, 1 << 20, 64 << 20);
  } else if (kind == "huge") {
    fixtures::writeInflatingArchive(archive, qint64(1) << 50, 1 << 20);
  } else {
    fixtures::writeArchive(archive, {{"../ds.dat", "x"}, {"../../escaped.dat", "x"}, {"kompi/ds.dat", "x"}});
  }
  // A database left by an earlier run that ended without saving is not opened in its place.
  QDir().mkpath(h.workingFolder());
  fixtures::writeFile(h.workingFile("ds.dat"), "left by an earlier run");

  QVERIFY(h.start());
  // An entry that inflates beyond what it declares is cut short while it is unpacked, for a
  // reason the unpacking does not name.
  QCOMPARE(notLoadedOnly(h, kind != "bomb"), QString());
  QCOMPARE(h.dialogs.messages.front().title, QString("Informasi"));
  // No names can ever be offered: the run still ends by itself 15 s after its start.
  QVERIFY(h.form1().Timer5->isActive());
  QVERIFY(h.control<QLabel>("sLabel48")->text().isEmpty());
  QVERIFY(!h.form1().Timer2->isActive());
  QVERIFY(!shown(h.control<QPushButton>("Button5")));
  QVERIFY(!shown(h.control<QPushButton>("Button6")));
  QCOMPARE(fixtures::readFile(h.workingFile("ds.dat")), QByteArray("left by an earlier run"));
  QVERIFY(!QFile::exists(QDir(h.workingFolder()).filePath("../ds.dat")));
  QVERIFY(!QFile::exists(QDir(h.workingFolder()).filePath("../../escaped.dat")));
  QVERIFY(!QFile::exists(h.workingFile("kompi/ds.dat")));
}

void TestStartup::notADatabaseEndsTheRunWithAMessage() {
  AppHarness h(LevelId::Coordinator);
  const QString file = h.programFile("not-sqlite.bin");
  fixtures::writeFile(file, QByteArray(4096, 'z'));
  fixtures::pack(file, h.programFile("kantor.ext3"));
  QVERIFY(h.start());
  h.openDatabaseNow();
  QCOMPARE(h.dialogs.texts(), QStringList{"Database error, silahkan coba lagi"});
  QCOMPARE(h.control<QLabel>("Label16")->text(), QString("Database error"));
  QVERIFY(h.app().isTerminated());
}

// A database that fails at its opening after a long preparation still gives the user time to
// read its message before the idle exit closes it.
void TestStartup::messageAfterALongPreparationStaysToBeRead() {
  AppHarness h(LevelId::Coordinator);
  const QString file = h.programFile("not-sqlite.bin");
  fixtures::writeFile(file, QByteArray(4096, 'z'));
  fixtures::pack(file, h.programFile("kantor.ext3"));
  QVERIFY(h.start());
  h.form1().databasePreparation().setDelayForTests(8000);
  int idleExitLeft = -1;
  h.dialogs.whileMessageOpen = [&] { idleExitLeft = h.form1().Timer5->remainingTime(); };
  QTRY_VERIFY_WITH_TIMEOUT(h.form1().databasePreparation().isRunning(), 3000);
  h.waitForDatabasePrepared();
  QCOMPARE(h.dialogs.texts(), QStringList{"Database error, silahkan coba lagi"});
  QVERIFY2(idleExitLeft >= 9000, qPrintable(QString::number(idleExitLeft)));
}

void TestStartup::workingTableTheRunCannotUseIsNotOpened_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("refused");
  for (LevelId id : {LevelId::Coordinator, LevelId::University, LevelId::Faculty}) {
    const QString name = store::level(id).name;
    QTest::newRow(qPrintable(name + " sound table")) << int(id) << "sound" << false;
    QTest::newRow(qPrintable(name + " trigger deleting the conclusions")) << int(id) << "trigger" << true;
  }
  QTest::newRow("xy is a view") << int(LevelId::Faculty) << "view" << true;
  QTest::newRow("columns out of order") << int(LevelId::University) << "reordered" << true;
  // Every form of trigger SQLite loads, whatever its schema row says.
  const LevelId levels[] = {LevelId::Coordinator, LevelId::University, LevelId::Faculty};
  for (size_t i = 0; i < fixtures::triggerForms().size(); ++i)
    QTest::newRow(qPrintable(QString("trigger, ") + fixtures::triggerForms()[i].name))
        << int(levels[i % 3]) << QString("trigger form %1").arg(i) << true;
  // SQLite finds a table by its name without regard to case: "XY" is the table xy.
  for (LevelId id : levels)
    QTest::newRow(qPrintable(store::level(id).name + " table named XY")) << int(id) << "upper" << false;
  QTest::newRow("text in UTF-16") << int(LevelId::University) << "utf16" << true;
}

// A table xy the run cannot use as it stands (a trigger would delete rows at the login's own
// update, which "7" then saves; a view refuses every write; text in UTF-16 matches no login) is
// refused at start, before anything writes to the database: only "Keluar" remains and nothing
// changes.
void TestStartup::workingTableTheRunCannotUseIsNotOpened() {
  QFETCH(int, level);
  QFETCH(QString, kind);
  QFETCH(bool, refused);
  AppHarness h{LevelId(level)};
  fixtures::OfficeDatabase office = h.newDatabase();
  office.addOfficeIdentity(h.level().identityType, "admin", "RAHASIA");
  for (int i = 0; i < 10; ++i)
    office.add({{"a", fixtures::text("kesimpulan")}, {"w", fixtures::text(QString("Dosen %1").arg(i))}});
  QString database = office.path();
  if (kind == "trigger") {
    SQLite::Database db(office.path().toStdString(), SQLite::OPEN_READWRITE);
    db.exec("create trigger hapus after update on xy begin delete from xy where a = 'kesimpulan'; end");
  } else if (kind.startsWith("trigger form ")) {
    fixtures::addSchemaRow(office.path(), fixtures::triggerForms().at(kind.section(' ', 2).toUInt()));
  } else if (kind == "utf16") {
    database = h.programFile("other.db");
    fixtures::copyInEncoding(office.path(), database, "UTF-16le");
  } else if (kind == "view" || kind == "reordered" || kind == "upper") {
    // The office's rows, under a table xy of another shape.
    database = h.programFile("other.db");
    QStringList columns;
    for (const char* c : xy::kColumns) columns << QString("\"%1\"").arg(c);
    if (kind == "reordered") columns.swapItemsAt(xy::kPosUser, xy::kPosPassdb);
    const std::string list = columns.join(", ").toStdString();
    SQLite::Database db(database.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("attach database '" + office.path().toStdString() + "' as office");
    if (kind == "view") {
      db.exec("create table rows as select * from office.xy");
      db.exec("create view xy as select * from rows");
    } else {
      const std::string table = kind == "upper" ? "XY" : "xy";
      db.exec("create table " + table + " (" + list + ")");
      db.exec("insert into " + table + " (" + list + ") select " + list + " from office.xy");
    }
    db.exec("detach database office");
  }
  const QString archive = h.programFile("kantor." + h.level().workingFileExtension);
  fixtures::pack(database, archive);
  const QByteArray before = fixtures::readFile(archive);

  QVERIFY(h.start());
  h.openDatabaseNow();
  if (refused) {
    QCOMPARE(notLoadedOnly(h, true), QString());
    QCOMPARE(h.dialogs.messages.front().title, QString("Informasi"));
    QVERIFY(!h.form1().Timer2->isActive());
    QVERIFY(!shown(h.control<QPushButton>("Button5")));
    QVERIFY(!shown(h.control<QPushButton>("Button6")));
    QVERIFY(shown(h.control<QPushButton>("Button10")));
    QVERIFY(h.form1().Timer5->isActive());  // the run still ends by itself
    h.control<QPushButton>("Button10")->click();
  } else {
    // The office logs in and "7" saves it.
    QVERIFY2(h.dialogs.messages.empty(), qPrintable(h.dialogs.texts().join('|')));
    QVERIFY(logInAndSave(h));
  }
  QVERIFY(h.app().isTerminated());

  // Every conclusion row is still there: in the saved file, and in the refused run's database,
  // which nothing wrote to; a refused working file is the same file, byte for byte.
  QTemporaryDir out;
  QVERIFY(store::extractDatabase(archive, out.filePath("ds.dat")));
  for (const QString& path : {out.filePath("ds.dat"), h.workingFile("ds.dat")}) {
    if (!refused && path == h.workingFile("ds.dat")) continue;  // removed by save-and-exit
    SQLite::Database saved(path.toStdString(), SQLite::OPEN_READONLY);
    QCOMPARE(saved.execAndGet("select count(*) from xy where a = 'kesimpulan'").getInt(), 10);
    QCOMPARE(saved.execAndGet("select count(*) from xy where b is not null").getInt(), refused ? 0 : 1);
  }
  if (refused) QCOMPARE(fixtures::readFile(archive), before);
}

void TestStartup::firstWorkingFileInNameOrderIsTaken() {
  AppHarness h(LevelId::Faculty);
  fixtures::OfficeDatabase first = h.newDatabase("first.db");
  first.addOfficeIdentity("IDENTITAS", "pertama", "A");
  fixtures::OfficeDatabase second = h.newDatabase("second.db");
  second.addOfficeIdentity("IDENTITAS", "kedua", "B");
  // Extensions match without regard to case; "A.EXT1" comes before "b.ext1".
  fixtures::pack(first.path(), h.programFile("A.EXT1"));
  h.placeWorkingFile(second, "b");
  fixtures::writeFile(h.programFile("c.ext1.bak"), "not a working file");
  const QByteArray secondBefore = fixtures::readFile(h.programFile("b.ext1"));
  QVERIFY(h.start());
  h.openDatabaseNow();
  QCOMPARE(h.control<QLineEdit>("Edit15")->text(), QString("A.EXT1"));
  QCOMPARE(h.control<QComboBox>("ComboBox2")->currentText(), QString("pertama"));
  QCOMPARE(fixtures::readFile(h.programFile("b.ext1")), secondBefore);
}

void TestStartup::staleCopyFromAnEarlierStartIsNeverUsed() {
  AppHarness h(LevelId::University);
  fixtures::OfficeDatabase stale = h.newDatabase("stale.db");
  stale.addOfficeIdentity("IDEN", "lama", "A");
  QDir().mkpath(h.workingFolder());
  fixtures::pack(stale.path(), h.workingFile("ds.zip"));
  fixtures::OfficeDatabase current = h.newDatabase("current.db");
  current.addOfficeIdentity("IDEN", "baru", "B");
  h.placeWorkingFile(current);
  QVERIFY(h.start());
  h.openDatabaseNow();
  QCOMPARE(h.control<QComboBox>("ComboBox2")->currentText(), QString("baru"));
  QVERIFY(!QFile::exists(h.workingFile("ds.zip")));
}

void TestStartup::compilationScratchFolderIsEmptied() {
  AppHarness h(LevelId::Coordinator);
  QDir().mkpath(h.workingFile("kompi/hasil/old"));
  fixtures::writeFile(h.workingFile("kompi/hasil/old/ds.dat"), "scratch");
  fixtures::writeFile(h.workingFile("kompi/x.ext2"), "scratch");
  QVERIFY(h.start());
  QVERIFY(QDir(h.workingFile("kompi/hasil")).isEmpty());
  QCOMPARE(QDir(h.workingFile("kompi")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"hasil"});
}

void TestStartup::unwritableTemplateIsReportedAndStartGoesOn() {
  AppHarness h(LevelId::Faculty);
  h.placeWorkingFile(h.newDatabase());
  QDir().mkpath(h.workingFile("2.fr3/in-the-way"));  // a folder where the template goes
  QVERIFY(h.start());
  QCOMPARE(int(h.dialogs.messages.size()), 1);
  QVERIFY(h.dialogs.messages.front().text.contains("2.fr3"));
  // What failed and what to do, in Indonesian; the system's own text only as a detail.
  QVERIFY2(h.dialogs.messages.front().text.startsWith("Template laporan 2.fr3 tidak dapat ditulis ke folder kerja. "),
           qPrintable(h.dialogs.messages.front().text));
  QCOMPARE(h.dialogs.messages.front().text.count("\nKeterangan: "), 1);
  QVERIFY(QFile::exists(h.workingFile("1.fr3")));
  QVERIFY(QFile::exists(h.workingFile("5.fr3")));
  QVERIFY(h.form1().Timer2->isActive());
}

void TestStartup::secondProgramOnTheSameWorkingFolderStops() {
  AppHarness first(LevelId::Faculty);
  first.placeWorkingFile(first.newDatabase());
  QVERIFY(first.start());
  fixtures::writeFile(first.workingFile("kompi/hasil/busy.dat"), "compilation in progress");
  const QByteArray database = fixtures::readFile(first.workingFile("ds.dat"));

  AppHarness second(LevelId::Coordinator, first.workingFolder());
  second.placeWorkingFile(second.newDatabase());
  QVERIFY(!second.start());
  QCOMPARE(int(second.dialogs.messages.size()), 1);
  QVERIFY(second.dialogs.messages.front().text.contains("sedang memakai folder kerja"));
  QVERIFY(QFile::exists(first.workingFile("kompi/hasil/busy.dat")));
  QCOMPARE(fixtures::readFile(first.workingFile("ds.dat")), database);
}

void TestStartup::secondProgramOnTheSameWorkingFileStops() {
  // Two computers start the program from one shared folder, each with its own working folder.
  AppHarness first(LevelId::University);
  const QString archive = first.placeWorkingFile(first.newDatabase());
  QVERIFY(first.start());
  const QByteArray before = fixtures::readFile(archive);

  AppHarness second(LevelId::University, QString(), first.programFolder());
  QVERIFY(!second.start());
  QCOMPARE(int(second.dialogs.messages.size()), 1);
  QVERIFY(second.dialogs.messages.front().text.contains("sedang memakai file database"));
  QVERIFY(second.dialogs.messages.front().text.contains("kantor.ext2"));
  QCOMPARE(fixtures::readFile(archive), before);
  QVERIFY(!QFile::exists(second.workingFile("ds.dat")));

  // Another level's program in the same folder works on its own file.
  AppHarness otherLevel(LevelId::Faculty, QString(), first.programFolder());
  otherLevel.placeWorkingFile(otherLevel.newDatabase());
  QVERIFY(otherLevel.start());

  // Once the first program has ended, the file is free again.
  first.control<QPushButton>("Button10")->click();
  AppHarness third(LevelId::University, QString(), first.programFolder());
  QVERIFY(third.start());
  QVERIFY(third.form1().Timer2->isActive());
}

void TestStartup::startBesideARunWithItsWindowsOpenIsRefusedAtOnce_data() {
  QTest::addColumn<QString>("mark");
  QTest::newRow("no ending mark") << "none";
  QTest::newRow("mark naming another process") << "other process";
  // This test's programs share one process, as a killed run's number may come back.
  QTest::newRow("mark of a killed run of this very process") << "this process";
}

// A start waits only for a run of its folder that has closed its windows and is ending; beside a
// run with its windows open it says so at once, whatever mark a killed run left.
void TestStartup::startBesideARunWithItsWindowsOpenIsRefusedAtOnce() {
  QFETCH(QString, mark);
  AppHarness first(LevelId::Faculty);
  first.placeWorkingFile(first.newDatabase());
  const QString markFile = first.workingFile(".kompilasi-berakhir");
  QDir().mkpath(first.workingFolder());
  if (mark == "this process") {
    // What the lock of a program in this process says about its holder.
    QTemporaryDir dir;
    store::RunLock probe(dir.filePath("probe.lock"));
    QCOMPARE(probe.tryLock(), store::LockOutcome::Taken);
    fixtures::writeFile(markFile, probe.ownerText());
  }
  QVERIFY(first.start());
  if (mark == "other process") fixtures::writeFile(markFile, "2147483000\nelsewhere\nkompilasi-fakultas\n");
  const QByteArray database = fixtures::readFile(first.workingFile("ds.dat"));

  AppHarness second(LevelId::Faculty, first.workingFolder(), first.programFolder());
  QElapsedTimer clock;
  clock.start();
  QVERIFY(!second.start());
  QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
  // The first run is this test's process: the lock names its program and computer.
  const store::LockOwner holder = store::LockOwner::thisProcess();
  QCOMPARE(second.dialogs.texts(),
           QStringList{QString("Program kompilasi lain sedang memakai folder kerja %1: %2 di komputer %3 (file kunci "
                               "%4). Tutup program itu terlebih dahulu.")
                           .arg(QDir::toNativeSeparators(first.workingFolder()), holder.program, holder.host,
                                QDir::toNativeSeparators(first.workingFile("kompilasi.lock")))});
  QCOMPARE(fixtures::readFile(first.workingFile("ds.dat")), database);
  QVERIFY(first.mainWindow()->isVisible());
}

// A working folder that cannot be made (its place is a file; no permission of root overrides
// that) is no second program: the message says what is wrong.
void TestStartup::workingFolderThatCannotBeUsedSaysSo() {
  QTemporaryDir dir;
  fixtures::writeFile(dir.filePath("berkas"), "a file, not a folder");
  const QString folder = dir.filePath("berkas/windata");
  AppHarness h(LevelId::Faculty, folder);
  const QString archive = h.placeWorkingFile(h.newDatabase());
  const QByteArray before = fixtures::readFile(archive);
  QVERIFY(!h.start());
  QCOMPARE(int(h.dialogs.messages.size()), 1);
  const QString text = h.dialogs.messages.front().text;
  QVERIFY2(text.startsWith(QString("Folder kerja %1 tidak dapat dipakai").arg(QDir::toNativeSeparators(folder))),
           qPrintable(text));
  QVERIFY(!text.contains("Program kompilasi lain"));
  QCOMPARE(fixtures::readFile(archive), before);
}

void TestStartup::staleJournalNeitherBreaksTheStartNorReachesThePackedFile_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("rollback journal") << "rollback";
  QTest::newRow("write-ahead log") << "wal";
}

void TestStartup::staleJournalNeitherBreaksTheStartNorReachesThePackedFile() {
  QFETCH(QString, kind);
  AppHarness h(LevelId::Coordinator);
  fixtures::OfficeDatabase db = h.newDatabase();
  db.add({{"a", fixtures::text("IDE")}, {"user", fixtures::text("admin")}, {"passdb", fixtures::text("RAHASIA")},
          {"jpt", fixtures::text("UNIVERSITAS")}, {"pt", fixtures::text("UNIVERSITAS CAHAYA")},
          {"u", fixtures::text("BANDUNG")}, {"logo", store::Value::blob(fixtures::jpeg())}});
  for (int i = 0; i < 40; ++i)
    db.add({{"a", fixtures::text("kesimpulan")}, {"w", fixtures::text(QString("Dosen %1").arg(i))}});
  const QString archive = h.placeWorkingFile(db);

  // A run killed in the middle of a change left its journal in the working folder.
  QTemporaryDir scratch;
  QDir().mkpath(h.workingFolder());
  for (const auto& [suffix, bytes] : fixtures::leftoverJournal(scratch.path(), kind))
    fixtures::writeFile(h.workingFile("ds.dat") + suffix, bytes);

  QVERIFY(h.start());
  h.openDatabaseNow();
  QVERIFY2(h.dialogs.messages.empty(), qPrintable(h.dialogs.texts().join('|')));
  QVERIFY(logInAndSave(h));
  QVERIFY2(h.app().isTerminated(), qPrintable(h.dialogs.texts().join('|')));

  // The packed database is sound and holds the office's rows, none of the killed run's.
  QTemporaryDir out;
  QVERIFY(store::extractDatabase(archive, out.filePath("ds.dat")));
  SQLite::Database saved(out.filePath("ds.dat").toStdString(), SQLite::OPEN_READONLY);
  QCOMPARE(QString::fromStdString(saved.execAndGet("pragma integrity_check").getString()), QString("ok"));
  QCOMPARE(saved.execAndGet("select count(*) from xy where a = 'kesimpulan'").getInt(), 40);
  QCOMPARE(saved.execAndGet("select count(*) from xy where b = 'changed by the killed run'").getInt(), 0);
}

void TestStartup::staleTemporariesAreGoneAfterTheNextStart() {
  AppHarness h(LevelId::Faculty);
  h.placeWorkingFile(h.newDatabase());
  const QString working = h.programFile("kantor.ext1");
  using store::ProgramTemporary;
  // What saves, imports, unpackings and packs by hand cut short leave behind.
  const QStringList stale = {store::programTemporary(working, ProgramTemporary::NewArchive),
                             store::programTemporary(working, ProgramTemporary::ReplacedFile),
                             store::programTemporary(working, ProgramTemporary::ImportCopy),
                             h.workingFile("ds.dat.baru"), h.workingFile("data/ds.dat"),
                             h.workingFile("data/ds.dat-journal"),
                             h.workingFile("data/impor.dat"), h.workingFile("data/impor.dat.baru"),
                             h.workingFile("data/impor.dat-journal"), h.workingFile("data/ds.ext.baru"),
                             h.workingFile("data/paket.ext1.baru"), h.workingFile("data/ds.ext.baru.a1B2c3"),
                             store::programTemporary(h.workingFile("data/paket.ext1"), ProgramTemporary::NewArchive)};
  // Files that are not the program's own temporaries: the user's, whatever their names, and the
  // program's temporary of another file.
  const QStringList others = {h.programFile("lain.ext2.baru"), h.programFile("kantor.ext1.bak"),
                              h.programFile("kantor.ext1.baru.x7Yz0Q"), h.workingFile("data/catatan.txt"),
                              store::programTemporary(h.programFile("lain.ext2"), ProgramTemporary::NewArchive)};
  QDir().mkpath(h.workingFile("data"));
  for (const QString& f : stale + others) fixtures::writeFile(f, fixtures::randomBytes(10000));
  QVERIFY(h.start());
  for (const QString& f : stale) QVERIFY2(!QFile::exists(f), qPrintable(f));
  for (const QString& f : others) QVERIFY2(QFile::exists(f), qPrintable(f));
}

void TestStartup::usersFilesBesideTheProgramSurvive_data() {
  QTest::addColumn<QString>("run");
  QTest::newRow("a start") << "start";
  QTest::newRow("a login") << "login";
  QTest::newRow("\"7\"") << "save";
  QTest::newRow("\"7\" killed at the rename, then a start") << "killed";
}

// An office keeps files of its own beside the program under any name, the previous working file
// as "kantor.ext1.lama" ("old") among them: a start, a login, "7" and the start after a "7" that
// was killed leave them as they were. The program's own leftovers of the killed "7" are gone
// after that start.
void TestStartup::usersFilesBesideTheProgramSurvive() {
  QFETCH(QString, run);
  QTemporaryDir base;
  const QString programFolder = base.filePath("program"), workingFolder = base.filePath("windata");
  QVERIFY(QDir().mkpath(programFolder));
  AppHarness h(LevelId::Faculty, workingFolder, programFolder);
  fixtures::OfficeDatabase db = h.newDatabase();
  db.addOfficeIdentity(h.level().identityType, "admin", "RAHASIA", "UNIVERSITAS CAHAYA");
  db.add({{"a", fixtures::text("kesimpulan")}, {"w", fixtures::text("Dosen Satu")}});  // to carry the exit stamp
  const QString archive = h.placeWorkingFile(db);
  std::map<QString, QByteArray> users;
  for (const char* suffix : {".lama", ".baru", ".impor", ".baru.abc123"}) {
    users[archive + suffix] = fixtures::randomBytes(20000);
    fixtures::writeFile(archive + suffix, users[archive + suffix]);
  }

  QVERIFY(h.start());
  h.openDatabaseNow();
  QVERIFY2(h.dialogs.messages.empty(), qPrintable(h.dialogs.texts().join('|')));
  if (run == "save") {
    QVERIFY(logInAndSave(h));
    QVERIFY2(h.app().isTerminated(), qPrintable(h.dialogs.texts().join('|')));
  } else if (run != "start") {
    h.control<QComboBox>("ComboBox2")->setEditText("admin");
    h.control<QLineEdit>("Edit9")->setText("RAHASIA");
    h.form1().Button5Click();
    QVERIFY(shown(h.control<QWidget>("menuArea")));
  }
  if (run == "killed") {
    // The files "7" has written when it renames the new working file into place, kept as the
    // kill leaves them: the save is stopped there and what it then removed is put back.
    h.form1().ZConnection1.disconnect();
    std::map<QString, QByteArray> atTheRename;
    auto stopAtTheRename = [&] {
      for (const QString& folder : {programFolder, h.workingFile("data")})
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
          atTheRename[f.absoluteFilePath()] = fixtures::readFile(f.absoluteFilePath());
      return store::ArchiveResult{false, "killed"};
    };
    QVERIFY(!store::saveWorkingFile(h.app().workingFolder(), h.level(), "TEKNIK", archive, {}, stopAtTheRename,
                                    store::SaveLeftovers::Keep));
    QStringList leftovers;
    for (const auto& [path, bytes] : atTheRename)
      if (!QFile::exists(path)) {
        fixtures::writeFile(path, bytes);
        leftovers << path;
      }
    leftovers.sort();
    QStringList expected = {store::replacedWorkingFile(archive),
                            store::programTemporary(archive, store::ProgramTemporary::NewArchive),
                            QFileInfo(h.workingFile("data/ds.dat")).absoluteFilePath()};
    expected.sort();
    QCOMPARE(leftovers, expected);
    h.app().terminate();

    AppHarness again(LevelId::Faculty, workingFolder, programFolder);
    QVERIFY(again.start());
    again.openDatabaseNow();
    QVERIFY2(again.dialogs.messages.empty(), qPrintable(again.dialogs.texts().join('|')));
    QCOMPARE(again.control<QLineEdit>("Edit15")->text(), QString("kantor.ext1"));
    for (const QString& gone : leftovers) QVERIFY2(!QFile::exists(gone), qPrintable(gone));
  }
  for (const auto& [path, bytes] : users) QVERIFY2(fixtures::readFile(path) == bytes, qPrintable(path));
}

void TestStartup::staleDatabaseOnANearlyFullDisk_data() {
  QTest::addColumn<bool>("fitsInTheStalePlace");
  QTest::newRow("the office fits once the stale database is gone") << true;
  QTest::newRow("the office fits nowhere") << false;
}

// A run that ended without saving left its database, which the disk filled up with; the next
// start replaces it anyway.
void TestStartup::staleDatabaseOnANearlyFullDisk() {
  QFETCH(bool, fitsInTheStalePlace);
  AppHarness h(LevelId::Faculty);
  fixtures::OfficeDatabase db = h.newDatabase();
  db.addOfficeIdentity("IDENTITAS", "admin", "RAHASIA");
  const qint64 office = QFileInfo(db.path()).size();
  h.placeWorkingFile(db);
  QDir().mkpath(h.workingFolder());
  // Half the room the office needs: the disk below has some room left beside it.
  const QByteArray stale = fixtures::randomBytes(store::roomToUnpack(office) / 2);
  fixtures::writeFile(h.workingFile("ds.dat"), stale);

  // A disk where only the databases of the working folder take room: beside the stale one there
  // is no room for the office and the room unpacking keeps, in its place there is (or not).
  const qint64 capacity = store::roomToUnpack(office) + (fitsInTheStalePlace ? stale.size() / 2 : -1);
  const QString workingFolder = h.workingFolder();
  store::setFreeSpaceSource([capacity, workingFolder](const QString&) {
    qint64 used = 0;
    for (const char* name : {"ds.dat", "ds.dat.baru"}) used += QFileInfo(workingFolder + '/' + name).size();
    return capacity - used;
  });
  const bool started = h.start();
  store::setFreeSpaceSource({});
  QVERIFY(started);

  if (!fitsInTheStalePlace) {
    QCOMPARE(h.dialogs.texts().size(), 1);
    QCOMPARE(h.dialogs.texts()[0].section('\n', 0, 0), QString("Database tidak dapat dimuat"));
    QVERIFY(h.dialogs.texts()[0].section('\n', 1).startsWith("Ruang kosong pada disk folder kerja "));
    QCOMPARE(fixtures::readFile(h.workingFile("ds.dat")), stale);
    return;
  }
  QVERIFY2(h.dialogs.messages.empty(), qPrintable(h.dialogs.texts().join('|')));
  h.openDatabaseNow();
  QCOMPARE(h.control<QComboBox>("ComboBox2")->currentText(), QString("admin"));
  QVERIFY(!QFile::exists(h.workingFile("ds.dat.baru")));
}

// A disk without room for the office's database: the start says so and how much room it needs,
// and the login, which has no database to ask, says in Indonesian what failed and what to do.
void TestStartup::tooLittleRoomForTheDatabaseIsSaidInIndonesian() {
  AppHarness h(levels::current());
  fixtures::OfficeDatabase db = h.newDatabase();
  db.addOfficeIdentity(h.level().identityType, "admin", "RAHASIA");
  const qint64 database = QFileInfo(db.path()).size();
  const QString archive = h.placeWorkingFile(db);
  const QByteArray before = fixtures::readFile(archive);
  store::setFreeSpaceSource([database](const QString&) { return store::roomToUnpack(database) - 1; });
  const bool started = h.start();
  store::setFreeSpaceSource({});
  QVERIFY(started);

  QCOMPARE(h.dialogs.messages.size(), size_t(1));
  QCOMPARE(h.dialogs.messages[0].title, QString("Informasi"));
  QCOMPARE(h.dialogs.texts()[0],
           QString("Database tidak dapat dimuat\nRuang kosong pada disk folder kerja %1 tidak cukup: diperlukan "
                   "sekitar %2 MB. Kosongkan ruang pada disk itu, lalu jalankan program lagi.")
               .arg(QDir::toNativeSeparators(h.workingFolder()))
               .arg(store::wholeMegabytes(store::roomToUnpack(database))));
  QVERIFY(!shown(h.control<QPushButton>("Button5")));
  QVERIFY(!h.form1().Timer2->isActive());

  // What "Login" (and Enter) would run.
  h.control<QComboBox>("ComboBox2")->setEditText("admin");
  h.control<QLineEdit>("Edit9")->setText("RAHASIA");
  h.form1().Button5Click();
  QCOMPARE(h.dialogs.messages.size(), size_t(2));
  const QString login = h.dialogs.texts()[1];
  QCOMPARE(h.dialogs.messages[1].title, QString("Kesalahan"));
  QCOMPARE(login.section('\n', 0, 0),
           QString("Login tidak dapat diperiksa. Tekan \"Keluar\", lalu jalankan program lagi."));
  // The system's own text, if at all, only on the detail line.
  QVERIFY2(login.section('\n', 1).isEmpty() || login.section('\n', 1).startsWith("Keterangan: "), qPrintable(login));
  QVERIFY(!h.app().isTerminated());
  QCOMPARE(fixtures::readFile(archive), before);
}

void TestStartup::startThatNoSaveCouldEndSaysSoBeforeTheLogin_data() {
  QTest::addColumn<QString>("closed");
  QTest::addColumn<QString>("message");  // {file} the working file, {folder} the program folder
  QTest::newRow("the working file read-only")
      << "file"
      << "Database tidak dapat dimuat\nFile database {file} hanya dapat dibaca, sehingga tombol \"7\" tidak "
         "dapat menyimpan data ke dalamnya. Hapus sifat hanya-baca file itu, lalu jalankan program lagi.";
  QTest::newRow("the program folder takes no new file")
      << "folder"
      << "Database tidak dapat dimuat\nFolder program {folder} tidak dapat ditulis, sehingga tombol \"7\" tidak dapat "
         "menyimpan file database {file} di sana. Berikan hak tulis atas folder itu, atau pindahkan program beserta "
         "file databasenya ke folder yang dapat ditulis, lalu jalankan program lagi.";
}

// A working file that no "7" could replace is said before the login, with what to do; nothing is
// unpacked, the file stays as it is and only "Keluar" remains.
void TestStartup::startThatNoSaveCouldEndSaysSoBeforeTheLogin() {
  QFETCH(QString, closed);
  QFETCH(QString, message);
  AppHarness h(LevelId::Faculty);
  fixtures::OfficeDatabase db = h.newDatabase();
  db.addOfficeIdentity(h.level().identityType, "admin", "RAHASIA");
  const QString archive = h.placeWorkingFile(db);
  const QByteArray before = fixtures::readFile(archive);
  const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  if (closed == "file") {
    // The mode's own bit, which binds even root.
    QVERIFY(QFile::setPermissions(archive, QFile::ReadOwner | QFile::ReadGroup));
  } else {
    QVERIFY(QFile::setPermissions(h.programFolder(), QFile::ReadOwner | QFile::ExeOwner));
    QFile probe(h.programFile("probe"));
    if (probe.open(QIODevice::WriteOnly)) {
      // Root writes anyway: the folder's try stands in for what permissions would say.
      probe.remove();
      store::setFolderProbe([](const QString&, int* systemError) {
        *systemError = EACCES;
        return false;
      });
    }
  }
  const bool started = h.start();
  store::setFolderProbe({});
  QFile::setPermissions(h.programFolder(), open);
  QVERIFY(started);

  QCOMPARE(h.dialogs.texts(), QStringList{QString(message)
                                              .replace("{file}", QDir::toNativeSeparators(archive))
                                              .replace("{folder}", QDir::toNativeSeparators(h.programFolder()))});
  QCOMPARE(h.dialogs.messages[0].title, QString("Informasi"));
  QVERIFY(!QFile::exists(h.workingFile("ds.dat")));
  QVERIFY(!h.form1().Timer2->isActive());
  QVERIFY(!shown(h.control<QPushButton>("Button5")));
  QVERIFY(!shown(h.control<QPushButton>("Button6")));
  QVERIFY(shown(h.control<QPushButton>("Button10")));
  h.control<QPushButton>("Button10")->click();
  QVERIFY(h.app().isTerminated());
  QCOMPARE(fixtures::readFile(archive), before);
}

void TestStartup::runEndedAfterItsSaveLeavesAGoodFileAndNoLeftovers_data() {
  QTest::addColumn<bool>("renamed");
  QTest::newRow("killed with the old file aside, before the new one took its place") << false;
  QTest::newRow("killed after the new file took its place, before the leftovers went") << true;
}

// "7" keeps the replaced working file under a second name and leaves the run's database until its
// windows are gone. A run killed meanwhile leaves a good working file, which the next start takes
// (never the second name) and logs in to; the leftovers are gone after that start.
void TestStartup::runEndedAfterItsSaveLeavesAGoodFileAndNoLeftovers() {
  QFETCH(bool, renamed);
  QTemporaryDir base;
  const QString programFolder = base.filePath("program"), workingFolder = base.filePath("windata");
  QVERIFY(QDir().mkpath(programFolder));
  AppHarness h(LevelId::Faculty, workingFolder, programFolder);
  fixtures::OfficeDatabase db = h.newDatabase();
  db.addOfficeIdentity(h.level().identityType, "admin", "RAHASIA", "UNIVERSITAS CAHAYA");
  const QString archive = h.placeWorkingFile(db);
  const QByteArray old = fixtures::readFile(archive);
  QVERIFY(h.start());
  h.openDatabaseNow();
  h.control<QComboBox>("ComboBox2")->setEditText("admin");
  h.control<QLineEdit>("Edit9")->setText("RAHASIA");
  h.form1().Button5Click();
  QVERIFY(shown(h.control<QWidget>("menuArea")));
  {
    SQLite::Database run(h.workingFile("ds.dat").toStdString(), SQLite::OPEN_READWRITE);
    run.exec("insert into xy (a, w) values ('kesimpulan', 'Dosen dari run ini')");
  }
  // What "7" does up to the kill; the run ends without its own ending.
  const QString aside = store::replacedWorkingFile(archive);
  h.form1().ZConnection1.disconnect();
  if (renamed)
    QVERIFY(store::saveWorkingFile(h.app().workingFolder(), h.level(), "TEKNIK", archive, {}, {},
                                   store::SaveLeftovers::Keep));
  else
    QVERIFY(store::linkAside(archive, aside));
  QVERIFY(QFile::exists(aside));
  QVERIFY(QFile::exists(h.workingFile("ds.dat")));
  h.app().terminate();

  AppHarness again(LevelId::Faculty, workingFolder, programFolder);
  QVERIFY(again.start());
  again.openDatabaseNow();
  QVERIFY2(again.dialogs.messages.empty(), qPrintable(again.dialogs.texts().join('|')));
  QCOMPARE(again.control<QLineEdit>("Edit15")->text(), QString("kantor.ext1"));
  QVERIFY(!QFile::exists(aside));
  QVERIFY(!QFile::exists(again.workingFile("data/ds.dat")));
  if (!renamed) QCOMPARE(fixtures::readFile(archive), old);
  again.control<QComboBox>("ComboBox2")->setEditText("admin");
  again.control<QLineEdit>("Edit9")->setText("RAHASIA");
  again.form1().Button5Click();
  QVERIFY(shown(again.control<QWidget>("menuArea")));
  SQLite::Database saved(again.workingFile("ds.dat").toStdString(), SQLite::OPEN_READONLY);
  QCOMPARE(saved.execAndGet("select count(*) from xy where w = 'Dosen dari run ini' and fakultas = 'TEKNIK'").getInt(),
           renamed ? 1 : 0);
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
