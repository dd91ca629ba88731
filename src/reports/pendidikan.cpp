/*
 * This is the workload recap window. RecapView does the searching and printing, and this class
 * supplies the window's controls and its semester list. It also supplies the academic-year list,
 * which is read from the store at opening and added to the year box later, when Timer3 fires.
 */
#include "reports/pendidikan.h"

#include "app/application.h"
#include "store/xy_table.h"
#include "ui_pendidikan.h"

TForm13::TForm13(app::Application& application)
    : RecapView(application, xy::type::kConclusion, QStringLiteral("frxDBDataset1"), QStringLiteral("Timer3")),
      ui_(std::make_unique<Ui::TForm13>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form13"));
  // The semester box starts on the first semester.
  ui_->ComboBox3->addItems(xy::domain::semesters());
  ui_->ComboBox3->setCurrentIndex(0);
  setUpControls({ui_->Label7, ui_->Edit1, ui_->Label13, ui_->Label4, ui_->ComboBox1,
                 {ui_->ComboBox2, ui_->ComboBox3, ui_->ComboBox1}, ui_->DBGridEh1, ui_->Button1, ui_->Button2,
                 ui_->Button3});
  Timer3 = deferredFillTimer();
  connect(Timer3, &QTimer::timeout, this, &TForm13::Timer3Timer);
}

TForm13::~TForm13() = default;

void TForm13::readDeferredLists(store::Connection& connection) {
  pendingYears_ = reports::readWorkloadYears(connection);
}

void TForm13::clearDeferredLists() {
  ui_->ComboBox2->clear();
  ui_->ComboBox2->setEditText(QString());
}

void TForm13::Timer3Timer() { fillDeferredLists(); }

void TForm13::showDeferredLists() {
  ui_->ComboBox2->addItems(pendingYears_);
  // With no years read, the edit text is cleared rather than keeping earlier text.
  ui_->ComboBox2->setEditText(ui_->ComboBox2->count() > 0 ? ui_->ComboBox2->itemText(0) : QString());
}

reports::RecapSearch TForm13::search(store::Connection& connection) {
  // The year, semester and unit are passed in that order, as the texts of their boxes.
  return reports::searchWorkloadRecap(connection, application().level(),
                                      {ui_->ComboBox2->currentText(), ui_->ComboBox3->currentText(),
                                       ui_->ComboBox1->currentText()});
}
