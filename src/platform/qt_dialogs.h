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
  // Installs the Indonesian texts of Qt's own dialogs (file dialogs, standard buttons) for the
  // run; needs the application object.
  QtDialogs();
  ~QtDialogs() override;

  void message(const QString& title, const QString& text, Icon icon) override;
  bool confirm(const QString& text) override;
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

// The Indonesian text of the Qt texts of the file dialogs and standard buttons, by Qt's context
// and English text; empty for a text that has none.
QString indonesianQtText(const char* context, const char* english);

}  // namespace platform
