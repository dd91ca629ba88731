#pragma once
// The progress window of long saves: no caption, no border icons, a bar from 0 to 100.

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

 private:
  std::unique_ptr<Ui::TForm19> ui_;
};
