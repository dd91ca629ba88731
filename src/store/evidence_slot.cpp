/*
 * Moves evidence files between disk and the name and bytes columns of table xy. uploadEvidence
 * checks the file, sizes the bytes column with zeroblob inside a savepoint and streams the file in
 * through an incremental blob handle. downloadEvidence reads the stored name, reduces it to a
 * plain file name, consults a DownloadGuard and then streams the blob out through a QSaveFile.
 * Every column name passes checkedColumn before it is spliced into SQL. Failures come out as
 * EvidenceError, or as EvidenceTooLarge when a size limit is hit.
 */
#include "store/evidence_slot.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <memory>
#include <vector>

#include "store/connection.h"
#include "store/query.h"
#include "store/text_codec.h"
#include "store/xy_table.h"

namespace store {
namespace {

// This is the number of bytes moved per blob read or write (1 MiB), so the buffer stays small
// whatever the file size.
constexpr qint64 kPiece = 1 << 20;

// Closes an incremental blob handle when its owner leaves scope, including when a read or write
// throws halfway.
struct BlobCloser {
  void operator()(sqlite3_blob* blob) const { sqlite3_blob_close(blob); }
};
using BlobHandle = std::unique_ptr<sqlite3_blob, BlobCloser>;

// Column names come from the editors' own tables, never from input.
QString checkedColumn(const QString& column) {
  // xy::columnIndex is negative for a name that is not a column of xy, and such a name is refused
  // before it reaches SQL text, where it cannot be bound.
  if (xy::columnIndex(column) < 0) throw EvidenceError(QStringLiteral("kolom %1 tidak ada").arg(column));
  return column;
}

QString lastError(Connection& connection) { return QString::fromUtf8(sqlite3_errmsg(connection.db().getHandle())); }

BlobHandle openBlob(Connection& connection, const QString& column, qint64 rowid, bool forWriting) {
  sqlite3* db = connection.db().getHandle();
  sqlite3_blob* blob = nullptr;
  const QByteArray name = checkedColumn(column).toLatin1();
  if (sqlite3_blob_open(db, "main", "xy", name.constData(), rowid, forWriting ? 1 : 0, &blob) != SQLITE_OK) {
    // The message is taken before the handle is closed, so the reason reported is the open's own.
    const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_blob_close(blob);
    throw EvidenceError(reason);
  }
  return BlobHandle(blob);
}

// A savepoint that rolls back unless released: nests inside a transaction of the caller.
class Savepoint {
 public:
  // SAVEPOINT works inside a caller's open transaction or alone, where it starts one; the
  // destructor undoes only what was done after it.
  explicit Savepoint(Connection& connection) : db_(connection.db()) { db_.exec("SAVEPOINT evidence_slot"); }
  ~Savepoint() {
    if (released_) return;
    try {
      // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE follows. Errors
      // are swallowed because the destructor may run while an exception is already leaving.
      db_.exec("ROLLBACK TO evidence_slot");
      db_.exec("RELEASE evidence_slot");
    } catch (...) {
    }
  }
  // If RELEASE throws, released_ stays false and the destructor still rolls back.
  void release() {
    db_.exec("RELEASE evidence_slot");
    released_ = true;
  }

 private:
  SQLite::Database& db_;
  bool released_ = false;
};

// zeroblob has already sized the column to exactly `size` bytes, and sqlite3_blob_write cannot
// grow a value, so the file is copied in piece by piece at increasing offsets.
void writeFileIntoBlob(Connection& connection, QFile& file, qint64 size, const QString& column, qint64 rowid) {
  const BlobHandle blob = openBlob(connection, column, rowid, true);
  std::vector<char> piece(size_t(std::min(size, kPiece)));
  for (qint64 offset = 0; offset < size;) {
    const qint64 n = std::min(size - offset, kPiece);
    // A short read, for example from a file that shrank after its size was taken, aborts the
    // upload, and the savepoint drops the half-filled value.
    if (file.read(piece.data(), n) != n)
      throw EvidenceError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
    // The offset fits an int because the size was checked against SQLITE_LIMIT_LENGTH, which
    // cannot exceed 2147483647.
    if (sqlite3_blob_write(blob.get(), piece.data(), int(n), int(offset)) != SQLITE_OK)
      throw EvidenceError(lastError(connection));
    offset += n;
  }
}

// Only the part before the first dot is compared, after trimming, so "nul.txt" and "COM1 .log"
// both count as device names.
bool isWindowsDeviceName(const QString& name) {
  static const QRegularExpression device(QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9]|conin\\$|conout\\$)$"),
                                         QRegularExpression::CaseInsensitiveOption);
  const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed();
  return device.match(base).hasMatch();
}

// The path as the file system knows it: the canonical path where the file exists, otherwise
// the canonical folder with the name.
QString resolvedPath(const QString& path) {
  // canonicalFilePath is empty for a path that does not exist. When even the folder is missing,
  // the absolute path is only cleaned of "." and ".." parts.
  const QFileInfo info(path);
  if (info.exists()) return info.canonicalFilePath();
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + QLatin1Char('/') + info.fileName();
}

// Paths compare without regard to letter case.
bool samePath(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A file name as Windows creates it: trailing dots and blanks fall away.
QString createdName(QString name) {
  while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) name.chop(1);
  return name;
}

// Each pattern is a wildcard matched against the whole name without regard to case, and its
// regular expression is built anew on every call.
bool matchesAnyPattern(const QString& name, const QStringList& patterns) {
  for (const QString& pattern : patterns) {
    const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern),
                                      QRegularExpression::CaseInsensitiveOption);
    if (wildcard.match(name).hasMatch()) return true;
  }
  return false;
}

// Refuses, before anything is written, a file larger than one value of the database may be.
void refuseLargerThanTheDatabaseHolds(Connection& connection, qint64 size, const QString& filePath) {
  // Passing -1 reads the connection's current length limit without changing it.
  const qint64 limit = sqlite3_limit(connection.db().getHandle(), SQLITE_LIMIT_LENGTH, -1);
  if (size > limit)
    throw EvidenceTooLarge(
        QStringLiteral("file %1 (%2 byte) melebihi batas database (%3 byte)").arg(filePath).arg(size).arg(limit));
}

// The length of the stored bytes of `slot` of the row `rowid`; 0 for NULL, empty or no row.
qint64 storedLength(Connection& connection, qint64 rowid, const EvidenceSlot& slot) {
  // length() counts a blob's bytes, so the stored file is measured without being read.
  Query q(connection,
          QStringLiteral("select length(%1) from xy where rowid = :rowid").arg(checkedColumn(slot.bytesColumn)));
  return q.bind(QStringLiteral("rowid"), Value::integer(rowid)).openFirst().first(0).toString().toLongLong();
}

}  // namespace

// Splits on both slash and backslash, so a Windows path gives its last part on any system; a path
// that ends in a separator gives an empty name.
QString bareFileName(const QString& path) {
  static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
  return path.split(separators).constLast();
}

void uploadEvidence(Connection& connection, qint64 rowid, const EvidenceSlot& slot, const QString& filePath) {
  const QString name = bareFileName(filePath);
  // A name that text::fitsCp1252 rejects is refused before the file is opened.
  if (!text::fitsCp1252(name))
    throw EvidenceError(QStringLiteral("nama file %1 tidak dapat disimpan").arg(name));
  // Only a regular file is opened: opening a named pipe would wait for a writer for good.
  if (!QFileInfo(filePath).isFile()) throw EvidenceError(QStringLiteral("%1 bukan file biasa").arg(filePath));
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly))
    throw EvidenceError(QStringLiteral("%1: %2").arg(filePath, file.errorString()));
  const qint64 size = file.size();
  // An empty file is refused, since downloadEvidence treats a stored value of length 0 as having
  // no contents.
  if (size <= 0) throw EvidenceError(QStringLiteral("file %1 kosong").arg(filePath));
  // The size check runs before the savepoint, so a file that is too large changes nothing.
  refuseLargerThanTheDatabaseHolds(connection, size, filePath);

  // The update and the copy share one savepoint, so a failure midway rolls back the name and the
  // zeroed column together.
  Savepoint savepoint(connection);
  try {
    // zeroblob reserves the full size in one statement, and the blob handle then fills it, so the
    // whole file never sits in memory.
    Query update(connection, QStringLiteral("update xy set %1 = :name, %2 = zeroblob(:size) where rowid = :rowid")
                                 .arg(checkedColumn(slot.nameColumn), checkedColumn(slot.bytesColumn)));
    update.bindText(QStringLiteral("name"), name)
        .bind(QStringLiteral("size"), Value::integer(size))
        .bind(QStringLiteral("rowid"), Value::integer(rowid));
    // A count other than 1 means no row has this rowid.
    if (update.exec() != 1) throw EvidenceError(QStringLiteral("baris %1 tidak ada").arg(rowid));
    writeFileIntoBlob(connection, file, size, slot.bytesColumn, rowid);
    savepoint.release();
  } catch (const EvidenceError&) {
    throw;
  } catch (const SQLite::Exception& e) {
    // The file fits one value, but the row with it does not.
    if ((e.getErrorCode() & 0xff) == SQLITE_TOOBIG) throw EvidenceTooLarge(QString::fromUtf8(e.what()));
    throw EvidenceError(QString::fromUtf8(e.what()));
  } catch (const std::exception& e) {
    throw EvidenceError(QString::fromUtf8(e.what()));
  }
}

// Writes empty text into both columns in a single update, which either happens whole or not at
// all, so no savepoint is needed.
void clearEvidence(Connection& connection, qint64 rowid, const EvidenceSlot& slot) {
  int changed = 0;
  try {
    Query clear(connection, QStringLiteral("update xy set %1 = '', %2 = '' where rowid = :rowid")
                                .arg(checkedColumn(slot.nameColumn), checkedColumn(slot.bytesColumn)));
    changed = clear.bind(QStringLiteral("rowid"), Value::integer(rowid)).exec();
  } catch (const EvidenceError&) {
    throw;
  } catch (const std::exception& e) {
    throw EvidenceError(QString::fromUtf8(e.what()));
  }
  // A rowid that matches no row changes nothing and is reported as a missing row.
  if (changed != 1) throw EvidenceError(QStringLiteral("baris %1 tidak ada").arg(rowid));
}

// Returns the name column exactly as stored; downloadEvidence cleans it before use.
QString evidenceName(Connection& connection, qint64 rowid, const EvidenceSlot& slot) {
  Query q(connection,
          QStringLiteral("select %1 from xy where rowid = :rowid").arg(checkedColumn(slot.nameColumn)));
  return q.bind(QStringLiteral("rowid"), Value::integer(rowid)).openFirst().first(0).toString();
}

// A path is forbidden when it resolves to a protected file, to a protected folder or anything
// under one, or to a file in the program's folder whose name matches programFiles.
bool DownloadGuard::forbids(const QString& path) const {
  const QString target = resolvedPath(path);
  for (const QString& file : protectedFiles)
    if (!file.isEmpty() && samePath(target, resolvedPath(file))) return true;
  for (const QString& folder : protectedFolders) {
    if (folder.isEmpty()) continue;
    const QString root = resolvedPath(folder);
    // Adding "/" to the root keeps a folder such as /data/office from also covering /data/office2.
    if (samePath(target, root) || target.startsWith(root + QLatin1Char('/'), Qt::CaseInsensitive)) return true;
  }
  if (programFolder.isEmpty()) return false;
  const QFileInfo targetInfo(target);
  // The name goes through createdName first, so "x.db. " is matched as "x.db", the file Windows
  // would actually write.
  return samePath(targetInfo.path(), resolvedPath(programFolder)) &&
         matchesAnyPattern(createdName(targetInfo.fileName()), programFiles);
}

bool DownloadGuard::agreesToWrite(const QString& path) const {
  // Having no callback counts as consent, and so does a path where nothing exists yet; only
  // replacing an existing file is asked about.
  return !mayReplace || !QFileInfo::exists(path) || mayReplace(path);
}

// Keeps only the part after the last slash, backslash or colon and drops control characters. For
// example, "C:\docs\a.pdf" gives "a.pdf".
QString downloadFileName(const QString& stored) {
  static const QRegularExpression separators(QStringLiteral("[/\\\\:]"));
  QString last = stored.split(separators).constLast();
  last.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
  // An empty name, "." or "..", or a device name such as "NUL.pdf" gives an empty result, which
  // the caller reports as unusable.
  if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..") || isWindowsDeviceName(last))
    return {};
  return last;
}

QString downloadEvidence(Connection& connection, qint64 rowid, const EvidenceSlot& slot, const QString& folder,
                         const DownloadGuard& guard) {
  const QString stored = evidenceName(connection, rowid, slot);
  const QString name = downloadFileName(stored);
  if (name.isEmpty()) throw EvidenceError(QStringLiteral("nama file \"%1\" tidak dapat dipakai").arg(stored));
  // The cleaned name holds no separator, so the path stays directly inside the chosen folder.
  const QString path = QDir(folder).filePath(name);
  if (guard.forbids(path)) throw EvidenceError(QStringLiteral("%1 adalah file kantor sendiri").arg(path));
  if (QFileInfo(path).isDir()) throw EvidenceError(QStringLiteral("%1 adalah folder").arg(path));
  // All the checks come before the user is asked, so no prompt appears for a slot whose contents
  // are missing.
  if (storedLength(connection, rowid, slot) <= 0) throw EvidenceError(QStringLiteral("tidak ada isi file %1").arg(stored));
  // Asked only now, about the file that is really replaced, and before the stored bytes are read.
  if (!guard.agreesToWrite(path)) return {};

  // The byte count is taken again from the read handle, because this is the value that is streamed
  // out.
  const BlobHandle blob = openBlob(connection, slot.bytesColumn, rowid, false);
  const qint64 size = sqlite3_blob_bytes(blob.get());
  if (size <= 0) throw EvidenceError(QStringLiteral("tidak ada isi file %1").arg(stored));

  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
  // partway leaves any existing file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) throw EvidenceError(QStringLiteral("%1: %2").arg(path, file.errorString()));
  std::vector<char> piece(size_t(std::min(size, kPiece)));
  for (qint64 offset = 0; offset < size;) {
    const qint64 n = std::min(size - offset, kPiece);
    if (sqlite3_blob_read(blob.get(), piece.data(), int(n), int(offset)) != SQLITE_OK)
      throw EvidenceError(lastError(connection));
    if (file.write(piece.data(), n) != n) throw EvidenceError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    offset += n;
  }
  if (!file.commit()) throw EvidenceError(QStringLiteral("%1: %2").arg(path, file.errorString()));
  // An empty return means the user declined to replace the file; a path means the file was
  // written.
  return path;
}

}  // namespace store
