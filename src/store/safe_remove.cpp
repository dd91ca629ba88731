#include "store/safe_remove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifndef Q_OS_WIN
#include <sys/stat.h>

#include <cerrno>
#endif

namespace store {
namespace {

enum class Entry { None, Folder, Link, File };

// What stands at `path` itself: a link is a link whatever it points to, and never a folder.
Entry entryAt(const QString& path) {
#ifdef Q_OS_WIN
  const QFileInfo info(path);
  if (info.isSymLink() || info.isJunction()) return Entry::Link;
  if (!info.exists()) return Entry::None;
  return info.isDir() ? Entry::Folder : Entry::File;
#else
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? Entry::None : Entry::File;  // the removal names it
  if (S_ISLNK(st.st_mode)) return Entry::Link;
  return S_ISDIR(st.st_mode) ? Entry::Folder : Entry::File;
#endif
}

// Removes a link itself. A file's link goes as a file; a folder's link (and a junction) as an
// empty folder would, which removes the link and leaves its target alone.
bool removeLink(const QString& path) { return QFile::remove(path) || QDir().rmdir(path); }

bool removeFolderTree(const QString& path, QString* failedEntry);

bool removeEntry(const QString& path, QString* failedEntry) {
  bool removed = true;
  switch (entryAt(path)) {
    case Entry::None:
      return true;
    case Entry::Folder:
      return removeFolderTree(path, failedEntry);
    case Entry::Link:
      removed = removeLink(path);
      break;
    case Entry::File:
      removed = QFile::remove(path);
      break;
  }
  if (!removed && failedEntry && failedEntry->isEmpty()) *failedEntry = path;
  return removed;
}

// A real folder: everything in it, each entry judged by itself, then the folder.
bool removeFolderTree(const QString& path, QString* failedEntry) {
  const QDir folder(path);
  bool whole = true;
  const QStringList names = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& name : names) whole = removeEntry(folder.filePath(name), failedEntry) && whole;
  if (!whole) return false;
  if (QDir().rmdir(path)) return true;
  if (failedEntry && failedEntry->isEmpty()) *failedEntry = path;
  return false;
}

}  // namespace

bool removeEntryWithoutFollowingLinks(const QString& path, QString* failedEntry) {
  QString first;
  const bool removed = removeEntry(path, &first);
  if (!removed && failedEntry) *failedEntry = first;
  return removed;
}

}  // namespace store
