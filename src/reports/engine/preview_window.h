#pragma once
// The report preview: a modal window showing a prepared report page by page, with page
// navigation, zoom, printing through the printer dialog and export to PDF.

#include <QDialog>

#include "reports/engine/prepared_report.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace platform {
class Dialogs;
}

namespace reports {

class PageView;

class PreviewWindow : public QDialog {
  Q_OBJECT
 public:
  PreviewWindow(const PreparedReport& report, platform::Dialogs& dialogs, QWidget* parent = nullptr);

  int currentPage() const { return page_; }
  void showPage(int index);

 public slots:
  void firstPage();
  void previousPage();
  void nextPage();
  void lastPage();
  void print();
  void exportToPdf();

 private:
  void zoomChanged();
  void updateControls();

  PreparedReport report_;
  platform::Dialogs& dialogs_;
  int page_ = 0;
  PageView* view_;
  QScrollArea* scroll_;
  QLabel* pageLabel_;
  QComboBox* zoom_;
  QToolButton* first_;
  QToolButton* previous_;
  QToolButton* next_;
  QToolButton* last_;
};

}  // namespace reports
