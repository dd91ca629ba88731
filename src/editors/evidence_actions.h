#pragma once
// What the upload, download and clear icons of an evidence slot do, the same in every editor:
// the file dialog, the database step on the row the editor names, and the message. The slot's
// name changes only after the database step committed.

#include <QString>
#include <functional>

#include "store/evidence_slot.h"

namespace app {
class Application;
}

namespace editors {

class EvidenceSlotRow;

// The row an action works on. Called inside the action's transaction, so an editor may insert
// the row it needs there; it throws (any std::exception) when there is no row to act on.
using RowLocator = std::function<qint64(store::Connection& connection)>;

struct EvidenceTexts {
  QString title = QStringLiteral("Informasi");
  QString uploaded = QStringLiteral("Upload berhasil");
  QString uploadFailed = QStringLiteral("Upload gagal");
  QString uploadTooLarge = QStringLiteral("Upload gagal, file terlalu besar");
  QString cancelled;  // upload whose open dialog was cancelled: this message, or nothing when empty
  QString downloaded = QStringLiteral("Download file berhasil");
  QString downloadFailed = QStringLiteral("Download file gagal");
  QString nothingStored;  // download with no stored name: this message, or nothing when empty
  QString cleared;        // clear: this message when done, or nothing when empty
};

inline const QString kAllFilesFilter = QStringLiteral("All Files (*)");

// Asks for a file; in one transaction locates the row and streams the file into the slot.
// True when stored. A cancelled dialog changes nothing and says `texts.cancelled`; a file larger
// than the database holds says `texts.uploadTooLarge`, any other failure `texts.uploadFailed`.
bool uploadIntoSlot(app::Application& application, EvidenceSlotRow& row, const store::EvidenceSlot& slot,
                    const RowLocator& locate, const EvidenceTexts& texts = {},
                    const QString& filter = kAllFilesFilter);

// Offers the stored name in the save dialog and writes the file under its stored name into the
// folder chosen there (never over the office's own files, over another existing file only when
// the user agrees). True when written; `writtenPath` receives the path.
bool downloadFromSlot(app::Application& application, EvidenceSlotRow& row, const store::EvidenceSlot& slot,
                      const RowLocator& locate, const EvidenceTexts& texts = {}, QString* writtenPath = nullptr);

// Empties both columns of the slot; a failure says "Kesalahan" with its reason. Nothing happens
// for a slot without a name.
bool clearSlot(app::Application& application, EvidenceSlotRow& row, const store::EvidenceSlot& slot,
               const RowLocator& locate, const EvidenceTexts& texts = {});

}  // namespace editors
