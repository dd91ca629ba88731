#pragma once
// Window Form14: the performance-row editor. Up to ten performance rows of the current record
// type, for the academic year, semester and lecturer of the login context, each on its own row
// panel with its evidence files. No control of the program shows it; openEditor() is the way in.

#include <QWidget>
#include <array>

#include "store/performance_rows.h"

namespace app {
class Application;
}

namespace rows {
class PerformanceRowPanel;
}

class QScrollArea;

class TForm14 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm14(app::Application& application);

  // Shows the editor over the main window; showing it loads the rows.
  void openEditor();
  // Row k, 1 to 10.
  rows::PerformanceRowPanel& row(int k) const { return *rows_.at(size_t(k - 1)); }

 public slots:
  // Loads the ten rows of the current record type and period.
  void FormShow();
  // Back to the main window; nothing is saved.
  void BitBtn34Click();
  void FormClose();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildHeader(QWidget* header);
  void buildFooter(QWidget* footer);
  void connectRow(rows::PerformanceRowPanel& panel);
  void chainTabOrder();
  store::PerformancePeriod period() const;
  // Says why rows cannot be edited for the current period; true when they cannot.
  bool refusePeriod(const store::PerformancePeriod& period);
  void showRows();
  void saveRow(rows::PerformanceRowPanel& panel);
  void deleteRow(rows::PerformanceRowPanel& panel);
  void uploadInto(rows::PerformanceRowPanel& panel, int slot);
  void downloadFrom(rows::PerformanceRowPanel& panel, int slot);
  void clearSlot(rows::PerformanceRowPanel& panel, int slot);

  app::Application& app_;
  QScrollArea* scrollBox_ = nullptr;
  std::array<rows::PerformanceRowPanel*, store::kPerformanceRowCount> rows_{};
};
