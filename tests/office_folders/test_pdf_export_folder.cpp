// "Ekspor PDF" in the report preview opens its save dialog in the office folder, where the
// program and its working file lie, as the program's other file dialogs do.

#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "reports/cetak.h"
#include "support/app_harness.h"
#include "support/levels.h"

class TestPdfExportFolder : public QObject {
  Q_OBJECT
 private slots:
  void pdfExportOpensInTheOfficeFolder_data() { levels::addRows(); }
  void pdfExportOpensInTheOfficeFolder();
};

void TestPdfExportFolder::pdfExportOpensInTheOfficeFolder() {
  AppHarness h(levels::current());
  h.placeWorkingFile(h.newDatabase());
  QVERIFY(h.start());
  h.dialogs.clear();
  QTemporaryDir chosen;
  const QString pdf = chosen.filePath("laporan.pdf");
  h.dialogs.fileAnswers.push_back(pdf);
  h.dialogs.whilePreviewOpen = [](QWidget& preview) {
    preview.findChild<QToolButton*>(QStringLiteral("pdfButton"))->click();
  };

  h.app().form17()->BitBtn1Click();

  QCOMPARE(h.dialogs.previews.size(), size_t(1));
  QCOMPARE(h.dialogs.fileFilters, QStringList{"PDF (*.pdf)"});
  QCOMPARE(h.dialogs.fileStarts, QStringList{h.programFolder()});
  QVERIFY(fixtures::readFile(pdf).startsWith("%PDF"));
  QVERIFY2(h.dialogs.messages.empty(), qPrintable(h.dialogs.texts().join('\n')));
}

QTEST_MAIN(TestPdfExportFolder)
#include "test_pdf_export_folder.moc"
