#pragma once
// The special-obligation recap: the special-obligation conclusion records of one obligation
// period, for one unit of the level below or for all of them, with the values of the period's
// first three years, listed and printed per level. A record keeps the period's first year in
// `tahun` and its last year in `semester`.

#include <vector>

#include "reports/recap.h"

namespace reports {

struct ObligationPeriod {
  QString startYear;  // tahun
  QString lastYear;   // semester
  bool lastYearNull = false;  // a record without last year (NULL, not the empty text)
  // As the period box shows it, e.g. "2015-2019".
  QString text() const { return startYear + QLatin1Char('-') + lastYear; }
  bool operator==(const ObligationPeriod& o) const {
    return startYear == o.startYear && lastYear == o.lastYear && lastYearNull == o.lastYearNull;
  }
};

// Every period of the special-obligation conclusion records, by first year, then last year. A
// record without last year offers its own period, which lists such records only.
std::vector<ObligationPeriod> readObligationPeriods(store::Connection& connection);

// The period a period box text names: the offered period shown with that text, else the text
// read as the first year, a hyphen and the last year.
ObligationPeriod periodNamed(const QString& text, const std::vector<ObligationPeriod>& offered);

// The titles of the years T, T+1 and T+2 of a period whose first year is `startYear`: T as it is
// stored, the later two counted from T read as a number ("2016" and "2016.0" alike) and written
// as the shortest decimal; those two stay empty when T is not a number, or one too large to count
// by ones.
struct YearTitles {
  QString first;
  QString second;
  QString third;
  // Whether T was a number, so that the later years could be counted.
  bool counted() const { return !second.isEmpty(); }
};
YearTitles yearTitles(const QString& startYear);

struct ObligationFilter {
  QString periodText;  // the period box text, stored as the period the templates print
  ObligationPeriod period;
  QString unit;  // a unit, "Tampilkan Semua", or at faculty level the first department
};

const RecapLists& obligationLists(store::LevelId level);

// Grid titles and widths of a list's columns; the values of the three years take the years.
GridTitles obligationTitles(const RecapList& list, const store::Level& level, const YearTitles& years);

// Stores the unit, the period and its year titles as the print parameters of the office identity
// record and lists the records of the period, in one transaction: a failed search leaves the
// parameters as they were.
RecapSearch searchObligationRecap(store::Connection& connection, const store::Level& level,
                                  const ObligationFilter& filter);

}  // namespace reports
