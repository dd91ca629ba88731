#pragma once
// Where the windows of the program stand and what their title bars say: a window without a
// caption shows an empty title bar (not the program's file name), a window opens centred over
// the window that opened it (or on the screen), the main window keeps its place when it comes
// back, and every window stays on the screen, also when it grows.

#include <QMargins>
#include <QRect>

class QWidget;

namespace platform {

// The title a window without caption text gets: a blank, which the windowing system shows as an
// empty title bar where an empty title would make it show the program's file name.
extern const char* const kNoCaption;

// Places `window` each time it is shown. The first time it is centred over the window that opens
// it (the active window) or, with none, on the screen; later shows centre it again, unless
// `keepsItsPlace` (the main window). A window that was given a place of its own before its first
// show (moved there) keeps it. A window without caption text gets kNoCaption. Installing twice
// does nothing.
void placeOnShow(QWidget* window, bool keepsItsPlace);

// `frame` moved into `screen` as far as needed to lie inside it (top-left first when it is larger).
QRect keptInside(const QRect& frame, const QRect& screen);

}  // namespace platform
