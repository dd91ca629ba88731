// Whatever stands at one of the program's own temporary names is the program's: it is removed
// before the name is used, without reaching through a link, and what cannot be removed is named.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <optional>

#include "app/UTAMA2.h"
#include "store/program_temporaries.h"
#include "store/safe_remove.h"
#include "support/app_harness.h"
#include "support/disks.h"

using fixtures::text;
using store::LevelId;
using store::ProgramTemporary;
Q_DECLARE_METATYPE(store::ProgramTemporary)

namespace {

// Every file under `folder` with its bytes, links as their targets' names.
QMap<QString, QByteArray> contents(const QString& folder) {
  QMap<QString, QByteArray> found;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    const QString name = QDir(folder).relativeFilePath(info.filePath());
    found[name] = info.isSymLink() ? info.symLinkTarget().toUtf8() : info.isFile() ? fixtures::readFile(info.filePath())
                                                                                  : QByteArray("folder");
  }
  return found;
}

// A folder outside with files of the user's, which no removal may reach.
QString usersFolder(const QTemporaryDir& dir) {
  const QString outside = dir.filePath("milik-pengguna");
  QDir().mkpath(outside + "/sub");
  fixtures::writeFile(outside + "/laporan.pdf", "the user's report");
  fixtures::writeFile(outside + "/sub/.tersembunyi", "hidden");
  return outside;
}

// A folder holding a file, a folder, a hidden file and links to the user's folder and files.
void folderWithLinksInside(const QString& at, const QString& outside) {
  QDir().mkpath(at + "/dalam/lagi");
  fixtures::writeFile(at + "/isi", "x");
  fixtures::writeFile(at + "/dalam/.tersembunyi", "y");
  QFile::link(outside, at + "/tautan-folder");
  QFile::link(outside + "/laporan.pdf", at + "/dalam/tautan-file");
  QFile::link(outside + "/sub", at + "/dalam/lagi/tautan-sub");
  QFile::link(at + "/tidak-ada", at + "/tautan-putus");
}

fixtures::OfficeDatabase officeWithAConclusion(AppHarness& h) {
  fixtures::OfficeDatabase db = h.newDatabase();
  db.addOfficeIdentity(h.level().identityType, "admin", "RAHASIA");
  db.add({{"a", text("kesimpulan")}, {"w", text("Dosen Satu")}, {"fakultas", text("LAMA")}});
  return db;
}

void login(AppHarness& h) {
  h.control<QComboBox>("ComboBox2")->setEditText("admin");
  h.control<QLineEdit>("Edit9")->setText("RAHASIA");
  h.form1().Button5Click();
}

// What the messages say of `entry`, which the program could not remove; `then` ends it.
QString cannotRemove(const QString& entry, const QString& then) {
  const QString native = QDir::toNativeSeparators(entry);
  return native + " menempati nama file sementara program ini dan tidak dapat dihapus oleh program. Hapus atau "
                  "pindahkan " + native + ", atau berikan hak tulis atas foldernya, " + then;
}

void addTemporaryRows() {
  QTest::addColumn<ProgramTemporary>("kind");
  QTest::newRow("the new archive") << ProgramTemporary::NewArchive;
  QTest::newRow("the replaced working file") << ProgramTemporary::ReplacedFile;
  QTest::newRow("the copy an import checks") << ProgramTemporary::ImportCopy;
  QTest::newRow("an earlier build's write check") << ProgramTemporary::WriteCheck;
  QTest::newRow("an earlier build's renamed write check") << ProgramTemporary::WriteCheckRenamed;
}

}  // namespace

class TestOwnNames : public QObject {
  Q_OBJECT
 private slots:
  void removalNeverFollowsALink_data();
  void removalNeverFollowsALink();
  void removalNamesTheEntryItCannotRemove();
  void somethingAtATemporaryNameBlocksNeitherStartNorSave_data() { addTemporaryRows(); }
  void somethingAtATemporaryNameBlocksNeitherStartNorSave();
  void entryThatCannotBeRemovedIsNamed_data();
  void entryThatCannotBeRemovedIsNamed();
};

void TestOwnNames::removalNeverFollowsALink_data() {
  QTest::addColumn<QString>("entry");
  QTest::newRow("nothing") << "nothing";
  QTest::newRow("a file") << "file";
  QTest::newRow("a link to the user's folder") << "folder link";
  QTest::newRow("a link to the user's file") << "file link";
  QTest::newRow("a broken link") << "broken link";
  QTest::newRow("a folder with links inside") << "folder";
}

// The entry goes whatever it is; the user's folder that links point to stays byte-identical.
void TestOwnNames::removalNeverFollowsALink() {
  QFETCH(QString, entry);
  QTemporaryDir dir;
  const QString outside = usersFolder(dir);
  const QMap<QString, QByteArray> before = contents(outside);
  const QString at = dir.filePath(".kantor.ext1.kompilasi-baru");
  if (entry == "file") fixtures::writeFile(at, "x");
  if (entry == "folder link") QVERIFY(QFile::link(outside, at));
  if (entry == "file link") QVERIFY(QFile::link(outside + "/laporan.pdf", at));
  if (entry == "broken link") QVERIFY(QFile::link(dir.filePath("tidak-ada"), at));
  if (entry == "folder") folderWithLinksInside(at, outside);

  QString failed;
  QVERIFY2(store::removeEntryWithoutFollowingLinks(at, &failed), qPrintable(failed));
  QVERIFY(failed.isEmpty());
  QVERIFY(!QFileInfo::exists(at) && !QFileInfo(at).isSymLink());
  QCOMPARE(contents(outside), before);
}

// A folder that cannot be removed: false, with the entry that stayed, and errno saying why; what
// could be removed beside it is gone.
void TestOwnNames::removalNamesTheEntryItCannotRemove() {
  QTemporaryDir dir;
  const QString at = dir.filePath(".kantor.ext1.kompilasi-baru");
  UnremovableFolder stuck(at + "/terkunci");
  if (!stuck.made) QSKIP("this system lets the test make no folder that cannot be removed");
  fixtures::writeFile(at + "/lain", "x");
  QString failed;
  errno = 0;
  QVERIFY(!store::removeEntryWithoutFollowingLinks(at, &failed));
  QCOMPARE(failed, stuck.entry);
  QVERIFY(errno != 0);
  QVERIFY(!QFile::exists(at + "/lain"));
  stuck.release();
  QVERIFY(store::removeEntryWithoutFollowingLinks(at, &failed));
  QVERIFY(!QFileInfo::exists(at));
}

// A folder holding files and links at a temporary name: the start passes without a word, "7"
// saves and ends the run, nothing stays at that name, and nothing behind the links is touched.
void TestOwnNames::somethingAtATemporaryNameBlocksNeitherStartNorSave() {
  QFETCH(ProgramTemporary, kind);
  AppHarness h(LevelId::Faculty);
  const QString archive = h.placeWorkingFile(officeWithAConclusion(h));
  const QByteArray before = fixtures::readFile(archive);
  QTemporaryDir dir;
  const QString outside = usersFolder(dir);
  const QMap<QString, QByteArray> users = contents(outside);
  const QString at = store::programTemporary(archive, kind);
  folderWithLinksInside(at, outside);

  QVERIFY(h.start());
  h.openDatabaseNow();
  QVERIFY2(h.dialogs.messages.empty(), qPrintable(h.dialogs.texts().join('|')));
  login(h);
  QVERIFY(!h.control<QWidget>("menuArea")->isHidden());
  // Put there again during the run, it does not stop "7" either.
  folderWithLinksInside(at, outside);
  h.dialogs.clear();
  h.control<QPushButton>("Button1")->click();
  QVERIFY2(h.app().isTerminated(), qPrintable(h.dialogs.texts().join('|')));
  QVERIFY(fixtures::readFile(archive) != before);
  QVERIFY(!QFileInfo::exists(store::programTemporary(archive, ProgramTemporary::NewArchive)));
  QCOMPARE(contents(outside), users);
}

void TestOwnNames::entryThatCannotBeRemovedIsNamed_data() {
  QTest::addColumn<ProgramTemporary>("kind");
  QTest::addColumn<bool>("atStart");  // put there before the start, or during the run before "7"
  QTest::newRow("the start, at the new archive's name") << ProgramTemporary::NewArchive << true;
  QTest::newRow("the start, at the replaced file's name") << ProgramTemporary::ReplacedFile << true;
  QTest::newRow("\"7\", at the new archive's name") << ProgramTemporary::NewArchive << false;
}

// What stands at a name the save writes and cannot be removed is named, with what to do: before
// the login at the start (which then unpacks nothing), and as the cause of a failed "7".
void TestOwnNames::entryThatCannotBeRemovedIsNamed() {
  QFETCH(ProgramTemporary, kind);
  QFETCH(bool, atStart);
  AppHarness h(LevelId::Faculty);
  const QString archive = h.placeWorkingFile(officeWithAConclusion(h));
  const QByteArray before = fixtures::readFile(archive);
  std::optional<UnremovableFolder> stuck;
  if (atStart) {
    stuck.emplace(store::programTemporary(archive, kind));
    if (!stuck->made) QSKIP("this system lets the test make no folder that cannot be removed");
    QVERIFY(h.start());
    QCOMPARE(h.dialogs.texts(),
             QStringList{"Database tidak dapat dimuat\n" + cannotRemove(stuck->entry, "lalu jalankan program lagi.")});
    QVERIFY(!QFile::exists(h.workingFile("ds.dat")));
  } else {
    QVERIFY(h.start());
    h.openDatabaseNow();
    login(h);
    stuck.emplace(store::programTemporary(archive, kind));
    if (!stuck->made) QSKIP("this system lets the test make no folder that cannot be removed");
    h.dialogs.clear();
    h.control<QPushButton>("Button1")->click();
    QVERIFY(!h.app().isTerminated());
    const QStringList lines = h.dialogs.texts().value(0).split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QString("penyimpanan gagal, silahkan ulangi"));
    QCOMPARE(lines[1], cannotRemove(stuck->entry, "lalu coba lagi."));
  }
  QCOMPARE(fixtures::readFile(archive), before);
}

QTEST_MAIN(TestOwnNames)
#include "test_own_names.moc"
