/*
 * Stands in for the program's dialogs in tests. Each call is recorded in public fields and
 * answered from the front of a queue that the test fills beforehand. Once a queue is empty, the
 * answer is No, a cancel or an empty path. The four file calls share nextFile, so they draw from
 * one fileAnswers queue in call order. clear() empties the records and the save counter but keeps
 * the answer queues, pageSetupsShown and both hooks.
 */
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QPrinter>

#include "reports/engine/preview_window.h"

void ScriptedDialogs::message(const QString& title, const QString& text, platform::Icon icon) {
  QWidget* active = QApplication::activeWindow();
  // A box stands over the active window when there is one, and otherwise over the parent window
  // set on the dialogs.
  messages.push_back({title, text, icon, active ? active : parentWindow()});
  // The hook runs after the message is recorded, so it can already see this message through saw()
  // or texts().
  if (whileMessageOpen) whileMessageOpen();
}

bool ScriptedDialogs::confirm(const QString& text) {
  confirmations << text;
  if (confirmAnswers.empty()) return false;
  const bool answer = confirmAnswers.front();
  confirmAnswers.pop_front();
  return answer;
}

bool ScriptedDialogs::failureQuestion(const QString& text) {
  // Going through message() records the question and runs whileMessageOpen. It shares
  // confirmAnswers with confirm(), so one queue answers both kinds in call order.
  message(QStringLiteral("Kesalahan"), text, platform::Icon::Error);
  if (confirmAnswers.empty()) return false;
  const bool answer = confirmAnswers.front();
  confirmAnswers.pop_front();
  return answer;
}

QString ScriptedDialogs::nextFile(const QString& filter, const QString& startPath) {
  fileFilters << filter;
  fileStarts << startPath;
  if (fileAnswers.empty()) return {};
  const QString answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

QString ScriptedDialogs::openFile(const QString& filter, const QString& startPath) {
  return nextFile(filter, startPath);
}
QString ScriptedDialogs::saveFile(const QString& filter, const QString& startPath) {
  ++savesAskingBeforeReplacing;
  return nextFile(filter, startPath);
}
QString ScriptedDialogs::saveFileName(const QString& filter, const QString& startPath) {
  return nextFile(filter, startPath);
}
// The empty filter is still recorded, which keeps fileFilters and fileStarts aligned at one entry
// per dialog shown.
QString ScriptedDialogs::pickFolder(const QString& startPath) { return nextFile(QString(), startPath); }
bool ScriptedDialogs::pageSetup(reports::PageSetup& setup) {
  pageSetupsShown.push_back(setup);
  if (pageSetupAnswers.empty()) return false;
  setup = pageSetupAnswers.front();
  pageSetupAnswers.pop_front();
  return true;
}

bool ScriptedDialogs::choosePrinter(QPrinter& printer) {
  printsAsked << printer.docName();
  return false;
}

void ScriptedDialogs::preview(const reports::PreparedReport& report) {
  previews.push_back(report);
  if (!whilePreviewOpen) return;
  // The window lives on the stack, so it is destroyed as soon as the hook returns.
  reports::PreviewWindow window(report, *this);
  whilePreviewOpen(window);
}

bool ScriptedDialogs::saw(const QString& text) const { return texts().contains(text); }

QStringList ScriptedDialogs::texts() const {
  QStringList all;
  for (const RecordedMessage& m : messages) all << m.text;
  return all;
}

void ScriptedDialogs::clear() {
  messages.clear();
  confirmations.clear();
  fileFilters.clear();
  fileStarts.clear();
  previews.clear();
  printsAsked.clear();
  savesAskingBeforeReplacing = 0;
}
