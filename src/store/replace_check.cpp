#include "store/replace_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace store {
namespace {

// Creates a hidden file of the program's own name in `folder`, renames it and removes it.
bool tryFolder(const QString& folder, int* systemError) {
  const QString base = QDir(folder).filePath(QStringLiteral(".kompilasi-uji-tulis-%1").arg(QCoreApplication::applicationPid()));
  const QByteArray created = QFile::encodeName(base);
  const QByteArray renamed = QFile::encodeName(base + QStringLiteral(".ganti"));
#ifdef Q_OS_WIN
  QFile file(base);
  if (!file.open(QIODevice::WriteOnly)) {
    *systemError = EACCES;
    return false;
  }
  file.close();
#else
  const int fd = ::open(created.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    *systemError = errno;
    return false;
  }
  ::close(fd);
#endif
  const bool moved = std::rename(created.constData(), renamed.constData()) == 0;
  if (!moved) *systemError = errno;
  std::remove(moved ? renamed.constData() : created.constData());
  return moved;
}

FolderProbe& folderProbe() {
  static FolderProbe probe;
  return probe;
}

}  // namespace

void setFolderProbe(FolderProbe probe) { folderProbe() = std::move(probe); }

ArchiveResult checkReplaceable(const QString& workingFile) {
  if (readOnlyFile(workingFile)) return fileFailure(QStringLiteral("%1 is read-only").arg(workingFile), EACCES);
  const QString folder = QFileInfo(workingFile).absolutePath();
  int systemError = 0;
  const bool writable = folderProbe() ? folderProbe()(folder, &systemError) : tryFolder(folder, &systemError);
  if (writable) return {true, QString()};
  ArchiveResult r = fileFailure(QStringLiteral("no new file can be written in %1").arg(folder), systemError);
  // Whatever the system said, the folder closes the save to the user.
  r.cause = FailureCause::NoAccess;
  return r;
}

}  // namespace store
