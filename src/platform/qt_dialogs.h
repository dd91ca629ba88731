#pragma once
// The dialogs of the running program: Qt's message boxes and file dialogs with the installed
// captions.

#include "platform/dialogs.h"

namespace platform {

class QtDialogs : public Dialogs {
 public:
  void message(const QString& title, const QString& text, Icon icon) override;
  bool confirm(const QString& text) override;
  QString openFile(const QString& filter, const QString& startPath) override;
  QString saveFile(const QString& filter, const QString& startPath) override;
  QString pickFolder(const QString& startPath) override;
  QString saveFileName(const QString& filter, const QString& startPath) override;
  bool pageSetup(reports::PageSetup& setup) override;
  void preview(const reports::PreparedReport& report) override;
};

}  // namespace platform
