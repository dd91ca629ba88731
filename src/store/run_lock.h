#pragma once
// A lock file that names the run holding it. The owner is written whole into a file of its own and
// only then put in place under the lock's name, by a call that fails when the name exists: a
// reader never sees half an owner, and a kill at any moment leaves either no lock or one naming a
// process that no longer runs. A lock counts as held only while the owner it names, read whole, is
// a running process of this computer; one naming another computer counts as held. Which computer
// a lock names is decided by the boot's id, then the computer's own id, then its name. A lock file
// this start cannot read, or may only read (starts that may only read cannot keep each other from
// taking it over), counts as held and is never removed. An empty, short or garbled lock file, or
// one naming a process of this computer that no longer runs, is taken over at once; a link or a
// folder at the lock's name names nobody and is removed, without following a link.

#include <QByteArray>
#include <QString>
#include <optional>

namespace store {

// How taking a lock ended: taken, held by another running program, or impossible because the
// place of the lock cannot be created or written.
enum class LockOutcome { Taken, HeldByAnother, NotWritable };

// Who holds a lock, as its file says.
struct LockOwner {
  qint64 pid = 0;
  QString program;
  QString host;       // the computer's name
  QByteArray machine; // the computer's own id, where the system keeps one
  QByteArray boot;    // the id of the computer's boot, where the system keeps one
  // When the process started, in the system's ticks since the boot: a number a later process
  // given the same pid does not share. 0 where the system does not tell.
  qint64 started = 0;
  // The owner keeps an advisory lock on its file for its life, which the system drops as the
  // process ends, however it ends.
  bool holdsLife = false;

  static LockOwner thisProcess();
  // The owner read whole from a lock file's text; none when the text is empty, cut short or
  // garbled. The text an older build's lock holds (process, program, computer, its id and boot
  // id, one a line) is read as well, so that a run of that build still keeps this one out
  // (WorkingFileLock). Such a lock says no start time: the process it names counts as its run only
  // while that process runs the program it names.
  static std::optional<LockOwner> parse(const QByteArray& text);
  QByteArray text() const;
};

class RunLock {
 public:
  explicit RunLock(const QString& path);
  ~RunLock();
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  QString path() const { return path_; }
  // Takes the lock when it is free or what holds it counts for nothing (see above).
  LockOutcome tryLock();
  // Removes the lock file, unless another run holds it by now.
  void unlock();
  bool isLocked() const;
  // What this run's lock file says; empty while it holds none.
  QByteArray ownerText() const { return ownerText_; }
  // After tryLock() said NotWritable: the entry at the lock's name (or in a folder standing there)
  // that could not be removed; empty where the lock's folder itself cannot be written.
  QString blockedBy() const { return blockedBy_; }

  // Whether the lock file at `path` keeps a start out, judged as tryLock() judges it, by reading
  // only: nothing is written or removed. One that cannot be read counts as held.
  static bool keepsOut(const QString& path);

  // What the lock file at `path` says as it stands; empty when there is none or it cannot be
  // read.
  static QByteArray read(const QString& path);

 private:
  QString path_;
  QByteArray ownerText_;
  QString blockedBy_;
#ifdef Q_OS_WIN
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace store
