#include "reports/workload_recap.h"

#include <SQLiteCpp/Transaction.h>

#include <stdexcept>

#include "store/xy_table.h"

namespace reports {
namespace {

const QString kNumberColumn = QStringLiteral("c2");

struct ColumnTitle {
  const char* column;
  const char* title;  // the number column takes the level's title
  int width;
};

const ColumnTitle kTitles[] = {
    {"no", "No", 30},        {"c2", nullptr, 150}, {"w", "Nama Dosen", 250}, {"fakultas", "Fakultas", 200},
    {"pt", "Perguruan Tinggi", 200}, {"a1", "PD", 50}, {"a2", "PL", 50},     {"a3", "PG", 50},
    {"a4", "PK", 50},        {"a5", "Status", 80}, {"b1", "Kesimpulan", 100}};

QStringList columns(std::initializer_list<const char*> names) {
  QStringList list;
  for (const char* n : names) list << QLatin1String(n);
  return list;
}

const QStringList kAreas = columns({"a1", "a2", "a3", "a4", "a5", "b1"});

RecapList list(QStringList selected, const char* unitColumn, const char* orderBy, const char* templateName,
               bool storesUnit) {
  return {std::move(selected), QLatin1String(unitColumn), QLatin1String(orderBy), QLatin1String(templateName),
          storesUnit};
}

struct LevelLists {
  store::LevelId level;
  WorkloadLists lists;
};

const LevelLists kLists[] = {
    {store::LevelId::Coordinator,
     {list(columns({"no", "c2", "w", "fakultas"}) + kAreas, "pt", "fakultas", "1.Fr3", true),
      list(columns({"no", "c2", "w", "fakultas", "pt"}) + kAreas, "", "pt desc, fakultas desc", "11.Fr3", false),
      true}},
    {store::LevelId::University,
     {list(columns({"no", "c2", "w"}) + kAreas, "fakultas", "w", "1.Fr3", true),
      list(columns({"no", "c2", "w", "fakultas"}) + kAreas, "", "fakultas", "11.Fr3", true),
      true}},
    {store::LevelId::Faculty, {list(columns({"no", "c2", "w"}) + kAreas, "", "w", "1.Fr3", true), {}, false}},
};

}  // namespace

const WorkloadLists& workloadLists(store::LevelId level) {
  for (const LevelLists& l : kLists)
    if (l.level == level) return l.lists;
  throw std::invalid_argument("unknown level");
}

GridTitles workloadTitles(const RecapList& list, const store::Level& level) {
  GridTitles grid;
  for (const QString& column : list.columns)
    for (const ColumnTitle& t : kTitles)
      if (column == QLatin1String(t.column)) {
        grid.titles << (t.title ? QString::fromLatin1(t.title) : level.lecturerNumberTitle);
        grid.widths << t.width;
      }
  return grid;
}

RecapSearch searchWorkloadRecap(store::Connection& connection, const store::Level& level, const WorkloadFilter& filter) {
  RecapSearch search;
  search.list = workloadLists(level.id).listFor(filter.unit);
  search.grid = workloadTitles(search.list, level);

  std::vector<std::pair<QString, QString>> parameters;
  if (search.list.storesUnit) parameters.emplace_back(QStringLiteral("d"), filter.unit);
  parameters.emplace_back(QStringLiteral("e"), filter.year);
  parameters.emplace_back(QStringLiteral("f"), filter.semester);

  SQLite::Transaction transaction(connection.db());
  storePrintParameters(connection, level, parameters);
  search.rows = selectRecap(connection, search.list, xy::type::kConclusion,
                            {{QStringLiteral("tahun"), filter.year}, {QStringLiteral("semester"), filter.semester}},
                            filter.unit);
  transaction.commit();
  return search;
}

QStringList readWorkloadYears(store::Connection& connection) {
  return readDistinct(connection, QStringLiteral("tahun"), xy::type::kConclusion);
}

}  // namespace reports
