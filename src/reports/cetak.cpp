#include "reports/cetak.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "app/failure_text.h"
#include "editors/profesor.h"
#include "reports/engine/layout.h"
#include "reports/engine/template_loader.h"
#include "ui_cetak.h"

namespace {

constexpr int kDatasetCount = 11;

// A picture path held in a hidden control, once a print path has put one there.
void deletePictureNamedBy(const QString& path) {
  if (!path.isEmpty()) QFile::remove(path);
}

}  // namespace

TForm17::TForm17(app::Application& application) : app_(application), ui_(std::make_unique<Ui::TForm17>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form17"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(299, 230);
  for (int n = 1; n <= kDatasetCount; ++n) datasets_.add(QStringLiteral("frxDBDataset%1").arg(n));

  connect(ui_->ComboBox1, &QComboBox::activated, this, &TForm17::ComboBox1Select);
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &TForm17::BitBtn1Click);
  connect(ui_->BitBtn3, &QPushButton::clicked, this, &TForm17::BitBtn3Click);
  connect(ui_->BitBtn2, &QPushButton::clicked, this, &TForm17::BitBtn2Click);
}

TForm17::~TForm17() { ui_->ComboBox1->disconnect(this); }

void TForm17::templatePrint(const QString& path) {
  const reports::Template report = reports::loadTemplateFile(path);
  // The host's datasets stay as they are while the modal preview is open, so the preview can lay
  // the report out again on the paper the user chooses.
  app_.dialogs().preview(reports::prepareReport(report, datasets_, app_.programFolder()));
}

void TForm17::ComboBox1Select() {
  const QString choice = ui_->ComboBox1->currentText();
  if (choice == QLatin1String("Laporan Rencana Beban Kerja Dosen")) {
    ui_->BitBtn3->show();
    ui_->BitBtn1->hide();
  } else if (choice == QLatin1String("Laporan Kinerja Dosen")) {
    ui_->BitBtn1->show();
    ui_->BitBtn3->hide();
  }
}

void TForm17::printFromWindow(const QString& templateName) {
  try {
    templatePrint(app_.workingFolder().file(templateName));
  } catch (const std::exception& e) {
    app_.dialogs().error(app::printFailure(), e);
  }
}

void TForm17::BitBtn1Click() { printFromWindow(QStringLiteral("1.Fr3")); }
void TForm17::BitBtn3Click() { printFromWindow(QStringLiteral("2.Fr3")); }

void TForm17::BitBtn2Click() {
  // Only the pictures this program writes beside itself go, never another path.
  const QString logo = app_.programFile(QStringLiteral("pt.jpg"));
  if (auto* label37 = app_.form1()->findChild<QLabel*>(QStringLiteral("Label37")); label37 && label37->text() == logo)
    deletePictureNamedBy(logo);
  deletePictureNamedBy(app_.form18()->photoFile());
  app_.form1()->show();
  hide();
}
