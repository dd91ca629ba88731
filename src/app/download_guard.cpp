#include "app/download_guard.h"

#include <QCoreApplication>

#include "app/UTAMA2.h"
#include "app/application.h"

namespace app {

store::DownloadGuard officeDownloadGuard(Application& application) {
  store::DownloadGuard guard;
  const QString workingFile = application.form1() ? application.form1()->workingFile() : QString();
  if (!workingFile.isEmpty()) guard.protectedFiles << workingFile;
  guard.protectedFiles << QCoreApplication::applicationFilePath();
  guard.protectedFolders << application.workingFolder().root();
  return guard;
}

}  // namespace app
