#include "app/application.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <chrono>
#include <optional>

#include "app/UTAMA2.h"
#include "app/PROSES.h"
#include "app/close_guard.h"
#include "app/uMessageDlgIndonesia.h"
#include "compile/kompilasi.h"
#include "editors/ASESOR.h"
#include "editors/PATEN.h"
#include "editors/PROSIDING.h"
#include "editors/Unilaikelompok.h"
#include "editors/bidang_pengabdian.h"
#include "editors/identitas.h"
#include "editors/list.h"
#include "editors/profesor.h"
#include "editors/publikasi2.h"
#include "editors/seni.h"
#include "editors/setting.h"
#include "platform/qt_dialogs.h"
#include "platform/windows.h"
#include "store/program_temporaries.h"
#include "store/run_lock.h"
#include "reports/KESIMPULAN.h"
#include "reports/KESIMPULAN_WAJIB.h"
#include "reports/bidang_penelitian.h"
#include "reports/buku.h"
#include "reports/cetak.h"
#include "reports/pendidikan.h"
#include "reports/publikasi.h"
#include "rows/bidang_pendidikan.h"

static void initTemplateResources() { Q_INIT_RESOURCE(templates); }

namespace app {

Application::Application(store::LevelId level, platform::Dialogs& dialogs, const Paths& paths)
    : level_(store::level(level)),
      dialogs_(dialogs),
      programFolder_(QDir::cleanPath(paths.programFolder)),
      workingFolder_(paths.workingFolder) {
  initTemplateResources();
}

// The program's run releases its locks here, once every handler has returned.
Application::~Application() { releaseLocks(); }

QString Application::programFile(const QString& name) const { return programFolder_ + QLatin1Char('/') + name; }

bool Application::start() {
  QString refusal = lockWorkingFolder();
  if (refusal.isEmpty()) {
    refusal = lockWorkingFile();
    // A refused start keeps nothing while it says so.
    if (!refusal.isEmpty()) workingFolder_.unlock();
  }
  if (!refusal.isEmpty()) {
    refuseStart(refusal);
    return false;
  }
  // The run ends only in its own ways, never because its last window was closed.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  createWindows();
  guardWindowCloses();
  for (QWidget* window : windows()) platform::placeOnShow(window);
  dialogs_.setParentWindow(form1_.get());
  dialogs_.setOfficeFolder(programFolder_);
  form1_->FormCreate();
  // A run that ended over a start-up message never shows its window again.
  if (!terminated_) form1_->show();
  return true;
}

namespace {

// A run of the same folder that has closed its windows ends by itself within seconds (freeing a
// large office's files takes the longest); one that takes longer is said as a run that holds it.
constexpr std::chrono::minutes kEndingRunPatience{2};

// "Program kompilasi lain sedang memakai <what>", with the program and the computer the lock file
// `lock` names and the lock file itself: after a crash on a shared folder, the office knows which
// program to close, or which file to delete.
QString heldBy(const QString& what, const QString& lock) {
  const std::optional<store::LockOwner> owner = store::LockOwner::parse(store::RunLock::read(lock));
  QString holder;
  if (owner)
    holder = QStringLiteral(": %1 di komputer %2")
                 .arg(owner->program.isEmpty() ? QStringLiteral("program") : owner->program, owner->host);
  return QStringLiteral("Program kompilasi lain sedang memakai %1%2 (file kunci %3). "
                        "Tutup program itu terlebih dahulu.")
      .arg(what, holder, QDir::toNativeSeparators(lock));
}

// The lock file `lock` cannot be made because `entry`, at its name or in a folder standing there,
// cannot be removed.
QString blockedBy(const QString& what, const QString& lock, const QString& entry) {
  return QStringLiteral("%1 tidak dapat dipakai: file kuncinya %2 tidak dapat dibuat, karena %3 "
                        "tidak dapat dihapus. Periksa hak akses %3.")
      .arg(what, QDir::toNativeSeparators(lock), QDir::toNativeSeparators(entry));
}

}  // namespace

QString Application::lockWorkingFolder() {
  const QString folder = QDir::toNativeSeparators(workingFolder_.root());
  switch (workingFolder_.lock(kEndingRunPatience)) {
    case store::LockOutcome::Taken:
      return {};
    case store::LockOutcome::HeldByAnother:
      return heldBy(QStringLiteral("folder kerja ") + folder, workingFolder_.lockFile());
    case store::LockOutcome::NotWritable:
      break;
  }
  if (!workingFolder_.lockBlockedBy().isEmpty())
    return blockedBy(QStringLiteral("Folder kerja ") + folder, workingFolder_.lockFile(),
                     workingFolder_.lockBlockedBy());
  return QStringLiteral("Folder kerja %1 tidak dapat dipakai: folder itu tidak dapat dibuat "
                        "atau ditulisi. Periksa disk dan hak akses folder itu.")
      .arg(folder);
}

// Says why the start is refused. Left unanswered, the message closes by itself when a run's idle
// exit would have ended it, and the refused start ends as every other start nobody attends.
void Application::refuseStart(const QString& text) {
  QTimer closing;
  closing.setSingleShot(true);
  closing.setTimerType(Qt::PreciseTimer);
  // Hiding a message ends its loop.
  connect(&closing, &QTimer::timeout, &closing, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
  });
  closing.start(kIdleExitMs);
  dialogs_.information(text);
}

void Application::createWindows() {
  form1_ = std::make_unique<TForm1>(*this);
  form2_ = std::make_unique<TForm2>(*this);
  form3_ = std::make_unique<TForm3>(*this);
  form4_ = std::make_unique<TForm4>(*this);
  form5_ = std::make_unique<TForm5>(*this);
  form6_ = std::make_unique<TForm6>(*this);
  form7_ = std::make_unique<TForm7>(*this);
  form8_ = std::make_unique<TForm8>(*this);
  form9_ = std::make_unique<TForm9>(*this);
  form10_ = std::make_unique<TForm10>(*this);
  form11_ = std::make_unique<TForm11>(*this);
  form12_ = std::make_unique<TForm12>(*this);
  form13_ = std::make_unique<TForm13>(*this);
  form14_ = std::make_unique<TForm14>(*this);
  form15_ = std::make_unique<TForm15>(*this);
  form16_ = std::make_unique<TForm16>(*this);
  rnilaikelompok_ = std::make_unique<TRnilaikelompok>(*this);
  form17_ = std::make_unique<TForm17>(*this);
  form18_ = std::make_unique<TForm18>(*this);
  form19_ = std::make_unique<TForm19>(*this);
  form20_ = std::make_unique<TForm20>(*this);
  form21_ = std::make_unique<TForm21>(*this);
}

// A working database file beside the program that another program works on is refused. A
// program folder where no lock can be written (read-only) does not stop the start; something at
// the lock's name that cannot be removed does, since the run would hold no lock.
QString Application::lockWorkingFile() {
  const QString workingFile = store::findWorkingFile(programFolder_, level_);
  if (workingFile.isEmpty()) return {};
  const QString path = programFile(workingFile);
  const QString file = QStringLiteral("file database ") + QDir::toNativeSeparators(path);
  switch (workingFileLock_.lock(path)) {
    case store::LockOutcome::HeldByAnother:
      return heldBy(file, workingFileLock_.heldBy());
    case store::LockOutcome::NotWritable:
      if (!workingFileLock_.blockedBy().isEmpty())
        return blockedBy(QStringLiteral("File database ") + QDir::toNativeSeparators(path),
                         store::programLock(path), workingFileLock_.blockedBy());
      break;
    case store::LockOutcome::Taken:
      break;
  }
  workingFileName_ = workingFile;
  return {};
}

// The report form TRnilaikelompok is a description of bands, not a window.
std::vector<QWidget*> Application::windows() const {
  return {form1_.get(),  form2_.get(),  form3_.get(),  form4_.get(),  form5_.get(),  form6_.get(),  form7_.get(),
          form8_.get(),  form9_.get(),  form10_.get(), form11_.get(), form12_.get(), form13_.get(), form14_.get(),
          form15_.get(), form16_.get(), form17_.get(), form18_.get(), form19_.get(), form20_.get(), form21_.get()};
}

// The main window and the progress window refuse their close; every other window goes back.
void Application::guardWindowCloses() {
  auto* guard = new CloseGuard(*this);
  for (QWidget* window : windows()) {
    if (window == form1_.get() || window == form19_.get())
      guard->refuse(window);
    else
      guard->watch(window);
  }
}

void Application::terminate() {
  if (!terminated_) endRun();
  // Whatever loop runs (the program's, an open message's), the program leaves it, and a message
  // a handler still shows afterwards returns at once. Unlike quit(), nothing can refuse this, and
  // it holds before the program's own loop has started.
  if (quitOnTerminate_) QCoreApplication::exit(0);
}

void Application::endRun() {
  terminated_ = true;
  // Hiding a message ends its loop too.
  for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
  if (form1_) form1_->ZConnection1.disconnect();
  // A program started from now on waits for this run instead of being sent away.
  workingFolder_.markEnding();
  emit windowsClosed();
  for (const std::function<void()>& work : afterWindowsClose_) work();
  afterWindowsClose_.clear();
  if (!quitOnTerminate_) releaseLocks();
  emit terminated();
}

// The working file first: a program waiting for the folder then finds the file free as well.
void Application::releaseLocks() {
  workingFileLock_.unlock();
  workingFolder_.unlock();
}

int runProgram(int argc, char** argv, store::LevelId level) {
  QApplication qtApp(argc, argv);
  installIndonesianCaptions();
  platform::useIndonesianLocale();
  platform::QtDialogs dialogs;
  Application application(level, dialogs,
                          {QCoreApplication::applicationDirPath(), store::WorkingFolder::defaultRoot()});
  if (!application.start()) return 1;
  // A run that ended during its start (the idle exit over an unanswered start-up message) has no
  // loop left to run. Either way the locks are released as `application` goes, right before the
  // program ends.
  if (application.isTerminated()) return 0;
  return qtApp.exec();
}

}  // namespace app
