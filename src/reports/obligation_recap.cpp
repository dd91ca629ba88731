/*
 * Builds the special-obligation recap on the shared recap helpers. It reads the offered periods,
 * turns a period box text back into a period, derives the titles of the period's first three
 * years, and keeps, per level, the columns, unit column, order and print template of each list.
 * searchObligationRecap joins these pieces: the year titles go both into the stored print
 * parameters and into the grid titles, and the period becomes the `tahun` and `semester`
 * conditions of the select.
 */
#include "reports/obligation_recap.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>

#include "store/query.h"

#include "store/xy_table.h"

namespace reports {
namespace {

// Position, the three years' values and the short conclusion.
const QStringList kValues = columnList({"c1", "a1", "a2", "a3", "b1"});
// The university also shows what its faculties stored there, titled by column name.
const QStringList kFacultyParameters = columnList({"i", "j", "k", "l"});

RecapList list(QStringList selected, const char* unitColumn, const char* orderBy, const char* templateName) {
  return {std::move(selected), QLatin1String(unitColumn), QLatin1String(orderBy), QLatin1String(templateName), true};
}

struct LevelLists {
  store::LevelId level;
  RecapLists lists;
};

// The coordinator and university levels have a per-unit list, narrowed by `pt` or `fakultas`, and
// an all-units list with no unit column. The faculty level has only one list, also without a unit
// column, so it lists every record of the period.
const LevelLists kLists[] = {
    {store::LevelId::Coordinator,
     {list(columnList({"no", "c2", "w", "fakultas"}) + kValues, "pt", "fakultas", "2.Fr3"),
      list(columnList({"no", "c2", "w", "fakultas", "pt"}) + kValues, "", "pt desc, fakultas desc", "22.Fr3"), true}},
    {store::LevelId::University,
     {list(columnList({"no", "c2", "w"}) + kValues + kFacultyParameters, "fakultas", "w", "2.Fr3"),
      list(columnList({"no", "c2", "w", "fakultas"}) + kValues + kFacultyParameters, "", "fakultas", "22.Fr3"), true}},
    {store::LevelId::Faculty, {list(columnList({"no", "c2", "w"}) + kValues, "", "w", "2.Fr3"), {}, false}},
};

}  // namespace

std::vector<ObligationPeriod> readObligationPeriods(store::Connection& connection) {
  std::vector<ObligationPeriod> periods;
  store::Query q(connection, QStringLiteral("select distinct tahun, semester from xy where a = %1 order by tahun, semester")
                                 .arg(typeLiteral(xy::type::kObligationConclusion)));
  q.forEach([&periods](const store::Row& row) {
    // lastYearNull keeps periods whose `semester` is NULL apart from those that hold text there.
    periods.push_back({row[0].toString(), row[1].toString(), row[1].isNull()});
    return true;
  });
  return periods;
}

ObligationPeriod periodNamed(const QString& text, const std::vector<ObligationPeriod>& offered) {
  for (const ObligationPeriod& p : offered)
    if (p.text() == text) return p;
  // Text that no offered period shows is split at its first hyphen, so "2015-2019" gives 2015 and
  // 2019. Text without a hyphen becomes the first year with an empty last year. lastYearNull stays
  // false in both cases.
  const int hyphen = text.indexOf(QLatin1Char('-'));
  if (hyphen < 0) return {text, QString()};
  return {text.left(hyphen), text.mid(hyphen + 1)};
}

YearTitles yearTitles(const QString& startYear) {
  // Beyond 2^53 a floating-point number no longer counts by ones.
  constexpr double kCountable = 9007199254740992.0;
  bool number = false;
  const double t = startYear.toDouble(&number);
  // Keeping |t| + 2 below 2^53 makes t + 1 and t + 2 distinct exact values. Past that bound, or
  // for text such as "abc", the later titles stay empty.
  if (!number || !std::isfinite(t) || std::fabs(t) + 2 >= kCountable) return {startYear, QString(), QString()};
  // "2016.0" gives "2017" and "2018", and "2016.5" gives "2017.5" and "2018.5".
  auto shortest = [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); };
  return {startYear, shortest(t + 1), shortest(t + 2)};
}

// A period's records: its first year, and its last year unless the records have none.
static std::vector<std::pair<QString, QString>> periodFilter(const ObligationPeriod& period) {
  std::vector<std::pair<QString, QString>> filter{{QStringLiteral("tahun"), period.startYear}};
  // A NULL last year adds no condition here, because `semester = ` never matches NULL;
  // searchObligationRecap passes `semester` as a null column instead.
  if (!period.lastYearNull) filter.emplace_back(QStringLiteral("semester"), period.lastYear);
  return filter;
}

const RecapLists& obligationLists(store::LevelId level) {
  for (const LevelLists& l : kLists)
    if (l.level == level) return l.lists;
  throw std::invalid_argument("unknown level");
}

GridTitles obligationTitles(const RecapList& list, const store::Level& level, const YearTitles& years) {
  return gridTitles(list, {{QStringLiteral("no"), QStringLiteral("No"), 30},
                           {QStringLiteral("c2"), level.lecturerNumberTitle, 150},
                           {QStringLiteral("w"), QStringLiteral("Nama Dosen"), 250},
                           {QStringLiteral("fakultas"), QStringLiteral("Fakultas"), 200},
                           {QStringLiteral("pt"), QStringLiteral("Perguruan Tinggi"), 200},
                           {QStringLiteral("c1"), QStringLiteral("Jabatan"), 150},
                           {QStringLiteral("a1"), years.first, 50},
                           {QStringLiteral("a2"), years.second, 50},
                           {QStringLiteral("a3"), years.third, 50},
                           {QStringLiteral("b1"), QStringLiteral("Kesimpulan"), 100}});
}

RecapSearch searchObligationRecap(store::Connection& connection, const store::Level& level,
                                  const ObligationFilter& filter) {
  const RecapList& list = obligationLists(level.id).listFor(filter.unit);
  const YearTitles years = yearTitles(filter.period.startYear);
  // Example: period "2015-2019" stores the unit in d, "2015-2019" in e and l, and "2015", "2016"
  // and "2017" in i, j and k.
  return searchRecap(connection, level,
                     {{QStringLiteral("d"), filter.unit},
                      {QStringLiteral("e"), filter.periodText},
                      {QStringLiteral("i"), years.first},
                      {QStringLiteral("j"), years.second},
                      {QStringLiteral("k"), years.third},
                      {QStringLiteral("l"), filter.periodText}},
                     list, xy::type::kObligationConclusion,
                     periodFilter(filter.period), filter.unit, obligationTitles(list, level, years),
                     filter.period.lastYearNull ? QStringList{QStringLiteral("semester")} : QStringList());
}

}  // namespace reports
