#pragma once
// The Indonesian sentences that lead the message of a step that failed with the system's own
// error (platform::Dialogs::error): what failed and what the user can do about it.

#include <QString>

namespace app {

// A step on the working database: `failed` says what did not happen ("Data tidak dapat
// disimpan").
inline QString databaseFailure(const QString& failed) {
  return failed + QStringLiteral(": database kerja tidak dapat dibaca atau ditulis. Periksa ruang kosong disk "
                                 "dan hak tulis folder kerja, lalu coba lagi.");
}

// A print from a report template of the working folder.
inline QString printFailure() {
  return QStringLiteral("Laporan tidak dapat dicetak. Periksa ruang kosong disk folder kerja; bila template laporan "
                        "rusak, jalankan program lagi agar template ditulis ulang.");
}

}  // namespace app
