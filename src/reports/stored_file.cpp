#include "reports/stored_file.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <memory>
#include <vector>

#include "store/query.h"
#include "store/xy_table.h"

namespace reports {
namespace {

constexpr int kPiece = 1 << 20;

struct BlobCloser {
  void operator()(sqlite3_blob* blob) const { sqlite3_blob_close(blob); }
};
using BlobHandle = std::unique_ptr<sqlite3_blob, BlobCloser>;

// The row that holds the file, when its byte column holds text or bytes.
qint64 storingRow(store::Connection& connection, const FileSlot& slot, const RecordKey& key, const QString& storedName) {
  const QString bytes = columnName(slot.bytesColumn);
  store::Query q(connection, QStringLiteral("select rowid, typeof(%1) from xy where a = %2 and tahun = :tahun "
                                            "and semester = :semester and id = :id and %3 = :name order by rowid limit 1")
                                 .arg(bytes, typeLiteral(slot.recordType), columnName(slot.nameColumn)));
  q.bindText(QStringLiteral("tahun"), key.year)
      .bindText(QStringLiteral("semester"), key.semester)
      .bindText(QStringLiteral("id"), key.id)
      .bindText(QStringLiteral("name"), storedName)
      .openFirst();
  const QString type = q.first(1).toString();
  if (q.isEmpty() || (type != QLatin1String("blob") && type != QLatin1String("text")))
    throw DownloadError(QStringLiteral("tidak ada isi file %1").arg(storedName));
  bool ok = false;
  const qint64 rowid = q.first(0).toString().toLongLong(&ok);
  if (!ok) throw DownloadError(QStringLiteral("baris file %1 tidak terbaca").arg(storedName));
  return rowid;
}

BlobHandle openBytes(store::Connection& connection, const FileSlot& slot, qint64 rowid) {
  sqlite3* db = connection.db().getHandle();
  sqlite3_blob* blob = nullptr;
  const QByteArray column = columnName(slot.bytesColumn).toLatin1();
  if (sqlite3_blob_open(db, "main", "xy", column.constData(), rowid, 0, &blob) != SQLITE_OK) {
    const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_blob_close(blob);
    throw DownloadError(reason);
  }
  return BlobHandle(blob);
}

}  // namespace

const FileSlot& conclusionApprovalSheet() {
  static const FileSlot slot{xy::type::kConclusion, QStringLiteral("ae"), QStringLiteral("af")};
  return slot;
}

const FileSlot& obligationApprovalSheet() {
  static const FileSlot slot{xy::type::kObligationConclusion, QStringLiteral("aj"), QStringLiteral("ak")};
  return slot;
}

QString readStoredFileName(store::Connection& connection, const FileSlot& slot, const RecordKey& key) {
  const QString name = columnName(slot.nameColumn);
  store::Query q(connection, QStringLiteral("select %1 from xy where a = %2 and tahun = :tahun and semester = :semester "
                                            "and id = :id and %1 is not null order by rowid limit 1")
                                 .arg(name, typeLiteral(slot.recordType)));
  return q.bindText(QStringLiteral("tahun"), key.year)
      .bindText(QStringLiteral("semester"), key.semester)
      .bindText(QStringLiteral("id"), key.id)
      .openFirst()
      .first(0)
      .toString();
}

QString storedFileName(const QString& stored) {
  static const QRegularExpression separators(QStringLiteral("[/\\\\:]"));
  const QString last = stored.split(separators).constLast();
  if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..")) return {};
  return last;
}

QString downloadStoredFile(store::Connection& connection, const FileSlot& slot, const RecordKey& key,
                           const QString& storedName, const QString& folder) {
  const QString name = storedFileName(storedName);
  if (name.isEmpty()) throw DownloadError(QStringLiteral("nama file %1 tidak dapat dipakai").arg(storedName));
  const BlobHandle blob = openBytes(connection, slot, storingRow(connection, slot, key, storedName));
  const int size = sqlite3_blob_bytes(blob.get());
  if (size <= 0) throw DownloadError(QStringLiteral("tidak ada isi file %1").arg(storedName));

  const QString path = QDir(folder).filePath(name);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) throw DownloadError(QStringLiteral("%1: %2").arg(path, file.errorString()));
  std::vector<char> piece(size_t(std::min(size, kPiece)));
  for (int offset = 0; offset < size;) {
    const int n = std::min(size - offset, kPiece);
    if (sqlite3_blob_read(blob.get(), piece.data(), n, offset) != SQLITE_OK)
      throw DownloadError(QString::fromUtf8(sqlite3_errmsg(connection.db().getHandle())));
    if (file.write(piece.data(), n) != n) throw DownloadError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    offset += n;
  }
  if (!file.commit()) throw DownloadError(QStringLiteral("%1: %2").arg(path, file.errorString()));
  return path;
}

}  // namespace reports
