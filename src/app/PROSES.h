#pragma once
// The progress window of long saves and of the preparation of a large database at start-up: no
// caption, no border icons, a bar from 0 to 100.

#include <QWidget>
#include <memory>

namespace Ui {
class TForm19;
}
namespace app {
class Application;
}

class QProgressBar;

class TForm19 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm19(app::Application& application);
  ~TForm19() override;

  QProgressBar* sProgressBar1() const;
  // Moves the bar and lets the window repaint.
  void setProgress(int value);
  // Shows that the database is being prepared at start-up; until a progress is set, the bar
  // only shows that work goes on. Hidden, the window is the save's again.
  void showPreparingDatabase();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  std::unique_ptr<Ui::TForm19> ui_;
};
