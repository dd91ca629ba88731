#pragma once
// Dialogs for tests: records every message and answers confirmations and file dialogs from a
// script, so that no test ever blocks on a modal window.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/dialogs.h"
#include "reports/engine/prepared_report.h"

struct RecordedMessage {
  QString title;
  QString text;
  platform::Icon icon;
  // The window a box of the program would stand over: the active window, else the dialogs'
  // parent window.
  QWidget* over = nullptr;
};

class ScriptedDialogs : public platform::Dialogs {
 public:
  void message(const QString& title, const QString& text, platform::Icon icon) override;
  bool confirm(const QString& text) override;
  // Recorded as a message titled "Kesalahan"; answered from confirmAnswers, No when none is left
  // (the default button).
  bool failureQuestion(const QString& text) override;
  QString openFile(const QString& filter, const QString& startPath) override;
  QString saveFile(const QString& filter, const QString& startPath) override;
  QString pickFolder(const QString& startPath) override;
  QString saveFileName(const QString& filter, const QString& startPath) override;
  // Answers from pageSetupAnswers; cancelled when none is left.
  bool pageSetup(reports::PageSetup& setup) override;
  // Records the document to print and cancels, so that no test ever prints.
  bool choosePrinter(QPrinter& printer) override;
  // Records the report instead of showing it; with whilePreviewOpen set, also opens the real
  // preview window over it for that function, never modal.
  void preview(const reports::PreparedReport& report) override;

  // Answers given in order; when none is left a confirmation says No and a file dialog is cancelled.
  std::deque<bool> confirmAnswers;
  std::deque<QString> fileAnswers;
  std::deque<reports::PageSetup> pageSetupAnswers;
  std::vector<reports::PageSetup> pageSetupsShown;  // the setup each page setup opened with
  QStringList printsAsked;  // the document name of every print the printer dialog was asked for

  // Save dialogs shown through saveFile(), which in the program asks before an existing file of
  // the name chosen there is replaced.
  int savesAskingBeforeReplacing = 0;

  // Runs while each message stands open, before it is answered: what happens meanwhile (a timer
  // coming due while the user does not answer).
  std::function<void()> whileMessageOpen;
  // Runs with each preview window standing open: what the user does in it (a button pressed).
  std::function<void(QWidget& preview)> whilePreviewOpen;

  std::vector<RecordedMessage> messages;
  QStringList confirmations;
  QStringList fileFilters;  // the filter of every file dialog shown
  QStringList fileStarts;   // where every file dialog shown opened
  std::vector<reports::PreparedReport> previews;  // every report previewed, in order

  bool saw(const QString& text) const;
  QStringList texts() const;
  void clear();

 private:
  QString nextFile(const QString& filter, const QString& startPath);
};
