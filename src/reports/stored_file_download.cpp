#include "reports/stored_file_download.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include "app/UTAMA2.h"
#include "app/download_guard.h"
#include "app/application.h"

namespace reports {

void downloadApprovalSheet(app::Application& application, const FileSlot& slot, const RecordKey& key,
                           const QString& storedName, QLabel* target) {
  platform::Dialogs& dialogs = application.dialogs();
  if (storedName.isEmpty()) {
    dialogs.information(QStringLiteral("Lembar pengesahan belum diupload"));
    return;
  }
  const QString chosen = dialogs.saveFile(QStringLiteral("All file type (*)"), storedFileName(storedName));
  if (chosen.isEmpty()) return;
  // Only the folder of the chosen file counts; the file keeps its stored name.
  const QString folder = QFileInfo(chosen).absolutePath();
  target->setText(QDir(folder).filePath(storedFileName(storedName)));
  try {
    store::Connection& connection = application.form1()->ZConnection1;
    connection.connect();
    downloadStoredFile(connection, slot, key, storedName, folder, app::officeDownloadGuard(application));
  } catch (const std::exception&) {
    dialogs.information(QStringLiteral("Download file gagal"));
    return;
  }
  dialogs.information(QStringLiteral("Download file berhasil"));
}

}  // namespace reports
