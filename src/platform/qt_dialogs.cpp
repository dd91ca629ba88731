/*
 * QtDialogs implements Dialogs with Qt widgets. Message boxes carry the installed caption texts,
 * and file dialogs all go through runFileDialog, which uses Qt's non-native dialog with Indonesian
 * labels, filter names and size and date columns. While a QtDialogs exists, its IndonesianQtTexts
 * translator stays installed, giving Qt's own windows the captions and the compiled catalogue.
 * owner() chooses the parent window of each dialog.
 */
#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTranslator>
#include <cstring>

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

// The names of the program's own file filters, as the file dialogs show them.
const std::pair<const char*, const char*> kFilterNames[] = {
    {"All file type", "Semua jenis file"},
    {"All Files", "Semua file"},
    {"Ext FIle", "File Ext"},
    {"Ext File", "File Ext"},
};

// The standard buttons of Qt's own dialogs (print dialog, file dialogs' questions) that the
// dialog captions name carry the captions' texts; the catalogue has the others.
QString standardButtonText(const char* english) {
  // Matching uses the exact English text, ampersands included. No match gives an empty string, and
  // the translator then falls back to the catalogue.
  const DialogCaptions& c = captions();
  const std::pair<const char*, QString> buttons[] = {{"&Yes", c.yes}, {"&No", c.no},     {"OK", c.ok},
                                                     {"Cancel", c.cancel}, {"Help", c.help}, {"Abort", c.abort},
                                                     {"Retry", c.retry}, {"Ignore", c.ignore}, {"Yes to &All", c.yesToAll},
                                                     {"N&o to All", c.noToAll}};
  for (const auto& [text, caption] : buttons)
    if (std::strcmp(text, english) == 0) return caption;
  return {};
}

// The size and date columns of the file dialogs, which Qt writes in the desktop's language, in
// the program's: the type column follows the program's language by itself (the MIME database's
// comments) or through the translated texts.
class IndonesianFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  // Only the display role of a QFileSystemModel source is rewritten. Folders keep the source's
  // size text, and dates use the default locale's short format, which useIndonesianLocale sets.
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files) return QIdentityProxyModel::data(index, role);
    const QModelIndex file = mapToSource(index);
    if (index.column() == kSizeColumn && !files->isDir(file)) return QLocale().formattedDataSize(files->size(file));
    if (index.column() == kDateColumn) return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
  }

 private:
  // Column numbers of QFileSystemModel: name 0, size 1, type 2, date modified 3.
  static constexpr int kSizeColumn = 1;
  static constexpr int kDateColumn = 3;
};

// Qt's own texts in Indonesian: the standard buttons from the captions, everything else from the
// catalogue compiled from translations/qt_id.ts into the program's resources.
class IndonesianQtTexts : public QTranslator {
 public:
  // When loading fails the translator is still installed: the standard buttons keep their
  // captions, and other texts get no translation.
  IndonesianQtTexts() {
    if (!catalogue_.load(QStringLiteral(":/translations/qt_id.qm")))
      qWarning("The Indonesian texts of Qt's own windows are missing from the program's resources");
  }
  // Reports itself as non-empty even when the catalogue failed to load, so it is never treated as
  // having no texts while the caption lookup still works.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override {
    if (!context || !sourceText) return {};
    // Only the button texts of the QPlatformTheme context come from the captions; every other
    // context goes straight to the catalogue.
    if (std::strcmp(context, "QPlatformTheme") == 0) {
      const QString caption = standardButtonText(sourceText);
      if (!caption.isEmpty()) return caption;
    }
    return catalogue_.translate(context, sourceText, disambiguation, n);
  }

 private:
  QTranslator catalogue_;
};

// Returns an empty string when the dialog is rejected or nothing was chosen. When
// askBeforeReplacing is false, Qt's own overwrite question is turned off and the caller does the
// asking.
QString runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode,
                      const QString& filter, const QString& startPath, bool askBeforeReplacing = true) {
  QFileDialog dialog(parent, QString(), startPath, indonesianFilter(filter));
  // Qt's own dialog, whose texts are the program's, rather than the desktop's.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The dialog is the proxy's parent, so the proxy is deleted along with it.
  dialog.setProxyModel(new IndonesianFileColumns(&dialog));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(fileMode);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !askBeforeReplacing);
  if (fileMode == QFileDialog::Directory) dialog.setOption(QFileDialog::ShowDirsOnly);
  // Example: a save dialog is titled "Simpan Sebagai", a folder picker "Pilih Folder", and an open
  // dialog "Buka".
  dialog.setWindowTitle(mode == QFileDialog::AcceptSave ? QStringLiteral("Simpan Sebagai")
                        : fileMode == QFileDialog::Directory ? QStringLiteral("Pilih Folder")
                                                             : QStringLiteral("Buka"));
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Lihat di:"));
  dialog.setLabelText(QFileDialog::FileName,
                      fileMode == QFileDialog::Directory ? QStringLiteral("Folder:") : QStringLiteral("Nama file:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Jenis file:"));
  dialog.setLabelText(QFileDialog::Accept, mode == QFileDialog::AcceptSave ? QStringLiteral("Simpan")
                                           : fileMode == QFileDialog::Directory ? QStringLiteral("Pilih")
                                                                                : QStringLiteral("Buka"));
  dialog.setLabelText(QFileDialog::Reject, captions().cancel);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace

// Splits the filter at ";;" and renames each entry whose name, trimmed, exactly matches a table
// entry, keeping its patterns. Example: "All Files (*)" becomes "Semua file (*)". Entries without
// "(" are left as they are.
QString indonesianFilter(const QString& filter) {
  QStringList filters = filter.split(QStringLiteral(";;"));
  for (QString& f : filters) {
    const qsizetype patterns = f.indexOf(QLatin1Char('('));
    if (patterns < 0) continue;
    const QString name = f.left(patterns).trimmed();
    for (const auto& [english, indonesian] : kFilterNames)
      if (name == QLatin1String(english)) f = QString::fromUtf8(indonesian) + QLatin1Char(' ') + f.mid(patterns);
  }
  return filters.join(QStringLiteral(";;"));
}

void useIndonesianLocale() { QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia)); }

// Installed as soon as the object is built; the destructor removes it before the unique_ptr
// deletes it.
QtDialogs::QtDialogs() : texts_(std::make_unique<IndonesianQtTexts>()) {
  QCoreApplication::installTranslator(texts_.get());
}

QtDialogs::~QtDialogs() { QCoreApplication::removeTranslator(texts_.get()); }

// Order of choice: the active window, then the parent window if it is visible, then the first
// visible top-level plain window, and finally the parent window even when hidden, which may be
// null.
QWidget* QtDialogs::owner() const {
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (parentWindow() && parentWindow()->isVisible()) return parentWindow();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isWindow() && w->windowType() == Qt::Window) return w;
  return parentWindow();
}

void QtDialogs::message(const QString& title, const QString& text, Icon icon) {
  QMessageBox box(qtIcon(icon), title, text, QMessageBox::Ok, owner());
  box.button(QMessageBox::Ok)->setText(captions().ok);
  box.exec();
}

bool QtDialogs::confirm(const QString& text) {
  QMessageBox box(QMessageBox::Warning, captions().warning, text, QMessageBox::Yes | QMessageBox::No, owner());
  box.button(QMessageBox::Yes)->setText(captions().yes);
  box.button(QMessageBox::No)->setText(captions().no);
  return box.exec() == QMessageBox::Yes;
}

// The title is fixed in Indonesian. Because No is both the default and the Escape button, anything
// other than an explicit Yes returns false.
bool QtDialogs::failureQuestion(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Kesalahan"), text, QMessageBox::Yes | QMessageBox::No,
                  owner());
  box.button(QMessageBox::Yes)->setText(captions().yes);
  box.button(QMessageBox::No)->setText(captions().no);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::openFile(const QString& filter, const QString& startPath) {
  return runFileDialog(owner(), QFileDialog::AcceptOpen, QFileDialog::ExistingFile, filter, startPath);
}

QString QtDialogs::saveFile(const QString& filter, const QString& startPath) {
  return runFileDialog(owner(), QFileDialog::AcceptSave, QFileDialog::AnyFile, filter, startPath);
}

// Same as saveFile but without Qt's overwrite question; saveFileOfType asks its own question
// instead.
QString QtDialogs::saveFileName(const QString& filter, const QString& startPath) {
  return runFileDialog(owner(), QFileDialog::AcceptSave, QFileDialog::AnyFile, filter, startPath, false);
}

QString QtDialogs::pickFolder(const QString& startPath) {
  return runFileDialog(owner(), QFileDialog::AcceptOpen, QFileDialog::Directory, QString(), startPath);
}

// The caller's setup is changed only when the dialog is accepted.
bool QtDialogs::pageSetup(reports::PageSetup& setup) {
  reports::PageSetupDialog dialog(setup, owner());
  if (dialog.exec() != QDialog::Accepted) return false;
  setup = dialog.setup();
  return true;
}

bool QtDialogs::choosePrinter(QPrinter& printer) {
  QPrintDialog dialog(&printer, owner());
  return dialog.exec() == QDialog::Accepted;
}

// Passes itself to the preview, so the preview's own dialogs, such as the PDF export, go through
// this object.
void QtDialogs::preview(const reports::PreparedReport& report) {
  reports::PreviewWindow window(report, *this, owner());
  window.setWindowTitle(QStringLiteral("Pratinjau"));
  window.setWindowState(Qt::WindowMaximized);
  window.exec();
}

}  // namespace platform
