// The program's own folders in the working folder ("kompi", "kompi/hasil", "data") are emptied
// and written by the program alone: a link found in the place of one of them, or among what they
// hold, is removed as a link, and whatever it points to stays as it was; a disk mounted among
// them stays whole. The files the program writes there and beside the program replace a link at
// their name.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QComboBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/UTAMA2.h"
#include "compile/kompilasi.h"
#include "editors/setting.h"
#include "generator/generator.h"
#include "reports/recap.h"
#include "store/working_archive.h"
#include "store/run_lock.h"
#include "store/safe_remove.h"
#include "store/working_folder.h"
#include "store/xy_table.h"
#include "support/app_harness.h"
#include "support/disks.h"

using store::Value;

namespace {

const QString kFaculty = QStringLiteral("FAKULTAS TEKNIK");

// Every entry below `folder` as itself (a link is listed, not followed): its path and, for a
// file, a digest of its bytes; a folder and a link say what they are.
QMap<QString, QByteArray> contents(const QString& folder) {
  QMap<QString, QByteArray> found;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo entry(it.next());
    const QString name = QDir(folder).relativeFilePath(entry.filePath());
    if (entry.isSymLink())
      found[name] = "link to " + entry.symLinkTarget().toUtf8();
    else if (entry.isDir())
      found[name] = "folder";
    else
      found[name] = QCryptographicHash::hash(fixtures::readFile(entry.filePath()), QCryptographicHash::Sha256).toHex();
  }
  return found;
}

// True when something, even a dangling link, stands at `path`.
bool standsThere(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

bool realFolder(const QString& path) {
  const QFileInfo info(path);
  return info.isDir() && !info.isSymLink();
}

// A folder outside the working folder that a link points to: files under the very names the
// program removes in its own folders, hidden ones and a folder of its own.
void fillOutsideFolder(const QString& folder) {
  QDir().mkpath(folder + "/hasil");
  for (const char* name : {"ds.dat", "ds.dat-journal", "test.zip", "impor.dat", "ds.ext.baru", "paket.ext1.baru",
                           ".paket.ext1.kompilasi-baru", "laporan.docx", "hasil/ds.dat", "hasil/tesis.pdf"})
    fixtures::writeFile(folder + '/' + name, QByteArray("isi ") + name);
}

std::vector<generator::GeneratedFile> submissionFiles(const QString& folder) {
  generator::Options o;
  o.level = store::LevelId::Faculty;
  o.folder = folder;
  o.files = 2;
  o.lecturers = 2;
  o.semesters = 1;
  o.evidenceSize = 2000;
  o.seed = 7;
  return generator::generate(o);
}

// The faculty office whose runs these tests make, placed beside the program: the identity record
// and a conclusion record without the faculty's stamp, so that "7" stamps a copy in "data" and
// packs it. Gives the working file.
QString placeFacultyOffice(AppHarness& h) {
  fixtures::OfficeDatabase db = h.newDatabase();
  db.add({{"a", Value::text(h.level().identityType)},
          {"user", Value::text("admin")},
          {"passdb", Value::text("RAHASIA")},
          {"jpt", Value::text("UNIVERSITAS")},
          {"pt", Value::text("UNIVERSITAS CONTOH")},
          {"fakultas", Value::text(kFaculty)},
          {"u", Value::text("BANDUNG")},
          {"logo", Value::blob(fixtures::jpeg())}});
  db.add({{"a", Value::text(xy::type::kConclusion)}, {"id", Value::text("D1")}});
  return h.placeWorkingFile(db);
}

bool logIn(AppHarness& h) {
  h.openDatabaseNow();
  h.control<QComboBox>("ComboBox2")->setEditText("admin");
  h.control<QLineEdit>("Edit9")->setText("RAHASIA");
  h.form1().Button5Click();
  return h.control<QLabel>("Label50")->text() == kFaculty;
}

}  // namespace

class TestOwnFolders : public QObject {
  Q_OBJECT
 private slots:
  void removesAnEntryWithoutFollowingItsLinks_data();
  void removesAnEntryWithoutFollowingItsLinks();
  void namesTheEntryItCouldNotRemove();
  void removingLeavesAFolderOfTheUsersWhole_data();
  void removingLeavesAFolderOfTheUsersWhole();
  void aFileOfTheProgramsOwnReplacesALinkAtItsName_data();
  void aFileOfTheProgramsOwnReplacesALinkAtItsName();
  void linksInThePlaceOfTheOwnFoldersAreReplacedByFolders();
  void aRunLeavesWhatLinksPointToAsItWas_data();
  void aRunLeavesWhatLinksPointToAsItWas();
  void anImportLeavesWhatALinkAtDataPointsToAsItWas();
};

void TestOwnFolders::removesAnEntryWithoutFollowingItsLinks_data() {
  QTest::addColumn<QString>("what");
  QTest::newRow("nothing") << "nothing";
  QTest::newRow("a file") << "file";
  QTest::newRow("a link to a file outside") << "link to a file";
  QTest::newRow("a link to a folder outside") << "link to a folder";
  QTest::newRow("a dangling link") << "dangling link";
  QTest::newRow("a folder tree holding links to the outside") << "folder tree";
}

void TestOwnFolders::removesAnEntryWithoutFollowingItsLinks() {
  QFETCH(QString, what);
  QTemporaryDir outside, inside;
  fillOutsideFolder(outside.filePath("target"));
  const QString path = inside.filePath("entry");
  if (what == "file") fixtures::writeFile(path, "scratch");
  if (what == "link to a file") QVERIFY(QFile::link(outside.filePath("target/ds.dat"), path));
  if (what == "link to a folder") QVERIFY(QFile::link(outside.filePath("target"), path));
  if (what == "dangling link") QVERIFY(QFile::link(outside.filePath("gone"), path));
  if (what == "folder tree") {
    QDir().mkpath(path + "/hasil/lama");
    fixtures::writeFile(path + "/.tersembunyi", "scratch");
    fixtures::writeFile(path + "/hasil/lama/ds.dat", "scratch");
    QVERIFY(QFile::link(outside.filePath("target"), path + "/hasil/lama/tautan"));
    QVERIFY(QFile::link(outside.filePath("target"), path + "/tautan"));
    QVERIFY(QFile::link(outside.filePath("target/laporan.docx"), path + "/laporan.docx"));
  }
  const QMap<QString, QByteArray> before = contents(outside.path());

  QString failed = "untouched";
  QVERIFY(store::removeEntryWithoutFollowingLinks(path, &failed));
  QCOMPARE(failed, QString("untouched"));
  QVERIFY(!standsThere(path));
  QCOMPARE(contents(outside.path()), before);
  QCOMPARE(contents(inside.path()), (QMap<QString, QByteArray>()));
}

// What cannot go is named, and what could go went. A disk mounted inside is not the program's:
// nothing on it is removed.
void TestOwnFolders::namesTheEntryItCouldNotRemove() {
  QTemporaryDir dir;
  const QString tree = dir.filePath("kompi");
  UnremovableFolder stuck(tree + "/terkunci");
  if (!stuck.made) QSKIP("this system lets the test make no folder it cannot remove");
  fixtures::writeFile(tree + "/lepas.dat", "scratch");
  QString failed;
  const bool removed = store::removeEntryWithoutFollowingLinks(tree, &failed);
  const bool kept = QFile::exists(stuck.path + "/isi");
  stuck.release();
  QVERIFY(!removed);
  QCOMPARE(failed, stuck.entry);
  QVERIFY(kept);
  QVERIFY(!QFile::exists(tree + "/lepas.dat"));
}

void TestOwnFolders::removingLeavesAFolderOfTheUsersWhole_data() {
  QTest::addColumn<QString>("own");
  QTest::newRow("a link at a picture's name, swapped with the user's folder") << "link";
  QTest::newRow("a folder at a lock's name, swapped with a link to the user's folder") << "lock folder";
}

// What stands at a name of the program's own is removed while another program swaps it, again and
// again, with a folder of the user's or a link to one: the user's folder stays whole. A link at a
// picture's name goes as the link; a folder at a lock's name goes with what it holds, never with
// what the folder of a link put in its place holds.
void TestOwnFolders::removingLeavesAFolderOfTheUsersWhole() {
#ifndef Q_OS_LINUX
  QSKIP("swapping two names in one step needs Linux");
#else
  QFETCH(QString, own);
  const bool lock = own == "lock folder";
  QTemporaryDir dir;
  const QByteArray users = QFile::encodeName(dir.filePath("milik-pengguna"));
  const QByteArray name = QFile::encodeName(dir.filePath(lock ? "kompilasi.lock" : "pt.jpg"));
  // Swapped with `name`: the user's folder itself, or a link to it.
  const QByteArray twin = lock ? QFile::encodeName(dir.filePath("tautan")) : users;
  QVERIFY(QDir().mkpath(dir.filePath("milik-pengguna")));
  fixtures::writeFile(dir.filePath("milik-pengguna/isi"), "a file of the user's");
  // The folder itself, wherever the swaps put it.
  const int folder = ::open(users.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  QVERIFY(folder >= 0);
  // What the program finds at a name, put again where a round removed it: a link to nowhere at the
  // picture's name; at the lock's name the program's folder holding a file, and the link to the
  // user's folder at whichever name it left.
  auto restore = [&](const QByteArray& at, const QByteArray& other) {
    struct stat st;
    if (!lock) {
      ::symlink("/tidak-ada", at.constData());
      return;
    }
    if (::lstat(at.constData(), &st) == 0 && !S_ISREG(st.st_mode)) return;
    ::unlink(at.constData());  // a lock a round left
    const bool linkAtOther = ::lstat(other.constData(), &st) == 0 && S_ISLNK(st.st_mode);
    if (!linkAtOther) {
      ::symlink(users.constData(), at.constData());
    } else if (::mkdir(at.constData(), 0755) == 0) {
      fixtures::writeFile(QFile::decodeName(at) + "/sampah", "the program's");
    }
  };
  restore(name, twin);
  restore(twin, name);
  if (::renameat2(AT_FDCWD, name.constData(), AT_FDCWD, twin.constData(), RENAME_EXCHANGE) != 0) {
    ::close(folder);
    QSKIP("this file system swaps no names");
  }
  std::atomic<bool> done{false};
  std::thread swapper([&] {
    while (!done) ::renameat2(AT_FDCWD, name.constData(), AT_FDCWD, twin.constData(), RENAME_EXCHANGE);
  });
  bool whole = true;
  for (int round = 0; round < 20000 && whole; ++round) {
    if (lock)
      store::RunLock(QFile::decodeName(name)).tryLock();  // released again as it goes
    else
      store::removeLinkAt(QFile::decodeName(name));
    restore(name, twin);
    restore(twin, name);
    whole = ::faccessat(folder, "isi", F_OK, 0) == 0;
  }
  done = true;
  swapper.join();
  ::close(folder);
  QVERIFY(whole);
#endif
}

void TestOwnFolders::aFileOfTheProgramsOwnReplacesALinkAtItsName_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("the office logo beside the program") << "pt.jpg";
  QTest::newRow("an unpacking's new database") << "ds.dat.baru";
}

// The program writes its own file where a link to a file of the user's stands; that file stays
// as it was.
void TestOwnFolders::aFileOfTheProgramsOwnReplacesALinkAtItsName() {
  QFETCH(QString, name);
  QTemporaryDir outside, own;
  const QString users = outside.filePath("milik-pengguna");
  fixtures::writeFile(users, "a file of the user's");
  const QString at = own.filePath(name);
  QVERIFY(QFile::link(users, at));
  if (name == "pt.jpg") {
    reports::writeLogoFile(fixtures::jpeg(), at);
    QVERIFY(!QFileInfo(at).isSymLink());
    QCOMPARE(fixtures::readFile(at), fixtures::jpeg());
  } else {
    fixtures::writeFile(outside.filePath("office.db"), "the office's database");
    fixtures::pack(outside.filePath("office.db"), outside.filePath("kantor.ext1"));
    QVERIFY(store::extractDatabase(outside.filePath("kantor.ext1"), own.filePath("ds.dat")));
    QCOMPARE(fixtures::readFile(own.filePath("ds.dat")), QByteArray("the office's database"));
    QVERIFY(!standsThere(at));
  }
  QCOMPARE(fixtures::readFile(users), QByteArray("a file of the user's"));
}

// A start over links at "kompi", "kompi/hasil" and "data": each is removed as a link and a real
// folder made; nothing behind them is removed.
void TestOwnFolders::linksInThePlaceOfTheOwnFoldersAreReplacedByFolders() {
  QTemporaryDir outside, root;
  for (const char* target : {"kompi", "hasil", "data"}) fillOutsideFolder(outside.filePath(target));
  const QMap<QString, QByteArray> before = contents(outside.path());

  // A link at each own folder; and one at "kompi/hasil" and another in a real "kompi".
  store::WorkingFolder links(root.filePath("links"));
  QDir().mkpath(links.root());
  QVERIFY(QFile::link(outside.filePath("kompi"), links.compileFolder()));
  QVERIFY(QFile::link(outside.filePath("data"), links.dataFolder()));
  store::WorkingFolder inner(root.filePath("inner"));
  QDir().mkpath(inner.compileFolder());
  QVERIFY(QFile::link(outside.filePath("hasil"), inner.compileResultFolder()));
  QVERIFY(QFile::link(outside.filePath("data"), inner.compileFolder() + "/lain"));

  for (store::WorkingFolder* folder : {&links, &inner}) {
    QVERIFY(folder->prepare());
    for (const QString& own : {folder->dataFolder(), folder->compileFolder(), folder->compileResultFolder()})
      QVERIFY2(realFolder(own), qPrintable(own));
    QCOMPARE(QDir(folder->compileFolder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"hasil"});
    // Removing the run's scratch files and its compilation folder at the end reaches nothing
    // outside either, when links were put in place again during the run.
    QVERIFY(QDir(folder->dataFolder()).removeRecursively() && QDir(folder->compileFolder()).removeRecursively());
    QVERIFY(QFile::link(outside.filePath("data"), folder->dataFolder()));
    QVERIFY(QFile::link(outside.filePath("kompi"), folder->compileFolder()));
    folder->removeDataTemporaries();
    QVERIFY(realFolder(folder->dataFolder()));
    QVERIFY(folder->makeOwnFolder(folder->compileResultFolder()));
    QVERIFY(realFolder(folder->compileFolder()) && realFolder(folder->compileResultFolder()));
  }
  QCOMPARE(contents(outside.path()), before);
}

void TestOwnFolders::aRunLeavesWhatLinksPointToAsItWas_data() {
  QTest::addColumn<QString>("when");
  QTest::addColumn<QString>("links");
  QTest::newRow("kompi, data and a template are links at the start") << "start" << "kompi data 1.fr3";
  QTest::newRow("a link inside kompi at the start") << "start" << "kompi/hasil kompi/lain data";
  QTest::newRow("kompi, data and the ending mark become links after the login")
      << "login" << "kompi data .kompilasi-berakhir";
  QTest::newRow("links at the scratch names of the compilation and the save after the login")
      << "login" << "kompi/ds.dat kompi/ds.dat.baru data/ds.dat data/ds.dat-journal";
  QTest::newRow("folders at the scratch names of the compilation and the save after the login")
      << "login"
      << "kompi/ds.dat/ kompi/ds.dat-journal/ data/ds.dat/ data/ds.dat-journal/ data/ds.dat-wal/ data/ds.dat-shm/";
  QTest::newRow("folders at the unpacked database's names at the start")
      << "start" << "ds.dat/ ds.dat-journal/ ds.dat-wal/ ds.dat-shm/";
  QTest::newRow("links at the save's temporaries beside the program after the login")
      << "login" << "program:.kantor.ext1.kompilasi-baru program:.kantor.ext1.kompilasi-lama";
}

// A whole run of the faculty office: start, login, a compilation of two submission files and
// "7", with links where the program's own folders and files are: what the links point to is
// byte for byte as it was, and the compiled rows were saved all the same.
void TestOwnFolders::aRunLeavesWhatLinksPointToAsItWas() {
  QFETCH(QString, when);
  QFETCH(QString, links);
  QTemporaryDir outside, submissions;
  AppHarness h(store::LevelId::Faculty);
  const QString archive = placeFacultyOffice(h);
  const QStringList linked = links.split(' ');
  // A name in the working folder, or beside the program after "program:"; one that ends in "/"
  // gets a folder holding a file of the user's instead of a link.
  auto placeLinks = [&] {
    for (QString link : linked) {
      const bool beside = link.startsWith("program:"), folder = link.endsWith('/');
      if (beside) link.remove(0, 8);
      if (folder) link.chop(1);
      const QString at = beside ? h.programFile(link) : h.workingFile(link);
      QVERIFY(QDir().mkpath(QFileInfo(at).absolutePath()));
      QVERIFY(store::removeEntryWithoutFollowingLinks(at, nullptr));
      if (folder) {
        QVERIFY(QDir().mkpath(at));
        fixtures::writeFile(at + "/isi", "a file of the user's");
        continue;
      }
      const QString target = outside.filePath(QString(link).replace('/', '-'));
      if (link.contains('.'))
        fixtures::writeFile(target, "a file of the user's");
      else if (!QFileInfo::exists(target))
        fillOutsideFolder(target);
      QVERIFY2(QFile::link(target, at), qPrintable(at));
    }
  };
  if (when == "start") {
    QDir().mkpath(h.workingFolder());
    placeLinks();
  }
  QMap<QString, QByteArray> before = contents(outside.path());

  QVERIFY(h.start());
  if (when == "start")
    for (const char* own : {"data", "kompi", "kompi/hasil"}) QVERIFY2(realFolder(h.workingFile(own)), own);
  QVERIFY(logIn(h));
  if (when == "login") {
    placeLinks();
    before = contents(outside.path());
  }

  const std::vector<generator::GeneratedFile> files = submissionFiles(submissions.path());
  qint64 rows = 0;
  for (const generator::GeneratedFile& file : files) rows += file.rows;
  h.dialogs.clear();
  TForm21& compilation = *h.app().form21();
  compilation.openFromMenu();
  h.dialogs.fileAnswers.push_back(files[0].path);
  compilation.Image4Click();
  compilation.sButton2Click();
  QCOMPARE(h.dialogs.texts(), QStringList{"Kompilasi selesai"});
  QCOMPARE(contents(outside.path()), before);

  h.form1().Button1Click();
  QVERIFY2(h.app().isTerminated(), qPrintable(h.dialogs.texts().join('\n')));
  QCOMPARE(contents(outside.path()), before);
  QVERIFY(realFolder(h.workingFile("data")));

  // The save holds the compiled rows, the conclusion record stamped.
  QTemporaryDir check;
  QVERIFY(store::extractDatabase(archive, check.filePath("ds.dat")));
  SQLite::Database saved(QFile::encodeName(check.filePath("ds.dat")).toStdString());
  QCOMPARE(saved.execAndGet("select count(*) from xy").getInt64(), 2 + rows);
  SQLite::Statement stamped(saved, "select count(*) from xy where id = 'D1' and fakultas = ?");
  stamped.bind(1, kFaculty.toStdString());
  QVERIFY(stamped.executeStep());
  QCOMPARE(stamped.getColumn(0).getInt(), 1);
}

// The import checks its copy in "data": a link put there during the run is replaced by the run's
// own folder first.
void TestOwnFolders::anImportLeavesWhatALinkAtDataPointsToAsItWas() {
  QTemporaryDir outside;
  AppHarness h(store::LevelId::Faculty);
  const QString archive = placeFacultyOffice(h);
  const QString backup = h.programFile("cadangan.ext1");
  QVERIFY(QFile::copy(archive, backup));
  QVERIFY(h.start());
  QVERIFY(logIn(h));
  fillOutsideFolder(outside.filePath("data"));
  QVERIFY(store::removeEntryWithoutFollowingLinks(h.workingFile("data"), nullptr));
  QVERIFY(QFile::link(outside.filePath("data"), h.workingFile("data")));
  const QMap<QString, QByteArray> before = contents(outside.path());

  h.dialogs.clear();
  h.dialogs.fileAnswers.push_back(backup);
  h.app().form11()->Image4Click();
  QCOMPARE(h.dialogs.texts(), QStringList{"Impor database berhasil, program akan ditutup"});
  QCOMPARE(contents(outside.path()), before);
  QVERIFY(realFolder(h.workingFile("data")));
}

QTEST_MAIN(TestOwnFolders)
#include "test_own_folders.moc"
