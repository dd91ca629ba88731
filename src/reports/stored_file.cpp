/*
 * Finds and downloads the file held in an evidence slot of one xy record. storingRow looks up the
 * rowid of the first record of a key whose name column equals the stored name. downloadStoredFile
 * passes that rowid, with the slot's name and bytes columns, to store::downloadEvidence and turns
 * its EvidenceError into DownloadError. readStoredFileName reads the name with the same key and
 * the same rowid order.
 */
#include "reports/stored_file.h"

#include "store/evidence_slot.h"
#include "store/query.h"
#include "store/xy_table.h"

namespace reports {
namespace {

// The row of `key` whose name column holds the file.
qint64 storingRow(store::Connection& connection, const FileSlot& slot, const RecordKey& key, const QString& storedName) {
  // The record type and column name are spliced into the text because they choose a column or a
  // literal, not a value; only year, semester, id and name are bound. Ordering by rowid with limit
  // 1 picks the earliest of duplicate records.
  store::Query q(connection, QStringLiteral("select rowid from xy where a = %1 and tahun = :tahun "
                                            "and semester = :semester and id = :id and %2 = :name order by rowid limit 1")
                                 .arg(typeLiteral(slot.recordType), columnName(slot.nameColumn)));
  q.bindText(QStringLiteral("tahun"), key.year)
      .bindText(QStringLiteral("semester"), key.semester)
      .bindText(QStringLiteral("id"), key.id)
      .bindText(QStringLiteral("name"), storedName)
      .openFirst();
  if (q.isEmpty()) throw DownloadError(QStringLiteral("tidak ada isi file %1").arg(storedName));
  bool ok = false;
  // The rowid is read through its text. A value that does not parse raises DownloadError rather
  // than returning 0.
  const qint64 rowid = q.first(0).toString().toLongLong(&ok);
  if (!ok) throw DownloadError(QStringLiteral("baris file %1 tidak terbaca").arg(storedName));
  return rowid;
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

QString storedFileName(const QString& stored) { return store::downloadFileName(stored); }

QString downloadStoredFile(store::Connection& connection, const FileSlot& slot, const RecordKey& key,
                           const QString& storedName, const QString& folder, const store::DownloadGuard& guard) {
  // A stored name that reduces to no file name is refused before any query runs.
  if (storedFileName(storedName).isEmpty())
    throw DownloadError(QStringLiteral("nama file %1 tidak dapat dipakai").arg(storedName));
  try {
    // A DownloadError thrown by storingRow passes through, because the catch only converts
    // EvidenceError.
    return store::downloadEvidence(connection, storingRow(connection, slot, key, storedName),
                                   {slot.nameColumn, slot.bytesColumn}, folder, guard);
  } catch (const store::EvidenceError& e) {
    throw DownloadError(QString::fromUtf8(e.what()));
  }
}

}  // namespace reports
