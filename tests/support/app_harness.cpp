/*
 * Builds one program instance on temporary or given folders with the harness's scripted dialogs,
 * and lets tests start it, drive the deferred opening of its database and reach its main form. The
 * constructor only settles the folders; start() creates the application, so form1(), mainWindow()
 * and openDatabaseNow() need start() to have run first.
 */
#include "support/app_harness.h"

#include "app/UTAMA2.h"
#include "platform/qt_dialogs.h"

#include <QtTest>

AppHarness::AppHarness(store::LevelId level, const QString& workingFolder, const QString& programFolder)
    : level_(level), programFolder_(programFolder.isEmpty() ? programDir_.path() : programFolder) {
  if (workingFolder.isEmpty()) {
    ownWorkingDir_ = std::make_unique<QTemporaryDir>();
    // The working folder is a subfolder of a temporary folder this harness owns; nothing here
    // creates the subfolder itself.
    workingFolder_ = ownWorkingDir_->filePath(QStringLiteral("windata"));
  } else {
    workingFolder_ = workingFolder;
  }
}

AppHarness::~AppHarness() = default;

const store::Level& AppHarness::level() const { return store::level(level_); }

fixtures::OfficeDatabase AppHarness::newDatabase(const QString& name) {
  return fixtures::OfficeDatabase(scratchDir_.filePath(name));
}

QString AppHarness::placeWorkingFile(const fixtures::OfficeDatabase& database, const QString& name) {
  const QString archive = programFile(name + QLatin1Char('.') + level().workingFileExtension);
  fixtures::pack(database.path(), archive);
  return archive;
}

bool AppHarness::start() {
  // The locale the program runs in.
  platform::useIndonesianLocale();
  app_ = std::make_unique<app::Application>(level_, dialogs, app::Paths{programFolder(), workingFolder_});
  app_->setQuitOnTerminate(false);
  return app_->start();
}

void AppHarness::openDatabaseNow() {
  // Runs the timer's handler directly instead of waiting for it to fire; an inactive timer means
  // no opening is pending.
  if (form1().Timer2->isActive()) form1().Timer2Timer();
  waitForDatabasePrepared();
}

void AppHarness::waitForDatabasePrepared(int timeoutMs) {
  // Polls, processing events, until no preparation runs; past the timeout the test fails.
  QTRY_VERIFY_WITH_TIMEOUT(!form1().databasePreparation().isRunning(), timeoutMs);
}

TForm1& AppHarness::form1() { return *app_->form1(); }

QWidget* AppHarness::mainWindow() { return app_->form1(); }

bool clickOnlyInforms(AppHarness& harness, QWidget* button, const QString& text) {
  ScriptedDialogs& dialogs = harness.dialogs;
  dialogs.messages.clear();
  const size_t previews = dialogs.previews.size();
  QTest::mouseClick(button, Qt::LeftButton);
  return dialogs.previews.size() == previews && dialogs.messages.size() == 1 &&
         dialogs.messages[0].title == QStringLiteral("Informasi") && dialogs.messages[0].text == text;
}
