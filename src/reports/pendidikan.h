#pragma once
// The workload recap view: lists the lecturer conclusion records of one academic year and
// semester, for one unit of the level below or for all of them, and prints the list.

#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "reports/workload_recap.h"

namespace Ui {
class TForm13;
}

namespace app {
class Application;
}

class TForm13 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm13(app::Application& application);
  ~TForm13() override;

  Ui::TForm13& ui() { return *ui_; }
  // Fills the year box once the window is visible.
  QTimer* Timer3;

 public slots:
  // The main menu's button "3": writes the office logo beside the program, fills the unit list,
  // arms the year list and shows the window. The caller hides the main window.
  void openFromMenu();
  void Timer3Timer();
  void Button2Click();  // "Cari Data"
  void Button3Click();  // "Cetak"
  void Button1Click();  // "Kembali"
  void DBGridEh1MouseDown();
  void DBGridEh1KeyUp();

 private:
  // A changed filter hides the list and disables "Cetak" until the next search.
  void filterChanged();
  reports::WorkloadFilter filter() const;
  void forgetSearch();
  void writeLogo(const QByteArray& logo);
  void fillLists();
  void showError(const std::exception& e);

  app::Application& app_;
  std::unique_ptr<Ui::TForm13> ui_;
  QStringList pendingYears_;                   // read at opening, added by Timer3
  std::optional<reports::RecapSearch> search_;  // what the last search listed
  reports::WorkloadFilter searchedFilter_;     // and the filter it listed
};
