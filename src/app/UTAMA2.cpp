#include "app/UTAMA2.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "app/PROSES.h"
#include "app/application.h"
#include "app/failure_text.h"
#include "app/resource_writer.h"
#include "app/startup_trace.h"
#include "compile/kompilasi.h"
#include "reports/bidang_penelitian.h"
#include "reports/buku.h"
#include "reports/pendidikan.h"
#include "reports/publikasi.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/pictures.h"
#include "store/durable_file.h"
#include "store/month_names.h"
#include "store/office_login.h"
#include "store/office_settings.h"
#include "store/replace_check.h"
#include "store/save_exit.h"
#include "store/working_archive.h"
#include "store/xy_table.h"
#include "ui_UTAMA2.h"

namespace {

const QString kSaveFailed = QStringLiteral("Penyimpanan gagal, silahkan coba lagi");
const int kOfficeNameLength = 50;
// The idle exit: a run left at the login panel this long ends by itself.
using app::kIdleExitMs;
// A start-up message the idle exit may close stays at least this long, even after a long
// preparation, so that the user can read it.
const int kStartUpMessageReadingMs = 10000;
// Preparing the database for longer than this shows the progress window.
const int kShowPreparationAfterMs = 500;

// The login context: hidden controls of the main window and the columns they hold. The
// thresholds always come from the first row with a user, the rest from the office identity
// record once the office has logged in.
struct ContextField {
  const char* control;
  const char* column;
  bool threshold;
};
const ContextField kLoginContext[] = {
    {"Edit12", "jpt", false}, {"Label31", "aj", false}, {"Label32", "x", false}, {"Label36", "y", false},
    {"Label33", "id", false}, {"Label38", "no", false}, {"Label44", "b1", true}, {"Label45", "b2", true},
    {"Label46", "b3", true},  {"Label47", "b4", true},  {"Label48", "b5", true}, {"Label49", "b6", true}};

QString fieldText(const store::Row& row, const char* column) {
  const int pos = xy::columnIndex(QLatin1String(column));
  return pos >= 0 && size_t(pos) < row.size() ? row[size_t(pos)].toString() : QString();
}

QByteArray fieldBytes(const store::Row& row, const char* column) {
  const int pos = xy::columnIndex(QLatin1String(column));
  return pos >= 0 && size_t(pos) < row.size() ? row[size_t(pos)].bytes() : QByteArray();
}

void setControlText(QWidget* control, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(text);
}

}  // namespace

TForm1::TForm1(app::Application& application) : app_(application), ui_(std::make_unique<Ui::TForm1>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form1"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  ui_->GroupBox1->setStyleSheet(QStringLiteral("QGroupBox#GroupBox1 { background: palette(highlight); }"
                                               "QGroupBox#GroupBox1 QLabel { color: yellow; font-weight: bold; }"));

  auto makeTimer = [this](const char* name, int interval, bool singleShot) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    timer->setSingleShot(singleShot);
    return timer;
  };
  Timer1 = makeTimer("Timer1", 1000, true);
  Timer2 = makeTimer("Timer2", 1000, true);
  Timer5 = makeTimer("Timer5", 15000, false);
  // The idle exit ends the run at its 15 s, not up to 5 % before or after as a coarse timer may.
  Timer5->setTimerType(Qt::PreciseTimer);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
  connect(Timer5, &QTimer::timeout, this, &TForm1::Timer5Timer);

  connect(ui_->Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
  connect(ui_->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
  connect(ui_->Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
  // The user changing the name stops the idle exit; the names the opening puts in the box do not.
  connect(ui_->ComboBox2->lineEdit(), &QLineEdit::textEdited, this, &TForm1::ComboBox2Change);
  connect(ui_->ComboBox2, qOverload<int>(&QComboBox::activated), this, &TForm1::ComboBox2Change);
  platform::onEnter(ui_->ComboBox2, [this] { ComboBox2Enter(); });
  platform::onEnter(ui_->Edit9, [this] { Edit9Enter(); });
  // A press on a control of the login panel (the name box, its arrow or its list too) is the user
  // entering it, even when the box got the focus as the window was shown. "Keluar" ends the run.
  for (QWidget* control : std::initializer_list<QWidget*>{ui_->ComboBox2, ui_->Edit9, ui_->Button5, ui_->Button6})
    platform::onPress(control, [this] { userEntersLoginPanel(); });
  // A box pressed while the panel waits for the names takes the cursor once they are offered.
  for (QWidget* box : std::initializer_list<QWidget*>{ui_->ComboBox2, ui_->Edit9})
    platform::onPress(box, [this, box] {
      if (!box->isEnabled()) boxPressedWhileWaiting_ = box;
    });
  ui_->Edit9->setMaxLength(store::kPasswordMaxLength);
  platform::makeUpperCase(ui_->Edit9);
  platform::makeDefaultButton(ui_->Button5);

  connect(ui_->ComboBox1, qOverload<int>(&QComboBox::activated), this, &TForm1::ComboBox1Select);
  platform::onExit(ui_->ComboBox1, [this] { ComboBox1Exit(); });
  connect(ui_->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(ui_->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  for (QLineEdit* e : {ui_->Edit1, ui_->Edit17, ui_->Edit3, ui_->Edit5}) platform::makeUpperCase(e);
  // What the login and identity boxes hold reaches table xy; the password is hashed and stays free.
  platform::acceptOnlyCp1252(ui_->ComboBox2);
  platform::acceptOnlyCp1252(ui_->ComboBox1);
  // The office's names take at most 50 characters from the user; a longer stored name stays whole.
  for (QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4, ui_->Edit5, ui_->Edit6})
    platform::acceptOnlyCp1252(e, kOfficeNameLength);
  for (QLineEdit* e : {ui_->Edit17, ui_->Edit18, ui_->Edit19, ui_->Edit20}) platform::acceptOnlyCp1252(e);

  connect(ui_->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
  connect(ui_->BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
  connect(ui_->BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
  connect(ui_->BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
  connect(ui_->BitBtn6, &QPushButton::clicked, this, &TForm1::BitBtn6Click);
  connect(ui_->BitBtn7, &QPushButton::clicked, this, &TForm1::BitBtn7Click);
  connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connectHiddenControls();

  applyLevelToIdentityPanel();
  // A run that ends while its database is prepared leaves the preparation unfinished.
  connect(&app_, &app::Application::windowsClosed, this, [this] { preparation_.stop(); });
}

TForm1::~TForm1() = default;

QString TForm1::loginName() const { return ui_->ComboBox2->currentText(); }

// ---- Layouts ----------------------------------------------------------------------------

void TForm1::showPanels(std::initializer_list<QWidget*> shown, const QSize& size) {
  for (QWidget* panel : std::initializer_list<QWidget*>{ui_->GroupBox1, ui_->menuArea, ui_->Panel3, ui_->sGroupBox1})
    panel->setVisible(std::find(shown.begin(), shown.end(), panel) != shown.end());
  // The window takes the state's size at once: the layout first forgets the panels just hidden,
  // which would otherwise keep the window as large as they needed.
  layout()->invalidate();
  layout()->activate();
  resize(size);
}

void TForm1::showLoginPanel() { showPanels({ui_->Panel3}, QSize(400, 200)); }
void TForm1::showIdentityPanel() { showPanels({ui_->sGroupBox1}, QSize(450, 484)); }

void TForm1::showMainMenu() {
  showPanels({ui_->GroupBox1, ui_->menuArea}, QSize(820, 550));
}

void TForm1::prepareLoginPanel() {
  setLoginControlsEnabled(true);
  showLoginPanel();
}

// Until the names are offered, nothing of the login panel but "Keluar" can be used. A box that
// held the focus gives it up first: the focus moving on to the next control is not the user's.
void TForm1::setLoginControlsEnabled(bool enabled) {
  const std::initializer_list<QWidget*> controls{ui_->ComboBox2, ui_->Edit9, ui_->Button5, ui_->Button6};
  if (!enabled && std::find(controls.begin(), controls.end(), focusWidget()) != controls.end())
    focusWidget()->clearFocus();
  for (QWidget* w : controls) w->setEnabled(enabled);
}

void TForm1::setLoginButtons(bool loginState) {
  ui_->Button5->setVisible(loginState);
  ui_->Button6->setVisible(!loginState);
}

void TForm1::applyLevelToIdentityPanel() {
  const store::Level& level = app_.level();
  ui_->sLabelFX1->setText(level.identityPanelTitle);
  ui_->ComboBox1->addItems(level.institutionTypes);
  ui_->ComboBox1->setEditText(xy::domain::kDefaultInstitutionType);
  ui_->Label9->setVisible(level.institutionTypeShown);
  ui_->ComboBox1->setVisible(level.institutionTypeShown);
  ui_->Label10->setText(level.unitCaption);
  ui_->Label11->setText(level.headCaption);
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->Label13, ui_->Edit3, ui_->Label12, ui_->Edit4,
                                                    ui_->Label52, ui_->Edit19})
    w->setVisible(level.facultyFieldsShown);
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->Label14, ui_->Edit5, ui_->Label15, ui_->Edit6,
                                                    ui_->Label53, ui_->Edit20})
    w->hide();
  const bool oneLine = level.headerStyle == store::HeaderStyle::OneLine;
  ui_->Label55->setVisible(oneLine);
  ui_->Label7->setVisible(!oneLine);
}

// ---- Start-up ---------------------------------------------------------------------------

void TForm1::FormCreate() {
  sinceStart_.start();
  // Where no names can ever be offered, the run ends by itself 15 s after its start.
  Timer5->start(kIdleExitMs);
  prepareLoginPanel();

  app_.workingFolder().prepare();
  writeTemplates();

  // The file locked at start: the one this run works on.
  const QString workingFile = app_.workingFileName();
  if (workingFile.isEmpty()) return;  // "Database tidak ditemukan" stays; only "Keluar" remains
  ui_->Edit15->setText(workingFile);
  store::removePackTemporaries(app_.programFile(workingFile));  // of a save that was cut short
  store::removeSaveLeftovers(app_.workingFolder(), app_.programFile(workingFile));  // of a run ended after its save
  store::removeImportTemporaries(app_.programFile(workingFile));

  if (!workingFileReplaceable()) return;  // said; nothing is unpacked, only "Keluar" remains
  if (!loadWorkingFile()) app_.dialogs().information(notLoadedMessage());
}

// A run whose work no "7" could keep is not begun: the working file must be replaceable (its
// folder takes a new file, the file is not read-only). Otherwise the start says which and what
// to do, and unpacks nothing.
bool TForm1::workingFileReplaceable() {
  const store::ArchiveResult replaceable = store::checkReplaceable(workingFile());
  if (replaceable) return true;
  app_.dialogs().information(notReplaceableMessage(replaceable));
  return false;
}

QString TForm1::notReplaceableMessage(const store::ArchiveResult& refused) const {
  const QString notLoaded = QStringLiteral("Database tidak dapat dimuat\n");
  const QString file = QDir::toNativeSeparators(workingFile());
  if (!refused.stuckEntry.isEmpty())
    return notLoaded + app::stuckEntrySentence(refused.stuckEntry, QStringLiteral("lalu jalankan program lagi."));
  if (store::readOnlyFile(workingFile()))
    return notLoaded + QStringLiteral("File database %1 hanya dapat dibaca, sehingga tombol \"7\" tidak "
                                      "dapat menyimpan data ke dalamnya. Hapus sifat hanya-baca file itu, lalu "
                                      "jalankan program lagi.")
                           .arg(file);
  return notLoaded + QStringLiteral("Folder program %1 tidak dapat ditulis, sehingga tombol \"7\" tidak dapat menyimpan "
                                    "file database %2 di sana. Berikan hak tulis atas folder itu, atau pindahkan "
                                    "program beserta file databasenya ke folder yang dapat ditulis, lalu jalankan "
                                    "program lagi.")
                         .arg(QDir::toNativeSeparators(QFileInfo(workingFile()).absolutePath()), file);
}

// "Database tidak dapat dimuat"; when the working folder's disk had no room for the database,
// also how much it needs and what to do; when the working file does not suit the program, what was
// found in it and where a good copy comes from.
QString TForm1::notLoadedMessage() const {
  const QString notLoaded = QStringLiteral("Database tidak dapat dimuat");
  if (unpacked_.cause == store::FailureCause::Unsuitable)
    return notLoaded + QLatin1Char('\n') +
           app::unsuitableFileSentence(QStringLiteral("database %1").arg(QDir::toNativeSeparators(workingFile())),
                                       unpacked_.error) +
           QStringLiteral("\nLetakkan salinan cadangan file database kantor ini di tempatnya, dengan nama yang sama, "
                          "atau minta file itu lagi dari pengirimnya, lalu jalankan program lagi.");
  if (!unpacked_.outOfSpace()) return notLoaded;
  return notLoaded + QStringLiteral("\nRuang kosong pada disk folder kerja %1 tidak cukup: diperlukan sekitar %2 MB. "
                                    "Kosongkan ruang pada disk itu, lalu jalankan program lagi.")
                         .arg(QDir::toNativeSeparators(app_.workingFolder().root()))
                         .arg(store::wholeMegabytes(unpacked_.spaceNeeded));
}

void TForm1::writeTemplates() {
  for (const QString& name : app_.level().templatesWritten) {
    QString error;
    const QString resource = QStringLiteral(":/templates/%1/%2").arg(app_.level().name, name);
    if (!app::writeResource(resource, app_.workingFolder().file(name), &error))
      app_.dialogs().message(
          QString(),
          platform::withDetail(QStringLiteral("Template laporan %1 tidak dapat ditulis ke folder kerja. Tutup program "
                                              "lain yang memakainya dan periksa ruang kosong disk, lalu jalankan "
                                              "program lagi.")
                                   .arg(name),
                               error),
          platform::Icon::None);
  }
}

bool TForm1::loadWorkingFile() {
  ui_->sLabel48->clear();
  // A copy left by an earlier start is never used: the database comes from the file beside
  // the program, unpacked straight to its fixed name.
  QFile::remove(app_.workingFolder().file(QStringLiteral("ds.zip")));
  // What the file is now: save-and-exit overwrites only this file, not one changed meanwhile.
  // The unpacking reads every byte of it, and gives their digest along.
  const store::FileStamp stamp = store::FileStamp::of(workingFile());
  // Nobody can use the login panel while the database is prepared: the idle exit waits.
  holdIdleExit();
  std::optional<quint64> digest;
  unpacked_ = unpackWorkingFile(&digest);
  workingFileSeen_ = store::SeenFile(stamp, digest);
  // The run writes into the database from the login on (and a trigger of the file would write
  // along): a table xy the program cannot use as it stands is refused before it is opened.
  if (unpacked_) unpacked_ = store::checkWorkingTableAtStart(app_.workingFolder().database());
  if (!unpacked_) {
    resumeIdleExitFromStart();
    return false;
  }
  ZConnection1.disconnect();
  ZConnection1.setDatabase(app_.workingFolder().database());
  setLoginControlsEnabled(false);
  Timer2->start();
  return true;
}

// Unpacking a large working file from a slow disk takes a while: after a moment the progress
// window shows how far it got.
store::ArchiveResult TForm1::unpackWorkingFile(std::optional<quint64>* digest) {
  TForm19* progress = app_.form19();
  QElapsedTimer clock;
  clock.start();
  const store::ArchiveResult unpacked =
      store::extractDatabase(workingFile(), app_.workingFolder().database(), [progress, &clock](double share) {
        if (clock.elapsed() < kShowPreparationAfterMs) return;
        if (progress->isHidden()) progress->showPreparingDatabase();
        progress->setProgress(int(share * 100));
      }, digest);
  progress->hide();
  return unpacked;
}

// ---- The idle exit ----------------------------------------------------------------------
// A run left at the login panel ends by itself after 15 s. They count from the moment the names
// are offered, for only from then can the panel be used; a run that can offer none ends 15 s
// after its start. Any press or entry of the user in the panel, even one made while the program
// was busy, stops the idle exit for the rest of the run.

void TForm1::holdIdleExit() { Timer5->stop(); }

void TForm1::resumeIdleExitFromStart() {
  if (!userEnteredLoginPanel_)
    Timer5->start(int(std::max<qint64>(kStartUpMessageReadingMs, kIdleExitMs - sinceStart_.elapsed())));
}

void TForm1::startIdleExit() {
  if (!userEnteredLoginPanel_) Timer5->start(kIdleExitMs);
}

void TForm1::userEntersLoginPanel() {
  userEnteredLoginPanel_ = true;
  Timer5->stop();
}

// ---- Opening the database ---------------------------------------------------------------

// The database is prepared on a thread of its own while the windows go on; on a large file of
// the older tool, after a moment, the progress window says that the program is at work.
void TForm1::Timer2Timer() {
  Timer2->stop();
  QTimer::singleShot(kShowPreparationAfterMs, &preparation_, [this] {
    if (preparation_.isRunning()) app_.form19()->showPreparingDatabase();
  });
  preparation_.start(ZConnection1.databasePath(), [this] { openDatabase(); });
}

// The panel stays greyed until the names are in. What the user typed or pressed while the
// program was busy, and the window system still holds, reaches it while it is greyed: a keystroke
// typed before the names came lands in no box, however late the program takes it.
void TForm1::openDatabase() {
  app_.form19()->hide();
  try {
    ZConnection1.connect();
    readLoginContext();
    fillLoginNames();
  } catch (const std::exception&) {
    prepareLoginPanel();
    failDatabaseOpening();
    return;
  }
  QCoreApplication::processEvents();
  if (app_.isTerminated()) return;  // "Keluar" was pressed meanwhile
  prepareLoginPanel();
  offerLoginNames();
}

// From here on the login panel can be used: the first name stands in the box, and the idle exit
// counts. The box the user pressed while the panel waited takes the cursor; otherwise the name
// box takes the focus the window had to give elsewhere while the panel waited.
void TForm1::offerLoginNames() {
  const QString firstName = ui_->ComboBox2->count() > 0 ? ui_->ComboBox2->itemText(0) : QString();
  ui_->ComboBox2->setEditText(firstName);
  setLoginButtons(!ui_->ComboBox2->currentText().isEmpty());
  if (boxPressedWhileWaiting_)
    boxPressedWhileWaiting_->setFocus(Qt::MouseFocusReason);
  else if (!focusWidget() || focusWidget() == ui_->Button10)
    ui_->ComboBox2->setFocus(Qt::ActiveWindowFocusReason);
  boxPressedWhileWaiting_ = nullptr;
  startIdleExit();
  app::traceLoginNamesOffered();
}

void TForm1::readLoginContext() {
  store::Query q(ZConnection1, QStringLiteral("select * from xy where user <> ''"));
  q.openFirst();
  firstUserRow_ = q.isEmpty() ? store::Row() : q.row(0);
  if (firstUserRow_.empty()) return;
  for (const ContextField& f : kLoginContext)
    setControlText(findChild<QWidget*>(QLatin1String(f.control)), fieldText(firstUserRow_, f.column));
}

void TForm1::fillLoginNames() {
  store::Query q(ZConnection1, QStringLiteral("select user from xy where user <> '' and user <> :assessor1 "
                                              "and user <> :assessor2 and a = :type"));
  q.bindText(QStringLiteral("assessor1"), xy::kAssessorLogin1)
      .bindText(QStringLiteral("assessor2"), xy::kAssessorLogin2)
      .bindText(QStringLiteral("type"), app_.level().identityType);
  QStringList names;
  q.forEach([&names](const store::Row& row) {
    names << row[0].toString();
    return true;
  });
  ui_->ComboBox2->addItems(names);
}

void TForm1::failDatabaseOpening() {
  // No names will be offered: the idle exit counts from the start again, as for a refused file, so
  // that the message left unanswered still ends the run.
  resumeIdleExitFromStart();
  app_.dialogs().information(QStringLiteral("Database error, silahkan coba lagi"));
  ui_->Label16->setText(QStringLiteral("Database error"));
  ui_->Label17->hide();
  ui_->Label18->hide();
  ui_->Edit9->hide();
  app_.terminate();
}

// ---- Ending without saving --------------------------------------------------------------

void TForm1::Timer5Timer() { app_.terminate(); }
void TForm1::Button10Click() { app_.terminate(); }
void TForm1::ComboBox2Change() { userEntersLoginPanel(); }
void TForm1::ComboBox2Enter() { userEntersLoginPanel(); }
void TForm1::Edit9Enter() { userEntersLoginPanel(); }

// ---- First user and login ---------------------------------------------------------------

void TForm1::Button6Click() {
  if (loginName().isEmpty() || ui_->Edit9->text().isEmpty()) {
    app_.dialogs().information(QStringLiteral("Silahkan lengkapi data"));
    return;
  }
  try {
    store::createFirstUser(ZConnection1.db(), app_.level(), loginName(), ui_->Edit9->text());
  } catch (const std::exception&) {
    app_.dialogs().information(QStringLiteral("Silahkan coba lagi"));
    return;
  }
  app_.dialogs().information(QStringLiteral("Data login berhasil disimpan"));
  Timer1->start();
}

void TForm1::Timer1Timer() {
  Timer1->stop();
  showIdentityPanel();
  app_.dialogs().information(QStringLiteral("Silahkan input data lembaga"));
}

void TForm1::Button5Click() {
  try {
    switch (store::checkLogin(ZConnection1.db(), loginName(), ui_->Edit9->text(), ui_->Edit12->text())) {
      case store::LoginOutcome::Refused:
        app_.dialogs().message(QStringLiteral("Information"), QStringLiteral("Login gagal, silahkan coba lagi"),
                               platform::Icon::Information);
        return;
      case store::LoginOutcome::IdentityNotEntered:
        showIdentityPanel();
        app_.dialogs().information(QStringLiteral("Silahkan input data lembaga"));
        return;
      case store::LoginOutcome::Accepted:
        completeLogin();
        return;
    }
  } catch (const std::exception& e) {
    const store::FailureCause cause = store::causeOf(e, app_.workingFolder().database());
    QString lead = app::failureLead(QStringLiteral("Login tidak dapat diperiksa"), cause, app::workingDatabasePlace());
    // Without its database the run can do nothing more: a new start unpacks it again.
    if (cause == store::FailureCause::Missing || cause == store::FailureCause::Unknown)
      lead += QStringLiteral(" Tekan \"Keluar\", lalu jalankan program lagi.");
    app_.dialogs().error(lead, e);
  }
}

void TForm1::completeLogin() {
  store::Query identity(ZConnection1, QStringLiteral("select * from xy where a = :type and jpt not null"));
  identity.bindText(QStringLiteral("type"), app_.level().identityType).openFirst();
  const store::Row office = identity.isEmpty() ? store::Row() : identity.row(0);

  showHeader(office);
  ui_->Label7->setText(QStringLiteral("TINGKAT %1 %2").arg(fieldText(firstUserRow_, "a3"),
                                                            fieldText(firstUserRow_, "fakultas")));
  ui_->Label50->setText(fieldText(firstUserRow_, "fakultas"));
  for (const ContextField& f : kLoginContext)
    setControlText(findChild<QWidget*>(QLatin1String(f.control)),
                   fieldText(f.threshold ? firstUserRow_ : office, f.column));
  ui_->Edit14->setText(fieldText(office, "user"));

  const QString line = store::placeAndDateLine(fieldText(firstUserRow_, "u"), QDate::currentDate());
  ui_->Label54->setText(line);
  store::writePlaceAndDate(ZConnection1.db(), app_.level(), loginName(), line);

  showMainMenu();
  // A compiled lower office may log in, but only the identity owner uses the menu.
  setMenuButtonsEnabled(ui_->Edit14->text() == loginName());
}

void TForm1::showHeader(const store::Row& identity) {
  ui_->Label8->setText(fieldText(identity, "pt"));
  showLogo(fieldBytes(identity, "logo"), ui_->Image13);
}

void TForm1::setMenuButtonsEnabled(bool enabled) {
  // The hidden buttons follow the visible ones: a compiled lower office that logs in uses none.
  for (QWidget* b : std::initializer_list<QWidget*>{ui_->BitBtn1, ui_->BitBtn2, ui_->BitBtn3, ui_->BitBtn4,
                                                    ui_->BitBtn6, ui_->BitBtn7, ui_->BitBtn5, ui_->BitBtn8,
                                                    ui_->BitBtn9, ui_->BitBtn10, ui_->Button4, Button8, Button9})
    b->setEnabled(enabled);
}

void TForm1::showLogo(const QByteArray& jpeg, QLabel* picture) {
  QPixmap pixmap;
  if (jpeg.isEmpty() || !pixmap.loadFromData(jpeg)) {
    picture->clear();
    return;
  }
  picture->setPixmap(pixmap.scaled(picture->minimumSize().expandedTo(QSize(90, 90)), Qt::KeepAspectRatio,
                                   Qt::SmoothTransformation));
}

// ---- Office identity --------------------------------------------------------------------

void TForm1::BitBtn1Click() {
  showIdentityPanel();
  try {
    loadIdentityPanel();
  } catch (const std::exception&) {
    // The panel stays open with what was loaded.
  }
}

void TForm1::loadIdentityPanel() {
  store::Query q(ZConnection1, QStringLiteral("select * from xy where jpt not null and a = :type"));
  q.bindText(QStringLiteral("type"), app_.level().identityType).openFirst();
  if (q.isEmpty()) return;
  const store::Row& row = q.row(0);
  ui_->ComboBox1->setEditText(fieldText(row, "jpt"));
  const std::pair<QLineEdit*, const char*> edits[] = {
      {ui_->Edit1, "pt"},      {ui_->Edit2, "rektor"}, {ui_->Edit3, "fakultas"}, {ui_->Edit4, "dekan"},
      {ui_->Edit5, "jurusan"}, {ui_->Edit6, "kajur"},  {ui_->Edit17, "u"},       {ui_->Edit18, "v"},
      {ui_->Edit19, "w"},      {ui_->Edit20, "z"}};
  for (const auto& [edit, column] : edits) edit->setText(fieldText(row, column));
  const QLabel* roles[] = {ui_->Label39, ui_->Label40, ui_->Label41, ui_->Label42, ui_->Label43};
  QLabel* captions[] = {ui_->Label11, ui_->Label12, ui_->Label13, ui_->Label14, ui_->Label15};
  const char* roleColumns[] = {"a1", "a2", "a3", "a4", "a5"};
  for (int i = 0; i < 5; ++i) {
    const_cast<QLabel*>(roles[i])->setText(fieldText(row, roleColumns[i]));
    captions[i]->setText(QStringLiteral("Nama ") + roles[i]->text());
  }
  ui_->Edit7->setText(QStringLiteral("ok"));
  logo_ = fieldBytes(row, "logo");
  showLogo(logo_, ui_->Image12);
}

void TForm1::ComboBox1Select() {
  lastChosenType_ = ui_->ComboBox1->currentText();
  applyInstitutionType(lastChosenType_);
}

void TForm1::applyInstitutionType(const QString& type) {
  store::InstitutionTitles titles;
  if (!store::institutionTitles(app_.level(), type, &titles)) return;
  QLabel* captions[] = {ui_->Label11, ui_->Label12, ui_->Label13, ui_->Label14, ui_->Label15};
  QLabel* roles[] = {ui_->Label39, ui_->Label40, ui_->Label41, ui_->Label42, ui_->Label43};
  for (size_t i = 0; i < 5; ++i) {
    if (!titles.captions[i].isEmpty()) captions[i]->setText(titles.captions[i]);
    if (!titles.roleTitles[i].isEmpty()) roles[i]->setText(titles.roleTitles[i]);
  }
}

void TForm1::ComboBox1Exit() {
  if (!app_.level().institutionTypes.contains(ui_->ComboBox1->currentText()))
    ui_->ComboBox1->setEditText(xy::domain::kDefaultInstitutionType);
}

void TForm1::Button2Click() {
  const QString path = app_.dialogs().openFile(QStringLiteral("All Files (*.jpg*)"), app_.programFolder());
  if (path.isEmpty()) return;
  try {
    logo_ = platform::readPictureAsJpeg(path).jpeg;
  } catch (const std::exception& e) {
    app_.dialogs().error(QStringLiteral("Logo tidak dapat dibaca. Pilih file gambar lain."), e);
    return;
  }
  showLogo(logo_, ui_->Image12);
  ui_->Edit7->setText(QFileInfo(path).fileName());
}

store::OfficeIdentity TForm1::identityFromPanel() const {
  store::OfficeIdentity id;
  id.institutionType = ui_->ComboBox1->currentText();
  id.unitName = ui_->Edit1->text();
  id.head = ui_->Edit2->text();
  id.faculty = ui_->Edit3->text();
  id.dean = ui_->Edit4->text();
  id.department = ui_->Edit5->text();
  id.departmentHead = ui_->Edit6->text();
  id.logo = logo_;
  const QLabel* roles[] = {ui_->Label39, ui_->Label40, ui_->Label41, ui_->Label42, ui_->Label43};
  for (size_t i = 0; i < 5; ++i) id.roleTitles[i] = roles[i]->text();
  id.city = ui_->Edit17->text();
  id.headNidn = ui_->Edit18->text();
  id.deanNidn = ui_->Edit19->text();
  id.departmentHeadNidn = ui_->Edit20->text();
  return id;
}

bool TForm1::requiredIdentityFieldsFilled() const {
  for (const QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4, ui_->Edit7, ui_->Edit17,
                             ui_->Edit18, ui_->Edit19})
    if (e->text().isEmpty()) return false;
  return true;
}

void TForm1::Button3Click() {
  // Every level begins by taking the logo picture's bytes: without a picture the save fails
  // before anything else is looked at.
  if (logo_.isEmpty()) {
    app_.dialogs().information(kSaveFailed);
    return;
  }
  if (app_.level().requiresFullIdentity && !requiredIdentityFieldsFilled()) {
    app_.dialogs().information(QStringLiteral("Silahkan lengkapi semua data"));
    return;
  }
  try {
    if (store::saveOfficeIdentity(ZConnection1.db(), app_.level(), loginName(), identityFromPanel(),
                                  QDate::currentDate()) != store::IdentitySave::Saved) {
      app_.dialogs().information(kSaveFailed);
      return;
    }
    // Reload what the header and the login context show from the saved record.
    store::Query q(ZConnection1, QStringLiteral("select * from xy where a = :type and jpt not null"));
    q.bindText(QStringLiteral("type"), app_.level().identityType).openFirst();
    const store::Row office = q.isEmpty() ? store::Row() : q.row(0);
    showHeader(office);
    ui_->Label7->setText(QStringLiteral("TINGKAT %1 %2").arg(fieldText(office, "a3"), fieldText(office, "fakultas")));
    ui_->Label50->setText(fieldText(office, "fakultas"));
    for (const ContextField& f : kLoginContext)
      if (!f.threshold) setControlText(findChild<QWidget*>(QLatin1String(f.control)), fieldText(office, f.column));
    ui_->Label54->setText(fieldText(office, "b"));
  } catch (const std::exception&) {
    app_.dialogs().information(kSaveFailed);
    return;
  }
  showMainMenu();
  app_.dialogs().information(QStringLiteral("Data berhasil tersimpan"));
}

// ---- Menu -------------------------------------------------------------------------------

void TForm1::openWindow(QWidget* window) {
  window->show();
  hide();
}

void TForm1::BitBtn2Click() { openWindow(app_.form21()); }
void TForm1::BitBtn3Click() {
  app_.form13()->openFromMenu();
  hide();
}
void TForm1::BitBtn4Click() {
  app_.form15()->openFromMenu();
  hide();
}
void TForm1::BitBtn6Click() {
  app_.form3()->openFromMenu();
  hide();
}
void TForm1::BitBtn7Click() {
  app_.form5()->openFromMenu();
  hide();
}

// ---- Save-and-exit ----------------------------------------------------------------------

void TForm1::Button1Click() {
  TForm19* progress = app_.form19();
  progress->show();
  progress->setProgress(10);
  store::ArchiveResult failure;
  const SaveOutcome outcome = saveAndPack(&failure);
  progress->hide();
  if (outcome != SaveOutcome::Saved) {
    // The menu has no other way out: the user may end here, the working file as it was.
    if (app_.dialogs().failureQuestion(saveFailedMessage(outcome, failure))) app_.terminate();
    return;
  }
  QFile::remove(app_.programFile(QStringLiteral("ft.jpg")));
  QFile::remove(app_.programFile(QStringLiteral("pt.jpg")));
  // The new working file is in place. Freeing the blocks of the run's database and of the
  // replaced working file takes seconds for an office of gigabytes: nobody waits for it.
  app_.runAfterWindowsClose([this, replaced = workingFile()] {
    store::clearWorkingSet(app_.workingFolder(), app_.level());
    store::removeSaveLeftovers(app_.workingFolder(), replaced);
  });
  app_.terminate();
}

// A working file whose content another program or a person changed during the run holds work
// of theirs. One that is gone holds nothing that a save could overwrite.
bool TForm1::workingFileChanged() const {
  return QFileInfo::exists(workingFile()) && workingFileSeen_.changed(workingFile());
}

void TForm1::rememberWorkingFile() { workingFileSeen_ = store::SeenFile::read(workingFile()); }

QString TForm1::workingFile() const {
  return ui_->Edit15->text().isEmpty() ? QString() : app_.programFile(ui_->Edit15->text());
}

std::function<store::ArchiveResult()> TForm1::replaceGuard(const QString& target) const {
  if (workingFile().isEmpty() || QFileInfo(target) != QFileInfo(workingFile())) return {};
  return [this] {
    return workingFileChanged() ? store::ArchiveResult{false, QStringLiteral("the working file changed")}
                                : store::ArchiveResult{true, QString()};
  };
}

QString TForm1::workingFileChangedText() const {
  return QStringLiteral("File database %1 telah diubah di luar program ini sejak program dimulai. Data tidak "
                        "disimpan agar perubahan itu tidak tertimpa.")
      .arg(QDir::toNativeSeparators(workingFile()));
}

void TForm1::reportWorkingFileChanged() { app_.dialogs().error(workingFileChangedText()); }

QString TForm1::exitStampValue() const {
  switch (app_.level().exitStamp) {
    case store::ExitStamp::OfficeName:
      return ui_->Label8->text();
    case store::ExitStamp::OwnFaculty:
      return ui_->Label50->text();
    case store::ExitStamp::None:
      break;
  }
  return QString();
}

// "penyimpanan gagal, silahkan ulangi", the cause on a line of its own, and whether to end without
// saving.
QString TForm1::saveFailedMessage(SaveOutcome outcome, const store::ArchiveResult& failure) const {
  const QString file = QDir::toNativeSeparators(workingFile());
  QString cause;
  if (outcome == SaveOutcome::WorkingFileChanged)
    cause = workingFileChangedText();
  else if (!failure.stuckEntry.isEmpty())
    cause = app::stuckEntrySentence(failure.stuckEntry, QStringLiteral("lalu coba lagi."));
  else if (failure.cause == store::FailureCause::Missing)
    cause = QStringLiteral("Database kerja %1 tidak ditemukan: file itu dihapus di luar program selama program "
                           "berjalan.")
                .arg(QDir::toNativeSeparators(app_.workingFolder().database()));
  else if (const QString journal = store::journalThatIsNoFile(app_.workingFolder().database());
           failure.cause == store::FailureCause::NoAccess && !journal.isEmpty())
    // The run's database opens only with its journal, whatever the folders allow.
    cause = QStringLiteral("Jurnal database kerja %1 tidak dapat dibuka: yang ada di sana bukan file, melainkan "
                           "tautan atau folder. Hapus atau pindahkan %1, lalu coba lagi.")
                .arg(QDir::toNativeSeparators(journal));
  else if (failure.cause == store::FailureCause::NoAccess && !store::readOnlyFile(workingFile()))
    cause = app::causeSentence(failure.cause,
                               QStringLiteral("folder program %1")
                                   .arg(QDir::toNativeSeparators(QFileInfo(workingFile()).absolutePath())));
  else if (failure.cause == store::FailureCause::NoAccess)
    cause = QStringLiteral("File database %1 hanya dapat dibaca dan tidak diganti. Hapus sifat "
                           "hanya-baca file itu, lalu coba lagi.")
                .arg(file);
  else if (failure.cause == store::FailureCause::NoRoom)
    // The disk that lacked room: the working folder's for the stamped copy, the program folder's
    // for the new archive.
    cause = app::causeSentence(failure.cause,
                               QDir::toNativeSeparators(failure.roomFolder.isEmpty()
                                                            ? QFileInfo(workingFile()).absolutePath()
                                                            : failure.roomFolder),
                               failure.spaceNeeded);
  else if (failure.cause == store::FailureCause::Unsuitable)
    cause = app::causeSentence(failure.cause, app::workingDatabasePlace());
  else
    cause = platform::withDetail(QString(), failure.error).trimmed();
  return QStringLiteral("penyimpanan gagal, silahkan ulangi\n") + cause +
         QStringLiteral("\nAkhiri program tanpa menyimpan? Perubahan sejak login tidak ada dalam file database %1; "
                        "file itu tetap seperti semula.")
             .arg(file);
}

TForm1::SaveOutcome TForm1::saveAndPack(store::ArchiveResult* failure) {
  TForm19* progress = app_.form19();
  if (workingFileChanged()) return SaveOutcome::WorkingFileChanged;
  try {
    ZConnection1.disconnect();
    progress->setProgress(20);
    const store::ArchiveResult packed = store::saveWorkingFile(
        app_.workingFolder(), app_.level(), exitStampValue(), workingFile(),
        [progress](double share) { progress->setProgress(20 + int(share * 80)); }, replaceGuard(workingFile()),
        store::SaveLeftovers::Keep, [this] { workingFileSeen_.linkedByTheProgram(workingFile()); });
    if (!packed) {
      *failure = packed;
      return workingFileChanged() ? SaveOutcome::WorkingFileChanged : SaveOutcome::Failed;
    }
    progress->setProgress(100);
    return SaveOutcome::Saved;
  } catch (const std::exception& e) {
    *failure = store::failureOf(e);
    return SaveOutcome::Failed;
  }
}
