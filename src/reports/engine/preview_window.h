#pragma once
// The report preview: a modal window showing a prepared report page by page, with page
// navigation, zoom, printing through the printer dialog and export to PDF.

#include <QDialog>

#include "reports/engine/prepared_report.h"

class QComboBox;
class QLabel;
class QLineEdit;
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
  // The text item the last search found, or null.
  const TextItem* foundText() const;

 public slots:
  void firstPage();
  void previousPage();
  void nextPage();
  void lastPage();
  void print();
  void exportToPdf();
  // Finds the next text item, after the one found last and round to the first page, that shows
  // the text of the find box; shows its page with the text highlighted. Says so when no page
  // shows it.
  bool findNext();
  // Asks for the paper and margins of this print and lays the report out again on them.
  void pageSetup();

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
  QLineEdit* findEdit_;
  QToolButton* pageSetup_;
  // Where the last search found its text: the page and the item's place in the page's items.
  int foundPage_ = -1;
  int foundItem_ = -1;
  QToolButton* first_;
  QToolButton* previous_;
  QToolButton* next_;
  QToolButton* last_;
};

}  // namespace reports
