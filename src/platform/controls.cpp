#include "platform/controls.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

namespace platform {
namespace {

class FocusWatcher : public QObject {
 public:
  FocusWatcher(QWidget* widget, QEvent::Type type, std::function<void()> handler)
      : QObject(widget), type_(type), handler_(std::move(handler)) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_ && byTheUser(static_cast<QFocusEvent*>(event)->reason())) handler_();
    return false;
  }

  // A window that is shown or activated again hands the focus back to its control: that is
  // not the user entering it.
  static bool byTheUser(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
  }

 private:
  QEvent::Type type_;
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
  new FocusWatcher(widget, QEvent::FocusIn, std::move(handler));
}

void onExit(QWidget* widget, std::function<void()> handler) {
  new FocusWatcher(widget, QEvent::FocusOut, std::move(handler));
}

}  // namespace platform
