/*
 * Shows one lecturer's conclusion record. The constructor builds a heading row and one row of
 * labels per verdict row, keeping the requirement, performance and verdict labels in
 * verdictCells_. showConclusion loads the record through loadDetail, and showDetail copies its
 * fields into those labels. The save button downloads the approval sheet named in sLabel1,
 * printing fills the report host's datasets and runs template 5.Fr3, and "Kembali" returns to the
 * search window form3.
 */
#include "reports/detail_view.h"
#include "reports/KESIMPULAN.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QStyle>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "app/failure_text.h"
#include "editors/profesor.h"
#include "reports/cetak.h"
#include "reports/publikasi.h"
#include "reports/stored_file_download.h"
#include "ui_KESIMPULAN.h"

namespace {

// The cell labels of the verdict rows keep their given numbers: requirements, performance
// values and row verdicts, one column each.
constexpr std::array<std::array<int, 6>, 3> kCellNumbers = {{{5, 39, 40, 41, 42, 43},
                                                             {44, 45, 46, 47, 48, 49},
                                                             {50, 51, 52, 53, 54, 55}}};
// Index of the bold row: the sixth verdict row, grid row 6 under the headings, is drawn bold in
// every cell.
constexpr int kTotalRow = 5;

// The report datasets of the detail print: the lecturer's identity and the four sections.
const QString kIdentityDataset = QStringLiteral("frxDBDataset3");
// Section s goes to "frxDBDataset" plus 8 + s: the first section fills frxDBDataset8, the next
// ones follow in order.
constexpr int kFirstSectionDataset = 8;

// The label is owned by `parent`; bold is set through a style sheet, not the label's font.
QLabel* cell(QWidget* parent, const QString& name, const QString& text, bool bold) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  if (bold) label->setStyleSheet(QStringLiteral("font-weight: bold;"));
  return label;
}

}  // namespace

// CustomizeWindowHint with WindowTitleHint alone gives a title bar with no close, minimise or
// maximise buttons.
TForm9::TForm9(app::Application& application) : app_(application), ui_(std::make_unique<Ui::TForm9>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form9"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // The faculty label, its colon and its value are hidden together when the level shows no faculty
  // line.
  const bool facultyShown = app_.level().detailFacultyLine != store::DetailFacultyLine::None;
  for (QWidget* w : {static_cast<QWidget*>(ui_->Label12), static_cast<QWidget*>(ui_->identityColon5),
                     static_cast<QWidget*>(ui_->Label14)})
    w->setVisible(facultyShown);
  ui_->Image4->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  buildVerdictTable();

  connect(ui_->Image4, &QToolButton::clicked, this, &TForm9::Image4Click);
  connect(ui_->Button1, &QPushButton::clicked, this, &TForm9::Button1Click);
  connect(ui_->BitBtn2, &QPushButton::clicked, this, &TForm9::BitBtn2Click);
}

TForm9::~TForm9() = default;

void TForm9::buildVerdictTable() {
  // The cast relies on the verdict table's layout being a QGridLayout.
  auto* grid = static_cast<QGridLayout*>(ui_->verdictTable->layout());
  const QStringList heads{QStringLiteral("Keterangan"), QStringLiteral("Syarat"), QStringLiteral("Kinerja"),
                          QStringLiteral("Kesimpulan")};
  // Grid row 0 holds the four headings; verdict row r goes to grid row r + 1.
  for (int c = 0; c < heads.size(); ++c) {
    QLabel* head = cell(ui_->verdictTable, QStringLiteral("verdictHead%1").arg(c + 1), heads[c], true);
    head->setAlignment(Qt::AlignCenter);
    grid->addWidget(head, 0, c);
  }
  const auto& rows = reports::verdictRows();
  for (int r = 0; r < int(rows.size()); ++r) {
    const bool bold = r == kTotalRow;
    grid->addWidget(cell(ui_->verdictTable, QStringLiteral("verdictArea%1").arg(r + 1), QString::fromUtf8(rows[size_t(r)].area), bold),
                    r + 1, 0);
    for (int c = 0; c < 3; ++c) {
      // Only the requirement column starts with text, the row's design requirement; showDetail
      // later overwrites it with the record's requirement.
      const QString text = c == 0 ? QString::fromUtf8(rows[size_t(r)].designRequirement) : QString();
      // kCellNumbers is indexed column first: row 0, column 0 is named "Label5", row 5, column 2
      // is "Label55".
      QLabel* label = cell(ui_->verdictTable, QStringLiteral("Label%1").arg(kCellNumbers[size_t(c)][size_t(r)]), text, bold);
      verdictCells_[size_t(r)][size_t(c)] = label;
      grid->addWidget(label, r + 1, c + 1);
    }
  }
}

bool TForm9::showConclusion(const reports::RecordKey& key, const QString& searchFaculty) {
  const bool loaded = reports::loadDetail(app_, detail_, [&](store::Connection& connection) {
    return reports::loadConclusionDetail(connection, app_.level(), key, searchFaculty);
  });
  // Runs on failure too, so the emptied detail replaces the previous record on screen.
  showDetail();
  if (loaded) show();
  return loaded;
}

void TForm9::showDetail() {
  ui_->Label26->setText(detail_.numberLine());
  ui_->Label27->setText(detail_.fullName());
  ui_->Label28->setText(detail_.status());
  ui_->Label29->setText(detail_.academicYear());
  ui_->Label14->setText(detail_.faculty);
  for (size_t r = 0; r < verdictCells_.size(); ++r) {
    verdictCells_[r][0]->setText(detail_.verdicts[r].requirement);
    verdictCells_[r][1]->setText(detail_.verdicts[r].performance);
    verdictCells_[r][2]->setText(detail_.verdicts[r].verdict);
  }
  ui_->Label56->setText(detail_.overallVerdict);
  ui_->sLabel1->setText(detail_.sheetName);
  // sLabel2 is where the download reports to, so nothing from the previous record stays there.
  ui_->sLabel2->clear();
}

void TForm9::Image4Click() {
  // The sheet name is read from sLabel1 as shown; the key is the loaded record's.
  reports::downloadApprovalSheet(app_, reports::conclusionApprovalSheet(), detail_.key, ui_->sLabel1->text(),
                                 ui_->sLabel2);
}

// Any std::exception from filling the datasets or printing is shown as a print failure instead of
// leaving the slot.
void TForm9::Button1Click() {
  try {
    TForm17& host = *app_.form17();
    host.dataset(kIdentityDataset) = detail_.identity;
    for (int s = 0; s < reports::kActivitySections; ++s)
      host.dataset(QStringLiteral("frxDBDataset%1").arg(kFirstSectionDataset + s)) = detail_.activities[size_t(s)];
    // The preview lays out 5.Fr3 with the datasets as filled just above.
    host.templatePrint(app_.workingFolder().file(QStringLiteral("5.Fr3")));
  } catch (const std::exception& e) {
    app_.dialogs().error(app::printFailure(), e);
  }
}

void TForm9::BitBtn2Click() { reports::returnToSearch(app_, this, app_.form3()); }

// Deletes form18's photo file, when it names one, before the main window shows again.
void TForm9::FormClose() {
  if (const QString photo = app_.form18()->photoFile(); !photo.isEmpty()) QFile::remove(photo);
  app_.form1()->show();
  hide();
}

// Only Esc without modifiers prints; every other key goes on to QWidget.
void TForm9::keyPressEvent(QKeyEvent* event) {
  // "Cetak Detail LKD" is the window's cancel button: Esc that no control takes prints too.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    Button1Click();
    return;
  }
  QWidget::keyPressEvent(event);
}

