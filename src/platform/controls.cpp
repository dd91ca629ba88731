#include "platform/controls.h"

#include <QEvent>
#include <QLineEdit>
#include <QWidget>

namespace platform {
namespace {

class EnterWatcher : public QObject {
 public:
  EnterWatcher(QWidget* widget, std::function<void()> handler)
      : QObject(widget), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) handler_();
    return false;
  }

 private:
  std::function<void()> handler_;
};

}  // namespace

void makeUpperCase(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const QString upper = text.toUpper();
    if (upper == text) return;
    const int cursor = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(cursor);
  });
}

void onEnter(QWidget* widget, std::function<void()> handler) {
  auto* watcher = new EnterWatcher(widget, std::move(handler));
  widget->installEventFilter(watcher);
}

}  // namespace platform
