#include "app/application.h"

#include <QApplication>
#include <QDir>

#include "app/UTAMA2.h"
#include "app/PROSES.h"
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

Application::~Application() = default;

QString Application::programFile(const QString& name) const { return programFolder_ + QLatin1Char('/') + name; }

bool Application::start() {
  if (!workingFolder_.lock()) {
    dialogs_.message(QStringLiteral("Informasi"),
                     QStringLiteral("Program kompilasi lain sedang memakai folder kerja %1. "
                                    "Tutup program itu terlebih dahulu.")
                         .arg(QDir::toNativeSeparators(workingFolder_.root())),
                     platform::Icon::Information);
    return false;
  }
  createWindows();
  dialogs_.setParentWindow(form1_.get());
  form1_->FormCreate();
  form1_->show();
  return true;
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

void Application::terminate() {
  if (terminated_) return;
  terminated_ = true;
  for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
  if (form1_) form1_->ZConnection1.disconnect();
  workingFolder_.unlock();
  emit terminated();
  if (quitOnTerminate_) QCoreApplication::quit();
}

int runProgram(int argc, char** argv, store::LevelId level) {
  QApplication qtApp(argc, argv);
  installIndonesianCaptions();
  platform::QtDialogs dialogs;
  Application application(level, dialogs,
                          {QCoreApplication::applicationDirPath(), store::WorkingFolder::defaultRoot()});
  if (!application.start()) return 1;
  return qtApp.exec();
}

}  // namespace app
