#include "platform/windows.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>

namespace platform {

const char* const kNoCaption = " ";

namespace {

const char* const kPlacedProperty = "kompilasiPlacedOnShow";

// The title bar and borders the window manager draws around a window, as last seen on any window
// of the program: the guess for a window it has not framed yet. Before the first frame is known,
// a title bar and borders as most window managers draw them.
QMargins& lastKnownFrame() {
  static QMargins frame(8, 32, 8, 8);
  return frame;
}

class WindowPlacer : public QObject {
 public:
  explicit WindowPlacer(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_) {
      switch (event->type()) {
        case QEvent::Show:
          if (!event->spontaneous()) shown();
          break;
        case QEvent::Hide:
          if (!event->spontaneous()) place_ = window_->geometry().topLeft();
          break;
        case QEvent::Resize:
        case QEvent::Move:
          // Also when the window manager has framed, placed or moved the window.
          if (window_->isVisible()) keepOnScreenSoon();
          break;
        default:
          break;
      }
    } else if (watched == handle_ && event->type() == QEvent::Expose) {
      // The window manager frames a window before it shows it: its real frame is known now.
      keepOnScreenSoon();
    }
    return false;
  }

 private:
  void shown() {
    if (window_->windowTitle().isEmpty()) window_->setWindowTitle(QLatin1String(kNoCaption));
    watchHandle();
    if (isMaximised()) return;
    if (place_) {
      // Shown again: where it was, whatever the window manager would choose.
      moveClientTo(*place_);
    } else if (!window_->testAttribute(Qt::WA_Moved)) {
      // The first time, unless given a place of its own before.
      centreOverOpener();
    }
    keepOnScreen();
  }

  void watchHandle() {
    QWindow* handle = window_->windowHandle();
    if (handle == handle_ || !handle) return;
    handle_ = handle;
    handle_->installEventFilter(this);
  }

  bool isMaximised() const { return window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen); }

  // The frame the window manager draws around the window: known once it framed the window,
  // else the one last seen on another window.
  QMargins frameMargins() const {
    if (window_->windowFlags() & Qt::FramelessWindowHint) return {};
    const QMargins known = window_->windowHandle() ? window_->windowHandle()->frameMargins() : QMargins();
    if (known.isNull()) return lastKnownFrame();
    lastKnownFrame() = known;
    return known;
  }

  QRect frame() const { return window_->geometry().marginsAdded(frameMargins()); }

  // Places the window's client area, the part inside the frame, which every window manager
  // leaves where the program puts it.
  void moveClientTo(const QPoint& topLeft) { window_->setGeometry(QRect(topLeft, window_->size())); }

  void moveFrameTo(const QPoint& topLeft) {
    const QMargins m = frameMargins();
    moveClientTo(topLeft + QPoint(m.left(), m.top()));
  }

  QRect screenArea() const {
    const QScreen* screen = window_->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
  }

  void centreOverOpener() {
    QWidget* opener = QApplication::activeWindow();
    if (opener == window_ || (opener && !opener->isVisible())) opener = nullptr;
    const QRect area = opener ? opener->frameGeometry() : screenArea();
    if (area.isEmpty()) return;
    QRect placed = frame();
    placed.moveCenter(area.center());
    moveFrameTo(placed.topLeft());
  }

  void keepOnScreenSoon() {
    QTimer::singleShot(0, this, [this] {
      if (window_->isVisible()) keepOnScreen();
    });
  }

  void keepOnScreen() {
    if (isMaximised()) return;
    const QRect area = screenArea();
    if (area.isEmpty()) return;
    const QRect now = frame();
    const QRect kept = keptInside(now, area);
    if (kept.topLeft() != now.topLeft()) moveFrameTo(kept.topLeft());
  }

  QWidget* window_;
  QWindow* handle_ = nullptr;
  std::optional<QPoint> place_;  // where the client area stood when the window was last hidden
};

}  // namespace

void placeOnShow(QWidget* window) {
  if (window->property(kPlacedProperty).toBool()) return;
  window->setProperty(kPlacedProperty, true);
  new WindowPlacer(window);
}

QRect keptInside(const QRect& frame, const QRect& screen) {
  QRect kept = frame;
  if (kept.right() > screen.right()) kept.moveRight(screen.right());
  if (kept.bottom() > screen.bottom()) kept.moveBottom(screen.bottom());
  if (kept.left() < screen.left()) kept.moveLeft(screen.left());
  if (kept.top() < screen.top()) kept.moveTop(screen.top());
  return kept;
}

}  // namespace platform
