/*
 * Builds the download guard for an office run. The working database file the main window holds and
 * the running program are protected by path, and the working folder root as a folder. The program
 * folder is covered by wildcard patterns. Replacing any other file needs a yes to a question
 * naming that file.
 */
#include "app/download_guard.h"

#include <QCoreApplication>
#include <QDir>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "store/level.h"
#include "store/program_temporaries.h"

namespace app {
namespace {

// The names of the system's own files in the program's folder, as wildcard patterns.
QStringList programFolderFiles() {
  QStringList names;
  for (const QString& extension : store::officeFileExtensions()) names << QStringLiteral("*.") + extension;
  names << store::programTemporaryPatterns();  // which a start removes
  names << store::programLockPattern();
  names << QStringLiteral("kompilasi.ini");
  // Each level adds two entries: its program name bare and the same name ending in .exe.
  for (const store::LevelId id : {store::LevelId::Coordinator, store::LevelId::University, store::LevelId::Faculty}) {
    const QString program = QStringLiteral("kompilasi-") + store::level(id).name;
    names << program << program + QStringLiteral(".exe");
  }
  return names;
}

}  // namespace

store::DownloadGuard officeDownloadGuard(Application& application) {
  store::DownloadGuard guard;
  // form1() may still be null, and an empty working file adds no entry.
  const QString workingFile = application.form1() ? application.form1()->workingFile() : QString();
  if (!workingFile.isEmpty()) guard.protectedFiles << workingFile;
  guard.protectedFiles << QCoreApplication::applicationFilePath();
  guard.protectedFolders << application.workingFolder().root();
  guard.programFolder = application.programFolder();
  guard.programFiles = programFolderFiles();
  platform::Dialogs& dialogs = application.dialogs();
  guard.mayReplace = [&dialogs](const QString& path) {
    return dialogs.confirm(QStringLiteral("File \"%1\" sudah ada.\nApakah file tersebut akan diganti?")
                               .arg(QDir::toNativeSeparators(path)));
  };
  return guard;
}

}  // namespace app
