#pragma once
// The dialogs of the running program: Qt's message boxes and Qt's own file dialogs, in
// Indonesian, standing over the window the user works in.

#include <QString>
#include <memory>

#include "platform/dialogs.h"

class QTranslator;

namespace platform {

class QtDialogs : public Dialogs {
 public:
  // Installs the Indonesian texts of Qt's own windows for the run (print and file dialogs,
  // standard buttons, the context menus of text boxes); needs the application object.
  QtDialogs();
  ~QtDialogs() override;

  void message(const QString& title, const QString& text, Icon icon) override;
  bool confirm(const QString& text) override;
  bool failureQuestion(const QString& text) override;
  QString openFile(const QString& filter, const QString& startPath) override;
  QString saveFile(const QString& filter, const QString& startPath) override;
  QString pickFolder(const QString& startPath) override;
  QString saveFileName(const QString& filter, const QString& startPath) override;
  bool pageSetup(reports::PageSetup& setup) override;
  bool choosePrinter(QPrinter& printer) override;
  void preview(const reports::PreparedReport& report) override;

 private:
  // The window a dialog stands over: the active window, else the program's window when shown.
  QWidget* owner() const;

  std::unique_ptr<QTranslator> texts_;
};

// `filter` ("Name (*.ext)", several joined by ";;") with the names of the program's own filters
// in Indonesian, as the file dialogs show them; other names stay.
QString indonesianFilter(const QString& filter);

// Makes Indonesian the program's locale, before its first window: Qt's own dialogs and controls
// then write dates, file sizes and file type names in Indonesian. Nothing stored or read from
// table xy goes through the locale.
void useIndonesianLocale();

}  // namespace platform
