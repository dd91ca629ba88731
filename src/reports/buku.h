#pragma once
// The special-obligation search: finds the special-obligation conclusion records of a professor
// by unit and a fragment of the name, and opens the chosen record in the special-obligation
// conclusion view.

#include <QWidget>
#include <memory>

#include "reports/record_search_window.h"

namespace Ui {
class TForm5;
}

namespace app {
class Application;
}

class TForm5 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm5(app::Application& application);
  ~TForm5() override;

  Ui::TForm5& ui() { return *ui_; }
  reports::RecordSearch& search() { return *search_; }

 public slots:
  // The main menu's button "6": fills the unit lists, resets the name and the list and shows the
  // window. The caller hides the main window.
  void openFromMenu();
  void Button1Click();  // "Kembali"
  void Button2Click();  // "Cari Data"
  void Button3Click();  // "Detail Data"
  void DBGridEh1MouseDown();
  void DBGridEh1KeyUp();

 private:
  app::Application& app_;
  std::unique_ptr<Ui::TForm5> ui_;
  reports::RecordSearch* search_;
};
