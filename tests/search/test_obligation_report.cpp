// The widget-free side of the special-obligation search and its conclusion view: the list and
// its titles at every level, the choice taken from one listed row, the loading of one record with
// its year titles, and the download of its approval sheet.

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/data_grid.h"
#include "recap_fixtures.h"
#include "reports/obligation_report.h"
#include "reports/stored_file.h"
#include "search_fixtures.h"
#include "store/connection.h"
#include "support/fixtures.h"
#include "support/levels.h"

using store::LevelId;

namespace {

// Tests the special-obligation report's search, choice, detail-loading and download functions
// directly, with no windows. Each test builds an Office with a temporary ds.dat, fills it through
// the fixtures and calls reports functions on a store::Connection to that file. searchRecords with
// obligationSearchList returns a Dataset whose rows feed obligationChoice. The resulting
// ObligationChoice feeds loadObligationDetail, and a RecordKey feeds the stored-file reads. kAll
// is the faculty choice that stands for every faculty.
const QString kAll = QStringLiteral("Tampilkan Semua");

// Owns the temporary folder, the database file inside it and one connection. Members are built in
// declaration order, so dir exists before db takes its path.
class Office {
 public:
  Office() : db(dir.filePath("ds.dat")) {}
  // Sets the file and connects again on every call, then hands back the same connection object.
  store::Connection& connection() {
    c.setDatabase(db.path());
    c.connect();
    return c;
  }

  QTemporaryDir dir;
  fixtures::OfficeDatabase db;
  store::Connection c;
};

// Budi with two periods, the first compiled twice; Ani without identity record or sheet.
searchfx::Professor budi() {
  searchfx::Professor p;
  p.lecturer.id = "101";
  p.lecturer.name = "Budi";
  searchfx::Period first;
  first.start = "2014";
  first.last = "2018";
  // 1 << 20 is 1048576, so this sheet is 1048593 bytes, a little over one mebibyte.
  first.sheet = store::Value::blob(fixtures::randomBytes((1 << 20) + 17, 3));
  first.copies = 2;
  searchfx::Period second;
  // Only the second period sets its own sheet name. The first keeps the fixture's name, which
  // detailOfTheChosenPeriod expects to be Pengesahan_Wajib.pdf.
  second.sheetName = "Pengesahan_2015.pdf";
  second.sheet = store::Value::blob(fixtures::randomBytes(5000, 5));
  p.periods = {first, second};
  return p;
}

searchfx::Professor ani() {
  searchfx::Professor p;
  p.lecturer.id = "102";
  p.lecturer.name = "Ani";
  p.lecturer.faculty = "HUKUM";
  p.lecturer.identity = false;
  searchfx::Period period;
  period.sheetName = QString();
  p.periods = {period};
  return p;
}

// A listed row as "name start-last position".
QStringList listed(const reports::Dataset& rows) {
  QStringList out;
  for (int r = 0; r < rows.rowCount(); ++r)
    out << rows.text(r, "w") + ' ' + rows.text(r, "tahun") + '-' + rows.text(r, "semester") + ' ' + rows.text(r, "c1");
  out.sort();
  return out;
}

}  // namespace

class TestObligationReport : public QObject {
  Q_OBJECT
 private slots:
  void searchListsEachRecordOnce_data();
  void searchListsEachRecordOnce();
  void titlesFollowTheLevel_data();
  void titlesFollowTheLevel();
  void choiceTakesEverythingFromTheOneRow();
  void detailOfTheChosenPeriod_data();
  void detailOfTheChosenPeriod();
  void detailOfAProfessorWithoutIdentityOrSheet();
  void startYearThatIsNotANumber_data();
  void startYearThatIsNotANumber();
  void yearGridTitles();
  void titlesSplitIntoTwoLevels_data();
  void titlesSplitIntoTwoLevels();
  void approvalSheetOfTheChosenPeriodDownloads();
};

// ---- The search -------------------------------------------------------------------------

void TestObligationReport::searchListsEachRecordOnce_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("faculty");
  QTest::addColumn<QString>("institution");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("rows");
  // Expected lines in the listed format. Each row fills faculty, institution and name as the
  // search boxes would, with empty strings for boxes the level lacks.
  const QString budi = "Budi 2015-2019 Profesor";
  const QString gita = "Gita 2015-2020 Profesor";
  const QString citra = "Citra 2015-2019 Profesor Riset";
  QTest::newRow("koordinator, faculty and institution")
      << int(LevelId::Coordinator) << "TEKNIK" << "UNIVERSITAS A" << "" << QStringList{budi, gita};
  QTest::newRow("koordinator, every faculty of the institution")
      << int(LevelId::Coordinator) << kAll << "UNIVERSITAS A" << "" << QStringList{budi, citra, gita};
  // The fragment it matches Citra and Gita but not Budi.
  QTest::newRow("koordinator, by name") << int(LevelId::Coordinator) << kAll << "UNIVERSITAS A" << "it"
                                        << QStringList{citra, gita};
  QTest::newRow("koordinator, units with double quotes")
      << int(LevelId::Coordinator) << "FAK \"Q\"" << "UNIV \"KUTIP\"" << "" << QStringList{"Fajar 2015-2019 Profesor"};
  QTest::newRow("universitas, faculty of every institution")
      << int(LevelId::University) << "EKONOMI" << "UNIVERSITAS A" << ""
      << QStringList{"Ani 2015-2019 Profesor", "Hadi 2016-2020 Profesor"};
  // At the faculty level only the name counts. A matches in any case, so Ani, Citra, Fajar, Gita
  // and Hadi are listed, but not Budi.
  QTest::newRow("fakultas, every record") << int(LevelId::Faculty) << "" << "" << "A"
                                          << QStringList{"Ani 2015-2019 Profesor", citra, "Fajar 2015-2019 Profesor",
                                                         "Gita 2015-2020 Profesor", "Hadi 2016-2020 Profesor"};
}

void TestObligationReport::searchListsEachRecordOnce() {
  QFETCH(int, level);
  QFETCH(QString, faculty);
  QFETCH(QString, institution);
  QFETCH(QString, name);
  QFETCH(QStringList, rows);
  Office office;
  recapfx::addObligationData(office.db, store::level(LevelId(level)));
  // The brace list gives faculty, institution and name in that order.
  const reports::Dataset found = reports::searchRecords(office.connection(), store::level(LevelId(level)),
                                                        reports::obligationSearchList(), {faculty, institution, name});
  // The fields come back in the list's column order at every level.
  QCOMPARE(found.fields, (QStringList{"no", "c2", "w", "c1", "tahun", "semester", "b1", "id", "b"}));
  QCOMPARE(listed(found), rows);
}

void TestObligationReport::titlesFollowTheLevel_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("number");
  QTest::newRow("koordinator") << int(LevelId::Coordinator) << "NIP/No.Sertifikat";
  QTest::newRow("universitas") << int(LevelId::University) << "NIDN/No.Sertifikat";
  QTest::newRow("fakultas") << int(LevelId::Faculty) << "NIDN/No.Sertifikat";
}

void TestObligationReport::titlesFollowTheLevel() {
  QFETCH(int, level);
  QFETCH(QString, number);
  // The titles depend only on the list and the level, and only the lecturer number title changes
  // between levels.
  const reports::GridTitles grid = reports::searchTitles(reports::obligationSearchList(), store::level(LevelId(level)));
  QCOMPARE(grid.titles, (QStringList{"No", number, "Nama Dosen", "Jabatan", "Periode Awal", "Periode Akhir",
                                     "Kesimpulan", "id", "b"}));
  // The id and b columns get width 1, so rows carry them for the key while they take almost no
  // room on screen.
  QCOMPARE(grid.widths, (QVector<int>{30, 150, 250, 150, 150, 150, 100, 1, 1}));
}

void TestObligationReport::choiceTakesEverythingFromTheOneRow() {
  Office office;
  searchfx::addProfessor(office.db, budi());
  // An empty filter at the faculty level lists both of Budi's periods; the period stored twice
  // counts once.
  const reports::Dataset found = reports::searchRecords(office.connection(), store::level(LevelId::Faculty),
                                                        reports::obligationSearchList(), {});
  QCOMPARE(found.rowCount(), 2);
  for (int r = 0; r < 2; ++r) {
    const reports::ObligationChoice choice = reports::obligationChoice(found.rows[size_t(r)]);
    const QString start = found.text(r, "tahun");
    // The choice's key must equal what keyOfRow builds from the same row: the id plus that row's
    // tahun and semester.
    QVERIFY(choice.key == reports::keyOfRow(reports::obligationSearchList(), found, r));
    QVERIFY(choice.key == (reports::RecordKey{"101", start, found.text(r, "semester")}));
    // The fixture fills c1 and b with the field name, the id and the start, so for a start of 2014
    // position reads c1-101-2014.
    QCOMPARE(choice.position, "c1-101-" + start);
    QCOMPARE(choice.conclusion, "b-101-" + start);
  }
  // A short row leaves what it lacks empty.
  const reports::ObligationChoice shortRow = reports::obligationChoice(store::Row(2, store::Value::text("x")));
  QVERIFY(shortRow.key.isEmpty());
  QCOMPARE(shortRow.position, QString());
}

// ---- The view's record ------------------------------------------------------------------

void TestObligationReport::detailOfTheChosenPeriod_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("faculty");  // what the faculty line shows
  QTest::newRow("koordinator") << int(LevelId::Coordinator) << "TEKNIK";
  // BOX is the box text passed in below, so the university level shows it as its faculty.
  QTest::newRow("universitas") << int(LevelId::University) << "BOX";
  // At the faculty level the faculty line is empty.
  QTest::newRow("fakultas") << int(LevelId::Faculty) << "";
}

void TestObligationReport::detailOfTheChosenPeriod() {
  QFETCH(int, level);
  QFETCH(QString, faculty);
  Office office;
  searchfx::addProfessor(office.db, budi());
  searchfx::addProfessor(office.db, ani());
  // A later identity record of Budi: the first one counts.
  searchfx::Lecturer later = budi().lecturer;
  later.name = "Budi Baru";
  later.faculty = "EKONOMI";
  searchfx::addLecturerIdentity(office.db, later);

  const searchfx::Professor p = budi();
  // The position and conclusion texts are passed through unchanged into the detail.
  const reports::ObligationChoice choice{{"101", "2014", "2018"}, "the chosen position", "the chosen conclusion"};
  // The last argument is the faculty box text, which only the university level shows.
  const reports::ObligationDetail d =
      reports::loadObligationDetail(office.connection(), store::level(LevelId(level)), choice, "BOX");
  // The number line joins two identity fields with a slash, here 101 and ag-101.
  QCOMPARE(d.numberLine(), QString("101/ag-101"));
  QCOMPARE(d.fullName(), QString("Budi, M.T."));
  QCOMPARE(d.periodStart(), QString("2014"));
  QCOMPARE(d.periodEnd(), QString("2018"));
  QCOMPARE(d.choice.position, choice.position);
  QCOMPARE(d.choice.conclusion, choice.conclusion);
  QCOMPARE(d.faculty, faculty);
  // The year titles count up from the period start: 2014, 2015, 2016.
  QCOMPARE(d.yearTitles.first, QString("2014"));
  QCOMPARE(d.yearTitles.second, QString("2015"));
  QCOMPARE(d.yearTitles.third, QString("2016"));
  // The record compiled twice is one row of the grid, the other period none.
  QCOMPARE(d.years.fields, (QStringList{"a1", "a2", "a3", "b1", "aj"}));
  QCOMPARE(d.years.rowCount(), 1);
  // Each year value must equal what the fixture wrote for the first period.
  for (const char* c : {"a1", "a2", "a3", "b1"}) QCOMPARE(d.years.text(0, c), searchfx::obligationField(p, p.periods[0], c));
  QCOMPARE(d.years.text(0, "aj"), QString("Pengesahan_Wajib.pdf"));
  QCOMPARE(d.sheetName, QString("Pengesahan_Wajib.pdf"));
}

void TestObligationReport::detailOfAProfessorWithoutIdentityOrSheet() {
  Office office;
  searchfx::addProfessor(office.db, budi());
  searchfx::addProfessor(office.db, ani());
  const reports::ObligationDetail d = reports::loadObligationDetail(
      office.connection(), store::level(LevelId::Coordinator), {{"102", "2015", "2019"}, "", ""}, QString());
  // Without an identity record, the number line, full name and faculty are empty, yet the years
  // still load from the obligation record.
  QCOMPARE(d.numberLine(), QString());
  QCOMPARE(d.fullName(), QString());
  QCOMPARE(d.faculty, QString());
  QCOMPARE(d.sheetName, QString());
  QCOMPARE(d.years.rowCount(), 1);
  QCOMPARE(d.years.text(0, "a1"), QString("a1-102-2015"));
}

void TestObligationReport::startYearThatIsNotANumber_data() {
  QTest::addColumn<QString>("start");
  QTest::newRow("empty") << "";
  QTest::newRow("a word") << "dua ribu";
  QTest::newRow("an academic year") << "2016/2017";
}

void TestObligationReport::startYearThatIsNotANumber() {
  QFETCH(QString, start);
  Office office;
  // A bare wajibsimpulan record whose tahun is the odd start value.
  office.db.add({{"a", fixtures::text("wajibsimpulan")}, {"id", fixtures::text("7")}, {"tahun", fixtures::text(start)}});
  try {
    reports::loadObligationDetail(office.connection(), store::level(LevelId::Faculty), {{"7", start, "2020"}, "", ""},
                                  QString());
    // Reaching this line means no exception was thrown.
    QFAIL("no error");
  } catch (const store::StartYearError& e) {
    // The message quotes the bad start: for "dua ribu" it reads Periode Awal "dua ribu" bukan
    // angka tahun.
    QCOMPARE(QString::fromUtf8(e.what()), QString("Periode Awal \"%1\" bukan angka tahun").arg(start));
  }
}

void TestObligationReport::yearGridTitles() {
  // yearTitles of 2016 gives 2016, 2017 and 2018, and each becomes a lower title under the shared
  // upper title Tahun.
  const reports::GridTitles grid = reports::yearGridTitles(reports::yearTitles("2016"));
  QCOMPARE(grid.titles, (QStringList{"Tahun | 2016", "Tahun | 2017", "Tahun | 2018", "Kesimpulan", "aj"}));
  QCOMPARE(grid.widths, (QVector<int>{140, 140, 140, 98, 1}));
}

void TestObligationReport::titlesSplitIntoTwoLevels_data() {
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("upper");
  QTest::addColumn<QString>("lower");
  QTest::newRow("two levels") << "Tahun | 2016" << "Tahun" << "2016";
  QTest::newRow("one level") << "Kesimpulan" << "" << "Kesimpulan";
  // Splitting stops at the first " | ", so the rest keeps its bar.
  QTest::newRow("only the first separator splits") << "A | B | C" << "A" << "B | C";
  QTest::newRow("a bar without blanks does not") << "A|B" << "" << "A|B";
}

void TestObligationReport::titlesSplitIntoTwoLevels() {
  QFETCH(QString, title);
  QFETCH(QString, upper);
  QFETCH(QString, lower);
  const platform::TitleLevels levels = platform::titleLevels(title);
  QCOMPARE(levels.upper, upper);
  QCOMPARE(levels.lower, lower);
}

// ---- The approval sheet -----------------------------------------------------------------

void TestObligationReport::approvalSheetOfTheChosenPeriodDownloads() {
  Office office;
  const searchfx::Professor p = budi();
  searchfx::addProfessor(office.db, p);
  QTemporaryDir folder;
  // Each period must come down under its own stored name.
  for (const searchfx::Period& period : p.periods) {
    const reports::RecordKey key{"101", period.start, period.last};
    const QString name = reports::readStoredFileName(office.connection(), reports::obligationApprovalSheet(), key);
    QCOMPARE(name, period.sheetName);
    // The file is written into the folder under the given name, and the returned path points at
    // it.
    const QString path =
        reports::downloadStoredFile(office.connection(), reports::obligationApprovalSheet(), key, name, folder.path());
    QCOMPARE(path, QDir(folder.path()).filePath(period.sheetName));
    // Byte for byte, the large first sheet included.
    QVERIFY(fixtures::readFile(path) == period.sheet.bytes());
  }
  // Another period's name is not this period's sheet.
  QVERIFY_THROWS_EXCEPTION(reports::DownloadError,
                           reports::downloadStoredFile(office.connection(), reports::obligationApprovalSheet(),
                                                       {"101", "2014", "2018"}, "Pengesahan_2015.pdf", folder.path()));
}

QTEST_MAIN(TestObligationReport)
#include "test_obligation_report.moc"
