#pragma once
// The individual report search: finds the lecturer conclusion records of one lecturer by unit
// and a fragment of the name, and opens the chosen record in the conclusion detail view.

#include <QWidget>
#include <memory>

#include "reports/record_search_window.h"

namespace Ui {
class TForm3;
}

namespace app {
class Application;
}

class TForm3 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm3(app::Application& application);
  ~TForm3() override;

  Ui::TForm3& ui() { return *ui_; }
  reports::RecordSearch& search() { return *search_; }

 public slots:
  // The main menu's button "5": fills the unit lists, resets the name and the list and shows the
  // window. The caller hides the main window.
  void openFromMenu();
  void Button1Click();  // "Kembali"
  void Button2Click();  // "Cari Data"
  void Button3Click();  // "Detail Data"
  void DBGridEh1MouseDown();
  void DBGridEh1KeyUp();

 private:
  app::Application& app_;
  std::unique_ptr<Ui::TForm3> ui_;
  reports::RecordSearch* search_;
};
