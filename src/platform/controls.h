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

// Turns every letter typed or pasted into `edit` into its capital, each by itself
// (store::toCapitalsKeepingLength): the text keeps its length and the cursor its place. A box
// that takes only what Windows-1252 holds (acceptOnlyCp1252) keeps a letter whose capital it
// would refuse.
void makeUpperCase(QLineEdit* edit);
// Lets `edit` take digits only, typed or pasted: input holding anything else is refused whole.
void acceptOnlyDigits(QLineEdit* edit);

// Text boxes whose value reaches table xy take from the user only what the office's tool can
// store: characters that Windows-1252 holds, without control characters (a memo keeps its line
// breaks and tabs). Typed or pasted text holding any other character is refused whole, never
// stored as '?'. A box with a length limit (`maxLength` above 0) takes typed text up to the
// limit and as much of a paste as fits. Text the program sets (a loaded value) is taken whole,
// however long and whatever it holds, so that a record saved unchanged stays as it was; an edit
// of such a text may shorten it but never lengthen it or add a refused character. Password
// boxes are left free (they are hashed).
void acceptOnlyCp1252(QLineEdit* edit, int maxLength = 0);
void acceptOnlyCp1252(QComboBox* box, int maxLength = 0);  // an editable box; a box that is not editable needs nothing
void acceptOnlyCp1252(QPlainTextEdit* edit);

// A memo shows line breaks as "\n"; the office's tool stores them as "\r\n". A memo writes its
// text back with the line break that the loaded text used ("\r\n" when it had none), so a
// record saved unchanged stays as it was, byte for byte.
void setMemoText(QPlainTextEdit* memo, const QString& stored);
QString memoText(const QPlainTextEdit* memo);

// Shows `text` in an editable choice box: as its item when one has that text (so that leaving
// the box unchanged counts as no change), otherwise standing in the box alone.
void setChoiceText(QComboBox* box, const QString& text);

// Makes `button` its window's default button: Enter or Return pressed in a box of the window
// clicks it while it is shown and enabled (a focused button takes the key itself).
void makeDefaultButton(QPushButton* button);

// Whether `widget` keeps its place in its layout while hidden (true) or gives it up (false).
void keepPlaceWhenHidden(QWidget* widget, bool keep);

// Calls `handler` each time the user moves the focus into `widget` (the control's Enter event).
void onEnter(QWidget* widget, std::function<void()> handler);
// Calls `handler` each time the user moves the focus out of `widget` (the control's Exit event).
void onExit(QWidget* widget, std::function<void()> handler);
// Calls `handler` each time the user presses a mouse button on `control`, whether or not the
// control is enabled at that moment: the user reaching for a control that may hold the focus
// already, so that no Enter event comes. On a choice box, also a press on its text or its arrow
// and each opening of its list, however opened.
void onPress(QWidget* control, std::function<void()> handler);

// For the first line of a window's destructor: from then on no handler of the window runs
// while its controls are taken down (a box losing the focus, a list losing its rows), since
// the window's own members are already gone when they are.
void detachHandlers(QWidget* window);

}  // namespace platform
