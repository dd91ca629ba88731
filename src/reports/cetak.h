#pragma once
// The report host: the eleven datasets every template reads and the one template print that
// every print of the program goes through. Its own small window (a chooser of two prints) is
// opened only by a hidden button of the main window.

#include <QWidget>
#include <memory>

#include "reports/engine/dataset.h"

namespace Ui {
class TForm17;
}

namespace app {
class Application;
}

class TForm17 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm17(app::Application& application);
  ~TForm17() override;

  Ui::TForm17& ui() { return *ui_; }

  // "frxDBDataset1" to "frxDBDataset11": the windows fill them before a print.
  reports::Dataset& dataset(const QString& name) { return datasets_[name]; }
  const reports::DatasetRegistry& datasets() const { return datasets_; }

  // Loads the template `path` (its file name compared without regard to case), lays it out with
  // the datasets as they are and shows the preview. A missing file previews an empty report.
  // Throws std::exception for a damaged template.
  void templatePrint(const QString& path);

 public slots:
  void ComboBox1Select();
  void BitBtn1Click();
  void BitBtn3Click();
  void BitBtn2Click();

 private:
  void printFromWindow(const QString& templateName);

  app::Application& app_;
  std::unique_ptr<Ui::TForm17> ui_;
  reports::DatasetRegistry datasets_;
};
