// The recap templates of every level, laid out on recap data.

#include <QFile>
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

}  // namespace

class TestRecapTemplates : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { Q_INIT_RESOURCE(templates); }
  void everyWrittenTemplateReads_data();
  void everyWrittenTemplateReads();
  void obligationRecapPrintsPeriodAndYearTitles_data();
  void obligationRecapPrintsPeriodAndYearTitles();
  void longListContinuesWithoutRepeatingTheTableHeader();
};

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
  const size_t pages = detail ? 1 : 2;
  QCOMPARE(t.pages.size(), pages);
  QCOMPARE(t.pages[0].orientation, Orientation::Portrait);
  if (!detail)
    QCOMPARE(t.pages[1].orientation, level == QLatin1String("koordinator") ? Orientation::Landscape : Orientation::Portrait);
  // Every template lays out on the host's datasets, even when they are empty.
  DatasetRegistry empty;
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
  const PreparedReport r = layoutReport(embedded(level, name), obligationData(2), QString());
  QCOMPARE(r.pageCount(), 2);
  QCOMPARE(r.pages[0].text("CoverTitle")->text(), QString("LAPORAN REKAPITULASI KINERJA WAJIB KHUSUS"));
  QStringList all;
  for (const QString& t : r.pages[1].allText()) all << QString(t).replace(QLatin1Char('\n'), QLatin1Char(' '));
  const int period = all.indexOf("PERIODE");
  QVERIFY(period >= 0);
  QCOMPARE(all.value(period + 2), QString("2015-2019"));
  for (const char* year : {"Tahun", "2015", "2016", "2017", "Jabatan", "Profesor 2"}) QVERIFY2(all.contains(year), year);
  QCOMPARE(r.pages[1].text("Approval")->text(), approval);
  QCOMPARE(r.pages[1].text("Signer")->text(), signer);
  QCOMPARE(r.pages[1].text("SignerNumber")->rect.top() - r.pages[1].lines()[0]->from.y(), numberTop);
  QVERIFY(!r.pages[1].text("Statement"));
}

void TestRecapTemplates::longListContinuesWithoutRepeatingTheTableHeader() {
  const PreparedReport r = layoutReport(embedded("universitas", "22.fr3"), obligationData(60), QString());
  QVERIFY(r.pageCount() >= 4);
  int rows = 0;
  for (int p = 1; p < r.pageCount(); ++p) {
    const PreparedPage& page = r.pages[size_t(p)];
    QCOMPARE(page.orientation, Orientation::Portrait);
    QCOMPARE(page.allText().contains("Nama Dosen"), p == 1);
    QCOMPARE(bool(page.text("Signer")), p == r.pageCount() - 1);
    rows += rowsOn(page);
  }
  QCOMPARE(rows, 60);
  const PreparedPage& last = r.pages.back();
  double lastRowBottom = 0;
  for (const TextItem* t : last.texts())
    if (t->name == QLatin1String("RowNumber")) lastRowBottom = std::max(lastRowBottom, t->rect.bottom());
  QCOMPARE(last.lines()[0]->from.y(), lastRowBottom);
}

QTEST_MAIN(TestRecapTemplates)
#include "test_recap_templates.moc"
