/*
 * Builds the hidden names the program gives its temporaries and its lock beside a file: a dot, the
 * file's name and a suffix per kind, in the file's own folder. Removal deletes whatever stands at
 * such a name without following links, and the pattern lists come from the same suffixes, so a
 * start's cleanup matches exactly the names written.
 */
#include "store/program_temporaries.h"

#include "store/safe_remove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace store {
namespace {

const QString kLockSuffix = QStringLiteral(".kompilasi-kunci");

// The hidden name of the program's own beside `file`: a dot, the file's name and `suffix`.
QString hiddenBeside(const QString& file, const QString& suffix) {
  const QFileInfo info(file);
  // Example: "/data/kantor.ext1" gives "/data/.kantor.ext1.kompilasi-baru" for NewArchive; a
  // relative path is made absolute first.
  return info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + suffix);
}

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
  // Reached only for a value outside the enum, which gets an empty suffix.
  return {};
}

}  // namespace

QString programTemporary(const QString& file, ProgramTemporary kind) { return hiddenBeside(file, suffix(kind)); }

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

QString programLock(const QString& file) { return hiddenBeside(file, kLockSuffix); }

// Unlike programTemporaryPatterns, this pattern ends in a star, so it also matches names that
// continue past the lock suffix.
QString programLockPattern() { return QStringLiteral(".*") + kLockSuffix + QLatin1Char('*'); }

}  // namespace store
