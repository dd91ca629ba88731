/*
 * Deletes ft.jpg and pt.jpg beside the program, then shows the search window before hiding the
 * detail view.
 */
#include "reports/detail_view.h"

#include <QFile>
#include <QWidget>

namespace reports {

void returnToSearch(app::Application& app, QWidget* view, QWidget* search) {
  QFile::remove(app.programFile(QStringLiteral("ft.jpg")));
  QFile::remove(app.programFile(QStringLiteral("pt.jpg")));
  search->show();
  view->hide();
}

}  // namespace reports
