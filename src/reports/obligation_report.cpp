/*
 * Turns a row chosen in the special-obligation search into everything its detail view shows.
 * obligationChoice takes the key, the position and the conclusion from fixed positions of the
 * search list's row. loadObligationDetail then checks that the first year can be counted. After
 * that it reads the lecturer's earliest identity record, the faculty, the year grid of exactly
 * that period and lecturer, and the approval sheet's stored name.
 */
#include "reports/obligation_report.h"

#include "reports/individual_report.h"
#include "reports/stored_file.h"
#include "store/query.h"
#include "store/xy_table.h"

namespace reports {
namespace {

// These are positions in obligationSearchList's column order, counting from `no` at 0: c1 is at 3
// and b is at 8.
constexpr int kPositionColumn = 3;
constexpr int kConclusionColumn = 8;

// A row shorter than the list gives empty text rather than reading past its end.
QString at(const store::Row& row, int position) {
  return size_t(position) < row.size() ? row[size_t(position)].toString() : QString();
}

}  // namespace

const RecordSearchList& obligationSearchList() {
  // `id` and `b` have width 1, so the row carries the key and the full conclusion out of sight.
  // The numbers 7, 4 and 5 are the positions of id, tahun and semester.
  static const RecordSearchList list{xy::type::kObligationConclusion,
                                     {{"no", "No", 30},
                                      {"c2", nullptr, 150},
                                      {"w", "Nama Dosen", 250},
                                      {"c1", "Jabatan", 150},
                                      {"tahun", "Periode Awal", 150},
                                      {"semester", "Periode Akhir", 150},
                                      {"b1", "Kesimpulan", 100},
                                      {"id", "", 1},
                                      {"b", "", 1}},
                                     7,
                                     4,
                                     5};
  return list;
}

ObligationChoice obligationChoice(const store::Row& row) {
  const RecordSearchList& list = obligationSearchList();
  return {{at(row, list.idPosition), at(row, list.yearPosition), at(row, list.semesterPosition)},
          at(row, kPositionColumn),
          at(row, kConclusionColumn)};
}

StartYearError::StartYearError(const QString& startYear)
    : store::IndonesianError(QStringLiteral("Periode Awal \"%1\" bukan angka tahun").arg(startYear)) {}

QString ObligationDetail::numberLine() const {
  // With no identity row, the line is empty instead of a lone "/".
  if (identity.isEmpty()) return {};
  return identity.text(0, QStringLiteral("c")) + QLatin1Char('/') + identity.text(0, QStringLiteral("ag"));
}

QString ObligationDetail::fullName() const { return identity.text(0, QStringLiteral("aj")); }

GridTitles yearGridTitles(const YearTitles& years) {
  const QString year = QStringLiteral("Tahun | ");
  // Example: first year "2015" titles the columns "Tahun | 2015", "Tahun | 2016" and "Tahun |
  // 2017"; width 1 hides the sheet name column aj.
  return {{year + years.first, year + years.second, year + years.third, QStringLiteral("Kesimpulan"),
           QStringLiteral("aj")},
          {140, 140, 140, 98, 1}};
}

ObligationDetail loadObligationDetail(store::Connection& connection, const store::Level& level,
                                      const ObligationChoice& choice, const QString& searchFaculty) {
  ObligationDetail detail;
  detail.choice = choice;
  detail.yearTitles = yearTitles(choice.key.year);
  if (!detail.yearTitles.counted()) throw StartYearError(choice.key.year);

  const RecordKey& key = choice.key;
  // `order by rowid limit 1` takes the earliest-stored identity record when a lecturer has
  // several.
  store::Query identity(connection, QStringLiteral("select c, ag, aj from xy where a = %1 and id = :id order by rowid limit 1")
                                        .arg(typeLiteral(xy::type::kLecturerIdentity)));
  detail.identity = Dataset::fromQuery(identity.bindText(QStringLiteral("id"), key.id).open());
  detail.faculty = detailFaculty(connection, level, key, searchFaculty);

  // All three key parts are matched with `=`, and `distinct` drops repeated identical rows.
  store::Query years(connection, QStringLiteral("select distinct a1, a2, a3, b1, aj from xy where a = %1 and tahun = :tahun "
                                                "and semester = :semester and id = :id")
                                     .arg(typeLiteral(xy::type::kObligationConclusion)));
  years.bindText(QStringLiteral("tahun"), key.year)
      .bindText(QStringLiteral("semester"), key.semester)
      .bindText(QStringLiteral("id"), key.id);
  detail.years = Dataset::fromQuery(years.open());
  detail.sheetName = readStoredFileName(connection, obligationApprovalSheet(), key);
  return detail;
}

}  // namespace reports
