/*
 * Shows one special-obligation conclusion record. showObligation loads it through loadDetail, and
 * showDetail copies the identity, the obligation period, the year grid and the conclusion into the
 * controls. The save button downloads the approval sheet named in sLabel1, and "Kembali" deletes
 * the pictures written beside the program and returns to the search window form5.
 */
#include "reports/detail_view.h"
#include "reports/KESIMPULAN_WAJIB.h"

#include <QFile>
#include <QStyle>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "reports/buku.h"
#include "reports/stored_file_download.h"
#include "ui_KESIMPULAN_WAJIB.h"

TForm20::TForm20(app::Application& application) : app_(application), ui_(std::make_unique<Ui::TForm20>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form20"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  const bool facultyShown = app_.level().detailFacultyLine != store::DetailFacultyLine::None;
  for (QWidget* w : {static_cast<QWidget*>(ui_->Label51), static_cast<QWidget*>(ui_->identityColon5),
                     static_cast<QWidget*>(ui_->Label53)})
    w->setVisible(facultyShown);
  // The grid shows no row numbers and takes titles on two levels.
  ui_->DBGridEh6->hideRowNumbers();
  ui_->DBGridEh6->useTwoLevelTitles();
  ui_->Image4->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));

  connect(ui_->Image4, &QToolButton::clicked, this, &TForm20::Image4Click);
  connect(ui_->BitBtn2, &QPushButton::clicked, this, &TForm20::BitBtn2Click);
}

TForm20::~TForm20() = default;

bool TForm20::showObligation(const reports::ObligationChoice& choice, const QString& searchFaculty) {
  const bool loaded = reports::loadDetail(app_, detail_, [&](store::Connection& connection) {
    return reports::loadObligationDetail(connection, app_.level(), choice, searchFaculty);
  });
  showDetail();
  if (loaded) show();
  return loaded;
}

void TForm20::showDetail() {
  ui_->Label26->setText(detail_.numberLine());
  ui_->Label27->setText(detail_.fullName());
  ui_->Label28->setText(detail_.periodStart());
  ui_->Label12->setText(detail_.periodEnd());
  ui_->Label29->setText(detail_.choice.position);
  ui_->Label53->setText(detail_.faculty);
  // The grid is filled only when the year titles are counted; otherwise it is cleared so the
  // previous record's rows do not stay.
  if (detail_.yearTitles.counted()) {
    const reports::GridTitles grid = reports::yearGridTitles(detail_.yearTitles);
    ui_->DBGridEh6->setContents(detail_.years.fields, detail_.years.rows, grid.titles, grid.widths);
  } else {
    ui_->DBGridEh6->clear();
  }
  ui_->Label56->setText(detail_.choice.conclusion);
  ui_->sLabel1->setText(detail_.sheetName);
  // Label22 is where the download reports to, cleared for the new record.
  ui_->Label22->clear();
}

void TForm20::Image4Click() {
  reports::downloadApprovalSheet(app_, reports::obligationApprovalSheet(), detail_.choice.key, ui_->sLabel1->text(),
                                 ui_->Label22);
}

void TForm20::BitBtn2Click() { reports::returnToSearch(app_, this, app_.form5()); }

// Unlike the other detail view, closing deletes no picture.
void TForm20::FormClose() {
  app_.form1()->show();
  hide();
}

