#pragma once
// The lecturer identity record ("IDENTITAS DOSEN") as the identity form loads and saves it, the
// stamps a save puts on the lecturer's other rows, the photo, and the two assessor accounts.
//
// An office database holds many lecturers. The form works on the record it loaded (by rowid)
// and on the rows of the same lecturer, found by the NIDN the record carried in `id` when it was
// loaded; no statement here reaches another lecturer's rows.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "store/evidence_slot.h"

namespace store {

class Connection;

// The text columns the form edits, in the order of its boxes (`b1` .. `b6` and the slot names
// are apart).
const QStringList& lecturerIdentityColumns();
// The five evidence slots of the record, in the order of the form's rows: certification,
// S1, S2, S3 and identity card.
const std::array<EvidenceSlot, 5>& lecturerEvidenceSlots();
// The six status threshold columns `b1` .. `b6`.
const QStringList& thresholdColumns();

// Which lecturer identity record a save works on: the record loaded, and its lecturer.
struct LecturerKey {
  qint64 rowid = 0;  // 0: no record loaded
  QString nidn;      // `id` of the record as loaded; empty when it had none
  bool isValid() const { return rowid > 0; }
};

struct LoadedLecturer {
  LecturerKey key;
  QMap<QString, QString> fields;  // every column of lecturerIdentityColumns(), thresholdColumns(),
                                  // the name columns of lecturerEvidenceSlots() and `set1`
  QByteArray photo;               // `ak`, read only when `set1` is not empty
};

// The first lecturer identity record with a non-empty `jpt`, in table order; nothing when there
// is none. Evidence bytes are not read.
std::optional<LoadedLecturer> loadLecturerIdentity(Connection& connection);

enum class LecturerSaveMode {
  Save,    // "Simpan": every identity record of the lecturer; the assessor accounts are renamed
  Closing  // the window closed: only identity records with a non-empty `jpt`; accounts stay
};

struct LecturerIdentityEdit {
  QMap<QString, QString> fields;       // by column, lecturerIdentityColumns()
  std::array<QString, 6> thresholds;   // `b1` .. `b6`
  QString assessor1;                   // login names of the assessor accounts "1" and "2";
  QString assessor2;                   // an empty name leaves its account as it is
};

// The full name stored in `aj` and shown as the login context's name.
QString fullNameWithTitles(const QString& front, const QString& name, const QString& back);

// Saves the form into the loaded record and the other identity records of its lecturer, stamps
// the new NIDN (`id`) on every row of the lecturer and the full name (`aj`) on those of them with a
// non-empty `jpt` (not on record types whose `aj` is part of an evidence slot), and, for
// "Simpan", renames the lecturer's own assessor accounts (those carrying its NIDN; for a record
// without NIDN, those carrying none). One transaction. False, changing nothing, when the
// loaded record is no longer there. Throws on a failing statement (nothing changed).
bool saveLecturerIdentity(Connection& connection, const LecturerKey& key, const LecturerIdentityEdit& edit,
                          LecturerSaveMode mode);

// Stores the photo (JPEG bytes) and its file name in the identity records of the lecturer.
// Throws when no record took it or the name cannot be stored (nothing changed).
void storeLecturerPhoto(Connection& connection, const LecturerKey& key, const QByteArray& jpeg, const QString& name);

// The thresholds a status sets; nothing for a text that is not a status.
std::optional<std::array<QString, 6>> statusThresholds(const QString& status);

// Gives the lecturer's assessor account of `assessor` (1 or 2) the password `password`: the
// account carrying the NIDN of `key`, or, when that is empty, the accounts carrying none.
void resetAssessorPassword(Connection& connection, const LecturerKey& key, int assessor, const QString& password);

namespace lecturer {
QStringList statuses();       // "DOSEN BIASA", "PROFESOR", ... (the status box's items)
QStringList academicYears();  // "2012/2013" .. "2027/2028"
}  // namespace lecturer

}  // namespace store
