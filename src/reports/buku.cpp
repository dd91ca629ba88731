/*
 * The special-obligation search window. A RecordSearch gets the name, unit and list controls and
 * does the searching: Button2 runs it, a click or released key in the grid takes the selected row,
 * and Button3 opens that row in the conclusion view form20. Button1 returns to the main window.
 */
#include "reports/buku.h"

#include "app/UTAMA2.h"
#include "app/application.h"
#include "reports/KESIMPULAN_WAJIB.h"
#include "reports/obligation_report.h"
#include "ui_buku.h"

TForm5::TForm5(app::Application& application) : app_(application), ui_(std::make_unique<Ui::TForm5>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form5"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  search_ = new reports::RecordSearch(
      app_, reports::obligationSearchList(),
      {ui_->Edit1, ui_->ComboBox1, ui_->ComboBox2, {ui_->Label13, ui_->Label14, ui_->ComboBox1},
       {ui_->Label15, ui_->Label16, ui_->ComboBox2}, ui_->DBGridEh1, ui_->Button3, ui_->Edit2, ui_->Edit3, ui_->Edit4},
      this);

  connect(ui_->Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
  connect(ui_->Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
  connect(ui_->Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
  connect(ui_->DBGridEh1, &platform::DataGrid::mousePressed, this, &TForm5::DBGridEh1MouseDown);
  connect(ui_->DBGridEh1, &platform::DataGrid::keyReleased, this, &TForm5::DBGridEh1KeyUp);
}

TForm5::~TForm5() = default;

void TForm5::openFromMenu() {
  search_->open();
  show();
}

void TForm5::Button1Click() {
  app_.form1()->show();
  hide();
}

void TForm5::Button2Click() { search_->search(); }

void TForm5::Button3Click() {
  // Key, position and conclusion all come from the one selected row.
  const store::Row* row = search_->selectedRow();
  // Nothing happens without a selected row.
  if (!row) return;
  // If loading fails the search window stays visible; it hides only once the detail view is shown.
  if (!app_.form20()->showObligation(reports::obligationChoice(*row), ui_->ComboBox1->currentText())) return;
  hide();
}

// Both mouse and keyboard selection update the row Button3 will open.
void TForm5::DBGridEh1MouseDown() { search_->takeSelectedRow(); }
void TForm5::DBGridEh1KeyUp() { search_->takeSelectedRow(); }
