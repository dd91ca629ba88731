#pragma once
// The special-obligation report of one professor without widgets: the list of the
// special-obligation search, and everything the special-obligation conclusion view shows of one
// record (the lecturer's identity, the period, the values of the period's first three years, the
// overall conclusion and the approval sheet's name).

#include <QString>
#include <stdexcept>

#include "reports/obligation_recap.h"
#include "reports/record_search.h"
#include "store/indonesian_error.h"

namespace reports {

// The list of the special-obligation search: special-obligation conclusion records, keyed by
// `id`, `tahun` (the period's first year) and `semester` (its last year) at positions 7, 4 and 5.
const RecordSearchList& obligationSearchList();

// What the view takes from the one row chosen in the search list: the key, the lecturer's
// functional position and the overall conclusion text. All three come from the same row, so
// that the view never shows parts of two records.
struct ObligationChoice {
  RecordKey key;
  QString position;    // c1
  QString conclusion;  // b
};
ObligationChoice obligationChoice(const store::Row& row);

// The period's first year is not a number, so the later years of the grid cannot be counted.
class StartYearError : public store::IndonesianError {
 public:
  explicit StartYearError(const QString& startYear);
};

struct ObligationDetail {
  ObligationChoice choice;
  // The lecturer's first identity record (c, ag, aj); no row when the lecturer has none.
  Dataset identity;
  QString faculty;  // the lecturer's faculty, where the level shows it
  // The year grid: the values of the years T, T+1, T+2, the short conclusion and the approval
  // sheet's name, each distinct combination once.
  Dataset years;
  YearTitles yearTitles;
  QString sheetName;  // the approval sheet's stored name; empty when none was uploaded

  // The identity block of the view.
  QString numberLine() const;  // NIDN "/" certificate number
  QString fullName() const;
  QString periodStart() const { return choice.key.year; }
  QString periodEnd() const { return choice.key.semester; }
};

// Titles and widths of the year grid: "Tahun" over each of the three years, then the short
// conclusion; the approval sheet's name is kept out of sight.
GridTitles yearGridTitles(const YearTitles& years);

// Loads what the view shows of `choice`. `searchFaculty` is the faculty box text of the search,
// which the university level shows as the faculty. Throws StartYearError, before reading
// anything, when the period's first year is not a number.
ObligationDetail loadObligationDetail(store::Connection& connection, const store::Level& level,
                                      const ObligationChoice& choice, const QString& searchFaculty);

}  // namespace reports
