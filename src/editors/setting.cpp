#include "editors/setting.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>

#include "app/PROSES.h"
#include "app/UTAMA2.h"
#include "app/application.h"
#include "app/failure_text.h"
#include "platform/controls.h"
#include "store/office_login.h"
#include "store/office_settings.h"
#include "store/save_exit.h"
#include "store/settings.h"
#include "ui_setting.h"

namespace {
const QString kExportFailed = QStringLiteral("penyimpanan gagal, silahkan ulangi");

// While a handler of the settings window runs, the dialogs it shows stand over it, not over the
// main window behind it (a box over the main window brings that window to the front); when the
// handler ends, the settings window is the active window again.
class InFront {
 public:
  InFront(QWidget* window, platform::Dialogs& dialogs)
      : window_(window), dialogs_(dialogs), previous_(dialogs.parentWindow()) {
    dialogs_.setParentWindow(window_);
  }
  ~InFront() {
    dialogs_.setParentWindow(previous_);
    if (!window_->isVisible()) return;
    window_->raise();
    window_->activateWindow();
  }

 private:
  QWidget* window_;
  platform::Dialogs& dialogs_;
  QWidget* previous_;
};

}  // namespace

TForm11::TForm11(app::Application& application) : app_(application), ui_(std::make_unique<Ui::TForm11>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form11"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(639, 544);
  ui_->Image4->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  ui_->Image1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  // The login's password is never kept in the clear: the hidden edit stays empty.
  ui_->Edit3->hide();
  // The passwords are taken as the login's password box delivers them, and masked with "*" (the
  // window's sheet says so: the panels' own sheets keep a box's own sheet from counting).
  platform::makeUpperCase(ui_->Edit1);
  platform::makeUpperCase(ui_->Edit2);
  // The passwords take, typed or pasted, no more than the login's password box: a longer new one
  // could never be given at the login, nor a longer old one have been.
  ui_->Edit1->setMaxLength(store::kPasswordMaxLength);
  ui_->Edit2->setMaxLength(store::kPasswordMaxLength);
  setStyleSheet(styleSheet() +
                QStringLiteral(" QLineEdit#Edit1, QLineEdit#Edit2 { lineedit-password-character: 42; }"));

  connect(ui_->Button1, &QPushButton::clicked, this, &TForm11::Button1Click);
  connect(ui_->Image4, &QToolButton::clicked, this, &TForm11::Image4Click);
  connect(ui_->Image1, &QToolButton::clicked, this, &TForm11::Image1Click);
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &TForm11::BitBtn1Click);
  connect(ui_->BitBtn2, &QPushButton::clicked, this, &TForm11::BitBtn2Click);
}

TForm11::~TForm11() = default;

void TForm11::openFor(const QString& loginName) {
  ui_->Label10->setText(QStringLiteral("Nama User : ") + loginName);
  ui_->Edit1->clear();
  ui_->Edit2->clear();
  show();
  raise();
  activateWindow();
}

// ---- Clear Data -------------------------------------------------------------------------

void TForm11::Button1Click() {
  InFront inFront(this, app_.dialogs());
  if (!app_.dialogs().confirm(QStringLiteral("Yakin akan malakukan clear data?"))) return;
  TForm1* main = app_.form1();
  try {
    store::clearOfficeData(main->ZConnection1.db(), app_.level(), main->loginName(),
                           store::assessorPassword(app_.programFolder()));
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Clear data gagal"), e), e);
    return;
  }
  app_.dialogs().information(QStringLiteral("Data berhasil dihapus"));
}

// ---- Impor Data -------------------------------------------------------------------------

// The lead of a refused import follows its cause: a file the checks refused, or one whose cause
// the system did not name, "tidak dapat digunakan"; no room or no right to write as such.
QString TForm11::importFailedMessage(const store::ArchiveResult& refused) const {
  const QString failed = QStringLiteral("Impor database gagal");
  const QString programFolder = QDir::toNativeSeparators(app_.programFolder());
  switch (refused.cause) {
    case store::FailureCause::NoRoom:
      return app::failureLead(failed, refused.cause,
                              QStringLiteral("folder program %1 atau folder kerja %2")
                                  .arg(programFolder, QDir::toNativeSeparators(app_.workingFolder().root())),
                              refused.spaceNeeded);
    case store::FailureCause::NoAccess:
      return app::failureLead(
          failed, refused.cause,
          QStringLiteral("file database %1 atau folder program %2")
              .arg(QDir::toNativeSeparators(app_.form1()->workingFile()), programFolder));
    default:
      return failed + QStringLiteral(", file tidak dapat digunakan");
  }
}

void TForm11::Image4Click() {
  InFront inFront(this, app_.dialogs());
  const QString chosen = app_.dialogs().openFile(QStringLiteral("Ext FIle(*.ext*)"), app_.programFolder());
  if (chosen.isEmpty()) return;
  const QString workingFile = app_.form1()->workingFile();
  store::ArchiveResult imported{false, QStringLiteral("no working database file")};
  try {
    // The check copy goes into the run's own "data" folder, never behind a link in its place.
    app_.workingFolder().makeOwnFolder(app_.workingFolder().dataFolder());
    if (!workingFile.isEmpty())
      imported = store::importWorkingFile(chosen, workingFile, app_.workingFolder().importScratch(), app_.level());
  } catch (const std::exception& e) {
    imported = store::failureOf(e);
  }
  if (!imported) {
    app_.dialogs().error(importFailedMessage(imported));
    return;
  }
  app_.dialogs().information(QStringLiteral("Impor database berhasil, program akan ditutup"));
  hide();
  // The run ends without save-and-exit: the next start unpacks the imported file.
  app_.terminate();
}

// ---- Ekspor Data ------------------------------------------------------------------------

void TForm11::Image1Click() {
  InFront inFront(this, app_.dialogs());
  TForm1* main = app_.form1();
  const QString workingFile = QFileInfo(main->workingFile()).fileName();
  const QString lastFolder =
      main->SaveDialog1FileName.isEmpty() ? app_.programFolder() : QFileInfo(main->SaveDialog1FileName).absolutePath();
  const QString chosen =
      app_.dialogs().saveFile(QStringLiteral("All file type (*)"), QDir(lastFolder).filePath(workingFile));
  if (chosen.isEmpty()) return;
  main->SaveDialog1FileName = chosen;
  // Only the chosen folder is used: the export always carries the working file name.
  const QString archive = QDir(QFileInfo(chosen).absolutePath()).filePath(workingFile);

  TForm19* progress = app_.form19();
  const bool exported = !workingFile.isEmpty() && exportTo(archive);
  progress->hide();
  if (!exported) {
    if (main->replaceGuard(archive) && main->workingFileChanged())
      main->reportWorkingFileChanged();
    else
      app_.dialogs().error(kExportFailed);
    return;
  }
  app_.dialogs().information(QStringLiteral("Ekspor database berhasil"));
}

bool TForm11::exportTo(const QString& archive) {
  TForm19* progress = app_.form19();
  // An export beside the program replaces the working file: like a save, never over a file that
  // someone else changed, and afterwards the run knows the file as its own.
  TForm1* main = app_.form1();
  const auto guard = main->replaceGuard(archive);
  const bool ontoWorkingFile = bool(guard);
  if (ontoWorkingFile && main->workingFileChanged()) return false;
  try {
    progress->show();
    progress->setProgress(10);
    // Closed so that the file holds every change; the next handler that needs it opens it again.
    app_.form1()->ZConnection1.disconnect();
    progress->setProgress(20);
    const store::ArchiveResult packed = store::packWorkingFile(
        app_.workingFolder(), archive, [progress](double share) { progress->setProgress(40 + int(share * 60)); },
        guard);
    if (!packed) return false;
    if (ontoWorkingFile) main->rememberWorkingFile();
    progress->setProgress(100);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// ---- Ubah Password Login ----------------------------------------------------------------

void TForm11::BitBtn1Click() {
  InFront inFront(this, app_.dialogs());
  TForm1* main = app_.form1();
  bool changed = false;
  try {
    changed = store::changeLoginPassword(main->ZConnection1.db(), app_.level(), main->loginName(),
                                         ui_->Edit1->text(), ui_->Edit2->text());
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Password tidak dapat diubah"), e), e);
    return;
  }
  if (!changed) {
    app_.dialogs().message(QStringLiteral("Peringatan"), QStringLiteral("Cek kembali data yang anda masukkan"),
                           platform::Icon::Information);
    return;
  }
  ui_->Edit1->clear();
  ui_->Edit2->clear();
  app_.dialogs().information(QStringLiteral("Password berhasil diubah"));
}

// ---- Ubah Data Perguruan Tinggi ---------------------------------------------------------

void TForm11::BitBtn2Click() {
  hide();
  TForm1* main = app_.form1();
  // The office's own identity record, loaded as menu button "1" loads it.
  main->BitBtn1Click();
  main->resize(450, 420);
  main->show();
}
