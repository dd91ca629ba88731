// The special-obligation recap view at the three levels: periods and their year titles, the
// lists, the print parameters and the print.

#include <SQLiteCpp/Database.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/UTAMA2.h"
#include "compile/merge.h"
#include "generator/generator.h"
#include "platform/data_grid.h"
#include "recap_fixtures.h"
#include "recap_run.h"
#include "reports/bidang_penelitian.h"
#include "reports/cetak.h"
#include "reports/obligation_recap.h"
#include "store/query.h"
#include "store/xy_table.h"
#include "support/levels.h"

using store::LevelId;
using namespace recapcheck;

namespace {

// The unit item that selects every unit. The coordinator and university unit boxes offer it first.
const QString kAll = QStringLiteral("Tampilkan Semua");
// The periods of addObligationData written as start-last, in the order the period box offers them.
const QStringList kPeriods{"2015-2019", "2015-2020", "2016-2020"};

// A program of one level on special-obligation records, with the recap window at hand.
class ObligationRun : public RecapProgram {
 public:
  // A null fill falls back to the standard obligation data of the level. The lambda holds level by
  // value because it runs inside the base constructor.
  explicit ObligationRun(LevelId level, const Fill& fill = {})
      : RecapProgram(level, fill ? fill : Fill([level](fixtures::OfficeDatabase& db) {
          recapfx::addObligationData(db, store::level(level));
        })) {}

  TForm15& form() { return *harness.app().form15(); }
  template <class T>
  T* control(const char* name) {
    return form().findChild<T*>(QLatin1String(name));
  }
  QComboBox* periods() { return control<QComboBox>("ComboBox2"); }
  QComboBox* startYears() { return control<QComboBox>("ComboBox3"); }
  QComboBox* units() { return control<QComboBox>("ComboBox1"); }
  platform::DataGrid& grid() { return *control<platform::DataGrid>("DBGridEh1"); }
  QPushButton* cetak() { return control<QPushButton>("Button3"); }
  // The hidden start year and the titles of the two years after it.
  QStringList years() {
    return {startYears()->currentText(), control<QLabel>("Label2")->text(), control<QLabel>("Label6")->text()};
  }

  void open() {
    form().openFromMenu();
    // openFromMenu starts Timer4, which fills the period box after the window shows. Waiting until
    // the timer stops leaves the boxes filled.
    QTRY_VERIFY(!form().Timer4->isActive());
  }

  // Picks a period in the period box as the user does, with the arrow keys.
  void pick(const QString& period) {
    const int target = periods()->findText(period);
    // An unknown period throws rather than leaving the box on some other period.
    if (target < 0) throw std::runtime_error("no period " + period.toStdString());
    while (periods()->currentIndex() < target) QTest::keyClick(periods(), Qt::Key_Down);
    while (periods()->currentIndex() > target) QTest::keyClick(periods(), Qt::Key_Up);
  }

  void search(const QString& unit, const QString& period = QStringLiteral("2015-2019")) {
    pick(period);
    // At faculty level the unit box is hidden, and the unit argument is ignored.
    if (units()->isVisible()) units()->setEditText(unit);
    // The search uses whatever period and unit the boxes show at this moment.
    form().Button2Click();
  }

  // Clicks near the top-left corner of the grid's viewport. The tests click here after a search
  // and before Cetak.
  void clickGrid() { QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, QPoint(5, 5)); }

  const reports::PreparedReport& print(const QString& unit, const QString& period) {
    open();
    search(unit, period);
    clickGrid();
    form().Button3Click();
    // A refused print leaves no preview. Throwing here avoids calling back() on an empty list. The
    // returned reference lives in the harness's preview list.
    if (harness.dialogs.previews.empty()) throw std::runtime_error("nothing was previewed");
    return harness.dialogs.previews.back();
  }

  // The listed rows as "name value-of-T".
  QStringList listed() {
    QStringList rows;
    const QStringList names = column(grid(), "Nama Dosen");
    const QStringList first = column(grid(), years().value(0));
    // Rows are paired by index with the column titled with the first year, which shows a1 in these
    // fixtures, so Citra reads "Citra 4". value() gives an empty string where that column is
    // missing.
    for (int i = 0; i < names.size(); ++i) rows << names[i] + QLatin1Char(' ') + first.value(i);
    return rows;
  }

  // Reads the office records of the program's own level. Fixtures built with addOffices have two
  // of them.
  QStringList ownOffice(const char* column) { return officeColumn(harness.level().identityType, column); }
};

QStringList items(QComboBox* box) {
  QStringList all;
  for (int i = 0; i < box->count(); ++i) all << box->itemText(i);
  return all;
}

// Databases that hold one more period, whose first year is not a number.
void withOddStartYear(fixtures::OfficeDatabase& db, const store::Level& level, bool oddFirst) {
  recapfx::addObligationData(db, level);
  recapfx::addObligation(db, recapfx::obligation("9", "Joko", "UNIVERSITAS A", "TEKNIK", oddFirst ? "1999x" : "2O17",
                                                 "2021"));
}

}  // namespace

class TestObligationRecap : public QObject {
  Q_OBJECT
 private slots:
  void yearTitlesFollowTheFirstYear_data();
  void yearTitlesFollowTheFirstYear();
  void periodBoxTextNamesAPeriod_data();
  void periodBoxTextNamesAPeriod();
  void openingWritesTheLogoAndFillsTheLists_data();
  void openingWritesTheLogoAndFillsTheLists();
  void pickingAPeriodSetsItsYears();
  void searchListsTheRecordsOfThePeriod_data();
  void searchListsTheRecordsOfThePeriod();
  void searchStoresThePrintParameters_data();
  void searchStoresThePrintParameters();
  void typedPeriodListsAndPrintsItself();
  void periodWithoutLastYearListsAndPrints_data() { levels::addRows(); }
  void periodWithoutLastYearListsAndPrints();
  void startYearThatIsNotANumber_data() { levels::addRows(); }
  void startYearThatIsNotANumber();
  void noRecordsLeavesTheBoxesEmpty();
  void changingPeriodOrUnitHidesTheList();
  void cetakPrintsThePeriodAndItsYears_data();
  void cetakPrintsThePeriodAndItsYears();
  void facultyCetakAnswersWhileNothingIsListed();
  void emptyListPrintsOnlyWhereTheLevelAllowsIt();
  void failuresSaySo();
  void reopeningOffersTheNewPeriods();
  void generatedOfficeOfEveryLevel_data() { levels::addRows(); }
  void generatedOfficeOfEveryLevel();
};

// ---- Without widgets ----------------------------------------------------------------------

void TestObligationRecap::yearTitlesFollowTheFirstYear_data() {
  // A start that reads as a whole number gives the next two years, and "2016.0" still gives 2017
  // and 2018. A letter, an empty start or a number beyond the parse's range gives two empty
  // titles. The first title always keeps the raw text.
  QTest::addColumn<QString>("start");
  QTest::addColumn<QStringList>("titles");
  QTest::newRow("a year") << "2015" << QStringList{"2015", "2016", "2017"};
  QTest::newRow("the turn of a century") << "1999" << QStringList{"1999", "2000", "2001"};
  QTest::newRow("stored as a real number") << "2016.0" << QStringList{"2016.0", "2017", "2018"};
  QTest::newRow("a letter in it") << "2O15" << QStringList{"2O15", "", ""};
  QTest::newRow("empty") << "" << QStringList{"", "", ""};
  QTest::newRow("too large for a number") << "99999999999999999999" << QStringList{"99999999999999999999", "", ""};
}

void TestObligationRecap::yearTitlesFollowTheFirstYear() {
  QFETCH(QString, start);
  QFETCH(QStringList, titles);
  const reports::YearTitles years = reports::yearTitles(start);
  QCOMPARE((QStringList{years.first, years.second, years.third}), titles);
}

void TestObligationRecap::periodBoxTextNamesAPeriod_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("last");
  QTest::newRow("an offered period") << "2015-2019" << "2015" << "2019";
  // "20-15-2019" matches an offered period, so it splits into that period's years rather than at
  // its first hyphen.
  QTest::newRow("offered, a hyphen in its first year") << "20-15-2019" << "20-15" << "2019";
  // Typed text that is not offered splits at its hyphen. Without a hyphen, all of it is the start
  // and the last year is empty.
  QTest::newRow("typed") << "2030-2034" << "2030" << "2034";
  QTest::newRow("typed, no last year") << "2030" << "2030" << "";
  QTest::newRow("empty") << "" << "" << "";
}

void TestObligationRecap::periodBoxTextNamesAPeriod() {
  QFETCH(QString, text);
  QFETCH(QString, start);
  QFETCH(QString, last);
  // periodNamed receives the offered list, and that list decides how "20-15-2019" splits.
  const std::vector<reports::ObligationPeriod> offered{{"2015", "2019"}, {"20-15", "2019"}};
  const reports::ObligationPeriod period = reports::periodNamed(text, offered);
  QCOMPARE(period.startYear, start);
  QCOMPARE(period.lastYear, last);
}

// ---- Opening ----------------------------------------------------------------------------

void TestObligationRecap::openingWritesTheLogoAndFillsTheLists_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<bool>("unitShown");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QStringList>("unitItems");
  // The coordinator lists institutions and the university lists faculties, each after kAll.
  QTest::newRow("koordinator") << int(LevelId::Coordinator) << true << "PERGURUAN TINGGI"
                               << QStringList{kAll, "UNIVERSITAS A", "UNIVERSITAS B"};
  // The faculties of the special-obligation records, not of the lecturer conclusions.
  QTest::newRow("universitas") << int(LevelId::University) << true << "FAKULTAS"
                               << QStringList{kAll, "EKONOMI", "FAK \"Q\"", "HUKUM", "TEKNIK", "fakultas"};
  // At faculty level the box is hidden and lists the departments of the lecturer identity records,
  // with no kAll item.
  QTest::newRow("fakultas") << int(LevelId::Faculty) << false << "JURUSAN" << QStringList{"MESIN", "SIPIL"};
}

void TestObligationRecap::openingWritesTheLogoAndFillsTheLists() {
  QFETCH(int, level);
  QFETCH(bool, unitShown);
  QFETCH(QString, caption);
  QFETCH(QStringList, unitItems);
  // The level arrives as an int from the data table and is turned back into a LevelId.
  ObligationRun run{LevelId(level)};
  const QString logoPath = run.harness.programFile("pt.jpg");
  // The main window is hidden first, so the check that Kembali shows it again has something to
  // prove.
  run.harness.mainWindow()->hide();

  run.form().openFromMenu();
  QVERIFY(run.form().isVisible());
  QCOMPARE(run.control<QLabel>("Label8")->text(), QString("REKAP LAPORAN WAJIB KHUSUS"));
  // Opening writes the office's logo blob to pt.jpg in the program folder, and the main window's
  // Label37 then holds that path.
  QCOMPARE(fixtures::readFile(logoPath), recapfx::Office().logo);
  QCOMPARE(run.harness.control<QLabel>("Label37")->text(), logoPath);
  QCOMPARE(run.control<QLabel>("Label13")->text(), caption);
  QCOMPARE(run.units()->isVisible(), unitShown);
  QCOMPARE(items(run.units()), unitItems);
  // The first item is current: kAll where it is offered, MESIN at faculty level.
  QCOMPARE(run.units()->currentText(), unitItems.first());
  // The faculty's "Cetak" is enabled from the opening on.
  QCOMPARE(run.cetak()->isEnabled(), LevelId(level) == LevelId::Faculty);
  // The grid stays hidden until a search, and the start-year box stays hidden.
  QVERIFY(!run.grid().isVisible());
  QVERIFY(!run.startYears()->isVisible());

  // The period box fills once the window shows, the start years alongside.
  QVERIFY(run.form().Timer4->isActive());
  QTRY_COMPARE(items(run.periods()), kPeriods);
  // The start-year box has one entry per period, in step with the period box. 2015 appears twice,
  // for 2015-2019 and for 2015-2020.
  QCOMPARE(items(run.startYears()), (QStringList{"2015", "2015", "2016"}));
  QCOMPARE(run.periods()->currentText(), QString("2015-2019"));
  // The first period is current, so its start 2015 and the two years after it show.
  QCOMPARE(run.years(), (QStringList{"2015", "2016", "2017"}));
  QVERIFY(run.harness.dialogs.messages.empty());

  // "Kembali" goes back to the main window.
  run.control<QPushButton>("Button1")->click();
  QVERIFY(!run.form().isVisible());
  QVERIFY(run.harness.mainWindow()->isVisible());
}

void TestObligationRecap::pickingAPeriodSetsItsYears() {
  ObligationRun run{LevelId::Coordinator};
  run.open();
  run.pick("2016-2020");
  // Picking moves both the hidden start year and the two titles.
  QCOMPARE(run.years(), (QStringList{"2016", "2017", "2018"}));
  run.pick("2015-2020");
  // 2015-2020 gives the same years as 2015-2019, because the titles follow only the start year.
  QCOMPARE(run.years(), (QStringList{"2015", "2016", "2017"}));
  QVERIFY(run.harness.dialogs.messages.empty());
}

// ---- Searching --------------------------------------------------------------------------

void TestObligationRecap::searchListsTheRecordsOfThePeriod_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("unit");
  QTest::addColumn<QString>("period");
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<QStringList>("titles");
  QTest::addColumn<QStringList>("orderedBy");
  QTest::addColumn<bool>("descending");
  // The 2015-2019 rows across all units. Budi is listed once though stored twice, and Citra shows
  // a1 "4". Gita and Hadi belong to other periods, and Indah's workload conclusion is not a
  // special-obligation record.
  const QStringList all{"Budi 3", "Ani 3", "Citra 4", "Eko 3", "Fajar 3"};
  // The year titles follow the start year whatever the last year is, and sit between Jabatan and
  // Kesimpulan.
  const QStringList values{"Jabatan", "2015", "2016", "2017", "Kesimpulan"};
  // The coordinator titles the number column NIP and the others NIDN. Only the university shows
  // the parameter columns i to l.
  const QStringList coordinator = QStringList{"No", "NIP/No.Sertifikat", "Nama Dosen", "Fakultas"} + values;
  const QStringList university = QStringList{"No", "NIDN/No.Sertifikat", "Nama Dosen"} + values + QStringList{"i", "j", "k", "l"};
  const QStringList faculty = QStringList{"No", "NIDN/No.Sertifikat", "Nama Dosen"} + values;

  QTest::newRow("koordinator, one institution")
      << int(LevelId::Coordinator) << "UNIVERSITAS A" << "2015-2019" << QStringList{"Budi 3", "Citra 4"}
      << coordinator << QStringList{"Fakultas"} << false;
  // 2015-2020 shares its start with 2015-2019 yet lists only Gita, so both years of the period
  // must match.
  QTest::newRow("koordinator, same first year, another last year")
      << int(LevelId::Coordinator) << "UNIVERSITAS A" << "2015-2020" << QStringList{"Gita 3"} << coordinator
      << QStringList{"Fakultas"} << false;
  // The institution "pt" has to match as a value, which here lists Eko alone.
  QTest::newRow("koordinator, institution named like a column")
      << int(LevelId::Coordinator) << "pt" << "2015-2019" << QStringList{"Eko 3"} << coordinator << QStringList{}
      << false;
  // The double quote inside the institution name must reach the search as part of the value.
  QTest::newRow("koordinator, institution with a double quote")
      << int(LevelId::Coordinator) << "UNIV \"KUTIP\"" << "2015-2019" << QStringList{"Fajar 3"} << coordinator
      << QStringList{} << false;
  // Across all institutions a Perguruan Tinggi column appears. Rows run descending on the key of
  // institution, then faculty.
  QTest::newRow("koordinator, all institutions")
      << int(LevelId::Coordinator) << kAll << "2015-2019" << all
      << QStringList{"No", "NIP/No.Sertifikat", "Nama Dosen", "Fakultas", "Perguruan Tinggi"} + values
      << QStringList{"Perguruan Tinggi", "Fakultas"} << true;
  // A later period shifts the year titles to 2016, 2017 and 2018.
  QTest::newRow("koordinator, all institutions, a later period")
      << int(LevelId::Coordinator) << kAll << "2016-2020" << QStringList{"Hadi 3"}
      << QStringList{"No", "NIP/No.Sertifikat", "Nama Dosen", "Fakultas", "Perguruan Tinggi", "Jabatan", "2016",
                     "2017", "2018", "Kesimpulan"}
      << QStringList{} << false;
  QTest::newRow("universitas, one faculty")
      << int(LevelId::University) << "TEKNIK" << "2015-2019" << QStringList{"Budi 3"} << university
      << QStringList{} << false;
  QTest::newRow("universitas, faculty named like a column")
      << int(LevelId::University) << "fakultas" << "2015-2019" << QStringList{"Eko 3"} << university
      << QStringList{} << false;
  // Across all faculties the university grid gains a Fakultas column, ascending.
  QTest::newRow("universitas, all faculties")
      << int(LevelId::University) << kAll << "2015-2019" << all
      << QStringList{"No", "NIDN/No.Sertifikat", "Nama Dosen", "Fakultas"} + values + QStringList{"i", "j", "k", "l"}
      << QStringList{"Fakultas"} << false;
  // Faculty level passes no unit, lists every record of the period and orders them by name.
  QTest::newRow("fakultas") << int(LevelId::Faculty) << QString() << "2015-2019" << all << faculty
                            << QStringList{"Nama Dosen"} << false;
  QTest::newRow("fakultas, same first year, another last year")
      << int(LevelId::Faculty) << QString() << "2015-2020" << QStringList{"Gita 3"} << faculty << QStringList{}
      << false;
}

void TestObligationRecap::searchListsTheRecordsOfThePeriod() {
  QFETCH(int, level);
  QFETCH(QString, unit);
  QFETCH(QString, period);
  QFETCH(QStringList, rows);
  QFETCH(QStringList, titles);
  QFETCH(QStringList, orderedBy);
  QFETCH(bool, descending);
  ObligationRun run{LevelId(level)};
  run.open();
  run.search(unit, period);
  QVERIFY(run.harness.dialogs.messages.empty());
  QVERIFY(run.grid().isVisible());
  QCOMPARE(recapcheck::titles(run.grid()), titles);
  QCOMPARE(sorted(run.listed()), sorted(rows));
  // No runs from 1 to the row count, whatever the order of the rows.
  QCOMPARE(column(run.grid(), "No"), numbers(rows.size()));
  // An empty orderedBy skips the order check, as for rows that hold at most one record.
  if (!orderedBy.isEmpty()) QVERIFY2(sortedBy(run.grid(), orderedBy, descending), qPrintable(run.listed().join(", ")));
  // The university sees what its faculties' searches left in the records.
  if (titles.contains("i") && run.listed().contains("Budi 3")) {
    // Budi's "teknik-" parameters reach the university grid, so his row shows "teknik-l" in column
    // l.
    const int budi = column(run.grid(), "Nama Dosen").indexOf("Budi");
    QCOMPARE(column(run.grid(), "l").value(budi), QString("teknik-l"));
  }
}

void TestObligationRecap::searchStoresThePrintParameters_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("unit");
  QTest::addColumn<QString>("storedUnit");
  // storedUnit is what column d receives: the picked unit, the kAll text itself, or at faculty
  // level the first department, MESIN.
  QTest::newRow("koordinator, one institution") << int(LevelId::Coordinator) << "UNIVERSITAS A" << "UNIVERSITAS A";
  QTest::newRow("koordinator, all institutions") << int(LevelId::Coordinator) << kAll << kAll;
  QTest::newRow("universitas, one faculty") << int(LevelId::University) << "FAK \"Q\"" << "FAK \"Q\"";
  QTest::newRow("universitas, all faculties") << int(LevelId::University) << kAll << kAll;
  QTest::newRow("fakultas, the first department") << int(LevelId::Faculty) << QString() << "MESIN";
}

void TestObligationRecap::searchStoresThePrintParameters() {
  QFETCH(int, level);
  QFETCH(QString, unit);
  QFETCH(QString, storedUnit);
  ObligationRun run{LevelId(level)};
  run.open();
  // Searching 2016-2020 makes the stored years differ from those of the period first shown,
  // 2015-2019.
  run.search(unit, "2016-2020");
  // Both own-level office records, admin and operator, get the same values.
  QCOMPARE(run.ownOffice("d"), QStringList(2, storedUnit));
  // The period goes into both e and l, and i, j and k hold the three year titles.
  for (const char* period : {"e", "l"}) QCOMPARE(run.ownOffice(period), QStringList(2, "2016-2020"));
  QCOMPARE(run.ownOffice("i"), QStringList(2, "2016"));
  QCOMPARE(run.ownOffice("j"), QStringList(2, "2017"));
  QCOMPARE(run.ownOffice("k"), QStringList(2, "2018"));
  QCOMPARE(run.ownOffice("f"), QStringList(2, "<null>"));  // the semester of the workload recap stays
  // Office records of other levels keep theirs.
  for (const QString& type : xy::type::officeIdentityTypes())
    if (type != run.harness.level().identityType) {
      // Records of other levels either do not exist, or keep a null e and the fixture's "EARLIER
      // UNIT" in d.
      QVERIFY(run.officeColumn(type, "e") == QStringList() || run.officeColumn(type, "e") == QStringList{"<null>"});
      QVERIFY(run.officeColumn(type, "d") == QStringList() || run.officeColumn(type, "d") == QStringList{"EARLIER UNIT"});
    }
  // The last search is the one stored.
  run.search(unit, "2015-2020");
  QCOMPARE(run.ownOffice("e"), QStringList(2, "2015-2020"));
  QCOMPARE(run.ownOffice("k"), QStringList(2, "2017"));
}

void TestObligationRecap::typedPeriodListsAndPrintsItself() {
  ObligationRun run{LevelId::Coordinator};
  run.open();
  run.pick("2015-2019");
  // Typed over a picked period: the typed one is listed, titled and stored.
  run.periods()->setEditText("2016-2020");
  run.units()->setEditText(kAll);
  run.form().Button2Click();
  QCOMPARE(run.listed(), QStringList{"Hadi 3"});
  // Titles 6 to 8 come after No, NIP, Nama Dosen, Fakultas, Perguruan Tinggi and Jabatan in the
  // all-institutions grid.
  QCOMPARE(titles(run.grid()).mid(6, 3), (QStringList{"2016", "2017", "2018"}));
  QCOMPARE(run.years(), (QStringList{"2016", "2017", "2018"}));
  QCOMPARE(run.ownOffice("e"), QStringList(2, "2016-2020"));
  QCOMPARE(run.ownOffice("i"), QStringList(2, "2016"));

  // A period no record has lists nothing and prints its own years.
  run.periods()->setEditText("2030-2034");
  run.form().Button2Click();
  // The typed period has no records, yet the coordinator still prints it.
  QCOMPARE(run.grid().rowCount(), 0);
  run.clickGrid();
  run.form().Button3Click();
  QCOMPARE(run.harness.dialogs.previews.size(), size_t(1));
  const QStringList page = texts(run.harness.dialogs.previews[0].pages[1]);
  // The value sits two texts after the PERIODE caption, with ":" between them.
  QCOMPARE(page.value(page.indexOf("PERIODE") + 2), QString("2030-2034"));
  for (const char* year : {"2030", "2031", "2032"}) QVERIFY2(page.contains(year), year);
  QVERIFY(!page.contains("2016"));
  // Typing does not add to the period box.
  QCOMPARE(items(run.periods()), kPeriods);
  QVERIFY(run.harness.dialogs.messages.empty());
}

void TestObligationRecap::periodWithoutLastYearListsAndPrints() {
  const LevelId level = levels::current();
  ObligationRun run{level, [level](fixtures::OfficeDatabase& db) {
                      recapfx::addObligationData(db, store::level(level));
                      // Wati gets a start of "2017.0", and the update below replaces her last year
                      // "x" with null.
                      recapfx::addObligation(db, recapfx::obligation("8", "Wati", "UNIVERSITAS A", "TEKNIK", "2017.0", "x"));
                      SQLite::Database raw(db.path().toStdString(), SQLite::OPEN_READWRITE);
                      raw.exec("update xy set semester = null where w = 'Wati'");
                    }};
  run.open();
  // A null last year gives the period text "2017.0-", with the hyphen kept.
  QVERIFY(items(run.periods()).contains("2017.0-"));
  run.search(kAll, "2017.0-");
  QCOMPARE(run.listed(), QStringList{"Wati 3"});
  // The start keeps its own text as the first title, and the next two years are counted from its
  // value.
  QCOMPARE(run.years(), (QStringList{"2017.0", "2018", "2019"}));
  run.clickGrid();
  run.form().Button3Click();
  QCOMPARE(run.harness.dialogs.previews.size(), size_t(1));
  const QStringList page = texts(run.harness.dialogs.previews[0].pages[1]);
  QVERIFY(page.contains("Wati"));
  for (const char* year : {"2018", "2019"}) QVERIFY2(page.contains(year), year);
}

void TestObligationRecap::startYearThatIsNotANumber() {
  const LevelId level = levels::current();
  // Each pass builds its own program and database. The fill captures oddFirst by reference, which
  // is safe because the constructor runs the fill within the same pass.
  for (bool oddFirst : {true, false}) {
    ObligationRun run{level, [&](fixtures::OfficeDatabase& db) { withOddStartYear(db, store::level(level), oddFirst); }};
    const QString odd = oddFirst ? "1999x" : "2O17";
    run.open();
    // Opening on it, when it comes first, or picking it: its own text, no later years.
    if (!oddFirst) run.pick(odd + "-2021");
    QCOMPARE(run.periods()->currentText(), odd + "-2021");
    QCOMPARE(run.years(), (QStringList{odd, "", ""}));
    // Item 0 is kAll for the coordinator and the university and the first department at faculty
    // level. Every level therefore lists Joko.
    run.units()->setEditText(run.units()->itemText(0));
    run.form().Button2Click();
    QCOMPARE(run.listed(), QStringList{"Joko 3"});
    // The first-year column is titled with the odd text itself and holds a1.
    QCOMPARE(column(run.grid(), odd), QStringList{"3"});
    QCOMPARE(run.ownOffice("i"), QStringList(2, odd));
    // The stored years follow the titles: the odd start, then two empty strings rather than null.
    QCOMPARE(run.ownOffice("j"), QStringList(2, ""));
    QCOMPARE(run.ownOffice("k"), QStringList(2, ""));
    run.clickGrid();
    run.form().Button3Click();
    QCOMPARE(run.harness.dialogs.previews.size(), size_t(1));
    // One row prints, numbered 1.
    QCOMPARE(rowNumbers(run.harness.dialogs.previews[0]), QStringList{"1"});
    QVERIFY(texts(run.harness.dialogs.previews[0].pages[1]).contains(odd));
    // Back to a period of numbers: its years again.
    run.pick("2016-2020");
    QCOMPARE(run.years(), (QStringList{"2016", "2017", "2018"}));
    QVERIFY2(run.harness.dialogs.messages.empty(), qPrintable(run.harness.dialogs.texts().join("; ")));
  }
}

void TestObligationRecap::noRecordsLeavesTheBoxesEmpty() {
  // An office record alone, with no obligation or lecturer identity records, so both boxes stay
  // empty.
  ObligationRun run{LevelId::Faculty, [](fixtures::OfficeDatabase& db) {
                      recapfx::addOffice(db, xy::type::kFacultyIdentity, recapfx::Office());
                    }};
  run.open();
  QCOMPARE(run.periods()->count(), 0);
  QCOMPARE(run.periods()->currentText(), QString());
  QCOMPARE(run.years(), (QStringList{"", "", ""}));
  QCOMPARE(run.units()->count(), 0);
  run.form().Button2Click();
  QVERIFY(run.grid().isVisible());
  QCOMPARE(run.grid().rowCount(), 0);
  // With no period the grid still shows its columns, with empty year titles.
  QCOMPARE(titles(run.grid()), (QStringList{"No", "NIDN/No.Sertifikat", "Nama Dosen", "Jabatan", "", "", "", "Kesimpulan"}));
  QVERIFY(run.harness.dialogs.messages.empty());
}

void TestObligationRecap::changingPeriodOrUnitHidesTheList() {
  ObligationRun run{LevelId::University};
  run.open();
  run.search(kAll);
  run.clickGrid();
  // At university level Cetak is enabled after a search and a click on the grid.
  QVERIFY(run.cetak()->isEnabled());
  // Picking the period shown changes nothing.
  run.pick("2015-2019");
  // pick presses no key when the period is already current. activated is emitted as the user
  // choosing the same item again, and the list must survive it.
  emit run.periods()->activated(0);
  QVERIFY(run.grid().isVisible());
  QVERIFY(run.cetak()->isEnabled());

  run.pick("2015-2020");
  QVERIFY(!run.grid().isVisible());
  QVERIFY(!run.cetak()->isEnabled());
  // Calling Button3Click directly while the list is hidden still previews nothing.
  run.form().Button3Click();
  QVERIFY(run.harness.dialogs.previews.empty());

  run.search(kAll);
  run.clickGrid();
  // Changing the unit hides the list and disables Cetak as well.
  run.units()->setCurrentIndex(1);
  QVERIFY(!run.grid().isVisible());
  QVERIFY(!run.cetak()->isEnabled());
}

// ---- Printing ---------------------------------------------------------------------------

void TestObligationRecap::cetakPrintsThePeriodAndItsYears_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("unit");
  QTest::addColumn<bool>("landscape");
  QTest::addColumn<QStringList>("labels");  // label rows of the list page, caption and value
  QTest::addColumn<QString>("coverUnit");   // empty for the all-units print, which has no unit line
  QTest::addColumn<QString>("signer");
  QTest::addColumn<int>("rows");
  // Only the coordinator prints landscape, and only the faculty's list is signed by the dean. Each
  // unit lists Hadi alone in 2016-2020.
  QTest::newRow("koordinator, one institution")
      << int(LevelId::Coordinator) << "UNIVERSITAS B" << true
      << QStringList{"PERGURUAN TINGGI", "UNIVERSITAS B", "WILAYAH KOPERTIS", "UNIVERSITAS CONTOH", "PERIODE",
                     "2016-2020"}
      << "UNIVERSITAS B" << "Prof. Dr. Hartono Wibisono" << 1;
  QTest::newRow("koordinator, all institutions")
      << int(LevelId::Coordinator) << kAll << true
      << QStringList{"WILAYAH KOPERTIS", "UNIVERSITAS CONTOH", "PERIODE", "2016-2020"} << QString()
      << "Prof. Dr. Hartono Wibisono" << 1;
  QTest::newRow("universitas, one faculty")
      << int(LevelId::University) << "EKONOMI" << false
      << QStringList{"FAKULTAS", "EKONOMI", "PERGURUAN TINGGI", "UNIVERSITAS CONTOH", "PERIODE", "2016-2020"}
      << "FAKULTAS EKONOMI" << "Prof. Dr. Hartono Wibisono" << 1;
  QTest::newRow("universitas, all faculties")
      << int(LevelId::University) << kAll << false
      << QStringList{"PERGURUAN TINGGI", "UNIVERSITAS CONTOH", "PERIODE", "2016-2020"} << QString()
      << "Prof. Dr. Hartono Wibisono" << 1;
  QTest::newRow("fakultas") << int(LevelId::Faculty) << QString() << false
                            << QStringList{"FAKULTAS", "TEKNIK", "PERGURUAN TINGGI", "UNIVERSITAS CONTOH", "PERIODE",
                                           "2016-2020"}
                            << "FAKULTAS TEKNIK" << "Dr. Sri Rahayu" << 1;
}

void TestObligationRecap::cetakPrintsThePeriodAndItsYears() {
  QFETCH(int, level);
  QFETCH(QString, unit);
  QFETCH(bool, landscape);
  QFETCH(QStringList, labels);
  QFETCH(QString, coverUnit);
  QFETCH(QString, signer);
  QFETCH(int, rows);
  ObligationRun run{LevelId(level)};
  const reports::PreparedReport& report = run.print(unit, "2016-2020");
  QVERIFY(run.harness.dialogs.messages.empty());

  // A cover page and one list page.
  QCOMPARE(report.pageCount(), 2);
  const reports::PreparedPage& cover = report.pages[0];
  QCOMPARE(cover.orientation, reports::Orientation::Portrait);
  // The cover's first picture is the 64x64 logo of the default Office.
  QCOMPARE(cover.pictures()[0]->image.size(), QSize(64, 64));
  QCOMPARE(cover.text("CoverTitle")->text(), QString("LAPORAN REKAPITULASI KINERJA WAJIB KHUSUS"));
  // An all-unit print has no CoverUnit text, which is read here as an empty string.
  QCOMPARE(cover.text("CoverUnit") ? cover.text("CoverUnit")->text() : QString(), coverUnit);
  QVERIFY(texts(cover).contains("2016-2020"));

  const reports::PreparedPage& list = report.pages[1];
  QCOMPARE(list.orientation, landscape ? reports::Orientation::Landscape : reports::Orientation::Portrait);
  const QStringList all = texts(list);
  // Labels come in caption and value pairs. Each pair must appear as three texts in a row: the
  // caption, ":", then the value.
  for (int i = 0; i < labels.size(); i += 2) {
    const int caption = all.indexOf(labels[i]);
    QVERIFY2(caption >= 0, qPrintable(labels[i]));
    QCOMPARE(all.value(caption + 1), QString(":"));
    QCOMPARE(all.value(caption + 2), labels[i + 1]);
  }
  // The kAll text itself never reaches the list page.
  QVERIFY(!all.contains(kAll));
  // The three year titles come right after the Tahun text.
  const int tahun = all.indexOf("Tahun");
  QVERIFY(tahun >= 0);
  QCOMPARE(all.mid(tahun + 1, 3), (QStringList{"2016", "2017", "2018"}));
  QVERIFY(all.contains("Hadi"));
  QCOMPARE(rowNumbers(report), numbers(rows));
  QCOMPARE(list.text("Signer")->text(), signer);

  // The report is exported and read back with pdftotext, so the same texts are checked after
  // export.
  QTemporaryDir dir;
  const QStringList pages = pdfPages(report, dir.path());
  QVERIFY(pages[0].contains("LAPORAN REKAPITULASI KINERJA WAJIB KHUSUS"));
  QVERIFY(pages[0].contains("2016-2020"));
  QVERIFY(pages[1].contains("2016-2020"));
  // The -layout text keeps the three years on one line, separated only by whitespace.
  QVERIFY(QRegularExpression("2016\\s+2017\\s+2018").match(pages[1]).hasMatch());
  QVERIFY(pages[1].contains("Hadi"));
  QVERIFY(pages[1].contains(signer));
}

void TestObligationRecap::facultyCetakAnswersWhileNothingIsListed() {
  ObligationRun run{LevelId::Faculty};
  // Pressing Cetak with nothing listed is expected to give only the information "Tidak ada data
  // yang ditemukan".
  auto pressedCetakSawNothingListed = [&run] {
    return clickOnlyInforms(run.harness, run.cetak(), QStringLiteral("Tidak ada data yang ditemukan"));
  };
  run.open();
  // At faculty level Cetak is enabled before any search.
  QVERIFY(run.cetak()->isEnabled());
  QVERIFY(pressedCetakSawNothingListed());

  // After a search, picking another period hides the list; "Cetak" stays and says so.
  run.search(QString());
  QVERIFY(run.grid().rowCount() > 0);
  run.pick("2016-2020");
  QVERIFY(!run.grid().isVisible());
  QVERIFY(run.cetak()->isEnabled());
  QVERIFY(pressedCetakSawNothingListed());
  // A new search lists the picked period, and a real mouse click on Cetak then previews once.
  run.form().Button2Click();
  QTest::mouseClick(run.cetak(), Qt::LeftButton);
  QCOMPARE(run.harness.dialogs.previews.size(), size_t(1));
}

void TestObligationRecap::emptyListPrintsOnlyWhereTheLevelAllowsIt() {
  {
    // The faculty refuses to print an empty list and shows an information message. The university
    // below prints one, with no row numbers.
    ObligationRun run{LevelId::Faculty};
    run.open();
    run.periods()->setEditText("2030-2034");
    run.form().Button2Click();
    QVERIFY(run.cetak()->isEnabled());
    run.form().Button3Click();
    QVERIFY(run.harness.dialogs.previews.empty());
    QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
    QCOMPARE(run.harness.dialogs.messages[0].title, QString("Informasi"));
    QCOMPARE(run.harness.dialogs.messages[0].text, QString("Tidak ada data yang ditemukan"));
  }
  ObligationRun run{LevelId::University};
  run.open();
  // HUKUM has no record in 2016-2020, so the list is empty.
  run.search("HUKUM", "2016-2020");
  run.clickGrid();
  run.form().Button3Click();
  QCOMPARE(run.harness.dialogs.previews.size(), size_t(1));
  QVERIFY(rowNumbers(run.harness.dialogs.previews[0]).isEmpty());
  QVERIFY(run.harness.dialogs.messages.empty());
}

void TestObligationRecap::failuresSaySo() {
  ObligationRun run{LevelId::University};
  run.open();
  run.search(kAll);
  run.clickGrid();
  // A damaged template: the list stays and prints once the template is whole again.
  fixtures::writeFile(run.harness.workingFile("22.fr3"), "<report><page>");
  run.form().Button3Click();
  QVERIFY(run.harness.dialogs.previews.empty());
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
  QCOMPARE(run.harness.dialogs.messages[0].title, QString("Kesalahan"));
  QVERIFY(run.harness.dialogs.messages[0].text.contains("22.Fr3"));
  QVERIFY(run.grid().isVisible());

  // A search that fails says so, leaves no list and keeps the stored parameters. The program's
  // connection refuses the trigger's body, and with it the search's update of the parameters.
  run.execute("create trigger no_update before update on xy begin select raise(abort, 'read only'); end");
  // The search fails with a message containing "not authorized". e keeps the period stored by the
  // first search, 2015-2019.
  run.search(kAll, "2016-2020");
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(2));
  QCOMPARE(run.harness.dialogs.messages[1].title, QString("Kesalahan"));
  QVERIFY2(run.harness.dialogs.messages[1].text.contains("not authorized"), qPrintable(run.harness.dialogs.messages[1].text));
  QVERIFY(!run.grid().isVisible());
  QVERIFY(!run.cetak()->isEnabled());
  QCOMPARE(run.ownOffice("e"), QStringList(2, "2015-2019"));
}

void TestObligationRecap::reopeningOffersTheNewPeriods() {
  ObligationRun run{LevelId::Coordinator};
  run.open();
  run.control<QPushButton>("Button1")->click();
  // A compilation adds a period.
  run.execute("insert into xy (a, tahun, semester, w, pt) values ('wajibsimpulan', '2014', '2018', 'Kiki', 'UNIVERSITAS A')");
  // Reopening reads the periods again. 2014-2018 comes first and becomes current.
  run.open();
  QCOMPARE(items(run.periods()), QStringList{"2014-2018"} + kPeriods);
  QCOMPARE(run.years(), (QStringList{"2014", "2015", "2016"}));
  run.pick("2016-2020");
  QCOMPARE(run.years(), (QStringList{"2016", "2017", "2018"}));
  run.pick("2014-2018");
  QCOMPARE(run.years(), (QStringList{"2014", "2015", "2016"}));
}

// ---- A generated office -----------------------------------------------------------------

namespace {

// The office of `level` with the submission files of three generations of professors compiled
// into it, whose obligation periods start in 2014, 2015 and 2016.
void compileGeneratedOffice(fixtures::OfficeDatabase& db, LevelId level, const QString& folder) {
  // Only the office record is added directly; every obligation record comes from compiling
  // generated files.
  recapfx::addOffice(db, store::level(level).identityType, recapfx::Office());
  SQLite::Database office(db.path().toStdString(), SQLite::OPEN_READWRITE);
  // Each generation gets its own subfolder, and its start year doubles as its seed.
  for (int start : {2014, 2015, 2016}) {
    generator::Options o;
    o.level = level;
    o.folder = folder + QStringLiteral("/%1").arg(start);
    o.files = 2;
    o.lecturers = 2;
    o.faculties = 2;
    o.semesters = 1;
    o.startYear = start;
    o.activitiesPerType = 1;
    o.evidencePerActivity = 0;
    o.evidenceSize = 200;
    o.professorEvery = 1;
    o.seed = quint32(start);
    for (const generator::GeneratedFile& file : generator::generate(o)) {
      // Every file is appended through the one connection held open across all generations. A
      // failed merge throws its error out of the fill, and so out of the program's constructor.
      const compile::MergeOutcome outcome =
          compile::appendSubmissionFile(office, file.path, folder + QStringLiteral("/ds.dat"), "FAKULTAS SENDIRI");
      if (!outcome) throw std::runtime_error(outcome.error.toStdString());
    }
  }
}

struct ObligationRecord {
  QString start, last, institution, faculty, row;
};

// Every special-obligation record of the working database, read on its own.
std::vector<ObligationRecord> obligationRecords(ObligationRun& run) {
  SQLite::Database db(run.harness.workingFile("ds.dat").toStdString(), SQLite::OPEN_READONLY);
  // Columns 4 to 10, c2 through b1, are joined with '|' into the row compared with the grid.
  store::Query q(db, "select tahun, semester, pt, fakultas, c2, w, c1, a1, a2, a3, b1 from xy where a = 'wajibsimpulan'");
  q.open();
  std::vector<ObligationRecord> records;
  for (int r = 0; r < q.rowCount(); ++r) {
    QStringList row;
    for (int c = 4; c < 11; ++c) row << q.row(r)[size_t(c)].toString();
    records.push_back({q.row(r)[0].toString(), q.row(r)[1].toString(), q.row(r)[2].toString(),
                       q.row(r)[3].toString(), row.join('|')});
  }
  return records;
}

// The rows the grid shows, in the columns every level lists.
QStringList gridRows(ObligationRun& run, const QStringList& years) {
  QStringList rows;
  // The seven grid columns match the seven record columns in order: the number title of the level
  // for c2, Nama Dosen for w, Jabatan for c1, the three years for a1 to a3, and Kesimpulan for b1.
  const QStringList parts[] = {column(run.grid(), run.harness.level().lecturerNumberTitle),
                               column(run.grid(), "Nama Dosen"), column(run.grid(), "Jabatan"),
                               column(run.grid(), years[0]), column(run.grid(), years[1]),
                               column(run.grid(), years[2]), column(run.grid(), "Kesimpulan")};
  for (int r = 0; r < run.grid().rowCount(); ++r) {
    QStringList row;
    // value() gives an empty string where a column is absent.
    for (const QStringList& part : parts) row << part.value(r);
    rows << row.join('|');
  }
  return rows;
}

}  // namespace

void TestObligationRecap::generatedOfficeOfEveryLevel() {
  const LevelId level = levels::current();
  QTemporaryDir scratch;
  ObligationRun run{level, [&](fixtures::OfficeDatabase& db) { compileGeneratedOffice(db, level, scratch.path()); }};
  const std::vector<ObligationRecord> records = obligationRecords(run);
  // Three generations are expected to leave at least six records.
  QVERIFY(records.size() >= 6);
  run.open();
  QCOMPARE(items(run.periods()), (QStringList{"2014-2018", "2015-2019", "2016-2020"}));

  // Which records a unit item selects: by institution, by faculty, or all at faculty level.
  auto inUnit = [level](const ObligationRecord& r, const QString& unit) {
    if (unit == kAll) return true;
    if (level == LevelId::Coordinator) return r.institution == unit;
    if (level == LevelId::University) return r.faculty == unit;
    return true;
  };
  // At faculty level the hidden box contributes only its current text.
  const QStringList units = run.units()->isVisible() ? items(run.units()) : QStringList{run.units()->currentText()};
  for (const QString& period : items(run.periods())) {
    const QString start = period.left(4);
    // The years come from the first four characters, so 2014-2018 gives 2014, 2015 and 2016.
    const QStringList years{start, QString::number(start.toInt() + 1), QString::number(start.toInt() + 2)};
    QStringList inSomeUnit, inAllUnits;
    for (const QString& unit : units) {
      run.search(unit, period);
      QStringList expected;
      for (const ObligationRecord& r : records)
        if (r.start + "-" + r.last == period && inUnit(r, unit) && !expected.contains(r.row)) expected << r.row;
      QCOMPARE(sorted(gridRows(run, years)), sorted(expected));
      (unit == kAll ? inAllUnits : inSomeUnit) << expected;
      QCOMPARE(titles(run.grid()).mid(titles(run.grid()).indexOf("Jabatan") + 1, 3), years);
      // The generated office holds a single own-level record, so each stored column reads as a
      // list of one.
      QCOMPARE(run.ownOffice("d"), QStringList{unit});
      QCOMPARE(run.ownOffice("e"), QStringList{period});
      QCOMPARE(run.ownOffice("l"), QStringList{period});
      QCOMPARE((run.ownOffice("i") + run.ownOffice("j") + run.ownOffice("k")), years);
    }
    // The units offered cover every record of the period.
    if (level != LevelId::Faculty) QCOMPARE(sorted(inSomeUnit), sorted(inAllUnits));
  }

  // Prints the second unit, or the first where only one is offered.
  const reports::PreparedReport& report = run.print(units.value(1, units.value(0)), "2015-2019");
  QTemporaryDir dir;
  const QStringList pages = pdfPages(report, dir.path());
  QVERIFY(pages[0].contains("2015-2019"));
  QVERIFY(pages[1].contains("2015-2019"));
  QVERIFY2(QRegularExpression("2015\\s+2016\\s+2017").match(pages[1]).hasMatch(), qPrintable(pages[1]));
  QVERIFY(run.harness.dialogs.messages.empty());
}

QTEST_MAIN(TestObligationRecap)
#include "test_obligation_recap.moc"
