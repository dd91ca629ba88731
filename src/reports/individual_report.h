#pragma once
// The individual report of one lecturer without widgets: the list of the individual report
// search, and everything the conclusion detail view shows and prints of one conclusion record
// (the lecturer's identity, the six verdict rows, the overall verdict, the approval sheet's
// name and the four lists of performance rows).

#include <QString>
#include <array>

#include "reports/record_search.h"

namespace reports {

// The list of the individual report search: lecturer conclusion records, keyed by `id`, `tahun`
// and `semester` at positions 9, 10 and 11.
const RecordSearchList& conclusionSearchList();

// The lecturer's faculty as the detail views show it at `level`: the faculty of the lecturer's
// first identity record, the search's faculty box text, or nothing where the level has no line.
QString detailFaculty(store::Connection& connection, const store::Level& level, const RecordKey& key,
                      const QString& searchFaculty);

// Where the level has an institution box, "Detail Data" keeps the institution last looked at in
// the `fakultas` of every office identity record of the level; elsewhere it writes nothing.
void storeLookedAtInstitution(store::Connection& connection, const store::Level& level, const QString& institution);

// One row of the verdict table: its area, the columns of the conclusion record it shows and
// the requirement the view shows before a record is loaded.
struct VerdictRow {
  const char* area;
  const char* requirementColumn;
  const char* performanceColumn;
  const char* verdictColumn;
  const char* designRequirement;
};
const std::array<VerdictRow, 6>& verdictRows();

struct VerdictCells {
  QString requirement;
  QString performance;
  QString verdict;
};

// The lists of performance rows of the detail print, in the order of its sections.
constexpr int kActivitySections = 4;

struct ConclusionDetail {
  RecordKey key;
  // The lecturer identity record of the key (the one with the smallest full name), with the
  // columns the detail print reads; no row when the lecturer has none.
  Dataset identity;
  QString faculty;  // the lecturer's faculty, where the level shows it
  std::array<VerdictCells, 6> verdicts;
  QString overallVerdict;
  QString sheetName;  // the approval sheet's stored name; empty when none was uploaded
  std::array<Dataset, kActivitySections> activities;

  // The identity block of the view.
  QString numberLine() const;     // NIDN "/" certificate number
  QString fullName() const;
  QString status() const;
  QString academicYear() const;   // the record's own semester "-" academic year
};

// Loads the conclusion record of `key` with everything the view shows. `searchFaculty` is the
// faculty box text of the search, which the university level shows as the faculty.
ConclusionDetail loadConclusionDetail(store::Connection& connection, const store::Level& level, const RecordKey& key,
                                      const QString& searchFaculty);

}  // namespace reports
