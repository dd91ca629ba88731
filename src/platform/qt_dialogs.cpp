#include "platform/qt_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "reports/engine/page_setup_dialog.h"
#include "reports/engine/preview_window.h"

namespace platform {
namespace {

QMessageBox::Icon qtIcon(Icon icon) {
  switch (icon) {
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Error:
      return QMessageBox::Critical;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// File dialogs with Indonesian button texts: Qt's own dialog, whose labels can be set.
void applyCaptions(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setLabelText(QFileDialog::Reject, captions().cancel);
}

QString runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode,
                      const QString& filter, const QString& startPath, bool askBeforeReplacing = true) {
  QFileDialog dialog(parent, QString(), startPath, filter);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(fileMode);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !askBeforeReplacing);
  if (fileMode == QFileDialog::Directory) dialog.setOption(QFileDialog::ShowDirsOnly);
  applyCaptions(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace

void QtDialogs::message(const QString& title, const QString& text, Icon icon) {
  QMessageBox box(qtIcon(icon), title, text, QMessageBox::Ok, parentWindow());
  box.button(QMessageBox::Ok)->setText(captions().ok);
  box.exec();
}

bool QtDialogs::confirm(const QString& text) {
  QMessageBox box(QMessageBox::Warning, captions().warning, text, QMessageBox::Yes | QMessageBox::No,
                  parentWindow());
  box.button(QMessageBox::Yes)->setText(captions().yes);
  box.button(QMessageBox::No)->setText(captions().no);
  return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::openFile(const QString& filter, const QString& startPath) {
  return runFileDialog(parentWindow(), QFileDialog::AcceptOpen, QFileDialog::ExistingFile, filter, startPath);
}

QString QtDialogs::saveFile(const QString& filter, const QString& startPath) {
  return runFileDialog(parentWindow(), QFileDialog::AcceptSave, QFileDialog::AnyFile, filter, startPath);
}

QString QtDialogs::saveFileName(const QString& filter, const QString& startPath) {
  return runFileDialog(parentWindow(), QFileDialog::AcceptSave, QFileDialog::AnyFile, filter, startPath, false);
}

QString QtDialogs::pickFolder(const QString& startPath) {
  return runFileDialog(parentWindow(), QFileDialog::AcceptOpen, QFileDialog::Directory, QString(), startPath);
}

bool QtDialogs::pageSetup(reports::PageSetup& setup) {
  reports::PageSetupDialog dialog(setup, parentWindow());
  if (dialog.exec() != QDialog::Accepted) return false;
  setup = dialog.setup();
  return true;
}

void QtDialogs::preview(const reports::PreparedReport& report) {
  reports::PreviewWindow window(report, *this, parentWindow());
  window.setWindowState(Qt::WindowMaximized);
  window.exec();
}

}  // namespace platform
