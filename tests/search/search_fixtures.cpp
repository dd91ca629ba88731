/*
 * Fills office databases for the search tests in two ways. addGeneratedOffice runs the generator
 * with small fixed options and merges each generated submission file into the database. The add
 * functions write hand-built records whose values come from identityField, conclusionField and
 * obligationField. Because those three functions are the single source of the stored values, a
 * test can recompute any value a view shows by calling them, and changing one changes what those
 * tests expect.
 */
#include "search_fixtures.h"

#include <SQLiteCpp/Database.h>

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "compile/merge.h"
#include "recap_fixtures.h"
#include "store/xy_table.h"

namespace searchfx {

using fixtures::text;

std::vector<generator::Lecturer> addGeneratedOffice(fixtures::OfficeDatabase& db, store::LevelId level,
                                                    const QString& scratch, int professorEvery) {
  generator::Options o;
  o.level = level;
  o.folder = QDir(scratch).filePath(QStringLiteral("kiriman"));
  o.files = 2;
  o.lecturers = 3;
  o.faculties = 2;
  o.semesters = 2;
  o.activitiesPerType = 2;
  o.evidencePerActivity = 1;
  o.evidenceSize = 3000;
  // A fixed seed makes the generated files, and so the returned lecturers, the same on every run.
  o.seed = 11;
  o.professorEvery = professorEvery;
  const std::vector<generator::GeneratedFile> files = generator::generate(o);
  std::vector<generator::Lecturer> lecturers;
  recapfx::Office office;
  {
    // The block closes this connection once the merges are done, before addOffice writes through
    // the fixture.
    SQLite::Database main(QFile::encodeName(db.path()).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_URI);
    for (const generator::GeneratedFile& file : files) {
      const compile::MergeOutcome outcome =
          compile::appendSubmissionFile(main, file.path, QDir(scratch).filePath(QStringLiteral("ds.dat")), office.faculty);
      // The first failing merge aborts with its error text; files merged before it stay in the
      // database.
      if (!outcome) throw std::runtime_error(outcome.error.toStdString());
      lecturers.insert(lecturers.end(), file.lecturers.begin(), file.lecturers.end());
    }
  }
  recapfx::addOffice(db, store::level(level).identityType, office);
  return lecturers;
}

// Every column not named here falls back to "column-id", e.g. "ag" for id "101" gives "ag-101", so
// two lecturers never share a value.
QString identityField(const Lecturer& l, const QString& column) {
  if (column == QLatin1String("c")) return l.id;
  // The stored name gets ", M.T." appended, so "Budi" is stored and shown as "Budi, M.T.".
  if (column == QLatin1String("aj")) return l.name + QStringLiteral(", M.T.");
  if (column == QLatin1String("pt")) return l.institution;
  if (column == QLatin1String("fakultas")) return l.faculty;
  if (column == QLatin1String("u")) return QStringLiteral("DOSEN BIASA");
  return column + QLatin1Char('-') + l.id;
}

QString conclusionField(const Lecturer& l, const QString& column) {
  // Only the overall verdict column b holds a fixed value; every other column gives e.g. "c-102"
  // for column c of lecturer 102.
  if (column == QLatin1String("b")) return xy::domain::kOverallMet;
  return column + QLatin1Char('-') + l.id;
}

void addLecturerIdentity(fixtures::OfficeDatabase& db, const Lecturer& l) {
  fixtures::Fields identity{{"a", text(xy::type::kLecturerIdentity)}, {"id", text(l.id)}};
  for (const char* c : {"c", "ag", "aj", "u", "y", "x", "pt", "fakultas", "g", "jurusan", "no", "i", "k", "j", "l",
                        "o", "r", "v", "w"})
    identity.emplace_back(QLatin1String(c), text(identityField(l, QLatin1String(c))));
  db.add(identity);
}

QString obligationField(const Professor& p, const Period& period, const QString& column) {
  // Includes the period's first year so each period differs, e.g. column c1 of lecturer 101 in a
  // period starting 2015 gives "c1-101-2015".
  return column + QLatin1Char('-') + p.lecturer.id + QLatin1Char('-') + period.start;
}

void addProfessor(fixtures::OfficeDatabase& db, const Professor& p) {
  const Lecturer& l = p.lecturer;
  if (l.identity) addLecturerIdentity(db, l);
  for (const Period& period : p.periods) {
    fixtures::Fields row{{"a", text(xy::type::kObligationConclusion)}, {"id", text(l.id)},
                         {"tahun", text(period.start)},                {"semester", text(period.last)},
                         {"w", text(l.name)},                          {"c2", text(l.id)},
                         {"pt", text(l.institution)},                  {"fakultas", text(l.faculty)},
                         {"no", text(QString())}};
    for (const char* c : {"c1", "a1", "a2", "a3", "b1", "b"})
      row.emplace_back(QLatin1String(c), text(obligationField(p, period, QLatin1String(c))));
    // A null sheet name leaves column aj out entirely, while an empty but non-null name still
    // writes an empty aj.
    if (!period.sheetName.isNull()) row.emplace_back("aj", text(period.sheetName));
    row.emplace_back("ak", period.sheet);
    // Each copy is an identical row, standing for the duplicates that repeated compilation leaves
    // behind.
    for (int i = 0; i < period.copies; ++i) db.add(row);
  }
}

void addLecturer(fixtures::OfficeDatabase& db, const Lecturer& l) {
  if (l.identity) addLecturerIdentity(db, l);
  fixtures::Fields conclusion{{"a", text(xy::type::kConclusion)}, {"id", text(l.id)},
                              {"tahun", text(l.year)},            {"semester", text(l.semester)},
                              {"w", text(l.name)},                {"c2", text(l.id)},
                              {"pt", text(l.institution)},        {"fakultas", text(l.faculty)},
                              {"no", text(QString())}};
  for (const char* c : {"z", "j", "c", "aa", "k", "d", "r", "l", "e", "s", "m", "f", "u", "o", "g", "v", "p", "i", "b",
                        "a1", "a2", "a3", "a4", "a5", "b1"})
    conclusion.emplace_back(QLatin1String(c), text(conclusionField(l, QLatin1String(c))));
  // As for periods, only a null sheet name omits column ae; an empty one is stored.
  if (!l.sheetName.isNull()) conclusion.emplace_back("ae", text(l.sheetName));
  conclusion.emplace_back("af", l.sheet);
  db.add(conclusion);
  // Numbers each lecturer's activity rows from 1 in list order. The same counter seeds the
  // evidence bytes, so each row's blob differs.
  int no = 0;
  for (const Activity& a : l.activities)
    db.add({{"a", text(a.type)},
            {"no", text(QString::number(++no))},
            {"b", text(a.description)},
            {"d", text("SK " + a.description)},
            {"e", text(a.credits)},
            {"f", text("1 Semester")},
            {"g", text("Laporan " + a.description)},
            {"h", text(a.credits)},
            {"i", text("Selesai")},
            {"id", text(l.id)},
            {"tahun", text(l.year)},
            {"semester", text(l.semester)},
            {"ae", text("bukti.pdf")},
            {"af", store::Value::blob(fixtures::randomBytes(4096, no))}});
}

}  // namespace searchfx
