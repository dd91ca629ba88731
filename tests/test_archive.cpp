// The working database file: unpacking only "ds.dat", packing safely over the old file.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "store/program_temporaries.h"
#include "store/working_archive.h"
#include "support/disks.h"
#include "support/fixtures.h"

using fixtures::readFile;

// Each slot works in its own QTemporaryDir, so the file counts it checks include only what the
// test and the code under test wrote there. Each data-driven slot pairs with a _data slot that
// adds its rows.
class TestArchive : public QObject {
  Q_OBJECT
 private slots:
  void packAndExtractRoundTrip_data();
  void packAndExtractRoundTrip();
  void damagedDeflatedArchivesLeaveTheTargetAlone_data();
  void damagedDeflatedArchivesLeaveTheTargetAlone();
  void refusedArchivesLeaveTheTargetAlone_data();
  void refusedArchivesLeaveTheTargetAlone();
  void onlyTheEntryNamedDsDatIsTaken();
  void failedPackKeepsTheOldFileByteIdentical();
  void methodFollowsTheData();
  void oversizedEntriesAreRefusedEarly_data();
  void oversizedEntriesAreRefusedEarly();
  void aFullDiskIsToldApartFromAnUnsuitableArchive_data();
  void aFullDiskIsToldApartFromAnUnsuitableArchive();
  void journalsOfTheReplacedDatabaseAreRemoved();
  void packingRemovesTheTemporariesOfAnInterruptedPack();
  void packingAsksBeforeItReplaces();
};

// Text of database pages: lines that repeat with small changes, as the records of an office.
QByteArray officeText(qint64 size) {
  // Each pass appends one line whose numbers change with i, so the text repeats closely without
  // being identical. For i = 0 the line ends "kelas 0; SK Dekan nomor 1000". For i = 1 the numbers
  // become 1, 7919 % 1013 = 828 and 1001.
  QByteArray text;
  for (int i = 0; text.size() < size; ++i)
    text += QByteArray("Mengajar mata kuliah Kalkulus ") + QByteArray::number(i % 97) + " kelas " +
            QByteArray::number(i * 7919 % 1013) + "; SK Dekan nomor " + QByteArray::number(1000 + i % 500) + "\n";
  // The loop stops after the line that reaches size, so it overshoots by up to one line.
  // Truncating makes the result exactly size bytes, and a size of 0 runs no pass and stays empty.
  text.truncate(size);
  return text;
}

void TestArchive::packAndExtractRoundTrip_data() {
  QTest::addColumn<int>("method");
  QTest::addColumn<QByteArray>("data");
  // Random bytes do not shrink when deflated, while the run of 500000 'x' does, so one file
  // exercises both. The extra 17 bytes keep the length off a round number of MiB.
  const QByteArray mixed = fixtures::randomBytes(3 * 1024 * 1024 + 17) + QByteArray(500000, 'x');
  QTest::newRow("stored") << int(store::PackMethod::Store) << mixed;
  QTest::newRow("deflated") << int(store::PackMethod::Deflate) << mixed;
  // Several read chunks, and a stream that shrinks to a fraction.
  QTest::newRow("deflated text") << int(store::PackMethod::Deflate) << officeText(19 * 1024 * 1024 + 5);
  // An empty database must pack and unpack too. The final-share check below is skipped for it, so
  // it needs no progress report.
  QTest::newRow("deflated empty") << int(store::PackMethod::Deflate) << QByteArray();
}

void TestArchive::packAndExtractRoundTrip() {
  QFETCH(int, method);
  QFETCH(QByteArray, data);
  QTemporaryDir dir;
  fixtures::writeFile(dir.filePath("ds.dat"), data);
  // Packs ds.dat with the row's method and checks the archive against the original size. It then
  // checks that the pack's temporary new archive no longer exists beside the archive.
  QVERIFY(store::packDatabase(dir.filePath("ds.dat"), dir.filePath("kantor.ext1"), store::PackMethod(method)));
  QVERIFY(store::verifyArchive(dir.filePath("kantor.ext1"), data.size()));
  QVERIFY(!QFile::exists(store::programTemporary(dir.filePath("kantor.ext1"), store::ProgramTemporary::NewArchive)));
  // Another zip reader agrees.
  QProcess unzip;
  // unzip -t tests every entry against its stored checksum, and -q quiets the listing. The unzip
  // and zip programs must be on the PATH; if one cannot start, waitForFinished returns false.
  unzip.start("unzip", {"-tq", dir.filePath("kantor.ext1")});
  QVERIFY(unzip.waitForFinished());
  QCOMPARE(unzip.exitCode(), 0);

  double last = 0;
  // The callback keeps only the latest share reported, so after a successful extract of non-empty
  // data it must be 1.0, the whole entry.
  QVERIFY(store::extractDatabase(dir.filePath("kantor.ext1"), dir.filePath("out.dat"), [&](double p) { last = p; }));
  QCOMPARE(readFile(dir.filePath("out.dat")), data);
  if (!data.isEmpty()) QCOMPARE(last, 1.0);
  // Text packs to at most a third.
  if (data.startsWith("Mengajar")) QVERIFY(QFileInfo(dir.filePath("kantor.ext1")).size() * 3 < data.size());
  // The archive the other way round: what the zip program packs, the program unpacks.
  QFile::remove(dir.filePath("zip.ext1"));
  // -j stores the file without its folder, so the entry is named plain ds.dat, the name
  // extractDatabase takes. The archive was removed first because zip adds to an existing archive
  // instead of replacing it.
  QProcess zip;
  zip.start("zip", {"-qj", dir.filePath("zip.ext1"), dir.filePath("ds.dat")});
  QVERIFY(zip.waitForFinished());
  QCOMPARE(zip.exitCode(), 0);
  QVERIFY(store::extractDatabase(dir.filePath("zip.ext1"), dir.filePath("out2.dat")));
  QCOMPARE(readFile(dir.filePath("out2.dat")), data);
}

// A deflated archive damaged inside its packed bytes is refused, whichever way the damage shows:
// a stream that cannot be read, or one that reads to other bytes than were packed.
void TestArchive::damagedDeflatedArchivesLeaveTheTargetAlone_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("truncated") << "truncated";
  QTest::newRow("bytes changed") << "changed";
  QTest::newRow("bytes zeroed") << "zeroed";
}

void TestArchive::damagedDeflatedArchivesLeaveTheTargetAlone() {
  QFETCH(QString, kind);
  QTemporaryDir dir;
  const QString archive = dir.filePath("kantor.ext1");
  fixtures::writeFile(dir.filePath("ds.dat"), officeText(2 * 1024 * 1024));
  QVERIFY(store::packDatabase(dir.filePath("ds.dat"), archive, store::PackMethod::Deflate));
  QByteArray bytes = readFile(archive);
  // Half the archive's length falls inside the packed bytes of the 2 MiB text, well before the
  // directory at the end. All three kinds of damage therefore hit the deflate stream.
  const int middle = bytes.size() / 2;
  if (kind == "truncated") {
    // The directory stays, the packed bytes end early.
    const QByteArray tail = bytes.mid(bytes.lastIndexOf(QByteArray("PK\x01\x02", 4)));
    // Keeps the first half, plus everything from the last central-directory header signature on.
    // The directory still lists ds.dat, but the packed data before it stops short.
    bytes = bytes.left(middle) + tail;
  } else if (kind == "changed") {
    // XOR with 0x5a changes each of the 16 bytes, whatever its value.
    for (int i = 0; i < 16; ++i) bytes[middle + i] = char(bytes[middle + i] ^ 0x5a);
  } else {
    // Zeroes 4096 bytes from the middle on, a much longer damage than the 16 changed bytes.
    for (int i = 0; i < 4096; ++i) bytes[middle + i] = 0;
  }
  fixtures::writeFile(archive, bytes);
  const QString target = dir.filePath("ds.dat");
  fixtures::writeFile(target, "the database of an earlier run");
  QVERIFY(!store::extractDatabase(archive, target).ok);
  QCOMPARE(readFile(target), QByteArray("the database of an earlier run"));
  // The two files are the archive and ds.dat, which served as both the pack source and the
  // extraction target. Any temporary left by the failed extract would make a third.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // nothing else was written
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
  // The run of 200000 'a' gives a marker that can be found in the archive's bytes. The random tail
  // keeps the payload from being one repeated byte.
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
    // Halving the file cuts off the central directory at its end.
    if (kind == "truncated") bytes.truncate(bytes.size() / 2);
    else bytes[bytes.indexOf("aaaa") + 100] = 'b';  // damages the stored data, not the directory
    // Confirms the 'a' run lies in the kept bytes. In the corrupt row, a missing run would have
    // made indexOf give -1 and put the write at offset 99.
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
  // Covers entries that climb out with ../ or ..\, one with an absolute path, the real top-level
  // ds.dat, and a ds.dat inside a folder. Only the exact top-level name is to be written.
  fixtures::writeArchive(archive, {{"../evil.dat", "x"},
                                   {"..\\evil2.dat", "x"},
                                   {absolute, "x"},
                                   {"ds.dat", "the real one"},
                                   {"sub/ds.dat", "not this"}});
  QVERIFY(store::extractDatabase(archive, dir.filePath("work/ds.dat")));
  QCOMPARE(readFile(dir.filePath("work/ds.dat")), QByteArray("the real one"));
  QVERIFY(!QFile::exists(dir.filePath("evil.dat")));
  QVERIFY(!QFile::exists(absolute));
  // work must hold exactly sub.ext and the extracted ds.dat: neither the nested ds.dat nor any
  // escaping entry landed there.
  QCOMPARE(QDir(dir.filePath("work")).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2);
}

void TestArchive::failedPackKeepsTheOldFileByteIdentical() {
  QTemporaryDir dir;
  const QString archive = dir.filePath("kantor.ext2");
  fixtures::writeFile(dir.filePath("old.dat"), "old database");
  // No method is passed, so the default is used. The packed bytes are kept to compare after each
  // failed pack.
  QVERIFY(store::packDatabase(dir.filePath("old.dat"), archive));
  const QByteArray before = readFile(archive);

  // The source is gone: nothing replaces the old file.
  QVERIFY(!store::packDatabase(dir.filePath("missing.dat"), archive).ok);
  QCOMPARE(readFile(archive), before);

  // The temporary archive cannot be written (a folder of its name, which cannot be removed, is in
  // the way).
  fixtures::writeFile(dir.filePath("new.dat"), "new database");
  // A folder sits at the path of the pack's temporary archive, so that file cannot be created and
  // the pack has to fail.
  UnremovableFolder inTheWay(store::programTemporary(archive, store::ProgramTemporary::NewArchive));
  // made is false where the system allows no such folder; the rest of the test is then skipped,
  // not failed.
  if (!inTheWay.made) QSKIP("this system lets the test make no folder that cannot be removed");
  QVERIFY(!store::packDatabase(dir.filePath("new.dat"), archive).ok);
  QCOMPARE(readFile(archive), before);
}

void TestArchive::methodFollowsTheData() {
  QTemporaryDir dir;
  fixtures::writeFile(dir.filePath("evidence.dat"), fixtures::randomBytes(4 * 1024 * 1024));
  QByteArray text;
  while (text.size() < 4 * 1024 * 1024) text += "KINERJA BIDANG PENDIDIKAN;Mengajar mata kuliah;Ganjil;2016/2017;";
  fixtures::writeFile(dir.filePath("text.dat"), text);
  // Four MiB of random bytes would not shrink, so chooseMethod picks Store. The repeated line
  // shrinks well, so it picks Deflate, and the automatic pack comes out under a third of the
  // text's size.
  QCOMPARE(store::chooseMethod(dir.filePath("evidence.dat")), store::PackMethod::Store);
  QCOMPARE(store::chooseMethod(dir.filePath("text.dat")), store::PackMethod::Deflate);
  QVERIFY(store::packDatabase(dir.filePath("text.dat"), dir.filePath("t.zip")));
  QVERIFY(QFileInfo(dir.filePath("t.zip")).size() * 3 < text.size());
}

void TestArchive::oversizedEntriesAreRefusedEarly_data() {
  QTest::addColumn<qint64>("declared");
  QTest::addColumn<qint64>("inflated");
  // A zip bomb: 2 MiB declared, 64 MiB of zeros inside.
  QTest::newRow("inflates beyond its declared size") << qint64(2 << 20) << qint64(64 << 20);
  // Declares a petabyte: more than any disk here holds.
  QTest::newRow("declares more than the disk holds") << (qint64(1) << 50) << qint64(1 << 20);
}

void TestArchive::oversizedEntriesAreRefusedEarly() {
  QFETCH(qint64, declared);
  QFETCH(qint64, inflated);
  QTemporaryDir dir;
  const QString archive = dir.filePath("kiriman.ext");
  fixtures::writeInflatingArchive(archive, declared, inflated);
  const QString target = dir.filePath("ds.dat");
  fixtures::writeFile(target, "the database of an earlier run");

  // Every share reported is of bytes written: it never passes the whole declared entry.
  double most = 0;
  // Keeps the largest share reported rather than the last, so a single report above 1.0 anywhere
  // in the run fails the check below.
  const store::ArchiveResult r = store::extractDatabase(archive, target, [&](double p) { most = std::max(most, p); });
  QVERIFY(!r.ok);
  QVERIFY2(most <= 1.0, qPrintable(QString::number(most)));
  // Only the petabyte row declares more than it inflates, and it must be refused before any byte
  // is written, so no share above zero is reported. The zip-bomb row declares 2 << 20, that is 2
  // MiB, and its shares must stop at 1.0 although 64 MiB lie inside.
  if (declared > inflated) QCOMPARE(most, 0.0);  // refused before a byte was written
  QCOMPARE(readFile(target), QByteArray("the database of an earlier run"));
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // nothing else was written
}

void TestArchive::aFullDiskIsToldApartFromAnUnsuitableArchive_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("outOfSpace");
  // In the three out-of-space rows the result must say so. In the last two rows the archive itself
  // is at fault, so outOfSpace must be false, even though the huge row also declares more than a
  // disk holds.
  QTest::newRow("too little room, measured before the copy") << "measured" << true;
  QTest::newRow("a deflated copy finds no room left") << "full deflate" << true;
  // A write cut short says nothing of its cause; the disk then has less room than the rest.
  QTest::newRow("a stored copy is cut short on a disk that filled up") << "full store" << true;
  QTest::newRow("damaged archive") << "damaged" << false;
  QTest::newRow("declares more than its archive holds") << "huge" << false;
}

void TestArchive::aFullDiskIsToldApartFromAnUnsuitableArchive() {
  QFETCH(QString, kind);
  QFETCH(bool, outOfSpace);
  QTemporaryDir dir;
  // A disk of its own, too small for the database, holds the new file where the copy fills it.
  SmallDisk disk("1m");
  // Only the full rows write to the small disk, so only they are skipped when it could not be
  // mounted.
  if (kind.startsWith("full") && !disk.mounted) QSKIP("this system lets the test make no small disk");
  const QString archive = dir.filePath("kiriman.ext");
  const QByteArray data = officeText(3 * 1024 * 1024 + 11);
  fixtures::writeFile(dir.filePath("source.dat"), data);
  // The damaged row needs a stored entry, so that the text "Mengajar" lies as is in the archive
  // and can be overwritten below. The full store row needs it to test a plain copy cut short; the
  // other rows deflate.
  const bool stored = kind == "full store" || kind == "damaged";
  QVERIFY(store::packDatabase(dir.filePath("source.dat"), archive,
                              stored ? store::PackMethod::Store : store::PackMethod::Deflate));
  // The full rows unpack onto the 1m disk, which is too small for the 3 MiB database, so the write
  // itself runs out of room. The other rows unpack into the temporary folder.
  const QString target = (kind.startsWith("full") ? disk.dir.path() : dir.path()) + "/ds.dat";
  if (kind == "measured") {
    // Reports 1 MiB free wherever asked, which is less than the 3 MiB database needs, so the room
    // is found lacking before any copy.
    store::setFreeSpaceSource([](const QString&) { return qint64(1) << 20; });
  } else if (kind.startsWith("full")) {
    // Room when the copy begins, none once it failed.
    store::setFreeSpaceSource([measured = 0](const QString&) mutable { return measured++ == 0 ? qint64(1) << 40 : 0; });
  } else if (kind == "damaged") {
    QByteArray bytes = readFile(archive);
    // Overwrites one byte 1000 bytes past the first "Mengajar" of the stored text. This lies
    // inside the entry's data, so the entry no longer matches its checksum.
    bytes[bytes.indexOf("Mengajar") + 1000] = '#';
    fixtures::writeFile(archive, bytes);
  } else {
    // Replaces the archive with one that declares 1 PiB (1 << 50) but holds only 1 MiB.
    fixtures::writeInflatingArchive(archive, qint64(1) << 50, 1 << 20);
  }
  // For the full rows, the free-space source reports 1 TiB (1 << 40) on its first call, so the
  // copy starts. Every later call gets 0, so the check after the failed write finds the disk full.
  const store::ArchiveResult r = store::extractDatabase(archive, target);
  // The override is reset before any check, because a failing QVERIFY returns at once and would
  // otherwise leave it in place for later tests.
  store::setFreeSpaceSource({});
  QVERIFY(!r.ok);
  QVERIFY2(r.outOfSpace() == outOfSpace, qPrintable(r.error));
  // The room asked for is the database with the margin unpacking keeps.
  if (outOfSpace) QCOMPARE(r.spaceNeeded, store::roomToUnpack(data.size()));
  // After the failure, neither the database nor a partial file with the .baru suffix may remain.
  QVERIFY(!QFile::exists(target));
  QVERIFY(!QFile::exists(target + ".baru"));
}

void TestArchive::journalsOfTheReplacedDatabaseAreRemoved() {
  QTemporaryDir dir;
  fixtures::writeFile(dir.filePath("new.dat"), "the new database");
  QVERIFY(store::packDatabase(dir.filePath("new.dat"), dir.filePath("kantor.ext1")));
  for (const char* suffix : {"", "-journal", "-wal", "-shm"})
    fixtures::writeFile(dir.filePath("ds.dat") + suffix, "left by a killed run");
  // ds.dat and its journal, WAL and shared-memory files stand as a killed run left them.
  // Extracting over ds.dat must replace it and delete all three companions, which SQLite finds by
  // name beside the database.
  QVERIFY(store::extractDatabase(dir.filePath("kantor.ext1"), dir.filePath("ds.dat")));
  QCOMPARE(readFile(dir.filePath("ds.dat")), QByteArray("the new database"));
  for (const char* suffix : {"-journal", "-wal", "-shm"}) QVERIFY2(!QFile::exists(dir.filePath("ds.dat") + suffix), suffix);
}

void TestArchive::packingRemovesTheTemporariesOfAnInterruptedPack() {
  QTemporaryDir dir;
  const QString archive = dir.filePath("kantor.ext2");
  // What a pack killed halfway leaves: its own temporary.
  fixtures::writeFile(store::programTemporary(archive, store::ProgramTemporary::NewArchive), fixtures::randomBytes(4096));
  // Not ours: the user's files, whatever their names (those of older temporaries among them), and
  // the temporary of another file.
  const QStringList others = {"kantor.ext2.baru", "kantor.ext2.baru.a1B2c3", "kantor.ext2.baru.ZZZZZZ",
                              "kantor.ext2.baru.catatan.txt", "kantor.ext2.lama", "lain.ext2.baru",
                              QFileInfo(store::programTemporary(dir.filePath("lain.ext2"),
                                                                store::ProgramTemporary::NewArchive))
                                  .fileName()};
  // Each file holds its own name as its contents, so the final loop can prove every one survived
  // unchanged.
  for (const QString& other : others) fixtures::writeFile(dir.filePath(other), other.toUtf8());
  fixtures::writeFile(dir.filePath("ds.dat"), "database");
  QVERIFY(store::packDatabase(dir.filePath("ds.dat"), archive, store::PackMethod::Deflate));
  // QDir::Hidden lists hidden files too, so a leftover temporary would be counted whatever its
  // name.
  QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
  // After the pack, only the untouched others, the source and the new archive may remain. Both the
  // killed pack's temporary and this pack's own temporary must be gone.
  QStringList expected = others + QStringList{"ds.dat", "kantor.ext2"};
  left.sort();
  expected.sort();
  QCOMPARE(left, expected);
  for (const QString& other : others) QCOMPARE(readFile(dir.filePath(other)), other.toUtf8());
}

void TestArchive::packingAsksBeforeItReplaces() {
  QTemporaryDir dir;
  const QString archive = dir.filePath("kantor.ext3");
  fixtures::writeFile(dir.filePath("old.dat"), "old database");
  QVERIFY(store::packDatabase(dir.filePath("old.dat"), archive));
  const QByteArray before = readFile(archive);
  fixtures::writeFile(dir.filePath("new.dat"), "new database");
  int asked = 0;
  const store::ArchiveResult r =
      store::packDatabase(dir.filePath("new.dat"), archive, store::PackMethod::Automatic, {}, {}, [&] {
        ++asked;
        return store::ArchiveResult{false, "changed"};
      });
  QVERIFY(!r.ok);
  QCOMPARE(asked, 1);
  QCOMPARE(readFile(archive), before);
  // The three files are old.dat, new.dat and the untouched kantor.ext3, so the stopped pack left
  // no temporary beside them.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

// Only files are touched, so the test runs under a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestArchive)
#include "test_archive.moc"
