/*
 * Recap view of special-obligation conclusions built on RecapView, which is given the record type,
 * the report dataset "frxDBDataset2" and the timer's name. readDeferredLists reads the periods
 * into pendingPeriods_ at opening; showDeferredLists later copies them into periods_ and both
 * boxes, ComboBox2 showing each period's text and the hidden ComboBox3 its start year, item for
 * item. search resolves the period box's text to a period and runs the recap query with it.
 */
#include "reports/bidang_penelitian.h"

#include "app/application.h"
#include "store/xy_table.h"
#include "ui_bidang_penelitian.h"

TForm15::TForm15(app::Application& application)
    : RecapView(application, xy::type::kObligationConclusion, QStringLiteral("frxDBDataset2"),
                QStringLiteral("Timer4")),
      ui_(std::make_unique<Ui::TForm15>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form15"));
  // The hidden start-year box runs parallel to the period box: neither takes typed items.
  ui_->ComboBox2->setInsertPolicy(QComboBox::NoInsert);
  ui_->ComboBox3->setInsertPolicy(QComboBox::NoInsert);
  setUpControls({ui_->Label7, ui_->Edit1, ui_->Label13, ui_->Label4, ui_->ComboBox1, {ui_->ComboBox2, ui_->ComboBox1},
                 ui_->DBGridEh1, ui_->Button1, ui_->Button2, ui_->Button3});
  Timer4 = deferredFillTimer();
  connect(Timer4, &QTimer::timeout, this, &TForm15::Timer4Timer);
  connect(ui_->ComboBox2, &QComboBox::activated, this, &TForm15::ComboBox2Select);
}

TForm15::~TForm15() = default;

void TForm15::readDeferredLists(store::Connection& connection) {
  pendingPeriods_ = reports::readObligationPeriods(connection);
}

void TForm15::clearDeferredLists() {
  periods_.clear();
  // periods_ and both boxes are emptied together so item indexes keep matching periods_.
  for (QComboBox* box : {ui_->ComboBox2, ui_->ComboBox3}) {
    box->clear();
    box->setEditText(QString());
  }
}

void TForm15::Timer4Timer() { fillDeferredLists(); }

void TForm15::showDeferredLists() {
  // Copied, not moved: pendingPeriods_ keeps the list read at opening.
  periods_ = pendingPeriods_;
  for (const reports::ObligationPeriod& period : periods_) {
    ui_->ComboBox2->addItem(period.text());
    ui_->ComboBox3->addItem(period.startYear);
  }
  // Without periods the first item reads as the empty text.
  const reports::ObligationPeriod first = periods_.empty() ? reports::ObligationPeriod() : periods_.front();
  ui_->ComboBox2->setEditText(periods_.empty() ? QString() : first.text());
  showPeriod(first);
}

void TForm15::ComboBox2Select(int index) {
  // Ignores -1 and any index past periods_, so the two stay in step.
  if (index >= 0 && size_t(index) < periods_.size()) showPeriod(periods_[size_t(index)]);
}

void TForm15::showPeriod(const reports::ObligationPeriod& period) {
  const reports::YearTitles years = reports::yearTitles(period.startYear);
  ui_->ComboBox3->setEditText(years.first);
  ui_->Label2->setText(years.second);
  ui_->Label6->setText(years.third);
}

reports::RecapSearch TForm15::search(store::Connection& connection) {
  // The list, the year titles and the printed period all follow the period box's text.
  reports::ObligationFilter filter{ui_->ComboBox2->currentText(), {}, ui_->ComboBox1->currentText()};
  // Text typed or chosen in the period box is looked up in periods_; the hidden year boxes are
  // updated before the query so the printed titles match the listed period.
  filter.period = reports::periodNamed(filter.periodText, periods_);
  showPeriod(filter.period);
  return reports::searchObligationRecap(connection, application().level(), filter);
}
