/*
 * Builds office databases for the recap tests out of xy records whose column "a" holds the record
 * type: office identity records, lecturer identity records, lecturer conclusions and
 * special-obligation conclusions. conclusion and obligation fill the fields a test varies and
 * leave the rest at the header defaults. addConclusion and addObligation map those fields onto
 * columns and add fixed values for the rest. addRecapData and addObligationData combine these into
 * the shared data sets. textTable builds a reports dataset directly, without a database.
 */
#include "recap_fixtures.h"

#include "store/xy_table.h"

namespace recapfx {

using fixtures::text;

// year and semester keep the struct defaults, 2016/2017 and Ganjil, and sheet stays empty.
Conclusion conclusion(const QString& id, const QString& name, const QString& institution, const QString& faculty,
                      const QString& a1) {
  Conclusion c;
  c.id = id;
  c.name = name;
  c.institution = institution;
  c.faculty = faculty;
  c.a1 = a1;
  return c;
}

void addConclusion(fixtures::OfficeDatabase& db, const Conclusion& c) {
  // Every conclusion gets the same fixed a2 to a5, b1 and b. c2 is derived from the id, so id "1"
  // stores "NIDN-1", and "no" holds empty text.
  fixtures::Fields row{{"a", text(xy::type::kConclusion)},
                       {"id", text(c.id)},
                       {"tahun", text(c.year)},
                       {"semester", text(c.semester)},
                       {"no", text(QString())},
                       {"c2", text(QStringLiteral("NIDN-") + c.id)},
                       {"w", text(c.name)},
                       {"pt", text(c.institution)},
                       {"fakultas", text(c.faculty)},
                       {"a1", text(c.a1)},
                       {"a2", text("4")},
                       {"a3", text("2")},
                       {"a4", text("3")},
                       {"a5", text("DS")},
                       {"b1", text("M")},
                       {"b", text(xy::domain::kOverallMet)}};
  // The sheet's file name and bytes are added only when the sheet has bytes, so a conclusion
  // without one has no ae or af in its row.
  if (!c.sheet.isEmpty()) {
    row.emplace_back("ae", text("lembar.pdf"));
    row.emplace_back("af", store::Value::blob(c.sheet));
  }
  db.add(row);
}

void addLecturerIdentity(fixtures::OfficeDatabase& db, const QString& id, const QString& institution,
                         const QString& department) {
  // The id doubles as column c, and aj is derived from it: id "2" gives "Dosen 2".
  db.add({{"a", text(xy::type::kLecturerIdentity)},
          {"id", text(id)},
          {"c", text(id)},
          {"pt", text(institution)},
          {"jurusan", text(department)},
          {"rektor", text("Lecturer's Own Rector")},
          {"aj", text("Dosen " + id)}});
}

void addOffice(fixtures::OfficeDatabase& db, const QString& identityType, const Office& office) {
  // The captions a1 to a5, the place u and the date line b are the same for every office. d starts
  // as "EARLIER UNIT", the value tests expect office records of other levels to keep.
  db.add({{"a", text(identityType)},
          {"user", text(office.user)},
          {"passdb", text("RAHASIA")},
          {"jpt", text("UNIVERSITAS")},
          {"pt", text(office.name)},
          {"rektor", text(office.head)},
          {"v", text(office.headNumber)},
          {"fakultas", text(office.faculty)},
          {"dekan", text(office.dean)},
          {"w", text(office.deanNumber)},
          {"a1", text("Rektor")},
          {"a2", text("Dekan")},
          {"a3", text("FAKULTAS")},
          {"a4", text("Jurusan/PRODI")},
          {"a5", text("Ketua Jurusan/Prodi")},
          {"u", text("BANDUNG")},
          {"b", text("BANDUNG, 05 Januari 2017")},
          {"d", text("EARLIER UNIT")},
          {"logo", store::Value::blob(office.logo)}});
}

namespace {

// The offices of a recap database and the lecturer identity records its unit lists read.
void addOffices(fixtures::OfficeDatabase& db, const store::Level& level, const Office& office) {
  // Two records of the same level differ only in user, so the tests read each stored column of the
  // own level as a list of two equal values.
  addOffice(db, level.identityType, office);
  Office second = office;
  second.user = QStringLiteral("operator");
  addOffice(db, level.identityType, second);
  // An office record of another level, as compilation brings them in.
  Office other;
  other.name = QStringLiteral("OTHER OFFICE");
  other.head = QStringLiteral("Someone Else");
  // The break leaves at most one office record of another level: the first type in the list that
  // differs from the level's own.
  for (const QString& type : xy::type::officeIdentityTypes())
    if (type != level.identityType) {
      addOffice(db, type, other);
      break;
    }
  // Ids 1 and 2 match the conclusion ids of Budi and Ani.
  addLecturerIdentity(db, "1", "UNIVERSITAS A", "SIPIL");
  addLecturerIdentity(db, "2", "UNIVERSITAS B", "MESIN");
}

}  // namespace

void addRecapData(fixtures::OfficeDatabase& db, const store::Level& level, const Office& office) {
  addOffices(db, level, office);

  // Budi takes the default a1 of "3".
  const Conclusion budi = conclusion("1", "Budi", "UNIVERSITAS A", "TEKNIK");
  addConclusion(db, budi);
  addConclusion(db, budi);  // compiled twice
  // A third Budi record of the same period that differs only in a1 ("5").
  Conclusion budiOther = budi;
  budiOther.a1 = QStringLiteral("5");
  addConclusion(db, budiOther);
  addConclusion(db, conclusion("2", "Ani", "UNIVERSITAS B", "EKONOMI", "4"));
  addConclusion(db, conclusion("3", "Citra", "UNIVERSITAS A", "HUKUM", "2"));
  // The institution and faculty carry the same names as their columns, pt and fakultas.
  addConclusion(db, conclusion("5", "Eko", "pt", "fakultas", "1"));
  // Both names hold double quotes.
  addConclusion(db, conclusion("6", "Fajar", "UNIV \"KUTIP\"", "FAK \"Q\"", "6"));
  // Budi again, but in the Genap semester.
  Conclusion even = budi;
  even.semester = QStringLiteral("Genap");
  addConclusion(db, even);
  // Dedi belongs to the earlier year, 2015/2016.
  Conclusion earlier = conclusion("4", "Dedi", "UNIVERSITAS A", "TEKNIK");
  earlier.year = QStringLiteral("2015/2016");
  addConclusion(db, earlier);
}

Obligation obligation(const QString& id, const QString& name, const QString& institution, const QString& faculty,
                      const QString& start, const QString& last) {
  Obligation o;
  o.id = id;
  o.name = name;
  o.institution = institution;
  o.faculty = faculty;
  o.start = start;
  o.last = last;
  return o;
}

void addObligation(fixtures::OfficeDatabase& db, const Obligation& o) {
  // The period is kept in the conclusion columns: the start year in tahun and the last year in
  // semester. The ak blob is seeded from the id, and an id that is not a number gives seed 0.
  fixtures::Fields row{{"a", text(xy::type::kObligationConclusion)},
                       {"id", text(o.id)},
                       {"tahun", text(o.start)},
                       {"semester", text(o.last)},
                       {"no", text(QString())},
                       {"c2", text(QStringLiteral("NIDN-") + o.id)},
                       {"w", text(o.name)},
                       {"pt", text(o.institution)},
                       {"fakultas", text(o.faculty)},
                       {"c1", text(o.position)},
                       {"a1", text(o.a1)},
                       {"a2", text("1")},
                       {"a3", text("2")},
                       {"b1", text("Memenuhi")},
                       {"b", text("Memenuhi kewajiban khusus")},
                       {"aj", text("pengesahan.pdf")},
                       {"ak", store::Value::blob(fixtures::randomBytes(2000, o.id.toUInt()))}};
  // With "teknik-", the columns i to l get "teknik-i" through "teknik-l". The university grid is
  // expected to show "teknik-l" in column l.
  if (!o.facultyParameters.isEmpty())
    for (const char* column : {"i", "j", "k", "l"})
      row.emplace_back(column, text(o.facultyParameters + QLatin1String(column)));
  db.add(row);
}

void addObligationData(fixtures::OfficeDatabase& db, const store::Level& level, const Office& office) {
  addOffices(db, level, office);
  // Only Budi carries faculty parameters.
  Obligation budi = obligation("1", "Budi", "UNIVERSITAS A", "TEKNIK");
  budi.facultyParameters = QStringLiteral("teknik-");
  addObligation(db, budi);
  addObligation(db, budi);  // compiled twice
  addObligation(db, obligation("2", "Ani", "UNIVERSITAS B", "EKONOMI"));
  // Citra differs in position and in a1 ("4"), the value the grid lists under her first year.
  Obligation citra = obligation("3", "Citra", "UNIVERSITAS A", "HUKUM");
  citra.position = QStringLiteral("Profesor Riset");
  citra.a1 = QStringLiteral("4");
  addObligation(db, citra);
  addObligation(db, obligation("5", "Eko", "pt", "fakultas"));
  addObligation(db, obligation("6", "Fajar", "UNIV \"KUTIP\"", "FAK \"Q\""));
  // Gita shares Budi's start year but ends in 2020, and Hadi starts in 2016. Together they give
  // the periods 2015-2020 and 2016-2020.
  addObligation(db, obligation("7", "Gita", "UNIVERSITAS A", "TEKNIK", "2015", "2020"));
  addObligation(db, obligation("8", "Hadi", "UNIVERSITAS B", "EKONOMI", "2016", "2020"));
  // A workload conclusion of a faculty without professors.
  addConclusion(db, conclusion("9", "Indah", "UNIVERSITAS B", "KEDOKTERAN"));
}

// Each row's strings become text values in the given order. Rows are not checked against the
// number of fields.
reports::Dataset textTable(const QStringList& fields, const QList<QStringList>& rows) {
  reports::Dataset d;
  d.fields = fields;
  for (const QStringList& r : rows) {
    store::Row row;
    for (const QString& v : r) row.push_back(store::Value::text(v));
    d.rows.push_back(row);
  }
  return d;
}

}  // namespace recapfx
