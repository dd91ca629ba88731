// The workload recap view at the three levels, and the report host it prints through.

#include <SQLiteCpp/Database.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/UTAMA2.h"
#include "pdf_text.h"
#include "platform/data_grid.h"
#include "recap_fixtures.h"
#include "recap_run.h"
#include "reports/cetak.h"
#include "reports/engine/paint.h"
#include "reports/pendidikan.h"
#include "store/query.h"
#include "store/xy_table.h"
#include "support/app_harness.h"

using store::LevelId;
using namespace recapcheck;

namespace {

// Default school year for every search; the opening test expects it as the second entry of the
// year box, after "2015/2016".
const QString kYear = QStringLiteral("2016/2017");
// First entry of the unit box at coordinator and university levels. Choosing it lists every unit,
// and the print test checks that this text never reaches a printed page.
const QString kAll = QStringLiteral("Tampilkan Semua");

// A program of one level on the recap data, with the recap window at hand.
class RecapRun : public RecapProgram {
 public:
  // When the caller gives no fill, the office database is seeded with the recap data of this level
  // through recapfx::addRecapData. A non-empty fill replaces that seeding entirely rather than
  // adding to it.
  explicit RecapRun(LevelId level, const Fill& fill = {})
      : RecapProgram(level, fill ? fill : Fill([level](fixtures::OfficeDatabase& db) {
          recapfx::addRecapData(db, store::level(level));
        })) {}

  // Every control lookup goes through this form and findChild by object name. A renamed widget
  // makes control return null instead of failing a comparison.
  TForm13& form() { return *harness.app().form13(); }
  template <class T>
  T* control(const char* name) {
    return form().findChild<T*>(QLatin1String(name));
  }
  // Year, semester and unit boxes are ComboBox2, ComboBox3 and ComboBox1. The search button is
  // Button2, "Cetak" is Button3 and the list is DBGridEh1.
  QComboBox* years() { return control<QComboBox>("ComboBox2"); }
  QComboBox* semesters() { return control<QComboBox>("ComboBox3"); }
  QComboBox* units() { return control<QComboBox>("ComboBox1"); }
  platform::DataGrid* grid() { return control<platform::DataGrid>("DBGridEh1"); }
  QPushButton* cetak() { return control<QPushButton>("Button3"); }

  // Opens the window the way the menu does, then polls until Timer3 stops. The opening test shows
  // the year box is filled while that timer runs, so a search made before it stops could find no
  // years.
  void open() {
    form().openFromMenu();
    QTRY_VERIFY(!form().Timer3->isActive());
  }

  // Fills the filters by their edit text rather than by index, so a year or unit that is not in
  // the box can still be searched, as the unknown-unit and future-year cases do.
  void search(const QString& unit, const QString& year = kYear, const QString& semester = QStringLiteral("Ganjil")) {
    years()->setEditText(year);
    semesters()->setEditText(semester);
    // The unit box is hidden at faculty level, so faculty searches never set a unit and callers
    // pass an empty string.
    if (units()->isVisible()) units()->setEditText(unit);
    form().Button2Click();
  }

  // A click at (5, 5) of the viewport lands on the first row. The enabling test shows that a grid
  // click is what turns "Cetak" on at coordinator and university levels.
  void clickGrid() { QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); }

  // Searches and prints; the preview the program showed.
  const reports::PreparedReport& print(const QString& unit) {
    open();
    search(unit);
    clickGrid();
    form().Button3Click();
    // Throwing here keeps callers from reading back() of an empty list when the program showed no
    // preview.
    if (harness.dialogs.previews.empty()) throw std::runtime_error("nothing was previewed");
    return harness.dialogs.previews.back();
  }

  // A column of the list, by its title.
  QStringList column(const QString& title) { return recapcheck::column(*grid(), title); }

  // The rows of the list as "name a1".
  QStringList listed() {
    QStringList rows;
    const QStringList names = column("Nama Dosen");
    const QStringList pd = column("PD");
    for (int i = 0; i < names.size(); ++i) rows << names[i] + QLatin1Char(' ') + pd[i];
    return rows;
  }
};

}  // namespace

// Each test builds its own RecapRun, so no database, file or window state is carried from one test
// to the next.
class TestWorkloadRecap : public QObject {
  Q_OBJECT
 private slots:
  void openingWritesTheLogoAndFillsTheLists_data();
  void openingWritesTheLogoAndFillsTheLists();
  void searchListsTheConclusionsOfItsFilter_data();
  void searchListsTheConclusionsOfItsFilter();
  void searchStoresThePrintParameters_data();
  void searchStoresThePrintParameters();
  void cetakWaitsForTheListWhereTheLevelSaysSo_data();
  void cetakWaitsForTheListWhereTheLevelSaysSo();
  void changingAFilterHidesTheListUntilTheNextSearch_data();
  void changingAFilterHidesTheListUntilTheNextSearch();
  void cetakPrintsTheLastSearchWithItsTemplate_data();
  void cetakPrintsTheLastSearchWithItsTemplate();
  void printTakesItsHeaderFromTheOfficeRecordAfresh();
  void facultyCetakAnswersBeforeAnySearch();
  void emptyListPrintsOnlyWhereTheLevelAllowsIt();
  void failingSearchSaysSoAndLeavesNoList();
  void damagedTemplateSaysSo();
  void unwritableLogoLeavesTheListsAndPrintsBlank();
  void kembaliReturnsToTheMainWindow();
  void hostChooserShowsOneCetak();
  void hostKembaliDeletesThePicturesItWasGiven();
  void hostPrintOfAMissingTemplateShowsAnEmptyPreview();
};

// ---- Opening ----------------------------------------------------------------------------

void TestWorkloadRecap::openingWritesTheLogoAndFillsTheLists_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<bool>("unitShown");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QStringList>("unitItems");
  // The unit-box caption changes with the level. Coordinator lists institutions and university
  // lists faculties, both after the show-all entry; faculty lists departments with no show-all
  // entry and keeps the box hidden.
  QTest::newRow("koordinator") << int(LevelId::Coordinator) << true << "PERGURUAN TINGGI"
                               << QStringList{kAll, "UNIVERSITAS A", "UNIVERSITAS B"};
  QTest::newRow("universitas") << int(LevelId::University) << true << "FAKULTAS"
                               << QStringList{kAll, "EKONOMI", "FAK \"Q\"", "HUKUM", "TEKNIK", "fakultas"};
  QTest::newRow("fakultas") << int(LevelId::Faculty) << false << "JURUSAN" << QStringList{"MESIN", "SIPIL"};
}

// The logo file must not exist before opening; opening writes it with the office logo bytes and
// the harness's Label37 shows its path.
void TestWorkloadRecap::openingWritesTheLogoAndFillsTheLists() {
  QFETCH(int, level);
  QFETCH(bool, unitShown);
  QFETCH(QString, caption);
  QFETCH(QStringList, unitItems);
  RecapRun run{LevelId(level)};
  const QString logoPath = run.harness.programFile("pt.jpg");
  QVERIFY(!QFile::exists(logoPath));

  run.form().openFromMenu();
  QVERIFY(run.form().isVisible());
  QCOMPARE(fixtures::readFile(logoPath), recapfx::Office().logo);
  QCOMPARE(run.harness.control<QLabel>("Label37")->text(), logoPath);
  QCOMPARE(run.control<QLabel>("Label13")->text(), caption);
  QCOMPARE(run.units()->isVisible(), unitShown);
  QStringList items;
  for (int i = 0; i < run.units()->count(); ++i) items << run.units()->itemText(i);
  QCOMPARE(items, unitItems);
  // The first item is current in every case: the show-all entry at the two upper levels and the
  // first department at faculty level.
  QCOMPARE(run.units()->currentText(), unitItems.first());
  // The faculty's "Cetak" is enabled from the opening on.
  QCOMPARE(run.cetak()->isEnabled(), LevelId(level) == LevelId::Faculty);
  QVERIFY(!run.grid()->isVisible());

  // The year box fills once the window shows.
  QVERIFY(run.form().Timer3->isActive());
  // QTRY_COMPARE polls because the years arrive through Timer3 after the window shows. The
  // earliest year is current, so searches pass kYear explicitly.
  QTRY_COMPARE(run.years()->count(), 2);
  QCOMPARE(run.years()->itemText(0), QString("2015/2016"));
  QCOMPARE(run.years()->itemText(1), kYear);
  QCOMPARE(run.years()->currentText(), QString("2015/2016"));
  QCOMPARE(run.semesters()->currentText(), QString("Ganjil"));
  QVERIFY(run.harness.dialogs.messages.empty());
}

// ---- Searching --------------------------------------------------------------------------

void TestWorkloadRecap::searchListsTheConclusionsOfItsFilter_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("unit");
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<QStringList>("titles");
  QTest::addColumn<QStringList>("orderedBy");  // titles of the columns the list is sorted by
  QTest::addColumn<bool>("descending");
  // Six rows over all units. Two share the name "Budi" and differ only by PD, so rows are matched
  // as name plus PD.
  const QStringList all{"Budi 3", "Budi 5", "Ani 4", "Citra 2", "Eko 1", "Fajar 6"};
  const QStringList areas{"PD", "PL", "PG", "PK", "Status", "Kesimpulan"};
  const QStringList coordinator = QStringList{"No", "NIP/No.Sertifikat", "Nama Dosen", "Fakultas"} + areas;
  const QStringList lower = QStringList{"No", "NIDN/No.Sertifikat", "Nama Dosen"} + areas;
  const QStringList lowerAll = QStringList{"No", "NIDN/No.Sertifikat", "Nama Dosen", "Fakultas"} + areas;

  QTest::newRow("koordinator, one institution")
      << int(LevelId::Coordinator) << "UNIVERSITAS A" << QStringList{"Budi 3", "Budi 5", "Citra 2"} << coordinator
      << QStringList{"Fakultas"} << false;
  // The unit's value matches a column name; finding exactly one row shows the filter compares it
  // as text and not as a column.
  QTest::newRow("koordinator, institution named like a column")
      << int(LevelId::Coordinator) << "pt" << QStringList{"Eko 1"} << coordinator << QStringList{"Fakultas"} << false;
  // A double quote inside the unit name must still match its one row.
  QTest::newRow("koordinator, institution with a double quote")
      << int(LevelId::Coordinator) << "UNIV \"KUTIP\"" << QStringList{"Fajar 6"} << coordinator
      << QStringList{"Fakultas"} << false;
  // An unknown unit lists nothing, and the empty orderedBy skips the order check.
  QTest::newRow("koordinator, unknown institution")
      << int(LevelId::Coordinator) << "UNIVERSITAS Z" << QStringList{} << coordinator << QStringList{} << false;
  // Show-all at coordinator level adds a "Perguruan Tinggi" column and is the only case sorted
  // descending, by institution and then by faculty.
  QTest::newRow("koordinator, all institutions")
      << int(LevelId::Coordinator) << kAll << all
      << QStringList{"No", "NIP/No.Sertifikat", "Nama Dosen", "Fakultas", "Perguruan Tinggi"} + areas
      << QStringList{"Perguruan Tinggi", "Fakultas"} << true;
  QTest::newRow("universitas, one faculty")
      << int(LevelId::University) << "TEKNIK" << QStringList{"Budi 3", "Budi 5"} << lower
      << QStringList{"Nama Dosen"} << false;
  // Order is not checked for a single-row result.
  QTest::newRow("universitas, faculty named like a column")
      << int(LevelId::University) << "fakultas" << QStringList{"Eko 1"} << lower << QStringList{} << false;
  QTest::newRow("universitas, faculty with a double quote")
      << int(LevelId::University) << "FAK \"Q\"" << QStringList{"Fajar 6"} << lower << QStringList{} << false;
  // Show-all at university level adds the "Fakultas" column that a single faculty leaves out.
  QTest::newRow("universitas, all faculties") << int(LevelId::University) << kAll << all << lowerAll
                                              << QStringList{"Fakultas"} << false;
  // Faculty level has no unit to pick and lists all six rows, ordered by name.
  QTest::newRow("fakultas") << int(LevelId::Faculty) << QString() << all << lower << QStringList{"Nama Dosen"}
                            << false;
}

void TestWorkloadRecap::searchListsTheConclusionsOfItsFilter() {
  QFETCH(int, level);
  QFETCH(QString, unit);
  QFETCH(QStringList, rows);
  QFETCH(QStringList, titles);
  QFETCH(QStringList, orderedBy);
  QFETCH(bool, descending);
  RecapRun run{LevelId(level)};
  run.open();
  run.search(unit);
  QVERIFY(run.harness.dialogs.messages.empty());
  QVERIFY(run.grid()->isVisible());

  QCOMPARE(recapcheck::titles(*run.grid()), titles);
  // Both sides are sorted so this checks only which rows appear; the order is checked separately
  // by sortedBy below.
  QCOMPARE(sorted(run.listed()), sorted(rows));
  // The "No" column must count 1 to n down the list, with n the expected row count; for an empty
  // list it is empty.
  QCOMPARE(run.column("No"), numbers(rows.size()));
  // On failure the message shows the listed rows in their order.
  if (!orderedBy.isEmpty()) QVERIFY2(sortedBy(*run.grid(), orderedBy, descending), qPrintable(run.listed().join(", ")));
}

void TestWorkloadRecap::searchStoresThePrintParameters_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("unit");
  QTest::addColumn<QString>("storedUnit");
  QTest::newRow("koordinator, one institution") << int(LevelId::Coordinator) << "UNIVERSITAS A" << "UNIVERSITAS A";
  // Show-all at coordinator level leaves the stored unit at the fixture's earlier value, while the
  // university level stores the show-all text itself.
  QTest::newRow("koordinator, all institutions keep the unit") << int(LevelId::Coordinator) << kAll << "EARLIER UNIT";
  QTest::newRow("universitas, one faculty") << int(LevelId::University) << "FAK \"Q\"" << "FAK \"Q\"";
  QTest::newRow("universitas, all faculties") << int(LevelId::University) << kAll << kAll;
  // Faculty level stores its first department even though no unit is chosen.
  QTest::newRow("fakultas, the first department") << int(LevelId::Faculty) << QString() << "MESIN";
}

// The office records of this level's identity type carry the last search's unit, year and semester
// in columns d, e and f. Two such records are expected, and both are written.
void TestWorkloadRecap::searchStoresThePrintParameters() {
  QFETCH(int, level);
  QFETCH(QString, unit);
  QFETCH(QString, storedUnit);
  RecapRun run{LevelId(level)};
  const QString own = run.harness.level().identityType;
  run.open();
  run.search(unit, kYear, "Genap");
  QCOMPARE(run.officeColumn(own, "d"), QStringList(2, storedUnit));
  QCOMPARE(run.officeColumn(own, "e"), QStringList(2, kYear));
  QCOMPARE(run.officeColumn(own, "f"), QStringList(2, "Genap"));
  // Office records of other levels keep theirs.
  for (const QString& type : xy::type::officeIdentityTypes())
    if (type != own) {
      QVERIFY(run.officeColumn(type, "e") == QStringList() || run.officeColumn(type, "e") == QStringList{"<null>"});
      QVERIFY(run.officeColumn(type, "d") == QStringList() || run.officeColumn(type, "d") == QStringList{"EARLIER UNIT"});
    }
  // The last search is the one stored.
  run.search(unit, "2015/2016", "Ganjil");
  QCOMPARE(run.officeColumn(own, "e"), QStringList(2, "2015/2016"));
  QCOMPARE(run.officeColumn(own, "f"), QStringList(2, "Ganjil"));
}

// ---- Enabling "Cetak" -------------------------------------------------------------------

void TestWorkloadRecap::cetakWaitsForTheListWhereTheLevelSaysSo_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<bool>("waitsForList");
  QTest::newRow("koordinator") << int(LevelId::Coordinator) << true;
  QTest::newRow("universitas") << int(LevelId::University) << true;
  QTest::newRow("fakultas") << int(LevelId::Faculty) << false;
}

// At the waiting levels a search alone leaves "Cetak" off; selecting a row by mouse or by keyboard
// turns it on. Each new search turns it off again.
void TestWorkloadRecap::cetakWaitsForTheListWhereTheLevelSaysSo() {
  QFETCH(int, level);
  QFETCH(bool, waitsForList);
  RecapRun run{LevelId(level)};
  run.open();
  QCOMPARE(run.cetak()->isEnabled(), !waitsForList);
  run.search(kAll);
  QCOMPARE(run.cetak()->isEnabled(), !waitsForList);
  run.clickGrid();
  QVERIFY(run.cetak()->isEnabled());

  run.search(kAll);
  QCOMPARE(run.cetak()->isEnabled(), !waitsForList);
  // Moving the grid's current row with the Down key counts as selecting a row, like the mouse
  // click.
  QTest::keyClick(run.grid(), Qt::Key_Down);
  QVERIFY(run.cetak()->isEnabled());
}

void TestWorkloadRecap::changingAFilterHidesTheListUntilTheNextSearch_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("box");
  QTest::newRow("koordinator, year") << int(LevelId::Coordinator) << "ComboBox2";
  QTest::newRow("koordinator, semester") << int(LevelId::Coordinator) << "ComboBox3";
  QTest::newRow("koordinator, institution") << int(LevelId::Coordinator) << "ComboBox1";
  QTest::newRow("universitas, faculty") << int(LevelId::University) << "ComboBox1";
  QTest::newRow("fakultas, year") << int(LevelId::Faculty) << "ComboBox2";
  QTest::newRow("fakultas, semester") << int(LevelId::Faculty) << "ComboBox3";
}

// After a printable search, any change to a filter box hides and empties the list, so nothing
// printed can disagree with the filters shown.
void TestWorkloadRecap::changingAFilterHidesTheListUntilTheNextSearch() {
  QFETCH(int, level);
  QFETCH(QString, box);
  RecapRun run{LevelId(level)};
  run.open();
  run.search(kAll);
  run.clickGrid();
  QVERIFY(run.cetak()->isEnabled());

  QComboBox* changed = run.form().findChild<QComboBox*>(box);
  // The faculty's "Cetak" stays enabled and says that nothing is listed.
  const bool alwaysEnabled = LevelId(level) == LevelId::Faculty;
  // Picks the last item, or the first when the last is already current, so the index always
  // changes. For example, count 2 with current 1 goes to 0.
  changed->setCurrentIndex(changed->count() - 1 == changed->currentIndex() ? 0 : changed->count() - 1);
  QVERIFY(!run.grid()->isVisible());
  // The list is emptied, not merely hidden.
  QCOMPARE(run.grid()->rowCount(), 0);
  QCOMPARE(run.cetak()->isEnabled(), alwaysEnabled);
  // Typing counts as a change too.
  run.search(kAll);
  run.clickGrid();
  // Typing one character into the box's line edit is enough to drop the list.
  QTest::keyClick(changed->lineEdit(), Qt::Key_X);
  QCOMPARE(run.cetak()->isEnabled(), alwaysEnabled);
  QVERIFY(!run.grid()->isVisible());

  // Button3Click is called directly, bypassing the enabled state. It never previews; only the
  // faculty level answers with a message, and the other levels stay silent.
  run.form().Button3Click();
  QVERIFY(run.harness.dialogs.previews.empty());
  QCOMPARE(run.harness.dialogs.saw("Tidak ada data yang ditemukan"), alwaysEnabled);
}

// ---- Printing ---------------------------------------------------------------------------

void TestWorkloadRecap::cetakPrintsTheLastSearchWithItsTemplate_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("unit");
  QTest::addColumn<bool>("landscape");
  QTest::addColumn<QString>("heading");
  QTest::addColumn<QStringList>("labels");  // label rows of the list page, caption and value
  QTest::addColumn<QString>("coverUnit");   // empty when the template has no unit line
  QTest::addColumn<QString>("statement");
  QTest::addColumn<QString>("signer");
  QTest::addColumn<QString>("number");
  QTest::addColumn<int>("rows");
  // The semester line on the list page reads as semester, a dash, then year.
  const QString semester = QStringLiteral("Ganjil - 2016/2017");
  // Only coordinator reports put the list page in landscape; the cover is portrait at every level.
  QTest::newRow("koordinator, one institution")
      << int(LevelId::Coordinator) << "UNIVERSITAS A" << true << "LAPORAN EVALUASI TINGKAT KOPERTIS"
      << QStringList{"PERGURUAN TINGGI", "UNIVERSITAS A", "WILAYAH", "UNIVERSITAS CONTOH", "SEMESTER-TAHUN LAPORAN",
                     semester}
      << "UNIVERSITAS A" << "Pernyataan Koordinator Wilayah" << "Prof. Dr. Hartono Wibisono" << "NIDN. 0011223344" << 3;
  // With show-all chosen, the unit label pair and the cover's unit line are both left out.
  QTest::newRow("koordinator, all institutions")
      << int(LevelId::Coordinator) << kAll << true << "LAPORAN EVALUASI TINGKAT KOPERTIS"
      << QStringList{"WILAYAH", "UNIVERSITAS CONTOH", "SEMESTER-TAHUN LAPORAN", semester} << QString()
      << "Pernyataan Koordinator Wilayah" << "Prof. Dr. Hartono Wibisono" << "NIDN. 0011223344" << 6;
  // At university and faculty levels the cover's unit line prefixes "FAKULTAS " to the faculty
  // name.
  QTest::newRow("universitas, one faculty")
      << int(LevelId::University) << "TEKNIK" << false << "LAPORAN EVALUASI TINGKAT PERGURUAN TINGGI"
      << QStringList{"FAKULTAS", "TEKNIK", "PERGURUAN TINGGI", "UNIVERSITAS CONTOH", "SEMESTER-TAHUN LAPORAN", semester}
      << "FAKULTAS TEKNIK" << "Pernyataan Rektor" << "Prof. Dr. Hartono Wibisono" << "NIDN. 0011223344" << 2;
  QTest::newRow("universitas, all faculties")
      << int(LevelId::University) << kAll << false << "LAPORAN EVALUASI TINGKAT PERGURUAN TINGGI"
      << QStringList{"PERGURUAN TINGGI", "UNIVERSITAS CONTOH", "SEMESTER-TAHUN LAPORAN", semester} << QString()
      << "Pernyataan Rektor" << "Prof. Dr. Hartono Wibisono" << "NIDN. 0011223344" << 6;
  QTest::newRow("fakultas") << int(LevelId::Faculty) << QString() << false << "LAPORAN EVALUASI TINGKAT FAKULTAS"
                            << QStringList{"FAKULTAS", "TEKNIK", "PERGURUAN TINGGI", "UNIVERSITAS CONTOH",
                                           "SEMESTER-TAHUN LAPORAN", semester}
                            << "FAKULTAS TEKNIK" << "Pernyataan Dekan" << "Dr. Sri Rahayu" << "NIDN. 0099887766" << 6;
}

// Prints through the full window path and checks the prepared pages, then the same report written
// out as a PDF.
void TestWorkloadRecap::cetakPrintsTheLastSearchWithItsTemplate() {
  QFETCH(int, level);
  QFETCH(QString, unit);
  QFETCH(bool, landscape);
  QFETCH(QString, heading);
  QFETCH(QStringList, labels);
  QFETCH(QString, coverUnit);
  QFETCH(QString, statement);
  QFETCH(QString, signer);
  QFETCH(QString, number);
  QFETCH(int, rows);
  RecapRun run{LevelId(level)};
  const reports::PreparedReport& report = run.print(unit);
  QVERIFY(run.harness.dialogs.messages.empty());

  // The cover: logo, title, unit line and office, portrait.
  QCOMPARE(report.pageCount(), 2);
  const reports::PreparedPage& cover = report.pages[0];
  QCOMPARE(cover.orientation, reports::Orientation::Portrait);
  // The cover's first picture is the logo the opening wrote, 64 by 64 pixels.
  QCOMPARE(cover.pictures()[0]->image.size(), QSize(64, 64));
  QCOMPARE(cover.text("CoverTitle")->text(), QString("LAPORAN REKAPITULASI KINERJA DOSEN"));
  QCOMPARE(cover.text("CoverOffice")->text(), QString("UNIVERSITAS CONTOH"));
  // The unit line may be absent from the cover. A null text becomes an empty string, which matches
  // the empty coverUnit of the show-all rows.
  QCOMPARE(cover.text("CoverUnit") ? cover.text("CoverUnit")->text() : QString(), coverUnit);
  QVERIFY(!texts(cover).contains(kAll));

  // The list page: heading, label rows, the table and the signatures.
  const reports::PreparedPage& list = report.pages[1];
  QCOMPARE(list.orientation, landscape ? reports::Orientation::Landscape : reports::Orientation::Portrait);
  QCOMPARE(list.text("Heading")->text(), heading);
  const QStringList all = texts(list);
  // labels holds caption/value pairs. Each caption must be followed in page text order by ":" and
  // then its value; for example "WILAYAH", ":", then the office name.
  for (int i = 0; i < labels.size(); i += 2) {
    const int caption = all.indexOf(labels[i]);
    QVERIFY2(caption >= 0, qPrintable(labels[i]));
    QCOMPARE(all.value(caption + 1), QString(":"));
    QCOMPARE(all.value(caption + 2), labels[i + 1]);
  }
  QVERIFY(!all.contains(kAll));
  QVERIFY(all.contains("Nama Dosen"));
  QVERIFY(all.contains("Kinerja"));
  // The printed row numbers must run from 1 to the listed row count, so the report prints exactly
  // the last search.
  QCOMPARE(rowNumbers(report), numbers(rows));
  QCOMPARE(list.text("Statement")->text(), statement);
  QCOMPARE(list.text("Place")->text(), QString("BANDUNG, 05 Januari 2017"));
  QCOMPARE(list.text("Signer")->text(), signer);
  QCOMPARE(list.text("SignerNumber")->text(), number);
  // The first drawn line spans 275 units in landscape and 187 in portrait, so its width follows
  // the list page's orientation.
  QCOMPARE(list.lines()[0]->to.x() - list.lines()[0]->from.x(), landscape ? 275.0 : 187.0);

  // The same pages as a PDF.
  QTemporaryDir dir;
  // pdfPages writes the report into the temporary folder and returns the text of each page. The
  // page sizes are then read back from rekap.pdf in that same folder.
  const QStringList pages = pdfPages(report, dir.path());
  const QVector<QSizeF> sizes = pdf::pageSizes(dir.filePath("rekap.pdf"));
  QCOMPARE(sizes.size(), 2);
  // The cover is taller than wide; the list page is wider only when landscape.
  QVERIFY(sizes[0].width() < sizes[0].height());
  QCOMPARE(sizes[1].width() > sizes[1].height(), landscape);
  QVERIFY(pages[0].contains("LAPORAN REKAPITULASI KINERJA DOSEN"));
  QVERIFY(pages[1].contains(heading));
  QVERIFY(pages[1].contains("Budi"));
  QVERIFY(pages[1].contains(statement));
  QVERIFY(pages[1].contains(signer));
  QVERIFY(pages[1].contains(number));
}

// The signer on the list page must come from the office record at print time, not from whatever
// the header dataset last held.
void TestWorkloadRecap::printTakesItsHeaderFromTheOfficeRecordAfresh() {
  RecapRun run{LevelId::University};
  run.open();
  run.search("TEKNIK");
  run.clickGrid();
  // A detail view leaves a lecturer's identity record in the report header dataset.
  SQLite::Database db(run.harness.workingFile("ds.dat").toStdString(), SQLite::OPEN_READONLY);
  store::Query lecturer(db, "select * from xy where a = 'IDENTITAS DOSEN' limit 1");
  run.host().dataset("frxDBDataset3") = reports::Dataset::fromQuery(lecturer.open());

  run.form().Button3Click();
  QCOMPARE(run.harness.dialogs.previews.size(), size_t(1));
  const reports::PreparedPage& list = run.harness.dialogs.previews[0].pages[1];
  QCOMPARE(list.text("Signer")->text(), QString("Prof. Dr. Hartono Wibisono"));
  QVERIFY(!texts(list).contains("Lecturer's Own Rector"));
}

// The faculty "Cetak" is on from the opening, and pressing it before any search only shows the
// no-data message, with no preview.
void TestWorkloadRecap::facultyCetakAnswersBeforeAnySearch() {
  RecapRun run{LevelId::Faculty};
  auto pressedCetakSawNothingListed = [&run] {
    return clickOnlyInforms(run.harness, run.cetak(), QStringLiteral("Tidak ada data yang ditemukan"));
  };
  run.open();
  QVERIFY(run.cetak()->isEnabled());
  QVERIFY(pressedCetakSawNothingListed());

  // A search lists and prints; the next opening starts again with nothing listed.
  run.search(QString());
  QTest::mouseClick(run.cetak(), Qt::LeftButton);
  QCOMPARE(run.harness.dialogs.previews.size(), size_t(1));
  // Button1 closes the window. On the next opening nothing is listed, so "Cetak" informs again and
  // the preview count stays at one.
  run.form().Button1Click();
  run.open();
  QVERIFY(run.cetak()->isEnabled());
  QVERIFY(pressedCetakSawNothingListed());
  QCOMPARE(run.harness.dialogs.previews.size(), size_t(1));
}

void TestWorkloadRecap::emptyListPrintsOnlyWhereTheLevelAllowsIt() {
  {
    RecapRun run{LevelId::Faculty};
    run.open();
    // A year with no data gives an empty list. Faculty level then refuses to print and shows one
    // message titled "Informasi".
    run.search(QString(), "2030/2031");
    QCOMPARE(run.grid()->rowCount(), 0);
    run.form().Button3Click();
    QVERIFY(run.harness.dialogs.previews.empty());
    QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
    QCOMPARE(run.harness.dialogs.messages[0].title, QString("Informasi"));
    QCOMPARE(run.harness.dialogs.messages[0].text, QString("Tidak ada data yang ditemukan"));
  }
  // Coordinator level prints an unknown unit's empty list: still two pages, with no numbered rows.
  RecapRun run{LevelId::Coordinator};
  run.open();
  run.search("UNIVERSITAS Z");
  run.clickGrid();
  run.form().Button3Click();
  QCOMPARE(run.harness.dialogs.previews.size(), size_t(1));
  const reports::PreparedReport& report = run.harness.dialogs.previews[0];
  QCOMPARE(report.pageCount(), 2);
  QVERIFY(rowNumbers(report).isEmpty());
  // The signatures follow the table header directly: top margin, heading band, signature band.
  QCOMPARE(report.pages[1].lines()[0]->from.y(), 10 + 59.7);
}

// After a working search, the table the query reads is renamed so the next search fails.
void TestWorkloadRecap::failingSearchSaysSoAndLeavesNoList() {
  RecapRun run{LevelId::Coordinator};
  run.open();
  run.search(kAll);
  QCOMPARE(run.grid()->rowCount(), 6);
  run.execute("alter table xy rename to xy_gone");
  run.search(kAll);
  // The failure shows one message titled "Kesalahan" whose text names the table. It leaves the
  // list hidden and empty with "Cetak" off, and a grid click cannot turn it back on.
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
  QCOMPARE(run.harness.dialogs.messages[0].title, QString("Kesalahan"));
  QVERIFY2(run.harness.dialogs.messages[0].text.contains("xy"), qPrintable(run.harness.dialogs.messages[0].text));
  QVERIFY(!run.grid()->isVisible());
  QCOMPARE(run.grid()->rowCount(), 0);
  QVERIFY(!run.cetak()->isEnabled());
  run.clickGrid();
  QVERIFY(!run.cetak()->isEnabled());
}

void TestWorkloadRecap::damagedTemplateSaysSo() {
  RecapRun run{LevelId::Coordinator};
  // The coordinator template is replaced by one holding only a script, which the print must reject
  // with a message rather than a preview.
  fixtures::writeFile(run.harness.workingFile("1.fr3"), "<report><page><script>begin end.</script></page></report>");
  run.open();
  run.search("UNIVERSITAS A");
  run.clickGrid();
  run.form().Button3Click();
  QVERIFY(run.harness.dialogs.previews.empty());
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
  QCOMPARE(run.harness.dialogs.messages[0].title, QString("Kesalahan"));
  QVERIFY(run.harness.dialogs.messages[0].text.startsWith("Template laporan 1.Fr3 rusak (baris 1"));
  // The list stays and prints once the template is whole again.
  QFile::remove(run.harness.workingFile("1.fr3"));
  QFile::copy(":/templates/koordinator/1.fr3", run.harness.workingFile("1.fr3"));
  run.form().Button3Click();
  QCOMPARE(run.harness.dialogs.previews.size(), size_t(1));
}

// A folder named like the logo blocks writing it. Opening still fills both boxes without a
// message, and the cover prints with a null picture.
void TestWorkloadRecap::unwritableLogoLeavesTheListsAndPrintsBlank() {
  RecapRun run{LevelId::University};
  // Something that is not a file stands where the logo would go.
  QVERIFY(QDir(run.harness.programFolder()).mkdir("pt.jpg"));
  const reports::PreparedReport& report = run.print("TEKNIK");
  // Six units: the show-all entry and the five faculties.
  QCOMPARE(run.units()->count(), 6);
  QCOMPARE(run.years()->count(), 2);
  QVERIFY(run.harness.dialogs.messages.empty());
  QVERIFY(report.pages[0].pictures()[0]->image.isNull());
  QCOMPARE(report.pages[0].text("CoverOffice")->text(), QString("UNIVERSITAS CONTOH"));
  QCOMPARE(rowNumbers(report).size(), 2);
}

void TestWorkloadRecap::kembaliReturnsToTheMainWindow() {
  RecapRun run{LevelId::Faculty};
  // The main window is hidden first, so seeing it again proves that Button1 showed it.
  run.harness.mainWindow()->hide();
  run.open();
  run.control<QPushButton>("Button1")->click();
  QVERIFY(!run.form().isVisible());
  QVERIFY(run.harness.mainWindow()->isVisible());
}

// ---- The report host --------------------------------------------------------------------

void TestWorkloadRecap::hostChooserShowsOneCetak() {
  // The host's chooser starts on the workload-plan report. Index 1 shows only BitBtn1 and index 0
  // shows only BitBtn3; two passes check that switching back and forth keeps working.
  RecapRun run{LevelId::Coordinator};
  auto* chooser = run.host().findChild<QComboBox*>("ComboBox1");
  auto* kinerja = run.host().findChild<QPushButton*>("BitBtn1");
  auto* rencana = run.host().findChild<QPushButton*>("BitBtn3");
  QCOMPARE(chooser->currentText(), QString("Laporan Rencana Beban Kerja Dosen"));
  run.host().show();
  for (int pass = 0; pass < 2; ++pass) {
    chooser->setCurrentIndex(1);
    // The select handler is called explicitly after each index change.
    run.host().ComboBox1Select();
    QVERIFY(kinerja->isVisible() && !rencana->isVisible());
    chooser->setCurrentIndex(0);
    run.host().ComboBox1Select();
    QVERIFY(rencana->isVisible() && !kinerja->isVisible());
  }
}

// BitBtn2 closes the host and deletes the logo the opening wrote. It is pressed once before any
// opening to show that it does not fail when there is no file and still shows the main window.
void TestWorkloadRecap::hostKembaliDeletesThePicturesItWasGiven() {
  RecapRun run{LevelId::Coordinator};
  run.host().BitBtn2Click();  // before any print path: nothing to delete, nothing fails
  QVERIFY(run.harness.mainWindow()->isVisible());

  run.open();
  const QString logo = run.harness.programFile("pt.jpg");
  QVERIFY(QFile::exists(logo));
  run.host().show();
  run.host().BitBtn2Click();
  QVERIFY(!QFile::exists(logo));
  QVERIFY(!run.host().isVisible());
  // The next opening writes it again before any print.
  run.open();
  // Reopening the recap window writes the logo again, so a print after a host close still has its
  // picture.
  QVERIFY(QFile::exists(logo));
}

void TestWorkloadRecap::hostPrintOfAMissingTemplateShowsAnEmptyPreview() {
  RecapRun run{LevelId::Faculty};
  // Printing a template that does not exist previews an empty report with no pages and shows no
  // message.
  run.host().templatePrint(run.harness.workingFile("3.Fr3"));
  QCOMPARE(run.harness.dialogs.previews.size(), size_t(1));
  QCOMPARE(run.harness.dialogs.previews[0].pageCount(), 0);
  QVERIFY(run.harness.dialogs.messages.empty());
  // The host's own print buttons: "2.Fr3" prints with whatever the datasets hold.
  run.host().BitBtn3Click();
  QCOMPARE(run.harness.dialogs.previews.size(), size_t(2));
  QCOMPARE(run.harness.dialogs.previews[1].pageCount(), 2);
  QVERIFY(run.harness.dialogs.messages.empty());
}

QTEST_MAIN(TestWorkloadRecap)
#include "test_workload_recap.moc"
