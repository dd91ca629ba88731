/*
 * Builds the "Cek List" window: a blue banner, then a panel with one "Review" button and caption
 * per record kind, each button wired to its own click handler. Button1Click only shows form3,
 * while the other four handlers also switch their output form into review mode. Showing any target
 * hides the check list and every other record window. Closing shows form1 and hides the check list
 * and all five record windows.
 */
#include "editors/list.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "editors/PATEN.h"
#include "editors/PROSIDING.h"
#include "editors/publikasi2.h"
#include "editors/seni.h"
#include "reports/publikasi.h"

TForm12::TForm12(app::Application& application) : app_(application) {
  setObjectName(QStringLiteral("Form12"));
  setWindowTitle(QStringLiteral("Cek List"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* banner = new QLabel(QStringLiteral("CEK LIST ASESOR"), this);
  banner->setObjectName(QStringLiteral("Label1"));
  banner->setAlignment(Qt::AlignCenter);
  banner->setFixedHeight(49);
  banner->setStyleSheet(QStringLiteral("background: #0066cc; color: white; font: bold 19px 'Tahoma';"));
  layout->addWidget(banner);

  auto* panel = new QGroupBox(QStringLiteral("Data yang tersimpan"), this);
  panel->setObjectName(QStringLiteral("GroupBox1"));
  panel->setStyleSheet(QStringLiteral(
      "QGroupBox#GroupBox1 { background: white; border: 1px solid #a0a0a0; margin-top: 10px; padding-top: 6px; }"
      "QGroupBox#GroupBox1::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; background: white; }"));
  auto* rows = new QGridLayout(panel);
  const std::pair<const char*, const char*> entries[] = {{"Button1", "PUBLIKASI ILMIAH LEKTOR KEPALA"},
                                                         {"Button2", "PUBLIKASI ILMIAH PROFESOR"},
                                                         {"Button3", "PROSIDING INTERNASIONAL"},
                                                         {"Button4", "PATEN"},
                                                         {"Button5", "KARYA SENI MONOMENTAL"}};
  // This array must keep the order of entries: the loop uses the row counter r to index both, so
  // the button on row 0 calls Button1Click and the one on row 2 calls Button3Click.
  void (TForm12::*handlers[])() = {&TForm12::Button1Click, &TForm12::Button2Click, &TForm12::Button3Click,
                                   &TForm12::Button4Click, &TForm12::Button5Click};
  int r = 0;
  for (const auto& [name, caption] : entries) {
    auto* button = new QPushButton(QStringLiteral("Review"), panel);
    button->setObjectName(QLatin1String(name));
    rows->addWidget(button, r, 0);
    rows->addWidget(new QLabel(QLatin1String(caption), panel), r, 1);
    connect(button, &QPushButton::clicked, this, handlers[r]);
    ++r;
  }
  rows->setColumnStretch(1, 1);
  // The panel stands clear of the window's edges, below the banner.
  auto* around = new QVBoxLayout;
  around->setContentsMargins(8, 8, 8, 8);
  around->addWidget(panel);
  layout->addLayout(around, 1);
  resize(430, 295);
}

QList<QWidget*> TForm12::recordWindows() const {
  return {app_.form3(), app_.form4(), app_.form6(), app_.form7(), app_.form8()};
}

void TForm12::showInstead(QWidget* target) {
  // The target is shown before the others are hidden, and the loop skips it, so it stays visible
  // even though recordWindows also lists it.
  target->show();
  for (QWidget* w : recordWindows())
    if (w != target) w->hide();
  hide();
}

void TForm12::review(editors::OutputForm* target) {
  showInstead(target);
  // Review mode is switched on after the show. The show runs the form's FormShow first, and then
  // enterReviewMode hides the add, edit and delete buttons and returns the form to its list view.
  target->enterReviewMode();
}

void TForm12::Button1Click() { showInstead(app_.form3()); }
void TForm12::Button2Click() { review(app_.form8()); }
void TForm12::Button3Click() { review(app_.form4()); }
void TForm12::Button4Click() { review(app_.form6()); }
void TForm12::Button5Click() { review(app_.form7()); }

// form1 is shown before anything is hidden, so one window stays visible throughout.
void TForm12::FormClose() {
  app_.form1()->show();
  hide();
  for (QWidget* w : recordWindows()) w->hide();
}

