#pragma once
// Where the windows of the program stand and what their title bars say: a window without a
// caption shows an empty title bar (not the program's file name), a window opens centred over
// the window that opened it (or on the screen), keeps its place when it comes back, and stays on
// the screen by its frame, title bar included, also when it grows.

#include <QMargins>
#include <QRect>

class QWidget;

namespace platform {

// The title a window without caption text gets: a blank, which the windowing system shows as an
// empty title bar where an empty title would make it show the program's file name.
extern const char* const kNoCaption;

// Places `window` each time it is shown. The first time it is centred over the window that opens
// it (the active window) or, with none, on the screen, unless it was given a place of its own
// before (moved there); later it comes back where it was when hidden. Whenever it is shown,
// resized or moved, and once the window manager has framed it, its frame is kept on the screen;
// until the frame is known, the frame last seen on another window stands in for it. A window
// without caption text gets kNoCaption. Installing twice does nothing.
void placeOnShow(QWidget* window);

// `frame` moved into `screen` as far as needed to lie inside it (top-left first when it is larger).
QRect keptInside(const QRect& frame, const QRect& screen);

}  // namespace platform
