#pragma once
// The special-obligation recap view: lists the special-obligation conclusion records of one
// obligation period, for one unit of the level below or for all of them, with the values of the
// period's first three years under those years, and prints the list.

#include <memory>
#include <vector>

#include "reports/obligation_recap.h"
#include "reports/recap_view.h"

namespace Ui {
class TForm15;
}

class TForm15 : public reports::RecapView {
  Q_OBJECT
 public:
  explicit TForm15(app::Application& application);
  ~TForm15() override;

  Ui::TForm15& ui() { return *ui_; }
  // Fills the period box once the window is visible.
  QTimer* Timer4;

 public slots:
  void Timer4Timer();
  // A period was picked: its first year and the titles of the two years after it.
  void ComboBox2Select(int index);

 protected:
  void readDeferredLists(store::Connection& connection) override;
  void clearDeferredLists() override;
  void showDeferredLists() override;
  reports::RecapSearch search(store::Connection& connection) override;

 private:
  // Keeps the period's first year in the hidden start-year box and the titles of T+1 and T+2
  // in the hidden labels.
  void showPeriod(const reports::ObligationPeriod& period);

  std::unique_ptr<Ui::TForm15> ui_;
  std::vector<reports::ObligationPeriod> pendingPeriods_;  // read at opening, added by Timer4
  std::vector<reports::ObligationPeriod> periods_;         // the period box's items
};
