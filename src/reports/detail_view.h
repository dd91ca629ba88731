#pragma once
// What the two detail views share: loading their contents and the way back to their search.

#include <QString>
#include <exception>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "app/failure_text.h"

class QWidget;

namespace reports {

// Loads a detail view's contents from the main connection with `load`. On failure the
// contents are emptied and the error is shown; false then.
template <class Detail, class Load>
bool loadDetail(app::Application& app, Detail& detail, const Load& load) {
  detail = {};
  try {
    store::Connection& connection = app.form1()->ZConnection1;
    connection.connect();
    detail = load(connection);
    return true;
  } catch (const std::exception& e) {
    detail = {};
    app.dialogs().error(app::databaseFailure(QStringLiteral("Data tidak dapat dimuat"), e), e);
    return false;
  }
}

// "Kembali" of a detail view: the pictures written beside the program for its print go, and
// its search window shows again.
void returnToSearch(app::Application& app, QWidget* view, QWidget* search);

}  // namespace reports
