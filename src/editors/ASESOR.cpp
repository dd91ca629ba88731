#include "editors/ASESOR.h"

#include <QItemSelectionModel>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "app/failure_text.h"
#include "editors/identitas.h"
#include "platform/controls.h"
#include "store/assessor_directory.h"
#include "store/lecturer_identity.h"
#include "store/settings.h"
#include "ui_ASESOR.h"

namespace {

const QStringList kTitles = {QStringLiteral("No."), QStringLiteral("Nama Asesor"), QStringLiteral("Institusi"),
                             QStringLiteral("Bidang Ilmu")};
const QVector<int> kWidths = {30, 210, 180, 180};
constexpr int kName = 1;    // position of `b` in a search result
constexpr int kNumber = 4;  // position of `g`

}  // namespace

TForm10::TForm10(app::Application& application) : app_(application), ui_(std::make_unique<Ui::TForm10>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form10"));
  setWindowTitle(QStringLiteral("IDENTITAS ASESOR"));
  platform::acceptOnlyCp1252(ui_->Edit1);
  ui_->DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
  ui_->DBGridEh1->setFocus();
  connect(ui_->DBGridEh1->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TForm10::takeCurrentRow);
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &TForm10::BitBtn1Click);
  connect(ui_->BitBtn2, &QPushButton::clicked, this, &TForm10::BitBtn2Click);
  connect(ui_->BitBtn3, &QPushButton::clicked, this, &TForm10::BitBtn3Click);
}

TForm10::~TForm10() { platform::detachHandlers(this); }

QString TForm10::directoryFile() const { return app_.workingFolder().file(QStringLiteral("ses.ext1")); }

void TForm10::openFor(int assessor) {
  rows_.clear();
  showRows();
  ui_->BitBtn2->setVisible(assessor == 1);
  ui_->BitBtn3->setVisible(assessor == 2);
  ui_->Edit1->clear();
  ui_->Label20->setText(QStringLiteral("IDENTITAS ASESOR %1").arg(assessor));
  show();
  raise();
}

// "Cari": the assessors matching the keyword, the first of them current. The directory is read
// through its own read-only connection, opened for this search only.
void TForm10::BitBtn1Click() {
  try {
    rows_ = store::searchAssessors(directoryFile(), ui_->Edit1->text());
  } catch (const store::AssessorDirectoryMissing& e) {
    rows_.clear();
    showRows();
    app_.dialogs().error(QStringLiteral("Data asesor tidak dapat dibaca. Periksa file data asesor di folder kerja, lalu coba lagi."), e);
    return;
  } catch (const std::exception&) {
    // A directory that cannot be read lists nothing.
    rows_.clear();
  }
  showRows();
}

void TForm10::showRows() {
  ui_->DBGridEh1->setContents(store::assessorColumns(), rows_, kTitles, kWidths);
  ui_->DBGridEh1->setColumnHidden(kNumber, true);
  if (!rows_.empty()) ui_->DBGridEh1->selectRow(0);
  takeCurrentRow();
}

int TForm10::currentRow() const {
  const QModelIndexList selected = ui_->DBGridEh1->selectionModel()->selectedRows();
  if (selected.isEmpty()) return -1;
  const int row = selected.first().row();
  return row < int(rows_.size()) ? row : -1;
}

// The hidden edits hold the current row's name and assessor number.
void TForm10::takeCurrentRow() {
  const int row = currentRow();
  ui_->DBEdit1->setText(row < 0 ? QString() : rows_[size_t(row)][kName].toString());
  ui_->DBEdit2->setText(row < 0 ? QString() : rows_[size_t(row)][kNumber].toString());
}

void TForm10::BitBtn2Click() { choose(1); }
void TForm10::BitBtn3Click() { choose(2); }

// Hands the current assessor to the identity form and gives that assessor's account of the
// lecturer the form shows the reset password again. Without a current row nothing happens.
void TForm10::choose(int assessor) {
  if (currentRow() < 0) return;
  app_.form2()->takeAssessor(assessor, ui_->DBEdit1->text(), ui_->DBEdit2->text());
  ui_->BitBtn2->hide();
  ui_->BitBtn3->hide();
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    store::resetAssessorPassword(connection, app_.form2()->loadedKey(), assessor,
                                 store::assessorPassword(app_.programFolder()));
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Password asesor tidak dapat direset"), e), e);
    return;
  }
  Button1Click();
}

// Back to the identity form without a choice.
void TForm10::FormClose() { Button1Click(); }

void TForm10::Button1Click() {
  hide();
  app_.form2()->show();
}

