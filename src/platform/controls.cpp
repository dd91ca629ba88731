#include "platform/controls.h"

#include <QComboBox>
#include <QAbstractButton>
#include <QAbstractItemView>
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
#include <QTextDocument>
#include <QWidget>
#include <algorithm>

#include "store/capitals.h"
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

// Watches a control for the user's mouse presses; a choice box also its text, and its list
// for opening.
class PressWatcher : public QObject {
 public:
  PressWatcher(QWidget* control, std::function<void()> handler) : QObject(control), handler_(std::move(handler)) {
    control->installEventFilter(this);
    auto* box = qobject_cast<QComboBox*>(control);
    if (!box) return;
    if (box->lineEdit()) box->lineEdit()->installEventFilter(this);
    list_ = box->view()->window();
    list_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool listOpens = watched == list_ && event->type() == QEvent::Show;
    const bool pressed = watched != list_ && event->type() == QEvent::MouseButtonPress;
    if (listOpens || pressed) handler_();
    return false;
  }

 private:
  std::function<void()> handler_;
  QPointer<QWidget> list_;
};

// A character a box does not take from the user: one that Windows-1252 cannot hold, or a
// control character other than a memo's line break and tab.
bool refusedCharacter(QChar c, bool memo) {
  if (memo && (c == QLatin1Char('\n') || c == QLatin1Char('\t'))) return false;
  return c.category() == QChar::Other_Control || !text::fitsCp1252(QString(c));
}

qsizetype refusedCharacters(const QString& text, bool memo) {
  return std::count_if(text.begin(), text.end(), [memo](QChar c) { return refusedCharacter(c, memo); });
}

// Whether a user's edit from `before` to `after` adds a character that the box does not take.
bool addsRefusedCharacter(const QString& before, const QString& after, bool memo) {
  return refusedCharacters(after, memo) > refusedCharacters(before, memo);
}

// Judges every change the user makes to a line edit: refused characters and text beyond the
// length limit. Text the program sets leaves the edit without an undo step: it is taken as set.
class BoxFilter : public QValidator {
 public:
  BoxFilter(QLineEdit* edit, int maxLength) : QValidator(edit), edit_(edit), maxLength_(maxLength), before_(edit->text()) {
    QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& now) { before_ = now; });
  }

  State validate(QString& input, int& cursor) const override {
    if (input == before_ || !edit_->isUndoAvailable()) return Acceptable;
    if (addsRefusedCharacter(before_, input, false)) return Invalid;
    return fitsTheLimit(input, cursor) ? Acceptable : Invalid;
  }

 private:
  // Cuts what was just typed or pasted (it ends at the cursor) to the room the limit leaves; a
  // text already longer than the limit may keep its length. False when nothing of it fits.
  bool fitsTheLimit(QString& input, int& cursor) const {
    if (maxLength_ <= 0) return true;
    const int room = std::max(maxLength_, int(before_.size()));
    const int excess = int(input.size()) - room;
    if (excess <= 0) return true;
    if (excess > cursor) return false;
    QString cut = input;
    cut.remove(cursor - excess, excess);
    if (cut == before_) return false;
    input = cut;
    cursor -= excess;
    return true;
  }

  QLineEdit* edit_;
  int maxLength_;
  QString before_;  // the text before the change being judged
};

// Puts back the last text whenever the user's edit adds a character a memo does not take. Text
// the program sets leaves the memo without an undo step: it is taken as set.
class MemoFilter : public QObject {
 public:
  explicit MemoFilter(QPlainTextEdit* edit) : QObject(edit), edit_(edit), last_(edit->toPlainText()) {
    QObject::connect(edit, &QPlainTextEdit::textChanged, this, [this] { check(); });
  }

 private:
  void check() {
    const QString now = edit_->toPlainText();
    if (!edit_->document()->isUndoAvailable() || !addsRefusedCharacter(last_, now, true)) {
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

// `text` in capitals as an upper-casing box shows it. A box that takes only what Windows-1252
// holds keeps a character whose capital it would refuse ("µ", whose capital is Greek).
QString capitalsTheBoxTakes(const QLineEdit* edit, const QString& text) {
  QString capitals = store::toCapitalsKeepingLength(text);
  if (!dynamic_cast<const BoxFilter*>(edit->validator())) return capitals;
  for (qsizetype i = 0; i < capitals.size(); ++i)
    if (refusedCharacter(capitals.at(i), false) && !refusedCharacter(text.at(i), false)) capitals[i] = text.at(i);
  return capitals;
}

}  // namespace

void makeDefaultButton(QPushButton* button) {
  button->setDefault(true);
  new DefaultButton(button);
}

void acceptOnlyCp1252(QLineEdit* edit, int maxLength) { edit->setValidator(new BoxFilter(edit, maxLength)); }

void acceptOnlyCp1252(QComboBox* box, int maxLength) {
  if (box->lineEdit()) acceptOnlyCp1252(box->lineEdit(), maxLength);
}

void acceptOnlyCp1252(QPlainTextEdit* edit) { new MemoFilter(edit); }

void setChoiceText(QComboBox* box, const QString& text) {
  const int item = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  box->setCurrentIndex(item);
  if (item < 0) box->setEditText(text);
}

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
    const QString capitals = capitalsTheBoxTakes(edit, text);
    if (capitals == text) return;
    // The capitals have the text's length: the cursor stays after what was just typed.
    const int cursor = edit->cursorPosition();
    edit->setText(capitals);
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

void onPress(QWidget* control, std::function<void()> handler) { new PressWatcher(control, std::move(handler)); }


void detachHandlers(QWidget* window) {
  for (QObject* part : window->findChildren<QObject*>()) {
    if (dynamic_cast<FocusWatcher*>(part) || dynamic_cast<PressWatcher*>(part)) {
      delete part;
      continue;
    }
    QObject::disconnect(part, nullptr, window, nullptr);
  }
}

}  // namespace platform
