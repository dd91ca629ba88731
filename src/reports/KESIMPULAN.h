#pragma once
// The conclusion detail view: one lecturer conclusion record with the lecturer's identity, the
// six verdict rows and the overall verdict; from it the approval sheet is downloaded and the
// lecturer's detail report printed.

#include <QWidget>
#include <array>
#include <memory>

#include "reports/individual_report.h"

class QLabel;

namespace Ui {
class TForm9;
}

namespace app {
class Application;
}

class TForm9 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm9(app::Application& application);
  ~TForm9() override;

  Ui::TForm9& ui() { return *ui_; }

  // Loads the conclusion record of `key` in place of what the view showed and shows the view.
  // `searchFaculty` is the search's faculty box text, the faculty the university level shows.
  // A failure is reported, leaves the view empty and returns false; the view is not shown.
  bool showConclusion(const reports::RecordKey& key, const QString& searchFaculty);
  const reports::ConclusionDetail& detail() const { return detail_; }

 public slots:
  void Image4Click();   // download of the approval sheet
  void Button1Click();  // "Cetak Detail LKD" (and Esc)
  void BitBtn2Click();  // "Kembali"
  void FormClose();  // the window closed (the program's close guard calls it)

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildVerdictTable();
  void showDetail();

  app::Application& app_;
  std::unique_ptr<Ui::TForm9> ui_;
  // The requirement, performance and verdict cells of the six verdict rows.
  std::array<std::array<QLabel*, 3>, 6> verdictCells_{};
  reports::ConclusionDetail detail_;
};
