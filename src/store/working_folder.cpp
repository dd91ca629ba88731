#include "store/working_folder.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "store/durable_file.h"
#include "store/program_temporaries.h"
#include "store/safe_remove.h"

namespace store {

WorkingFolder::WorkingFolder(const QString& root) : root_(QDir::cleanPath(root)) {}

QString WorkingFolder::defaultRoot() {
  const QString fromEnvironment = qEnvironmentVariable("KOMPILASI_WINDATA");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
#ifdef Q_OS_WIN
  return QStringLiteral("C:/windata");
#else
  return QDir::homePath() + QStringLiteral("/windata");
#endif
}

QString WorkingFolder::file(const QString& name) const { return root_ + QLatin1Char('/') + name; }

namespace {

// Tries the lock file `path` once; `lock` keeps it when taken. `blockedBy` says what stands at its
// name and could not be removed.
LockOutcome tryLock(std::unique_ptr<RunLock>& lock, const QString& path, QString* blockedBy) {
  auto candidate = std::make_unique<RunLock>(path);
  const LockOutcome outcome = candidate->tryLock();
  *blockedBy = candidate->blockedBy();
  if (outcome == LockOutcome::Taken) lock = std::move(candidate);
  return outcome;
}

QByteArray readMark(const QString& path) {
  QFile mark(path);
  return mark.open(QIODevice::ReadOnly) ? mark.read(4096) : QByteArray();
}

constexpr unsigned long kEndingRunPollMs = 100;

}  // namespace

LockOutcome WorkingFolder::lock(std::chrono::milliseconds patience) {
  blockedBy_.clear();
  if (!QDir().mkpath(root_)) return LockOutcome::NotWritable;
  const QDeadlineTimer deadline(patience);
  for (;;) {
    const LockOutcome outcome = tryLock(lock_, lockFile(), &blockedBy_);
    if (outcome == LockOutcome::Taken) {
      // Whoever wrote a mark no longer holds the folder: the mark must not speak for this run.
      QFile::remove(endingMark());
      return outcome;
    }
    if (outcome != LockOutcome::HeldByAnother || deadline.hasExpired() || !holderIsEnding()) return outcome;
    QThread::msleep(kEndingRunPollMs);
  }
}

void WorkingFolder::markEnding() {
  if (!lock_) return;
  const QByteArray holder = lock_->ownerText();
  if (holder.isEmpty()) return;
  // Written whole or not at all: a start reading it meanwhile never sees half a mark. In the
  // working folder itself: QSaveFile would write through a link in its place.
  if (!removeLinkAt(endingMark())) return;
  QSaveFile mark(endingMark());
  if (!mark.open(QIODevice::WriteOnly) || mark.write(holder) != holder.size() || !mark.commit()) return;
  endingMark_ = holder;
}

void WorkingFolder::unlock() {
  if (!lock_) return;
  lock_.reset();
  // After the lock, so that a start never finds the folder held without the mark; a mark a later
  // run wrote meanwhile stays.
  if (!endingMark_.isEmpty() && readMark(endingMark()) == endingMark_) QFile::remove(endingMark());
  endingMark_.clear();
}

// The mark is the very owner the lock names, to the byte: the run holding the folder wrote it as
// it closed its windows.
bool WorkingFolder::holderIsEnding() const {
  const QByteArray mark = readMark(endingMark());
  // A holder that let go between the try and this look has ended: the next try tells.
  if (!QFileInfo::exists(lockFile())) return true;
  return !mark.isEmpty() && mark == RunLock::read(lockFile());
}

bool WorkingFolder::prepare() {
  removeEntryWithoutFollowingLinks(compileFolder(), nullptr);
  // Before anything in it is removed: the files below are the run's only in a folder of its own.
  const bool dataMade = makeOwnFolder(dataFolder());
  QFile::remove(database() + QStringLiteral(".baru"));  // an unpacking that was cut short
  removeScratchDatabase(file(QStringLiteral("data/ds.dat")));  // the stamped copy of a save cut short
  removeDataTemporaries();  // and what packs by hand and imports cut short left
  removeScratchDatabase(importScratch());
  return QDir().mkpath(root_) && dataMade && makeOwnFolder(compileResultFolder());
}

bool WorkingFolder::makeOwnFolder(const QString& folder) const {
  const QStringList parts = QDir(root_).relativeFilePath(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString path = root_;
  for (const QString& part : parts) {
    path += QLatin1Char('/') + part;
    if (!removeLinkAt(path) || !QDir().mkpath(path)) return false;
  }
  return true;
}

void WorkingFolder::removeDataTemporaries() const {
  if (!makeOwnFolder(dataFolder())) return;
  const QDir data(dataFolder());
  const QStringList patterns =
      programTemporaryPatterns() + QStringList{QStringLiteral("*.baru"), QStringLiteral("*.baru.??????")};
  for (const QString& name : data.entryList(patterns, QDir::Files | QDir::Hidden))
    QFile::remove(data.filePath(name));
}

QString findWorkingFile(const QString& programFolder, const Level& level) {
  QDir dir(programFolder);
  const QString suffix = QLatin1Char('.') + level.workingFileExtension;
  const QFileInfoList files =
      dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& f : files)
    if (f.fileName().endsWith(suffix, Qt::CaseInsensitive) && f.fileName().size() > suffix.size() &&
        !f.fileName().startsWith(QLatin1String("._")))
      return f.fileName();
  return {};
}

}  // namespace store

namespace store {

QString WorkingFileLock::earlierBuildLock(const QString& workingFile) { return workingFile + QStringLiteral(".lock"); }

WorkingFileLock::Outcome WorkingFileLock::lock(const QString& workingFile) {
  heldBy_.clear();
  const QString own = programLock(workingFile);
  const Outcome outcome = tryLock(lock_, own, &blockedBy_);
  if (outcome == Outcome::HeldByAnother) {
    heldBy_ = own;
    return outcome;
  }
  // After this build's own lock: a run of this build starting meanwhile finds that one.
  const QString earlier = earlierBuildLock(workingFile);
  if (RunLock::keepsOut(earlier)) {
    lock_.reset();
    blockedBy_.clear();
    heldBy_ = earlier;
    return Outcome::HeldByAnother;
  }
  return outcome;
}

FileStamp FileStamp::of(const QString& path) {
  FileStamp stamp;
#ifdef Q_OS_WIN
  const QFileInfo info(path);
  if (!info.exists()) return stamp;
  stamp.exists = true;
  stamp.size = info.size();
  stamp.modified = info.lastModified().toMSecsSinceEpoch() * 1000000;
  // A file put in place of another keeps its own creation time.
  stamp.identity = quint64(info.birthTime().toMSecsSinceEpoch());
#else
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.size = qint64(st.st_size);
  stamp.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.device = quint64(st.st_dev);
  stamp.identity = quint64(st.st_ino);
  stamp.statusChanged = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
#endif
  return stamp;
}

bool FileStamp::operator==(const FileStamp& other) const {
  return exists == other.exists && size == other.size && modified == other.modified && device == other.device &&
         identity == other.identity;
}

}  // namespace store
