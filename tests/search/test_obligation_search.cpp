// The special-obligation search and its conclusion view at the three levels, driven as the office
// drives them: menu button "6", the unit boxes, "Cari Data", the list and its selected row,
// "Detail Data", the view with its year grid, the approval sheet, and the ways back.

#include <SQLiteCpp/Database.h>

#include <QHeaderView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "recap_fixtures.h"
#include "search_fixtures.h"
#include "search_expectations.h"
#include "search_run.h"
#include "store/query.h"
#include "store/xy_table.h"
#include "support/levels.h"

using store::LevelId;

namespace {

using searchx::kAll;
using searchx::items;
using searchx::rowsOf;
using searchx::sortedWithoutNumbers;

// Drives the special-obligation search window and its conclusion view through SearchRun with
// Search::Obligation at every level, and compares what the windows show with direct queries on
// ds.dat. Tests open the search by the menu button or run.open(), fill the boxes and name through
// run.find, and pick rows by key or by click. They then open the view with the detail button and
// come back with its BitBtn2. The view's labels, its year grid DBGridEh6 and the sheet download
// follow the row chosen last. A failed load leaves the view empty and the search on screen.
void obligationData(fixtures::OfficeDatabase& db, const QString&) {
  recapfx::addObligationData(db, store::level(LevelId::Coordinator));
}

// Reads every column title of a grid in order, the narrow key columns included.
QStringList titlesOf(const platform::DataGrid* grid) {
  QStringList titles;
  for (int c = 0; c < grid->model()->columnCount(); ++c) titles << grid->title(c);
  return titles;
}

// Budi with two periods whose every value differs, the first one's sheet large.
searchfx::Professor budi() {
  searchfx::Professor p;
  p.lecturer.id = "101";
  p.lecturer.name = "BUDI";
  searchfx::Period first;
  first.start = "2014";
  first.last = "2018";
  first.sheetName = "Pengesahan_2014.pdf";
  // (2 << 20) + 9 is 2097161 bytes, a sheet of about two mebibytes.
  first.sheet = store::Value::blob(fixtures::randomBytes((2 << 20) + 9, 8));
  first.copies = 2;
  searchfx::Period second;
  // The second period leaves start, last and sheet name at the fixture's values.
  second.sheet = store::Value::blob(fixtures::randomBytes(7000, 9));
  p.periods = {first, second};
  return p;
}

// Returns a setup callback that writes the university's own identity record and then each given
// professor. The list is copied into the lambda, so it outlives the call.
std::function<void(fixtures::OfficeDatabase&, const QString&)> office(std::vector<searchfx::Professor> professors) {
  return [professors](fixtures::OfficeDatabase& db, const QString&) {
    recapfx::addOffice(db, xy::type::kUniversityIdentity, recapfx::Office());
    for (const searchfx::Professor& p : professors) searchfx::addProfessor(db, p);
  };
}

}  // namespace

class TestObligationSearch : public QObject {
  Q_OBJECT
 private slots:
  void menuButtonOpensTheSearch();
  void openerFillsTheUnitBoxesOfTheLevel_data();
  void openerFillsTheUnitBoxesOfTheLevel();
  void searchOverAGeneratedOffice_data();
  void searchOverAGeneratedOffice();
  void viewOfAGeneratedRecord_data();
  void viewOfAGeneratedRecord();
  void viewShowsOnlyTheSelectedRow();
  void startYearThatIsNotANumberIsReported();
  void downloadOfASheetNeverUploaded();
  void failingSearchSaysSoAndLeavesNoList();
  void waysBack();
};

void TestObligationSearch::menuButtonOpensTheSearch() {
  SearchRun run(LevelId::Coordinator, obligationData, Search::Obligation);
  // BitBtn7 opens this search, and Label8 must carry its heading.
  run.harness.control<QPushButton>("BitBtn7")->click();
  QVERIFY(run.obligationSearch().isVisible());
  QVERIFY(!run.harness.mainWindow()->isVisible());
  QCOMPARE(run.control<QLabel>("Label8")->text(), QString("LAPORAN INDIVIDU WAJIB KHUSUS"));
}

void TestObligationSearch::openerFillsTheUnitBoxesOfTheLevel_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QStringList>("faculties");     // empty: no faculty box
  QTest::addColumn<QStringList>("institutions");  // empty: no institution box
  // Faculties and institutions of the special-obligation records only, not of the conclusions.
  const QStringList faculties{"EKONOMI", "FAK \"Q\"", "HUKUM", "TEKNIK", "fakultas"};
  QTest::newRow("koordinator") << int(LevelId::Coordinator) << faculties
                               << QStringList{"UNIV \"KUTIP\"", "UNIVERSITAS A", "UNIVERSITAS B", "pt"};
  QTest::newRow("universitas") << int(LevelId::University) << faculties << QStringList{};
  QTest::newRow("fakultas") << int(LevelId::Faculty) << QStringList{} << QStringList{};
}

void TestObligationSearch::openerFillsTheUnitBoxesOfTheLevel() {
  QFETCH(int, level);
  QFETCH(QStringList, faculties);
  QFETCH(QStringList, institutions);
  SearchRun run(LevelId(level), [](fixtures::OfficeDatabase& db, const QString& s) {
    obligationData(db, s);
    // Joko's conclusion at UNIVERSITAS C and KEDOKTERAN GIGI must appear in neither list.
    recapfx::addConclusion(db, recapfx::conclusion("30", "Joko", "UNIVERSITAS C", "KEDOKTERAN GIGI"));
  }, Search::Obligation);
  // A name left over from an earlier use must be cleared when the opener runs again.
  run.name()->setText("EARLIER NAME");
  run.harness.form1().BitBtn7Click();

  QVERIFY(run.obligationSearch().isVisible());
  QCOMPARE(run.name()->text(), QString());
  QVERIFY(!run.grid()->isVisible());
  QVERIFY(!run.detailData()->isEnabled());
  QCOMPARE(run.faculties()->isVisible(), !faculties.isEmpty());
  QCOMPARE(items(run.faculties()), faculties);
  QCOMPARE(run.faculties()->currentText(), faculties.value(0));
  QCOMPARE(run.institutions()->isVisible(), !institutions.isEmpty());
  if (!institutions.isEmpty()) {
    // 50 ms later, through the main window's Timer6, into both searches' institution boxes.
    QTRY_COMPARE(items(run.institutions()), institutions);
    QCOMPARE(run.institutions()->currentText(), institutions.first());
    QCOMPARE(items(run.search().findChild<QComboBox*>("ComboBox2")), institutions);
  }
  QVERIFY(run.harness.dialogs.messages.empty());
  QTest::keyClicks(run.name(), "budi");
  QCOMPARE(run.name()->text(), QString("BUDI"));
}

void TestObligationSearch::searchOverAGeneratedOffice_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<bool>("byName");
  QTest::addColumn<bool>("allFaculties");
  for (LevelId id : {LevelId::Coordinator, LevelId::University, LevelId::Faculty}) {
    const QString name = store::level(id).name;
    QTest::newRow(qPrintable(name + ", every name")) << int(id) << false << false;
    QTest::newRow(qPrintable(name + ", by name")) << int(id) << true << false;
  }
  QTest::newRow("koordinator, every faculty of the institution") << int(LevelId::Coordinator) << false << true;
}

void TestObligationSearch::searchOverAGeneratedOffice() {
  QFETCH(int, level);
  QFETCH(bool, byName);
  QFETCH(bool, allFaculties);
  std::vector<generator::Lecturer> lecturers;
  SearchRun run(LevelId(level), [&](fixtures::OfficeDatabase& db, const QString& scratch) {
    // The extra argument 1 goes to the generator, and the check below needs the chosen lecturer to
    // be a professor.
    lecturers = searchfx::addGeneratedOffice(db, LevelId(level), scratch, 1);
  }, Search::Obligation);
  const generator::Lecturer& who = lecturers.at(1);
  QVERIFY(who.professor);
  run.open();
  const QString faculty = allFaculties ? kAll : who.faculty;
  // The professors' names all begin with their titles: the fragment is taken after them, three
  // plain letters in a row in lower case.
  static const QRegularExpression plain(QStringLiteral("[A-Za-z]{3}"));
  // Skips the length of "Prof. Dr. " before looking for the letters: "Prof. Dr. Budi" gives bud.
  const QString fragment = byName ? plain.match(who.name.mid(QString("Prof. Dr. ").size())).captured().toLower() : QString();
  QVERIFY(!byName || !fragment.isEmpty());
  // run.find fills whichever boxes the level shows and the name, then searches.
  run.find(faculty, who.institution, fragment);
  QVERIFY(run.harness.dialogs.messages.empty());
  QVERIFY(run.grid()->isVisible());
  QCOMPARE(titlesOf(run.grid()), (QStringList{"No", run.harness.level().lecturerNumberTitle, "Nama Dosen", "Jabatan",
                                              "Periode Awal", "Periode Akhir", "Kesimpulan", "id", "b"}));

  // The expected rows come from an independent query on ds.dat with the same level, units and
  // upper-cased fragment.
  const QList<QStringList> expected = rowsOf(run.harness.workingFile("ds.dat"),
                                             searchx::listStatement("wajibsimpulan", "No,c2,w,c1,tahun,semester,b1,id,b", LevelId(level), faculty,
                                                                     who.institution, fragment.toUpper()));
  QList<QStringList> shown;
  for (int r = 0; r < run.grid()->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < run.grid()->model()->columnCount(); ++c) cells << run.grid()->cellText(r, c);
    shown << cells;
  }
  // With a name filter one match is enough; without one, at least two rows are required.
  QVERIFY2(expected.size() >= 1 + int(!byName), qPrintable(QString::number(expected.size())));
  QCOMPARE(shown.size(), expected.size());
  QCOMPARE(sortedWithoutNumbers(shown), sortedWithoutNumbers(expected));
  for (int r = 0; r < shown.size(); ++r) {
    // Numbers run 1, 2, 3 in grid order, and names follow the expected query's order.
    QCOMPARE(shown[r][0], QString::number(r + 1));
    QCOMPARE(shown[r][2], expected[r][2]);  // in the order of the names
  }
  // After a search the first row is the selected one.
  QVERIFY(run.detailData()->isEnabled());
  // The key is id, start and last, taken from columns 7, 4 and 5.
  QCOMPARE(run.key(), (QStringList{shown[0][7], shown[0][4], shown[0][5]}));
}

void TestObligationSearch::viewOfAGeneratedRecord_data() { levels::addRows(); }

void TestObligationSearch::viewOfAGeneratedRecord() {
  const LevelId level = levels::current();
  std::vector<generator::Lecturer> lecturers;
  SearchRun run(level, [&](fixtures::OfficeDatabase& db, const QString& scratch) {
    lecturers = searchfx::addGeneratedOffice(db, level, scratch, 1);
  }, Search::Obligation);
  const generator::Lecturer& who = lecturers.at(0);
  run.open();
  run.find(who.faculty, who.institution, QString());
  // At least two rows, so that the last row differs from the one selected after the search.
  QVERIFY(run.grid()->rowCount() >= 2);
  SQLite::Database db(run.harness.workingFile("ds.dat").toStdString(), SQLite::OPEN_READONLY);
  // Choosing the last row checks that the view follows the click, not the first row.
  const int row = run.grid()->rowCount() - 1;
  run.clickRow(row);
  const QString id = run.grid()->cellText(row, 7);
  const QString start = run.grid()->cellText(row, 4);
  const QString last = run.grid()->cellText(row, 5);
  QCOMPARE(run.key(), (QStringList{id, start, last}));
  run.detailData()->click();
  QVERIFY(run.harness.dialogs.messages.empty());
  QVERIFY(run.obligationView().isVisible());
  QVERIFY(!run.obligationSearch().isVisible());

  // Here the first identity record by rowid is expected.
  store::Query identity(db, "select c, ag, aj, fakultas from xy where a = 'IDENTITAS DOSEN' and id = :1 order by rowid limit 1");
  identity.bindText(":1", id).open();
  QCOMPARE(run.viewText("Label26"), identity.first(0).toString() + '/' + identity.first(1).toString());
  QCOMPARE(run.viewText("Label27"), identity.first(2).toString());
  QCOMPARE(run.viewText("Label28"), start);
  // The period reads start, sampai, last.
  QCOMPARE(run.viewText("Label11"), QString("sampai"));
  QCOMPARE(run.viewText("Label12"), last);
  // Position and conclusion come from the chosen grid row, columns 3 and 8.
  QCOMPARE(run.viewText("Label29"), run.grid()->cellText(row, 3));
  QCOMPARE(run.viewText("Label56"), run.grid()->cellText(row, 8));
  const QLabel* faculty = run.obligationView().findChild<QLabel*>("Label53");
  switch (run.harness.level().detailFacultyLine) {
    case store::DetailFacultyLine::LecturerIdentity:
      QCOMPARE(faculty->text(), identity.first(3).toString());
      break;
    case store::DetailFacultyLine::SearchFacultyBox:
      QCOMPARE(faculty->text(), who.faculty);
      break;
    case store::DetailFacultyLine::None:
      QVERIFY(!faculty->isVisible());
      QVERIFY(!run.obligationView().findChild<QLabel*>("Label51")->isVisible());
      break;
  }

  // The year grid: "Tahun" over T, T+1, T+2, then the short conclusion.
  const auto* years = run.obligationView().findChild<platform::DataGrid*>("DBGridEh6");
  // For a start of 2016 the titles read Tahun | 2016, Tahun | 2017, Tahun | 2018.
  const QString t1 = QString::number(start.toInt() + 1);
  const QString t2 = QString::number(start.toInt() + 2);
  QCOMPARE(titlesOf(years), (QStringList{"Tahun | " + start, "Tahun | " + t1, "Tahun | " + t2, "Kesimpulan", "aj"}));
  for (const auto& [column, width] : std::vector<std::pair<int, int>>{{0, 140}, {1, 140}, {2, 140}, {3, 98}, {4, 1}})
    QCOMPARE(years->columnWidth(column), width);
  // distinct folds the record's repeated copies, so the grid must hold one row per distinct set of
  // values.
  store::Query values(db, "select distinct a1, a2, a3, b1, aj from xy where a = 'wajibsimpulan' and id = :1 and "
                          "tahun = :2 and semester = :3");
  values.bindText(":1", id).bindText(":2", start).bindText(":3", last).open();
  QCOMPARE(years->rowCount(), values.rowCount());
  for (int c = 0; c < 5; ++c) QCOMPARE(years->cellText(0, c), values.first(c).toString());

  // The approval sheet comes down as it is stored.
  QCOMPARE(run.viewText("sLabel1"), values.first(4).toString());
  QTemporaryDir folder;
  // The dialog's answer only gives the folder. The file is saved under the sheet name and must be
  // the only file there.
  run.harness.dialogs.fileAnswers.push_back(folder.filePath("ketik.doc"));
  run.obligationView().findChild<QToolButton*>("Image4")->click();
  QCOMPARE(run.harness.dialogs.texts(), QStringList{"Download file berhasil"});
  // The save dialog is offered a single filter accepting every file type.
  QCOMPARE(run.harness.dialogs.fileFilters, QStringList{"All file type (*)"});
  store::Query sheet(db, "select ak from xy where a = 'wajibsimpulan' and id = :1 and tahun = :2 and semester = :3 "
                         "order by rowid limit 1");
  sheet.bindText(":1", id).bindText(":2", start).bindText(":3", last).open();
  QVERIFY(!sheet.first(0).bytes().isEmpty());
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{run.viewText("sLabel1")});
  QVERIFY(fixtures::readFile(folder.filePath(run.viewText("sLabel1"))) == sheet.first(0).bytes());
}

void TestObligationSearch::viewShowsOnlyTheSelectedRow() {
  const searchfx::Professor p = budi();
  SearchRun run(LevelId::University, office({p}), Search::Obligation);
  run.open();
  run.find("TEKNIK", QString(), "BUDI");
  QCOMPARE(run.grid()->rowCount(), 2);  // the period compiled twice is listed once
  QTemporaryDir folder;
  // Row 1 first, then row 0, so each view must replace the values of the one before.
  for (int row : {1, 0}) {
    // The cursor moves by key, then by click: the view follows the row selected last.
    if (row == 1) QTest::keyClick(run.grid(), Qt::Key_Down);
    else run.clickRow(0);
    const QString start = run.grid()->cellText(row, 4);
    // The start year tells the two periods apart.
    const searchfx::Period& period = start == p.periods[0].start ? p.periods[0] : p.periods[1];
    run.detailData()->click();
    QVERIFY(run.obligationView().isVisible());
    QCOMPARE(run.viewText("Label28"), period.start);
    QCOMPARE(run.viewText("Label12"), period.last);
    QCOMPARE(run.viewText("Label29"), searchfx::obligationField(p, period, "c1"));
    QCOMPARE(run.viewText("Label56"), searchfx::obligationField(p, period, "b"));
    QCOMPARE(run.viewText("Label53"), QString("TEKNIK"));
    const auto* years = run.obligationView().findChild<platform::DataGrid*>("DBGridEh6");
    QCOMPARE(years->rowCount(), 1);
    QCOMPARE(years->cellText(0, 0), searchfx::obligationField(p, period, "a1"));
    // The third year title is start plus two: 2016 for 2014.
    QCOMPARE(years->title(2), "Tahun | " + QString::number(period.start.toInt() + 2));
    QCOMPARE(run.viewText("sLabel1"), period.sheetName);
    run.harness.dialogs.fileAnswers.push_back(folder.filePath("x"));
    run.obligationView().Image4Click();
    QCOMPARE(run.harness.dialogs.texts(), QStringList{"Download file berhasil"});
    // Clearing the dialogs keeps the next pass from seeing this message.
    run.harness.dialogs.clear();
    QVERIFY(fixtures::readFile(folder.filePath(period.sheetName)) == period.sheet.bytes());
    run.obligationView().findChild<QPushButton*>("BitBtn2")->click();
    QVERIFY(run.obligationSearch().isVisible());
  }
}

void TestObligationSearch::startYearThatIsNotANumberIsReported() {
  searchfx::Professor shown = budi();
  searchfx::Professor odd;
  odd.lecturer.id = "103";
  odd.lecturer.name = "CITRA";
  searchfx::Period period;
  // An academic year as start cannot give numeric year titles.
  period.start = "2016/2017";
  odd.periods = {period};
  SearchRun run(LevelId::Faculty, office({shown, odd}), Search::Obligation);
  run.open();
  // Viewing Budi first fills the view's labels and grid, so the failure below must wipe them.
  run.find(QString(), QString(), "BUDI");
  run.detailData()->click();
  QVERIFY(run.obligationView().isVisible());
  run.obligationView().findChild<QPushButton*>("BitBtn2")->click();

  run.find(QString(), QString(), "CITRA");
  QCOMPARE(run.grid()->rowCount(), 1);
  run.detailData()->click();
  // Exactly one error, which quotes the bad start year.
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
  QCOMPARE(run.harness.dialogs.messages[0].title, QString("Kesalahan"));
  QCOMPARE(run.harness.dialogs.messages[0].text, QString("Periode Awal \"2016/2017\" bukan angka tahun"));
  QVERIFY(run.obligationSearch().isVisible());
  QVERIFY(!run.obligationView().isVisible());
  // Nothing of the record shown before is left in the view.
  for (const char* label : {"Label26", "Label27", "Label28", "Label12", "Label29", "Label56", "sLabel1"})
    QCOMPARE(run.viewText(label), QString());
  QCOMPARE(run.obligationView().findChild<platform::DataGrid*>("DBGridEh6")->rowCount(), 0);
}

void TestObligationSearch::downloadOfASheetNeverUploaded() {
  // p has an empty sheet name with bytes still stored; q has a null QString name. Both must count
  // as never uploaded.
  searchfx::Professor p = budi();
  p.periods.resize(1);
  p.periods[0].sheetName = "";
  p.periods[0].sheet = store::Value::blob("stale bytes");
  searchfx::Professor q = budi();
  q.lecturer.id = "104";
  q.periods.resize(1);
  q.periods[0].sheetName = QString();
  for (const searchfx::Professor& professor : {p, q}) {
    SearchRun run(LevelId::Coordinator, office({professor}), Search::Obligation);
    // showObligation loads the record straight into the view, without the search, and must report
    // success.
    QVERIFY(run.obligationView().showObligation({{professor.lecturer.id, "2014", "2018"}, "", ""}, QString()));
    QCOMPARE(run.viewText("sLabel1"), QString());
    // An answer is queued, yet no save dialog may open, so fileFilters stays empty.
    run.harness.dialogs.fileAnswers.push_back(run.scratch.filePath("x"));
    run.obligationView().Image4Click();
    QCOMPARE(run.harness.dialogs.texts(), QStringList{"Lembar pengesahan belum diupload"});
    QCOMPARE(run.harness.dialogs.messages[0].title, QString("Informasi"));
    QVERIFY(run.harness.dialogs.fileFilters.isEmpty());
  }
}

void TestObligationSearch::failingSearchSaysSoAndLeavesNoList() {
  SearchRun run(LevelId::Coordinator, obligationData, Search::Obligation);
  run.open();
  // A first search that works selects a row, so the failure below must clear it.
  run.find("TEKNIK", "UNIVERSITAS A", QString());
  QVERIFY(run.detailData()->isEnabled());
  {
    SQLite::Database db(run.harness.workingFile("ds.dat").toStdString(), SQLite::OPEN_READWRITE);
    // Renaming inside this scope closes the extra connection before the next search, whose query
    // then finds no xy table.
    db.exec("alter table xy rename to xy_gone");
  }
  run.find("TEKNIK", "UNIVERSITAS A", QString());
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
  QCOMPARE(run.harness.dialogs.messages[0].title, QString("Kesalahan"));
  QVERIFY(!run.grid()->isVisible());
  QVERIFY(!run.detailData()->isEnabled());
  QCOMPARE(run.key(), (QStringList{"", "", ""}));
}

void TestObligationSearch::waysBack() {
  SearchRun run(LevelId::University, office({budi()}), Search::Obligation);
  // A pt.jpg in the program folder, which Kembali must delete.
  const QString picture = run.harness.app().programFile("pt.jpg");
  fixtures::writeFile(picture, "logo");
  run.open();
  run.find("TEKNIK", QString(), QString());
  run.detailData()->click();
  QVERIFY(run.obligationView().isVisible());
  // "Kembali" deletes the logo picture and returns to the search with its key.
  const QStringList key = run.key();
  run.obligationView().findChild<QPushButton*>("BitBtn2")->click();
  QVERIFY(!QFile::exists(picture));
  QVERIFY(run.obligationSearch().isVisible());
  QVERIFY(!run.obligationView().isVisible());
  // The search keeps the key it had before the view was opened.
  QCOMPARE(run.key(), key);
  // Closing the view returns to the main window.
  run.detailData()->click();
  // Closing the view with close(), instead of Kembali, returns to the main window rather than to
  // the search.
  run.obligationView().close();
  QVERIFY(!run.obligationView().isVisible());
  QVERIFY(run.harness.mainWindow()->isVisible());
  // The search's "Kembali" too.
  run.open();
  // Button1 is the search's own way back to the main window.
  run.control<QPushButton>("Button1")->click();
  QVERIFY(!run.obligationSearch().isVisible());
  QVERIFY(run.harness.mainWindow()->isVisible());
}

QTEST_MAIN(TestObligationSearch)
#include "test_obligation_search.moc"
