#include "store/run_lock.h"

#include "store/safe_remove.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#endif

namespace store {
namespace {

const QByteArray kFirstLine = "kompilasi-kunci 1";
const QByteArray kLastLine = "akhir";
// The keys of the owner's lines, in their order.
const char* const kKeys[] = {"pid", "program", "host", "machine", "boot", "started", "life"};
constexpr int kKeyCount = int(sizeof kKeys / sizeof kKeys[0]);
// No owner is longer; a longer file is no lock of this program.
constexpr int kLongestOwner = 4096;

// A name as it may stand on one line of the owner.
QByteArray oneLine(const QString& text) {
  QByteArray line = text.toUtf8();
  line.replace('\n', ' ').replace('\r', ' ');
  return line;
}

std::optional<LockOwner> parseOwn(const QList<QByteArray>& lines) {
  // The first line, a line a key, the last line, and the empty rest after the closing line break.
  if (lines.size() != kKeyCount + 3 || lines[kKeyCount + 1] != kLastLine || !lines.last().isEmpty()) return {};
  QByteArray values[kKeyCount];
  for (int i = 0; i < kKeyCount; ++i) {
    const QByteArray prefix = QByteArray(kKeys[i]) + '=';
    if (!lines[i + 1].startsWith(prefix)) return {};
    values[i] = lines[i + 1].mid(prefix.size());
  }
  LockOwner owner;
  bool pidRead = false, startRead = false;
  owner.pid = values[0].toLongLong(&pidRead);
  owner.program = QString::fromUtf8(values[1]);
  owner.host = QString::fromUtf8(values[2]);
  owner.machine = values[3];
  owner.boot = values[4];
  owner.started = values[5].toLongLong(&startRead);
  if (!pidRead || owner.pid <= 0 || !startRead || owner.started < 0 || owner.host.isEmpty()) return {};
  if (values[6] != "0" && values[6] != "1") return {};
  owner.holdsLife = values[6] == "1";
  return owner;
}

// An older build's lock (QLockFile): process, program, computer, and its machine id and boot id
// where that build wrote them, each closed by a line break.
std::optional<LockOwner> parseOlder(const QList<QByteArray>& lines) {
  if (lines.size() < 4 || lines.size() > 6 || !lines.last().isEmpty()) return {};
  LockOwner owner;
  bool pidRead = false;
  owner.pid = lines[0].toLongLong(&pidRead);
  owner.program = QString::fromUtf8(lines[1]);
  owner.host = QString::fromUtf8(lines[2]);
  if (lines.size() >= 5) owner.machine = lines[3];
  if (lines.size() == 6) owner.boot = lines[4];
  if (!pidRead || owner.pid <= 0 || owner.host.isEmpty()) return {};
  return owner;
}

// Another computer: decided by the boot's id (the same boot is this very computer, whatever it is
// called now), then by the computer's own id (two computers may share a name; one renamed keeps
// its id), and only where neither tells, by the computer's name.
bool onAnotherComputer(const LockOwner& owner, const LockOwner& self) {
  if (!owner.boot.isEmpty() && owner.boot == self.boot) return false;
  if (!owner.machine.isEmpty() && !self.machine.isEmpty()) return owner.machine != self.machine;
  return owner.host != self.host;
}

#ifndef Q_OS_WIN

// Up to `limit` bytes of what `fd` holds, from its start; empty when it cannot be read.
QByteArray readUpTo(int fd, qsizetype limit) {
  QByteArray text(limit, Qt::Uninitialized);
  qsizetype got = 0;
  while (got < limit) {
    const ssize_t n = ::pread(fd, text.data() + got, size_t(limit - got), off_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {};
    if (n == 0) break;
    got += n;
  }
  text.truncate(got);
  return text;
}

bool writeAll(int fd, const QByteArray& text) {
  qsizetype done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

// Opens what stands at `name` without following a link there and without waiting on a pipe.
int openExisting(const QByteArray& name, int access) {
  return ::open(name.constData(), access | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
}

QByteArray readSmallFile(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  const QByteArray text = readUpTo(fd, 1024);
  ::close(fd);
  return text;
}

// When process `pid` started, in ticks since the boot (the 22nd field of /proc/<pid>/stat); 0
// where the system does not tell. `ended` says whether it has ended and only waits for its parent.
qint64 processStart(qint64 pid, bool* ended = nullptr) {
  const QByteArray stat = readSmallFile(QByteArray("/proc/" + QByteArray::number(pid) + "/stat").constData());
  const qsizetype nameEnd = stat.lastIndexOf(')');
  if (nameEnd < 0) return 0;
  // The fields after the program's name, from the 3rd (the state) on.
  const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
  if (fields.size() < 20) return 0;
  if (ended) *ended = fields[0] == "Z" || fields[0] == "X";
  return fields[19].toLongLong();
}

// Whether process `pid` runs another program than `program`: its executable's file name (as the
// system keeps it, cut to 15 bytes, where the executable's path may not be read) differs. False
// where the system tells neither.
bool runsAnotherProgram(qint64 pid, const QString& program) {
  const QByteArray proc = "/proc/" + QByteArray::number(pid);
  char target[4096];
  const ssize_t length = ::readlink(QByteArray(proc + "/exe").constData(), target, sizeof target);
  if (length > 0 && size_t(length) < sizeof target) {
    QString path = QFile::decodeName(QByteArray(target, int(length)));
    // An executable replaced since the process started (an update) is still its program.
    const QLatin1String replaced(" (deleted)");
    if (path.endsWith(replaced)) path.chop(replaced.size());
    return QFileInfo(path).fileName() != program;
  }
  QByteArray name = readSmallFile(QByteArray(proc + "/comm").constData());
  if (name.endsWith('\n')) name.chop(1);
  return !name.isEmpty() && name != program.toUtf8().left(15);
}

// Whether the process an owner of this computer names no longer runs: it ran before the last
// boot, its pid is free or names a process that has ended, or a later process that took the pid:
// one that started at another moment, or, where the owner does not say when it started (an
// older build's lock), one that runs another program than the owner names.
bool processGone(const LockOwner& owner, const LockOwner& self) {
  if (!owner.boot.isEmpty() && !self.boot.isEmpty() && owner.boot != self.boot) return true;
  if (owner.pid > std::numeric_limits<pid_t>::max()) return true;
  if (::kill(pid_t(owner.pid), 0) != 0 && errno == ESRCH) return true;
  bool ended = false;
  const qint64 started = processStart(owner.pid, &ended);
  if (ended) return true;
  if (owner.started == 0) return !owner.program.isEmpty() && runsAnotherProgram(owner.pid, owner.program);
  return started != 0 && started != owner.started;
}

// The advisory lock that says the owner lives: the system drops it as the process ends, however it
// ends. It covers one byte far past any owner text, so that where a share's server makes such locks
// binding, no computer is ever kept from reading the owner. A reader that may not write the file
// can take only a shared one, which still meets the owner's but not another reader's: only the
// exclusive one lets a start remove a lock. Lock files are therefore writable by every account
// (mode 0666), so that any account of a shared folder may take it.
enum class Hold { Taken, Busy, Unsupported };

Hold holdLife(int fd, bool exclusive) {
#ifdef F_OFD_SETLK
  struct flock range {};
  range.l_type = exclusive ? F_WRLCK : F_RDLCK;
  range.l_whence = SEEK_SET;
  range.l_start = off_t(1) << 30;
  range.l_len = 1;
  if (::fcntl(fd, F_OFD_SETLK, &range) == 0) return Hold::Taken;
  return errno == EAGAIN || errno == EACCES ? Hold::Busy : Hold::Unsupported;
#else
  // Systems without locks of an open file's own take the whole file (flock), which a share's
  // server may make binding: there other computers then cannot read the owner.
  if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return Hold::Taken;
  return errno == EWOULDBLOCK ? Hold::Busy : Hold::Unsupported;
#endif
}

// Whether `name` still names the file open as `fd`.
bool stillNames(int fd, const QByteArray& name) {
  struct stat open {}, named {};
  return ::fstat(fd, &open) == 0 && ::lstat(name.constData(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

// The owner written whole into a new file beside the lock ("<lock>-XXXXXX"), which holds the
// owner's life lock from its creation.
struct Candidate {
  int fd = -1;
  QByteArray temporary;  // empty once the file stands under the lock's name
  QByteArray text;

  void discard() {
    if (!temporary.isEmpty()) ::unlink(temporary.constData());
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

constexpr int kCandidateSuffixLength = 7;  // "-XXXXXX"

constexpr mode_t kLockMode = 0666;  // whatever the umask

std::optional<Candidate> writeCandidate(const QByteArray& name, LockOwner owner) {
  Candidate candidate;
  candidate.temporary = name + "-XXXXXX";
  candidate.fd = ::mkostemp(candidate.temporary.data(), O_CLOEXEC);
  if (candidate.fd < 0) return {};
  ::fchmod(candidate.fd, kLockMode);
  owner.holdsLife = holdLife(candidate.fd, true) == Hold::Taken;
  candidate.text = owner.text();
  if (!writeAll(candidate.fd, candidate.text)) {
    candidate.discard();
    return {};
  }
  return candidate;
}

enum class Placed { Yes, Exists, CandidateGone, Failed };

// Puts the candidate in place under `name` unless something stands there.
Placed place(Candidate& candidate, const QByteArray& name, LockOwner owner) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, candidate.temporary.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0) {
    candidate.temporary.clear();
    return Placed::Yes;
  }
  if (errno == EEXIST) return Placed::Exists;
  if (errno == ENOENT) return Placed::CandidateGone;  // a run that took the lock meanwhile removed it
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return Placed::Failed;
#endif
  // File systems without the exclusive rename (NFS) keep hard links. A link whose answer was lost
  // on the way may say it failed: the candidate's two names tell.
  const int linked = ::link(candidate.temporary.constData(), name.constData());
  const int linkError = errno;
  struct stat st {};
  if (linked == 0 || (::fstat(candidate.fd, &st) == 0 && st.st_nlink == 2)) {
    ::unlink(candidate.temporary.constData());
    candidate.temporary.clear();
    return Placed::Yes;
  }
  if (linkError == EEXIST) return Placed::Exists;
  if (linkError == ENOENT) return Placed::CandidateGone;
  if (linkError != EPERM && linkError != EOPNOTSUPP && linkError != ENOSYS) return Placed::Failed;
  // Neither call (FAT without the exclusive rename): the name is created exclusively, its life lock
  // taken, and only then the owner written into it, saying whether that lock is held. A start that
  // finds it empty meanwhile meets the life lock and leaves it; one that took the empty file's
  // life lock first removes it, and this start looks again.
  const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kLockMode);
  if (fd < 0) return errno == EEXIST ? Placed::Exists : Placed::Failed;
  ::fchmod(fd, kLockMode);
  const Hold life = holdLife(fd, true);
  if (life == Hold::Busy) {
    ::close(fd);
    return Placed::Exists;
  }
  owner.holdsLife = life == Hold::Taken;
  const QByteArray text = owner.text();
  if (!writeAll(fd, text)) {
    ::close(fd);
    ::unlink(name.constData());
    return Placed::Failed;
  }
  candidate.discard();
  candidate.fd = fd;
  candidate.text = text;
  return Placed::Yes;
}

enum class Found { Held, Removed, Busy, Gone, NotRemovable };

// Removes a folder standing at `name`, which is no lock but a name of the program's own, with what
// is in it, without following links; a lock another start put in its place meanwhile stays.
// `blockedBy` names the entry that could not be removed.
Found removeFolder(const QByteArray& name, QString* blockedBy) {
  if (removeFolderWithoutFollowingLinks(QFile::decodeName(name), blockedBy)) return Found::Removed;
  if (blockedBy->isEmpty()) *blockedBy = QFile::decodeName(name);
  return Found::NotRemovable;
}

// Removes what stands at `name` unless it is the lock of a run that still holds it. A remover
// holds the exclusive life lock of the file it read and makes sure that the name still names that
// file before it removes it: two starts that both found one dead lock never remove each other's new
// one. A lock this start cannot read, or may only read, is never removed: it counts as held. Only
// a link goes without the life lock; it names nobody. `blockedBy` names what could not be removed.
Found removeUnlessHeld(const QByteArray& name, const LockOwner& self, QString* blockedBy) {
  bool writable = true;
  int fd = openExisting(name, O_RDWR);
  if (fd < 0 && errno == EISDIR) return removeFolder(name, blockedBy);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    writable = false;
    fd = openExisting(name, O_RDONLY);
  }
  if (fd < 0) {
    if (errno == ENOENT) return Found::Gone;
    struct stat st {};
    if (errno != ELOOP || ::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return Found::Held;
    if (::unlink(name.constData()) == 0 || errno == ENOENT) return Found::Removed;
    *blockedBy = QFile::decodeName(name);
    return Found::NotRemovable;
  }
  const std::optional<LockOwner> owner = LockOwner::parse(readUpTo(fd, kLongestOwner + 1));
  if (owner && onAnotherComputer(*owner, self)) {
    ::close(fd);
    return Found::Held;
  }
  const Hold life = holdLife(fd, writable);
  const bool gone = !owner || processGone(*owner, self) || (owner->holdsLife && life == Hold::Taken);
  Found found = Found::Held;
  if (!gone || !writable)
    found = Found::Held;
  else if (life == Hold::Busy)
    found = Found::Busy;  // another start removes it this moment
  else if (!stillNames(fd, name))
    found = Found::Gone;
  else if (::unlink(name.constData()) == 0 || errno == ENOENT)
    found = Found::Removed;
  else {
    found = Found::NotRemovable;
    *blockedBy = QFile::decodeName(name);
  }
  ::close(fd);
  return found;
}

// Whether the lock file at `name` keeps a start out, judged as a start judges it but only read:
// nothing is written or removed.
bool keepsStartsOut(const QByteArray& name, const LockOwner& self) {
  const int fd = openExisting(name, O_RDONLY);
  if (fd < 0) return errno != ENOENT && errno != ELOOP;  // unreadable: counts as held
  struct stat st {};
  std::optional<LockOwner> owner;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) owner = LockOwner::parse(readUpTo(fd, kLongestOwner + 1));
  bool held = false;
  if (owner && onAnotherComputer(*owner, self))
    held = true;
  else if (owner) {
    const Hold life = holdLife(fd, false);
    held = life == Hold::Busy || !(processGone(*owner, self) || (owner->holdsLife && life == Hold::Taken));
  }
  ::close(fd);
  return held;
}

// Removes the candidates of starts killed before they put theirs in place. One of a start under
// way goes too: its placing then fails, and it finds this run's lock.
void removeLeftoverCandidates(const QString& path) {
  const QFileInfo lock(path);
  const QString prefix = lock.fileName() + QLatin1Char('-');
  const QDir folder = lock.absoluteDir();
  for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (entry.size() == prefix.size() + kCandidateSuffixLength - 1 && entry.startsWith(prefix))
      ::unlink(QFile::encodeName(folder.filePath(entry)).constData());
}

// How often a start looks again while another start removes a dead lock, and how long it pauses.
constexpr int kAttempts = 200;
constexpr unsigned long kBusyPauseMs = 5;

#endif

}  // namespace

LockOwner LockOwner::thisProcess() {
  LockOwner owner;
  owner.pid = QCoreApplication::applicationPid();
  if (QCoreApplication::instance()) owner.program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  owner.host = QSysInfo::machineHostName();
  owner.machine = QSysInfo::machineUniqueId();
  owner.boot = QSysInfo::bootUniqueId();
#ifndef Q_OS_WIN
  owner.started = processStart(owner.pid);
#endif
  return owner;
}

std::optional<LockOwner> LockOwner::parse(const QByteArray& text) {
  if (text.isEmpty() || text.size() > kLongestOwner) return {};
  const QList<QByteArray> lines = text.split('\n');
  return lines.first() == kFirstLine ? parseOwn(lines) : parseOlder(lines);
}

QByteArray LockOwner::text() const {
  const QByteArray values[kKeyCount] = {QByteArray::number(pid),     oneLine(program),
                                        oneLine(host),               oneLine(QString::fromLatin1(machine)),
                                        oneLine(QString::fromLatin1(boot)), QByteArray::number(started),
                                        holdsLife ? "1" : "0"};
  QByteArray text = kFirstLine + '\n';
  for (int i = 0; i < kKeyCount; ++i) text += QByteArray(kKeys[i]) + '=' + values[i] + '\n';
  return text + kLastLine + '\n';
}

RunLock::RunLock(const QString& path) : path_(path) {}

RunLock::~RunLock() { unlock(); }

#ifndef Q_OS_WIN

LockOutcome RunLock::tryLock() {
  if (isLocked()) return LockOutcome::Taken;
  blockedBy_.clear();
  const LockOwner self = LockOwner::thisProcess();
  const QByteArray name = QFile::encodeName(path_);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::optional<Candidate> candidate = writeCandidate(name, self);
    // Where no lock can be written, a run that holds one still keeps this start out.
    if (!candidate) return keepsStartsOut(name, self) ? LockOutcome::HeldByAnother : LockOutcome::NotWritable;
    const Placed placed = place(*candidate, name, self);
    if (placed == Placed::Yes) {
      fd_ = candidate->fd;
      ownerText_ = candidate->text;
      removeLeftoverCandidates(path_);
      return LockOutcome::Taken;
    }
    candidate->discard();
    if (placed == Placed::Failed) return LockOutcome::NotWritable;
    if (placed == Placed::CandidateGone) continue;
    switch (removeUnlessHeld(name, self, &blockedBy_)) {
      case Found::Held:
        return LockOutcome::HeldByAnother;
      case Found::NotRemovable:
        return LockOutcome::NotWritable;
      case Found::Busy:
        QThread::msleep(kBusyPauseMs);
        break;
      case Found::Removed:
      case Found::Gone:
        break;
    }
  }
  // The name kept changing hands, or a lock nobody names kept a life lock: a run holds it.
  return LockOutcome::HeldByAnother;
}

void RunLock::unlock() {
  if (fd_ < 0) return;
  const QByteArray name = QFile::encodeName(path_);
  if (stillNames(fd_, name)) ::unlink(name.constData());
  ::close(fd_);
  fd_ = -1;
  ownerText_.clear();
}

bool RunLock::isLocked() const { return fd_ >= 0; }

bool RunLock::keepsOut(const QString& path) {
  return keepsStartsOut(QFile::encodeName(path), LockOwner::thisProcess());
}

QByteArray RunLock::read(const QString& path) {
  const int fd = openExisting(QFile::encodeName(path), O_RDONLY);
  if (fd < 0) return {};
  const QByteArray text = readUpTo(fd, kLongestOwner + 1);
  ::close(fd);
  return text;
}

#else

// Windows drops no advisory lock of a killed process as simply: here the lock is the file held
// open without sharing its writing or its deletion, and deleted as its handle closes. The system
// closes the handle however the process ends, and a file no handle holds (left by a power cut) is
// opened and taken again. Whether it is held is the system's to say, never the owner's text, which
// only the ending mark reads: a reader in the moment between the creation and the writing sees it
// empty and takes the holder for one that is not ending.
LockOutcome RunLock::tryLock() {
  if (isLocked()) return LockOutcome::Taken;
  const std::wstring name = QDir::toNativeSeparators(path_).toStdWString();
  HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? LockOutcome::HeldByAnother
                                                                              : LockOutcome::NotWritable;
  }
  LockOwner owner = LockOwner::thisProcess();
  owner.holdsLife = true;
  const QByteArray text = owner.text();
  DWORD written = 0;
  if (!::SetEndOfFile(handle) || !::WriteFile(handle, text.constData(), DWORD(text.size()), &written, nullptr) ||
      written != DWORD(text.size())) {
    ::CloseHandle(handle);
    return LockOutcome::NotWritable;
  }
  handle_ = handle;
  ownerText_ = text;
  return LockOutcome::Taken;
}

void RunLock::unlock() {
  if (!handle_) return;
  ::CloseHandle(HANDLE(handle_));
  handle_ = nullptr;
  ownerText_.clear();
}

bool RunLock::isLocked() const { return handle_ != nullptr; }

// Only read: a lock naming another computer, or a running process of this one, keeps starts out.
bool RunLock::keepsOut(const QString& path) {
  const std::optional<LockOwner> owner = LockOwner::parse(read(path));
  if (!owner) return false;
  if (onAnotherComputer(*owner, LockOwner::thisProcess())) return true;
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, DWORD(owner->pid));
  if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;
  const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  ::CloseHandle(process);
  return running;
}

QByteArray RunLock::read(const QString& path) {
  const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
  HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {};
  QByteArray text(kLongestOwner + 1, Qt::Uninitialized);
  DWORD got = 0;
  const bool read = ::ReadFile(handle, text.data(), DWORD(text.size()), &got, nullptr);
  ::CloseHandle(handle);
  if (!read) return {};
  text.truncate(got);
  return text;
}

#endif

}  // namespace store
