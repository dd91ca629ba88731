// The lock a run holds on its working folder and beside its working file: held only while the
// owner it names, read whole, runs on this computer, or names another computer; taken over at once
// otherwise, by one start only, whatever its account; an earlier build's lock only read.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <csignal>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/program_temporaries.h"
#include "store/run_lock.h"
#include "store/working_folder.h"
#include "support/fixtures.h"

// A disk without the exclusive rename and without hard links (FAT), while `fatDisk` is on: the two
// calls fail as there. The first exclusive advisory lock then asked for on the file at `contended`
// finds another start that took it first, to remove what stood there, and removed it.
namespace {
std::atomic<bool> fatDisk{false};
std::atomic<bool> contendedOnce{false};
QByteArray contended;
int contender = -1;

template <typename Call>
Call systemCall(const char* name) {
  return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" int renameat2(int from, const char* old, int to, const char* name, unsigned int flags) __THROW {
  if (fatDisk) {
    errno = EINVAL;
    return -1;
  }
  static const auto call = systemCall<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  return call(from, old, to, name, flags);
}

extern "C" int link(const char* from, const char* to) __THROW {
  if (fatDisk) {
    errno = EPERM;
    return -1;
  }
  static const auto call = systemCall<int (*)(const char*, const char*)>("link");
  return call(from, to);
}

extern "C" int fcntl(int fd, int command, ...) {
  va_list arguments;
  va_start(arguments, command);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  static const auto call = systemCall<int (*)(int, int, ...)>("fcntl");
  struct stat open {}, named {};
  if (command == F_OFD_SETLK && static_cast<struct flock*>(argument)->l_type == F_WRLCK && contendedOnce &&
      ::fstat(fd, &open) == 0 && ::stat(contended.constData(), &named) == 0 && open.st_ino == named.st_ino &&
      open.st_dev == named.st_dev) {
    contendedOnce = false;
    contender = ::open(contended.constData(), O_RDWR | O_CLOEXEC);
    call(contender, command, argument);
    ::unlink(contended.constData());
  }
  return call(fd, command, argument);
}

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

// A child process of a second account (nobody) that runs `work` each time it is asked, and
// answers what it returned (0 to 255); kNoAccount where there is no such account to be had (not
// run as root).
constexpr int kNoAccount = 125;

class SecondAccount {
 public:
  explicit SecondAccount(const std::function<int()>& work) {
    int ask[2], answer[2];
    if (::geteuid() != 0 || ::pipe(ask) != 0) return;
    if (::pipe(answer) != 0 || (child_ = ::fork()) < 0) return;
    if (child_ == 0) {
      ::close(ask[1]);
      ::close(answer[0]);
      const bool become = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
      char request = 0;
      while (::read(ask[0], &request, 1) == 1) {
        const char result = char(become ? work() : kNoAccount);
        if (::write(answer[1], &result, 1) != 1) break;
      }
      ::_exit(0);
    }
    ::close(ask[0]);
    ::close(answer[1]);
    ask_ = ask[1];
    answer_ = answer[0];
  }
  ~SecondAccount() {
    if (ask_ >= 0) ::close(ask_);
    if (answer_ >= 0) ::close(answer_);
    if (child_ > 0)
      while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
      }
  }
  int run() {
    const char request = 1;
    unsigned char result = kNoAccount;
    if (ask_ < 0 || ::write(ask_, &request, 1) != 1 || ::read(answer_, &result, 1) != 1) return kNoAccount;
    return result;
  }

 private:
  pid_t child_ = -1;
  int ask_ = -1;
  int answer_ = -1;
};

// A folder of the test that every account may write in.
bool openToEveryAccount(const QTemporaryDir& dir) {
  return dir.isValid() && ::chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0;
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
QByteArray olderBuildText(qint64 pid, const QString& program = LockOwner::thisProcess().program) {
  const LockOwner self = LockOwner::thisProcess();
  return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + self.host.toUtf8() + '\n' + self.machine + '\n' +
         self.boot + '\n';
}

}  // namespace

class TestRunLock : public QObject {
  Q_OBJECT
 private slots:
  void judgesTheOwnerTheLockFileNames_data();
  void judgesTheOwnerTheLockFileNames();
  void whatStandsInTheLocksPlaceIsRemovedWithoutFollowingLinks_data();
  void whatStandsInTheLocksPlaceIsRemovedWithoutFollowingLinks();
  void aFolderInTheLocksPlaceThatCannotBeRemovedKeepsTheStartOut();
  void aHolderKeepsOthersOutUntilItIsKilled();
  void twoStartsAfterOneDeadHolderNeverBothTakeIt_data();
  void twoStartsAfterOneDeadHolderNeverBothTakeIt();
  void withoutLinksTheOwnerIsWrittenUnderItsOwnLifeLock();
  void unlockLeavesALockAnotherRunTookMeanwhile();
  void anEarlierBuildsLockIsOnlyRead_data();
  void anEarlierBuildsLockIsOnlyRead();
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

  // Another computer's process is never judged from here. This computer's boot and its own id
  // tell it apart from another of the same name; this computer renamed since is still this one.
  QTest::newRow("another computer, by name where no ids tell") << ownerText([ended](LockOwner& o) {
    o.pid = ended;
    o.host = QStringLiteral("komputer-lain");
    o.machine.clear();
    o.boot.clear();
  }) << true;
  QTest::newRow("this computer, renamed since") << ownerText([ended](LockOwner& o) {
    o.pid = ended;
    o.host = QStringLiteral("nama-lama");
  }) << false;
  QTest::newRow("another computer of the same name") << ownerText([ended](LockOwner& o) {
    o.pid = ended;
    o.machine = "ffffffffffffffffffffffffffffffff";
    o.boot = "11111111-1111-1111-1111-111111111111";
  }) << true;

  // A run of an older build still running keeps this one out; a dead one does not.
  QTest::newRow("older build, running") << olderBuildText(QCoreApplication::applicationPid()) << true;
  QTest::newRow("older build, ended") << olderBuildText(ended) << false;
  // Its lock says no start time: a later process under its pid runs another program.
  QTest::newRow("older build, its pid now another program's")
      << olderBuildText(QCoreApplication::applicationPid(), "kompilasi-fakultas") << false;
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

void TestRunLock::whatStandsInTheLocksPlaceIsRemovedWithoutFollowingLinks_data() {
  QTest::addColumn<bool>("folder");  // else a link to the outside file
  QTest::newRow("a link") << false;
  QTest::newRow("a folder holding a link") << true;
}

// A link or a folder found in the lock's place names nobody: it goes, a link as a link, and what
// a link points to stays.
void TestRunLock::whatStandsInTheLocksPlaceIsRemovedWithoutFollowingLinks() {
  QFETCH(bool, folder);
  QTemporaryDir dir;
  const QString outside = dir.filePath("outside.txt");
  fixtures::writeFile(outside, LockOwner::thisProcess().text());
  const QString path = dir.filePath("kompilasi.lock");
  if (folder) {
    QVERIFY(QDir().mkpath(path + "/isi"));
    fixtures::writeFile(path + "/isi/berkas", "x");
    QVERIFY(QFile::link(outside, path + "/isi/tautan"));
  } else {
    QVERIFY(QFile::link(outside, path));
  }
  RunLock lock(path);
  QCOMPARE(lock.tryLock(), LockOutcome::Taken);
  QCOMPARE(RunLock::read(path), lock.ownerText());
  QCOMPARE(fixtures::readFile(outside), LockOwner::thisProcess().text());
}

// A folder in the lock's place that this start cannot remove keeps it out, naming what stays: it
// never runs without the lock.
void TestRunLock::aFolderInTheLocksPlaceThatCannotBeRemovedKeepsTheStartOut() {
  QTemporaryDir dir;
  QVERIFY(openToEveryAccount(dir));
  const QString workingFile = dir.filePath("kantor.ext1");
  const QString inside = store::programLock(workingFile) + "/berkas";
  QVERIFY(QDir().mkpath(store::programLock(workingFile)));
  fixtures::writeFile(inside, "x");
  const int status = SecondAccount([&] {
    store::WorkingFileLock lock;
    return lock.lock(workingFile) == LockOutcome::NotWritable && lock.blockedBy() == inside ? 0 : 1;
  }).run();
  if (status == kNoAccount) QSKIP("no second account to start as (needs root)");
  QCOMPARE(status, 0);
  QVERIFY(QFile::exists(inside));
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

void TestRunLock::twoStartsAfterOneDeadHolderNeverBothTakeIt_data() {
  QTest::addColumn<bool>("secondAccount");  // else this test's own
  QTest::addColumn<int>("mode");            // of the dead lock; 0: as this build writes its locks
  QTest::addColumn<bool>("taken");          // else every start finds it held and leaves it
  QTest::newRow("this account") << false << 0 << true;
  QTest::newRow("a second account") << true << 0 << true;
  // One that may not take the exclusive life lock never removes a lock: only read, it counts as held.
  QTest::newRow("a second account that may only read it") << true << 0644 << false;
  QTest::newRow("a second account that may not read it") << true << 0600 << false;
}

// Starts that all find one dead lock at once, of this account or of another one of a shared folder:
// exactly one takes it, and the others find it held. None removes the lock another has just put
// in place.
void TestRunLock::twoStartsAfterOneDeadHolderNeverBothTakeIt() {
  QFETCH(bool, secondAccount);
  QFETCH(int, mode);
  QFETCH(bool, taken);
  QTemporaryDir dir;
  QVERIFY(openToEveryAccount(dir));
  const QString path = dir.filePath("kompilasi.lock");
  if (mode == 0) {
    RunLock written(dir.filePath("written.lock"));
    QCOMPARE(written.tryLock(), LockOutcome::Taken);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(written.path()).constData(), &st), 0);
    mode = int(st.st_mode & 07777);
  }
  const qint64 ended = endedPid();
  QVERIFY(ended > 0);
  const QByteArray dead = ownerText([ended](LockOwner& o) { o.pid = ended; });
  constexpr int kStarts = 6;
  // The starts at once: how many took the lock (the ones), found it held (the eights), and 64
  // where one that took it does not hold the file that stands there.
  const auto startAtOnce = [&path] {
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
    int found = int(std::count(outcomes.begin(), outcomes.end(), LockOutcome::Taken)) +
                8 * int(std::count(outcomes.begin(), outcomes.end(), LockOutcome::HeldByAnother));
    for (const std::unique_ptr<RunLock>& lock : locks)
      if (lock->isLocked() && RunLock::read(path) != lock->ownerText()) found |= 64;
    return found;
  };
  const int expected = taken ? 1 + 8 * (kStarts - 1) : 8 * kStarts;
  std::optional<SecondAccount> other;
  if (secondAccount) other.emplace(startAtOnce);
  // Starts that may only find it held decide alike every time.
  const int rounds = taken ? 1000 : 100;
  for (int round = 0; round < rounds; ++round) {
    QFile::remove(path);
    fixtures::writeFile(path, dead);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    const int found = other ? other->run() : startAtOnce();
    if (found == kNoAccount) QSKIP("no second account to start as (needs root)");
    QVERIFY2(found == expected, qPrintable(QString("round %1: %2 took the lock, %3 found it held%4")
                                               .arg(round)
                                               .arg(found % 8)
                                               .arg(found / 8 % 8)
                                               .arg(found & 64 ? ", one that took it holds another file" : "")));
    if (!taken) QCOMPARE(fixtures::readFile(path), dead);
  }
}

// Where neither the exclusive rename nor hard links exist, the lock's name is created and its
// owner written after. A start that took the new, empty file's life lock first removes it: this
// start then never counts it as its own, and writes its owner only under its own life lock.
void TestRunLock::withoutLinksTheOwnerIsWrittenUnderItsOwnLifeLock() {
  QTemporaryDir dir;
  const QString path = dir.filePath("kompilasi.lock");
  contended = QFile::encodeName(path);
  contendedOnce = true;
  fatDisk = true;
  RunLock lock(path);
  const LockOutcome outcome = lock.tryLock();
  fatDisk = false;
  contendedOnce = false;
  ::close(contender);
  QCOMPARE(outcome, LockOutcome::Taken);
  QCOMPARE(RunLock::read(path), lock.ownerText());
  QVERIFY(LockOwner::parse(lock.ownerText())->holdsLife);
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kompilasi.lock"});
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

void TestRunLock::anEarlierBuildsLockIsOnlyRead_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<bool>("held");
  const qint64 ended = endedPid();
  QVERIFY(ended > 0);
  QTest::newRow("a run of it") << olderBuildText(QCoreApplication::applicationPid()) << true;
  QTest::newRow("a run of it on another computer")
      << QByteArray::number(ended) + "\nkompilasi-fakultas\nkomputer-lain\n" << true;
  QTest::newRow("one that ended") << olderBuildText(ended) << false;
}

// The lock an earlier build takes beside the working file keeps this build out while the run it
// names lives, as this build's own lock would; it is never written or removed.
void TestRunLock::anEarlierBuildsLockIsOnlyRead() {
  QFETCH(QByteArray, text);
  QFETCH(bool, held);
  QTemporaryDir dir;
  const QString workingFile = dir.filePath("kantor.ext1");
  const QString earlier = dir.filePath("kantor.ext1.lock");
  fixtures::writeFile(earlier, text);
  store::WorkingFileLock lock;
  if (held) {
    QCOMPARE(lock.lock(workingFile), LockOutcome::HeldByAnother);
    QCOMPARE(lock.heldBy(), earlier);
    QVERIFY(!QFile::exists(store::programLock(workingFile)));
  } else {
    QCOMPARE(lock.lock(workingFile), LockOutcome::Taken);
  }
  QCOMPARE(fixtures::readFile(earlier), text);
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kHoldArgument) == 0) return holdLockUntilKilled(argv[2]);
  QCoreApplication app(argc, argv);
  TestRunLock test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_run_lock.moc"
