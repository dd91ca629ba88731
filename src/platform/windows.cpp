#include "platform/windows.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace platform {

const char* const kNoCaption = " ";

namespace {

const char* const kPlacedProperty = "kompilasiPlacedOnShow";

// Title bar and borders the window manager adds, until the window has been shown once and its
// real frame is known.
const QMargins kAssumedFrame(4, 30, 4, 4);

class WindowPlacer : public QObject {
 public:
  WindowPlacer(QWidget* window, bool keepsItsPlace) : QObject(window), window_(window), keepsItsPlace_(keepsItsPlace) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      shown();
    } else if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && window_->isVisible()) {
      // Also when the window manager has framed or placed the window: then its title bar is known.
      QTimer::singleShot(0, this, [this] {
        if (window_->isVisible()) keepOnScreen();
      });
    }
    return false;
  }

 private:
  void shown() {
    if (window_->windowTitle().isEmpty()) window_->setWindowTitle(QLatin1String(kNoCaption));
    if (isMaximised()) return;
    const bool first = !shownBefore_;
    shownBefore_ = true;
    if (first) ownPlace_ = window_->testAttribute(Qt::WA_Moved);
    if (!ownPlace_ && (first || !keepsItsPlace_)) centreOverOpener();
    keepOnScreen();
  }

  bool isMaximised() const { return window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen); }

  // Whether the window manager has framed the window, so that its frame is known.
  bool framed() const { return window_->frameGeometry() != window_->geometry(); }

  QMargins frameMargins() const {
    if (!framed()) return kAssumedFrame;
    const QRect inner = window_->geometry();
    const QRect outer = window_->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
  }

  QRect frame() const { return window_->geometry().marginsAdded(frameMargins()); }

  // A framed window moves by its frame; before that the position given is the client area's.
  void moveFrameTo(const QPoint& topLeft) {
    const QMargins m = frameMargins();
    window_->move(framed() ? topLeft : topLeft + QPoint(m.left(), m.top()));
  }

  QRect screenArea(const QWidget* near) const {
    const QScreen* screen = near ? near->screen() : window_->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
  }

  void centreOverOpener() {
    QWidget* opener = QApplication::activeWindow();
    if (opener == window_ || (opener && !opener->isVisible())) opener = nullptr;
    const QRect area = opener ? opener->frameGeometry() : screenArea(nullptr);
    if (area.isEmpty()) return;
    QRect placed = frame();
    placed.moveCenter(area.center());
    moveFrameTo(placed.topLeft());
  }

  void keepOnScreen() {
    if (isMaximised()) return;
    const QRect area = screenArea(window_);
    if (area.isEmpty()) return;
    const QRect now = frame();
    const QRect kept = keptInside(now, area);
    if (kept.topLeft() != now.topLeft()) moveFrameTo(kept.topLeft());
  }

  QWidget* window_;
  bool keepsItsPlace_;
  bool shownBefore_ = false;
  bool ownPlace_ = false;
};

}  // namespace

void placeOnShow(QWidget* window, bool keepsItsPlace) {
  if (window->property(kPlacedProperty).toBool()) return;
  window->setProperty(kPlacedProperty, true);
  new WindowPlacer(window, keepsItsPlace);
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
