// A "7" that finds a disk full names the folder whose disk it is and the room the step that
// failed writes there: the stamped copy in the working folder, the new archive in the program
// folder, both where the two folders share the disk.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "app/UTAMA2.h"
#include "store/passwords.h"
#include "store/working_archive.h"
#include "support/app_harness.h"
#include "support/disks.h"

using fixtures::text;
using store::LevelId;

namespace {

// An office of about 190 KB, half text, half pictures that hardly pack, whose conclusion records
// still lack the faculty's stamp, so that "7" writes a stamped copy first.
fixtures::OfficeDatabase officeToStamp(AppHarness& h) {
  fixtures::OfficeDatabase db = h.newDatabase();
  db.add({{"a", text(h.level().identityType)}, {"user", text("admin")},
          {"passdb", text(store::hashPassword("RAHASIA"))}, {"jpt", text("UNIVERSITAS")},
          {"pt", text("UNIVERSITAS CAHAYA")}, {"fakultas", text("TEKNIK")}, {"a3", text("FAKULTAS")},
          {"u", text("BANDUNG")}});
  for (int i = 0; i < 40; ++i)
    db.add({{"a", text("kesimpulan")}, {"w", text(QString("Dosen %1 ").arg(i).repeated(100))},
            {"fakultas", text("LAMA")}, {"af", store::Value::blob(fixtures::randomBytes(1000, quint32(i + 1)))}});
  return db;
}

void login(AppHarness& h) {
  h.control<QComboBox>("ComboBox2")->setEditText("admin");
  h.control<QLineEdit>("Edit9")->setText("RAHASIA");
  h.form1().Button5Click();
}

// The bytes a message asks for ("sekitar 180 KB"), or -1.
qint64 roomAskedFor(const QString& line) {
  const QRegularExpressionMatch m = QRegularExpression("sekitar (\\d+) (KB|MB)\\.").match(line);
  if (!m.hasMatch()) return -1;
  return m.captured(1).toLongLong() << (m.captured(2) == "KB" ? 10 : 20);
}

}  // namespace

class TestSaveRoom : public QObject {
  Q_OBJECT
 private slots:
  void fullDiskIsNamedWithTheRoomItsStepWrites_data();
  void fullDiskIsNamedWithTheRoomItsStepWrites();
};

void TestSaveRoom::fullDiskIsNamedWithTheRoomItsStepWrites_data() {
  QTest::addColumn<bool>("workingFolderFull");
  QTest::addColumn<bool>("oneDisk");
  QTest::newRow("the working folder's disk full, the program folder's not") << true << false;
  QTest::newRow("the program folder's disk full, the working folder's not") << false << false;
  // The stamped copy fits, the new archive does not; the next "7" writes both again.
  QTest::newRow("one disk for both folders, with room for the stamped copy alone") << false << true;
}

// Each disk full in turn, the other with room: "7" fails naming the full disk's folder and asks for
// at least what the save writes there and at most twice that; once the room is back, "7" saves,
// and what it wrote there is measured. On a disk of a few megabytes: the start asks for room in
// proportion to the database it unpacks.
void TestSaveRoom::fullDiskIsNamedWithTheRoomItsStepWrites() {
  QFETCH(bool, workingFolderFull);
  QFETCH(bool, oneDisk);
  SmallDisk disk("4m");
  if (!disk.mounted) QSKIP("this system lets the test make no small disk");
  const QString programOnTheDisk = disk.dir.filePath("program");
  if (oneDisk) QVERIFY(QDir().mkpath(programOnTheDisk));
  AppHarness h(LevelId::Faculty,
               oneDisk ? disk.dir.filePath("windata") : workingFolderFull ? disk.dir.path() : QString(),
               oneDisk ? programOnTheDisk : workingFolderFull ? QString() : disk.dir.path());
  const QString archive = h.placeWorkingFile(officeToStamp(h));
  const QString fullFolder = workingFolderFull ? h.workingFolder() : h.programFolder();
  QVERIFY(h.start());
  h.openDatabaseNow();
  login(h);
  QVERIFY2(!h.control<QWidget>("menuArea")->isHidden(), qPrintable(h.dialogs.texts().join('|')));
  const qint64 database = QFileInfo(h.workingFile("ds.dat")).size();
  QVERIFY2(database > 150 << 10, qPrintable(QString::number(database)));

  // On one disk, room is left for the stamped copy and a little more.
  const QString reserve = disk.dir.filePath("reserve");
  if (oneDisk) fixtures::writeFile(reserve, QByteArray(database + (16 << 10), 'r'));
  disk.fill();
  QFile::remove(reserve);
  h.dialogs.clear();
  h.control<QPushButton>("Button1")->click();
  QVERIFY(!h.app().isTerminated());
  const QStringList lines = h.dialogs.texts().value(0).split('\n');
  QCOMPARE(lines.size(), 3);
  QCOMPARE(lines[0], QString("penyimpanan gagal, silahkan ulangi"));
  const QString lead = QString("Ruang kosong pada disk yang memuat %1 tidak cukup: diperlukan sekitar ")
                           .arg(QDir::toNativeSeparators(fullFolder));
  QVERIFY2(lines[1].startsWith(lead) && lines[1].endsWith(". Kosongkan ruang pada disk itu, lalu coba lagi."),
           qPrintable(lines[1]));
  const qint64 asked = roomAskedFor(lines[1]);

  // With the room back, "7" saves; the step that failed wrote the stamped copy of the database,
  // or the new archive, and on one disk the copy before the archive.
  disk.empty();
  h.dialogs.clear();
  h.control<QPushButton>("Button1")->click();
  QVERIFY2(h.app().isTerminated(), qPrintable(h.dialogs.texts().join('|')));
  const qint64 copy = database, packed = QFileInfo(archive).size();
  const qint64 written = workingFolderFull ? copy : oneDisk ? copy + packed : packed;
  QVERIFY2(asked >= written && asked <= 2 * written,
           qPrintable(QString("asked %1 bytes for what the save wrote, %2").arg(asked).arg(written)));
}

QTEST_MAIN(TestSaveRoom)
#include "test_save_room.moc"
