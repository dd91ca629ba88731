// The lock a run holds on its working folder and beside its working file: held only while the
// owner it names, read whole, runs on this computer, or names another computer; taken over at once
// otherwise, by one start only.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <csignal>
#include <thread>
#include <vector>

#include <unistd.h>

#include "store/run_lock.h"
#include "support/fixtures.h"

using store::LockOutcome;
using store::LockOwner;
using store::RunLock;

namespace {

// The helper mode of this program: takes the lock given, says so and waits to be killed.
const char* const kHoldArgument = "--hold-lock";

int holdLockUntilKilled(const char* path) {
  RunLock lock(QString::fromLocal8Bit(path));
  if (lock.tryLock() != LockOutcome::Taken) return 2;
  std::fputs("held\n", stdout);
  std::fflush(stdout);
  for (;;) ::pause();
}

// A pid no process has: one that ran and was reaped.
qint64 endedPid() {
  QProcess process;
  process.start(QStringLiteral("true"), {});
  if (!process.waitForStarted(10000)) return 0;
  const qint64 pid = process.processId();
  process.waitForFinished(10000);
  return pid;
}

// A lock text of this process with one field changed by `change`.
QByteArray ownerText(const std::function<void(LockOwner&)>& change) {
  LockOwner owner = LockOwner::thisProcess();
  change(owner);
  return owner.text();
}

// An older build's lock: process, program, computer, machine id and boot id.
QByteArray olderBuildText(qint64 pid) {
  const LockOwner self = LockOwner::thisProcess();
  return QByteArray::number(pid) + "\nkompilasi-fakultas\n" + self.host.toUtf8() + '\n' + self.machine + '\n' +
         self.boot + '\n';
}

}  // namespace

class TestRunLock : public QObject {
  Q_OBJECT
 private slots:
  void judgesTheOwnerTheLockFileNames_data();
  void judgesTheOwnerTheLockFileNames();
  void aLinkAtTheLocksNameIsRemovedAsALink();
  void aHolderKeepsOthersOutUntilItIsKilled();
  void twoStartsAfterOneDeadHolderNeverBothTakeIt();
  void unlockLeavesALockAnotherRunTookMeanwhile();
};

void TestRunLock::judgesTheOwnerTheLockFileNames_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<bool>("held");
  const QByteArray whole = LockOwner::thisProcess().text();
  const qint64 ended = endedPid();
  QVERIFY(ended > 0);

  // What a kill or a power cut right after the lock's creation leaves.
  QTest::newRow("empty") << QByteArray() << false;
  QTest::newRow("garbled") << fixtures::randomBytes(300, 7) << false;
  QTest::newRow("cut short") << whole.left(whole.size() / 2) << false;
  QTest::newRow("cut before its last line") << whole.left(whole.lastIndexOf("akhir")) << false;
  QTest::newRow("too long") << whole + QByteArray(5000, 'x') << false;
  QTest::newRow("no process") << ownerText([](LockOwner& o) { o.pid = 0; }) << false;

  QTest::newRow("this running process") << whole << true;
  QTest::newRow("a process of this computer that ended") << ownerText([ended](LockOwner& o) { o.pid = ended; })
                                                         << false;
  QTest::newRow("another process under this pid")
      << ownerText([](LockOwner& o) { o.started += 1; }) << false;
  QTest::newRow("a process of an earlier boot")
      << ownerText([](LockOwner& o) { o.boot = "00000000-0000-0000-0000-000000000000"; }) << false;
  // A running pid whose process cannot be told apart, but whose life lock nobody holds.
  QTest::newRow("a life lock nobody holds") << ownerText([](LockOwner& o) {
    o.started = 0;
    o.holdsLife = true;
  }) << false;

  // Another computer's process is never judged from here.
  QTest::newRow("another computer, by name") << ownerText([ended](LockOwner& o) {
    o.pid = ended;
    o.host = QStringLiteral("komputer-lain");
  }) << true;
  QTest::newRow("another computer of the same name") << ownerText([ended](LockOwner& o) {
    o.pid = ended;
    o.machine = "ffffffffffffffffffffffffffffffff";
    o.boot = "11111111-1111-1111-1111-111111111111";
  }) << true;

  // A run of an older build still running keeps this one out; a dead one does not.
  QTest::newRow("older build, running") << olderBuildText(QCoreApplication::applicationPid()) << true;
  QTest::newRow("older build, ended") << olderBuildText(ended) << false;
}

// What a lock file says decides at once: the start takes a lock whose owner counts for nothing and
// writes its own, and leaves one that counts as it is.
void TestRunLock::judgesTheOwnerTheLockFileNames() {
  QFETCH(QByteArray, text);
  QFETCH(bool, held);
  QTemporaryDir dir;
  const QString path = dir.filePath("kompilasi.lock");
  fixtures::writeFile(path, text);
  // A candidate of a start killed before it put its own in place.
  fixtures::writeFile(path + "-Ab12Cd", LockOwner::thisProcess().text());

  RunLock lock(path);
  QElapsedTimer clock;
  clock.start();
  const LockOutcome outcome = lock.tryLock();
  QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
  if (held) {
    QCOMPARE(outcome, LockOutcome::HeldByAnother);
    QCOMPARE(fixtures::readFile(path), text);
    return;
  }
  QCOMPARE(outcome, LockOutcome::Taken);
  QCOMPARE(RunLock::read(path), lock.ownerText());
  QVERIFY(LockOwner::parse(lock.ownerText()).has_value());
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kompilasi.lock"});
  lock.unlock();
  QVERIFY(!QFile::exists(path));
}

// A link found in the lock's place names nobody: it goes as a link, and what it points to stays.
void TestRunLock::aLinkAtTheLocksNameIsRemovedAsALink() {
  QTemporaryDir dir;
  const QString outside = dir.filePath("outside.txt");
  fixtures::writeFile(outside, LockOwner::thisProcess().text());
  const QString path = dir.filePath("kompilasi.lock");
  QVERIFY(QFile::link(outside, path));
  RunLock lock(path);
  QCOMPARE(lock.tryLock(), LockOutcome::Taken);
  QVERIFY(!QFileInfo(path).isSymLink());
  QCOMPARE(fixtures::readFile(outside), LockOwner::thisProcess().text());
}

// Another process holding the lock keeps every start out at once; killed (SIGKILL), it keeps none
// out.
void TestRunLock::aHolderKeepsOthersOutUntilItIsKilled() {
  QTemporaryDir dir;
  const QString path = dir.filePath(".kantor.ext1.kompilasi-kunci");
  QProcess holder;
  holder.start(QCoreApplication::applicationFilePath(), {kHoldArgument, path});
  QVERIFY(holder.waitForReadyRead(10000));
  QCOMPARE(holder.readLine(), QByteArray("held\n"));
  const std::optional<LockOwner> owner = LockOwner::parse(RunLock::read(path));
  QVERIFY(owner.has_value());
  QCOMPARE(owner->pid, holder.processId());

  RunLock lock(path);
  QElapsedTimer clock;
  clock.start();
  QCOMPARE(lock.tryLock(), LockOutcome::HeldByAnother);
  QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));

  ::kill(pid_t(holder.processId()), SIGKILL);
  QVERIFY(holder.waitForFinished(10000));
  QCOMPARE(lock.tryLock(), LockOutcome::Taken);
  QCOMPARE(LockOwner::parse(RunLock::read(path))->pid, QCoreApplication::applicationPid());
}

// Starts that all find one dead lock at once: exactly one takes it, and the others find it held.
// None removes the lock another has just put in place.
void TestRunLock::twoStartsAfterOneDeadHolderNeverBothTakeIt() {
  QTemporaryDir dir;
  const QString path = dir.filePath("kompilasi.lock");
  const qint64 ended = endedPid();
  QVERIFY(ended > 0);
  const QByteArray dead = ownerText([ended](LockOwner& o) { o.pid = ended; });
  constexpr int kStarts = 6;
  for (int round = 0; round < 1000; ++round) {
    fixtures::writeFile(path, dead);
    std::vector<std::unique_ptr<RunLock>> locks;
    for (int i = 0; i < kStarts; ++i) locks.push_back(std::make_unique<RunLock>(path));
    std::atomic<int> ready{0};
    std::vector<LockOutcome> outcomes(kStarts);
    std::vector<std::thread> starts;
    for (int i = 0; i < kStarts; ++i)
      starts.emplace_back([&, i] {
        ++ready;
        while (ready < kStarts) std::this_thread::yield();
        outcomes[size_t(i)] = locks[size_t(i)]->tryLock();
      });
    for (std::thread& start : starts) start.join();
    const int taken = int(std::count(outcomes.begin(), outcomes.end(), LockOutcome::Taken));
    const int held = int(std::count(outcomes.begin(), outcomes.end(), LockOutcome::HeldByAnother));
    QVERIFY2(taken == 1 && held == kStarts - 1,
             qPrintable(QString("round %1: %2 took the lock").arg(round).arg(taken)));
    // The one that took it holds the file that stands there.
    for (const std::unique_ptr<RunLock>& lock : locks)
      if (lock->isLocked()) QCOMPARE(RunLock::read(path), lock->ownerText());
  }
}

// A run that lets go removes its lock file only while it still names this run.
void TestRunLock::unlockLeavesALockAnotherRunTookMeanwhile() {
  QTemporaryDir dir;
  const QString path = dir.filePath("kompilasi.lock");
  RunLock first(path);
  QCOMPARE(first.tryLock(), LockOutcome::Taken);
  QVERIFY(QFile::remove(path));  // by hand
  RunLock second(path);
  QCOMPARE(second.tryLock(), LockOutcome::Taken);
  first.unlock();
  QCOMPARE(RunLock::read(path), second.ownerText());
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kHoldArgument) == 0) return holdLockUntilKilled(argv[2]);
  QCoreApplication app(argc, argv);
  TestRunLock test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_run_lock.moc"
