#pragma once
// Downloading a file stored in an evidence file slot of one record: the bytes go from the
// database to the chosen folder in pieces, never whole in memory, through QSaveFile, so that a
// failed download leaves no partial file and an existing file of that name as it was. The file
// is always written under its stored name, reduced to its last component so that a stored name
// can never lead out of the folder.

#include <QString>
#include <stdexcept>

#include "reports/record_search.h"
#include "store/connection.h"
#include "store/evidence_slot.h"

namespace reports {

// An evidence file slot of a record type: the column with the file's bare name and the column
// with its bytes.
struct FileSlot {
  QString recordType;
  QString nameColumn;
  QString bytesColumn;
};

// The approval sheet of a lecturer conclusion record.
const FileSlot& conclusionApprovalSheet();
// The approval sheet of a special-obligation conclusion record.
const FileSlot& obligationApprovalSheet();

// The stored name in `slot` of the first record of `key` whose name column is not NULL; empty
// when there is none (a sheet never uploaded).
QString readStoredFileName(store::Connection& connection, const FileSlot& slot, const RecordKey& key);

class DownloadError : public std::runtime_error {
 public:
  explicit DownloadError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

// The name a stored file name is written under (store::downloadFileName).
QString storedFileName(const QString& stored);

// Writes the bytes of `slot` of the first record of `key` whose name column holds `storedName`
// into `folder`, under storedFileName(storedName), replacing a file of that name when the guard
// agrees. Returns the path written, empty when the guard's question kept an existing file. Throws DownloadError when the name cannot name a file, when no record holds
// bytes under that name (none, NULL or empty), when the guard forbids the path, or when the file
// cannot be written; nothing is written then.
QString downloadStoredFile(store::Connection& connection, const FileSlot& slot, const RecordKey& key,
                           const QString& storedName, const QString& folder, const store::DownloadGuard& guard = {});

}  // namespace reports
