// The compilation window, driven as the office drives it: log in, open it from the menu, pick a
// file in the folder of submission files, "Proses", "Kembali".

#include <SQLiteCpp/Database.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "app/UTAMA2.h"
#include "compile/kompilasi.h"
#include "compile_expectations.h"
#include "generator/generator.h"
#include "store/working_archive.h"
#include "store/xy_table.h"
#include "support/app_harness.h"
#include "support/disks.h"
#include "support/levels.h"

using store::Value;

namespace {

const QString kFaculty = QStringLiteral("FAKULTAS TEKNIK");
const QString kFinished = QStringLiteral("Kompilasi selesai");
const QString kNotSuitable = QStringLiteral("Database tidak sesuai");

// A logged-in office of one level with the compilation window at hand.
class Office {
 public:
  explicit Office(store::LevelId level) : h(level) {}

  bool start() {
    fixtures::OfficeDatabase db = h.newDatabase();
    db.add({{"a", Value::text(h.level().identityType)},
            {"user", Value::text("admin")},
            {"passdb", Value::text("RAHASIA")},
            {"jpt", Value::text("UNIVERSITAS")},
            {"pt", Value::text("UNIVERSITAS CONTOH")},
            {"fakultas", Value::text(kFaculty)},
            {"u", Value::text("BANDUNG")},
            {"logo", Value::blob(fixtures::jpeg())}});
    h.placeWorkingFile(db);
    if (!h.start()) return false;
    h.openDatabaseNow();
    h.control<QComboBox>("ComboBox2")->setEditText("admin");
    h.control<QLineEdit>("Edit9")->setText("RAHASIA");
    h.form1().Button5Click();
    h.dialogs.clear();
    return h.control<QLabel>("Label50")->text() == kFaculty;
  }

  TForm21& form() { return *h.app().form21(); }
  template <class T>
  T* control(const char* name) {
    return form().findChild<T*>(QLatin1String(name));
  }
  QString text(const char* label) { return control<QLabel>(label)->text(); }
  QStringList listed() { return control<QPlainTextEdit>("Memo1")->toPlainText().split('\n', Qt::SkipEmptyParts); }
  int progress() { return control<QProgressBar>("sProgressBar1")->value(); }

  // Picks `file` in the folder dialog (an empty name cancels it).
  void pick(const QString& file) {
    if (!file.isEmpty()) h.dialogs.fileAnswers.push_back(file);
    form().Image4Click();
  }

  int count(const QString& where = QStringLiteral("1")) {
    store::Query q(h.form1().ZConnection1, QStringLiteral("select count(*) from xy where ") + where);
    q.open();
    return int(q.first(0).toDouble());
  }
  std::vector<store::Row> rowsAfter(int rowid) {
    return expect::rows(h.form1().ZConnection1.databasePath(), QStringLiteral("rowid > %1").arg(rowid));
  }

  AppHarness h;
};

std::vector<generator::GeneratedFile> generate(store::LevelId level, const QString& folder, int files,
                                               quint32 seed = 1, const QString& prefix = QString()) {
  generator::Options o;
  o.level = level;
  o.folder = folder;
  o.files = files;
  o.lecturers = 2;
  o.semesters = 1;
  o.evidenceSize = 2000;
  o.professorEvery = 2;
  o.seed = seed;
  o.namePrefix = prefix;
  return generator::generate(o);
}

// Every row of `file`, compiled, must follow `after` in the office's table, in order.
// The office's exit stamp, which the appended conclusion records carry: the office name of the
// university, the own faculty of the faculty; the coordinator stamps nothing.
std::pair<QString, QString> exitStamp(store::LevelId level) {
  if (level == store::LevelId::University) return {"pt", "UNIVERSITAS CONTOH"};
  if (level == store::LevelId::Faculty) return {"fakultas", kFaculty};
  return {};
}

QString checkAppended(Office& office, int after, const generator::GeneratedFile& file) {
  const std::pair<QString, QString> stamp = exitStamp(office.h.level().id);
  const std::vector<store::Row> source = expect::submissionRows(file.path);
  const std::vector<store::Row> appended = office.rowsAfter(after);
  if (appended.size() < source.size()) return QStringLiteral("%1: too few rows").arg(file.name);
  for (size_t r = 0; r < source.size(); ++r)
    if (QString d = expect::difference(appended[r], expect::compiled(source[r], kFaculty, stamp.first, stamp.second));
        !d.isEmpty())
      return QStringLiteral("%1 row %2: %3").arg(file.name).arg(r).arg(d);
  return {};
}

}  // namespace

class TestKompilasi : public QObject {
  Q_OBJECT
 private slots:
  void menuButtonOpensTheWindow_data() { levels::addRows(); }
  void menuButtonOpensTheWindow();
  void listsTheSubmissionFilesOfTheLevelBelow_data() { levels::addRows(); }
  void listsTheSubmissionFilesOfTheLevelBelow();
  void cancelledDialogListsTheFolderChosenBefore();
  void processAppendsEveryRowOfEveryFile_data() { levels::addRows(); }
  void processAppendsEveryRowOfEveryFile();
  void badFilesAreRefusedWhileGoodOnesAreAppended();
  void nothingListedFinishesAtOnce();
  void kembaliReturnsToTheMenu();
  void everyRunReadsTheFileAsItIsNow();
  void fullWorkingDiskEndsTheRunWithOneMessage_data();
  void fullWorkingDiskEndsTheRunWithOneMessage();
};

void TestKompilasi::menuButtonOpensTheWindow() {
  QFETCH(int, level);
  Office office{store::LevelId(level)};
  QVERIFY(office.start());
  office.h.control<QPushButton>("BitBtn2")->click();
  QVERIFY(office.form().isVisible());
  QVERIFY(!office.h.mainWindow()->isVisible());
  QCOMPARE(office.form().windowTitle(), QStringLiteral("PROSES KOMPILASI"));
  QCOMPARE(office.text("Label14"), QStringLiteral("# Cari file database (%1) yang telah dikumpulkan dalam satu folder")
                                       .arg(office.h.level().submissionPattern()));
}

void TestKompilasi::listsTheSubmissionFilesOfTheLevelBelow() {
  QFETCH(int, level);
  Office office{store::LevelId(level)};
  QVERIFY(office.start());
  QTemporaryDir dir;
  const auto files = generate(store::LevelId(level), dir.path(), 3);
  // Files of other kinds in the same folder are not listed, nor what a Mac leaves beside a file.
  fixtures::writeFile(dir.filePath("catatan.txt"), "x");
  fixtures::writeFile(dir.filePath("._" + QFileInfo(files[0].path).fileName()), QByteArray(4096, '\0'));
  QFile::copy(files[0].path, dir.filePath("kantor_sendiri.") + office.h.level().workingFileExtension);

  office.form().openFromMenu();
  office.pick(files[1].path);
  QCOMPARE(office.h.dialogs.fileFilters.last(), office.h.level().submissionFilter);
  QCOMPARE(office.text("Label4"), QStringLiteral("3 File"));
  QCOMPARE(office.listed(), (QStringList{files[0].name, files[1].name, files[2].name}));
  QCOMPARE(QDir::fromNativeSeparators(office.control<QLineEdit>("Edit1")->text()), QDir(dir.path()).absolutePath() + "/");
}

void TestKompilasi::cancelledDialogListsTheFolderChosenBefore() {
  Office office{store::LevelId::Faculty};
  QVERIFY(office.start());
  office.form().openFromMenu();
  office.pick(QString());
  QVERIFY(office.listed().isEmpty());
  QCOMPARE(office.text("Label4"), QStringLiteral("0 File"));

  QTemporaryDir dir;
  const auto files = generate(store::LevelId::Faculty, dir.path(), 2);
  office.pick(files[0].path);
  office.pick(QString());
  QCOMPARE(office.listed().size(), 2);
  QCOMPARE(office.text("Label4"), QStringLiteral("2 File"));
}

void TestKompilasi::processAppendsEveryRowOfEveryFile() {
  QFETCH(int, level);
  Office office{store::LevelId(level)};
  QVERIFY(office.start());
  QTemporaryDir dir;
  const auto files = generate(store::LevelId(level), dir.path(), 2);
  office.form().openFromMenu();
  office.pick(files[0].path);
  const int before = office.count();
  QSignalSpy progress(office.control<QProgressBar>("sProgressBar1"), &QProgressBar::valueChanged);

  office.control<QPushButton>("sButton2")->click();

  QCOMPARE(office.h.dialogs.texts(), QStringList{kFinished});
  QCOMPARE(office.h.dialogs.messages[0].title, QStringLiteral("Informasi"));
  QCOMPARE(office.h.dialogs.messages[0].icon, platform::Icon::Information);
  QList<int> positions;
  for (const QList<QVariant>& p : progress) positions << p[0].toInt();
  QCOMPARE(positions, (QList<int>{12, 25, 37, 25, 50, 75, 100}));
  QCOMPARE(office.text("Label5"), QStringLiteral("2 File"));
  QCOMPARE(office.count(), before + int(files[0].rows + files[1].rows));
  QCOMPARE(checkAppended(office, before, files[0]), QString());
  QCOMPARE(checkAppended(office, before + int(files[0].rows), files[1]), QString());
  QVERIFY(QDir(office.h.app().workingFolder().compileFolder()).entryList(QDir::Files).isEmpty());
}

void TestKompilasi::badFilesAreRefusedWhileGoodOnesAreAppended() {
  Office office{store::LevelId::Faculty};
  QVERIFY(office.start());
  QTemporaryDir dir;
  const auto good = generate(store::LevelId::Faculty, dir.path(), 2);  // dosen_001, dosen_002
  // Damaged: a submission file cut in half.
  QByteArray bytes = fixtures::readFile(good[0].path);
  fixtures::writeFile(dir.filePath("dosen_001a.ext"), bytes.left(bytes.size() / 2));
  // Foreign: an archive without the database.
  fixtures::writeArchive(dir.filePath("dosen_001b.ext"), {{"laporan.pdf", fixtures::randomBytes(5000)}});
  // Hostile: the database only under a name that climbs out of the folder.
  fixtures::OfficeDatabase inner(dir.filePath("inner.db"));
  inner.add({{"a", Value::text("kesimpulan")}});
  fixtures::writeArchive(dir.filePath("dosen_001c.ext"), {{"../../ds.dat", fixtures::readFile(inner.path())}});
  // Hostile: table xy is a view.
  {
    const QString path = dir.filePath("view.db");
    SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("create table data (a); create view xy as select * from data");
    db.exec("insert into data values ('kesimpulan')");
    fixtures::pack(path, dir.filePath("dosen_001d.ext"));
  }
  // A folder whose name looks like a submission file.
  QDir(dir.path()).mkdir("dosen_001e.ext");
  // Hostile: a database that inflates far beyond its declared size, one that declares more
  // than the disk holds.
  fixtures::writeInflatingArchive(dir.filePath("dosen_001f.ext"), 1 << 20, 64 << 20);
  fixtures::writeInflatingArchive(dir.filePath("dosen_001g.ext"), qint64(1) << 50, 1 << 20);
  // Packed by a method no file of the program uses: a sound submission in bzip2, and a few
  // kilobytes of bzip2 that declare 2 GiB.
  const QString goodDatabase = dir.filePath("good.db");
  QVERIFY(store::extractDatabase(good[0].path, goodDatabase));
  fixtures::writeBzip2Archive(dir.filePath("dosen_001h.ext"), fixtures::readFile(goodDatabase));
  QFile::remove(goodDatabase);
  fixtures::writeBzip2Archive(dir.filePath("dosen_001i.ext"), QByteArray(16 << 20, '\0'), qint64(2) << 30);

  office.form().openFromMenu();
  office.pick(good[1].path);
  QCOMPARE(office.text("Label4"), QStringLiteral("11 File"));
  const int before = office.count();
  office.form().sButton2Click();

  // Each refusal names its file on a line of its own.
  QStringList expected;
  for (const char* refused : {"dosen_001a.ext", "dosen_001b.ext", "dosen_001c.ext", "dosen_001d.ext", "dosen_001e.ext",
                              "dosen_001f.ext", "dosen_001g.ext", "dosen_001h.ext", "dosen_001i.ext"})
    expected << kNotSuitable + "\n" + refused;
  expected << kFinished;
  QCOMPARE(office.h.dialogs.texts(), expected);
  QCOMPARE(office.progress(), 100);
  QCOMPARE(office.text("Label5"), QStringLiteral("11 File"));
  QCOMPARE(office.count(), before + int(good[0].rows + good[1].rows));
  QCOMPARE(checkAppended(office, before, good[0]), QString());
  QCOMPARE(checkAppended(office, before + int(good[0].rows), good[1]), QString());
  QVERIFY(!QFile::exists(QDir(dir.path()).absoluteFilePath("../ds.dat")));
  // Nothing of the refused files stays in the scratch folder.
  QCOMPARE(QDir(office.h.workingFile("kompi")).entryList(QDir::Files), QStringList());
}

void TestKompilasi::nothingListedFinishesAtOnce() {
  Office office{store::LevelId::University};
  QVERIFY(office.start());
  office.form().openFromMenu();
  const int before = office.count();
  office.form().sButton2Click();
  QCOMPARE(office.h.dialogs.texts(), QStringList{kFinished});
  QCOMPARE(office.progress(), 100);
  QCOMPARE(office.text("Label5"), QStringLiteral("0 File"));
  QCOMPARE(office.count(), before);
}

void TestKompilasi::kembaliReturnsToTheMenu() {
  Office office{store::LevelId::Faculty};
  QVERIFY(office.start());
  QTemporaryDir dir;
  const auto files = generate(store::LevelId::Faculty, dir.path(), 1);
  office.h.control<QPushButton>("BitBtn2")->click();
  office.pick(files[0].path);
  office.form().sButton2Click();

  office.control<QPushButton>("sButton1")->click();
  QVERIFY(!office.form().isVisible());
  QVERIFY(office.h.mainWindow()->isVisible());
  QCOMPARE(office.progress(), 0);
  QVERIFY(office.text("Label4").isEmpty());
  QVERIFY(office.text("Label5").isEmpty());

  // Shown again: the list is empty, the folder is kept and a cancelled dialog relists it.
  office.h.control<QPushButton>("BitBtn2")->click();
  QVERIFY(office.listed().isEmpty());
  office.pick(QString());
  QCOMPARE(office.listed(), QStringList{files[0].name});
}

void TestKompilasi::everyRunReadsTheFileAsItIsNow() {
  Office office{store::LevelId::Faculty};
  QVERIFY(office.start());
  QTemporaryDir dir, first, second;
  const auto a = generate(store::LevelId::Faculty, first.path(), 1, 1, "kiriman");
  const auto b = generate(store::LevelId::Faculty, second.path(), 1, 2, "kiriman");
  const QString file = dir.filePath("kiriman_001.ext");
  QVERIFY(QFile::copy(a[0].path, file));

  office.form().openFromMenu();
  office.pick(file);
  int before = office.count();
  office.form().sButton2Click();
  QCOMPARE(checkAppended(office, before, a[0]), QString());

  // The same name with new contents: the new rows arrive, not the earlier copy's.
  QFile::remove(file);
  QVERIFY(QFile::copy(b[0].path, file));
  before = office.count();
  office.form().sButton2Click();
  QCOMPARE(office.count(), before + int(b[0].rows));
  QCOMPARE(checkAppended(office, before, b[0]), QString());

  // Compiled again: appended again.
  before = office.count();
  office.form().sButton2Click();
  QCOMPARE(office.count(), before + int(b[0].rows));
  QCOMPARE(office.h.dialogs.texts(), (QStringList{kFinished, kFinished, kFinished}));
}

void TestKompilasi::fullWorkingDiskEndsTheRunWithOneMessage_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("filesThatFit");
  QTest::newRow("no room for the copy, measured before it") << "measured" << 0;
  QTest::newRow("room for three copies only") << "measured" << 3;
  QTest::newRow("the disk fills up during the copy") << "write fails" << 0;
  QTest::newRow("the office's database cannot grow") << "database full" << 0;
}

// Ten sound submission files on a working folder's disk without room for them: one message
// that names the file and the room it needs, no file called unsuitable, and the run ends.
void TestKompilasi::fullWorkingDiskEndsTheRunWithOneMessage() {
  QFETCH(QString, how);
  QFETCH(int, filesThatFit);
  Office office{store::LevelId::University};
  QVERIFY(office.start());
  QTemporaryDir dir;
  const auto files = generate(store::LevelId::University, dir.path(), 10);
  office.form().openFromMenu();
  office.pick(files[0].path);
  QCOMPARE(office.text("Label4"), QStringLiteral("10 File"));
  const int before = office.count();

  int measured = 0;
  // For "write fails": a disk of its own at "kompi", mounted where the system lets the test.
  std::optional<UnremovableFolder> smallDisk;
  if (how == "measured") {
    // Each copy measures the disk once before it is written.
    store::setFreeSpaceSource([&measured, filesThatFit](const QString&) -> qint64 {
      return measured++ < filesThatFit ? qint64(1) << 40 : qint64(1) << 20;
    });
  } else if (how == "write fails") {
    smallDisk.emplace(office.h.workingFile("kompi"));
    if (!smallDisk->mounted) QSKIP("this system lets the test make no small disk");
    QFile filler(office.h.workingFile("kompi/pengisi"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) {
    }
    // Room when the copy begins, none once it failed.
    store::setFreeSpaceSource([&measured](const QString&) { return measured++ == 0 ? qint64(1) << 40 : 0; });
  } else {
    store::Query(office.h.form1().ZConnection1, "pragma max_page_count = 1").exec();
  }
  office.form().sButton2Click();
  store::setFreeSpaceSource({});

  const QStringList texts = office.h.dialogs.texts();
  QCOMPARE(texts.size(), 2);
  QCOMPARE(office.h.dialogs.messages[0].title, QStringLiteral("Kesalahan"));
  const QString stopped = files[size_t(filesThatFit)].name + ".ext1";
  QVERIFY2(texts[0].startsWith("Ruang kosong pada disk folder kerja " +
                               QDir::toNativeSeparators(office.h.workingFolder()) + " tidak cukup untuk menyalin data "
                               "dari file " + stopped + ": diperlukan sekitar "),
           qPrintable(texts[0]));
  const QRegularExpressionMatch needed = QRegularExpression("sekitar (\\d+) MB").match(texts[0]);
  QVERIFY(needed.hasMatch());
  // The unpacked copy with the room unpacking keeps beside it; the office's rows need about the
  // copy's size.
  QTemporaryDir unpacked;
  QVERIFY(store::extractDatabase(files[size_t(filesThatFit)].path, unpacked.filePath("ds.dat")));
  const qint64 copy = QFileInfo(unpacked.filePath("ds.dat")).size();
  QVERIFY2(needed.captured(1).toLongLong() >=
               store::wholeMegabytes(how == "database full" ? copy : store::roomToUnpack(copy)),
           qPrintable(texts[0]));
  QCOMPARE(texts[0].contains("sebelumnya sudah masuk"), filesThatFit > 0);
  QCOMPARE(texts[1], kFinished);
  QCOMPARE(office.progress(), 100);
  QCOMPARE(office.text("Label5"), QStringLiteral("%1 File").arg(filesThatFit + 1));

  int arrived = 0;
  for (int i = 0; i < filesThatFit; ++i) arrived += int(files[size_t(i)].rows);
  QCOMPARE(office.count(), before + arrived);
  for (int i = 0, after = before; i < filesThatFit; after += int(files[size_t(i)].rows), ++i)
    QCOMPARE(checkAppended(office, after, files[size_t(i)]), QString());
  // Nothing of the compilation's own is left there: only what the test put on the small disk.
  const QStringList theTests = smallDisk ? QStringList{"isi", "pengisi"} : QStringList();
  QCOMPARE(QDir(office.h.workingFile("kompi")).entryList(QDir::Files | QDir::System, QDir::Name), theTests);
}

QTEST_MAIN(TestKompilasi)
#include "test_kompilasi.moc"
