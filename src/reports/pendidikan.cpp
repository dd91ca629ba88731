#include "reports/pendidikan.h"

#include <QLabel>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "reports/cetak.h"
#include "store/xy_table.h"
#include "ui_pendidikan.h"

namespace {
const QString kLogoFile = QStringLiteral("pt.jpg");
}

TForm13::TForm13(app::Application& application) : app_(application), ui_(std::make_unique<Ui::TForm13>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form13"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  const reports::RecapLevel& setup = reports::recapLevel(app_.level().id);
  ui_->Label13->setText(setup.unitCaption);
  for (QWidget* w : {static_cast<QWidget*>(ui_->Label13), static_cast<QWidget*>(ui_->Label4),
                     static_cast<QWidget*>(ui_->ComboBox1)})
    w->setVisible(setup.unitBoxShown);
  ui_->ComboBox3->addItems(xy::domain::semesters());
  ui_->ComboBox3->setCurrentIndex(0);
  ui_->DBGridEh1->hide();
  ui_->Button3->setEnabled(false);

  Timer3 = new QTimer(this);
  Timer3->setObjectName(QStringLiteral("Timer3"));
  Timer3->setInterval(50);
  Timer3->setSingleShot(true);
  connect(Timer3, &QTimer::timeout, this, &TForm13::Timer3Timer);

  for (QComboBox* box : {ui_->ComboBox1, ui_->ComboBox2, ui_->ComboBox3}) {
    connect(box, &QComboBox::activated, this, &TForm13::filterChanged);
    connect(box, &QComboBox::editTextChanged, this, &TForm13::filterChanged);
  }
  connect(ui_->Button1, &QPushButton::clicked, this, &TForm13::Button1Click);
  connect(ui_->Button2, &QPushButton::clicked, this, &TForm13::Button2Click);
  connect(ui_->Button3, &QPushButton::clicked, this, &TForm13::Button3Click);
  connect(ui_->DBGridEh1, &platform::DataGrid::mousePressed, this, &TForm13::DBGridEh1MouseDown);
  connect(ui_->DBGridEh1, &platform::DataGrid::keyReleased, this, &TForm13::DBGridEh1KeyUp);
}

TForm13::~TForm13() {
  // Closing the window moves the focus out of a box, which may report a choice: not to this
  // window any more.
  for (QComboBox* box : {ui_->ComboBox1, ui_->ComboBox2, ui_->ComboBox3}) box->disconnect(this);
}

// ---- Opening ----------------------------------------------------------------------------

void TForm13::openFromMenu() {
  forgetSearch();
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    const reports::OfficeIdentity identity = reports::readOfficeIdentity(connection, app_.level());
    ui_->Label7->setText(identity.institutionType);
    ui_->Edit1->setText(identity.institutionName);
    writeLogo(identity.logo);
    fillLists();
  } catch (const std::exception& e) {
    showError(e);
  }
  ui_->ComboBox1->setEditText(ui_->ComboBox1->count() > 0 ? ui_->ComboBox1->itemText(0) : QString());
  show();
}

void TForm13::writeLogo(const QByteArray& logo) {
  const QString path = app_.programFile(kLogoFile);
  // The main window keeps the path for the report host's "Kembali", which deletes the picture.
  if (auto* label37 = app_.form1()->findChild<QLabel*>(QStringLiteral("Label37"))) label37->setText(path);
  try {
    reports::writeLogoFile(logo, path);
  } catch (const std::exception&) {
    // A program folder that cannot be written to only costs the print its logo.
  }
}

void TForm13::fillLists() {
  store::Connection& connection = app_.form1()->ZConnection1;
  const QStringList units = reports::readUnits(connection, app_.level(), xy::type::kConclusion);
  pendingYears_ = reports::readWorkloadYears(connection);
  ui_->ComboBox1->clear();
  ui_->ComboBox2->clear();
  ui_->ComboBox1->setEditText(QString());
  ui_->ComboBox2->setEditText(QString());
  if (reports::recapLevel(app_.level().id).unitBoxShown) ui_->ComboBox1->addItem(reports::kAllUnits);
  Timer3->start();
  ui_->ComboBox1->addItems(units);
}

void TForm13::Timer3Timer() {
  Timer3->stop();
  ui_->ComboBox2->addItems(pendingYears_);
  ui_->ComboBox2->setEditText(ui_->ComboBox2->count() > 0 ? ui_->ComboBox2->itemText(0) : QString());
}

// ---- Searching and printing -------------------------------------------------------------

reports::WorkloadFilter TForm13::filter() const {
  return {ui_->ComboBox2->currentText(), ui_->ComboBox3->currentText(), ui_->ComboBox1->currentText()};
}

void TForm13::filterChanged() {
  // Choosing the item a box already shows changes nothing.
  if (search_ && filter() == searchedFilter_) return;
  forgetSearch();
}

void TForm13::forgetSearch() {
  search_.reset();
  ui_->DBGridEh1->clear();
  ui_->DBGridEh1->hide();
  ui_->Button3->setEnabled(false);
}

void TForm13::Button2Click() {
  searchedFilter_ = filter();
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    search_ = reports::searchWorkloadRecap(connection, app_.level(), searchedFilter_);
  } catch (const std::exception& e) {
    forgetSearch();
    showError(e);
    return;
  }
  ui_->DBGridEh1->setContents(search_->rows.fields, search_->rows.rows, search_->grid.titles, search_->grid.widths);
  ui_->DBGridEh1->show();
  ui_->Button3->setEnabled(!reports::recapLevel(app_.level().id).printWaitsForGrid);
}

void TForm13::DBGridEh1MouseDown() {
  if (search_) ui_->Button3->setEnabled(true);
}

void TForm13::DBGridEh1KeyUp() { DBGridEh1MouseDown(); }

void TForm13::Button3Click() {
  if (!search_) return;
  if (search_->rows.isEmpty() && !app_.level().printsEmptyRecap) {
    app_.dialogs().message(QStringLiteral("Informasi"), QStringLiteral("Tidak ada data yang ditemukan"),
                           platform::Icon::Information);
    return;
  }
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    TForm17& host = *app_.form17();
    host.dataset(QStringLiteral("frxDBDataset1")) = search_->rows;
    host.dataset(QStringLiteral("frxDBDataset3")) = reports::readReportHeader(connection, app_.level());
    host.templatePrint(app_.workingFolder().file(search_->list.templateName));
  } catch (const std::exception& e) {
    showError(e);
  }
}

void TForm13::Button1Click() {
  app_.form1()->show();
  hide();
}

void TForm13::showError(const std::exception& e) {
  app_.dialogs().message(QStringLiteral("Kesalahan"), QString::fromUtf8(e.what()), platform::Icon::Error);
}
