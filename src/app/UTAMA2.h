#pragma once
// The main window: login panel, office identity panel, header and main menu.

#include <QTimer>
#include <QWidget>
#include <memory>

#include "store/connection.h"
#include "store/query.h"

namespace Ui {
class TForm1;
}

namespace app {
class Application;
}

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(app::Application& application);
  ~TForm1() override;

  Ui::TForm1& ui() { return *ui_; }
  // The main connection of the run.
  store::Connection ZConnection1;
  QTimer* Timer2;
  QTimer* Timer5;

 public slots:
  void FormCreate();
  void Timer2Timer();
  void Timer5Timer();
  void Button10Click();
  void ComboBox2Change();
  void ComboBox2Enter();
  void Edit9Enter();

 private:
  // Window layouts.
  void showLoginPanel();
  void setLoginButtons(bool loginState);
  // Start-up steps.
  void writeTemplates();
  bool loadWorkingFile();
  // Opening the database.
  void readLoginContext();
  void fillLoginNames();
  void failDatabaseOpening();

  app::Application& app_;
  std::unique_ptr<Ui::TForm1> ui_;
  store::Row firstUserRow_;  // the first row with a user, read when the database opens
};
