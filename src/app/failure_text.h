#pragma once
// The Indonesian sentences that lead the message of a step that failed with the system's own
// error (platform::Dialogs::error): what failed, why as far as the system said (SQLite's result
// code, the system's error number: store::causeOf), and what the user can do about it. A cause
// the system did not name is not guessed.

#include <QDir>
#include <QString>
#include <exception>

#include "store/failure_cause.h"
#include "store/working_archive.h"

namespace app {

// The working database, as the messages name it.
inline QString workingDatabasePlace() { return QStringLiteral("database kerja"); }

// The file `place` refused for what it holds; `found`, when given, says what was found in it.
inline QString unsuitableFileSentence(const QString& place, const QString& found = QString()) {
  const QString refused = QStringLiteral("File %1 rusak atau tidak sesuai untuk program ini").arg(place);
  return found.isEmpty() ? refused + QLatin1Char('.') : refused + QStringLiteral(": ") + found + QLatin1Char('.');
}

// A room of `bytes` as the user is told it, never understated: whole kilobytes below a megabyte,
// whole megabytes above.
inline QString roomText(qint64 bytes) {
  if (bytes < (1 << 20)) return QStringLiteral("%1 KB").arg((bytes + 1023) >> 10);
  return QStringLiteral("%1 MB").arg(store::wholeMegabytes(bytes));
}

// Why a step failed and what to do, for the cause `cause`: `place` names the file or folder
// concerned, `spaceNeeded` the bytes the step needs on its disk where known. Empty when the
// system named no cause.
inline QString causeSentence(store::FailureCause cause, const QString& place, qint64 spaceNeeded = 0) {
  switch (cause) {
    case store::FailureCause::NoRoom:
      return QStringLiteral("Ruang kosong pada disk yang memuat %1 tidak cukup").arg(place) +
             (spaceNeeded > 0 ? QStringLiteral(": diperlukan sekitar %1").arg(roomText(spaceNeeded)) : QString()) +
             QStringLiteral(". Kosongkan ruang pada disk itu, lalu coba lagi.");
    case store::FailureCause::NoAccess:
      return QStringLiteral("Program tidak berhak membaca atau menulis %1. Berikan hak baca dan tulis atas file dan "
                            "foldernya, lalu coba lagi.")
          .arg(place);
    case store::FailureCause::Unsuitable:
      return unsuitableFileSentence(place);
    case store::FailureCause::Missing:
      return QStringLiteral("File %1 tidak ditemukan.").arg(place);
    case store::FailureCause::Unknown:
      break;
  }
  return QString();
}

// What to do with `entry`, found at a name the program writes and not removable by it; `then`
// ends the sentence ("lalu coba lagi.").
inline QString stuckEntrySentence(const QString& entry, const QString& then) {
  return QStringLiteral("%1 menempati nama file sementara program ini dan tidak dapat dihapus oleh program. Hapus "
                        "atau pindahkan %1, atau berikan hak tulis atas foldernya, %2")
      .arg(QDir::toNativeSeparators(entry), then);
}

// `failed` ("Data tidak dapat disimpan") with the sentence of its cause.
inline QString failureLead(const QString& failed, store::FailureCause cause, const QString& place,
                           qint64 spaceNeeded = 0) {
  const QString why = causeSentence(cause, place, spaceNeeded);
  return why.isEmpty() ? failed + QLatin1Char('.') : failed + QStringLiteral(". ") + why;
}

// A file operation on `path` that failed as `result` says.
inline QString fileFailure(const QString& failed, const store::ArchiveResult& result, const QString& path) {
  return failureLead(failed, result.cause, QDir::toNativeSeparators(path), result.spaceNeeded);
}

// A step on the working database that failed with `e`: `failed` says what did not happen
// ("Data tidak dapat disimpan").
inline QString databaseFailure(const QString& failed, const std::exception& e) {
  return failureLead(failed, store::causeOf(e), workingDatabasePlace());
}

// A print from a report template of the working folder.
inline QString printFailure() {
  return QStringLiteral("Laporan tidak dapat dicetak. Periksa ruang kosong disk folder kerja; bila template laporan "
                        "rusak, jalankan program lagi agar template ditulis ulang.");
}

}  // namespace app
