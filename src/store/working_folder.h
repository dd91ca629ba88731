#pragma once
// The working folder of a run ("C:\windata" on Windows, $HOME/windata elsewhere;
// KOMPILASI_WINDATA overrides it) and the working database file beside the program.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>

#include "store/level.h"
#include "store/run_lock.h"

namespace store {

class WorkingFolder {
 public:
  explicit WorkingFolder(const QString& root);
  static QString defaultRoot();

  QString root() const { return root_; }
  QString file(const QString& name) const;
  QString database() const { return file(QStringLiteral("ds.dat")); }
  QString dataFolder() const { return file(QStringLiteral("data")); }
  // Where an import unpacks the chosen file to check it.
  QString importScratch() const { return file(QStringLiteral("data/impor.dat")); }
  QString compileFolder() const { return file(QStringLiteral("kompi")); }
  QString compileResultFolder() const { return file(QStringLiteral("kompi/hasil")); }

  // Takes the lock that keeps a second running program (of any level) out of this folder.
  // Creates the folder itself when missing. A run that holds the folder but has marked itself
  // ending (markEnding) is waited for, up to `patience`; a run with its windows open holds it at
  // once. Taking the lock removes a mark no running program stands behind.
  LockOutcome lock(std::chrono::milliseconds patience = std::chrono::milliseconds(0));
  // The folder's lock file ("kompilasi.lock").
  QString lockFile() const { return file(QStringLiteral("kompilasi.lock")); }
  // After lock() said NotWritable: what stands at the lock's name and could not be removed (see
  // RunLock::blockedBy).
  QString lockBlockedBy() const { return blockedBy_; }
  // Releases the lock, then removes this run's own ending mark.
  void unlock();
  // Tells a program starting meanwhile that this run has closed its windows and only frees its
  // files before it ends: a hidden file naming the process that holds the lock, which says
  // nothing once that process no longer holds it (a killed run's mark is no lie).
  void markEnding();

  // Empties the compilation scratch folder, removes what an interrupted start left and creates
  // the folders of a run. A link found in the place of one of them is removed as a link: what it
  // points to is not the run's, and nothing in it is removed or written.
  bool prepare();

  // Makes `folder`, one of the run's own folders below the root ("data", "kompi/hasil"), a real
  // folder, and each of its own folders on the way: a link (or junction) in the place of one is
  // removed as a link and a folder made there. False when the folder cannot be made.
  bool makeOwnFolder(const QString& folder) const;

  // Removes what packing and unpacking cut short left in the "data" folder, which holds only
  // the program's own scratch files: every temporary the program writes beside a file
  // (program_temporaries.h: a pack by hand into it), every "*.baru" (an unpacking there, the
  // import's check copy) and the zip library's "*.baru.XXXXXX" of older builds. A link in the
  // place of "data" goes as a link, and nothing behind it.
  void removeDataTemporaries() const;

 private:
  QString endingMark() const { return file(QStringLiteral(".kompilasi-berakhir")); }
  bool holderIsEnding() const;

  QString root_;
  std::unique_ptr<RunLock> lock_;
  QByteArray endingMark_;  // what markEnding wrote, removed again by unlock()
  QString blockedBy_;
};

// The working database file of `level` in `programFolder`: the first file, in name order,
// whose extension is the level's, compared without regard to case. Empty when there is none.
// Names beginning with "._" are passed over: a Mac leaves such a file of its own beside every
// file of a USB stick it opened.
QString findWorkingFile(const QString& programFolder, const Level& level);

// The lock beside the working database file that keeps a second program started from the same
// program folder (another computer on a shared folder) from working on the same file: the hidden
// ".kantor.ext1.kompilasi-kunci" (program_temporaries.h). The lock an earlier build takes there,
// "kantor.ext1.lock", keeps this build out as well while the run it names lives; it is only read,
// never written or removed.
class WorkingFileLock {
 public:
  using Outcome = LockOutcome;
  // NotWritable where no lock can be written beside the file (a read-only folder); what stands at
  // the lock's name and could not be removed is then in blockedBy().
  Outcome lock(const QString& workingFile);
  void unlock() { lock_.reset(); }
  // After lock() said HeldByAnother: the lock file that keeps this start out.
  QString heldBy() const { return heldBy_; }
  QString blockedBy() const { return blockedBy_; }

  // The lock an earlier build takes beside `workingFile`.
  static QString earlierBuildLock(const QString& workingFile);

 private:
  std::unique_ptr<RunLock> lock_;
  QString heldBy_;
  QString blockedBy_;
};

// What tells, without reading it, whether a file is still the one seen before: its size, its
// modification time and its identity on the disk. A file written or replaced since has another
// stamp, unless its size and modification time were put back: statusChanged tells that one.
struct FileStamp {
  bool exists = false;
  qint64 size = -1;
  qint64 modified = 0;  // nanoseconds where the system keeps them
  quint64 device = 0;
  quint64 identity = 0;
  // The time the file's inode last changed (st_ctim, nanoseconds): a write moves it, and a write
  // that puts the modification time back does not put it back. A link to the file or a change of
  // its mode moves it too, so it is not compared by == : it sends a file to a reading of its bytes
  // (SeenFile). Zero where the system keeps none.
  qint64 statusChanged = 0;

  static FileStamp of(const QString& path);
  bool operator==(const FileStamp& other) const;
  bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

}  // namespace store
