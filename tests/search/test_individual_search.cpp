// The individual report search at the three levels, driven as the office drives it: menu
// button "5", the unit boxes, "Cari Data", the list and its selected row, "Detail Data".

#include <SQLiteCpp/Database.h>

#include <QTemporaryDir>
#include <QtTest>

#include "recap_fixtures.h"
#include "reports/record_search_window.h"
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

// Drives the individual report search window through a SearchRun harness at the coordinator,
// university and faculty levels, and checks what it shows against direct reads of the working file
// ds.dat. Each test builds a fresh run whose setup callback fills the office database. It then
// opens the search by the menu button or by run.open(), sets the unit boxes and the name,
// searches, and inspects the grid, the selected key and the detail window. Expected rows come from
// searchx::listStatement run on ds.dat, so the grid is measured against an independent query. The
// failure tests rename table xy to force the error dialog.
void recapData(fixtures::OfficeDatabase& db, const QString&) { recapfx::addRecapData(db, store::level(LevelId::Coordinator)); }

// Picks cell c of every row and keeps row order, so two lists can be compared position by
// position; every row must have more than c cells.
QStringList column(const QList<QStringList>& rows, int c) {
  QStringList out;
  for (const QStringList& r : rows) out << r[c];
  return out;
}

// A fragment of a generated name: its first three plain letters in a row, lower case.
QString fragmentOf(const QString& name) {
  // Static, so the pattern is built once for all calls. For "Dr. Budi" the first run of three
  // ASCII letters is "Bud", giving "bud". A name with no such run gives an empty fragment, which
  // searchOverAGeneratedOffice rejects.
  static const QRegularExpression plain(QStringLiteral("[A-Za-z]{3}"));
  return plain.match(name).captured().toLower();
}

}  // namespace

// Qt Test runs the private slots in order; each slot ending in _data supplies rows for the slot of
// the same name, which then runs once per row.
class TestIndividualSearch : public QObject {
  Q_OBJECT
 private slots:
  void menuButtonOpensTheSearch();
  void openerFillsTheUnitBoxesOfTheLevel_data();
  void openerFillsTheUnitBoxesOfTheLevel();
  void timer6FillsEverySearchWindowsBox();
  void searchOverAGeneratedOffice_data();
  void searchOverAGeneratedOffice();
  void detailDataShowsTheSelectedRecord_data();
  void detailDataShowsTheSelectedRecord();
  void detailDataFollowsTheSelectedRow();
  void failingSearchSaysSoAndLeavesNoList();
  void failingDetailSaysSoAndStaysOnTheSearch();
  void kembaliReturnsToTheMainWindow();
};

// Clicks the real button rather than calling its handler, so the button's wiring to the opener is
// covered as well; the search takes the main window's place on screen.
void TestIndividualSearch::menuButtonOpensTheSearch() {
  SearchRun run(LevelId::University, recapData);
  run.harness.control<QPushButton>("BitBtn6")->click();
  QVERIFY(run.search().isVisible());
  QVERIFY(!run.harness.mainWindow()->isVisible());
}

// Each row lists the boxes the opener should show, in the order it must list them. The names with
// double quotes check that such unit names survive the listing query. The faculty level shows
// neither box.
void TestIndividualSearch::openerFillsTheUnitBoxesOfTheLevel_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QStringList>("faculties");     // empty: no faculty box
  QTest::addColumn<QStringList>("institutions");  // empty: no institution box
  const QStringList faculties{"EKONOMI", "FAK \"Q\"", "HUKUM", "TEKNIK", "fakultas"};
  QTest::newRow("koordinator") << int(LevelId::Coordinator) << faculties
                               << QStringList{"UNIV \"KUTIP\"", "UNIVERSITAS A", "UNIVERSITAS B", "pt"};
  QTest::newRow("universitas") << int(LevelId::University) << faculties << QStringList{};
  QTest::newRow("fakultas") << int(LevelId::Faculty) << QStringList{} << QStringList{};
}

void TestIndividualSearch::openerFillsTheUnitBoxesOfTheLevel() {
  QFETCH(int, level);
  QFETCH(QStringList, faculties);
  QFETCH(QStringList, institutions);
  SearchRun run(LevelId(level), recapData);
  // A name left over from an earlier use must be cleared when the opener runs again.
  run.name()->setText("EARLIER NAME");
  // Calls the handler directly, unlike menuButtonOpensTheSearch, so this checks the opener's own
  // work apart from the button.
  run.harness.form1().BitBtn6Click();

  QVERIFY(run.search().isVisible());
  QCOMPARE(run.name()->text(), QString());
  QVERIFY(!run.grid()->isVisible());
  QVERIFY(!run.detailData()->isEnabled());
  QCOMPARE(run.faculties()->isVisible(), !faculties.isEmpty());
  QCOMPARE(run.control<QLabel>("Label13")->isVisible(), !faculties.isEmpty());
  QCOMPARE(items(run.faculties()), faculties);
  // value(0) gives an empty string when no faculties are expected, so a hidden box must also have
  // no current text.
  QCOMPARE(run.faculties()->currentText(), faculties.value(0));
  QCOMPARE(run.institutions()->isVisible(), !institutions.isEmpty());
  QCOMPARE(run.control<QLabel>("Label15")->isVisible(), !institutions.isEmpty());
  // The institutions come 50 ms later, through the main window's Timer6.
  if (institutions.isEmpty()) {
    // At levels without an institution box, timer6() must be null.
    QVERIFY(!run.timer6());
  } else {
    QVERIFY(run.timer6()->isActive());
    // The box is still empty right after opening; QTRY_COMPARE then spins the event loop until the
    // timer has fired and filled it.
    QCOMPARE(run.institutions()->count(), 0);
    QTRY_COMPARE(items(run.institutions()), institutions);
    QCOMPARE(run.institutions()->currentText(), institutions.first());
  }
  // Opening must raise no message box.
  QVERIFY(run.harness.dialogs.messages.empty());

  // Typed letters become capitals.
  QTest::keyClicks(run.name(), "budi");
  // keyClicks sends real key events, so this checks that the edit upper-cases what is typed, which
  // setText would not show.
  QCOMPARE(run.name()->text(), QString("BUDI"));
}

void TestIndividualSearch::timer6FillsEverySearchWindowsBox() {
  SearchRun run(LevelId::Coordinator, recapData);
  QComboBox other;  // the institution box of another search window
  other.setEditable(true);
  // of(app) gives one fill object per application; the next line checks that it is the same object
  // the search window uses.
  reports::InstitutionListFill& fill = reports::InstitutionListFill::of(run.harness.app());
  QCOMPARE(&fill, run.timer6());
  // A free-standing combo box is registered beside the window's own, so arm must feed every
  // registered box.
  fill.addBox(&other);
  fill.arm({"X", "Y"});
  // Waiting until the timer stops means the fill has run.
  QTRY_VERIFY(!fill.isActive());
  QCOMPARE(items(run.institutions()), (QStringList{"X", "Y"}));
  QCOMPARE(items(&other), (QStringList{"X", "Y"}));
  // The first item becomes the current text of an editable box.
  QCOMPARE(other.currentText(), QString("X"));
  // An empty list leaves the boxes empty.
  fill.arm({});
  QTRY_VERIFY(!fill.isActive());
  // Arming with an empty list clears the earlier X and Y instead of leaving them in place.
  QCOMPARE(other.count(), 0);
  QCOMPARE(other.currentText(), QString());
}

// Seven rows: every name and by name for each of the three levels, plus the coordinator choosing
// kAll over one institution.
void TestIndividualSearch::searchOverAGeneratedOffice_data() {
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

void TestIndividualSearch::searchOverAGeneratedOffice() {
  QFETCH(int, level);
  QFETCH(bool, byName);
  QFETCH(bool, allFaculties);
  std::vector<generator::Lecturer> lecturers;
  SearchRun run(LevelId(level), [&](fixtures::OfficeDatabase& db, const QString& scratch) {
    // The generated lecturers are captured by reference, so the test can pick its target after the
    // run has been built.
    lecturers = searchfx::addGeneratedOffice(db, LevelId(level), scratch);
  });
  // Index 1 keeps the target from being simply the first record; at() throws if fewer than two
  // were generated.
  const generator::Lecturer& who = lecturers.at(1);
  run.open();
  const QString faculty = allFaculties ? kAll : who.faculty;
  const QString fragment = byName ? fragmentOf(who.name) : QString();
  QVERIFY(!byName || !fragment.isEmpty());
  // Boxes hidden at a level are left untouched, so the search must ignore them there.
  if (run.faculties()->isVisible()) run.faculties()->setEditText(faculty);
  if (run.institutions()->isVisible()) run.institutions()->setEditText(who.institution);
  QTest::keyClicks(run.name(), fragment);
  run.search().Button2Click();
  QVERIFY(run.harness.dialogs.messages.empty());
  QVERIFY(run.grid()->isVisible());

  QStringList titles;
  // Collects every column title, including the trailing id, tahun and semester columns that form
  // the record key.
  for (int c = 0; c < run.grid()->model()->columnCount(); ++c) titles << run.grid()->title(c);
  QCOMPARE(titles, (QStringList{"No", run.harness.level().lecturerNumberTitle, "Nama Dosen", "PD", "PL", "PG", "PK",
                                "Status", "Kesimpulan", "id", "tahun", "semester"}));

  // The expected rows come from a separate query over ds.dat with the same level, faculty,
  // institution and upper-cased fragment.
  const QList<QStringList> expected = rowsOf(run.harness.workingFile("ds.dat"),
                                             searchx::listStatement("kesimpulan", "No,c2,w,a1,a2,a3,a4,a5,b1,id,tahun,semester", LevelId(level), faculty,
                                                                     who.institution, fragment.toUpper()));
  const QList<QStringList> shown = run.shownRows();
  // At least two matches are needed for the order checks below to mean anything; the failure
  // message shows how many were found.
  QVERIFY2(expected.size() >= 2, qPrintable(QString::number(expected.size())));
  QCOMPARE(shown.size(), expected.size());
  // The same records, numbered from 1 in the order of their names.
  QCOMPARE(searchx::sortedWithoutNumbers(shown), searchx::sortedWithoutNumbers(expected));
  // Column 2 holds the name and column 0 the running number.
  QCOMPARE(column(shown, 2), column(expected, 2));
  QCOMPARE(column(shown, 0), column(expected, 0));
  QVERIFY(column(shown, 2).contains(who.name));
  // Every listed name must contain the fragment in any case; an empty fragment matches every name.
  for (const QString& name : column(shown, 2)) QVERIFY(name.toUpper().contains(fragment.toUpper()));
}

// levels::addRows gives one row per level, which levels::current() reads back in the test.
void TestIndividualSearch::detailDataShowsTheSelectedRecord_data() { levels::addRows(); }

void TestIndividualSearch::detailDataShowsTheSelectedRecord() {
  const LevelId level = levels::current();
  std::vector<generator::Lecturer> lecturers;
  SearchRun run(level, [&](fixtures::OfficeDatabase& db, const QString& scratch) {
    lecturers = searchfx::addGeneratedOffice(db, level, scratch);
  });
  const generator::Lecturer& who = lecturers.at(0);
  run.open();
  // An empty name lists every record of the target's faculty and institution.
  run.find(who.faculty, who.institution, QString());
  // Three rows are needed so that rows 1 and 2, neither of them the current row after a search,
  // can be chosen.
  QVERIFY(run.grid()->rowCount() >= 3);
  // A separate read-only connection to the working file reads the values the detail window must
  // show.
  SQLite::Database db(run.harness.workingFile("ds.dat").toStdString(), SQLite::OPEN_READONLY);

  for (int row : {1, 2}) {
    run.clickRow(row);
    // Columns 9, 10 and 11 hold id, tahun and semester, as the titles in
    // searchOverAGeneratedOffice show. That triple is the key the window keeps for the selected
    // row.
    const QStringList key{run.grid()->cellText(row, 9), run.grid()->cellText(row, 10), run.grid()->cellText(row, 11)};
    QCOMPARE(run.key(), key);
    QVERIFY(run.detailData()->isEnabled());
    run.detailData()->click();
    QVERIFY(run.detail().isVisible());
    QVERIFY(!run.search().isVisible());
    QVERIFY(run.harness.dialogs.messages.empty());

    // When several identity records share the id, the one with the lowest aj is expected.
    store::Query identity(db, "select c, ag, aj, u, fakultas from xy where a = 'IDENTITAS DOSEN' and id = ?1 order by aj limit 1");
    identity.bind(1, store::Value::text(key[0]));
    identity.open();
    QCOMPARE(run.detailText("Label26"), identity.first(0).toString() + '/' + identity.first(1).toString());
    QCOMPARE(run.detailText("Label27"), identity.first(2).toString());
    QCOMPARE(run.detailText("Label28"), identity.first(3).toString());
    // key[2] comes first, then key[1]: with tahun 2015 and semester 2 the line reads 2-2015.
    QCOMPARE(run.detailText("Label29"), key[2] + '-' + key[1]);
    // The first stored conclusion row by rowid is expected, so duplicate copies of a record do not
    // change the view.
    store::Query conclusion(db, "select z, j, c, v, p, i, b, ae from xy where a = 'kesimpulan' and id = :1 and "
                                "tahun = :2 and semester = :3 order by rowid limit 1");
    conclusion.bindText(":1", key[0]).bindText(":2", key[1]).bindText(":3", key[2]).open();
    QCOMPARE(run.detailText("Label5"), conclusion.first(0).toString());
    QCOMPARE(run.detailText("Label44"), conclusion.first(1).toString());
    QCOMPARE(run.detailText("Label50"), conclusion.first(2).toString());
    QCOMPARE(run.detailText("Label43"), conclusion.first(3).toString());
    QCOMPARE(run.detailText("Label49"), conclusion.first(4).toString());
    QCOMPARE(run.detailText("Label55"), conclusion.first(5).toString());
    QCOMPARE(run.detailText("Label56"), conclusion.first(6).toString());
    QCOMPARE(run.detailText("sLabel1"), conclusion.first(7).toString());
    // sLabel1 names the approval sheet; the download below saves the file under that name.
    QVERIFY(!run.detailText("sLabel1").isEmpty());

    const QLabel* faculty = run.detail().findChild<QLabel*>("Label14");
    // Each level fixes where the faculty line comes from: the lecturer's identity record, the
    // search window's faculty box, or nowhere, in which case the label is hidden.
    switch (run.harness.level().detailFacultyLine) {
      case store::DetailFacultyLine::LecturerIdentity:
        QCOMPARE(faculty->text(), identity.first(4).toString());
        break;
      case store::DetailFacultyLine::SearchFacultyBox:
        QCOMPARE(faculty->text(), who.faculty);
        break;
      case store::DetailFacultyLine::None:
        QVERIFY(!faculty->isVisible());
        break;
    }
    // The approval sheet comes down as it is stored.
    QTemporaryDir folder;
    // The next save dialog answers with a path in a fresh folder, yet the file is later found
    // there under the sheet's stored name.
    run.harness.dialogs.fileAnswers.push_back(folder.filePath("lembar"));
    run.detail().Image4Click();
    QCOMPARE(run.harness.dialogs.texts(), QStringList{"Download file berhasil"});
    // Clearing the recorded dialogs keeps the next row's message checks from seeing this row's
    // message.
    run.harness.dialogs.clear();
    store::Query sheet(db, "select af from xy where a = 'kesimpulan' and id = :1 and tahun = :2 and semester = :3 "
                           "order by rowid limit 1");
    sheet.bindText(":1", key[0]).bindText(":2", key[1]).bindText(":3", key[2]).open();
    // The stored sheet must be non-empty, so the byte comparison cannot pass on two empty files.
    QVERIFY(!sheet.first(0).bytes().isEmpty());
    QVERIFY(fixtures::readFile(folder.filePath(run.detailText("sLabel1"))) == sheet.first(0).bytes());

    // BitBtn2 goes back to the search, and the same row must still be selected.
    run.detail().findChild<QPushButton*>("BitBtn2")->click();
    QVERIFY(run.search().isVisible());
    QCOMPARE(run.key(), key);
  }

  // The coordinator keeps the institution last looked at in its own identity records.
  store::Query office(db, "select fakultas from xy where a = 'IDE'");
  office.open();
  QVERIFY(office.rowCount() > 0 || level != LevelId::Coordinator);
  for (int r = 0; r < office.rowCount(); ++r)
    QCOMPARE(office.row(r)[0].toString(), level == LevelId::Coordinator ? who.institution : recapfx::Office().faculty);
}

// The key must follow the grid's current row whether it moves by keyboard or by mouse, and an
// empty result must leave nothing to open.
void TestIndividualSearch::detailDataFollowsTheSelectedRow() {
  SearchRun run(LevelId::University, recapData);
  run.open();
  QVERIFY(!run.detailData()->isEnabled());
  // Only the faculty is given, since the university level has no institution box.
  run.find("TEKNIK", QString(), QString());
  QVERIFY(run.grid()->rowCount() >= 3);
  auto keyOf = [&run](int row) {
    return QStringList{run.grid()->cellText(row, 9), run.grid()->cellText(row, 10), run.grid()->cellText(row, 11)};
  };
  // The first row is the current one after a search.
  QVERIFY(run.detailData()->isEnabled());
  QCOMPARE(run.key(), keyOf(0));
  // The down arrow from row 0 makes row 1 current.
  QTest::keyClick(run.grid(), Qt::Key_Down);
  QCOMPARE(run.key(), keyOf(1));
  run.clickRow(2);
  QCOMPARE(run.key(), keyOf(2));
  QVERIFY(run.detailData()->isEnabled());

  // Nothing found: nothing selected, no key, no "Detail Data", whatever is clicked.
  run.find("NO SUCH FACULTY", QString(), QString());
  QCOMPARE(run.grid()->rowCount(), 0);
  QVERIFY(!run.detailData()->isEnabled());
  QCOMPARE(run.key(), (QStringList{"", "", ""}));
  // Clicks and keys on an empty grid must not bring back a selection.
  QTest::mouseClick(run.grid()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::keyClick(run.grid(), Qt::Key_Down);
  QVERIFY(!run.detailData()->isEnabled());
  QCOMPARE(run.key(), (QStringList{"", "", ""}));
}

void TestIndividualSearch::failingSearchSaysSoAndLeavesNoList() {
  SearchRun run(LevelId::Faculty, recapData);
  run.open();
  run.find(QString(), QString(), QString());
  // A first search that works selects a row, so the checks below prove that the failure clears
  // that state.
  QVERIFY(run.detailData()->isEnabled());
  {
    // The extra connection lives only inside this scope, so it is closed before the search runs
    // again and its query finds no xy table.
    SQLite::Database db(run.harness.workingFile("ds.dat").toStdString(), SQLite::OPEN_READWRITE);
    db.exec("alter table xy rename to xy_gone");
  }
  run.find(QString(), QString(), QString());
  // Exactly one message, titled Kesalahan.
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
  QCOMPARE(run.harness.dialogs.messages[0].title, QString("Kesalahan"));
  QVERIFY(!run.grid()->isVisible());
  QVERIFY(!run.detailData()->isEnabled());
  QCOMPARE(run.key(), (QStringList{"", "", ""}));
}

void TestIndividualSearch::failingDetailSaysSoAndStaysOnTheSearch() {
  SearchRun run(LevelId::Faculty, recapData);
  run.open();
  // The name CITRA gives exactly one row at the faculty level in the recap data.
  run.find(QString(), QString(), "CITRA");
  QCOMPARE(run.grid()->rowCount(), 1);
  {
    SQLite::Database db(run.harness.workingFile("ds.dat").toStdString(), SQLite::OPEN_READWRITE);
    db.exec("alter table xy rename to xy_gone");
  }
  // The detail handler reads the database again, finds no table, reports one error and stays on
  // the search.
  run.detailData()->click();
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
  QCOMPARE(run.harness.dialogs.messages[0].title, QString("Kesalahan"));
  QVERIFY(run.search().isVisible());
  QVERIFY(!run.detail().isVisible());
}

void TestIndividualSearch::kembaliReturnsToTheMainWindow() {
  SearchRun run(LevelId::Coordinator, recapData);
  run.open();
  QVERIFY(!run.harness.mainWindow()->isVisible());
  // Button1 hides the search and brings the main window back.
  run.control<QPushButton>("Button1")->click();
  QVERIFY(!run.search().isVisible());
  QVERIFY(run.harness.mainWindow()->isVisible());
}

QTEST_MAIN(TestIndividualSearch)
#include "test_individual_search.moc"
