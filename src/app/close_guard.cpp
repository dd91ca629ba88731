/*
 * Filters close events of the watched windows while the run lasts: each is ignored and swallowed,
 * then, unless the window is in the refused set, passed on to the window's FormClose slot, else
 * its Kembali button, else a return to the main window. Once the run has ended, close events pass
 * through, so the windows can really close.
 */
#include "app/close_guard.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QMetaMethod>
#include <QWidget>
#include <exception>

#include "app/UTAMA2.h"
#include "app/application.h"

namespace app {
namespace {

const QString kBack = QStringLiteral("Kembali");

// The match is on the exact caption, so the first descendant button whose text is Kembali wins,
// and a caption such as "&Kembali" does not match.
QAbstractButton* backButton(QWidget* window) {
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if (button->text() == kBack) return button;
  return nullptr;
}

}  // namespace

CloseGuard::CloseGuard(Application& application) : QObject(&application), app_(application) {}

void CloseGuard::watch(QWidget* window) { window->installEventFilter(this); }

void CloseGuard::refuse(QWidget* window) {
  refused_.insert(window);
  watch(window);
}

bool CloseGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Close || app_.isTerminated()) return false;
  auto* window = qobject_cast<QWidget*>(watched);
  if (!window) return false;
  event->ignore();  // the window itself decides, below, whether it goes
  if (!refused_.contains(window)) closeRequested(window);
  return true;
}

void CloseGuard::closeRequested(QWidget* window) {
  try {
    if (window->metaObject()->indexOfMethod("FormClose()") >= 0) {
      QMetaObject::invokeMethod(window, "FormClose", Qt::DirectConnection);
    } else if (QAbstractButton* back = backButton(window)) {
      back->click();
    } else {
      app_.form1()->show();
      window->hide();
    }
  } catch (const std::exception& e) {
    app_.dialogs().error(QStringLiteral("Jendela tidak dapat ditutup. Coba lagi."), e);
  }
}

}  // namespace app
