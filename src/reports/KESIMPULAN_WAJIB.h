#pragma once
// The special-obligation conclusion view: one special-obligation conclusion record with the
// lecturer's identity, the obligation period, the values of the period's first three years and
// the overall conclusion; from it the approval sheet is downloaded.

#include <QWidget>
#include <memory>

#include "reports/obligation_report.h"

namespace Ui {
class TForm20;
}

namespace app {
class Application;
}

class TForm20 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm20(app::Application& application);
  ~TForm20() override;

  Ui::TForm20& ui() { return *ui_; }

  // Loads the record chosen in the special-obligation search in place of what the view showed
  // and shows the view. `searchFaculty` is the search's faculty box text, the faculty the
  // university level shows. A failure (a first year that is not a number among them) is
  // reported, leaves the view empty and returns false; the view is not shown.
  bool showObligation(const reports::ObligationChoice& choice, const QString& searchFaculty);
  const reports::ObligationDetail& detail() const { return detail_; }

 public slots:
  void Image4Click();   // download of the approval sheet
  void BitBtn2Click();  // "Kembali"
  void FormClose();  // the window closed (the program's close guard calls it)

 private:
  void showDetail();

  app::Application& app_;
  std::unique_ptr<Ui::TForm20> ui_;
  reports::ObligationDetail detail_;
};
