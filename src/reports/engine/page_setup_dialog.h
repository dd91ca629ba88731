#pragma once
// The page setup of one print: the paper and the four margins the report is laid out on again.

#include <QDialog>

#include "reports/engine/template_model.h"

class QComboBox;
class QDoubleSpinBox;

namespace reports {

class PageSetupDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PageSetupDialog(const PageSetup& setup, QWidget* parent = nullptr);

  // The paper and margins as the dialog shows them.
  PageSetup setup() const;

 private:
  QDoubleSpinBox* margin(const char* name, double value);

  QComboBox* paper_;
  QDoubleSpinBox* left_;
  QDoubleSpinBox* top_;
  QDoubleSpinBox* right_;
  QDoubleSpinBox* bottom_;
};

}  // namespace reports
