/*
 * Chooses, per level, the column lists, ordering and print template of the workload recap, and
 * runs its search over conclusion records. kLists pairs each level with two RecapList entries and
 * a flag, and workloadLists finds that entry. searchWorkloadRecap takes the list that listFor
 * picks for the filter's unit, builds the print parameters from the filter and hands everything to
 * searchRecap, with grid titles from workloadTitles.
 */
#include "reports/workload_recap.h"

#include <stdexcept>

#include "store/xy_table.h"

namespace reports {
namespace {

// The six area columns close every list, after the columns that identify the lecturer.
const QStringList kAreas = columnList({"a1", "a2", "a3", "a4", "a5", "b1"});

RecapList list(QStringList selected, const char* unitColumn, const char* orderBy, const char* templateName,
               bool storesUnit) {
  return {std::move(selected), QLatin1String(unitColumn), QLatin1String(orderBy), QLatin1String(templateName),
          storesUnit};
}

struct LevelLists {
  store::LevelId level;
  RecapLists lists;
};

// Each level gives a list with a unit column, then one with an empty unit column, then a flag. The
// faculty level has only the first list, a default-built second one and false. The coordinator's
// second list is the only one that does not store the unit.
const LevelLists kLists[] = {
    {store::LevelId::Coordinator,
     {list(columnList({"no", "c2", "w", "fakultas"}) + kAreas, "pt", "fakultas", "1.Fr3", true),
      list(columnList({"no", "c2", "w", "fakultas", "pt"}) + kAreas, "", "pt desc, fakultas desc", "11.Fr3", false),
      true}},
    {store::LevelId::University,
     {list(columnList({"no", "c2", "w"}) + kAreas, "fakultas", "w", "1.Fr3", true),
      list(columnList({"no", "c2", "w", "fakultas"}) + kAreas, "", "fakultas", "11.Fr3", true),
      true}},
    {store::LevelId::Faculty, {list(columnList({"no", "c2", "w"}) + kAreas, "", "w", "1.Fr3", true), {}, false}},
};

}  // namespace

const RecapLists& workloadLists(store::LevelId level) {
  for (const LevelLists& l : kLists)
    if (l.level == level) return l.lists;
  // A level with no entry in kLists is reported as std::invalid_argument.
  throw std::invalid_argument("unknown level");
}

GridTitles workloadTitles(const RecapList& list, const store::Level& level) {
  return gridTitles(list, {{QStringLiteral("no"), QStringLiteral("No"), 30},
                           {QStringLiteral("c2"), level.lecturerNumberTitle, 150},
                           {QStringLiteral("w"), QStringLiteral("Nama Dosen"), 250},
                           {QStringLiteral("fakultas"), QStringLiteral("Fakultas"), 200},
                           {QStringLiteral("pt"), QStringLiteral("Perguruan Tinggi"), 200},
                           {QStringLiteral("a1"), QStringLiteral("PD"), 50},
                           {QStringLiteral("a2"), QStringLiteral("PL"), 50},
                           {QStringLiteral("a3"), QStringLiteral("PG"), 50},
                           {QStringLiteral("a4"), QStringLiteral("PK"), 50},
                           {QStringLiteral("a5"), QStringLiteral("Status"), 80},
                           {QStringLiteral("b1"), QStringLiteral("Kesimpulan"), 100}});
}

RecapSearch searchWorkloadRecap(store::Connection& connection, const store::Level& level, const WorkloadFilter& filter) {
  const RecapList& list = workloadLists(level.id).listFor(filter.unit);
  std::vector<std::pair<QString, QString>> parameters;
  // Parameter d is added only when the chosen list stores a unit. For example, the coordinator's
  // second list sends only e and f.
  if (list.storesUnit) parameters.emplace_back(QStringLiteral("d"), filter.unit);
  parameters.emplace_back(QStringLiteral("e"), filter.year);
  parameters.emplace_back(QStringLiteral("f"), filter.semester);
  // The tahun and semester pairs select the conclusion records; they are separate from the print
  // parameters built above.
  return searchRecap(connection, level, parameters, list, xy::type::kConclusion,
                     {{QStringLiteral("tahun"), filter.year}, {QStringLiteral("semester"), filter.semester}},
                     filter.unit, workloadTitles(list, level));
}

QStringList readWorkloadYears(store::Connection& connection) {
  return readDistinct(connection, QStringLiteral("tahun"), xy::type::kConclusion);
}

}  // namespace reports
