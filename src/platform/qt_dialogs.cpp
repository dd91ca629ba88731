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

struct QtText {
  const char* context;
  const char* english;
  const char* indonesian;
};

// Qt's own texts of the file dialogs and their questions, in Indonesian. Texts not listed stay as
// Qt has them (none of them is shown by the dialogs this program opens). The title and the labels
// runFileDialog sets replace Qt's own, so those are not listed; "&Open" is, as Qt shows it on the
// accept button while a folder is selected.
const QtText kQtTexts[] = {
    {"QFileDialog", "&Open", "&Buka"},
    {"QFileDialog", "Back", "Kembali"},
    {"QFileDialog", "Go back", "Kembali"},
    {"QFileDialog", "Forward", "Maju"},
    {"QFileDialog", "Go forward", "Maju"},
    {"QFileDialog", "Parent Directory", "Folder di atasnya"},
    {"QFileDialog", "Go to the parent directory", "Ke folder di atasnya"},
    {"QFileDialog", "Create New Folder", "Buat Folder Baru"},
    {"QFileDialog", "Create a New Folder", "Buat folder baru"},
    {"QFileDialog", "List View", "Tampilan Daftar"},
    {"QFileDialog", "Change to list view mode", "Tampilkan sebagai daftar"},
    {"QFileDialog", "Detail View", "Tampilan Rinci"},
    {"QFileDialog", "Change to detail view mode", "Tampilkan rincian"},
    {"QFileDialog", "Sidebar", "Panel samping"},
    {"QFileDialog", "List", "Daftar"},
    {"QFileDialog", "Detail", "Rincian"},
    {"QFileDialog", "Recent Places", "Tempat terakhir"},
    {"QFileDialog", "Remove", "Hapus"},
    {"QFileDialog", "&Rename", "&Ganti nama"},
    {"QFileDialog", "&Delete", "&Hapus"},
    {"QFileDialog", "Show &hidden files", "Tampilkan file &tersembunyi"},
    {"QFileDialog", "&New Folder", "Folder &Baru"},
    {"QFileDialog", "New Folder", "Folder Baru"},
    {"QFileDialog", "Directories", "Folder"},
    {"QFileDialog", "All Files (*)", "Semua file (*)"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 sudah ada.\nApakah file itu akan diganti?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFile tidak ditemukan.\nPeriksa kembali nama file."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nFolder tidak ditemukan.\nPeriksa kembali nama folder."},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "'%1' dilindungi dari penulisan.\nTetap dihapus?"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Yakin akan menghapus '%1'?"},
    {"QFileDialog", "Could not delete directory.", "Folder tidak dapat dihapus."},
    {"QFileSystemModel", "Name", "Nama"},
    {"QFileSystemModel", "Size", "Ukuran"},
    {"QFileSystemModel", "Type", "Jenis"},
    {"QFileSystemModel", "Kind", "Jenis"},
    {"QFileSystemModel", "Date Modified", "Tanggal Diubah"},
    {"QFileSystemModel", "Computer", "Komputer"},
    {"QFileSystemModel", "My Computer", "Komputer"},
    {"QFileSystemModel", "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or no punctuation marks.",
     "<b>Nama \"%1\" tidak dapat dipakai.</b><p>Pakai nama lain yang lebih pendek atau tanpa tanda baca."},
    {"QFileSystemModel", "Invalid filename", "Nama file tidak sah"},
    {"QAbstractFileIconProvider", "Folder", "Folder"},
    {"QAbstractFileIconProvider", "File Folder", "Folder"},
    {"QAbstractFileIconProvider", "Drive", "Drive"},
    {"QAbstractFileIconProvider", "File", "File"},
    {"QAbstractFileIconProvider", "%1 File", "File %1"},
    {"QAbstractFileIconProvider", "Shortcut", "Pintasan"},
    {"QAbstractFileIconProvider", "Alias", "Pintasan"},
    {"QAbstractFileIconProvider", "Unknown", "Tidak dikenal"},
};

// The names of the program's own file filters, as the file dialogs show them.
const std::pair<const char*, const char*> kFilterNames[] = {
    {"All file type", "Semua jenis file"},
    {"All Files", "Semua file"},
    {"Ext FIle", "File Ext"},
    {"Ext File", "File Ext"},
};

// The standard button texts of Qt's own dialogs (the file dialogs' questions) follow the
// installed captions.
QString standardButtonText(const char* english) {
  const DialogCaptions& c = captions();
  const std::pair<const char*, QString> buttons[] = {{"&Yes", c.yes}, {"&No", c.no},     {"OK", c.ok},
                                                     {"Cancel", c.cancel}, {"&Help", c.help}, {"Abort", c.abort},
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
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files) return QIdentityProxyModel::data(index, role);
    const QModelIndex file = mapToSource(index);
    if (index.column() == kSizeColumn && !files->isDir(file)) return QLocale().formattedDataSize(files->size(file));
    if (index.column() == kDateColumn) return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
  }

 private:
  static constexpr int kSizeColumn = 1;
  static constexpr int kDateColumn = 3;
};

class IndonesianQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override {
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    if (!context || !sourceText) return {};
    return indonesianQtText(context, sourceText);
  }
};

QString runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode,
                      const QString& filter, const QString& startPath, bool askBeforeReplacing = true) {
  QFileDialog dialog(parent, QString(), startPath, indonesianFilter(filter));
  // Qt's own dialog, whose texts are the program's, rather than the desktop's.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setProxyModel(new IndonesianFileColumns(&dialog));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(fileMode);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !askBeforeReplacing);
  if (fileMode == QFileDialog::Directory) dialog.setOption(QFileDialog::ShowDirsOnly);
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

QString indonesianQtText(const char* context, const char* english) {
  if (std::strcmp(context, "QPlatformTheme") == 0) return standardButtonText(english);
  for (const QtText& t : kQtTexts)
    if (std::strcmp(t.context, context) == 0 && std::strcmp(t.english, english) == 0)
      return QString::fromUtf8(t.indonesian);
  return {};
}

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

QtDialogs::QtDialogs() : texts_(std::make_unique<IndonesianQtTexts>()) {
  QCoreApplication::installTranslator(texts_.get());
}

QtDialogs::~QtDialogs() { QCoreApplication::removeTranslator(texts_.get()); }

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

QString QtDialogs::openFile(const QString& filter, const QString& startPath) {
  return runFileDialog(owner(), QFileDialog::AcceptOpen, QFileDialog::ExistingFile, filter, startPath);
}

QString QtDialogs::saveFile(const QString& filter, const QString& startPath) {
  return runFileDialog(owner(), QFileDialog::AcceptSave, QFileDialog::AnyFile, filter, startPath);
}

QString QtDialogs::saveFileName(const QString& filter, const QString& startPath) {
  return runFileDialog(owner(), QFileDialog::AcceptSave, QFileDialog::AnyFile, filter, startPath, false);
}

QString QtDialogs::pickFolder(const QString& startPath) {
  return runFileDialog(owner(), QFileDialog::AcceptOpen, QFileDialog::Directory, QString(), startPath);
}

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

void QtDialogs::preview(const reports::PreparedReport& report) {
  reports::PreviewWindow window(report, *this, owner());
  window.setWindowTitle(QStringLiteral("Pratinjau"));
  window.setWindowState(Qt::WindowMaximized);
  window.exec();
}

}  // namespace platform
