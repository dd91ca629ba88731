// A start beside a lock that nobody holds (empty or garbled, as a kill or a power cut right after
// its creation leaves it) offers the names as any start does; a Mac's "._" file beside the working
// file is never taken for it; the lock beside the working file is hidden.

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
  QTest::addColumn<QByteArray>("text");
  const QByteArray whole = store::LockOwner::thisProcess().text();
  for (const bool folder : {true, false}) {
    const char* lock = folder ? "kompilasi.lock" : ".kantor.ext1.kompilasi-kunci";
    QTest::addRow("%s empty", lock) << folder << QByteArray();
    QTest::addRow("%s garbled", lock) << folder << fixtures::randomBytes(512, 3);
    QTest::addRow("%s cut short", lock) << folder << whole.left(whole.size() - 3);
  }
}

void TestLockStart::startTakesOverALockNobodyHolds() {
  QFETCH(bool, workingFolderLock);
  QFETCH(QByteArray, text);
  AppHarness h(LevelId::Faculty);
  placeOffice(h);
  const QString lock = workingFolderLock ? h.workingFile("kompilasi.lock")
                                         : store::programLock(h.programFile("kantor.ext1"));
  QDir().mkpath(h.workingFolder());
  fixtures::writeFile(lock, text);

  QVERIFY(h.start());
  QCOMPARE(namesOffered(h), QStringList{"admin"});
  QVERIFY2(h.dialogs.texts().isEmpty(), qPrintable(h.dialogs.texts().join('\n')));
  QCOMPARE(store::LockOwner::parse(store::RunLock::read(lock))->pid, QCoreApplication::applicationPid());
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
