#pragma once
// Performance rows of one lecturer: up to ten activities ("1" to "10") of one performance record
// type, academic year and semester. The row editor loads, saves and deletes them here.
//
// A row is always named with its lecturer (`id`): a compiled database holds the rows of many
// lecturers under the same type, number, year and semester, and no statement may reach theirs.
// Loading never reads the evidence files: it selects the names of the slots, not their bytes.

#include <QString>
#include <array>
#include <optional>
#include <stdexcept>

#include "store/evidence_slot.h"
#include "store/indonesian_error.h"

namespace store {

class Connection;

constexpr int kPerformanceRowCount = 10;
constexpr int kPerformanceSlotCount = 5;

// The five evidence file slots of a performance row, in the editor's order: two of the
// assignment, three of the performance.
const std::array<EvidenceSlot, kPerformanceSlotCount>& performanceSlots();

// Which rows the editor works on: the record type and the login context's period and lecturer.
struct PerformancePeriod {
  QString recordType;
  QString year;
  QString semester;
  QString lecturerId;
};

class PerformanceError : public IndonesianError {
 public:
  explicit PerformanceError(const QString& reason) : IndonesianError(reason) {}
};

// Why rows cannot be edited for `period` (not one of the four performance types, no academic
// year or no semester), or empty when they can.
QString performancePeriodProblem(const PerformancePeriod& period);

// The columns of one row that the editor shows and "Simpan" writes.
struct PerformanceFields {
  QString activity;            // b
  QString category;            // c
  QString assignment;          // d
  QString assignedCredits;     // e
  QString period;              // f
  QString evidence;            // g
  QString performanceCredits;  // j
  QString recommendation;      // i
};

// A stored row as the editor shows it: its fields, the credited credits `h` and the stored
// names of its five slots.
struct PerformanceRow {
  QString number;  // no
  PerformanceFields fields;
  QString creditedCredits;  // h
  std::array<QString, kPerformanceSlotCount> evidenceNames;
};

// Credited credits `h` and performance credits `j` after the recommendation is applied: "Selesai",
// "Lanjutkan" and "Lainnya" credit `j`; "Gagal" credits "0" and sets `j` to "0"; "Beban Lebih"
// credits "0"; any other text (compared exactly) keeps `held`, what the row holds.
struct Credits {
  QString credited;
  QString performance;
};
Credits applyRecommendation(const QString& recommendation, const QString& performanceCredits, const QString& held);

// True when `credits` is digits with at most one decimal point (empty included).
bool isCreditsText(const QString& credits);

// Stored credits as the credits edits show them: a decimal comma ("2,5", which compilation reads
// as 2.5) becomes the point the edits take; any other text stays as it is.
QString creditsShown(const QString& stored);

// The rows 1 to 10 of `period`; an entry is empty where no row of that number is stored. Where
// several rows share a number, the first in table order counts. Throws on a database error.
std::array<std::optional<PerformanceRow>, kPerformanceRowCount> loadPerformanceRows(Connection& connection,
                                                                                    const PerformancePeriod& period);
std::optional<PerformanceRow> loadPerformanceRow(Connection& connection, const PerformancePeriod& period, int number);

// The rowid of row `number` (the first in table order), or 0 when it is not stored.
qint64 findPerformanceRow(Connection& connection, const PerformancePeriod& period, int number);
// Adds row `number` holding only its key (`no`, `a`, `id`, `tahun`, `semester`); returns its rowid.
qint64 insertPerformanceRow(Connection& connection, const PerformancePeriod& period, int number);

struct SaveOutcome {
  bool inserted = false;
  Credits written;  // the `h` and `j` now stored
};

// Writes row `number` in one transaction: updates the stored row (every copy of it of this
// lecturer), or adds it when none is stored. `h` and `j` follow applyRecommendation() from the
// recommendation being saved; where it credits what the row holds, `h` stays as stored (empty for
// a new row). Credits given as creditsShown() shows the stored ones keep their stored text. The
// evidence slots are never written here. Throws, changing nothing, on a wrong period or a
// database error.
SaveOutcome savePerformanceRow(Connection& connection, const PerformancePeriod& period, int number,
                               const PerformanceFields& fields);

// Deletes row `number` of this lecturer (every copy of it) in one transaction; returns how many
// rows went. Throws, changing nothing, on a wrong period or a database error.
int deletePerformanceRow(Connection& connection, const PerformancePeriod& period, int number);

}  // namespace store
