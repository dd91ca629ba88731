#pragma once
// Every message box, confirmation and file dialog of the program goes through this interface:
// the program uses the Qt implementation, tests a scripted one that never blocks.

#include <QString>
#include <QStringList>
#include <exception>

class QPrinter;
class QWidget;

namespace reports {
struct PreparedReport;
struct PageSetup;
}

namespace platform {

enum class Icon { None, Information, Warning, Error };

// The texts of the standard dialogs: titles by type and button texts. The program installs
// the Indonesian set once at start.
struct DialogCaptions {
  QString warning = QStringLiteral("Warning");
  QString error = QStringLiteral("Error");
  QString information = QStringLiteral("Information");
  QString confirm = QStringLiteral("Confirm");
  QString yes = QStringLiteral("&Yes");
  QString no = QStringLiteral("&No");
  QString ok = QStringLiteral("OK");
  QString cancel = QStringLiteral("Cancel");
  QString help = QStringLiteral("&Help");
  QString noHelp = QStringLiteral("No help available");
  QString helpTitle = QStringLiteral("Help");
  QString abort = QStringLiteral("&Abort");
  QString retry = QStringLiteral("&Retry");
  QString ignore = QStringLiteral("&Ignore");
  QString all = QStringLiteral("&All");
  QString noToAll = QStringLiteral("N&o to All");
  QString yesToAll = QStringLiteral("Yes to &All");
};

// `lead` with the system's own text of a failure on a detail line ("Keterangan: ..."); the lead
// alone when there is no such text.
QString withDetail(const QString& lead, const QString& detail);

// The installed captions (the English defaults until the program installs others).
const DialogCaptions& captions();
void installCaptions(const DialogCaptions& c);

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A message with one OK button and a title of the caller's choosing.
  virtual void message(const QString& title, const QString& text, Icon icon) = 0;
  // A message whose title follows its type (warning, error, information).
  void typed(const QString& text, Icon icon);
  // A message titled "Informasi" with the information icon.
  void information(const QString& text);
  // The message of a step that failed: "Kesalahan" with the text.
  void error(const QString& text);
  // The message of a step that failed with `e`: "Kesalahan" with `lead`, the handler's own
  // Indonesian sentence of what failed and what to do, and the error's text on a detail line
  // after it. An error the program words itself (store::IndonesianError) is the whole message.
  void error(const QString& lead, const std::exception& e);
  // A Yes/No warning dialog; true for Yes.
  virtual bool confirm(const QString& text) = 0;
  // The message of a step that failed, ending in a Yes/No question: "Kesalahan" with the error
  // icon, No the default button (and Escape); true for Yes. Dialogs that cannot ask show the
  // message and answer No.
  virtual bool failureQuestion(const QString& text) {
    error(text);
    return false;
  }
  // File dialogs; an empty result means cancelled. Filters use Qt's "Name (*.ext)" form.
  virtual QString openFile(const QString& filter, const QString& startPath) = 0;
  virtual QString saveFile(const QString& filter, const QString& startPath) = 0;
  // A save dialog for a file of one type: a name given without `suffix` (".pdf") gets it, and an
  // existing file is chosen only after the user agreed to replace it. Empty when cancelled or not
  // agreed.
  QString saveFileOfType(const QString& filter, const QString& startPath, const QString& suffix);
  virtual QString pickFolder(const QString& startPath) = 0;
  // The name picked in a save dialog that asks nothing about an existing file; empty when
  // cancelled. Dialogs that never ask answer as saveFile.
  virtual QString saveFileName(const QString& filter, const QString& startPath) { return saveFile(filter, startPath); }
  // The page setup of a print: paper size and margins, shown with `setup` and changed by the
  // user; false when cancelled. Dialogs without one always cancel.
  virtual bool pageSetup(reports::PageSetup& setup) {
    (void)setup;
    return false;
  }
  // The printer dialog of a print: the printer and its settings, chosen by the user on `printer`;
  // false when cancelled. Dialogs without one always cancel.
  virtual bool choosePrinter(QPrinter& printer) {
    (void)printer;
    return false;
  }
  // The report preview, modal and maximised; the user prints or exports from it.
  virtual void preview(const reports::PreparedReport& report) = 0;

  // The window dialogs are shown over; null for none.
  void setParentWindow(QWidget* parent) { parent_ = parent; }
  QWidget* parentWindow() const { return parent_; }

  // The office folder, where the program and its working file lie: the file dialogs that have no
  // file of their own to start from (the report preview's PDF export) open there.
  void setOfficeFolder(const QString& folder) { officeFolder_ = folder; }
  QString officeFolder() const { return officeFolder_; }

 private:
  QWidget* parent_ = nullptr;
  QString officeFolder_;
};

}  // namespace platform
