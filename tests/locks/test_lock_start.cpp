// A start beside a lock that nobody holds (empty or garbled, as a kill or a power cut right after
// its creation leaves it, or a folder at its name) offers the names as any start does; one beside a
// run of an earlier build is refused; a Mac's "._" file beside the working file is never taken for
// it; the lock beside the working file is hidden.

#include <QComboBox>
#include <QDir>
#include <QtTest>

#include "app/UTAMA2.h"
#include "store/program_temporaries.h"
#include "store/run_lock.h"
#include "support/app_harness.h"

using store::LevelId;

class TestLockStart : public QObject {
  Q_OBJECT
 private slots:
  void startTakesOverALockNobodyHolds_data();
  void startTakesOverALockNobodyHolds();
  void startBesideARunOfAnEarlierBuildIsRefused();
  void startPassesOverAMacsMetadataFile();
  void lockBesideTheWorkingFileIsHidden();
};

namespace {

// A started office of the faculty level with one user, "admin".
void placeOffice(AppHarness& h) {
  fixtures::OfficeDatabase office = h.newDatabase();
  office.addOfficeIdentity(h.level().identityType, "admin", "RAHASIA");
  h.placeWorkingFile(office);
}

QStringList namesOffered(AppHarness& h) {
  h.openDatabaseNow();
  QComboBox* names = h.control<QComboBox>("ComboBox2");
  QStringList offered;
  for (int i = 0; i < names->count(); ++i) offered << names->itemText(i);
  return offered;
}

}  // namespace

void TestLockStart::startTakesOverALockNobodyHolds_data() {
  QTest::addColumn<bool>("workingFolderLock");  // else the lock beside the working file
  QTest::addColumn<QByteArray>("text");  // of the lock file; a folder in its place holds a file of it
  QTest::addColumn<bool>("folder");
  const QByteArray whole = store::LockOwner::thisProcess().text();
  for (const bool folder : {true, false}) {
    const char* lock = folder ? "kompilasi.lock" : ".kantor.ext1.kompilasi-kunci";
    QTest::addRow("%s empty", lock) << folder << QByteArray() << false;
    QTest::addRow("%s garbled", lock) << folder << fixtures::randomBytes(512, 3) << false;
    QTest::addRow("%s cut short", lock) << folder << whole.left(whole.size() - 3) << false;
    QTest::addRow("%s a folder", lock) << folder << whole << true;
  }
}

void TestLockStart::startTakesOverALockNobodyHolds() {
  QFETCH(bool, workingFolderLock);
  QFETCH(QByteArray, text);
  QFETCH(bool, folder);
  AppHarness h(LevelId::Faculty);
  placeOffice(h);
  const QString lock = workingFolderLock ? h.workingFile("kompilasi.lock")
                                         : store::programLock(h.programFile("kantor.ext1"));
  QDir().mkpath(h.workingFolder());
  if (folder) QVERIFY(QDir().mkpath(lock));
  fixtures::writeFile(folder ? lock + "/kompilasi.lock" : lock, text);

  QVERIFY(h.start());
  QCOMPARE(namesOffered(h), QStringList{"admin"});
  QVERIFY2(h.dialogs.texts().isEmpty(), qPrintable(h.dialogs.texts().join('\n')));
  QCOMPARE(store::LockOwner::parse(store::RunLock::read(lock))->pid, QCoreApplication::applicationPid());
}

// An earlier build names its lock beside the working file "kantor.ext1.lock". While the run it
// names lives, this build's start is refused, saying which program on which computer holds the
// file by which lock file, and leaves that lock as it is.
void TestLockStart::startBesideARunOfAnEarlierBuildIsRefused() {
  AppHarness h(LevelId::Faculty);
  placeOffice(h);
  const store::LockOwner self = store::LockOwner::thisProcess();
  const QByteArray earlier = QByteArray::number(self.pid) + '\n' + self.program.toUtf8() + '\n' +
                             self.host.toUtf8() + '\n' + self.machine + '\n' + self.boot + '\n';
  fixtures::writeFile(h.programFile("kantor.ext1.lock"), earlier);
  QVERIFY(!h.start());
  QCOMPARE(h.dialogs.texts(),
           QStringList{QString("Program kompilasi lain sedang memakai file database %1: %2 di komputer %3 (file kunci "
                               "%4). Tutup program itu terlebih dahulu.")
                           .arg(QDir::toNativeSeparators(h.programFile("kantor.ext1")), self.program, self.host,
                                QDir::toNativeSeparators(h.programFile("kantor.ext1.lock")))});
  QCOMPARE(fixtures::readFile(h.programFile("kantor.ext1.lock")), earlier);
  QVERIFY(!QFile::exists(store::programLock(h.programFile("kantor.ext1"))));
}

// A USB stick opened on a Mac holds "._kantor.ext1" (AppleDouble, 4 KB) beside the office's file;
// it sorts first, and the start takes the office's file all the same.
void TestLockStart::startPassesOverAMacsMetadataFile() {
  AppHarness h(LevelId::Faculty);
  placeOffice(h);
  fixtures::writeFile(h.programFile("._kantor.ext1"), fixtures::randomBytes(4096, 11));
  QVERIFY(h.start());
  QCOMPARE(h.app().workingFileName(), QString("kantor.ext1"));
  QCOMPARE(namesOffered(h), QStringList{"admin"});
  QVERIFY2(h.dialogs.texts().isEmpty(), qPrintable(h.dialogs.texts().join('\n')));
}

// The lock a run holds beside its working file is hidden, as the program's temporaries are: the
// faculty's pickers and the download dialog list only the office's own files.
void TestLockStart::lockBesideTheWorkingFileIsHidden() {
  AppHarness h(LevelId::Faculty);
  placeOffice(h);
  QVERIFY(h.start());
  const QDir folder(h.programFolder());
  QCOMPARE(folder.entryList(QDir::Files), QStringList{"kantor.ext1"});
  QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), (QStringList{".kantor.ext1.kompilasi-kunci", "kantor.ext1"}));
  QCOMPARE(store::LockOwner::parse(store::RunLock::read(h.programFile(".kantor.ext1.kompilasi-kunci")))->pid,
           QCoreApplication::applicationPid());
}

QTEST_MAIN(TestLockStart)
#include "test_lock_start.moc"
