#include "platform/controls.h"

#include <QComboBox>
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QValidator>
#include <QWidget>

#include "store/text_codec.h"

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

// Refuses any input holding a character that Windows-1252 cannot hold.
class Cp1252Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return text::fitsCp1252(input) ? Acceptable : Invalid;
  }
};

// Puts back the last text that fitted whenever an edit leaves Windows-1252.
class PlainTextCp1252Guard : public QObject {
 public:
  explicit PlainTextCp1252Guard(QPlainTextEdit* edit) : QObject(edit), edit_(edit), last_(edit->toPlainText()) {
    QObject::connect(edit, &QPlainTextEdit::textChanged, this, [this] { check(); });
  }

 private:
  void check() {
    const QString now = edit_->toPlainText();
    if (text::fitsCp1252(now)) {
      last_ = now;
      return;
    }
    const int cursor = std::min(edit_->textCursor().position(), int(last_.size()));
    const QSignalBlocker block(edit_);
    edit_->setPlainText(last_);
    QTextCursor c = edit_->textCursor();
    c.setPosition(cursor);
    edit_->setTextCursor(c);
  }

  QPlainTextEdit* edit_;
  QString last_;
};

// The property in which a memo keeps the line break of the text it was given.
const char* const kLineBreak = "lineBreak";

// Enter and Return that no control of the window took (boxes let them through) click the
// window's default button.
class DefaultButton : public QObject {
 public:
  explicit DefaultButton(QPushButton* button) : QObject(button), button_(button) {
    button->window()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != button_->window() || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (qobject_cast<QAbstractButton*>(QApplication::focusWidget())) return false;
    if (!button_->isVisible() || !button_->isEnabled()) return false;
    button_->click();
    return true;
  }

 private:
  QPushButton* button_;
};

}  // namespace

void makeDefaultButton(QPushButton* button) {
  button->setDefault(true);
  new DefaultButton(button);
}

void acceptOnlyCp1252(QLineEdit* edit) { edit->setValidator(new Cp1252Validator(edit)); }

void acceptOnlyCp1252(QComboBox* box) {
  if (box->lineEdit()) acceptOnlyCp1252(box->lineEdit());
}

void acceptOnlyCp1252(QPlainTextEdit* edit) { new PlainTextCp1252Guard(edit); }

void setMemoText(QPlainTextEdit* memo, const QString& stored) {
  const bool bareNewlines = stored.contains(QLatin1Char('\n')) && !stored.contains(QLatin1String("\r\n"));
  memo->setProperty(kLineBreak, bareNewlines ? QStringLiteral("\n") : QStringLiteral("\r\n"));
  QString shown = stored;
  memo->setPlainText(shown.replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

QString memoText(const QPlainTextEdit* memo) {
  QString text = memo->toPlainText();
  const QString lineBreak = memo->property(kLineBreak).toString();
  return text.replace(QLatin1Char('\n'), lineBreak.isEmpty() ? QStringLiteral("\r\n") : lineBreak);
}

void makeUpperCase(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const QString upper = text.toUpper();
    if (upper == text) return;
    const int cursor = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(cursor);
  });
}

void acceptOnlyDigits(QLineEdit* edit) {
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

void keepPlaceWhenHidden(QWidget* widget, bool keep) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(keep);
  widget->setSizePolicy(policy);
}

void onEnter(QWidget* widget, std::function<void()> handler) {
  new FocusWatcher(widget, QEvent::FocusIn, std::move(handler));
}

void onExit(QWidget* widget, std::function<void()> handler) {
  new FocusWatcher(widget, QEvent::FocusOut, std::move(handler));
}

}  // namespace platform
