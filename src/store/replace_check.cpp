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

// Writes in the folder of `workingFile` what a save writes there, under the very names it writes:
// the new archive, renamed once (to the name the replaced working file takes), then removed.
bool tryFolder(const QString& workingFile, int* systemError) {
  const QByteArray created = QFile::encodeName(programTemporary(workingFile, ProgramTemporary::NewArchive));
  const QByteArray renamed = QFile::encodeName(programTemporary(workingFile, ProgramTemporary::ReplacedFile));
#ifdef Q_OS_WIN
  QFile file(QFile::decodeName(created));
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

// Clears the names the check and a save write beside `workingFile`: whatever stands there is the
// program's. What an earlier build's check left goes too.
ArchiveResult clearSaveNames(const QString& workingFile) {
  removeProgramTemporary(workingFile, ProgramTemporary::WriteCheck);
  removeProgramTemporary(workingFile, ProgramTemporary::WriteCheckRenamed);
  for (ProgramTemporary kind : {ProgramTemporary::NewArchive, ProgramTemporary::ReplacedFile}) {
    QString stuck;
    if (!removeProgramTemporary(workingFile, kind, &stuck)) return stuckTemporary(stuck, errno);
  }
  return {true, QString()};
}

FolderProbe& folderProbe() {
  static FolderProbe probe;
  return probe;
}

}  // namespace

void setFolderProbe(FolderProbe probe) { folderProbe() = std::move(probe); }

ArchiveResult checkReplaceable(const QString& workingFile) {
  if (readOnlyFile(workingFile)) return fileFailure(QStringLiteral("%1 is read-only").arg(workingFile), EACCES);
  if (ArchiveResult cleared = clearSaveNames(workingFile); !cleared) return cleared;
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
