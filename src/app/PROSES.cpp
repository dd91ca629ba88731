#include "app/PROSES.h"

#include <QCoreApplication>

#include "ui_PROSES.h"

TForm19::TForm19(app::Application&) : ui_(std::make_unique<Ui::TForm19>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form19"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
}

TForm19::~TForm19() = default;

QProgressBar* TForm19::sProgressBar1() const { return ui_->sProgressBar1; }

void TForm19::setProgress(int value) {
  ui_->sProgressBar1->setValue(value);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
