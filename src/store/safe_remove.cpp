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

// Removes the entry `name` of the open folder `parent`, whose own path is `parentPath`. Every
// step is taken relative to a folder already opened without following links, so a link put in
// place of a folder meanwhile is removed as a link, never walked into.
bool removeAt(int parent, const QByteArray& name, const QString& parentPath, Failure* failure) {
  const QString path = parentPath + QLatin1Char('/') + QFile::decodeName(name);
  auto failed = [&path, failure] {
    if (failure->entry.isEmpty()) *failure = {path, errno};
    return false;
  };
  auto unlinked = [&](int flags) {
    return ::unlinkat(parent, name.constData(), flags) == 0 || errno == ENOENT || failed();
  };
  struct stat st;
  if (::fstatat(parent, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT || failed();
  if (!S_ISDIR(st.st_mode)) return unlinked(0);
  const int fd = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return (errno == ENOTDIR || errno == ELOOP) ? unlinked(0) : failed();  // a link put there meanwhile
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    failed();
    ::close(fd);
    return false;
  }
  bool emptied = true;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray child(entry->d_name);
    if (child != "." && child != "..") emptied = removeAt(fd, child, path, failure) && emptied;
  }
  ::closedir(dir);
  return emptied && unlinked(AT_REMOVEDIR);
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

}  // namespace

bool removeEntryWithoutFollowingLinks(const QString& path, QString* failedEntry) {
#ifndef Q_OS_WIN
  const QFileInfo info(path);
  // The entry's own folder is reached as the path says; only the entry itself and what is inside
  // it are the program's.
  const QByteArray folder = QFile::encodeName(info.path());
  const int parent = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) {
    if (errno == ENOENT) return true;
    if (failedEntry) *failedEntry = path;
    return false;
  }
  Failure failure;
  const bool removed = removeAt(parent, QFile::encodeName(info.fileName()), info.path(), &failure);
  ::close(parent);
  if (removed) return true;
  if (failedEntry) *failedEntry = failure.entry;
  errno = failure.error;
  return false;
#else
  return removeEntry(path, failedEntry);
#endif
}

bool removeLinkAt(const QString& path) {
  const QFileInfo found(path);
  return !(found.isSymLink() || found.isJunction()) || removeEntryWithoutFollowingLinks(path);
}

}  // namespace store
