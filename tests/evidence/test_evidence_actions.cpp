// The evidence actions as the editors run them in a started program: what a download may replace
// beside the program and what it asks first, which files an upload takes, and what an upload
// says when it stores nothing.

#include <sqlite3.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <SQLiteCpp/Database.h>

#include "app/UTAMA2.h"
#include "editors/bidang_pengabdian.h"
#include "editors/evidence_actions.h"
#include "editors/evidence_slot_row.h"
#include "editors/identitas.h"
#include "rows/bidang_pendidikan.h"
#include "store/query.h"
#include "support/app_harness.h"

using fixtures::text;
using store::LevelId;

namespace {

// Column m holds the stored file name and column n its bytes, which is how keepInSlot writes the
// slot and storedSlot reads it.
const store::EvidenceSlot kSlot{QStringLiteral("m"), QStringLiteral("n")};
// These are the bytes each download test puts in the slot; a written file must end up holding
// exactly them.
const QByteArray kStored = "stored evidence";

// The names of a slot row whose name box alone is named: the actions are called directly.
editors::EvidenceSlotNames nameBoxOnly(const QString& nameEdit) {
  // Only the name box is set and every other member keeps its default, which is enough because the
  // tests call the action functions themselves and click no buttons.
  editors::EvidenceSlotNames names;
  names.nameEdit = nameEdit;
  return names;
}

// A university program beside the office files of other levels, its database open, with one
// lecturer identity record whose evidence slot `m`/`n` the actions work on.
class SlotRun {
 public:
  // The row's name box is "Edit21"; the harness runs at university level.
  SlotRun() : harness(LevelId::University), row(nameBoxOnly(QStringLiteral("Edit21"))) {
    // The record is placed in the working file before start, so the started program opens a
    // database that already holds it.
    fixtures::OfficeDatabase db = harness.newDatabase();
    db.add({{"a", text("IDENTITAS DOSEN")}, {"id", text("101")}, {"jpt", text("UNIVERSITAS")},
            {"m", text("lama.pdf")}, {"n", store::Value::blob("lama")}});
    harness.placeWorkingFile(db);
    // A program that fails to start throws here, so no test runs against a half-built harness.
    if (!harness.start()) throw std::runtime_error("the program did not start");
    harness.openDatabaseNow();
    // The rowid is looked up once through the id '101'. The locator and every later query then
    // address that row by rowid.
    store::Query q(connection(), QStringLiteral("select rowid from xy where id = '101'"));
    rowid = q.openFirst().first(0).toString().toLongLong();
    // The row's stored name starts equal to column m, so tests can check that a failed upload
    // leaves it at "lama.pdf".
    row.setStoredName(QStringLiteral("lama.pdf"));
    // The dialogs recorded during start are dropped, so each test compares only the messages its
    // own action produced.
    harness.dialogs.clear();
  }

  store::Connection& connection() { return harness.form1().ZConnection1; }
  editors::RowLocator locator() {
    // The connection passed in is ignored, and the captured rowid is returned each time.
    return [this](store::Connection&) { return rowid; };
  }

  // Stores `bytes` under `name` in the slot, as an upload would have.
  void keepInSlot(const QString& name, const QByteArray& bytes) {
    // Name and bytes are written in one statement, so the two columns always describe the same
    // file.
    store::Query q(connection(), QStringLiteral("update xy set m = :m, n = :n where rowid = :r"));
    q.bindText(QStringLiteral("m"), name)
        .bind(QStringLiteral("n"), store::Value::blob(bytes))
        .bind(QStringLiteral("r"), store::Value::integer(rowid))
        .exec();
    // The row's stored name is kept in step with column m, just as an upload would leave it.
    row.setStoredName(name);
  }
  bool download() { return editors::downloadFromSlot(harness.app(), row, kSlot, locator()); }
  bool upload(const QString& path) {
    // The open dialog's answer is queued before the call, so the upload picks `path` without a
    // user. An empty queue makes the dialog return as cancelled.
    harness.dialogs.fileAnswers = {path};
    return editors::uploadIntoSlot(harness.app(), row, kSlot, locator());
  }
  // The slot's two columns as stored.
  QString storedSlot() {
    // hex(n) turns the blob into comparable text. For example, the starting slot reads
    // "lama.pdf|6C616D61".
    store::Query q(connection(), QStringLiteral("select m, hex(n) from xy where rowid = :r"));
    q.bind(QStringLiteral("r"), store::Value::integer(rowid)).openFirst();
    return q.first(0).toString() + QLatin1Char('|') + q.first(1).toString();
  }
  QString file(const QString& name, const QByteArray& bytes) {
    // The scratch folder is removed together with the run, so the sources of uploads never sit
    // beside the program.
    const QString path = scratch.filePath(name);
    fixtures::writeFile(path, bytes);
    return path;
  }

  AppHarness harness;
  QTemporaryDir scratch;
  editors::EvidenceSlotRow row;
  // Stays 0 until the constructor reads the rowid of record '101'.
  qint64 rowid = 0;
};

// A faculty program whose login lecturer is a professor with an identity record and a period,
// for the editors that upload evidence.
class EditorRun {
 public:
  EditorRun() : harness(LevelId::Faculty) {
    fixtures::OfficeDatabase db = harness.newDatabase();
    // An office identity record is stored next to the lecturer's identity record.
    db.addOfficeIdentity(QStringLiteral("IDENTITAS"), QStringLiteral("admin"), QStringLiteral("RAHASIA"));
    db.add({{"a", text("IDENTITAS DOSEN")}, {"id", text("101")}, {"jpt", text("UNIVERSITAS")},
            {"tahun", text("2015")}, {"semester", text("2019")}});
    harness.placeWorkingFile(db);
    if (!harness.start()) throw std::runtime_error("the program did not start");
    harness.openDatabaseNow();
    // The login context is copied, changed and set back. The editors then see lecturer 101 as
    // "Profesor" in period 2016/2017 "Genap", working on "KINERJA BIDANG PENDIDIKAN" records.
    app::LoginContext context = harness.form1().loginContext();
    context.year = QStringLiteral("2016/2017");
    context.semester = QStringLiteral("Genap");
    context.lecturerId = QStringLiteral("101");
    context.position = QStringLiteral("Profesor");
    harness.form1().setLoginContext(context);
    harness.form1().setCurrentRecordType(QStringLiteral("KINERJA BIDANG PENDIDIKAN"));
    // Messages from the start and the login setup are cleared, so `said` is compared only against
    // what the cancelled upload shows.
    harness.dialogs.clear();
  }

  // Runs the upload of `editor` whose open dialog the user cancels.
  void cancelUpload(const QString& editor) {
    app::Application& app = harness.app();
    // Each branch opens a different editor and presses its upload control. No file answer is
    // queued, so the open dialog comes back cancelled.
    if (editor == QLatin1String("performance")) {
      app.form14()->openEditor();
      app.form14()->findChild<QPushButton*>(QStringLiteral("Image1"))->click();
    } else if (editor == QLatin1String("obligation")) {
      app.form16()->show();
      // The obligation item's year and title boxes are filled before the first slot row's upload
      // button is pressed.
      app.form16()->findChild<QLineEdit*>(QStringLiteral("Edit6"))->setText(QStringLiteral("2017"));
      app.form16()->findChild<QLineEdit*>(QStringLiteral("Edit7"))->setText(QStringLiteral("Judul Baru"));
      app.form16()->slotRow(0).uploadButton()->click();
    } else if (editor == QLatin1String("approval sheet")) {
      app.form16()->show();
      // The approval sheet's upload handler is called directly instead of through a widget click.
      app.form16()->Image19Click();
    } else if (editor == QLatin1String("identity")) {
      app.form2()->findChild<QPushButton*>(QStringLiteral("Image1"))->click();
    } else {
      // QFAIL returns from cancelUpload, so an unknown editor name fails the test without pressing
      // anything.
      QFAIL("unknown editor");
    }
  }

  QString dump() {
    // quote() writes each value together with its type, blobs as X'..' literals. Ordering by rowid
    // keeps the string stable, so any change to a row's kind, id or either evidence slot changes
    // the dump.
    store::Query q(harness.form1().ZConnection1, QStringLiteral("select quote(a), quote(id), quote(m), quote(n), "
                                                                "quote(aj), quote(ak) from xy order by rowid"));
    q.open();
    QStringList all;
    for (int r = 0; r < q.rowCount(); ++r)
      for (const store::Value& v : q.row(r)) all << v.toString();
    return all.join(QLatin1Char('|'));
  }

  AppHarness harness;
};

}  // namespace

class TestEvidenceActions : public QObject {
  Q_OBJECT

 private slots:
  void downloadNeverReplacesTheSystemsFilesBesideTheProgram_data();
  void downloadNeverReplacesTheSystemsFilesBesideTheProgram();
  void downloadAsksAboutTheFileItReplaces_data();
  void downloadAsksAboutTheFileItReplaces();
  void uploadOfANamedPipeFailsAtOnce();
  void uploadLargerThanTheDatabaseHoldsSaysSo_data();
  void uploadLargerThanTheDatabaseHoldsSaysSo();
  void cancelledUploadSaysWhatTheEditorSays_data();
  void cancelledUploadSaysWhatTheEditorSays();
};

// ---- Downloads ------------------------------------------------------------------------------

void TestEvidenceActions::downloadNeverReplacesTheSystemsFilesBesideTheProgram_data() {
  QTest::addColumn<QString>("name");     // stored name, and the file beside the program
  QTest::addColumn<bool>("exists");      // the file is there before the download
  QTest::addColumn<bool>("written");     // the download writes it
  // Every row names a file beside the program. Only the last two may be written; all the others
  // must fail, whether or not the file was there before.
  QTest::newRow("a faculty office's working file") << "kantor.ext1" << true << false;
  QTest::newRow("a coordinator's, in capitals") << "KANTOR.EXT3" << true << false;
  QTest::newRow("a lecturer's file") << "dosen.Ext" << true << false;
  QTest::newRow("the own working file") << "kantor.ext2" << true << false;
  QTest::newRow("a new name of a working file") << "baru.ext1" << false << false;
  QTest::newRow("a working file with a trailing dot") << "kantor.ext1." << false << false;
  QTest::newRow("another program's lock") << ".kantor.ext1.kompilasi-kunci" << true << false;
  QTest::newRow("this run's lock") << ".kantor.ext2.kompilasi-kunci" << true << false;
  // The lock name has a suffix and does not exist beforehand, yet a download must still refuse to
  // create it.
  QTest::newRow("a lock a start puts in place") << ".kantor.ext1.kompilasi-kunci-Ab12Cd" << false << false;
  QTest::newRow("the settings file") << "kompilasi.ini" << true << false;
  QTest::newRow("the settings file in capitals") << "Kompilasi.INI" << false << false;
  QTest::newRow("another level's program") << "kompilasi-fakultas" << true << false;
  QTest::newRow("a Windows program") << "kompilasi-koordinator.exe" << false << false;
  QTest::newRow("the working file kept aside during \"7\"") << ".kantor.ext2.kompilasi-lama" << false << false;
  QTest::newRow("a pack's new archive, in capitals") << ".LAIN.EXT1.KOMPILASI-BARU" << false << false;
  QTest::newRow("an import's copy") << ".kantor.ext2.kompilasi-impor" << false << false;
  QTest::newRow("an evidence file") << "bukti.ext1.pdf" << false << true;
  QTest::newRow("an office's old file, kept by hand") << "kantor.ext2.lama" << false << true;
}

// The stored name, not the name typed in the save dialog, decides which file beside the program a
// download would write.
void TestEvidenceActions::downloadNeverReplacesTheSystemsFilesBesideTheProgram() {
  QFETCH(QString, name);
  QFETCH(bool, exists);
  QFETCH(bool, written);
  SlotRun run;
  const QString target = run.harness.programFile(name);
  // The file is created only if the harness has not already put it there, and `before` keeps its
  // bytes so the test can show they are unchanged.
  if (exists && !QFileInfo::exists(target)) fixtures::writeFile(target, "the system's own");
  const QByteArray before = exists ? fixtures::readFile(target) : QByteArray();
  run.keepInSlot(name, kStored);
  run.harness.dialogs.fileAnswers = {run.harness.programFile(QStringLiteral("ketik.doc"))};
  run.harness.dialogs.confirmAnswers = {true};

  QCOMPARE(run.download(), written);
  QVERIFY(run.harness.dialogs.confirmations.isEmpty());
  if (written) {
    QCOMPARE(run.harness.dialogs.texts(), QStringList{QStringLiteral("Download file berhasil")});
    QCOMPARE(fixtures::readFile(target), kStored);
    return;
  }
  QCOMPARE(run.harness.dialogs.texts(), QStringList{QStringLiteral("Download file gagal")});
  // On a refusal the target keeps its existence state: a file that was absent is not created and a
  // file that was there keeps its content.
  QCOMPARE(QFileInfo::exists(target), exists);
  if (exists) QCOMPARE(fixtures::readFile(target), before);
  QVERIFY(!QFileInfo::exists(run.harness.programFile(QStringLiteral("ketik.doc"))));
}

void TestEvidenceActions::downloadAsksAboutTheFileItReplaces_data() {
  QTest::addColumn<bool>("storedExists");  // a file of the stored name is in the chosen folder
  QTest::addColumn<bool>("answer");        // what the user answers when asked
  QTest::addColumn<bool>("written");
  // Only a file of the stored name prompts a question. The user's answer then decides whether it
  // is written; when only the typed name exists, the stored name is written without a question.
  QTest::newRow("the stored name is there, replaced") << true << true << true;
  QTest::newRow("the stored name is there, kept") << true << false << false;
  QTest::newRow("only the typed name is there") << false << false << true;
}

void TestEvidenceActions::downloadAsksAboutTheFileItReplaces() {
  QFETCH(bool, storedExists);
  QFETCH(bool, answer);
  QFETCH(bool, written);
  SlotRun run;
  run.keepInSlot(QStringLiteral("sk.pdf"), kStored);
  QTemporaryDir out;
  // The target carries the stored name "sk.pdf" while the user types "lain.doc" in the same
  // folder; the download writes the target and leaves "lain.doc" alone.
  const QString target = QDir(out.path()).filePath(QStringLiteral("sk.pdf"));
  const QString typed = QDir(out.path()).filePath(QStringLiteral("lain.doc"));
  fixtures::writeFile(typed, "typed");
  if (storedExists) fixtures::writeFile(target, "older");
  run.harness.dialogs.fileAnswers = {typed};
  run.harness.dialogs.confirmAnswers = {answer};

  QCOMPARE(run.download(), written);
  // The save dialog asks nothing about the typed name, which is not written.
  QCOMPARE(run.harness.dialogs.savesAskingBeforeReplacing, 0);
  QCOMPARE(fixtures::readFile(typed), QByteArray("typed"));
  if (storedExists) {
    // Exactly one question is asked, and it names the target in native separators, so the user
    // sees which file would be replaced.
    QCOMPARE(run.harness.dialogs.confirmations.size(), 1);
    QVERIFY2(run.harness.dialogs.confirmations[0].contains(QDir::toNativeSeparators(target)),
             qPrintable(run.harness.dialogs.confirmations[0]));
  } else {
    QVERIFY(run.harness.dialogs.confirmations.isEmpty());
  }
  QCOMPARE(fixtures::readFile(target), written ? kStored : QByteArray("older"));
  // A kept file shows no message at all, neither success nor failure.
  QCOMPARE(run.harness.dialogs.texts(),
           written ? QStringList{QStringLiteral("Download file berhasil")} : QStringList{});
}

// ---- Uploads --------------------------------------------------------------------------------

void TestEvidenceActions::uploadOfANamedPipeFailsAtOnce() {
#ifndef Q_OS_UNIX
  QSKIP("named pipes in the file system are a Unix thing");
#else
  SlotRun run;
  const QString pipe = run.scratch.filePath(QStringLiteral("pipa.pdf"));
  const QByteArray pipeName = QFile::encodeName(pipe);
  // mkfifo with mode 0600 creates a named pipe. Opening it for reading blocks until some writer
  // opens the other end.
  QCOMPARE(mkfifo(pipeName.constData(), 0600), 0);
  // Should the upload open the pipe, it would wait for a writer for good: a writer opens the
  // other end after a while, so that the test fails rather than hangs.
  std::atomic<bool> done{false};
  // The writer waits up to 5000 ms, or less if the upload is done. Then it keeps opening the write
  // end without blocking, which frees any reader stuck in open, until `done` is set.
  std::thread writer([&] {
    const QDeadlineTimer patience(5000);
    while (!done && !patience.hasExpired()) QThread::msleep(10);
    while (!done) {
      // With O_NONBLOCK, an open for writing fails while no reader is present, so the loop retries
      // every 10 ms instead of hanging.
      const int fd = ::open(pipeName.constData(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      QThread::msleep(10);
    }
  });
  QElapsedTimer clock;
  clock.start();
  const bool stored = run.upload(pipe);
  const qint64 elapsed = clock.elapsed();
  // `done` is set before join, otherwise the writer's second loop never ends.
  done = true;
  writer.join();

  QVERIFY(!stored);
  // 2500 ms is half of the writer's 5000 ms patience. An upload that blocked on the pipe until the
  // writer freed it cannot pass this check.
  QVERIFY2(elapsed < 2500, qPrintable(QStringLiteral("the upload took %1 ms").arg(elapsed)));
  QCOMPARE(run.harness.dialogs.texts(), QStringList{QStringLiteral("Upload gagal")});
  // The slot keeps its starting content "lama.pdf" with the bytes "lama", so the failed upload
  // wrote nothing.
  QCOMPARE(run.storedSlot(), QStringLiteral("lama.pdf|") + QString::fromLatin1(QByteArray("lama").toHex().toUpper()));
  QCOMPARE(run.row.storedName(), QStringLiteral("lama.pdf"));
#endif
}

void TestEvidenceActions::uploadLargerThanTheDatabaseHoldsSaysSo_data() {
  QTest::addColumn<int>("fileSize");
  QTest::addColumn<int>("rowText");  // bytes of other text on the row
  QTest::addColumn<QString>("said");
  // With the limit at 4096 bytes, 5000 is too large for one value, and 4000 file bytes plus 500
  // bytes of text make the row too large. 3000 bytes fit.
  QTest::newRow("the file is larger than one value") << 5000 << 0 << "Upload gagal, file terlalu besar";
  QTest::newRow("the row with the file is larger") << 4000 << 500 << "Upload gagal, file terlalu besar";
  QTest::newRow("the file fits") << 3000 << 0 << "Upload berhasil";
}

void TestEvidenceActions::uploadLargerThanTheDatabaseHoldsSaysSo() {
  QFETCH(int, fileSize);
  QFETCH(int, rowText);
  QFETCH(QString, said);
  SlotRun run;
  // Column b is filled with `rowText` copies of 'x' to make the row larger without touching the
  // slot.
  store::Query set(run.connection(), QStringLiteral("update xy set b = :b where rowid = :r"));
  set.bindText(QStringLiteral("b"), QString(rowText, QLatin1Char('x')))
      .bind(QStringLiteral("r"), store::Value::integer(run.rowid))
      .exec();
  // The slot is read before the limit is lowered, so the later comparison is against the true
  // starting content.
  const QString before = run.storedSlot();
  // One value of this connection may hold 4096 bytes, in place of SQLite's gigabyte.
  sqlite3_limit(run.connection().db().getHandle(), SQLITE_LIMIT_LENGTH, 4096);
  const QByteArray bytes = fixtures::randomBytes(fileSize, 3);

  const bool stored = run.upload(run.file(QStringLiteral("besar.pdf"), bytes));
  QCOMPARE(run.harness.dialogs.texts(), QStringList{said});
  // An upload counts as stored exactly when the only message is "Upload berhasil".
  QCOMPARE(stored, said == QLatin1String("Upload berhasil"));
  if (stored) return;
  QCOMPARE(run.storedSlot(), before);
  QCOMPARE(run.row.storedName(), QStringLiteral("lama.pdf"));
}

void TestEvidenceActions::cancelledUploadSaysWhatTheEditorSays_data() {
  QTest::addColumn<QString>("editor");
  QTest::addColumn<QStringList>("said");
  // Three editors report "Upload gagal" when the open dialog is cancelled; the identity form shows
  // no message.
  QTest::newRow("performance-row editor") << "performance" << QStringList{"Upload gagal"};
  QTest::newRow("professor obligation item") << "obligation" << QStringList{"Upload gagal"};
  QTest::newRow("obligation period's approval sheet") << "approval sheet" << QStringList{"Upload gagal"};
  QTest::newRow("lecturer identity form") << "identity" << QStringList{};
}

void TestEvidenceActions::cancelledUploadSaysWhatTheEditorSays() {
  QFETCH(QString, editor);
  QFETCH(QStringList, said);
  EditorRun run;
  const QString before = run.dump();
  run.cancelUpload(editor);  // no file answer: the dialog is cancelled
  // Exactly one file filter is recorded, which means the open dialog was shown once.
  QCOMPARE(run.harness.dialogs.fileFilters.size(), 1);
  QCOMPARE(run.harness.dialogs.texts(), said);
  // Every message shown, if any, is titled "Informasi" and uses the information icon.
  for (const RecordedMessage& m : run.harness.dialogs.messages) {
    QCOMPARE(m.title, QStringLiteral("Informasi"));
    QCOMPARE(m.icon, platform::Icon::Information);
  }
  // The dump before and after must match, so a cancelled upload changes no row.
  QCOMPARE(run.dump(), before);
}

QTEST_MAIN(TestEvidenceActions)
#include "test_evidence_actions.moc"
