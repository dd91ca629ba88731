#include "store/safe_remove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#ifndef Q_OS_WIN
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace store {
namespace {

#ifndef Q_OS_WIN

// The first entry a removal could not remove, and why (errno).
struct Failure {
  QString entry;
  int error = 0;
};

// Removes the entry `name` of the open folder `parent`, whose own path is `parentPath` and whose
// disk is `parentDisk`. Every step is taken relative to a folder already opened without following
// links, so a link put in place of a folder meanwhile is removed as a link, never walked into. A
// folder on another disk than its parent's (a disk mounted there) is never entered, as
// `rm --one-file-system` does: what is on that disk is not the program's. With `folderOnly`, only
// a folder goes: anything else found at `name` (a file or a link, even one put there meanwhile)
// stays, and counts as removed.
bool removeAt(int parent, dev_t parentDisk, const QByteArray& name, const QString& parentPath, Failure* failure,
              bool folderOnly = false) {
  const QString path = parentPath + QLatin1Char('/') + QFile::decodeName(name);
  auto failed = [&path, failure] {
    if (failure->entry.isEmpty()) *failure = {path, errno};
    return false;
  };
  auto unlinked = [&](int flags) {
    if (::unlinkat(parent, name.constData(), flags) == 0 || errno == ENOENT) return true;
    // Emptied, yet no folder any more: something else was put in its place meanwhile.
    if (folderOnly && errno == ENOTDIR) return true;
    return failed();
  };
  struct stat st;
  if (::fstatat(parent, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT || failed();
  if (!S_ISDIR(st.st_mode)) return folderOnly || unlinked(0);
  const int fd = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // A link or a file put there meanwhile.
  if (fd < 0) return (errno == ENOTDIR || errno == ELOOP) ? folderOnly || unlinked(0) : failed();
  // The folder opened is the one whose disk counts.
  struct stat opened;
  const bool looked = ::fstat(fd, &opened) == 0;
  if (looked && opened.st_dev != parentDisk) errno = EBUSY;  // what removing a mount point says
  DIR* dir = looked && opened.st_dev == parentDisk ? ::fdopendir(fd) : nullptr;
  if (!dir) {
    failed();
    ::close(fd);
    return false;
  }
  bool emptied = true;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray child(entry->d_name);
    if (child != "." && child != "..") emptied = removeAt(fd, parentDisk, child, path, failure) && emptied;
  }
  ::closedir(dir);
  return emptied && unlinked(AT_REMOVEDIR);
}

// The folder of `path` as the path says, opened to take steps in it; -1 (errno set) when it
// cannot be opened.
int openParent(const QFileInfo& path) {
  return ::open(QFile::encodeName(path.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

#else

bool removeEntry(const QString& path, QString* failedEntry) {
  const QFileInfo info(path);
  auto failed = [&path, failedEntry] {
    if (failedEntry && failedEntry->isEmpty()) *failedEntry = path;
    errno = EACCES;
    return false;
  };
  if (!info.exists() && !info.isSymLink()) return true;
  // A link or junction to a folder is removed as a folder entry, its target untouched.
  if (info.isSymLink() || info.isJunction())
    return QFile::remove(path) || QDir().rmdir(path) || failed();
  if (!info.isDir()) return QFile::remove(path) || failed();
  bool removed = true;
  const QDir dir(path);
  for (const QString& name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
    removed = removeEntry(dir.filePath(name), failedEntry) && removed;
  return (removed && QDir().rmdir(path)) || failed();
}

#endif

// Removes what stands at `path`, or with `folderOnly` only a folder standing there (see removeAt).
bool removeUnder(const QString& path, QString* failedEntry, bool folderOnly) {
#ifndef Q_OS_WIN
  const QFileInfo info(path);
  // The entry's own folder is reached as the path says; only the entry itself and what is inside
  // it are the program's.
  const int parent = openParent(info);
  struct stat folder;
  if (parent < 0 || ::fstat(parent, &folder) != 0) {
    const int error = errno;
    if (parent >= 0) ::close(parent);
    errno = error;
    if (errno == ENOENT) return true;
    if (failedEntry) *failedEntry = path;
    return false;
  }
  Failure failure;
  const bool removed =
      removeAt(parent, folder.st_dev, QFile::encodeName(info.fileName()), info.path(), &failure, folderOnly);
  ::close(parent);
  if (removed) return true;
  if (failedEntry) *failedEntry = failure.entry;
  errno = failure.error;
  return false;
#else
  const QFileInfo info(path);
  if (folderOnly && (info.isSymLink() || info.isJunction() || !info.isDir())) return true;
  return removeEntry(path, failedEntry);
#endif
}

}  // namespace

bool removeEntryWithoutFollowingLinks(const QString& path, QString* failedEntry) {
  return removeUnder(path, failedEntry, false);
}

bool removeFolderWithoutFollowingLinks(const QString& path, QString* failedEntry) {
  return removeUnder(path, failedEntry, true);
}

bool removeLinkAt(const QString& path) {
#ifndef Q_OS_WIN
  // Looked at and removed in one folder opened once; only the name is removed, never what a
  // folder put in the link's place meanwhile holds.
  const QFileInfo info(path);
  const int parent = openParent(info);
  if (parent < 0) return errno == ENOENT || !info.isSymLink();
  const QByteArray name = QFile::encodeName(info.fileName());
  struct stat st;
  bool removed = ::fstatat(parent, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode) ||
                 ::unlinkat(parent, name.constData(), 0) == 0 || errno == ENOENT;
  // What stands there now is no link: a folder or file put there meanwhile stays.
  if (!removed && (::fstatat(parent, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)))
    removed = true;
  ::close(parent);
  return removed;
#else
  const QFileInfo found(path);
  return !(found.isSymLink() || found.isJunction()) || removeEntryWithoutFollowingLinks(path);
#endif
}

}  // namespace store
