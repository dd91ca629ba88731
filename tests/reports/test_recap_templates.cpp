// The recap templates of every level, laid out on recap data.

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "reports/engine/layout.h"
#include "reports/engine/template_loader.h"
#include "recap_fixtures.h"
#include "store/level.h"

using namespace reports;

namespace {

Template embedded(const QString& level, const QString& name) {
  QFile file(QStringLiteral(":/templates/%1/%2").arg(level, name));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no template " + name.toStdString());
  return parseTemplate(file, name);
}

// The eleven datasets of the report host: the office record with the print parameters of a
// special-obligation search, and `rows` special-obligation conclusions.
DatasetRegistry obligationData(int rows) {
  DatasetRegistry r;
  for (int n = 1; n <= 11; ++n) r.add(QStringLiteral("frxDBDataset%1").arg(n));
  r["frxDBDataset3"] = recapfx::textTable({"pt", "fakultas", "rektor", "v", "dekan", "w", "a1", "a2", "a3", "b", "d", "e", "i",
                              "j", "k", "l"},
                             {{"UNIVERSITAS CONTOH", "TEKNIK", "Prof. Rektor", "0011", "Dr. Dekan", "0099", "Rektor",
                               "Dekan", "FAKULTAS", "BANDUNG, 05 Januari 2017", "UNIVERSITAS A", "2015-2019", "2015",
                               "2016", "2017", "2015-2019"}});
  QList<QStringList> list;
  for (int i = 1; i <= rows; ++i)
    list << QStringList{QString(), QStringLiteral("NIDN-%1").arg(i), QStringLiteral("Profesor %1").arg(i), "TEKNIK",
                        "UNIVERSITAS A", "Profesor", "Memenuhi", "Memenuhi", "Memenuhi", "M"};
  r["frxDBDataset2"] = recapfx::textTable({"no", "c2", "w", "fakultas", "pt", "c1", "a1", "a2", "a3", "b1"}, list);
  return r;
}

int rowsOn(const PreparedPage& page) {
  int n = 0;
  for (const TextItem* t : page.texts())
    if (t->name == QLatin1String("RowNumber")) ++n;
  return n;
}

// The host's datasets with long generated values: an office whose names run over several
// lines, and `rows` recap rows of both recaps whose every other row holds long values.
DatasetRegistry longData(int rows) {
  DatasetRegistry r;
  for (int n = 1; n <= 11; ++n) r.add(QStringLiteral("frxDBDataset%1").arg(n));
  r["frxDBDataset3"] = recapfx::textTable(
      {"pt", "fakultas", "rektor", "v", "dekan", "w", "a1", "a2", "a3", "b", "d", "e", "f", "i", "j", "k", "l"},
      {{"KOORDINASI PERGURUAN TINGGI SWASTA WILAYAH NUSANTARA TENGGARA BARAT DAYA",
        "FAKULTAS KEGURUAN DAN ILMU PENDIDIKAN SERTA ILMU SOSIAL DAN ILMU POLITIK",
        "Prof. Dr. Ir. Bambang Sutrisno Wicaksono Hadiningrat, M.Sc., Ph.D.", "0011223344", "Dr. Sri Rahayu, M.Pd.",
        "0099887766", "Rektor", "Dekan", "FAKULTAS", "BANDUNG, 05 Januari 2017",
        "UNIVERSITAS PENDIDIKAN TEKNOLOGI DAN KEJURUAN NUSANTARA RAYA INDONESIA", "2016/2017", "Ganjil", "2015", "2016",
        "2017", "2015-2019"}});
  QList<QStringList> list;
  for (int i = 1; i <= rows; ++i) {
    const bool longRow = i % 2 == 0;
    list << QStringList{
        longRow ? QStringLiteral("NIDN 00%1123344 / No.Sertifikat 11100200300400%1").arg(i) : QStringLiteral("00%1").arg(i),
        longRow ? QStringLiteral("Prof. Dr. Ir. Bambang Sutrisno Wicaksono Hadiningrat, M.Sc., Ph.D. ke-%1").arg(i)
                : QStringLiteral("Ani %1").arg(i),
        longRow ? QStringLiteral("FAKULTAS KEGURUAN DAN ILMU PENDIDIKAN NUSANTARA") : QStringLiteral("TEKNIK"),
        longRow ? QStringLiteral("UNIVERSITAS PENDIDIKAN TEKNOLOGI NUSANTARA RAYA") : QStringLiteral("UNIVERSITAS A"),
        longRow ? QStringLiteral("LEKTOR KEPALA") : QStringLiteral("Profesor"),
        "12.75", "2.5", "10", "3", longRow ? QStringLiteral("PROFESOR") : QStringLiteral("DOSEN BIASA"),
        longRow ? QStringLiteral("Tidak Memenuhi") : QStringLiteral("Memenuhi")};
  }
  const QStringList fields{"c2", "w", "fakultas", "pt", "c1", "a1", "a2", "a3", "a4", "a5", "b1"};
  r["frxDBDataset1"] = recapfx::textTable(fields, list);
  r["frxDBDataset2"] = recapfx::textTable(fields, list);
  return r;
}

// Strips every whitespace character, so a value compares equal however the layout wrapped it. A
// wrapped text's lines joined with no separator and then stripped match the stripped value.
QString withoutBlanks(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

// Every line of `t` stands inside its rectangle and between its gaps.
bool linesInside(const TextItem& t) {
  // Each line rectangle must lie vertically inside the item's rectangle. Each line's text width
  // must fit the line rectangle's width. The 1e-9 tolerance only absorbs floating-point rounding.
  for (int i = 0; i < t.lines.size(); ++i) {
    const QRectF line = t.lineRect(i);
    if (line.top() < t.rect.top() - 1e-9 || line.bottom() > t.rect.bottom() + 1e-9) return false;
    if (textWidth(t.lines[i], t.font) > line.width() + 1e-9) return false;
  }
  return true;
}

}  // namespace

class TestRecapTemplates : public QObject {
  Q_OBJECT
 private slots:
  // Registers the compiled-in templates resource so the ":/templates/<level>/<name>" paths used by
  // embedded() resolve.
  void initTestCase() { Q_INIT_RESOURCE(templates); }
  void everyWrittenTemplateReads_data();
  void everyWrittenTemplateReads();
  void obligationRecapPrintsPeriodAndYearTitles_data();
  void obligationRecapPrintsPeriodAndYearTitles();
  void longListContinuesWithoutRepeatingTheTableHeader();
  void longValuesPrintWholeWithEveryRowAboveTheSignatureLine_data();
  void longValuesPrintWholeWithEveryRowAboveTheSignatureLine();
  void detailReportPrintsLongValuesWhole();
};

// One row per template that each of the three levels lists as written. The row is named
// "<level>/<name>".
void TestRecapTemplates::everyWrittenTemplateReads_data() {
  QTest::addColumn<QString>("level");
  QTest::addColumn<QString>("name");
  for (store::LevelId id : {store::LevelId::Coordinator, store::LevelId::University, store::LevelId::Faculty}) {
    const store::Level& level = store::level(id);
    for (const QString& name : level.templatesWritten)
      QTest::newRow(qPrintable(level.name + QLatin1Char('/') + name)) << level.name << name;
  }
}

void TestRecapTemplates::everyWrittenTemplateReads() {
  QFETCH(QString, level);
  QFETCH(QString, name);
  const Template t = embedded(level, name);
  // The lecturer detail report is one portrait page at every level; the recaps have a cover
  // and the list.
  const bool detail = name == QLatin1String("5.fr3");
  // Kept as size_t so QCOMPARE sees the same type as t.pages.size(). The detail report "5.fr3" has
  // one page, and every other template has two.
  const size_t pages = detail ? 1 : 2;
  QCOMPARE(t.pages.size(), pages);
  QCOMPARE(t.pages[0].orientation, Orientation::Portrait);
  if (!detail)
    QCOMPARE(t.pages[1].orientation, level == QLatin1String("koordinator") ? Orientation::Landscape : Orientation::Portrait);
  // Every template lays out on the host's datasets, even when they are empty.
  DatasetRegistry empty;
  // All eleven host dataset names are registered but left empty. Laying out must still succeed and
  // give the template's own page count.
  for (int n = 1; n <= 11; ++n) empty.add(QStringLiteral("frxDBDataset%1").arg(n));
  QCOMPARE(layoutReport(t, empty, QString()).pageCount(), int(pages));
}

void TestRecapTemplates::obligationRecapPrintsPeriodAndYearTitles_data() {
  QTest::addColumn<QString>("level");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("approval");
  QTest::addColumn<QString>("signer");
  QTest::addColumn<double>("numberTop");  // of the signer's number, from the signature band's top
  QTest::newRow("koordinator 2") << "koordinator" << "2.fr3" << "Mengesahkan Koordinator," << "Prof. Rektor" << 42.0;
  QTest::newRow("koordinator 22") << "koordinator" << "22.fr3" << "Mengesahkan Koordinator," << "Prof. Rektor" << 42.0;
  QTest::newRow("universitas 2") << "universitas" << "2.fr3" << "Mengesahkan Rektor," << "Prof. Rektor" << 42.0;
  QTest::newRow("universitas 22") << "universitas" << "22.fr3" << "Mengesahkan Rektor," << "Prof. Rektor" << 42.0;
  QTest::newRow("fakultas 2") << "fakultas" << "2.fr3" << "Mengesahkan Dekan," << "Dr. Dekan" << 41.0;
}

void TestRecapTemplates::obligationRecapPrintsPeriodAndYearTitles() {
  QFETCH(QString, level);
  QFETCH(QString, name);
  QFETCH(QString, approval);
  QFETCH(QString, signer);
  QFETCH(double, numberTop);
  // The office record plus two conclusions fit on the cover and one list page. The test therefore
  // expects exactly two prepared pages.
  const PreparedReport r = layoutReport(embedded(level, name), obligationData(2), QString());
  QCOMPARE(r.pageCount(), 2);
  QCOMPARE(r.pages[0].text("CoverTitle")->text(), QString("LAPORAN REKAPITULASI KINERJA WAJIB KHUSUS"));
  QStringList all;
  // Newlines inside multi-line texts become spaces, so a caption that wraps still matches its
  // one-line form.
  for (const QString& t : r.pages[1].allText()) all << QString(t).replace(QLatin1Char('\n'), QLatin1Char(' '));
  // In drawing order, the period value is expected two texts after the "PERIODE" caption. That is
  // why value(period + 2) is compared with the office's "l" field.
  const int period = all.indexOf("PERIODE");
  QVERIFY(period >= 0);
  QCOMPARE(all.value(period + 2), QString("2015-2019"));
  // "Profesor 2" is the second conclusion's name, so finding it shows that every row of the two
  // was printed.
  for (const char* year : {"Tahun", "2015", "2016", "2017", "Jabatan", "Profesor 2"}) QVERIFY2(all.contains(year), year);
  QCOMPARE(r.pages[1].text("Approval")->text(), approval);
  QCOMPARE(r.pages[1].text("Signer")->text(), signer);
  // The signer's number is measured from the first line item on the list page, the signature line.
  // The faculty template places it 41 mm below that line, and the others 42 mm.
  QCOMPARE(r.pages[1].text("SignerNumber")->rect.top() - r.pages[1].lines()[0]->from.y(), numberTop);
  // No text named Statement may be printed on the list page of any of these recaps.
  QVERIFY(!r.pages[1].text("Statement"));
}

void TestRecapTemplates::longListContinuesWithoutRepeatingTheTableHeader() {
  // Sixty conclusions need the cover plus at least three list pages.
  const PreparedReport r = layoutReport(embedded("universitas", "22.fr3"), obligationData(60), QString());
  QVERIFY(r.pageCount() >= 4);
  int rows = 0;
  // Starts at 1 to skip the cover. Every list page must be portrait, and only the first list page
  // may carry the "Nama Dosen" column heading.
  for (int p = 1; p < r.pageCount(); ++p) {
    const PreparedPage& page = r.pages[size_t(p)];
    QCOMPARE(page.orientation, Orientation::Portrait);
    QCOMPARE(page.allText().contains("Nama Dosen"), p == 1);
    // The signer appears only on the last page, and the row numbers across all list pages add up
    // to the sixty rows.
    QCOMPARE(bool(page.text("Signer")), p == r.pageCount() - 1);
    rows += rowsOn(page);
  }
  QCOMPARE(rows, 60);
  const PreparedPage& last = r.pages.back();
  double lastRowBottom = 0;
  for (const TextItem* t : last.texts())
    if (t->name == QLatin1String("RowNumber")) lastRowBottom = std::max(lastRowBottom, t->rect.bottom());
  // The signature line starts exactly at the lowest row number's bottom edge on the last page, so
  // the closing band follows the last row with no gap.
  QCOMPARE(last.lines()[0]->from.y(), lastRowBottom);
}

void TestRecapTemplates::longValuesPrintWholeWithEveryRowAboveTheSignatureLine_data() {
  QTest::addColumn<QString>("level");
  QTest::addColumn<QString>("name");
  for (store::LevelId id : {store::LevelId::Coordinator, store::LevelId::University, store::LevelId::Faculty}) {
    const store::Level& level = store::level(id);
    for (const QString& name : level.templatesWritten)
      if (name != QLatin1String("5.fr3"))
        QTest::newRow(qPrintable(level.name + QLatin1Char('/') + name)) << level.name << name;
  }
}

void TestRecapTemplates::longValuesPrintWholeWithEveryRowAboveTheSignatureLine() {
  QFETCH(QString, level);
  QFETCH(QString, name);
  // Forty rows in which every even row holds long values, so rows of mixed heights cross page
  // breaks.
  const DatasetRegistry data = longData(40);
  const Template t = embedded(level, name);
  const PreparedReport r = layoutReport(t, data, QString());
  // Templates whose name starts with '1' list frxDBDataset1, and the rest list frxDBDataset2.
  // longData fills both with the same rows.
  const QString listName = name.startsWith('1') ? "frxDBDataset1" : "frxDBDataset2";
  const Dataset& list = data.at(listName);
  QStringList fields;  // the list's fields that the row band prints
  // Collects every field reference in the bands of the template's last page that read the list
  // dataset. These are the values each printed row must show.
  for (const Band& band : t.pages.back().bands)
    if (band.dataset == listName)
      for (const ReportObject& object : band.objects)
        for (const TextPart& part : object.text.parts)
          if (part.kind == TextPart::Kind::Field) fields << part.field;
  // At least six fields, so the check below covers the long name, faculty, office and status
  // columns and not just one cell.
  QVERIFY(fields.size() >= 6);
  QStringList printed;  // every text of the report, blanks left out
  int rows = 0;
  for (const PreparedPage& page : r.pages) {
    // No text may reach into the bottom 10 mm of any page.
    const double pageBottom = page.size.height() - 10;
    double rowTop = -1;     // of the row being read, from its running number
    double rowBottom = -1;  // the lowest edge of the rows read so far on this page
    for (const DrawItem& item : page.items) {
      if (const auto* t = std::get_if<TextItem>(&item)) {
        QVERIFY2(linesInside(*t), qPrintable(t->text()));
        QVERIFY2(t->rect.bottom() <= pageBottom + 1e-9, qPrintable(t->text()));
        // Every text's lines, joined and stripped of blanks, are kept for the whole-value checks
        // after the page loop.
        printed << withoutBlanks(t->lines.join(QString()));
        if (t->name == QLatin1String("RowNumber")) {
          QVERIFY2(t->rect.top() >= rowBottom - 1e-9, qPrintable(t->text()));  // below the row before
          rowTop = t->rect.top();
          ++rows;
        }
        // Only texts from the first row number onward extend rowBottom. Headings above the rows
        // are ignored, and after the signature line rowTop is -1 again.
        if (rowTop >= 0) rowBottom = std::max(rowBottom, t->rect.bottom());
      } else if (const auto* line = std::get_if<LineItem>(&item)) {
        // The signature line follows the last row.
        QCOMPARE(rows, 40);
        QVERIFY(line->from.y() >= rowBottom - 1e-9);
        QVERIFY(line->from.y() <= pageBottom);
        rowTop = -1;
      }
    }
  }
  QCOMPARE(rows, 40);
  // Each printed field of every row must appear whole as one text, compared without blanks. A
  // value cut off or split across two items fails here.
  for (int row = 0; row < list.rowCount(); ++row)
    for (const QString& field : fields)
      QVERIFY2(printed.contains(withoutBlanks(list.text(row, field))), qPrintable(list.text(row, field)));
  const Dataset& office = data.at("frxDBDataset3");
  QVERIFY(printed.contains(withoutBlanks(office.text(0, "pt"))));
  const QString signer = r.pages.back().text("Signer")->lines.join(' ');
  // The signer is the rector or the dean, depending on the level. Its lines are joined with spaces
  // before the comparison.
  QVERIFY2(signer == office.text(0, "rektor") || signer == office.text(0, "dekan"), qPrintable(signer));
}

void TestRecapTemplates::detailReportPrintsLongValuesWhole() {
  // longData(0) supplies the eleven dataset names with empty lists. The office record is then
  // replaced by the lecturer fields that the detail report prints.
  DatasetRegistry data = longData(0);
  data["frxDBDataset3"] = recapfx::textTable(
      {"c", "ag", "aj", "u", "pt", "g", "jurusan", "no", "i", "k", "j", "l", "o", "r", "v", "w"},
      {{"0011223344", "11100200300400", "Prof. Dr. Ir. Bambang Sutrisno Wicaksono Hadiningrat, M.Sc., Ph.D., IPU, ASEAN Eng.",
        "PROFESOR", "UNIVERSITAS PENDIDIKAN TEKNOLOGI DAN KEJURUAN NUSANTARA RAYA INDONESIA",
        "Jalan Raya Pendidikan Nomor 123, Kelurahan Sukamaju, Kecamatan Sukajadi, Kota Bandung", "Teknik Sipil",
        "Guru Besar", "IV/e", "Bandung", "17 Agustus 1960", "S.T. Institut Teknologi Nusantara", "M.Sc. Delft",
        "Ph.D. Tokyo", "Rekayasa Struktur dan Gempa", "081234567890"}});
  QList<QStringList> rows;
  for (int i = 1; i <= 12; ++i)
    rows << QStringList{QStringLiteral("Mengajar mata kuliah Analisis Struktur Lanjut kelas %1 pada program magister").arg(i),
                        QStringLiteral("SK Dekan No. 432/FT/ 2015 tanggal 12 Januari 2015 lampiran %1").arg(i), "2",
                        "1 Semester", QStringLiteral("Daftar hadir, nilai dan berita acara perkuliahan %1").arg(i), "2",
                        "Selesai dikerjakan"};
  const QStringList fields{"b", "d", "e", "f", "g", "h", "i"};
  // Datasets 8 to 11 each get the same twelve long rows, one per table of the detail report.
  for (int n = 8; n <= 11; ++n) data[QStringLiteral("frxDBDataset%1").arg(n)] = recapfx::textTable(fields, rows);
  const PreparedReport r = layoutReport(embedded("fakultas", "5.fr3"), data, QString());
  // Twelve long rows in each of four tables cannot fit on one portrait page.
  QVERIFY(r.pageCount() > 1);
  QStringList printed;
  int numbers = 0;
  for (const PreparedPage& page : r.pages) {
    double rowBottom = -1;
    for (const TextItem* t : page.texts()) {
      QVERIFY2(linesInside(*t), qPrintable(t->text()));
      QVERIFY2(t->rect.bottom() <= page.size.height() - 10 + 1e-9, qPrintable(t->text()));
      printed << withoutBlanks(t->lines.join(QString()));
      // Matched by prefix, because each table's row-number objects have their own name starting
      // with "RowNumber".
      if (t->name.startsWith(QLatin1String("RowNumber"))) {
        QVERIFY(t->rect.top() >= rowBottom - 1e-9);
        ++numbers;
      }
      // rowBottom follows every text read so far on the page. A row number may therefore never
      // start above anything drawn before it.
      rowBottom = std::max(rowBottom, t->rect.bottom());
    }
  }
  // Four tables of twelve rows each.
  QCOMPARE(numbers, 4 * 12);
  for (const QStringList& row : rows)
    for (const QString& value : row) QVERIFY2(printed.contains(withoutBlanks(value)), qPrintable(value));
  // The long name, office and address fields must also print whole.
  for (const char* field : {"aj", "pt", "g"})
    QVERIFY2(printed.contains(withoutBlanks(data.at("frxDBDataset3").text(0, field))), field);
}

QTEST_MAIN(TestRecapTemplates)
#include "test_recap_templates.moc"
