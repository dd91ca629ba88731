#pragma once
// Evidence file slots: a text column with the bare name of a document and a byte column with
// the whole document, on one row of xy. Every editor uploads, downloads and clears its slots
// through these functions; the detail views download approval sheets through them too.
//
// Files are streamed in pieces between the disk and the database, never whole in memory:
// an upload writes into a zero-filled value of the file's size (`sqlite3_blob_write`), a
// download reads the value piece by piece into a QSaveFile, so that a failed download leaves
// no partial file and an existing file of that name as it was.

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace store {

class Connection;

struct EvidenceSlot {
  QString nameColumn;
  QString bytesColumn;
};

class EvidenceError : public std::runtime_error {
 public:
  explicit EvidenceError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

// A file larger than the database can hold in one value.
class EvidenceTooLarge : public EvidenceError {
 public:
  using EvidenceError::EvidenceError;
};

// The name a picked file is stored under: its name without the folder.
QString bareFileName(const QString& path);

// Streams the file at `filePath` into `slot` of the row `rowid` and stores its bare name,
// all or nothing (a savepoint, so it nests in the caller's transaction). Throws EvidenceError,
// changing nothing, when the row does not exist, the path is not a regular file (a folder, a
// named pipe, a device: refused before it is opened, as opening a pipe waits for a writer), the
// file is empty or cannot be read, or its name holds a character that the database's
// Windows-1252 text cannot hold; EvidenceTooLarge when the file, or the row with it, is larger
// than the connection's limit of one value.
void uploadEvidence(Connection& connection, qint64 rowid, const EvidenceSlot& slot, const QString& filePath);

// Writes the empty text into both columns of `slot` of the row `rowid`. Throws EvidenceError
// when there is no such row.
void clearEvidence(Connection& connection, qint64 rowid, const EvidenceSlot& slot);

// The stored name of `slot` of the row `rowid`; empty for NULL, the empty text or no row.
QString evidenceName(Connection& connection, qint64 rowid, const EvidenceSlot& slot);

// What a download may replace. It never replaces the files in `protectedFiles`, anything inside
// `protectedFolders`, nor a file in `programFolder` whose name matches one of `programFiles`
// (wildcard patterns, any letter case). An existing file it may replace is replaced only when
// `mayReplace`, asked with its path, agrees; without `mayReplace` it is replaced unasked.
struct DownloadGuard {
  QStringList protectedFiles;
  QStringList protectedFolders;
  QString programFolder;
  QStringList programFiles;
  std::function<bool(const QString& path)> mayReplace;

  bool forbids(const QString& path) const;
  // False when `path` exists and `mayReplace` does not agree to replace it.
  bool agreesToWrite(const QString& path) const;
};

// The file name a stored name is written under: its last component whatever separators it
// holds ("/", "\" and the ":" of a drive), without NUL and control characters. Empty when
// nothing that can name a file remains ("", ".", "..") or the name is a device name of Windows
// ("con", "nul", "aux", "prn", "com1" .. "com9", "lpt1" .. "lpt9", with or without extension).
QString downloadFileName(const QString& stored);

// Writes the bytes of `slot` of the row `rowid` into `folder` under downloadFileName() of the
// stored name, replacing a file of that name when the guard agrees. Returns the path written, or
// the empty text when the guard's question kept an existing file. Throws EvidenceError, writing
// nothing, when the name cannot name a file, the path is one the guard forbids, the slot holds
// no bytes (NULL or empty), or the file cannot be written.
QString downloadEvidence(Connection& connection, qint64 rowid, const EvidenceSlot& slot, const QString& folder,
                         const DownloadGuard& guard);

}  // namespace store
