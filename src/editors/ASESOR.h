#pragma once
// Window Form10 ("IDENTITAS ASESOR"): the assessor picker of the lecturer identity form. It
// searches the assessor directory by keyword and hands the chosen assessor's name and number to
// the identity form.

#include <QWidget>
#include <memory>
#include <vector>

#include "store/query.h"

namespace Ui {
class TForm10;
}

namespace app {
class Application;
}

class TForm10 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm10(app::Application& application);
  ~TForm10() override;

  // Opens the picker for assessor 1 or 2 (the identity form's buttons "1" and "2"): an empty
  // list and keyword, and only that assessor's pick button.
  void openFor(int assessor);

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void FormClose();
  void Button1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void showRows();
  void takeCurrentRow();
  int currentRow() const;
  void choose(int assessor);
  QString directoryFile() const;

  app::Application& app_;
  std::unique_ptr<Ui::TForm10> ui_;
  std::vector<store::Row> rows_;
};
