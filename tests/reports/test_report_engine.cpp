// The report engine: reading templates, laying them out into pages and writing PDF.

#include <QBuffer>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "pdf_text.h"
#include "recap_fixtures.h"
#include "reports/engine/layout.h"
#include "reports/engine/page_setup_dialog.h"
#include "reports/engine/paint.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/template_loader.h"
#include "support/fixtures.h"
#include "support/scripted_dialogs.h"

using namespace reports;

namespace {

// Parses in-memory XML through a read-only buffer. The name is the one that TemplateError messages
// quote, as in "Template laporan 1.fr3 rusak".
Template parse(const QByteArray& xml, const QString& name = QStringLiteral("t.fr3")) {
  QBuffer buffer;
  buffer.setData(xml);
  buffer.open(QIODevice::ReadOnly);
  return parseTemplate(buffer, name);
}

// Each name is registered first and then given its data, mirroring how the recap tests fill host
// datasets.
DatasetRegistry registry(std::initializer_list<std::pair<const char*, Dataset>> datasets) {
  DatasetRegistry r;
  for (const auto& [name, data] : datasets) {
    r.add(QLatin1String(name));
    r[QLatin1String(name)] = data;
  }
  return r;
}

// Returns the texts of all items with that name, in drawing order. Callers therefore compare row
// by row.
QStringList textsNamed(const PreparedPage& page, const QString& name) {
  QStringList found;
  for (const TextItem* t : page.texts())
    if (t->name == name) found << t->text();
  return found;
}

// A list template: a heading band on "head", one row band per row of "list", a closing band.
const QByteArray kListTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report>
  <page orientation="landscape" marginTop="10" marginBottom="10">
    <masterdata name="Heading" dataset="head" height="20">
      <text name="Title" left="0" top="0" width="200" height="8" size="12" bold="true" align="center">Daftar [head."unit"]</text>
    </masterdata>
    <header name="Header1" height="10">
      <text name="Columns" left="0" top="0" width="50" height="10" frame="all" frameWidth="1.5">Nama</text>
    </header>
    <masterdata name="Rows" dataset="list" height="10">
      <text name="Number" left="0" top="0" width="10" height="9">[Line]</text>
      <text name="Name" left="10" top="0" width="60" height="9">[list."w"] ([head."unit"])</text>
    </masterdata>
    <masterdata name="Closing" dataset="head" height="30">
      <line name="Rule" left="1" top="0" width="275" height="0"/>
      <text name="Signer" left="0" top="5" width="277" height="6" align="center">[head."rektor"]</text>
    </masterdata>
  </page>
</report>
)";

// Builds "head" with one office row and "list" with `rows` rows named "Dosen 1" to "Dosen <rows>".
// With zero rows the list dataset is empty.
DatasetRegistry listData(int rows) {
  QList<QStringList> list;
  for (int i = 1; i <= rows; ++i) list << QStringList{QStringLiteral("Dosen %1").arg(i)};
  return registry({{"head", recapfx::textTable({"unit", "rektor"}, {{"FAKULTAS TEKNIK", "Prof. Rektor"}})},
                   {"list", recapfx::textTable({"w"}, list)}});
}

}  // namespace

class TestReportEngine : public QObject {
  Q_OBJECT
 private slots:
  void readsPagesBandsAndObjects();
  void damagedTemplateTellsLineAndColumn_data();
  void damagedTemplateTellsLineAndColumn();
  void findsTemplateWithoutRegardToCase();
  void missingTemplateIsAnEmptyReport();
  void masterDataPrintsOneBandPerRowWithItsLineNumber();
  void headerPrintsOnlyBeforeRows();
  void rowsContinueOnPagesOfTheSameLayout();
  void everyTemplatePageStartsAPageOfItsOwnOrientation();
  void longTextWrapsAndItsObjectGrowsToHoldEveryLine();
  void longValueMakesItsWholeRowTallerAndKeepsItsLinesInside();
  void objectsBelowAGrownTextMoveDown();
  void textKeepsItsGapFromTheCellEdges();
  void wordBreaksOnlyWhenWiderThanItsCell_data();
  void wordBreaksOnlyWhenWiderThanItsCell();
  void templateNamingAnUnknownDatasetIsAnError();
  void pictureComesFromItsFileOrStaysBlank();
  void pdfHoldsEveryPageInItsOrientationWithItsText();
  void previewPagesThroughTheReportAndExportsIt();
  void pdfExportAddsTheExtensionAndAsksBeforeReplacing();
  void findShowsThePageOfTheNextTextAndHighlightsIt();
  void pageSetupLaysTheReportOutAgainOnItsPaperAndMargins();
  void pageSetupDialogShowsAndReturnsPaperAndMargins();
};

void TestReportEngine::readsPagesBandsAndObjects() {
  const Template t = parse(kListTemplate);
  QCOMPARE(t.pages.size(), size_t(1));
  const TemplatePage& page = t.pages[0];
  QCOMPARE(page.orientation, Orientation::Landscape);
  // A landscape page is 297 mm wide, the long side of A4.
  QCOMPARE(page.paperWidth(), 297.0);
  QCOMPARE(page.bands.size(), size_t(4));
  // Bands keep document order: heading, header, rows, closing.
  QCOMPARE(page.bands[1].kind, Band::Kind::Header);
  QCOMPARE(page.bands[2].dataset, QString("list"));
  const TextObject& title = page.bands[0].objects[0].text;
  QCOMPARE(title.font.pointSize, 12.0);
  QVERIFY(title.font.bold);
  QCOMPARE(title.hAlign, HAlign::Center);
  // "Daftar " becomes a literal part and [head."unit"] a field part, so the title has two parts.
  QCOMPARE(title.parts.size(), size_t(2));
  QCOMPARE(title.parts[1].kind, TextPart::Kind::Field);
  QCOMPARE(title.parts[1].dataset, QString("head"));
  QCOMPARE(title.parts[1].field, QString("unit"));
  const TextObject& columns = page.bands[1].objects[0].text;
  // frame="all" sets every side; only left and bottom are sampled here.
  QVERIFY(columns.frame.left && columns.frame.bottom);
  QCOMPARE(columns.frame.width, 1.5);
  // [Line] is read as the running line-number part, not as a field.
  QCOMPARE(page.bands[2].objects[0].text.parts[0].kind, TextPart::Kind::Line);
  QCOMPARE(page.bands[3].objects[0].kind, ReportObject::Kind::Line);
}

void TestReportEngine::damagedTemplateTellsLineAndColumn_data() {
  QTest::addColumn<QByteArray>("xml");
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("reason");
  QTest::newRow("not xml") << QByteArray("<report>\n<page>\n</report>\n") << 3 << "";
  QTest::newRow("foreign root") << QByteArray("<TfrxReport Version=\"4.12.6\"/>") << 1 << "<report>";
  QTest::newRow("unknown element") << QByteArray("<report>\n<page>\n<script>x</script>\n</page>\n</report>") << 3
                                   << "<script>";
  QTest::newRow("unknown attribute")
      << QByteArray("<report>\n<page>\n<masterdata dataset=\"d\" height=\"5\">\n<text width=\"5\" height=\"5\" "
                    "sql=\"select 1\">x</text>\n</masterdata>\n</page>\n</report>")
      << 4 << "sql";
  QTest::newRow("length not a number")
      << QByteArray("<report>\n<page>\n<masterdata dataset=\"d\" height=\"tall\"/>\n</page>\n</report>") << 3 << "tall";
  QTest::newRow("missing size")
      << QByteArray("<report>\n<page>\n<masterdata dataset=\"d\" height=\"5\">\n<line left=\"1\"/>\n</masterdata>\n"
                    "</page>\n</report>")
      << 4 << "width";
  QTest::newRow("header without data band")
      << QByteArray("<report>\n<page>\n<header height=\"5\"/>\n</page>\n</report>") << 4 << "header";
  QTest::newRow("open bracket")
      << QByteArray("<report>\n<page>\n<masterdata dataset=\"d\" height=\"5\">\n<text width=\"5\" height=\"5\">"
                    "[d.\"w\"</text>\n</masterdata>\n</page>\n</report>")
      << 4 << "\"[\"";
  QTest::newRow("unknown expression")
      << QByteArray("<report>\n<page>\n<masterdata dataset=\"d\" height=\"5\">\n<text width=\"5\" height=\"5\">"
                    "[Page#]</text>\n</masterdata>\n</page>\n</report>")
      << 4 << "[Page#]";
  // A picture file must be a bare name; a relative path that climbs out of the template's folder
  // is rejected while reading.
  QTest::newRow("picture outside its folder")
      << QByteArray("<report>\n<page>\n<masterdata dataset=\"d\" height=\"5\">\n<picture width=\"5\" height=\"5\" "
                    "file=\"../../pt.jpg\"/>\n</masterdata>\n</page>\n</report>")
      << 4 << "bare name";
}

void TestReportEngine::damagedTemplateTellsLineAndColumn() {
  QFETCH(QByteArray, xml);
  QFETCH(int, line);
  QFETCH(QString, reason);
  // A TemplateError carries line, column, reason and a full message. The message starts with the
  // template name and the line number.
  try {
    parse(xml, QStringLiteral("1.fr3"));
    QFAIL("a damaged template was read");
  } catch (const TemplateError& e) {
    QCOMPARE(e.line(), qint64(line));
    QVERIFY(e.column() > 0);
    QVERIFY2(e.reason().contains(reason), qPrintable(e.reason()));
    QVERIFY(e.text().startsWith(QStringLiteral("Template laporan 1.fr3 rusak (baris %1, kolom ").arg(line)));
  }
}

void TestReportEngine::findsTemplateWithoutRegardToCase() {
  QTemporaryDir dir;
  fixtures::writeFile(dir.filePath("1.fr3"), kListTemplate);
  // Whatever case the extension is given in, the path of the file as it exists on disk is
  // returned.
  QCOMPARE(findFileIgnoringCase(dir.filePath("1.Fr3")), dir.filePath("1.fr3"));
  QCOMPARE(findFileIgnoringCase(dir.filePath("1.FR3")), dir.filePath("1.fr3"));
  // "11.Fr3" does not match "1.fr3". Only case is ignored, not the name itself.
  QVERIFY(findFileIgnoringCase(dir.filePath("11.Fr3")).isEmpty());
  bool found = false;
  QCOMPARE(loadTemplateFile(dir.filePath("1.Fr3"), &found).pages.size(), size_t(1));
  QVERIFY(found);
}

void TestReportEngine::missingTemplateIsAnEmptyReport() {
  QTemporaryDir dir;
  // found starts true, so the assertion proves loadTemplateFile sets it to false for a missing
  // file.
  bool found = true;
  const Template t = loadTemplateFile(dir.filePath("3.Fr3"), &found);
  QVERIFY(!found);
  QVERIFY(t.pages.empty());
  // A template without pages lays out to a report with zero pages and raises no error.
  QCOMPARE(layoutReport(t, listData(3), dir.path()).pageCount(), 0);
}

void TestReportEngine::masterDataPrintsOneBandPerRowWithItsLineNumber() {
  const PreparedReport r = layoutReport(parse(kListTemplate), listData(3), QString());
  QCOMPARE(r.pageCount(), 1);
  const PreparedPage& page = r.pages[0];
  QCOMPARE(textsNamed(page, "Title"), QStringList{"Daftar FAKULTAS TEKNIK"});
  QCOMPARE(textsNamed(page, "Number"), (QStringList{"1", "2", "3"}));
  // A field of another dataset than the band's reads that dataset's first row.
  QCOMPARE(textsNamed(page, "Name"), (QStringList{"Dosen 1 (FAKULTAS TEKNIK)", "Dosen 2 (FAKULTAS TEKNIK)",
                                                   "Dosen 3 (FAKULTAS TEKNIK)"}));
  // Bands stack from the top margin: heading 20, header 10, rows 10 each, then the closing band.
  QCOMPARE(page.text("Title")->rect.top(), 10.0);
  QCOMPARE(page.text("Columns")->rect.top(), 30.0);
  // Drawing order is Title, Columns, then Number and Name of row 1. Index 3 is the first row's
  // Name, at 10 + 20 + 10 = 40.
  QCOMPARE(page.texts()[3]->rect.top(), 40.0);
  // The rule's left of 1 plus the 10 mm left margin gives x = 11, and its width of 275 ends it at
  // 286. Its top is 10 + 20 + 10 + 3 × 10 = 70.
  QCOMPARE(page.lines()[0]->from, QPointF(11, 70));
  QCOMPARE(page.lines()[0]->to, QPointF(286, 70));
  QCOMPARE(page.text("Signer")->text(), QString("Prof. Rektor"));
}

void TestReportEngine::headerPrintsOnlyBeforeRows() {
  const PreparedReport r = layoutReport(parse(kListTemplate), listData(0), QString());
  const PreparedPage& page = r.pages[0];
  QVERIFY(!page.text("Columns"));
  QVERIFY(textsNamed(page, "Name").isEmpty());
  // The closing band follows the heading directly.
  QCOMPARE(page.text("Signer")->rect.top(), 35.0);
}

void TestReportEngine::rowsContinueOnPagesOfTheSameLayout() {
  // A landscape page holds 190 mm of bands: heading 20, header 10, then 16 rows of 10.
  const PreparedReport r = layoutReport(parse(kListTemplate), listData(40), QString());
  // Page 1 holds 16 rows after the 30 mm of heading and header. Page 2 holds 19 rows, which fill
  // the 190 mm. The last 5 rows and the 30 mm closing band go on page 3.
  QCOMPARE(r.pageCount(), 3);
  QStringList numbers;
  for (const PreparedPage& page : r.pages) {
    QCOMPARE(page.orientation, Orientation::Landscape);
    QCOMPARE(page.size, QSizeF(297, 210));
    numbers += textsNamed(page, "Number");
  }
  QCOMPARE(textsNamed(r.pages[0], "Number").size(), 16);
  QCOMPARE(numbers.size(), 40);
  QCOMPARE(numbers.last(), QString("40"));
  // The header is not repeated; the closing band follows the last row.
  QVERIFY(!r.pages[1].text("Columns"));
  // A continuation page starts at the top margin with a row, not with the heading or the header.
  QCOMPARE(r.pages[1].texts()[0]->rect.top(), 10.0);
  QVERIFY(!r.pages[1].text("Signer"));
  QVERIFY(r.pages[2].text("Signer"));
  // Signer top = rows on the page × 10 + 10 mm margin + 5 mm offset in the closing band. For 5
  // rows that is 65, so the closing band sits directly under the rows.
  QCOMPARE(r.pages[2].text("Signer")->rect.top(), textsNamed(r.pages[2], "Number").size() * 10 + 10 + 5.0);
}

void TestReportEngine::everyTemplatePageStartsAPageOfItsOwnOrientation() {
  const QByteArray xml = R"(<report>
    <page orientation="portrait"><masterdata dataset="head" height="250">
      <text name="Cover" width="190" height="10">[head."unit"]</text></masterdata></page>
    <page orientation="landscape" marginLeft="15"><masterdata dataset="head" height="10">
      <text name="Body" left="2" width="100" height="10">isi</text></masterdata></page>
  </report>)";
  const PreparedReport r = layoutReport(parse(xml), listData(1), QString());
  QCOMPARE(r.pageCount(), 2);
  QCOMPARE(r.pages[0].orientation, Orientation::Portrait);
  QCOMPARE(r.pages[0].size, QSizeF(210, 297));
  QVERIFY(r.pages[0].text("Cover"));
  QCOMPARE(r.pages[1].orientation, Orientation::Landscape);
  // The page's own marginLeft of 15 plus the object's left of 2 gives 17. The top keeps the 10 mm
  // default margin.
  QCOMPARE(r.pages[1].text("Body")->rect.topLeft(), QPointF(17, 10));
}

void TestReportEngine::longTextWrapsAndItsObjectGrowsToHoldEveryLine() {
  const QString words = QStringLiteral("Prof. Dr. Ir. Bambang Sutrisno Wicaksono Hadiningrat, M.Sc., Ph.D.");
  const FontSpec times{QStringLiteral("Times New Roman"), 9.75, false, false};
  // A 500 mm width is wider than the whole name, so it stays on one line. The line height for 9.75
  // pt falls between 3 and 5 mm.
  const WrappedText wide = wrapText(words, times, 500, true);
  QCOMPARE(wide.lines, QStringList{words});
  QVERIFY(wide.lineHeight > 3 && wide.lineHeight < 5);

  // The room between the gaps is the 30 mm cell minus two gaps of 2 screen pixels, one on each
  // side.
  const WrappedText narrow = wrapText(words, times, 30 - 4 * kScreenPixelMm, true);
  QVERIFY(narrow.lines.size() >= 3);
  // Lines break only at spaces, so joining them with single spaces gives the words back unchanged.
  QCOMPARE(narrow.lines.join(' '), words);

  // A text object of 7 mm in a band of 8 mm: every line is kept, the object grows to hold them
  // between its gaps, and the band grows with it.
  const QByteArray xml = QStringLiteral(R"(<report><page><masterdata dataset="head" height="8">
      <text name="Grown" top="1" width="30" height="7" font="Times New Roman" size="9.75">%1</text>
      <text name="OneLine" top="1" left="40" width="30" height="7" wrap="false" font="Times New Roman" size="9.75">%1</text>
    </masterdata><masterdata dataset="head" height="5">
      <text name="Next" width="30" height="5">[head."unit"]</text>
    </masterdata></page></report>)").arg(words).toUtf8();
  const PreparedPage page = layoutReport(parse(xml), listData(1), QString()).pages[0];
  const TextItem* grown = page.text("Grown");
  QCOMPARE(grown->lines, narrow.lines);
  // Height = lines × line height + one screen pixel of vertical gap above and below. The first
  // line starts one pixel below the top.
  QCOMPARE(grown->rect.height(), narrow.lines.size() * narrow.lineHeight + 2 * kScreenPixelMm);
  QCOMPARE(grown->firstLineTop, grown->rect.top() + kScreenPixelMm);
  QCOMPARE(page.text("OneLine")->lines, QStringList{words});
  // The non-wrapping text keeps one line but grows to the same height as its grown neighbour in
  // the band.
  QCOMPARE(page.text("OneLine")->rect.height(), grown->rect.height());
  // Grown starts 1 mm into the band and ends at its bottom. The next band therefore starts exactly
  // where Grown ends, so the band grew by the same amount.
  QCOMPARE(page.text("Next")->rect.top(), grown->rect.bottom());
}

void TestReportEngine::longValueMakesItsWholeRowTallerAndKeepsItsLinesInside() {
  // Rows of three cells; the second row's name needs several lines.
  const QByteArray xml = R"(<report><page>
    <masterdata name="Rows" dataset="list" height="8">
      <text name="Number" left="0" top="1" width="7" height="7">[Line]</text>
      <text name="Name" left="7" top="1" width="30" height="7" font="Times New Roman" size="9.75">[list."w"]</text>
      <text name="Status" left="37" top="1" width="20" height="7" font="Times New Roman" size="9.75" frame="all">[list."s"]</text>
    </masterdata></page></report>)";
  const QString longName = QStringLiteral("Prof. Dr. Ir. Bambang Sutrisno Wicaksono Hadiningrat, M.Sc., Ph.D.");
  DatasetRegistry data = listData(0);
  data["list"] = recapfx::textTable({"w", "s"}, {{"Ani", "DOSEN"}, {longName, "PROFESOR"}, {"Budi", "DOSEN"}});
  const PreparedPage page = layoutReport(parse(xml), data, QString()).pages[0];
  std::vector<const TextItem*> names, numbers, statuses;
  for (const TextItem* t : page.texts()) {
    if (t->name == "Name") names.push_back(t);
    if (t->name == "Number") numbers.push_back(t);
    if (t->name == "Status") statuses.push_back(t);
  }
  QCOMPARE(names.size(), size_t(3));
  QCOMPARE(names[0]->rect.height(), 7.0);
  QVERIFY(names[1]->lines.size() >= 3);
  QCOMPARE(names[1]->lines.join(' '), longName);
  // The long name needs at least three lines, at least two more than the 7 mm cell holds, so the
  // name grows by at least two line heights.
  QVERIFY(names[1]->rect.height() > 7 + 2 * names[1]->lineHeight - 1e-6);
  // The whole row grows with its tallest cell; the next row starts below it.
  QCOMPARE(numbers[1]->rect.height(), names[1]->rect.height());
  // Status keeps its left of 37 plus the 10 mm margin and its width of 20. It takes the name's top
  // and grown height.
  QCOMPARE(statuses[1]->rect, QRectF(10 + 37, names[1]->rect.top(), 20, names[1]->rect.height()));
  // Row cells start 1 mm into their band, so the next row's cells begin 1 mm below the grown row.
  QCOMPARE(numbers[2]->rect.top(), names[1]->rect.bottom() + 1);
  for (const TextItem* t : page.texts())
    for (int i = 0; i < t->lines.size(); ++i) {
      QVERIFY2(t->lineRect(i).top() >= t->rect.top() - 1e-9, qPrintable(t->lines[i]));
      QVERIFY2(t->lineRect(i).bottom() <= t->rect.bottom() + 1e-9, qPrintable(t->lines[i]));
    }
}

void TestReportEngine::objectsBelowAGrownTextMoveDown() {
  // Caption and value lines 5 mm apart, as an identity section prints them, and a column head
  // under them: a value of two lines moves every line below it, caption and all.
  const QByteArray xml = R"(<report><page>
    <masterdata name="Identity" dataset="head" height="30">
      <text name="Caption1" left="0" top="2" width="40" height="5" font="Times New Roman" size="12">Nama</text>
      <text name="Value1" left="45" top="2" width="60" height="5" font="Times New Roman" size="12">[head."unit"] [head."unit"] [head."unit"]</text>
      <text name="Caption2" left="0" top="7" width="40" height="5" font="Times New Roman" size="12">Jurusan</text>
      <text name="Value2" left="45" top="7" width="60" height="5" font="Times New Roman" size="12">[head."rektor"]</text>
      <line name="Rule" left="0" top="20" width="100" height="0"/>
      <text name="Head" left="0" top="22" width="40" height="6" frame="all">No.</text>
    </masterdata>
    <masterdata name="After" dataset="head" height="5">
      <text name="Next" width="30" height="5">akhir</text>
    </masterdata></page></report>)";
  const PreparedPage page = layoutReport(parse(xml), listData(1), QString()).pages[0];
  const TextItem* value1 = page.text("Value1");
  QVERIFY(value1->lines.size() >= 2);
  // Growth is how much Value1 exceeds its 5 mm template height. Every object below it shifts by
  // exactly this amount.
  const double growth = value1->rect.height() - 5;
  QVERIFY(growth > 4);
  // Caption1 shares Value1's line, so it grows to the same height.
  QCOMPARE(page.text("Caption1")->rect.height(), value1->rect.height());
  // Positions are margin 10 + template top + growth. Caption2 and Value2 move from 17 to 17 +
  // growth.
  QCOMPARE(page.text("Caption2")->rect.top(), 10 + 7 + growth);
  QCOMPARE(page.text("Value2")->rect.top(), 10 + 7 + growth);
  QCOMPARE(page.lines()[0]->from.y(), 10 + 20 + growth);
  // The column head moves down but keeps its 40 × 6 size. The following band also starts growth mm
  // later.
  QCOMPARE(page.text("Head")->rect, QRectF(10, 10 + 22 + growth, 40, 6));
  QCOMPARE(page.text("Next")->rect.top(), 10 + 30 + growth);
}

void TestReportEngine::textKeepsItsGapFromTheCellEdges() {
  const QByteArray xml = R"(<report><page><masterdata dataset="head" height="30">
      <text name="Left" left="0" top="0" width="40" height="6" font="Times New Roman" size="9.75">NUSANTARA</text>
      <text name="Right" left="40" top="0" width="10" height="6" font="Times New Roman" size="9.75" align="right">2.5</text>
      <text name="Wide" left="50" top="30" width="25" height="6" font="Times New Roman" size="9.75">S.Si., Profesor Madya Nusantara</text>
      <text name="Own" left="0" top="10" width="40" height="6" gapX="1.5" gapY="0.5">isi</text>
      <text name="Centre" left="0" top="20" width="40" height="9" valign="center">isi</text>
    </masterdata></page></report>)";
  const PreparedPage page = layoutReport(parse(xml), listData(1), QString()).pages[0];
  // Default gaps are two screen pixels horizontally and one vertically.
  const double gapX = 2 * kScreenPixelMm;
  const double gapY = kScreenPixelMm;
  const TextItem* left = page.text("Left");
  QCOMPARE(left->gapX, gapX);
  QCOMPARE(left->lineRect(0).left(), 10 + gapX);
  QCOMPARE(left->firstLineTop, 10 + gapY);
  const TextItem* right = page.text("Right");
  // Right-aligned text ends one gap short of the cell's right edge: 10 + 40 + 10 − gapX.
  QCOMPARE(right->lineRect(0).right(), 10 + 50 - gapX);
  const TextItem* own = page.text("Own");
  // Own gaps from gapX and gapY replace the defaults: 10 + 1.5 across and 10 + 10 + 0.5 down.
  QCOMPARE(own->lineRect(0).left(), 11.5);
  QCOMPARE(own->firstLineTop, 20.5);
  const TextItem* centre = page.text("Centre");
  // valign="center" centres the single line in the 9 mm cell: 10 + 20 + (9 − lineHeight) / 2.
  QCOMPARE(centre->firstLineTop, 30 + (9 - centre->lineHeight) / 2);
  // No line reaches into the gaps.
  for (const TextItem* t : page.texts())
    for (int i = 0; i < t->lines.size(); ++i)
      QVERIFY2(textWidth(t->lines[i], t->font) <= t->rect.width() - 2 * gapX + 1e-9, qPrintable(t->lines[i]));
  QVERIFY(page.text("Wide")->lines.size() > 1);
}

void TestReportEngine::wordBreaksOnlyWhenWiderThanItsCell_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<double>("width");
  QTest::addColumn<double>("size");
  QTest::addColumn<QStringList>("lines");  // empty: the word is broken
  QTest::newRow("word that fits") << "PROFESOR" << 20.0 << 9.75 << QStringList{"PROFESOR"};
  QTest::newRow("words on their own lines") << "LEKTOR KEPALA" << 17.0 << 9.75 << QStringList{"LEKTOR", "KEPALA"};
  QTest::newRow("short words stay whole") << "DOSEN BIASA" << 15.0 << 9.75 << QStringList{"DOSEN", "BIASA"};
  // Wider than the room between the gaps, narrower than the cell: the gaps give way.
  QTest::newRow("word fits the cell only") << "Capaian" << 11.0 << 9.0 << QStringList{"Capaian"};
  // An empty expected list means the word must be split into pieces that rejoin to the value with
  // no separator. The default gaps are kept in that case.
  QTest::newRow("word wider than its cell") << "PROFESOR" << 12.0 << 9.75 << QStringList{};
  QTest::newRow("number wider than its cell") << "0011223344556677889900" << 20.0 << 9.75 << QStringList{};
}

void TestReportEngine::wordBreaksOnlyWhenWiderThanItsCell() {
  QFETCH(QString, value);
  QFETCH(double, width);
  QFETCH(double, size);
  QFETCH(QStringList, lines);
  const QByteArray xml = QStringLiteral(R"(<report><page><masterdata dataset="head" height="8">
      <text name="Cell" top="1" width="%1" height="7" font="Times New Roman" size="%2">%3</text>
    </masterdata></page></report>)").arg(width).arg(size).arg(value).toUtf8();
  const PreparedReport report = layoutReport(parse(xml), listData(1), QString());
  const TextItem* cell = report.pages[0].text("Cell");
  if (!lines.isEmpty()) {
    QCOMPARE(cell->lines, lines);
  } else {
    QVERIFY(cell->lines.size() > 1);
    QCOMPARE(cell->lines.join(QString()), value);
    QCOMPARE(cell->gapX, 2 * kScreenPixelMm);
  }
  // In every case, including where gaps give way to fit a word, gapX stays non-negative. Each line
  // also fits its line rectangle and stays inside the cell.
  for (int i = 0; i < cell->lines.size(); ++i) {
    QVERIFY(cell->gapX >= 0);
    QVERIFY(textWidth(cell->lines[i], cell->font) <= cell->lineRect(i).width() + 1e-9);
    QVERIFY(cell->lineRect(i).bottom() <= cell->rect.bottom() + 1e-9);
  }
}

// The unknown dataset only shows at layout, not at parsing. The LayoutError message names it.
void TestReportEngine::templateNamingAnUnknownDatasetIsAnError() {
  const QByteArray xml = R"(<report><page><masterdata dataset="head" height="8">
      <text width="30" height="7">[frxDBDataset99."w"]</text></masterdata></page></report>)";
  try {
    layoutReport(parse(xml), listData(1), QString());
    QFAIL("laid out a template naming an unknown dataset");
  } catch (const LayoutError& e) {
    QVERIFY(QString::fromUtf8(e.what()).contains("frxDBDataset99"));
  }
}

void TestReportEngine::pictureComesFromItsFileOrStaysBlank() {
  QTemporaryDir folder;
  const QByteArray xml = R"(<report><page><masterdata dataset="head" height="50">
      <picture name="Picture1" left="80" top="15" width="30" height="30" file="pt.jpg"/>
      <text name="After" width="80" height="7">[head."unit"]</text></masterdata></page></report>)";
  const Template t = parse(xml);

  // No pt.jpg in the folder: the picture is still placed with a null image, and layout goes on.
  const PreparedPage blank = layoutReport(t, listData(1), folder.path()).pages[0];
  QCOMPARE(blank.pictures().size(), size_t(1));
  QVERIFY(blank.pictures()[0]->image.isNull());
  QCOMPARE(blank.text("After")->text(), QString("FAKULTAS TEKNIK"));

  // An empty file also yields a null image, not an error.
  fixtures::writeFile(folder.filePath("pt.jpg"), QByteArray());  // an office without logo
  QVERIFY(layoutReport(t, listData(1), folder.path()).pages[0].pictures()[0]->image.isNull());

  fixtures::writeFile(folder.filePath("pt.jpg"), fixtures::jpeg(40, 20));
  const PreparedPage logo = layoutReport(t, listData(1), folder.path()).pages[0];
  QCOMPARE(logo.pictures()[0]->image.size(), QSize(40, 20));
  // The picture keeps its template box of 30 × 30 mm at margin + 80 and margin + 15, whatever the
  // image's 40 × 20 pixel size.
  QCOMPARE(logo.pictures()[0]->rect, QRectF(90, 25, 30, 30));
}

void TestReportEngine::pdfHoldsEveryPageInItsOrientationWithItsText() {
  QTemporaryDir dir;
  // Builds a portrait cover page followed by the list template's landscape page, spliced from
  // kListTemplate starting at its page element.
  const QByteArray xml = QByteArray(R"(<report>
    <page orientation="portrait"><masterdata dataset="head" height="250">
      <picture left="80" top="15" width="30" height="30" file="pt.jpg"/>
      <text width="190" height="10" align="center">SAMPUL [head."unit"]</text></masterdata></page>)") +
                         kListTemplate.mid(kListTemplate.indexOf("<page orientation=\"landscape\""));
  fixtures::writeFile(dir.filePath("pt.jpg"), fixtures::jpeg());
  const PreparedReport r = layoutReport(parse(xml), listData(20), dir.path());
  // Cover plus 20 rows: 16 on the first list page, and 4 plus the closing band on the next page.
  QCOMPARE(r.pageCount(), 3);
  const QString file = dir.filePath("laporan.pdf");
  QString error;
  QVERIFY2(exportPdf(r, file, &error), qPrintable(error));

  const QVector<QSizeF> sizes = pdf::pageSizes(file);
  QCOMPARE(sizes.size(), 3);
  QVERIFY(sizes[0].width() < sizes[0].height());
  // A portrait A4 page measures about 595.3 × 841.9 points in the PDF.
  QVERIFY(qAbs(sizes[0].width() - 595.3) < 1 && qAbs(sizes[0].height() - 841.9) < 1);
  QVERIFY(sizes[1].width() > sizes[1].height());
  QVERIFY(sizes[2].width() > sizes[2].height());

  // The extracted PDF text separates pages with form feeds.
  const QStringList pages = pdf::text(file).split(QLatin1Char('\f'));
  QVERIFY(pages[0].contains("SAMPUL FAKULTAS TEKNIK"));
  QVERIFY(pages[1].contains("Daftar FAKULTAS TEKNIK"));
  QVERIFY(pages[1].contains("Dosen 1 (FAKULTAS TEKNIK)"));
  QVERIFY(pages[2].contains("Dosen 20 (FAKULTAS TEKNIK)"));
  QVERIFY(pages[2].contains("Prof. Rektor"));
  // The trailing space keeps "Dosen 1 " from matching rows 10 to 19, so the check proves row 1 is
  // not repeated on the last page.
  QVERIFY(!pages[2].contains("Dosen 1 "));
}

void TestReportEngine::previewPagesThroughTheReportAndExportsIt() {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  PreviewWindow preview(layoutReport(parse(kListTemplate), listData(40), QString()), dialogs);
  auto* label = preview.findChild<QLabel*>("pageLabel");
  // The label counts pages from 1, while currentPage() counts from 0.
  QCOMPARE(label->text(), QString("Halaman 1 dari 3"));
  preview.nextPage();
  QCOMPARE(preview.currentPage(), 1);
  preview.lastPage();
  // nextPage on the last page and previousPage on the first page leave the page unchanged.
  preview.nextPage();
  QCOMPARE(preview.currentPage(), 2);
  QCOMPARE(label->text(), QString("Halaman 3 dari 3"));
  preview.firstPage();
  preview.previousPage();
  QCOMPARE(preview.currentPage(), 0);

  // The scripted dialog returns the queued path as the save dialog's answer.
  dialogs.fileAnswers.push_back(dir.filePath("pratinjau.pdf"));
  preview.exportToPdf();
  QCOMPARE(dialogs.fileFilters, QStringList{"PDF (*.pdf)"});
  QCOMPARE(pdf::pageSizes(dir.filePath("pratinjau.pdf")).size(), 3);
  QVERIFY(dialogs.messages.empty());

  // A folder that cannot take the file: the user is told.
  dialogs.fileAnswers.push_back(dir.filePath("no/such/folder/x.pdf"));
  preview.exportToPdf();
  QCOMPARE(dialogs.messages.size(), size_t(1));
  QCOMPARE(dialogs.messages[0].title, QString("Kesalahan"));
}

void TestReportEngine::pdfExportAddsTheExtensionAndAsksBeforeReplacing() {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  PreviewWindow preview(layoutReport(parse(kListTemplate), listData(3), QString()), dialogs);
  auto readAll = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };

  // A bare name gets ".pdf"; a name that has it, in any case, keeps it.
  dialogs.fileAnswers = {dir.filePath("laporan"), dir.filePath("Rekap.PDF")};
  preview.exportToPdf();
  preview.exportToPdf();
  QVERIFY(readAll(dir.filePath("laporan.pdf")).startsWith("%PDF"));
  QVERIFY(readAll(dir.filePath("Rekap.PDF")).startsWith("%PDF"));
  // A bare name gets ".pdf" added, so no file without the extension is written. New files raise no
  // confirmation.
  QVERIFY(!QFile::exists(dir.filePath("laporan")));
  QVERIFY(dialogs.confirmations.isEmpty());

  // An existing file is replaced only after the question is answered Yes.
  fixtures::writeFile(dir.filePath("lama.pdf"), "isi lama");
  // "lama" becomes "lama.pdf", which exists, so the user is asked. Answering false leaves the old
  // content; the second export, answered true, replaces it.
  dialogs.fileAnswers = {dir.filePath("lama"), dir.filePath("lama.pdf")};
  dialogs.confirmAnswers = {false, true};
  preview.exportToPdf();
  QCOMPARE(dialogs.confirmations, QStringList{"File \"lama.pdf\" sudah ada.\nApakah file tersebut akan diganti?"});
  QCOMPARE(readAll(dir.filePath("lama.pdf")), QByteArray("isi lama"));
  preview.exportToPdf();
  QCOMPARE(dialogs.confirmations.size(), 2);
  QVERIFY(readAll(dir.filePath("lama.pdf")).startsWith("%PDF"));
  QVERIFY(dialogs.messages.empty());

  // Cancelling the dialog writes nothing and asks nothing.
  preview.exportToPdf();
  QCOMPARE(dialogs.confirmations.size(), 2);
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

void TestReportEngine::findShowsThePageOfTheNextTextAndHighlightsIt() {
  ScriptedDialogs dialogs;
  PreviewWindow preview(layoutReport(parse(kListTemplate), listData(40), QString()), dialogs);
  auto* edit = preview.findChild<QLineEdit*>("findEdit");
  QVERIFY(edit);

  // "dosen 4" is in rows 4 (first page) and 40 (last page); next goes on, then round again.
  edit->setText("dosen 4");
  // The search ignores case. "Dosen 4" is row 4 on page 0, and "Dosen 40" is on page 2.
  QVERIFY(preview.findNext());
  QCOMPARE(preview.currentPage(), 0);
  QCOMPARE(preview.foundText()->text(), QString("Dosen 4 (FAKULTAS TEKNIK)"));
  QVERIFY(preview.findNext());
  QCOMPARE(preview.currentPage(), 2);
  QCOMPARE(preview.foundText()->text(), QString("Dosen 40 (FAKULTAS TEKNIK)"));
  // After the last match the search wraps back to the first page.
  QVERIFY(preview.findNext());
  QCOMPARE(preview.currentPage(), 0);

  // The highlight covers the found words of the line, not the whole cell.
  const TextItem& found = *preview.foundText();
  const std::vector<QRectF> areas = foundTextAreas(found, "dosen 4");
  QCOMPARE(areas.size(), size_t(1));
  QCOMPARE(areas[0].left(), found.lineRect(0).left());
  // The highlight starts at the line's left edge and is exactly as wide as the matched words
  // measured in the item's font.
  QCOMPARE(areas[0].width(), textWidth("Dosen 4", found.font));
  QVERIFY(areas[0].width() < found.rect.width() / 2);
  // A text that runs over a line break highlights its whole cell.
  TextItem wrapped = found;
  wrapped.lines = QStringList{"Prof. Dr.", "Bambang"};
  // A match across a line break highlights the item's whole rectangle.
  QCOMPARE(foundTextAreas(wrapped, "Dr. Bambang"), std::vector<QRectF>{wrapped.rect});

  // A text that no page shows is reported, and the search starts again from the first page.
  edit->setText("Tidak ada");
  QVERIFY(!preview.findNext());
  QVERIFY(!preview.foundText());
  QCOMPARE(dialogs.messages.size(), size_t(1));
  QCOMPARE(dialogs.messages[0].text, QString("Teks \"Tidak ada\" tidak ditemukan"));
  QCOMPARE(dialogs.messages[0].icon, platform::Icon::Information);
  edit->setText("Prof. Rektor");
  // After a miss the search restarts. "Prof. Rektor" is only in the closing band on the last page.
  QVERIFY(preview.findNext());
  QCOMPARE(preview.currentPage(), 2);
}

void TestReportEngine::pageSetupLaysTheReportOutAgainOnItsPaperAndMargins() {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  const DatasetRegistry data = listData(40);
  // Built with prepareReport, the preview can lay the report out again. A report from layoutReport
  // cannot, and its page setup button is disabled at the end of this test.
  PreviewWindow preview(prepareReport(parse(kListTemplate), data, QString()), dialogs);
  auto* button = preview.findChild<QToolButton*>("pageSetupButton");
  QVERIFY(button && button->isEnabled());

  // Cancelled: the pages stay.
  button->click();
  // The dialog first shows the template's own paper, A4, with its 10 mm margins. With no answer
  // queued, cancelling keeps the three pages.
  QCOMPARE(dialogs.pageSetupsShown.size(), size_t(1));
  QCOMPARE(dialogs.pageSetupsShown[0].paper.name, QString("A4"));
  QCOMPARE(dialogs.pageSetupsShown[0].margins, QMarginsF(10, 10, 10, 10));
  QCOMPARE(preview.findChild<QLabel*>("pageLabel")->text(), QString("Halaman 1 dari 3"));

  // F4 with margins of 20 left and right, 15 top and bottom: the landscape pages hold 185 mm
  // of bands, 15 rows below the heading on the first page and 18 on the next.
  PageSetup f4;
  f4.paper = {"F4", QSizeF(215, 330)};
  f4.ownMargins = true;
  f4.margins = QMarginsF(20, 15, 20, 15);
  dialogs.pageSetupAnswers.push_back(f4);
  preview.nextPage();
  button->click();
  // Laying out again returns the preview to the first page.
  QCOMPARE(preview.currentPage(), 0);
  QCOMPARE(dialogs.pageSetupsShown.size(), size_t(2));
  dialogs.fileAnswers.push_back(dir.filePath("f4"));
  preview.exportToPdf();
  const QVector<QSizeF> sizes = pdf::pageSizes(dir.filePath("f4.pdf"));
  QCOMPARE(sizes.size(), 3);
  // In landscape, 330 × 215 mm is about 935.4 × 609.4 points.
  QVERIFY2(qAbs(sizes[0].width() - 935.4) < 1 && qAbs(sizes[0].height() - 609.4) < 1, qPrintable(QString("%1 x %2").arg(sizes[0].width()).arg(sizes[0].height())));
  const QStringList pages = pdf::text(dir.filePath("f4.pdf")).split(QLatin1Char('\f'));
  QVERIFY(pages[0].contains("Dosen 15 "));
  QVERIFY(!pages[0].contains("Dosen 16 "));
  QVERIFY(pages[1].contains("Dosen 33 "));
  QVERIFY(!pages[1].contains("Dosen 34 "));

  // The setup is shown again as chosen, and each new setup starts from the template.
  button->click();
  QCOMPARE(dialogs.pageSetupsShown[2].paper.name, QString("F4"));
  QCOMPARE(dialogs.pageSetupsShown[2].margins, QMarginsF(20, 15, 20, 15));
  // A5 copies F4's margins and own-margins flag, changing only the paper.
  PageSetup a5 = f4;
  a5.paper = {"A5", QSizeF(148, 210)};
  dialogs.pageSetupAnswers.push_back(a5);
  button->click();
  QVERIFY(preview.findChild<QLabel*>("pageLabel")->text().startsWith("Halaman 1 dari "));

  // A report that cannot be laid out again offers no page setup.
  PreviewWindow fixed(layoutReport(parse(kListTemplate), data, QString()), dialogs);
  QVERIFY(!fixed.findChild<QToolButton*>("pageSetupButton")->isEnabled());
}

void TestReportEngine::pageSetupDialogShowsAndReturnsPaperAndMargins() {
  PageSetup setup;
  // The paper at index 4 is taken only so that it differs from index 0, which is A4.
  setup.paper = paperSizes().at(4);
  setup.margins = QMarginsF(5, 6, 7, 8);
  PageSetupDialog dialog(setup);
  auto* paper = dialog.findChild<QComboBox*>("paper");
  QCOMPARE(paper->currentData().toString(), setup.paper.name);
  QCOMPARE(dialog.findChild<QDoubleSpinBox*>("marginTop")->value(), 6.0);
  paper->setCurrentIndex(0);
  dialog.findChild<QDoubleSpinBox*>("marginBottom")->setValue(25);
  const PageSetup chosen = dialog.setup();
  QCOMPARE(chosen.paper.name, QString("A4"));
  QCOMPARE(chosen.paper.size, QSizeF(210, 297));
  // The dialog's result has ownMargins set, with the bottom margin changed to 25 and the other
  // three kept.
  QVERIFY(chosen.ownMargins);
  QCOMPARE(chosen.margins, QMarginsF(5, 6, 7, 25));
}

QTEST_MAIN(TestReportEngine)
#include "test_report_engine.moc"
