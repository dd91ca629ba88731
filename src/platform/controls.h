#pragma once
// Small behaviours of the styled controls, given to plain Qt widgets.

#include <QObject>
#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace platform {

// Turns every letter typed into `edit` to upper case, as the upper-casing edits do.
void makeUpperCase(QLineEdit* edit);
// Lets `edit` take digits only, typed or pasted: input holding anything else is refused whole.
void acceptOnlyDigits(QLineEdit* edit);

// Text boxes whose value reaches table xy take only characters that Windows-1252 can hold:
// typed or pasted text holding any other character is refused whole, never stored as '?'.
// Text the program sets is not filtered. Password boxes are left free (they are hashed).
void acceptOnlyCp1252(QLineEdit* edit);
void acceptOnlyCp1252(QComboBox* box);  // an editable box; a box that is not editable needs nothing
void acceptOnlyCp1252(QPlainTextEdit* edit);

// A memo shows line breaks as "\n"; the office's tool stores them as "\r\n". A memo writes its
// text back with the line break that the loaded text used ("\r\n" when it had none), so a
// record saved unchanged stays as it was, byte for byte.
void setMemoText(QPlainTextEdit* memo, const QString& stored);
QString memoText(const QPlainTextEdit* memo);

// Makes `button` its window's default button: Enter or Return pressed in a box of the window
// clicks it while it is shown and enabled (a focused button takes the key itself).
void makeDefaultButton(QPushButton* button);

// Whether `widget` keeps its place in its layout while hidden (true) or gives it up (false).
void keepPlaceWhenHidden(QWidget* widget, bool keep);

// Calls `handler` each time the user moves the focus into `widget` (the control's Enter event).
void onEnter(QWidget* widget, std::function<void()> handler);
// Calls `handler` each time the user moves the focus out of `widget` (the control's Exit event).
void onExit(QWidget* widget, std::function<void()> handler);

}  // namespace platform
