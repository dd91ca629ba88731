// The working database file: unpacking only "ds.dat", packing safely over the old file.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "store/working_archive.h"
#include "support/fixtures.h"

using fixtures::readFile;

class TestArchive : public QObject {
  Q_OBJECT
 private slots:
  void packAndExtractRoundTrip_data();
  void packAndExtractRoundTrip();
  void refusedArchivesLeaveTheTargetAlone_data();
  void refusedArchivesLeaveTheTargetAlone();
  void onlyTheEntryNamedDsDatIsTaken();
  void failedPackKeepsTheOldFileByteIdentical();
  void methodFollowsTheData();
};

void TestArchive::packAndExtractRoundTrip_data() {
  QTest::addColumn<int>("method");
  QTest::newRow("stored") << int(store::PackMethod::Store);
  QTest::newRow("deflated") << int(store::PackMethod::Deflate);
}

void TestArchive::packAndExtractRoundTrip() {
  QFETCH(int, method);
  QTemporaryDir dir;
  const QByteArray data = fixtures::randomBytes(3 * 1024 * 1024 + 17) + QByteArray(500000, 'x');
  fixtures::writeFile(dir.filePath("ds.dat"), data);
  QVERIFY(store::packDatabase(dir.filePath("ds.dat"), dir.filePath("kantor.ext1"), store::PackMethod(method)));
  QVERIFY(store::verifyArchive(dir.filePath("kantor.ext1"), data.size()));
  QVERIFY(!QFile::exists(dir.filePath("kantor.ext1.baru")));
  // Another zip reader agrees.
  QProcess unzip;
  unzip.start("unzip", {"-tq", dir.filePath("kantor.ext1")});
  QVERIFY(unzip.waitForFinished());
  QCOMPARE(unzip.exitCode(), 0);

  double last = 0;
  QVERIFY(store::extractDatabase(dir.filePath("kantor.ext1"), dir.filePath("out.dat"), [&](double p) { last = p; }));
  QCOMPARE(readFile(dir.filePath("out.dat")), data);
  QCOMPARE(last, 1.0);
}

void TestArchive::refusedArchivesLeaveTheTargetAlone_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("not a zip") << "garbage";
  QTest::newRow("truncated") << "truncated";
  QTest::newRow("bad checksum") << "corrupt";
  QTest::newRow("no ds.dat") << "foreign";
  QTest::newRow("ds.dat in a folder") << "folder";
}

void TestArchive::refusedArchivesLeaveTheTargetAlone() {
  QFETCH(QString, kind);
  QTemporaryDir dir;
  const QString archive = dir.filePath("kantor.ext1");
  const QByteArray payload = QByteArray(200000, 'a') + fixtures::randomBytes(100000);
  if (kind == "garbage") {
    fixtures::writeFile(archive, "this is no archive at all");
  } else if (kind == "foreign") {
    fixtures::writeArchive(archive, {{"readme.txt", "hello"}});
  } else if (kind == "folder") {
    fixtures::writeArchive(archive, {{"data/ds.dat", payload}});
  } else {
    fixtures::writeArchive(archive, {{"ds.dat", payload}});
    QByteArray bytes = readFile(archive);
    if (kind == "truncated") bytes.truncate(bytes.size() / 2);
    else bytes[bytes.indexOf("aaaa") + 100] = 'b';  // damages the stored data, not the directory
    QVERIFY(bytes.indexOf("aaaa") > 0);
    fixtures::writeFile(archive, bytes);
  }
  const QString target = dir.filePath("ds.dat");
  fixtures::writeFile(target, "the database of an earlier run");
  QVERIFY(!store::extractDatabase(archive, target).ok);
  QCOMPARE(readFile(target), QByteArray("the database of an earlier run"));
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // nothing else was written
}

void TestArchive::onlyTheEntryNamedDsDatIsTaken() {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("work");
  const QString archive = dir.filePath("work/sub.ext");
  const QString absolute = dir.filePath("evil-absolute.dat");
  fixtures::writeArchive(archive, {{"../evil.dat", "x"},
                                   {"..\\evil2.dat", "x"},
                                   {absolute, "x"},
                                   {"ds.dat", "the real one"},
                                   {"sub/ds.dat", "not this"}});
  QVERIFY(store::extractDatabase(archive, dir.filePath("work/ds.dat")));
  QCOMPARE(readFile(dir.filePath("work/ds.dat")), QByteArray("the real one"));
  QVERIFY(!QFile::exists(dir.filePath("evil.dat")));
  QVERIFY(!QFile::exists(absolute));
  QCOMPARE(QDir(dir.filePath("work")).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2);
}

void TestArchive::failedPackKeepsTheOldFileByteIdentical() {
  QTemporaryDir dir;
  const QString archive = dir.filePath("kantor.ext2");
  fixtures::writeFile(dir.filePath("old.dat"), "old database");
  QVERIFY(store::packDatabase(dir.filePath("old.dat"), archive));
  const QByteArray before = readFile(archive);

  // The source is gone: nothing replaces the old file.
  QVERIFY(!store::packDatabase(dir.filePath("missing.dat"), archive).ok);
  QCOMPARE(readFile(archive), before);

  // The temporary archive cannot be written (a folder of its name is in the way).
  fixtures::writeFile(dir.filePath("new.dat"), "new database");
  QDir(dir.path()).mkpath("kantor.ext2.baru/blocker");
  QVERIFY(!store::packDatabase(dir.filePath("new.dat"), archive).ok);
  QCOMPARE(readFile(archive), before);
}

void TestArchive::methodFollowsTheData() {
  QTemporaryDir dir;
  fixtures::writeFile(dir.filePath("evidence.dat"), fixtures::randomBytes(4 * 1024 * 1024));
  QByteArray text;
  while (text.size() < 4 * 1024 * 1024) text += "KINERJA BIDANG PENDIDIKAN;Mengajar mata kuliah;Ganjil;2016/2017;";
  fixtures::writeFile(dir.filePath("text.dat"), text);
  QCOMPARE(store::chooseMethod(dir.filePath("evidence.dat")), store::PackMethod::Store);
  QCOMPARE(store::chooseMethod(dir.filePath("text.dat")), store::PackMethod::Deflate);
  QVERIFY(store::packDatabase(dir.filePath("text.dat"), dir.filePath("t.zip")));
  QVERIFY(QFileInfo(dir.filePath("t.zip")).size() * 3 < text.size());
}

QTEST_GUILESS_MAIN(TestArchive)
#include "test_archive.moc"
