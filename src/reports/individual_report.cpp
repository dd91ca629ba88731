/*
 * Reads one record key's conclusion, identity and activity rows from the xy table into a
 * ConclusionDetail, and holds the helpers that build those queries. Rows are selected by a type
 * literal in column a together with the tahun, semester and id parameters, which ofRecord names
 * and bindKey binds, so the two are always used as a pair. loadConclusionDetail fills the detail
 * step by step, and the ConclusionDetail accessors then format pieces of its identity row and key.
 * The static verdict table and the conclusion search list are also kept here.
 */
#include "reports/individual_report.h"

#include "reports/stored_file.h"
#include "store/query.h"
#include "store/xy_table.h"

namespace reports {
namespace {

// The identity columns the view and the detail print read.
const char* const kIdentityColumns = "c,ag,aj,u,y,x,pt,g,jurusan,no,i,k,j,l,o,r,v,w";
// The columns of a performance row the detail print lists.
const char* const kActivityColumns = "b,d,e,f,g,h,i";

// readVerdicts queries three columns per row in this order, so each row's position here fixes
// where its values sit in the result.
const std::array<VerdictRow, 6> kVerdictRows = {{
    {"Pendidikan", "z", "j", "c", "Tidak boleh kosong"},
    {"Penelitian", "aa", "k", "d", "Tidak boleh kosong"},
    {"Pengabdian", "r", "l", "e", "Tidak boleh kosong"},
    {"Pendidikan + Penelitian", "s", "m", "f", "Minimal 9 SKS"},
    {"Pengabdian + Penunjang", "u", "o", "g", "Minimal 3 SKS"},
    {"Total Kinerja", "v", "p", "i", "Min.12 SKS & Mak. 19 SKS"},
}};

// The statements of one lecturer's rows of one year and semester share their filter.
QString ofRecord(const QString& recordType) {
  // The type literal is written into the SQL, while the other three are named parameters; each
  // query built with this must go through bindKey before it is opened.
  return QStringLiteral("a = %1 and tahun = :tahun and semester = :semester and id = :id").arg(typeLiteral(recordType));
}

// Returns the same query, so binding can be chained straight into open or openFirst.
store::Query& bindKey(store::Query& q, const RecordKey& key) {
  return q.bindText(QStringLiteral("tahun"), key.year)
      .bindText(QStringLiteral("semester"), key.semester)
      .bindText(QStringLiteral("id"), key.id);
}

// This filters by id only, not year or semester, and takes the earliest stored row.
QString lecturerFaculty(store::Connection& connection, const RecordKey& key) {
  store::Query q(connection, QStringLiteral("select fakultas from xy where a = %1 and id = :id order by rowid limit 1")
                                 .arg(typeLiteral(xy::type::kLecturerIdentity)));
  return q.bindText(QStringLiteral("id"), key.id).openFirst().first(0).toString();
}

void readVerdicts(store::Connection& connection, ConclusionDetail& detail) {
  QStringList columns;
  for (const VerdictRow& v : kVerdictRows)
    columns << QLatin1String(v.requirementColumn) << QLatin1String(v.performanceColumn) << QLatin1String(v.verdictColumn);
  // b is appended after the 18 verdict columns, at index 18, and is read back by name below.
  columns << QStringLiteral("b");
  store::Query q(connection, QStringLiteral("select %1 from xy where %2 order by rowid limit 1")
                                 .arg(columns.join(QLatin1Char(',')), ofRecord(xy::type::kConclusion)));
  bindKey(q, detail.key).openFirst();
  // Row i reads the columns at 3i, 3i+1 and 3i+2: the second row takes 3, 4 and 5, and the last
  // takes 15, 16 and 17.
  for (size_t i = 0; i < kVerdictRows.size(); ++i)
    detail.verdicts[i] = {q.first(int(3 * i)).toString(), q.first(int(3 * i + 1)).toString(),
                          q.first(int(3 * i + 2)).toString()};
  detail.overallVerdict = q.first(QStringLiteral("b")).toString();
}

// Duplicate rows collapse through distinct, and rows come ordered by column b.
Dataset readActivities(store::Connection& connection, const QString& recordType, const RecordKey& key) {
  store::Query q(connection, QStringLiteral("select distinct %1 from xy where %2 order by b")
                                 .arg(QLatin1String(kActivityColumns), ofRecord(recordType)));
  return Dataset::fromQuery(bindKey(q, key).open());
}

}  // namespace

QString detailFaculty(store::Connection& connection, const store::Level& level, const RecordKey& key,
                      const QString& searchFaculty) {
  // Each level picks where the detail's faculty line comes from; None, and any value not listed,
  // gives an empty string.
  switch (level.detailFacultyLine) {
    case store::DetailFacultyLine::LecturerIdentity:
      return lecturerFaculty(connection, key);
    case store::DetailFacultyLine::SearchFacultyBox:
      return searchFaculty;
    case store::DetailFacultyLine::None:
      break;
  }
  return {};
}

const RecordSearchList& conclusionSearchList() {
  // 9, 10 and 11 are the zero-based positions of the id, tahun and semester columns in the list
  // above.
  static const RecordSearchList list{xy::type::kConclusion,
                                     {{"no", "No", 30},
                                      {"c2", nullptr, 150},
                                      {"w", "Nama Dosen", 250},
                                      {"a1", "PD", 50},
                                      {"a2", "PL", 50},
                                      {"a3", "PG", 50},
                                      {"a4", "PK", 50},
                                      {"a5", "Status", 80},
                                      {"b1", "Kesimpulan", 100},
                                      {"id", "", 1},
                                      {"tahun", "", 1},
                                      {"semester", "", 1}},
                                     9,
                                     10,
                                     11};
  return list;
}

// This does nothing unless the level filters by institution. Otherwise it overwrites fakultas on
// every row of the level's identity type, not on one record.
void storeLookedAtInstitution(store::Connection& connection, const store::Level& level, const QString& institution) {
  if (!level.searchFilters.institution) return;
  store::Query q(connection, QStringLiteral("update xy set fakultas = :fakultas where a = :type"));
  q.bindText(QStringLiteral("fakultas"), institution).bindText(QStringLiteral("type"), level.identityType).exec();
}

const std::array<VerdictRow, 6>& verdictRows() { return kVerdictRows; }

// The identity's c and ag columns of its first row, joined by "/"; empty when no identity row was
// read.
QString ConclusionDetail::numberLine() const {
  if (identity.isEmpty()) return {};
  return identity.text(0, QStringLiteral("c")) + QLatin1Char('/') + identity.text(0, QStringLiteral("ag"));
}

QString ConclusionDetail::fullName() const { return identity.text(0, QStringLiteral("aj")); }
QString ConclusionDetail::status() const { return identity.text(0, QStringLiteral("u")); }

// Semester first, then a hyphen, then the year; empty for an empty key.
QString ConclusionDetail::academicYear() const {
  if (key.isEmpty()) return {};
  return key.semester + QLatin1Char('-') + key.year;
}

// The steps are independent reads, except that readVerdicts needs detail.key, which is set first.
ConclusionDetail loadConclusionDetail(store::Connection& connection, const store::Level& level, const RecordKey& key,
                                      const QString& searchFaculty) {
  ConclusionDetail detail;
  detail.key = key;
  // The identity is matched by id alone, and among its distinct rows the one first by aj is kept.
  store::Query identity(connection, QStringLiteral("select distinct %1 from xy where a = %2 and id = :id order by aj limit 1")
                                        .arg(QLatin1String(kIdentityColumns), typeLiteral(xy::type::kLecturerIdentity)));
  detail.identity = Dataset::fromQuery(identity.bindText(QStringLiteral("id"), key.id).open());
  detail.faculty = detailFaculty(connection, level, key, searchFaculty);
  readVerdicts(connection, detail);
  detail.sheetName = readStoredFileName(connection, conclusionApprovalSheet(), key);
  const QStringList types = xy::type::performanceTypes();
  // Section s reads performance type s, so performanceTypes() must hold at least kActivitySections
  // entries.
  for (int s = 0; s < kActivitySections; ++s) detail.activities[size_t(s)] = readActivities(connection, types[s], key);
  return detail;
}

}  // namespace reports
