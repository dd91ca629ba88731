/*
 * Builds a form that edits a PageSetup: a paper combo listing paperSizes(), with each name kept as
 * item data, and four margin spin boxes. The constructor seeds the widgets from the given setup,
 * and setup() reads them back by combo index. That index therefore has to line up with the order
 * of paperSizes().
 */
#include "reports/engine/page_setup_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>

#include "platform/dialogs.h"

namespace reports {

PageSetupDialog::PageSetupDialog(const PageSetup& setup, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PageSetupDialog"));
  setWindowTitle(QStringLiteral("Pengaturan Halaman"));
  paper_ = new QComboBox(this);
  paper_->setObjectName(QStringLiteral("paper"));
  for (const PaperSize& p : paperSizes())
    paper_->addItem(QStringLiteral("%1 (%2 x %3 mm)").arg(p.name).arg(p.size.width()).arg(p.size.height()), p.name);
  // findData gives -1 when the setup's paper name is not in the list, and clamping to 0 then shows
  // the first paper.
  paper_->setCurrentIndex(std::max(0, paper_->findData(setup.paper.name)));
  left_ = margin("marginLeft", setup.margins.left());
  top_ = margin("marginTop", setup.margins.top());
  right_ = margin("marginRight", setup.margins.right());
  bottom_ = margin("marginBottom", setup.margins.bottom());

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(platform::captions().ok);
  buttons->button(QDialogButtonBox::Cancel)->setText(platform::captions().cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Ukuran kertas"), paper_);
  form->addRow(QStringLiteral("Margin kiri (mm)"), left_);
  form->addRow(QStringLiteral("Margin atas (mm)"), top_);
  form->addRow(QStringLiteral("Margin kanan (mm)"), right_);
  form->addRow(QStringLiteral("Margin bawah (mm)"), bottom_);
  form->addRow(buttons);
}

QDoubleSpinBox* PageSetupDialog::margin(const char* name, double value) {
  auto* box = new QDoubleSpinBox(this);
  box->setObjectName(QLatin1String(name));
  // Margins run from 0 to 50 mm in tenths. A starting value outside that range is clamped by the
  // spin box when it is set.
  box->setRange(0, 50);
  box->setDecimals(1);
  box->setValue(value);
  return box;
}

PageSetup PageSetupDialog::setup() const {
  PageSetup s;
  s.paper = paperSizes().at(size_t(std::max(0, paper_->currentIndex())));
  // The result always carries its own margins, so the layout uses these instead of each template
  // page's margins.
  s.ownMargins = true;
  s.margins = QMarginsF(left_->value(), top_->value(), right_->value(), bottom_->value());
  return s;
}

}  // namespace reports
