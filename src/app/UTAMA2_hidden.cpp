// The main window's hidden controls: buttons that are never shown and one handler that no
// control calls. They lead to the lecturer-level editors and pack a file by hand.

#include <QPushButton>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "ui_UTAMA2.h"

void TForm1::connectHiddenControls() {
  // The two manual packing buttons of the group `UTAMA`, hidden like the others.
  for (QPushButton** button : {&Button8, &Button9}) {
    *button = new QPushButton(ui_->UTAMA);
    (*button)->hide();
  }
  Button8->setObjectName(QStringLiteral("Button8"));
  Button8->setText(QStringLiteral("Button8"));
  Button9->setObjectName(QStringLiteral("Button9"));
  Button9->setText(QStringLiteral("Button9"));
  connect(ui_->BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
  connect(ui_->BitBtn8, &QPushButton::clicked, this, &TForm1::BitBtn8Click);
  connect(ui_->BitBtn9, &QPushButton::clicked, this, &TForm1::BitBtn9Click);
  connect(ui_->BitBtn10, &QPushButton::clicked, this, &TForm1::BitBtn10Click);
  connect(ui_->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
  connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
}

// Shows the lecturer identity form.
void TForm1::sLabelFX1Click() {}

// The professor obligation editor in assessor-checklist mode.
void TForm1::BitBtn5Click() {}

// The report host with the office logo and the four performance-row lists prepared.
void TForm1::BitBtn8Click() {}

// The conclusion menu with the professor obligation items of the period prepared.
void TForm1::BitBtn9Click() {}

// The settings window.
void TForm1::BitBtn10Click() {}

// The main menu with the logo.
void TForm1::Button4Click() {}

// Picks the file to pack by hand.
void TForm1::Button8Click() {}

// Packs that file by hand.
void TForm1::Button9Click() {}
