#include "reports/stored_file_download.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include "app/UTAMA2.h"
#include "app/download_guard.h"
#include "app/application.h"

namespace reports {
namespace {

void say(platform::Dialogs& dialogs, const QString& title, const QString& text) {
  if (!text.isEmpty()) dialogs.message(title, text, platform::Icon::Information);
}

}  // namespace

QString downloadIntoChosenFolder(app::Application& application, const QString& storedName,
                                 const FolderDownload& download, const DownloadTexts& texts) {
  platform::Dialogs& dialogs = application.dialogs();
  // The dialog asks nothing about the name chosen there: that name is not the one written. The
  // guard asks about the file that is really replaced.
  const QString chosen = dialogs.saveFileName(QStringLiteral("All file type (*)"), storedFileName(storedName));
  if (chosen.isEmpty()) return {};
  // Only the folder of the chosen file counts; the file keeps its stored name.
  const QString folder = QFileInfo(chosen).absolutePath();
  QString written;
  try {
    written = download(application.form1()->ZConnection1, folder, app::officeDownloadGuard(application));
  } catch (const std::exception&) {
    say(dialogs, texts.title, texts.failed);
    return {};
  }
  if (written.isEmpty()) return {};  // the user kept the existing file
  say(dialogs, texts.title, texts.written);
  return written;
}

void downloadApprovalSheet(app::Application& application, const FileSlot& slot, const RecordKey& key,
                           const QString& storedName, QLabel* target) {
  if (storedName.isEmpty()) {
    application.dialogs().information(QStringLiteral("Lembar pengesahan belum diupload"));
    return;
  }
  downloadIntoChosenFolder(
      application, storedName,
      [&](store::Connection& connection, const QString& folder, const store::DownloadGuard& guard) {
        target->setText(QDir(folder).filePath(storedFileName(storedName)));  // before the download
        return downloadStoredFile(connection, slot, key, storedName, folder, guard);
      });
}

}  // namespace reports
