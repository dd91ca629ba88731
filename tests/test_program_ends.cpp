// The real faculty program, launched as a process as the user launches it: every run ends by
// itself, a start-up message left unanswered included (a refused start's too), and releases its
// locks as it ends; a start during the last seconds of another run of its working folder waits for
// that run and starts; a run killed keeps no start out.

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QtTest>
#include <memory>

#include <SQLiteCpp/Database.h>

#include "app/UTAMA2.h"
#include "store/program_temporaries.h"
#include "store/run_lock.h"
#include "support/app_harness.h"

using store::LevelId;

namespace {

const QString kProgramName = QStringLiteral("kompilasi-fakultas");

// The idle exit's 15 seconds, and what a launch and an end may take besides: a run that took its
// folder waits a second before it opens the database, and the idle exit fires at 15 s, never
// early.
constexpr int kIdleExitMs = 15000;
constexpr int kEndedByMs = 18000;

// The program copied into `programFolder`, the folder it takes as its own.
QString installProgram(const QString& programFolder) {
  const QString program = QDir(programFolder).filePath(kProgramName);
  QFile::remove(program);
  if (!QFile::copy(QStringLiteral(KOMPILASI_FAKULTAS_PROGRAM), program)) return {};
  return program;
}

// One run of the program: its program folder and working folder, launched headless with a home of
// its own, so that nothing reaches the user's.
class ProgramRun {
 public:
  explicit ProgramRun(const QString& programFolder = QString(), const QString& workingFolder = QString())
      : programFolder_(programFolder.isEmpty() ? ownProgramDir_.path() : programFolder),
        workingFolder_(workingFolder.isEmpty() ? ownWorkingDir_.filePath(QStringLiteral("windata")) : workingFolder) {}
  ~ProgramRun() {
    // Only a run whose test already failed is still there.
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  QString programFolder() const { return programFolder_; }
  QString workingFolder() const { return workingFolder_; }
  QString programFile(const QString& name) const { return QDir(programFolder_).filePath(name); }
  QString workingFile(const QString& name) const { return QDir(workingFolder_).filePath(name); }

  bool launch() {
    const QString program = installProgram(programFolder_);
    if (program.isEmpty()) return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KOMPILASI_WINDATA"), workingFolder_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
    process_.setProcessEnvironment(environment);
    process_.setWorkingDirectory(programFolder_);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    clock_.start();
    process_.start(program, {});
    return process_.waitForStarted(10000);
  }

  // The time from the launch until the program took its working folder, which it does before all
  // its own work; -1 until then. On a folder another run held, asked once the program holds it.
  qint64 tookFolderAfter() {
    if (tookFolderAfter_ < 0 && QFile::exists(workingFile(QStringLiteral("kompilasi.lock"))))
      tookFolderAfter_ = clock_.elapsed();
    return tookFolderAfter_;
  }
  bool running() const { return process_.state() != QProcess::NotRunning; }
  qint64 pid() const { return process_.processId(); }
  // Waits until the program has ended or `byMs` since its launch have passed; the time it ran, or
  // -1 when it still runs.
  qint64 endedWithin(int byMs) {
    process_.waitForFinished(int(qMax<qint64>(0, byMs - clock_.elapsed())));
    return running() ? -1 : ranFor();
  }
  qint64 ranFor() const { return clock_.elapsed(); }
  bool endedCleanly() const { return endedWith(0); }
  bool endedWith(int code) const { return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == code; }
  // As the system ends a process, at once and whatever it does (SIGKILL).
  void kill() {
    process_.kill();
    process_.waitForFinished(10000);
  }

  // Both locks of a run: the working folder's and the working database file's.
  QStringList locksLeft(const QString& archiveName) const {
    QStringList left;
    for (const QString& lock : {workingFile(QStringLiteral("kompilasi.lock")), store::programLock(programFile(archiveName))})
      if (QFile::exists(lock)) left << lock;
    return left;
  }

 private:
  QTemporaryDir ownProgramDir_;
  QTemporaryDir ownWorkingDir_;
  QTemporaryDir home_;
  QString programFolder_;
  QString workingFolder_;
  QProcess process_;
  QElapsedTimer clock_;
  qint64 tookFolderAfter_ = -1;
};

// The process the lock file `path` names; 0 when none.
qint64 lockHolder(const QString& path) {
  const std::optional<store::LockOwner> owner = store::LockOwner::parse(store::RunLock::read(path));
  return owner ? owner->pid : 0;
}

// A database file of the faculty level with its office and one user.
QString officeDatabase(const QString& folder) {
  const QString path = QDir(folder).filePath(QStringLiteral("office.db"));
  fixtures::OfficeDatabase office(path);
  office.addOfficeIdentity(store::level(LevelId::Faculty).identityType, "admin", "RAHASIA");
  return path;
}

}  // namespace

class TestProgramEnds : public QObject {
  Q_OBJECT
 private slots:
  void unansweredStartUpMessageEndsTheProgram();
  void startDuringTheLastSecondsOfAnotherRunWaitsAndStarts();
  void refusedStartLeftUnansweredEndsByItself_data();
  void refusedStartLeftUnansweredEndsByItself();
  void aRunHoldingTheOfficeKeepsStartsOutUntilItIsKilled();
};

// Every start-up message the program can be brought to show, left unanswered: the idle exit
// closes it and the program ends, its locks released, by 17 s after its start. The start is
// counted from the moment the program takes its working folder, so that a busy machine's slow
// launches of six programs side by side do not count against the program.
void TestProgramEnds::unansweredStartUpMessageEndsTheProgram() {
  struct Case {
    const char* name;
    std::function<void(ProgramRun&, const QString& scratch)> prepare;
  };
  const QString archiveName = QStringLiteral("kantor.ext1");
  const std::vector<Case> cases = {
      {"no working file: no message", [](ProgramRun&, const QString&) {}},
      {"working file that is no archive",
       [&](ProgramRun& run, const QString&) { fixtures::writeFile(run.programFile(archiveName), "no archive"); }},
      {"xy is a view",
       [&](ProgramRun& run, const QString& scratch) {
         const QString path = officeDatabase(scratch);
         SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
         db.exec("alter table xy rename to rows");
         db.exec("create view xy as select * from rows");
         fixtures::pack(path, run.programFile(archiveName));
       }},
      {"xy with a trigger",
       [&](ProgramRun& run, const QString& scratch) {
         const QString path = officeDatabase(scratch);
         SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
         db.exec("create trigger hapus after update on xy begin delete from xy; end");
         fixtures::pack(path, run.programFile(archiveName));
       }},
      {"two templates that cannot be written, then a sound office",
       [&](ProgramRun& run, const QString& scratch) {
         QDir().mkpath(run.workingFile("1.fr3/in-the-way"));
         QDir().mkpath(run.workingFile("2.fr3/in-the-way"));
         fixtures::pack(officeDatabase(scratch), run.programFile(archiveName));
       }},
      {"database that is none, said at its opening",
       [&](ProgramRun& run, const QString& scratch) {
         const QString path = QDir(scratch).filePath("not-sqlite.bin");
         fixtures::writeFile(path, QByteArray(4096, 'z'));
         fixtures::pack(path, run.programFile(archiveName));
       }},
  };

  std::vector<std::unique_ptr<ProgramRun>> runs;
  std::vector<QByteArray> before;
  QTemporaryDir scratch;
  for (size_t i = 0; i < cases.size(); ++i) {
    runs.push_back(std::make_unique<ProgramRun>());
    const QString caseScratch = scratch.filePath(QString::number(i));
    QDir().mkpath(caseScratch);
    cases[i].prepare(*runs.back(), caseScratch);
    before.push_back(fixtures::readFile(runs.back()->programFile(archiveName)));
  }
  for (size_t i = 0; i < cases.size(); ++i) QVERIFY2(runs[i]->launch(), cases[i].name);
  QElapsedTimer launching;
  launching.start();
  const auto allTookTheirFolder = [&] {
    bool all = true;
    for (const std::unique_ptr<ProgramRun>& run : runs) all = run->tookFolderAfter() >= 0 && all;
    return all;
  };
  while (!allTookTheirFolder() && launching.elapsed() < 10000) QThread::msleep(5);

  for (size_t i = 0; i < cases.size(); ++i) {
    ProgramRun& run = *runs[i];
    const qint64 started = run.tookFolderAfter();
    QVERIFY2(started >= 0, cases[i].name);
    const qint64 ranFor = run.endedWithin(int(started) + kEndedByMs);
    QVERIFY2(ranFor >= 0, qPrintable(QString("%1: still running after %2 ms, started after %3 ms")
                                         .arg(cases[i].name)
                                         .arg(run.ranFor())
                                         .arg(started)));
    // Not before its idle exit: the program ended by it, not otherwise.
    QVERIFY2(ranFor - started >= kIdleExitMs - 500,
             qPrintable(QString("%1: ended %2 ms after its start").arg(cases[i].name).arg(ranFor - started)));
    QVERIFY2(run.endedCleanly(), cases[i].name);
    const QStringList locks = run.locksLeft(archiveName);
    QVERIFY2(locks.isEmpty(), qPrintable(QString("%1: %2").arg(cases[i].name, locks.join(", "))));
    QCOMPARE(fixtures::readFile(run.programFile(archiveName)), before[i]);
  }
}

// A run presses "7"; while it frees its files after its windows closed, the program is started on
// the same office: it waits, without a message, until that run has let go, then starts and
// holds the office itself. Without the wait it would say "Tutup program itu terlebih dahulu" and
// stay on that message.
void TestProgramEnds::startDuringTheLastSecondsOfAnotherRunWaitsAndStarts() {
  AppHarness first(LevelId::Faculty);
  fixtures::OfficeDatabase office = first.newDatabase();
  office.addOfficeIdentity(first.level().identityType, "admin", "RAHASIA");
  const QString archive = first.placeWorkingFile(office);
  QVERIFY(first.start());
  first.openDatabaseNow();
  first.control<QComboBox>("ComboBox2")->setEditText("admin");
  first.control<QLineEdit>("Edit9")->setText("RAHASIA");
  first.form1().Button5Click();

  const QString folderLock = first.workingFile("kompilasi.lock");
  const QString fileLock = store::programLock(archive);
  ProgramRun second(first.programFolder(), first.workingFolder());
  struct Seen {
    bool launched = false;
    bool stillThere = false;
    qint64 folderHolder = 0;
  } seen;
  first.app().runAfterWindowsClose([&] {
    // The first run's windows are gone and it still holds the office.
    seen.launched = second.launch();
    QTest::qWait(3000);
    seen.stillThere = second.running();
    seen.folderHolder = lockHolder(folderLock);
  });
  first.control<QPushButton>("Button1")->click();
  QVERIFY(first.app().isTerminated());
  QVERIFY(seen.launched);
  QVERIFY(seen.stillThere);
  QCOMPARE(seen.folderHolder, QCoreApplication::applicationPid());

  // Once the first run let go, the second holds the folder and the file and opens the office.
  QTRY_COMPARE_WITH_TIMEOUT(lockHolder(folderLock), second.pid(), 10000);
  const qint64 started = second.tookFolderAfter();
  QTRY_COMPARE_WITH_TIMEOUT(lockHolder(fileLock), second.pid(), 10000);
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(first.workingFile("ds.dat")), 10000);
  // And it is a run like any other: untouched, it ends by itself and lets go.
  QVERIFY2(second.endedWithin(int(started) + kEndedByMs) >= 0, "the waiting start still runs");
  QVERIFY(second.endedCleanly());
  QVERIFY(!QFile::exists(folderLock));
  QVERIFY(!QFile::exists(fileLock));
  QVERIFY(!QFile::exists(first.workingFile(".kompilasi-berakhir")));
}

void TestProgramEnds::refusedStartLeftUnansweredEndsByItself_data() {
  QTest::addColumn<bool>("workingFolderHeld");  // else the working file
  QTest::newRow("working folder held") << true;
  QTest::newRow("working file held") << false;
}

// A start refused because another run (here this test) holds its working folder or its working
// file says so; the message, left unanswered, closes when the idle exit would have ended a run, and
// the program ends. While it says so it holds nothing: neither the held lock nor its own working
// folder's is touched.
void TestProgramEnds::refusedStartLeftUnansweredEndsByItself() {
  QFETCH(bool, workingFolderHeld);
  QTemporaryDir scratch;
  ProgramRun run;
  fixtures::pack(officeDatabase(scratch.path()), run.programFile(QStringLiteral("kantor.ext1")));
  store::WorkingFolder heldFolder(run.workingFolder());
  store::WorkingFileLock heldFile;
  if (workingFolderHeld)
    QCOMPARE(heldFolder.lock(), store::LockOutcome::Taken);
  else
    QCOMPARE(heldFile.lock(run.programFile(QStringLiteral("kantor.ext1"))), store::LockOutcome::Taken);
  const QString held = workingFolderHeld ? run.workingFile(QStringLiteral("kompilasi.lock"))
                                         : store::programLock(run.programFile(QStringLiteral("kantor.ext1")));
  const QByteArray owner = store::RunLock::read(held);

  QVERIFY(run.launch());
  QTest::qWait(4000);
  QVERIFY2(run.running(), "the refused start ended before its message closed");
  if (!workingFolderHeld) QVERIFY(!QFile::exists(run.workingFile(QStringLiteral("kompilasi.lock"))));
  // A launch on a busy machine may take a few seconds of its own.
  const qint64 ranFor = run.endedWithin(kEndedByMs + 5000);
  QVERIFY2(ranFor >= 0, "the refused start still runs");
  QVERIFY2(ranFor >= kIdleExitMs - 500, qPrintable(QString("ended after %1 ms").arg(ranFor)));
  QVERIFY(run.endedWith(1));
  QCOMPARE(store::RunLock::read(held), owner);
  QVERIFY(!QFile::exists(run.workingFile(QStringLiteral("ds.dat"))));
}

// A run holding its working folder and its working file keeps a start on either out at once, with
// the message that says so. Killed (SIGKILL, as a crash or the task manager ends it), it keeps no
// start out: the next one offers the names.
void TestProgramEnds::aRunHoldingTheOfficeKeepsStartsOutUntilItIsKilled() {
  QTemporaryDir scratch;
  ProgramRun run;
  const QString archive = run.programFile(QStringLiteral("kantor.ext1"));
  fixtures::pack(officeDatabase(scratch.path()), archive);
  QVERIFY(run.launch());
  const QString folderLock = run.workingFile(QStringLiteral("kompilasi.lock"));
  QTRY_COMPARE_WITH_TIMEOUT(lockHolder(folderLock), run.pid(), 10000);
  QTRY_COMPARE_WITH_TIMEOUT(lockHolder(store::programLock(archive)), run.pid(), 10000);

  const auto startOn = [&](bool sameWorkingFolder) {
    return std::make_unique<AppHarness>(LevelId::Faculty, sameWorkingFolder ? run.workingFolder() : QString(),
                                        run.programFolder());
  };
  for (const bool sameWorkingFolder : {true, false}) {
    std::unique_ptr<AppHarness> next = startOn(sameWorkingFolder);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!next->start());
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // The message names the program and the computer the lock names, and the lock file.
    const QString expected =
        QString("Program kompilasi lain sedang memakai %1: %2 di komputer %3 (file kunci %4). Tutup program itu "
                "terlebih dahulu.")
            .arg(sameWorkingFolder ? "folder kerja " + QDir::toNativeSeparators(run.workingFolder())
                                   : "file database " + QDir::toNativeSeparators(archive),
                 QFileInfo(KOMPILASI_FAKULTAS_PROGRAM).fileName(), store::LockOwner::thisProcess().host,
                 QDir::toNativeSeparators(sameWorkingFolder ? folderLock : store::programLock(archive)));
    QCOMPARE(next->dialogs.texts(), QStringList{expected});
  }

  run.kill();
  for (const bool sameWorkingFolder : {true, false}) {
    std::unique_ptr<AppHarness> next = startOn(sameWorkingFolder);
    QVERIFY(next->start());
    next->openDatabaseNow();
    QCOMPARE(next->control<QComboBox>("ComboBox2")->currentText(), QString("admin"));
    QVERIFY2(next->dialogs.texts().isEmpty(), qPrintable(next->dialogs.texts().join('\n')));
  }
}

QTEST_MAIN(TestProgramEnds)
#include "test_program_ends.moc"
