// The widget-free side of the individual report: the search statement at every level, the
// selected-row key, the office identity update of "Detail Data", the loading of one conclusion
// record with its performance rows, and the download of a stored file.

#include <SQLiteCpp/Database.h>
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "recap_fixtures.h"
#include "reports/individual_report.h"
#include "reports/stored_file.h"
#include "search_fixtures.h"
#include "store/connection.h"
#include "store/query.h"
#include "store/xy_table.h"
#include "support/fixtures.h"

using fixtures::text;
using store::LevelId;

namespace {

// The faculty value that, at coordinator level, lists every faculty of the institution. At
// university level the search matches it as an ordinary faculty name and finds nothing.
const QString kAll = QStringLiteral("Tampilkan Semua");

// An office database on a scratch folder with the main connection open on it.
class Office {
 public:
  // dir is declared before db, so it is constructed first and its path exists when db is built on
  // it; destruction runs the other way, so c closes before db and the folder go.
  Office() : db(dir.filePath("ds.dat")) {}
  // Every call points the connection at the database file and connects. The returned reference
  // stays valid only as long as this Office lives.
  store::Connection& connection() {
    c.setDatabase(db.path());
    c.connect();
    return c;
  }
  // Takes an SQL condition as text, as the tests write it, and counts the rows of the office
  // database that meet it.
  int count(const QString& where) { return db.count(where); }

  QTemporaryDir dir;
  fixtures::OfficeDatabase db;
  store::Connection c;
};

// The recap data and a few records for the name and unit tests: names with wildcard
// characters, a record without a name, one without a faculty and one with an empty faculty.
void addSearchData(fixtures::OfficeDatabase& db) {
  // The coordinator recap data gives the Budi, Dedi, Citra, Ani, Eko and Fajar rows that the cases
  // expect. Records 10 and 11 differ only by a blank against an underscore, which lets the cases
  // tell a literal blank from the "_" wildcard.
  recapfx::addRecapData(db, store::level(LevelId::Coordinator));
  recapfx::addConclusion(db, recapfx::conclusion("10", "Agus Salim", "UNIVERSITAS A", "TEKNIK"));
  recapfx::addConclusion(db, recapfx::conclusion("11", "Agus_Salim", "UNIVERSITAS A", "TEKNIK"));
  recapfx::addConclusion(db, recapfx::conclusion("12", "Indah", "UNIVERSITAS A", ""));
  // Record 13 (Hadi) has no fakultas column at all, unlike record 12, whose faculty is the empty
  // text; no case lists record 14, which has no name.
  db.add({{"a", text(xy::type::kConclusion)}, {"id", text("13")}, {"tahun", text("2016/2017")},
          {"semester", text("Ganjil")}, {"w", text("Hadi")}, {"pt", text("UNIVERSITAS A")}});
  db.add({{"a", text(xy::type::kConclusion)}, {"id", text("14")}, {"tahun", text("2016/2017")},
          {"semester", text("Ganjil")}, {"pt", text("UNIVERSITAS A")}, {"fakultas", text("TEKNIK")}});
  // A Budi record of the obligation type, in the same faculty and institution; no expected list
  // holds a fourth Budi row, so the search must skip this type.
  db.add({{"a", text(xy::type::kObligationConclusion)}, {"id", text("1")}, {"tahun", text("2015")},
          {"semester", text("2019")}, {"w", text("Budi")}, {"pt", text("UNIVERSITAS A")}, {"fakultas", text("TEKNIK")}});
}

// A listed row as "name year semester PD", the way the cases name them.
QStringList listed(const reports::Dataset& rows) {
  // Each row becomes its four fields joined by blanks, so an empty PD leaves a trailing blank:
  // Hadi's row reads "Hadi 2016/2017 Ganjil ", matching "Hadi" + g in the cases.
  QStringList out;
  for (int r = 0; r < rows.rowCount(); ++r)
    out << QStringList{rows.text(r, "w"), rows.text(r, "tahun"), rows.text(r, "semester"), rows.text(r, "a1")}.join(' ');
  return out;
}

// Takes its list by value and sorts the copy, so the rows can be compared as a set; the order of
// the rows is checked on its own by orderedByName.
QStringList sorted(QStringList l) {
  l.sort();
  return l;
}

// Names in the byte order of their Windows-1252 text, as SQLite compares them.
bool orderedByName(const reports::Dataset& rows) {
  // Column 2 is "w", the name, in the fixed field list the search returns. Each adjacent pair is
  // compared by raw bytes, so "Agus Salim" (blank, 0x20) must come before "Agus_Salim" (0x5F);
  // zero or one row passes.
  for (int r = 1; r < rows.rowCount(); ++r)
    if (rows.rows[size_t(r - 1)][2].bytes() > rows.rows[size_t(r)][2].bytes()) return false;
  return true;
}

}  // namespace

// Each slot ending in _data feeds its rows, through QFETCH, to the slot of the same name without
// the suffix.
class TestRecordSearch : public QObject {
  Q_OBJECT
 private slots:
  void searchListsWhatTheFiltersOfTheLevelSelect_data();
  void searchListsWhatTheFiltersOfTheLevelSelect();
  void titlesFollowTheLevel_data();
  void titlesFollowTheLevel();
  void keyIsTheRowsIdYearAndSemester();
  void detailDataKeepsTheInstitutionOnlyWhereThereIsOne_data();
  void detailDataKeepsTheInstitutionOnlyWhereThereIsOne();
  void detailLoadsTheRecordOfTheKeyOnly_data();
  void detailLoadsTheRecordOfTheKeyOnly();
  void detailOfALecturerWithoutIdentityOrSheet();
  void storedNamesAreReducedToTheirLastComponent_data();
  void storedNamesAreReducedToTheirLastComponent();
  void downloadWritesTheStoredBytes_data();
  void downloadWritesTheStoredBytes();
  void downloadWithoutStoredBytesWritesNothing_data();
  void downloadWithoutStoredBytesWritesNothing();
  void failedWriteLeavesTheExistingFile();
};

// ---- The search -------------------------------------------------------------------------

void TestRecordSearch::searchListsWhatTheFiltersOfTheLevelSelect_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("faculty");
  QTest::addColumn<QString>("institution");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("rows");
  // Blanks on both sides, so "Budi" + g + "3" reads "Budi 2016/2017 Ganjil 3", the same shape that
  // listed() builds.
  const QString g = QStringLiteral(" 2016/2017 Ganjil ");
  const QStringList budi{"Budi" + g + "3", "Budi" + g + "5", "Budi 2016/2017 Genap 3"};
  const QStringList agus{"Agus Salim" + g + "3", "Agus_Salim" + g + "3"};
  const QStringList teknikA = budi + agus + QStringList{"Dedi 2015/2016 Ganjil 3"};
  const QStringList allOfA = teknikA + QStringList{"Citra" + g + "2", "Indah" + g + "3", "Hadi" + g};

  QTest::newRow("koordinator, faculty and institution")
      << int(LevelId::Coordinator) << "TEKNIK" << "UNIVERSITAS A" << "" << teknikA;
  // The name is matched as a fragment, without regard to case: "bU" finds every Budi row.
  QTest::newRow("koordinator, a name fragment in any case")
      << int(LevelId::Coordinator) << "TEKNIK" << "UNIVERSITAS A" << "bU" << budi;
  QTest::newRow("koordinator, every faculty of the institution")
      << int(LevelId::Coordinator) << kAll << "UNIVERSITAS A" << "" << allOfA;
  QTest::newRow("koordinator, every faculty, by name")
      << int(LevelId::Coordinator) << kAll << "UNIVERSITAS A" << "BUDI" << budi;
  // The "_" in the search text matches any one character, so both Agus records match; the blank
  // case below shows that a blank matches only a blank.
  QTest::newRow("koordinator, \"_\" stands for any character")
      << int(LevelId::Coordinator) << "TEKNIK" << "UNIVERSITAS A" << "AGUS_SALIM" << agus;
  // The "%" covers "US SA" and "US_SA", and the fragment may start inside the name, so "G%LIM"
  // finds both Agus records.
  QTest::newRow("koordinator, \"%\" stands for any text")
      << int(LevelId::Coordinator) << "TEKNIK" << "UNIVERSITAS A" << "G%LIM" << agus;
  QTest::newRow("koordinator, a blank is a blank")
      << int(LevelId::Coordinator) << "TEKNIK" << "UNIVERSITAS A" << "AGUS SALIM" << QStringList{agus[0]};
  QTest::newRow("koordinator, the empty faculty is not a missing one")
      << int(LevelId::Coordinator) << "" << "UNIVERSITAS A" << "" << QStringList{"Indah" + g + "3"};
  // The unit values equal the column names "fakultas" and "pt". Were they read as columns, the
  // condition would hold on every row; they must compare as text and match only Eko.
  QTest::newRow("koordinator, units named like columns")
      << int(LevelId::Coordinator) << "fakultas" << "pt" << "" << QStringList{"Eko" + g + "1"};
  // A double quote in the name must neither break the statement nor match anything, while the same
  // quotes in the unit boxes still find Fajar below.
  QTest::newRow("koordinator, units and name with double quotes")
      << int(LevelId::Coordinator) << "FAK \"Q\"" << "UNIV \"KUTIP\"" << "\"" << QStringList{};
  QTest::newRow("koordinator, units with double quotes")
      << int(LevelId::Coordinator) << "FAK \"Q\"" << "UNIV \"KUTIP\"" << "" << QStringList{"Fajar" + g + "6"};
  QTest::newRow("koordinator, another institution") << int(LevelId::Coordinator) << "TEKNIK" << "UNIVERSITAS B" << ""
                                                    << QStringList{};
  // At university level the institution box plays no part: "UNIVERSITAS B" still gives the TEKNIK
  // rows of UNIVERSITAS A.
  QTest::newRow("universitas, faculty; the institution box is ignored")
      << int(LevelId::University) << "TEKNIK" << "UNIVERSITAS B" << "" << teknikA;
  QTest::newRow("universitas, \"Tampilkan Semua\" is a faculty like any other")
      << int(LevelId::University) << kAll << "" << "" << QStringList{};
  // At faculty level both unit boxes are left out, and every record with a name is listed, Hadi
  // without a faculty included.
  QTest::newRow("fakultas, every named record")
      << int(LevelId::Faculty) << "EKONOMI" << "UNIVERSITAS B" << ""
      << allOfA + QStringList{"Ani" + g + "4", "Eko" + g + "1", "Fajar" + g + "6"};
  // "IT" is found inside "Citra" without regard to case; no other name holds it.
  QTest::newRow("fakultas, by name") << int(LevelId::Faculty) << "" << "" << "IT" << QStringList{"Citra" + g + "2"};
}

void TestRecordSearch::searchListsWhatTheFiltersOfTheLevelSelect() {
  QFETCH(int, level);
  QFETCH(QString, faculty);
  QFETCH(QString, institution);
  QFETCH(QString, name);
  QFETCH(QStringList, rows);
  Office office;
  addSearchData(office.db);
  const reports::Dataset found = reports::searchRecords(office.connection(), store::level(LevelId(level)),
                                                        reports::conclusionSearchList(), {faculty, institution, name});
  // The columns come back in this order whatever the filters; orderedByName depends on "w" sitting
  // at index 2.
  QCOMPARE(found.fields, (QStringList{"no", "c2", "w", "a1", "a2", "a3", "a4", "a5", "b1", "id", "tahun", "semester"}));
  QCOMPARE(sorted(listed(found)), sorted(rows));
  // On failure the message shows the rows in the order they were found.
  QVERIFY2(orderedByName(found), qPrintable(listed(found).join(", ")));
}

void TestRecordSearch::titlesFollowTheLevel_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("number");
  QTest::newRow("koordinator") << int(LevelId::Coordinator) << "NIP/No.Sertifikat";
  QTest::newRow("universitas") << int(LevelId::University) << "NIDN/No.Sertifikat";
  QTest::newRow("fakultas") << int(LevelId::Faculty) << "NIDN/No.Sertifikat";
}

void TestRecordSearch::titlesFollowTheLevel() {
  QFETCH(int, level);
  QFETCH(QString, number);
  const reports::GridTitles grid = reports::searchTitles(reports::conclusionSearchList(), store::level(LevelId(level)));
  // Only the second title changes with the level: the coordinator sees NIP, the other levels NIDN.
  QCOMPARE(grid.titles, (QStringList{"No", number, "Nama Dosen", "PD", "PL", "PG", "PK", "Status", "Kesimpulan", "id",
                                     "tahun", "semester"}));
  // The three key columns get a width of 1, so they take almost no room in the grid yet stay in
  // each row, where keyOfRow reads them.
  QCOMPARE(grid.widths, (QVector<int>{30, 150, 250, 50, 50, 50, 50, 80, 100, 1, 1, 1}));
}

void TestRecordSearch::keyIsTheRowsIdYearAndSemester() {
  Office office;
  addSearchData(office.db);
  const reports::Dataset found = reports::searchRecords(office.connection(), store::level(LevelId::University),
                                                        reports::conclusionSearchList(), {"TEKNIK", "", "DEDI"});
  QCOMPARE(found.rowCount(), 1);
  QVERIFY(reports::keyOfRow(reports::conclusionSearchList(), found, 0) ==
          (reports::RecordKey{"4", "2015/2016", "Ganjil"}));
  // A row index past the end, or below zero, gives an empty key rather than a failure.
  QVERIFY(reports::keyOfRow(reports::conclusionSearchList(), found, 1).isEmpty());
  QVERIFY(reports::keyOfRow(reports::conclusionSearchList(), found, -1).isEmpty());
}

void TestRecordSearch::detailDataKeepsTheInstitutionOnlyWhereThereIsOne_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<bool>("stored");
  // Only the coordinator stores the institution it looked at; the other levels leave the identity
  // records as they were.
  QTest::newRow("koordinator") << int(LevelId::Coordinator) << true;
  QTest::newRow("universitas") << int(LevelId::University) << false;
  QTest::newRow("fakultas") << int(LevelId::Faculty) << false;
}

void TestRecordSearch::detailDataKeepsTheInstitutionOnlyWhereThereIsOne() {
  QFETCH(int, level);
  QFETCH(bool, stored);
  const store::Level& l = store::level(LevelId(level));
  Office office;
  recapfx::addRecapData(office.db, l);
  // Counted before the update, so the check at the end shows that rows of every other type keep
  // exactly what they held.
  const int others = office.count(QStringLiteral("fakultas = 'UNIV \"KUTIP\"'"));
  // The institution holds double quotes, and it must be stored with them as they stand.
  reports::storeLookedAtInstitution(office.connection(), l, "UNIV \"KUTIP\"");
  const QString own = QStringLiteral("a = '%1'").arg(l.identityType);
  // The two identity records of the level have their fakultas set to the institution at
  // coordinator level, and keep "TEKNIK" at the other levels.
  QCOMPARE(office.count(own + QStringLiteral(" and fakultas = 'UNIV \"KUTIP\"'")), stored ? 2 : 0);
  QCOMPARE(office.count(own + QStringLiteral(" and fakultas = 'TEKNIK'")), stored ? 0 : 2);
  QCOMPARE(office.count(QStringLiteral("a <> '%1' and fakultas = 'UNIV \"KUTIP\"'").arg(l.identityType)), others);
}

// ---- The detail of one record -----------------------------------------------------------

void TestRecordSearch::detailLoadsTheRecordOfTheKeyOnly_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("faculty");
  QTest::newRow("koordinator: the first identity record's faculty") << int(LevelId::Coordinator) << "TEKNIK";
  QTest::newRow("universitas: the search's faculty box") << int(LevelId::University) << "BOX FACULTY";
  QTest::newRow("fakultas: none") << int(LevelId::Faculty) << "";
}

void TestRecordSearch::detailLoadsTheRecordOfTheKeyOnly() {
  QFETCH(int, level);
  QFETCH(QString, faculty);
  Office office;
  searchfx::Lecturer budi;
  budi.id = "101";
  budi.name = "Budi";
  budi.sheet = store::Value::blob("sheet");
  using searchfx::Activity;
  // The activities are added in an order that is not sorted; the detail must list them by their
  // "b" text.
  budi.activities = {{xy::type::kEducation, "Mengajar B"},
                     {xy::type::kEducation, "Mengajar A"},
                     {xy::type::kEducation, "Mengajar A"},  // the same row twice counts once
                     {xy::type::kResearch, "Meneliti"},
                     {xy::type::kSupporting, "Panitia"}};
  searchfx::addLecturer(office.db, budi);
  // A second identity record of the same lecturer, later in the table: the view shows the one
  // with the smallest full name, the faculty of the first.
  office.db.add({{"a", text(xy::type::kLecturerIdentity)}, {"id", text("101")}, {"aj", text("Aa Budi")},
                 {"c", text("101")}, {"ag", text("ag-101")}, {"u", text("DOSEN BIASA")},
                 {"fakultas", text("LATER FACULTY")}});
  // Another semester of the same lecturer and another lecturer of the same semester.
  searchfx::Lecturer genap = budi;
  // identity is false, so this Genap semester adds no identity record. Its own sheet name and
  // activity must not show up in the Ganjil detail.
  genap.semester = "Genap";
  genap.identity = false;
  genap.sheetName = "genap.pdf";
  genap.activities = {{xy::type::kEducation, "Genap saja"}};
  searchfx::addLecturer(office.db, genap);
  // Another lecturer of the same semester; its row must appear in no section of Budi's detail.
  searchfx::Lecturer ani;
  ani.id = "102";
  ani.name = "Ani";
  ani.activities = {{xy::type::kCommunityService, "Ani mengabdi"}};
  searchfx::addLecturer(office.db, ani);

  // The key picks lecturer 101 in 2016/2017 Ganjil. The box faculty is used only at university
  // level; the coordinator takes the faculty of the first identity record, and the faculty level
  // leaves it empty.
  const reports::ConclusionDetail d = reports::loadConclusionDetail(
      office.connection(), store::level(LevelId(level)), {"101", "2016/2017", "Ganjil"}, "BOX FACULTY");
  // The number line is "c/ag" of the identity record with the smallest full name, "Aa Budi", and
  // only that one record is kept.
  QCOMPARE(d.numberLine(), QString("101/ag-101"));
  QCOMPARE(d.fullName(), QString("Aa Budi"));
  QCOMPARE(d.status(), QString("DOSEN BIASA"));
  // Built from the key as semester, hyphen, year: "Ganjil" and "2016/2017" give
  // "Ganjil-2016/2017".
  QCOMPARE(d.academicYear(), QString("Ganjil-2016/2017"));
  QCOMPARE(d.faculty, faculty);
  QCOMPARE(d.identity.rowCount(), 1);
  QCOMPARE(d.identity.fields, (QStringList{"c", "ag", "aj", "u", "y", "x", "pt", "g", "jurusan", "no", "i", "k", "j",
                                           "l", "o", "r", "v", "w"}));
  // verdictRows names, for each line, the conclusion columns it takes its requirement, performance
  // and verdict from; the detail must fill each line from those columns of Budi's Ganjil record.
  const auto& rows = reports::verdictRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    QCOMPARE(d.verdicts[i].requirement, searchfx::conclusionField(budi, rows[i].requirementColumn));
    QCOMPARE(d.verdicts[i].performance, searchfx::conclusionField(budi, rows[i].performanceColumn));
    QCOMPARE(d.verdicts[i].verdict, searchfx::conclusionField(budi, rows[i].verdictColumn));
  }
  QCOMPARE(d.overallVerdict, xy::domain::kOverallMet);
  // The sheet name comes from the Ganjil record, not "genap.pdf" of the Genap one.
  QCOMPARE(d.sheetName, QString("Lembar_Pengesahan.pdf"));
  auto activities = [&d](int section) {
    QStringList out;
    for (int r = 0; r < d.activities[size_t(section)].rowCount(); ++r) out << d.activities[size_t(section)].text(r, "b");
    return out;
  };
  // Sorted by "b", with the duplicated "Mengajar A" row shown once.
  QCOMPARE(activities(0), (QStringList{"Mengajar A", "Mengajar B"}));
  QCOMPARE(activities(1), QStringList{"Meneliti"});
  QCOMPARE(activities(2), QStringList{});
  QCOMPARE(activities(3), QStringList{"Panitia"});
  // The rows of each section carry seven columns, the "b" text first.
  QCOMPARE(d.activities[0].fields, (QStringList{"b", "d", "e", "f", "g", "h", "i"}));
  QCOMPARE(d.activities[0].text(0, "d"), QString("SK Mengajar A"));
}

void TestRecordSearch::detailOfALecturerWithoutIdentityOrSheet() {
  Office office;
  searchfx::Lecturer dedi;
  dedi.id = "103";
  dedi.name = "Dedi";
  dedi.identity = false;
  dedi.sheetName = QString();
  searchfx::addLecturer(office.db, dedi);
  const reports::ConclusionDetail d = reports::loadConclusionDetail(
      office.connection(), store::level(LevelId::Coordinator), {"103", "2016/2017", "Ganjil"}, QString());
  // With no identity record, the number, name and faculty come out empty, whatever the level. The
  // year and the verdicts still come from the conclusion record.
  QVERIFY(d.identity.isEmpty());
  QCOMPARE(d.numberLine(), QString());
  QCOMPARE(d.fullName(), QString());
  QCOMPARE(d.faculty, QString());
  QCOMPARE(d.academicYear(), QString("Ganjil-2016/2017"));
  QCOMPARE(d.verdicts[5].verdict, QString("i-103"));
  QCOMPARE(d.sheetName, QString());

  // A key that matches no record gives an empty detail.
  const reports::ConclusionDetail none = reports::loadConclusionDetail(
      office.connection(), store::level(LevelId::Coordinator), {"999", "2016/2017", "Ganjil"}, QString());
  QCOMPARE(none.verdicts[0].requirement, QString());
  QCOMPARE(none.overallVerdict, QString());
}

// ---- Downloading a stored file ----------------------------------------------------------

void TestRecordSearch::storedNamesAreReducedToTheirLastComponent_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("name");
  QTest::newRow("a bare name") << "Lembar Pengesahan.pdf" << "Lembar Pengesahan.pdf";
  // Both "\" and "/" count as separators, and a drive prefix such as "C:" is dropped, so only the
  // final name remains.
  QTest::newRow("a Windows path") << "C:\\Users\\dosen\\lembar.pdf" << "lembar.pdf";
  QTest::newRow("a drive-relative name") << "C:lembar.pdf" << "lembar.pdf";
  QTest::newRow("climbing with slashes") << "../../etc/passwd" << "passwd";
  QTest::newRow("climbing with backslashes") << "..\\..\\boot.ini" << "boot.ini";
  // ".", ".." and a name ending in a separator leave no file name, so the result is empty.
  QTest::newRow("climbing only") << ".." << "";
  QTest::newRow("the folder itself") << "." << "";
  QTest::newRow("a folder") << "arsip/" << "";
  QTest::newRow("empty") << "" << "";
}

void TestRecordSearch::storedNamesAreReducedToTheirLastComponent() {
  QFETCH(QString, stored);
  QFETCH(QString, name);
  QCOMPARE(reports::storedFileName(stored), name);
}

void TestRecordSearch::downloadWritesTheStoredBytes_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("written");
  QTest::addColumn<bool>("asText");
  QTest::addColumn<int>("size");
  // (3 << 20) + 17 is 3145745 bytes, 17 past three full mebibytes.
  QTest::newRow("larger than one piece") << "lembar.pdf" << "lembar.pdf" << false << (3 << 20) + 17;
  // The same bytes, stored as a text value instead of a blob, must come back exactly.
  QTest::newRow("kept as text") << "lembar.pdf" << "lembar.pdf" << true << 5000;
  // The stored name climbs out of the folder; the file must land inside it as "lembar.pdf".
  QTest::newRow("a stored path") << "..\\..\\lembar.pdf" << "lembar.pdf" << false << 100;
  QTest::newRow("one byte") << "x" << "x" << false << 1;
}

void TestRecordSearch::downloadWritesTheStoredBytes() {
  QFETCH(QString, stored);
  QFETCH(QString, written);
  QFETCH(bool, asText);
  QFETCH(int, size);
  Office office;
  const QByteArray bytes = fixtures::randomBytes(size, 5);
  searchfx::Lecturer budi;
  budi.id = "101";
  budi.name = "Budi";
  budi.sheetName = stored;
  budi.sheet = asText ? store::Value::rawText(bytes) : store::Value::blob(bytes);
  searchfx::addLecturer(office.db, budi);
  // The same name in another semester holds other bytes.
  searchfx::Lecturer genap = budi;
  genap.semester = "Genap";
  genap.sheet = store::Value::blob("other semester");
  searchfx::addLecturer(office.db, genap);

  QTemporaryDir target;
  const QString folder = target.filePath("unduh");
  // The "sub" folder is left out of the file lists checked below, which ask for files only.
  QVERIFY(QDir().mkpath(folder + "/sub"));
  // An older file of the same name exists, and the download must replace its contents.
  fixtures::writeFile(folder + "/" + written, "an older file of that name");
  const QString path = reports::downloadStoredFile(office.connection(), reports::conclusionApprovalSheet(),
                                                   {"101", "2016/2017", "Ganjil"}, stored, folder);
  QCOMPARE(path, QDir(folder).filePath(written));
  QVERIFY(fixtures::readFile(path) == bytes);
  // Only the written file is left in the folder, with no extra file beside it.
  QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{written});
  // Nothing reached the parent folder, which a name that climbs, like "..\\..\\lembar.pdf", would
  // otherwise hit.
  QVERIFY(QDir(target.path()).entryList(QDir::Files).isEmpty());
}

void TestRecordSearch::downloadWithoutStoredBytesWritesNothing_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<int>("bytes");  // -1: NULL
  QTest::addColumn<QString>("asked");
  QTest::addColumn<QString>("id");
  // Each case must throw DownloadError: NULL bytes, zero bytes, a name or lecturer that is not
  // stored, or a name that reduces to nothing.
  QTest::newRow("no bytes") << "lembar.pdf" << -1 << "lembar.pdf" << "101";
  QTest::newRow("empty bytes") << "lembar.pdf" << 0 << "lembar.pdf" << "101";
  QTest::newRow("another name") << "lembar.pdf" << 10 << "lain.pdf" << "101";
  QTest::newRow("another lecturer") << "lembar.pdf" << 10 << "lembar.pdf" << "102";
  QTest::newRow("a name that names no file") << ".." << 10 << ".." << "101";
}

void TestRecordSearch::downloadWithoutStoredBytesWritesNothing() {
  QFETCH(QString, stored);
  QFETCH(int, bytes);
  QFETCH(QString, asked);
  QFETCH(QString, id);
  Office office;
  searchfx::Lecturer budi;
  budi.id = "101";
  budi.name = "Budi";
  budi.sheetName = stored;
  budi.sheet = bytes < 0 ? store::Value() : store::Value::blob(fixtures::randomBytes(bytes));
  searchfx::addLecturer(office.db, budi);
  QTemporaryDir folder;
  QVERIFY_THROWS_EXCEPTION(reports::DownloadError,
                           reports::downloadStoredFile(office.connection(), reports::conclusionApprovalSheet(),
                                                       {id, "2016/2017", "Ganjil"}, asked, folder.path()));
  // The folder must stay fully empty, hidden entries included, so a failed download leaves no
  // partial file behind.
  QVERIFY(QDir(folder.path()).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden));
}

void TestRecordSearch::failedWriteLeavesTheExistingFile() {
  Office office;
  // 3 << 20 is 3145728 bytes, three times the 1 << 20 (1048576) limit set below.
  const QByteArray bytes = fixtures::randomBytes(3 << 20, 9);
  searchfx::Lecturer budi;
  budi.id = "101";
  budi.name = "Budi";
  budi.sheetName = "lembar.pdf";
  budi.sheet = store::Value::blob(bytes);
  searchfx::addLecturer(office.db, budi);
  // The connection is opened before the file-size limit is lowered, so opening the database is not
  // subject to it.
  store::Connection& connection = office.connection();
  QTemporaryDir folder;
  const QByteArray older("the copy downloaded last week");
  fixtures::writeFile(folder.filePath("lembar.pdf"), older);

  // A file system that takes no file beyond 1 MB: the write fails half-way.
  rlimit before{};
  QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
  // When a process writes past RLIMIT_FSIZE, it is sent SIGXFSZ; with the signal ignored, the
  // write fails with an error instead, and the download can report it.
  signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 1 << 20;
  QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool failed = false;
  try {
    reports::downloadStoredFile(connection, reports::conclusionApprovalSheet(), {"101", "2016/2017", "Ganjil"},
                                "lembar.pdf", folder.path());
  } catch (const reports::DownloadError&) {
    failed = true;
  }
  // The limit and the signal are restored before any check, because a failing QVERIFY returns at
  // once and would leave the limit in force for the tests that follow.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, SIG_DFL);
  QVERIFY(failed);
  // The older copy keeps its bytes, and no other file, hidden or not, is left in the folder.
  QCOMPARE(fixtures::readFile(folder.filePath("lembar.pdf")), older);
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lembar.pdf"});
}

// Runs the slots with a QCoreApplication, needing no GUI; the moc include is required because the
// class with Q_OBJECT is declared in this file.
QTEST_GUILESS_MAIN(TestRecordSearch)
#include "test_record_search.moc"
