#pragma once
// The compilation window: lists the submission files of a folder and appends every row of every
// file to the office's own table xy.

#include <QWidget>
#include <memory>
#include <vector>

#include "compile/submission_files.h"

class QLabel;

namespace Ui {
class TForm21;
}

namespace app {
class Application;
}

class TForm21 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm21(app::Application& app);
  ~TForm21() override;

  Ui::TForm21& ui() { return *ui_; }

 public slots:
  // What main-menu button "2" does for this window: shows it. The menu hides the main window.
  void openFromMenu();
  void FormShow();
  void Image4Click();
  void sButton1Click();
  void sButton2Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void setProgress(int value);
  void setFileCount(QLabel* label, int count);
  void setBusy(bool busy);
  void keepResponsive();
  QString ownFaculty() const;

  app::Application& app_;
  std::unique_ptr<Ui::TForm21> ui_;
  std::vector<compile::SubmissionFile> files_;  // the files listed in Memo1, in its order
  bool running_ = false;
};
