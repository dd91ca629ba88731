#pragma once
// Small behaviours of the styled controls, given to plain Qt widgets.

#include <QObject>
#include <functional>

class QLineEdit;
class QWidget;

namespace platform {

// Turns every letter typed into `edit` to upper case, as the upper-casing edits do.
void makeUpperCase(QLineEdit* edit);

// Calls `handler` each time the user moves the focus into `widget` (the control's Enter event).
void onEnter(QWidget* widget, std::function<void()> handler);
// Calls `handler` each time the user moves the focus out of `widget` (the control's Exit event).
void onExit(QWidget* widget, std::function<void()> handler);

}  // namespace platform
