/*
 * Builds a window holding only a stretch and a Kembali button; the click shows the main window and
 * hides this one, so the close guard routes closes the same way.
 */
#include "app/pending_forms.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "app/UTAMA2.h"
#include "app/application.h"

PendingForm::PendingForm(app::Application& application, const QString& objectName, const QString& caption) {
  setObjectName(objectName);
  setWindowTitle(caption);
  auto* back = new QPushButton(QStringLiteral("Kembali"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addWidget(back);
  connect(back, &QPushButton::clicked, this, [this, &application] {
    application.form1()->show();
    hide();
  });
}
