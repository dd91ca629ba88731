/*
 * Drives the progress window: `setProgress` fixes the bar to 0–100 and repaints it during long
 * work, `showPreparingDatabase` swaps in the preparation text and a busy bar, and each hide
 * restores the saving text and an empty 0–100 bar.
 */
#include "app/PROSES.h"

#include <QCoreApplication>
#include <QProgressBar>

#include "ui_PROSES.h"

TForm19::TForm19(app::Application&) : ui_(std::make_unique<Ui::TForm19>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form19"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
}

TForm19::~TForm19() = default;

QProgressBar* TForm19::sProgressBar1() const { return ui_->sProgressBar1; }

namespace {
const char* const kSavingText = "PROSES MENYIMPAN DATABASE";
const char* const kPreparingText = "Menyiapkan database, harap tunggu...";
}  // namespace

void TForm19::setProgress(int value) {
  // Reset each time, since the preparation view leaves the range at 0–0.
  ui_->sProgressBar1->setRange(0, 100);
  ui_->sProgressBar1->setValue(value);
  // Repaints mid-task while keeping user input queued.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm19::showPreparingDatabase() {
  ui_->Label1->setText(QString::fromUtf8(kPreparingText));
  // A 0–0 range shows a busy bar, not a percentage.
  ui_->sProgressBar1->setRange(0, 0);
  show();
}

void TForm19::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  ui_->Label1->setText(QString::fromUtf8(kSavingText));
  ui_->sProgressBar1->setRange(0, 100);
  ui_->sProgressBar1->setValue(0);
}
