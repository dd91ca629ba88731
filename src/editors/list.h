#pragma once
// The assessor check list "Cek List": one "Review" button per kind of stored record. Four
// show a professor output form in review mode; the fifth shows the individual report search.

#include <QWidget>

namespace app {
class Application;
}
namespace editors {
class OutputForm;
}
class QPushButton;

class TForm12 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm12(app::Application& application);

 public slots:
  void Button1Click();  // the individual report search
  void Button2Click();  // journal publications
  void Button3Click();  // proceedings
  void Button4Click();  // patents
  void Button5Click();  // works of art
  void FormClose();

 private:
  // Shows `target` in place of the check list and of the other record windows.
  void showInstead(QWidget* target);
  void review(editors::OutputForm* target);
  // The record windows the check list shows, the individual report search first.
  QList<QWidget*> recordWindows() const;

  app::Application& app_;
};
