#include "compile/kompilasi.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QShowEvent>
#include <QStyle>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "compile/merge.h"
#include "store/working_archive.h"
#include "ui_kompilasi.h"

namespace {
const QString kNotSuitable = QStringLiteral("Database tidak sesuai");
const QString kFinished = QStringLiteral("Kompilasi selesai");

// What a run that the working folder's disk stopped says: the file, the room it needs, what has
// been compiled and what to do.
QString noRoomMessage(const QString& workingFolder, const QString& file, qint64 bytes, bool earlierFilesAppended) {
  QString text = QStringLiteral("Ruang kosong pada disk folder kerja %1 tidak cukup untuk menyalin data dari file %2: "
                                "diperlukan sekitar %3 MB.\n")
                     .arg(QDir::toNativeSeparators(workingFolder), file)
                     .arg(store::wholeMegabytes(bytes));
  if (earlierFilesAppended) text += QStringLiteral("Data dari file sebelumnya sudah masuk. ");
  text += QStringLiteral("Kompilasi dihentikan: file ini dan file sesudahnya belum dikompilasi. "
                         "Kosongkan ruang pada disk itu, lalu kompilasi file yang belum dikompilasi.");
  return text;
}
}  // namespace

TForm21::TForm21(app::Application& app) : app_(app), ui_(std::make_unique<Ui::TForm21>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(496, 391);
  ui_->Image4->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  ui_->Label14->setText(app_.level().submissionSearchCaption());
  for (QWidget* hidden : {ui_->Edit1, ui_->Edit2, ui_->Edit4}) hidden->hide();

  connect(ui_->Image4, &QToolButton::clicked, this, &TForm21::Image4Click);
  connect(ui_->sButton1, &QPushButton::clicked, this, &TForm21::sButton1Click);
  connect(ui_->sButton2, &QPushButton::clicked, this, &TForm21::sButton2Click);
}

TForm21::~TForm21() = default;

void TForm21::openFromMenu() {
  show();
  raise();
  activateWindow();
}

void TForm21::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TForm21::FormShow() {
  files_.clear();
  ui_->Memo1->clear();
}

void TForm21::setProgress(int value) { ui_->sProgressBar1->setValue(value); }

void TForm21::setFileCount(QLabel* label, int count) {
  label->setText(QString::number(count) + QStringLiteral(" File"));
}

// Choosing the folder: a file picked in it names the folder, whose submission files are listed.
void TForm21::Image4Click() {
  if (running_) return;
  setProgress(0);
  ui_->Label4->clear();
  ui_->Label5->clear();
  const QString picked = app_.dialogs().openFile(app_.level().submissionFilter, ui_->Edit1->text());
  if (!picked.isEmpty()) ui_->Edit1->setText(QDir::toNativeSeparators(QFileInfo(picked).absolutePath() + QLatin1Char('/')));
  // A cancelled dialog lists the folder chosen before again.
  files_ = compile::listSubmissionFiles(QDir::fromNativeSeparators(ui_->Edit1->text()), app_.level());
  ui_->Memo1->setPlainText(compile::names(files_).join(QLatin1Char('\n')));
  setFileCount(ui_->Label4, int(files_.size()));
}

void TForm21::sButton1Click() {
  if (running_) return;
  setProgress(0);
  ui_->Label4->clear();
  ui_->Label5->clear();
  app_.form1()->show();
  hide();
}

// The own faculty: the main window's hidden label that the login fills.
QString TForm21::ownFaculty() const {
  const auto* label = app_.form1()->findChild<QLabel*>(QStringLiteral("Label50"));
  return label ? label->text() : QString();
}

void TForm21::setBusy(bool busy) {
  running_ = busy;
  for (QWidget* w : {static_cast<QWidget*>(ui_->sButton1), static_cast<QWidget*>(ui_->sButton2),
                     static_cast<QWidget*>(ui_->Image4)})
    w->setEnabled(!busy);
}

void TForm21::keepResponsive() { QCoreApplication::processEvents(); }

// "Proses": every listed file in turn is unpacked and appended whole, in one transaction. A file
// that cannot be appended is reported and leaves no row behind; the run goes on with the next.
// A working folder's disk without room for a file ends the run: said once, the files before it
// stay appended.
void TForm21::sButton2Click() {
  if (running_) return;
  setBusy(true);
  int begun = 0;
  int appended = 0;  // files whose rows arrived
  setFileCount(ui_->Label5, begun);
  const std::vector<compile::SubmissionFile> files = files_;
  const int n = int(files.size());
  // Stage k (1 to 3) of file i sets the bar to k * i * 100 / (4 * n), whole percent.
  auto stage = [n](int k, int i) { return k * i * 100 / (4 * n); };
  const QString scratch = app_.workingFolder().compileFolder() + QStringLiteral("/ds.dat");
  // The copies are unpacked into the run's own folder, never behind a link in its place.
  app_.workingFolder().makeOwnFolder(app_.workingFolder().compileFolder());
  const QString faculty = ownFaculty();
  const compile::ConclusionStamp stamp{app_.level().exitStampColumn, app_.form1()->exitStampValue()};

  for (int i = 1; i <= n; ++i) {
    const compile::SubmissionFile& file = files[size_t(i - 1)];
    ++begun;
    ui_->Edit2->setText(file.name);
    ui_->Edit4->setText(QDir::toNativeSeparators(scratch));
    setFileCount(ui_->Label5, begun);
    setProgress(stage(1, i));
    keepResponsive();

    compile::MergeHooks hooks;
    hooks.unpacked = [&] {
      setProgress(stage(2, i));
      keepResponsive();
    };
    hooks.tick = [this] { keepResponsive(); };
    compile::MergeOutcome outcome;
    try {
      outcome = compile::appendSubmissionFile(app_.form1()->ZConnection1.db(), file.path, scratch, faculty, hooks, stamp);
    } catch (const std::exception& e) {
      outcome = {false, 0, QString::fromUtf8(e.what())};
    }
    if (outcome) {
      ++appended;
      setProgress(stage(3, i));
    } else if (outcome.outOfSpace()) {
      qWarning("%s: %s", qPrintable(file.path), qPrintable(outcome.error));
      app_.dialogs().error(noRoomMessage(app_.workingFolder().root(), QFileInfo(file.path).fileName(),
                                         outcome.spaceNeeded, appended > 0));
      break;
    } else {
      qWarning("%s: %s", qPrintable(file.path), qPrintable(outcome.error));
      // The refused file is named, so that the user can tell it from the files that arrived.
      app_.dialogs().information(kNotSuitable + QLatin1Char('\n') + QFileInfo(file.path).fileName());
    }
    keepResponsive();
  }

  setProgress(100);
  setBusy(false);
  app_.dialogs().information(kFinished);
}
