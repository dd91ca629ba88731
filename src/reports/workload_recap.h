#pragma once
// The workload recap: the lecturer conclusion records of one academic year and semester, for
// one unit of the level below or for all of them, listed and printed per level.

#include "reports/recap.h"

namespace reports {

struct WorkloadFilter {
  QString year;
  QString semester;
  QString unit;  // a unit, "Tampilkan Semua", or at faculty level the first department
};

const RecapLists& workloadLists(store::LevelId level);

// Grid titles and widths of a list's columns.
GridTitles workloadTitles(const RecapList& list, const store::Level& level);

// Stores the filter as the print parameters of the office identity record and lists the
// matching records, in one transaction: a failed search leaves the parameters as they were.
RecapSearch searchWorkloadRecap(store::Connection& connection, const store::Level& level, const WorkloadFilter& filter);

// The academic years the year box offers.
QStringList readWorkloadYears(store::Connection& connection);

}  // namespace reports
