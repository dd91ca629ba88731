/*
 * This is the individual report search window. A RecordSearch keeps the list, the filters and the
 * selected row. This widget wires the buttons and the grid to it and hands the chosen record's key
 * to the conclusion detail view.
 */
#include "reports/publikasi.h"

#include "app/UTAMA2.h"
#include "app/application.h"
#include "app/failure_text.h"
#include "reports/KESIMPULAN.h"
#include "reports/individual_report.h"
#include "ui_publikasi.h"

TForm3::TForm3(app::Application& application) : app_(application), ui_(std::make_unique<Ui::TForm3>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form3"));
  // Only the title hint is set, so the window shows no close button of its own and is left through
  // its buttons.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // It is parented to this widget, so Qt deletes it together with the window.
  search_ = new reports::RecordSearch(
      app_, reports::conclusionSearchList(),
      {ui_->Edit1, ui_->ComboBox1, ui_->ComboBox2, {ui_->Label13, ui_->Label14, ui_->ComboBox1},
       {ui_->Label15, ui_->Label16, ui_->ComboBox2}, ui_->DBGridEh1, ui_->Button3, ui_->Edit2, ui_->Edit3, ui_->Edit4},
      this);

  connect(ui_->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
  connect(ui_->Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
  connect(ui_->Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
  connect(ui_->DBGridEh1, &platform::DataGrid::mousePressed, this, &TForm3::DBGridEh1MouseDown);
  connect(ui_->DBGridEh1, &platform::DataGrid::keyReleased, this, &TForm3::DBGridEh1KeyUp);
}

TForm3::~TForm3() = default;

void TForm3::openFromMenu() {
  search_->open();
  show();
}

void TForm3::Button1Click() {
  app_.form1()->show();
  hide();
}

void TForm3::Button2Click() { search_->search(); }

void TForm3::Button3Click() {
  const reports::RecordKey key = search_->selectedKey();
  // Without a selected row, the button does nothing.
  if (!search_->selectedRow()) return;
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    reports::storeLookedAtInstitution(connection, app_.level(), ui_->ComboBox2->currentText());
  } catch (const std::exception& e) {
    // If the institution cannot be stored, this window stays open and the detail view is not
    // opened.
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Pilihan institusi tidak dapat disimpan"), e), e);
    return;
  }
  // When the detail view declines the record, this window stays shown.
  if (!app_.form9()->showConclusion(key, ui_->ComboBox1->currentText())) return;
  hide();
}

void TForm3::DBGridEh1MouseDown() { search_->takeSelectedRow(); }
void TForm3::DBGridEh1KeyUp() { search_->takeSelectedRow(); }
