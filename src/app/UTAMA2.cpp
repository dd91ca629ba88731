#include "app/UTAMA2.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "app/application.h"
#include "app/resource_writer.h"
#include "platform/controls.h"
#include "store/working_archive.h"
#include "store/xy_table.h"
#include "ui_UTAMA2.h"

namespace {

const QString kInformasi = QStringLiteral("Informasi");

// The login context: hidden controls of the main window and the columns they hold.
struct ContextField {
  const char* control;
  const char* column;
};
const ContextField kLoginContext[] = {
    {"Edit12", "jpt"},   {"Label31", "aj"}, {"Label32", "x"},   {"Label36", "y"},   {"Label33", "id"},
    {"Label38", "no"},   {"Label44", "b1"}, {"Label45", "b2"},  {"Label46", "b3"},  {"Label47", "b4"},
    {"Label48", "b5"},   {"Label49", "b6"}};

void setControlText(QWidget* control, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(text);
}

QString fieldText(const store::Row& row, const char* column) {
  const int pos = xy::columnIndex(QLatin1String(column));
  return pos >= 0 && size_t(pos) < row.size() ? row[size_t(pos)].toString() : QString();
}

}  // namespace

TForm1::TForm1(app::Application& application) : app_(application), ui_(std::make_unique<Ui::TForm1>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(1000);
  Timer2->setSingleShot(true);
  connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);

  Timer5 = new QTimer(this);
  Timer5->setObjectName(QStringLiteral("Timer5"));
  Timer5->setInterval(15000);
  connect(Timer5, &QTimer::timeout, this, &TForm1::Timer5Timer);

  connect(ui_->Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
  connect(ui_->ComboBox2, &QComboBox::editTextChanged, this, &TForm1::ComboBox2Change);
  platform::onEnter(ui_->ComboBox2, [this] { ComboBox2Enter(); });
  platform::onEnter(ui_->Edit9, [this] { Edit9Enter(); });
  platform::makeUpperCase(ui_->Edit9);
}

TForm1::~TForm1() = default;

// ---- Layouts ----------------------------------------------------------------------------

void TForm1::showLoginPanel() {
  ui_->GroupBox1->hide();
  ui_->menuArea->hide();
  ui_->sGroupBox1->hide();
  ui_->Panel3->show();
  resize(400, 200);
  adjustSize();
}

void TForm1::setLoginButtons(bool loginState) {
  ui_->Button5->setVisible(loginState);
  ui_->Button6->setVisible(!loginState);
}

// ---- Start-up ---------------------------------------------------------------------------

void TForm1::FormCreate() {
  Timer5->start();
  for (QWidget* w : {static_cast<QWidget*>(ui_->ComboBox2), static_cast<QWidget*>(ui_->Edit9),
                     static_cast<QWidget*>(ui_->Button5), static_cast<QWidget*>(ui_->Button6)})
    w->setEnabled(true);
  showLoginPanel();

  app_.workingFolder().prepare();
  writeTemplates();

  const QString workingFile = store::findWorkingFile(app_.programFolder(), app_.level());
  if (workingFile.isEmpty()) return;  // "Database tidak ditemukan" stays; only "Keluar" remains
  ui_->Edit15->setText(workingFile);

  if (!loadWorkingFile())
    app_.dialogs().message(kInformasi, QStringLiteral("Database tidak dapat dimuat"), platform::Icon::Information);
}

void TForm1::writeTemplates() {
  for (const QString& name : app_.level().templatesWritten) {
    QString error;
    const QString resource = QStringLiteral(":/templates/%1/%2").arg(app_.level().name, name);
    if (!app::writeResource(resource, app_.workingFolder().file(name), &error))
      app_.dialogs().message(QString(), error, platform::Icon::None);
  }
}

bool TForm1::loadWorkingFile() {
  ui_->sLabel48->clear();
  // A copy left by an earlier start is never used: the database comes from the file beside
  // the program, unpacked straight to its fixed name.
  QFile::remove(app_.workingFolder().file(QStringLiteral("ds.zip")));
  const store::ArchiveResult unpacked =
      store::extractDatabase(app_.programFile(ui_->Edit15->text()), app_.workingFolder().database());
  if (!unpacked) return false;
  ZConnection1.disconnect();
  ZConnection1.setDatabase(app_.workingFolder().database());
  Timer2->start();
  return true;
}

// ---- Opening the database ---------------------------------------------------------------

void TForm1::Timer2Timer() {
  Timer2->stop();
  for (QWidget* w : {static_cast<QWidget*>(ui_->ComboBox2), static_cast<QWidget*>(ui_->Edit9),
                     static_cast<QWidget*>(ui_->Button5), static_cast<QWidget*>(ui_->Button6)})
    w->setEnabled(true);
  showLoginPanel();
  try {
    ZConnection1.connect();
    readLoginContext();
    fillLoginNames();
  } catch (const std::exception&) {
    failDatabaseOpening();
    return;
  }
  const QString firstName = ui_->ComboBox2->count() > 0 ? ui_->ComboBox2->itemText(0) : QString();
  ui_->ComboBox2->setEditText(firstName);
  setLoginButtons(!ui_->ComboBox2->currentText().isEmpty());
}

void TForm1::readLoginContext() {
  store::Query q(ZConnection1, QStringLiteral("select * from xy where user <> ''"));
  firstUserRow_.clear();
  q.forEach([this](const store::Row& row) {
    firstUserRow_ = row;
    return false;
  });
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
  app_.dialogs().message(kInformasi, QStringLiteral("Database error, silahkan coba lagi"),
                         platform::Icon::Information);
  ui_->Label16->setText(QStringLiteral("Database error"));
  ui_->Label17->hide();
  ui_->Label18->hide();
  ui_->Edit9->hide();
  app_.terminate();
}

// ---- Ending without saving --------------------------------------------------------------

void TForm1::Timer5Timer() { app_.terminate(); }
void TForm1::Button10Click() { app_.terminate(); }
void TForm1::ComboBox2Change() { Timer5->stop(); }
void TForm1::ComboBox2Enter() { Timer5->stop(); }
void TForm1::Edit9Enter() { Timer5->stop(); }
