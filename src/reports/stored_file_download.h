#pragma once
// The download icon of the conclusion views: asks for a folder through the save dialog and
// writes the approval sheet there under its stored name, telling the user how it went.

#include <QString>

#include "reports/stored_file.h"

class QLabel;

namespace app {
class Application;
}

namespace reports {

// No name: "Lembar pengesahan belum diupload". Otherwise the save dialog offers the stored name;
// the folder of the file chosen there receives the file under its stored name, whose path goes
// into `target`. "Download file berhasil" when written, "Download file gagal" when not; a
// cancelled dialog says nothing.
void downloadApprovalSheet(app::Application& application, const FileSlot& slot, const RecordKey& key,
                           const QString& storedName, QLabel* target);

}  // namespace reports
