#pragma once
// Downloading a stored file into a folder the user chooses through the save dialog, telling the
// user how it went: the download icons of the editors' evidence slots and of the conclusion
// views.

#include <QString>
#include <functional>

#include "reports/stored_file.h"

class QLabel;

namespace app {
class Application;
}

namespace reports {

// What a download tells the user, under `title`; an empty text is not said.
struct DownloadTexts {
  QString title = QStringLiteral("Informasi");
  QString written = QStringLiteral("Download file berhasil");
  QString failed = QStringLiteral("Download file gagal");
};

// Writes one stored file into `folder` through the office's connection (a statement opens it
// when it must), never where `guard` forbids; returns the path written, the empty text when the
// user kept an existing file, and throws when it failed.
using FolderDownload =
    std::function<QString(store::Connection& connection, const QString& folder, const store::DownloadGuard& guard)>;

// The save dialog offers the name `storedName` is written under and asks nothing about the name
// chosen; only the folder of that file counts, and `download` writes into it, never over the
// office's own files, and over another existing file only when the user agrees. Says
// `texts.written` when written, `texts.failed` when it failed; a cancelled dialog or a kept file
// says nothing. Returns the path written, empty when nothing was.
QString downloadIntoChosenFolder(app::Application& application, const QString& storedName,
                                 const FolderDownload& download, const DownloadTexts& texts = {});

// No name: "Lembar pengesahan belum diupload". Otherwise the save dialog offers the stored name;
// the folder of the file chosen there receives the file under its stored name, whose path goes
// into `target`. "Download file berhasil" when written, "Download file gagal" when it failed; a
// cancelled dialog or a kept file says nothing.
void downloadApprovalSheet(app::Application& application, const FileSlot& slot, const RecordKey& key,
                           const QString& storedName, QLabel* target);

}  // namespace reports
