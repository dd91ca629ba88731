/*
 * Builds one evidence slot as a horizontal row: an optional caption, a read-only box with the
 * stored name, and optional upload, download and clear icons. Each icon's click is passed on as
 * the row's own signal, and the editor decides what it does. The download icon's visibility
 * depends on two things: the name box's text and the `iconsVisible_` flag. Every change of either
 * goes through `updateDownloadIcon`.
 */
#include "editors/evidence_slot_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "platform/controls.h"

namespace editors {
namespace {

// Makes a flat 25 by 25 button with the style's standard icon, a tooltip and a pointing-hand
// cursor.
QPushButton* makeIcon(QWidget* parent, const QString& objectName, QStyle::StandardPixmap icon, const QString& hint) {
  auto* button = new QPushButton(parent);
  button->setObjectName(objectName);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setToolTip(hint);
  button->setCursor(Qt::PointingHandCursor);
  button->setFixedSize(25, 25);
  button->setFlat(true);
  // A hidden icon keeps its place, so that the slots of one window line up whichever icons show.
  platform::keepPlaceWhenHidden(button, true);
  return button;
}

}  // namespace

EvidenceSlotRow::EvidenceSlotRow(const EvidenceSlotNames& names, const QString& caption, QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The caption label exists only when it has an object name, so a `caption` text passed without
  // one is dropped and `setCaption` does nothing later.
  if (!names.caption.isEmpty()) {
    caption_ = new QLabel(caption, this);
    caption_->setObjectName(names.caption);
    layout->addWidget(caption_);
  }
  // The name box is always built and takes all the spare width (stretch 1). It is read-only, so a
  // name changes only through `setStoredName`.
  name_ = new QLineEdit(this);
  name_->setObjectName(names.nameEdit);
  name_->setReadOnly(true);
  layout->addWidget(name_, 1);
  if (!names.upload.isEmpty()) {
    upload_ = makeIcon(this, names.upload, QStyle::SP_ArrowUp, QStringLiteral("Upload File"));
    layout->addWidget(upload_);
    // The button's signal is connected straight to the row's signal, so the row adds no logic of
    // its own.
    connect(upload_, &QPushButton::clicked, this, &EvidenceSlotRow::uploadRequested);
  }
  if (!names.download.isEmpty()) {
    download_ = makeIcon(this, names.download, QStyle::SP_ArrowDown, QStringLiteral("Download File"));
    layout->addWidget(download_);
    connect(download_, &QPushButton::clicked, this, &EvidenceSlotRow::downloadRequested);
  }
  if (!names.clear.isEmpty()) {
    clear_ = makeIcon(this, names.clear, QStyle::SP_TrashIcon, QStringLiteral("Delete File"));
    layout->addWidget(clear_);
    connect(clear_, &QPushButton::clicked, this, &EvidenceSlotRow::clearRequested);
  }
  // Any change of the text, from `setStoredName` or elsewhere, brings the download icon into step
  // with it.
  connect(name_, &QLineEdit::textChanged, this, [this] { updateDownloadIcon(); });
  // The name starts empty, so this hides the download icon from the start.
  updateDownloadIcon();
}

QString EvidenceSlotRow::storedName() const { return name_->text(); }

void EvidenceSlotRow::setStoredName(const QString& name) {
  name_->setText(name);
  name_->setCursorPosition(0);  // a name longer than the box shows its beginning
}

void EvidenceSlotRow::setCaption(const QString& caption) {
  if (caption_) caption_->setText(caption);
}

// Upload and clear are disabled but stay visible; download is not touched, so a read-only slot can
// still offer its file.
void EvidenceSlotRow::setReadOnly(bool readOnly) {
  if (upload_) upload_->setEnabled(!readOnly);
  if (clear_) clear_->setEnabled(!readOnly);
}

// Download is not switched here: it shows only when the icons are visible and a name is stored.
void EvidenceSlotRow::setIconsVisible(bool visible) {
  iconsVisible_ = visible;
  if (upload_) upload_->setVisible(visible);
  if (clear_) clear_->setVisible(visible);
  updateDownloadIcon();
}

// Each control is optional, so every use checks for null; a row built without a download icon
// skips this.
void EvidenceSlotRow::updateDownloadIcon() {
  if (download_) download_->setVisible(iconsVisible_ && !name_->text().isEmpty());
}

}  // namespace editors
