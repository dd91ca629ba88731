#include "app/download_guard.h"

#include <QCoreApplication>
#include <QLineEdit>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "ui_UTAMA2.h"

namespace app {

store::DownloadGuard officeDownloadGuard(Application& application) {
  store::DownloadGuard guard;
  const QString workingFile = application.form1() ? application.form1()->ui().Edit15->text() : QString();
  if (!workingFile.isEmpty()) guard.protectedFiles << application.programFile(workingFile);
  guard.protectedFiles << QCoreApplication::applicationFilePath();
  guard.protectedFolders << application.workingFolder().root();
  return guard;
}

}  // namespace app
