#pragma once
// The workload recap view: lists the lecturer conclusion records of one academic year and
// semester, for one unit of the level below or for all of them, and prints the list.

#include <memory>

#include "reports/recap_view.h"
#include "reports/workload_recap.h"

namespace Ui {
class TForm13;
}

class TForm13 : public reports::RecapView {
  Q_OBJECT
 public:
  explicit TForm13(app::Application& application);
  ~TForm13() override;

  Ui::TForm13& ui() { return *ui_; }
  // Fills the year box once the window is visible.
  QTimer* Timer3;

 public slots:
  void Timer3Timer();

 protected:
  void readDeferredLists(store::Connection& connection) override;
  void clearDeferredLists() override;
  void showDeferredLists() override;
  reports::RecapSearch search(store::Connection& connection) override;

 private:
  std::unique_ptr<Ui::TForm13> ui_;
  QStringList pendingYears_;  // read at opening, added by Timer3
};
