#include "store/replace_check.h"

#include "store/program_temporaries.h"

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

// Writes in the folder of `workingFile` what a save writes there: a new file beside the working
// file, renamed once, then removed. Both names are the program's own temporaries; what a check cut
// short left of them goes first.
bool tryFolder(const QString& workingFile, int* systemError) {
  const QString base = programTemporary(workingFile, ProgramTemporary::WriteCheck);
  const QString other = programTemporary(workingFile, ProgramTemporary::WriteCheckRenamed);
  removeProgramTemporary(workingFile, ProgramTemporary::WriteCheck);
  removeProgramTemporary(workingFile, ProgramTemporary::WriteCheckRenamed);
  const QByteArray created = QFile::encodeName(base);
  const QByteArray renamed = QFile::encodeName(other);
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
  const bool writable = folderProbe() ? folderProbe()(folder, &systemError) : tryFolder(workingFile, &systemError);
  if (writable) return {true, QString()};
  ArchiveResult r = fileFailure(QStringLiteral("no new file can be written in %1").arg(folder), systemError);
  // Whatever the system said, the folder closes the save to the user.
  r.cause = FailureCause::NoAccess;
  return r;
}

}  // namespace store
