/*
 * Runs the upload, download and clear actions of an evidence slot against the main window's
 * database connection. Upload and clear open a transaction, let the editor's locator name the row
 * inside it, do the store step and commit; only after the commit do they change the slot's shown
 * name, so the name matches the database. Download passes its messages and a callback to the
 * shared download helper. Each outcome ends in one message, and an empty text means no message.
 */
#include "editors/evidence_actions.h"

#include <SQLiteCpp/Transaction.h>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "app/failure_text.h"
#include "editors/evidence_slot_row.h"
#include "reports/stored_file_download.h"
#include "store/connection.h"

namespace editors {
namespace {

// Connects before every action, so each action works whether or not the connection was already
// open.
store::Connection& mainConnection(app::Application& application) {
  store::Connection& connection = application.form1()->ZConnection1;
  connection.connect();
  return connection;
}

// An empty text shows nothing, which is how the empty `cancelled`, `nothingStored` and `cleared`
// defaults keep those cases silent.
void say(app::Application& application, const QString& title, const QString& text) {
  if (!text.isEmpty()) application.dialogs().message(title, text, platform::Icon::Information);
}

}  // namespace

bool uploadIntoSlot(app::Application& application, EvidenceSlotRow& row, const store::EvidenceSlot& slot,
                    const RowLocator& locate, const EvidenceTexts& texts, const QString& filter) {
  const QString path = application.dialogs().openFile(filter, QString());
  // A cancelled dialog returns an empty path: no transaction is opened and the database is
  // untouched.
  if (path.isEmpty()) {
    say(application, texts.title, texts.cancelled);
    return false;
  }
  try {
    store::Connection& connection = mainConnection(application);
    // The transaction wraps the locator as well, so a row the locator inserts is rolled back with
    // a failed upload because the transaction is destroyed without a commit.
    SQLite::Transaction transaction(connection.db());
    store::uploadEvidence(connection, locate(connection), slot, path);
    transaction.commit();
  } catch (const store::EvidenceTooLarge&) {
    say(application, texts.title, texts.uploadTooLarge);
    return false;
  } catch (const std::exception&) {
    say(application, texts.title, texts.uploadFailed);
    return false;
  }
  // Only the bare file name is shown, not the folder it came from.
  row.setStoredName(store::bareFileName(path));
  say(application, texts.title, texts.uploaded);
  return true;
}

bool downloadFromSlot(app::Application& application, EvidenceSlotRow& row, const store::EvidenceSlot& slot,
                      const RowLocator& locate, const EvidenceTexts& texts, QString* writtenPath) {
  const QString stored = row.storedName();
  // An empty name means nothing is stored, so the database is not asked.
  if (stored.isEmpty()) {
    say(application, texts.title, texts.nothingStored);
    return false;
  }
  const QString written = reports::downloadIntoChosenFolder(
      application, stored,
      [&](store::Connection& connection, const QString& folder, const store::DownloadGuard& guard) {
        return store::downloadEvidence(connection, locate(connection), slot, folder, guard);
      },
      {texts.title, texts.downloaded, texts.downloadFailed});
  // An empty result means nothing was written, whether the user cancelled or the download failed.
  if (written.isEmpty()) return false;
  if (writtenPath) *writtenPath = written;
  return true;
}

bool clearSlot(app::Application& application, EvidenceSlotRow& row, const store::EvidenceSlot& slot,
               const RowLocator& locate, const EvidenceTexts& texts) {
  // A slot with no name returns silently, without a message or a database step.
  if (row.storedName().isEmpty()) return false;
  try {
    store::Connection& connection = mainConnection(application);
    SQLite::Transaction transaction(connection.db());
    store::clearEvidence(connection, locate(connection), slot);
    transaction.commit();
  } catch (const std::exception& e) {
    application.dialogs().error(app::databaseFailure(QStringLiteral("File tidak dapat dihapus dari data"), e), e);
    return false;
  }
  // The name is emptied only after the commit, which also hides the download icon.
  row.setStoredName(QString());
  say(application, texts.title, texts.cleared);
  return true;
}

}  // namespace editors
