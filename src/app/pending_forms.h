#pragma once
// The plain shape of a window whose behaviour is not built yet: its caption and a "Kembali"
// button back to the main window.

#include <QWidget>

namespace app {
class Application;
}

class PendingForm : public QWidget {
  Q_OBJECT
 public:
  PendingForm(app::Application& application, const QString& objectName, const QString& caption);
};
