// A working database file counts as changed outside the program when what it holds changed: a new
// size or modification time says so at once, a new identity (an inode number that FAT, exFAT and
// some shares make up whenever they read the entry again) or a new change time (a write whose size
// and time were put back) is settled by a digest of its bytes. The start takes that digest while it
// unpacks the file, over every byte of the archive; after an export onto the working file the
// digest follows the new file.

#include <SQLiteCpp/Database.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include "app/UTAMA2.h"
#include "editors/setting.h"
#include "store/content_digest.h"
#include "store/passwords.h"
#include "store/query.h"
#include "store/seen_file.h"
#include "store/working_archive.h"
#include "support/app_harness.h"

using fixtures::text;
using store::LevelId;
namespace fs = std::filesystem;

namespace {

fs::path pathOf(const QString& file) { return fs::path(QFile::encodeName(file).toStdString()); }

// Puts a copy of `file` in its place, with its modification time, as `cp -p file x && mv x file`
// does: a new inode, the same size, time and bytes, unless `changeByteAt` (a position in the
// file) names a byte the copy changes.
void replaceByCopy(const QString& file, qsizetype changeByteAt = -1) {
  QByteArray bytes = fixtures::readFile(file);
  if (changeByteAt >= 0) bytes[changeByteAt] = char(bytes[changeByteAt] ^ 0x5A);
  const QString copy = file + QStringLiteral(".copy");
  fixtures::writeFile(copy, bytes);
  fs::last_write_time(pathOf(copy), fs::last_write_time(pathOf(file)));
  fs::rename(pathOf(copy), pathOf(file));
}

// A small office database with rows enough for a deflated entry of some length.
QString officeDatabase(const QString& folder) {
  fixtures::OfficeDatabase db(folder + QStringLiteral("/office.db"));
  db.addOfficeIdentity(QStringLiteral("IDENTITAS"), QStringLiteral("admin"), store::hashPassword("RAHASIA"));
  for (int i = 0; i < 50; ++i) db.add({{"a", text("kesimpulan")}, {"w", text(QString("Dosen %1").arg(i))}});
  return db.path();
}

bool menuShown(AppHarness& h) { return !h.control<QWidget>("menuArea")->isHidden(); }

}  // namespace

class TestChangedOutside : public QObject {
  Q_OBJECT
 private slots:
  void unpackingDigestsTheWholeArchive_data();
  void unpackingDigestsTheWholeArchive();
  void failedUnpackingGivesNoDigest();
  void fileIsChangedWhenWhatItHoldsChanged_data();
  void fileIsChangedWhenWhatItHoldsChanged();
  void exportOntoTheWorkingFileIsKnownByItsBytes();
};

void TestChangedOutside::unpackingDigestsTheWholeArchive_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("stored by the program") << "stored";
  QTest::newRow("deflated by the program") << "deflated";
  QTest::newRow("another entry before ds.dat") << "entry before";
  QTest::newRow("another entry after ds.dat") << "entry after";
  // The end record's signature in the comment that follows the record: the record is the one
  // whose comment reaches the end of the file.
  QTest::newRow("stored, a comment holding the end record's signature") << "stored, commented";
}

// The digest the unpacking gives is the digest of the whole archive file as "7" reads it again:
// the bytes before the entry's, the entry's, and the directory after them.
void TestChangedOutside::unpackingDigestsTheWholeArchive() {
  QFETCH(QString, kind);
  QTemporaryDir dir;
  const QString database = officeDatabase(dir.path());
  const QString archive = dir.filePath("kantor.ext1");
  if (kind.startsWith("stored") || kind == "deflated") {
    QVERIFY(store::packDatabase(database, archive,
                                kind == "deflated" ? store::PackMethod::Deflate : store::PackMethod::Store));
    if (kind.endsWith("commented"))
      fixtures::setArchiveComment(archive, QByteArray("dikirim ") + QByteArray("PK\x05\x06", 4) +
                                               QByteArray(" oleh fakultas teknik, 12 Mei 2024"));
  } else {
    const std::pair<QString, QByteArray> other{"catatan.txt", fixtures::randomBytes(70000, 7)};
    const std::pair<QString, QByteArray> entry{"ds.dat", fixtures::readFile(database)};
    fixtures::writeArchive(archive, kind == "entry before" ? std::vector{other, entry} : std::vector{entry, other});
  }
  std::optional<quint64> digest;
  QVERIFY(store::extractDatabase(archive, dir.filePath("ds.dat"), {}, &digest));
  QCOMPARE(fixtures::readFile(dir.filePath("ds.dat")), fixtures::readFile(database));
  QVERIFY(digest.has_value());
  QCOMPARE(*digest, *store::ContentDigest::ofFile(archive));
}

void TestChangedOutside::failedUnpackingGivesNoDigest() {
  QTemporaryDir dir;
  const QString archive = dir.filePath("kantor.ext1");
  QVERIFY(store::packDatabase(officeDatabase(dir.path()), archive, store::PackMethod::Store));
  QByteArray bytes = fixtures::readFile(archive);
  bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5A);  // fails its checksum
  fixtures::writeFile(archive, bytes);
  std::optional<quint64> digest = 1;
  QVERIFY(!store::extractDatabase(archive, dir.filePath("ds.dat"), {}, &digest));
  QVERIFY(!digest.has_value());
}

void TestChangedOutside::fileIsChangedWhenWhatItHoldsChanged_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<bool>("digestTaken");
  QTest::addColumn<bool>("changed");
  QTest::newRow("untouched") << "none" << true << false;
  QTest::newRow("replaced by a copy of the same bytes") << "copy" << true << false;
  QTest::newRow("replaced by a copy of the same bytes, no digest taken") << "copy" << false << true;
  QTest::newRow("replaced by a copy with a byte changed") << "copy:first byte" << true << true;
  QTest::newRow("replaced by a copy with the last byte changed") << "copy:last byte" << true << true;
  QTest::newRow("grown by a byte, its time kept") << "grown" << true << true;
  QTest::newRow("touched") << "touched" << true << true;
  QTest::newRow("removed") << "removed" << true << true;
  // Size and modification time put back (`touch -r`): only the change time tells.
  QTest::newRow("a byte written in place, size and time kept") << "in place" << true << true;
  QTest::newRow("the same byte written in place, size and time kept") << "in place:same" << true << false;
  QTest::newRow("a byte written in place, size and time kept, no digest taken") << "in place" << false << true;
  // The second name "7" gives the working file moves its change time alone.
  QTest::newRow("linked by the program itself, no digest taken") << "own link" << false << false;
}

void TestChangedOutside::fileIsChangedWhenWhatItHoldsChanged() {
  QFETCH(QString, change);
  QFETCH(bool, digestTaken);
  QFETCH(bool, changed);
  QTemporaryDir dir;
  const QString file = dir.filePath("kantor.ext1");
  fixtures::writeFile(file, fixtures::randomBytes(300000, 3));
  const store::FileStamp stamp = store::FileStamp::of(file);
  store::SeenFile seen(stamp, digestTaken ? store::ContentDigest::ofFile(file) : std::nullopt);

  const qsizetype size = fixtures::readFile(file).size();
  if (change == "copy") {
    replaceByCopy(file);
    QVERIFY(store::FileStamp::of(file).identity != stamp.identity);
  } else if (change == "copy:first byte") {
    replaceByCopy(file, 0);
  } else if (change == "copy:last byte") {
    replaceByCopy(file, size - 1);
  } else if (change == "grown") {
    const auto time = fs::last_write_time(pathOf(file));
    fixtures::writeFile(file, fixtures::readFile(file) + 'x');
    fs::last_write_time(pathOf(file), time);
  } else if (change == "touched") {
    fs::last_write_time(pathOf(file), fs::last_write_time(pathOf(file)) + std::chrono::seconds(2));
  } else if (change == "removed") {
    QVERIFY(QFile::remove(file));
  } else if (change.startsWith("in place")) {
    const auto time = fs::last_write_time(pathOf(file));
    const QByteArray bytes = fixtures::readFile(file);
    fixtures::letTheFileClockPass(file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(size / 2));
    QVERIFY(f.putChar(change.endsWith("same") ? bytes[size / 2] : char(bytes[size / 2] ^ 0x5A)));
    f.close();
    fs::last_write_time(pathOf(file), time);
    QVERIFY(store::FileStamp::of(file) == stamp);
  } else if (change == "own link") {
    fixtures::letTheFileClockPass(file);
    fs::create_hard_link(pathOf(file), pathOf(file + ".lama"));
    QVERIFY(store::FileStamp::of(file).statusChanged != stamp.statusChanged);
    seen.linkedByTheProgram(file);
  }
  QCOMPARE(seen.changed(file), changed);
  // Asked again, the answer stands: a copy of the same bytes is taken as the file seen.
  QCOMPARE(seen.changed(file), changed);
}

// An export onto the working file makes the new file this run's own, digest and all: "7" saves
// over it when only its identity changed afterwards, and refuses when its bytes did.
void TestChangedOutside::exportOntoTheWorkingFileIsKnownByItsBytes() {
  for (const bool bytesChanged : {false, true}) {
    AppHarness h(LevelId::Coordinator);
    fixtures::OfficeDatabase db = h.newDatabase();
    db.addOfficeIdentity(h.level().identityType, QStringLiteral("admin"), store::hashPassword("RAHASIA"));
    const QString archive = h.placeWorkingFile(db);
    QVERIFY(h.start());
    h.openDatabaseNow();
    h.control<QComboBox>("ComboBox2")->setEditText("admin");
    h.control<QLineEdit>("Edit9")->setText("RAHASIA");
    h.form1().Button5Click();
    QVERIFY2(menuShown(h), qPrintable(h.dialogs.texts().join('|')));

    h.control<QPushButton>("BitBtn10")->click();  // "10", the settings window
    h.dialogs.fileAnswers.push_back(h.programFile("x"));
    h.app().form11()->findChild<QToolButton*>("Image1")->click();  // "Ekspor Data" beside the program
    QCOMPARE(h.dialogs.texts(), QStringList{"Ekspor database berhasil"});
    const QByteArray exported = fixtures::readFile(archive);

    replaceByCopy(archive, bytesChanged ? exported.size() / 2 : -1);
    const QByteArray before = fixtures::readFile(archive);
    store::Query(h.form1().ZConnection1, "insert into xy (a, w) values ('kesimpulan', 'Sesudah')").exec();
    h.dialogs.clear();
    h.control<QPushButton>("Button1")->click();  // "7"
    QCOMPARE(h.app().isTerminated(), !bytesChanged);
    if (bytesChanged) {
      QCOMPARE(h.dialogs.messages.size(), size_t(1));
      QVERIFY(h.dialogs.messages[0].text.contains("telah diubah di luar program ini"));
      QCOMPARE(fixtures::readFile(archive), before);
    } else {
      QTemporaryDir unpacked;
      QVERIFY(store::extractDatabase(archive, unpacked.filePath("ds.dat")));
      SQLite::Database saved(QFile::encodeName(unpacked.filePath("ds.dat")).toStdString());
      store::Query q(saved, "select count(*) from xy where w = 'Sesudah'");
      q.open();
      QCOMPARE(q.first(0).toString(), QString("1"));
    }
  }
}

QTEST_MAIN(TestChangedOutside)
#include "test_changed_outside.moc"
