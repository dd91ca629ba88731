#pragma once
// Starts a program of any level on a temporary program folder and working folder, with
// scripted dialogs. The run's end is recorded instead of leaving the test's event loop.

#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "app/application.h"
#include "support/fixtures.h"
#include "support/scripted_dialogs.h"

class TForm1;

class AppHarness {
 public:
  // A fresh program folder and working folder, unless given (a second program on the same
  // working folder or started from the same program folder).
  explicit AppHarness(store::LevelId level, const QString& workingFolder = QString(),
                      const QString& programFolder = QString());
  ~AppHarness();

  QString programFolder() const { return programFolder_; }
  QString workingFolder() const { return workingFolder_; }
  QString programFile(const QString& name) const { return programFolder_ + QLatin1Char('/') + name; }
  QString workingFile(const QString& name) const { return workingFolder_ + QLatin1Char('/') + name; }
  const store::Level& level() const;

  // A new office database in a scratch folder, to fill and then place beside the program.
  fixtures::OfficeDatabase newDatabase(const QString& name = QStringLiteral("office.db"));
  // Packs `database` as the working database file `<name>.<level's extension>` beside the program.
  QString placeWorkingFile(const fixtures::OfficeDatabase& database, const QString& name = QStringLiteral("kantor"));

  // Creates and starts the program. False when it refused to start.
  bool start();
  // Runs the deferred opening of the database at once, when it is pending, and waits until the
  // database is prepared and opened.
  void openDatabaseNow();
  // Waits until the preparation of the database under way (if any) has ended and the database
  // was opened.
  void waitForDatabasePrepared(int timeoutMs = 30000);

  app::Application& app() { return *app_; }
  TForm1& form1();
  QWidget* mainWindow();
  template <class T>
  T* control(const QString& name) {
    return mainWindow()->findChild<T*>(name);
  }

  ScriptedDialogs dialogs;

 private:
  store::LevelId level_;
  QTemporaryDir programDir_;
  QString programFolder_;
  QTemporaryDir scratchDir_;
  std::unique_ptr<QTemporaryDir> ownWorkingDir_;
  QString workingFolder_;
  std::unique_ptr<app::Application> app_;
};

// Clicks `button` and tells whether the click only said `text` in an information message,
// previewing nothing.
bool clickOnlyInforms(AppHarness& harness, QWidget* button, const QString& text);
