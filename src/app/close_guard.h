#pragma once
// Closing a window never ends the run. The guard watches every window of the run and turns
// its close (title-bar button, Alt+F4, the window manager) into what the window does:
// - a refused window (the main window, the progress window) stays as it is;
// - a window with a slot `FormClose()` runs it;
// - any other window does what its back button "Kembali" does (nothing while that button is
//   disabled), or, without one, shows the main window and hides itself.

#include <QObject>
#include <QSet>

class QWidget;

namespace app {

class Application;

class CloseGuard : public QObject {
  Q_OBJECT
 public:
  explicit CloseGuard(Application& application);

  void watch(QWidget* window);
  void refuse(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void closeRequested(QWidget* window);

  Application& app_;
  QSet<QObject*> refused_;
};

}  // namespace app
