#include "store/program_temporaries.h"

#include "store/safe_remove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace store {
namespace {

// What follows the name of the file a temporary stands beside.
QString suffix(ProgramTemporary kind) {
  switch (kind) {
    case ProgramTemporary::NewArchive:
      return QStringLiteral(".kompilasi-baru");
    case ProgramTemporary::ReplacedFile:
      return QStringLiteral(".kompilasi-lama");
    case ProgramTemporary::ImportCopy:
      return QStringLiteral(".kompilasi-impor");
    case ProgramTemporary::WriteCheck:
      return QStringLiteral(".kompilasi-uji");
    case ProgramTemporary::WriteCheckRenamed:
      return QStringLiteral(".kompilasi-uji-ganti");
  }
  return {};
}

}  // namespace

QString programTemporary(const QString& file, ProgramTemporary kind) {
  const QFileInfo info(file);
  return info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + suffix(kind));
}

bool removeProgramTemporary(const QString& file, ProgramTemporary kind, QString* failedEntry) {
  return removeEntryWithoutFollowingLinks(programTemporary(file, kind), failedEntry);
}

QStringList programTemporaryPatterns() {
  QStringList patterns;
  for (ProgramTemporary kind :
       {ProgramTemporary::NewArchive, ProgramTemporary::ReplacedFile, ProgramTemporary::ImportCopy,
        ProgramTemporary::WriteCheck, ProgramTemporary::WriteCheckRenamed})
    patterns << QStringLiteral(".*") + suffix(kind);
  return patterns;
}

}  // namespace store
