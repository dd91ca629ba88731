// The main window's hidden controls: buttons that are never shown and one handler that no
// control calls. They lead to the lecturer-level editors and pack a file by hand.

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "app/failure_text.h"
#include "editors/Unilaikelompok.h"
#include "editors/bidang_pengabdian.h"
#include "editors/identitas.h"
#include "editors/profesor.h"
#include "editors/setting.h"
#include "reports/cetak.h"
#include "reports/recap.h"
#include "store/query.h"
#include "store/working_archive.h"
#include "store/xy_table.h"
#include "ui_UTAMA2.h"

namespace {

// The performance rows of one type in the period, without their evidence files.
reports::Dataset performanceRows(store::Connection& connection, const QString& type, const app::LoginContext& context) {
  store::Query q(connection, QStringLiteral("select b, d, e, f, g, h, i, id from xy where a = :a and tahun = :tahun "
                                            "and semester = :semester order by rowid"));
  return reports::Dataset::fromQuery(q.bindText(QStringLiteral("a"), type)
                                         .bindText(QStringLiteral("tahun"), context.year)
                                         .bindText(QStringLiteral("semester"), context.semester)
                                         .open());
}

// Whether two paths name one file: through links too, and without taking two missing files for
// one.
bool sameFile(const QString& a, const QString& b) {
  const QString canonical = QFileInfo(a).canonicalFilePath();
  if (!canonical.isEmpty()) return canonical == QFileInfo(b).canonicalFilePath();
  return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

void TForm1::connectHiddenControls() {
  // The two manual packing buttons of the group `UTAMA`, hidden like the others.
  for (QPushButton** button : {&Button8, &Button9}) {
    *button = new QPushButton(ui_->UTAMA);
    (*button)->hide();
  }
  Button8->setObjectName(QStringLiteral("Button8"));
  Button8->setText(QStringLiteral("Button8"));
  Button9->setObjectName(QStringLiteral("Button9"));
  Button9->setText(QStringLiteral("Button9"));
  // The file packed by hand until another is picked: the run's database.
  ui_->Edit16->setText(app_.workingFolder().database());
  connect(ui_->BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
  connect(ui_->BitBtn8, &QPushButton::clicked, this, &TForm1::BitBtn8Click);
  connect(ui_->BitBtn9, &QPushButton::clicked, this, &TForm1::BitBtn9Click);
  connect(ui_->BitBtn10, &QPushButton::clicked, this, &TForm1::BitBtn10Click);
  connect(ui_->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
  connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
}

// Shows the lecturer identity form.
void TForm1::sLabelFX1Click() {
  hide();
  app_.form2()->show();
}

// The professor obligation editor in assessor-checklist mode; its caption is the record type.
void TForm1::BitBtn5Click() {
  const QString type = xy::type::kProfessorObligation;
  app_.form16()->showChecklistMode(TForm16::ChecklistOpener::MainWindow, type, type);
}

// The report host with the office logo and the four performance-row lists prepared; nothing is
// printed, and a failure is silent.
void TForm1::BitBtn8Click() {
  try {
    ZConnection1.connect();
    app_.form17()->show();
    hide();
    const reports::OfficeIdentity identity = reports::readOfficeIdentity(ZConnection1, app_.level());
    const QString logo = app_.programFile(QStringLiteral("pt.jpg"));
    ui_->Label37->setText(logo);
    reports::writeLogoFile(identity.logo, logo);
    TRnilaikelompok& report = *app_.rnilaikelompok();
    report.setTitleBandHeight(1550);
    const app::LoginContext context = loginContext();
    const QStringList types = xy::type::performanceTypes();
    for (size_t i = 0; i < report.performanceRows.size(); ++i)
      report.performanceRows[i] = performanceRows(ZConnection1, types[int(i)], context);
  } catch (const std::exception&) {
  }
}

// The conclusion menu with the professor obligation items of the period prepared.
void TForm1::BitBtn9Click() {
  const app::LoginContext context = loginContext();
  if (context.thresholds[0].isEmpty() || context.year.isEmpty() || context.semester.isEmpty() ||
      context.lecturerId.isEmpty()) {
    app_.dialogs().message(QStringLiteral("Information"), QStringLiteral("Silahkan lengkapi data identitas"),
                           platform::Icon::Information);
    return;
  }
  try {
    ZConnection1.connect();
    store::Query office(ZConnection1, QStringLiteral("select tahun, semester, logo, ak from xy where a = :a "
                                                     "order by rowid limit 1"));
    office.bindText(QStringLiteral("a"), app_.level().identityType).openFirst();
    const QString logo = app_.programFile(QStringLiteral("pt.jpg"));
    ui_->Label37->setText(logo);
    reports::writeLogoFile(office.first(2).bytes(), logo);
    app_.form16()->listItemsBetween(office.first(0).toString() + QStringLiteral("-01-01"),
                                    office.first(1).toString() + QStringLiteral("-12-31"));
    app_.form18()->setPhotoFile();
    reports::writeLogoFile(office.first(3).bytes(), app_.form18()->photoFile());
  } catch (const std::exception&) {
  }
  app_.form18()->show();
  hide();
}

// The settings window.
void TForm1::BitBtn10Click() {
  try {
    ZConnection1.connect();
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Jendela setting tidak dapat dibuka"), e), e);
    return;
  }
  app_.form11()->openFor(loginName());
}

// The main menu with the logo; without the office's identity and its logo, the identity panel.
void TForm1::Button4Click() {
  ui_->sGroupBox1->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->menuArea, ui_->GroupBox2, ui_->UTAMA}) w->show();
  QByteArray logo;
  try {
    store::Query q(ZConnection1, QStringLiteral("select logo from xy where a = :type and jpt not null"));
    q.bindText(QStringLiteral("type"), app_.level().identityType).openFirst();
    logo = q.first(0).bytes();
  } catch (const std::exception&) {
    logo.clear();
  }
  if (QPixmap().loadFromData(logo)) {
    showLogo(logo, ui_->Image13);
    return;
  }
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->menuArea, ui_->GroupBox2, ui_->UTAMA}) w->hide();
  ui_->sGroupBox1->show();
}

// Picks the file to pack by hand.
void TForm1::Button8Click() {
  const QString start = SaveDialog1FileName.isEmpty() ? ui_->Edit16->text() : SaveDialog1FileName;
  const QString chosen = app_.dialogs().saveFile(QStringLiteral("All file type (*)"), start);
  if (chosen.isEmpty()) return;
  SaveDialog1FileName = chosen;
  ui_->Edit16->setText(chosen);
}

// Packs that file by hand into a working database file named after the save dialog's file, with
// the level's extension, in that file's folder. That name is the working file of an office of
// the level below: an existing file is replaced only when the user agrees, and this run's own
// working file never (only "7" and the export write it).
void TForm1::Button9Click() {
  const QString dialogFile =
      SaveDialog1FileName.isEmpty() ? app_.workingFolder().file(QStringLiteral("data/ds.dat")) : SaveDialog1FileName;
  const QFileInfo named(dialogFile);
  const QString target =
      QDir(named.absolutePath()).filePath(named.completeBaseName() + app_.level().manualZipExtension);
  if (!workingFile().isEmpty() && sameFile(target, workingFile())) {
    app_.dialogs().error(QStringLiteral("File %1 adalah file database program ini dan tidak ditimpa. "
                                        "Pilih nama file lain.")
                             .arg(QDir::toNativeSeparators(target)));
    return;
  }
  const store::FileStamp asked = store::FileStamp::of(target);
  if (asked.exists && !app_.dialogs().confirm(QStringLiteral("File %1 sudah ada. Ganti file tersebut?")
                                                   .arg(QDir::toNativeSeparators(target))))
    return;
  // What the user agreed to replace (or nothing, when no file was there) is what is replaced.
  auto unchangedSinceAsked = [&target, &asked] {
    return store::FileStamp::of(target) == asked
               ? store::ArchiveResult{true, QString()}
               : store::ArchiveResult{false, QStringLiteral("%1 changed meanwhile").arg(target)};
  };
  const QString source = ui_->Edit16->text().isEmpty() ? app_.workingFolder().database() : ui_->Edit16->text();
  store::ArchiveResult packed;
  try {
    // The run's database is closed first so that the file holds every change; the next
    // handler that needs it opens it again.
    if (QFileInfo(source) == QFileInfo(app_.workingFolder().database())) ZConnection1.disconnect();
    packed = store::packDatabase(source, target, store::PackMethod::Automatic, {}, QByteArray("SQLite format 3", 16),
                                 unchangedSinceAsked);
  } catch (const std::exception& e) {
    packed = {false, QString::fromUtf8(e.what())};
  }
  if (packed)
    app_.dialogs().information(QStringLiteral("Zip File Berhasil"));
  else
    app_.dialogs().error(QStringLiteral("Zip File gagal"));
}
