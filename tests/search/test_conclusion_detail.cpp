// The conclusion detail view: what it shows of one conclusion record, the approval sheet's
// download, the lecturer detail report it prints, and the ways back.

#include <SQLiteCpp/Database.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "pdf_text.h"
#include "recap_fixtures.h"
#include "reports/engine/paint.h"
#include "search_fixtures.h"
#include "search_run.h"
#include "store/xy_table.h"
#include "support/levels.h"

using store::LevelId;
using searchfx::Activity;

namespace {

// Keys are id, academic year and semester, and they must match the values budi() and ani() store
// for the view to find their records.
const reports::RecordKey kBudi{"101", "2016/2017", "Ganjil"};
const reports::RecordKey kAni{"102", "2016/2017", "Genap"};

// The verdict cells of each verdict row: requirement, performance, verdict.
const std::array<std::array<const char*, 3>, 6> kCells = {{{"Label5", "Label44", "Label50"},
                                                           {"Label39", "Label45", "Label51"},
                                                           {"Label40", "Label46", "Label52"},
                                                           {"Label41", "Label47", "Label53"},
                                                           {"Label42", "Label48", "Label54"},
                                                           {"Label43", "Label49", "Label55"}}};

// Budi has an identity record, the default sheet name and activities in three of the four
// sections.
searchfx::Lecturer budi() {
  searchfx::Lecturer l;
  l.id = "101";
  l.name = "Budi";
  // (2 << 20) + 3 is 2,097,155 bytes, a sheet a little over 2 MiB, so the download test checks a
  // large blob byte for byte.
  l.sheet = store::Value::blob(fixtures::randomBytes((2 << 20) + 3, 4));
  // Education rows are given as C, A, B, and the supporting rows are not alphabetical, so the
  // print tests can check that rows come out sorted by description.
  l.activities = {{xy::type::kEducation, "Mengajar C"}, {xy::type::kEducation, "Mengajar A"},
                  {xy::type::kEducation, "Mengajar B"}, {xy::type::kResearch, "Meneliti"},
                  {xy::type::kSupporting, "Panitia wisuda"}, {xy::type::kSupporting, "Menjadi anggota senat"}};
  return l;
}

// A lecturer without identity record and without approval sheet, in another semester.
searchfx::Lecturer ani() {
  searchfx::Lecturer l;
  l.id = "102";
  l.name = "Ani";
  l.semester = "Genap";
  l.identity = false;
  l.sheetName = QString();
  // Ani's single row is community service, a section Budi lacks, so one lecturer's rows showing up
  // in the other's print is easy to detect.
  l.activities = {{xy::type::kCommunityService, "Penyuluhan"}};
  return l;
}

// The vector is captured by value because SearchRun calls the lambda after this function returns.
// The scratch folder is not used.
std::function<void(fixtures::OfficeDatabase&, const QString&)> office(std::vector<searchfx::Lecturer> lecturers) {
  return [lecturers](fixtures::OfficeDatabase& db, const QString&) {
    recapfx::addOffice(db, xy::type::kUniversityIdentity, recapfx::Office());
    for (const searchfx::Lecturer& l : lecturers) searchfx::addLecturer(db, l);
  };
}

// The texts of the named objects of a report, page after page, in the order they print.
QStringList named(const reports::PreparedReport& report, const QString& prefix) {
  // A prefix match means "" collects every text of the report, and "Section" collects every
  // section heading.
  QStringList out;
  for (const reports::PreparedPage& page : report.pages)
    for (const reports::TextItem* t : page.texts())
      if (t->name.startsWith(prefix)) out << t->text();
  return out;
}

}  // namespace

// Each private slot is one Qt test case. The _data slot supplies the rows that
// facultyLineFollowsTheLevel runs once each.
class TestConclusionDetail : public QObject {
  Q_OBJECT
 private slots:
  void showsTheRecordInPlaceOfThePrevious();
  void failingLoadSaysSoAndShowsNothing();
  void facultyLineFollowsTheLevel_data();
  void facultyLineFollowsTheLevel();
  void downloadWritesTheStoredSheetUnderItsName();
  void downloadOfASheetNeverUploaded();
  void downloadWithoutStoredBytesWritesNothing();
  void cancelledDownloadSaysNothing();
  void printListsEverySectionInItsOrder();
  void printOfALecturerWithoutIdentity();
  void longSectionContinuesOnTheNextPage();
  void damagedTemplateSaysSo();
  void kembaliDeletesThePicturesAndReturnsToTheSearch();
  void closingReturnsToTheMainWindow();
};

// ---- What the view shows ----------------------------------------------------------------

void TestConclusionDetail::showsTheRecordInPlaceOfThePrevious() {
  // Budi is loaded before Ani, so the second showConclusion shows whether old values are cleared.
  SearchRun run(LevelId::University, office({budi(), ani()}));
  // Before any record: the requirements as designed.
  QCOMPARE(run.detailText("Label5"), QString("Tidak boleh kosong"));
  QCOMPARE(run.detailText("Label41"), QString("Minimal 9 SKS"));
  QCOMPARE(run.detailText("Label42"), QString("Minimal 3 SKS"));
  QCOMPARE(run.detailText("Label43"), QString("Min.12 SKS & Mak. 19 SKS"));

  // showConclusion returns true when the record loads; the faculty argument is what the search's
  // faculty box would pass.
  QVERIFY(run.detail().showConclusion(kBudi, "TEKNIK"));
  QVERIFY(run.detail().isVisible());
  // Label26 joins the id and the identity record's ag column with a slash: "101" + "/" + "ag-101".
  QCOMPARE(run.detailText("Label26"), QString("101/ag-101"));
  QCOMPARE(run.detailText("Label27"), QString("Budi, M.T."));
  QCOMPARE(run.detailText("Label28"), QString("DOSEN BIASA"));
  // The semester comes before the year: "Ganjil" + "-" + "2016/2017".
  QCOMPARE(run.detailText("Label29"), QString("Ganjil-2016/2017"));
  const auto& rows = reports::verdictRows();
  // For each of the six verdict rows, the expected cell value is what conclusionField gives for
  // the column that verdictRows names.
  for (size_t r = 0; r < rows.size(); ++r) {
    QCOMPARE(run.detailText(kCells[r][0]), searchfx::conclusionField(budi(), rows[r].requirementColumn));
    QCOMPARE(run.detailText(kCells[r][1]), searchfx::conclusionField(budi(), rows[r].performanceColumn));
    QCOMPARE(run.detailText(kCells[r][2]), searchfx::conclusionField(budi(), rows[r].verdictColumn));
  }
  QCOMPARE(run.detailText("Label56"), xy::domain::kOverallMet);
  QCOMPARE(run.detailText("sLabel1"), QString("Lembar_Pengesahan.pdf"));

  // The next lecturer replaces every value, those he lacks included.
  QVERIFY(run.detail().showConclusion(kAni, "TEKNIK"));
  // Ani has no identity record and a null sheet name, so these labels must become empty instead of
  // keeping Budi's values.
  for (const char* label : {"Label26", "Label27", "Label28", "sLabel1"}) QCOMPARE(run.detailText(label), QString());
  QCOMPARE(run.detailText("Label29"), QString("Genap-2016/2017"));
  // The verdict and performance cells now carry Ani's id, as conclusionField gives "c-102" and
  // "p-102".
  QCOMPARE(run.detailText("Label50"), QString("c-102"));
  QCOMPARE(run.detailText("Label49"), QString("p-102"));
  QVERIFY(run.harness.dialogs.messages.empty());
}

void TestConclusionDetail::failingLoadSaysSoAndShowsNothing() {
  SearchRun run(LevelId::Coordinator, office({budi()}));
  // The first load succeeds and fills the labels, so the clearing after the failure below can
  // actually be observed.
  QVERIFY(run.detail().showConclusion(kBudi, QString()));
  run.detail().hide();
  {
    // Renaming the xy table in the working file ds.dat makes the view's next query fail while the
    // program is still running.
    SQLite::Database db(run.harness.workingFile("ds.dat").toStdString(), SQLite::OPEN_READWRITE);
    db.exec("alter table xy rename to xy_gone");
  }
  // A failed load returns false, shows one error titled "Kesalahan", keeps the view hidden, and
  // empties the labels, including Label5, which showed designed text before any record.
  QVERIFY(!run.detail().showConclusion(kBudi, QString()));
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
  QCOMPARE(run.harness.dialogs.messages[0].title, QString("Kesalahan"));
  QVERIFY(!run.detail().isVisible());
  for (const char* label : {"Label26", "Label27", "Label29", "Label14", "Label5", "Label55", "Label56", "sLabel1"})
    QCOMPARE(run.detailText(label), QString());
}

// Columns: the level, whether the faculty line is visible, and the text Label14 must show.
void TestConclusionDetail::facultyLineFollowsTheLevel_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<bool>("shown");
  QTest::addColumn<QString>("faculty");
  QTest::newRow("koordinator: the lecturer's identity record") << int(LevelId::Coordinator) << true << "TEKNIK";
  QTest::newRow("universitas: the search's faculty box") << int(LevelId::University) << true << "BOX";
  QTest::newRow("fakultas: none") << int(LevelId::Faculty) << false << "";
}

void TestConclusionDetail::facultyLineFollowsTheLevel() {
  QFETCH(int, level);
  QFETCH(bool, shown);
  QFETCH(QString, faculty);
  SearchRun run(LevelId(level), office({budi()}));
  // "BOX" marks the value coming from the search. The university level shows it, the coordinator
  // level shows the identity record's "TEKNIK", and the faculty level hides the line.
  QVERIFY(run.detail().showConclusion(kBudi, "BOX"));
  QCOMPARE(run.detail().findChild<QLabel*>("Label12")->isVisible(), shown);
  QCOMPARE(run.detail().findChild<QLabel*>("Label14")->isVisible(), shown);
  QCOMPARE(run.detailText("Label14"), faculty);
}

// ---- The approval sheet -----------------------------------------------------------------

void TestConclusionDetail::downloadWritesTheStoredSheetUnderItsName() {
  SearchRun run(LevelId::Faculty, office({budi()}));
  QVERIFY(run.detail().showConclusion(kBudi, QString()));
  QTemporaryDir folder;
  const QString target = folder.filePath("Lembar_Pengesahan.pdf");
  // A file already at the target path makes the view ask before replacing it.
  fixtures::writeFile(target, "an older download");
  // The name typed in the dialog only tells the folder; the question is about the file replaced.
  run.harness.dialogs.fileAnswers.push_back(folder.filePath("typed name.doc"));
  // Answers yes to the overwrite question, so the older download is replaced.
  run.harness.dialogs.confirmAnswers.push_back(true);
  run.detail().findChild<QToolButton*>("Image4")->click();

  QCOMPARE(run.harness.dialogs.fileFilters, QStringList{"All file type (*)"});
  QCOMPARE(run.harness.dialogs.confirmations.size(), 1);
  QVERIFY(run.harness.dialogs.confirmations[0].contains(QDir::toNativeSeparators(target)));
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
  QCOMPARE(run.harness.dialogs.messages[0].title, QString("Informasi"));
  QCOMPARE(run.harness.dialogs.messages[0].text, QString("Download file berhasil"));
  QCOMPARE(run.harness.dialogs.messages[0].icon, platform::Icon::Information);
  // The written file must hold exactly the 2,097,155 stored bytes, not the older content.
  QVERIFY(fixtures::readFile(target) == budi().sheet.bytes());
  // No file is created under the typed name "typed name.doc".
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"Lembar_Pengesahan.pdf"});
  // After a successful download, sLabel2 shows the path that was written.
  QCOMPARE(run.detailText("sLabel2"), target);
}

void TestConclusionDetail::downloadOfASheetNeverUploaded() {
  searchfx::Lecturer emptyName = ani();
  emptyName.sheetName = "";  // an emptied slot
  emptyName.sheet = store::Value::blob("stale bytes");
  // Runs twice: Ani's null sheet name, then an empty name with stale bytes. Both count as never
  // uploaded, even when bytes are stored.
  for (const searchfx::Lecturer& l : {ani(), emptyName}) {
    SearchRun run(LevelId::University, office({l}));
    QVERIFY(run.detail().showConclusion(kAni, QString()));
    // The answer is queued but never consumed, because no file dialog opens (fileFilters stays
    // empty).
    run.harness.dialogs.fileAnswers.push_back(run.scratch.filePath("x"));
    run.detail().Image4Click();
    QCOMPARE(run.harness.dialogs.texts(), QStringList{"Lembar pengesahan belum diupload"});
    QCOMPARE(run.harness.dialogs.messages[0].title, QString("Informasi"));
    QVERIFY(run.harness.dialogs.fileFilters.isEmpty());
  }
}

void TestConclusionDetail::downloadWithoutStoredBytesWritesNothing() {
  searchfx::Lecturer noBytes = budi();
  // A name without stored bytes: the label still shows the name, but the download fails and leaves
  // the folder empty.
  noBytes.sheet = store::Value();
  SearchRun run(LevelId::Coordinator, office({noBytes}));
  QVERIFY(run.detail().showConclusion(kBudi, QString()));
  QCOMPARE(run.detailText("sLabel1"), QString("Lembar_Pengesahan.pdf"));
  QTemporaryDir folder;
  run.harness.dialogs.fileAnswers.push_back(folder.filePath("Lembar_Pengesahan.pdf"));
  run.detail().Image4Click();
  QCOMPARE(run.harness.dialogs.texts(), QStringList{"Download file gagal"});
  QCOMPARE(run.harness.dialogs.messages[0].title, QString("Informasi"));
  QVERIFY(QDir(folder.path()).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden));
}

void TestConclusionDetail::cancelledDownloadSaysNothing() {
  SearchRun run(LevelId::Coordinator, office({budi()}));
  QVERIFY(run.detail().showConclusion(kBudi, QString()));
  // No file answer is queued, so the single file dialog ends without a path and no message
  // follows.
  run.detail().Image4Click();
  QCOMPARE(run.harness.dialogs.fileFilters.size(), 1);
  QVERIFY(run.harness.dialogs.messages.empty());
}

// ---- The detail print -------------------------------------------------------------------

void TestConclusionDetail::printListsEverySectionInItsOrder() {
  // Both lecturers are stored, so the print must select Budi's rows only.
  SearchRun run(LevelId::Coordinator, office({budi(), ani()}));
  QVERIFY(run.detail().showConclusion(kBudi, QString()));
  // The harness captures each print preview, so the report can be inspected without a printer.
  run.detail().findChild<QPushButton*>("Button1")->click();
  QCOMPARE(run.harness.dialogs.previews.size(), size_t(1));
  QVERIFY(run.harness.dialogs.messages.empty());
  const reports::PreparedReport& report = run.harness.dialogs.previews[0];
  QCOMPARE(report.pageCount(), 1);
  const reports::PreparedPage& page = report.pages[0];
  QCOMPARE(page.orientation, reports::Orientation::Portrait);

  // The title, then the identity with the certificate number before the NIDN.
  QCOMPARE(page.text("Title")->text(), QString("LAMPIRAN DETAIL LAPORAN KINERJA DOSEN"));
  // Vertical positions build on each other: title at 10, identity at 10 + 6 + 2 = 18, first
  // section at 10 + 6 + 93.7 = 109.7.
  QCOMPARE(page.text("Title")->rect.top(), 10.0);
  QCOMPARE(page.text("Identity")->text(), QString("I. IDENTITAS"));
  QCOMPARE(page.text("Identity")->rect.top(), 10 + 6 + 2.0);
  QCOMPARE(page.text("Nama")->text(), QString("Budi, M.T."));
  QCOMPARE(page.text("Number")->text(), QString("ag-101/101"));
  QCOMPARE(page.text("Institution")->text(), QString("UNIVERSITAS A"));
  QCOMPARE(page.text("Position")->text(), QString("no-101 / i-101"));
  QCOMPARE(page.text("Birth")->text(), QString("k-101 - j-101"));
  QCOMPARE(page.text("Phone")->text(), QString("w-101"));
  // The header cells' texts are split over several lines, the trailing spaces included.
  QCOMPARE(page.text("HeadPeriod")->lines, (QStringList{"Masa ", "Pelaksanaan", "Tugas"}));
  QCOMPARE(page.text("HeadRecommendation")->lines, (QStringList{"Penilaian/ ", "Rekomendasi ", "Asesor"}));

  // The sections in order, each numbered from 1 and listed by activity; the empty one is left out.
  QCOMPARE(named(report, "Section"), (QStringList{"II. BIDANG PENDIDIKAN", "III. BIDANG PENELITIAN DAN PENGEMBANGAN ILMU",
                                                  "IV. PENUNJANG LAINNYA"}));
  QCOMPARE(page.text("Section1")->rect.top(), 10 + 6 + 93.7);
  QCOMPARE(named(report, "RowNumber1"), (QStringList{"1", "2", "3"}));
  // The rows were stored as C, A, B and print sorted by description, with numbering restarting at
  // 1 in each section.
  QCOMPARE(named(report, "Activity1"), (QStringList{"Mengajar A", "Mengajar B", "Mengajar C"}));
  QCOMPARE(named(report, "Assignment1"), (QStringList{"SK Mengajar A", "SK Mengajar B", "SK Mengajar C"}));
  QCOMPARE(named(report, "RowNumber2"), QStringList{"1"});
  QCOMPARE(named(report, "RowNumber3"), QStringList{});
  QCOMPARE(named(report, "RowNumber4"), (QStringList{"1", "2"}));
  QCOMPARE(named(report, "Activity4"), (QStringList{"Menjadi anggota senat", "Panitia wisuda"}));
  QCOMPARE(named(report, "Recommendation4"), (QStringList{"Selesai", "Selesai"}));
  // Penyuluhan belongs to Ani, so finding it anywhere in Budi's print would mean her records
  // leaked in.
  QVERIFY(!named(report, "").contains("Penyuluhan"));  // another lecturer's row
  const reports::TextItem* firstRow = page.text("RowNumber1");
  // The first row sits 4 + 1 below its section heading, at 114.7.
  QCOMPARE(firstRow->rect.top(), 10 + 6 + 93.7 + 4 + 1);

  // The same page as a PDF: every row on its line, in order.
  QTemporaryDir dir;
  const QString file = dir.filePath("detail.pdf");
  QString error;
  QVERIFY2(reports::exportPdf(report, file, &error), qPrintable(error));
  QCOMPARE(pdf::pageSizes(file).size(), 1);
  const QString text = pdf::text(file);
  // Each piece must be found at or after the position of the one before, so the loop checks the
  // order of the texts in the PDF.
  QStringList order{"LAMPIRAN DETAIL LAPORAN KINERJA DOSEN", "I. IDENTITAS", "II. BIDANG PENDIDIKAN", "Mengajar A",
                    "Mengajar B", "Mengajar C", "III. BIDANG PENELITIAN", "Meneliti", "IV. PENUNJANG LAINNYA",
                    "Menjadi anggota senat", "Panitia wisuda"};
  int at = 0;
  for (const QString& piece : order) {
    const int found = text.indexOf(piece, at);
    QVERIFY2(found >= 0, qPrintable(piece));
    at = found;
  }
  // Each row number must start a line, followed only by spaces before its activity, so a number
  // and its description are printed on the same line.
  for (const char* row : {"1 +Mengajar A", "2 +Mengajar B", "3 +Mengajar C", "1 +Meneliti", "1 +Menjadi anggota senat",
                          "2 +Panitia wisuda"})
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("(^|\\n) *") + QLatin1String(row))), row);

  // Esc prints as well.
  QTest::keyClick(&run.detail(), Qt::Key_Escape);
  QCOMPARE(run.harness.dialogs.previews.size(), size_t(2));
}

void TestConclusionDetail::printOfALecturerWithoutIdentity() {
  SearchRun run(LevelId::Faculty, office({budi(), ani()}));
  // Ani has no identity record, so the title and identity block are left out and her only section,
  // slot 3, moves up to the top at 10.
  QVERIFY(run.detail().showConclusion(kAni, QString()));
  run.detail().Button1Click();
  const reports::PreparedReport& report = run.harness.dialogs.previews.at(0);
  QCOMPARE(report.pageCount(), 1);
  for (const char* absent : {"Title", "Identity", "Nama", "HeadNumber"}) QVERIFY2(!report.pages[0].text(absent), absent);
  QCOMPARE(named(report, "Section"), QStringList{"IV. BIDANG PENGABDIAN KEPADA MASYARAKAT"});
  QCOMPARE(named(report, "Activity3"), QStringList{"Penyuluhan"});
  QCOMPARE(report.pages[0].text("Section3")->rect.top(), 10.0);
}

void TestConclusionDetail::longSectionContinuesOnTheNextPage() {
  searchfx::Lecturer busy = budi();
  busy.activities.clear();
  QStringList numbers;
  for (int i = 1; i <= 40; ++i) {
    // Zero-padding ("Kuliah 01" … "Kuliah 40") makes sorting by description match the numeric
    // order.
    busy.activities.push_back({xy::type::kEducation, QStringLiteral("Kuliah %1").arg(i, 2, 10, QChar('0'))});
    numbers << QString::number(i);
  }
  busy.activities.push_back({xy::type::kResearch, "Meneliti"});
  SearchRun run(LevelId::University, office({busy}));
  QVERIFY(run.detail().showConclusion(kBudi, QString()));
  run.detail().Button1Click();
  const reports::PreparedReport& report = run.harness.dialogs.previews.at(0);
  // The 41 rows need two pages. Education numbering runs 1 to 40 across the break, and page 2
  // carries education rows but no title.
  QCOMPARE(report.pageCount(), 2);
  QCOMPARE(named(report, "RowNumber1"), numbers);
  QCOMPARE(named(report, "Activity1").first(), QString("Kuliah 01"));
  QCOMPARE(named(report, "Activity1").last(), QString("Kuliah 40"));
  QCOMPARE(named(report, "RowNumber2"), QStringList{"1"});
  QVERIFY(report.pages[1].text("RowNumber1"));
  QVERIFY(!report.pages[1].text("Title"));
}

void TestConclusionDetail::damagedTemplateSaysSo() {
  SearchRun run(LevelId::Coordinator, office({budi()}));
  // A template with an empty band replaces 5.fr3 in the working folder, so printing must report it
  // as damaged rather than preview.
  fixtures::writeFile(run.harness.workingFile("5.fr3"), "<report><page><band/></page></report>");
  QVERIFY(run.detail().showConclusion(kBudi, QString()));
  run.detail().Button1Click();
  QVERIFY(run.harness.dialogs.previews.empty());
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
  QCOMPARE(run.harness.dialogs.messages[0].title, QString("Kesalahan"));
  // The message spells the template name "5.Fr3", unlike the file written above.
  QVERIFY(run.harness.dialogs.messages[0].text.startsWith("Template laporan 5.Fr3 rusak"));
}

// ---- Leaving ----------------------------------------------------------------------------

void TestConclusionDetail::kembaliDeletesThePicturesAndReturnsToTheSearch() {
  SearchRun run(LevelId::Coordinator, office({budi()}));
  // Both pictures are placed in the program folder so that leaving can be seen to delete them.
  for (const char* picture : {"pt.jpg", "ft.jpg"}) fixtures::writeFile(run.harness.programFile(picture), fixtures::jpeg());
  QVERIFY(run.detail().showConclusion(kBudi, QString()));
  // BitBtn2 deletes both pictures, hides the view and shows the search again.
  run.detail().findChild<QPushButton*>("BitBtn2")->click();
  QVERIFY(!QFile::exists(run.harness.programFile("pt.jpg")));
  QVERIFY(!QFile::exists(run.harness.programFile("ft.jpg")));
  QVERIFY(!run.detail().isVisible());
  QVERIFY(run.search().isVisible());
}

void TestConclusionDetail::closingReturnsToTheMainWindow() {
  SearchRun run(LevelId::University, office({budi()}));
  fixtures::writeFile(run.harness.programFile("pt.jpg"), fixtures::jpeg());
  // The main window is hidden first, so its visibility after the close can only come from closing
  // the view.
  run.harness.mainWindow()->hide();
  QVERIFY(run.detail().showConclusion(kBudi, QString()));
  run.detail().close();
  QVERIFY(!run.detail().isVisible());
  QVERIFY(run.harness.mainWindow()->isVisible());
  QVERIFY(!run.search().isVisible());
  // Only the conclusion menu's picture goes with a close; the logo stays.
  QVERIFY(QFile::exists(run.harness.programFile("pt.jpg")));
}

// QTEST_MAIN supplies main() and runs every test slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestConclusionDetail)
#include "test_conclusion_detail.moc"
