/*
 * Builds the lecturer identity window in code and edits one lecturer identity record. Each data
 * control is registered under its column name in `controls_`, and loading, saving and the login
 * context all go through that map. Each showing loads the first record into the controls, the five
 * evidence slots, the hidden threshold labels and the photo, and keeps its key in `key_`. "Simpan"
 * and closing save the controls back under that key, push name, period, NIDN and thresholds into
 * the main window's login context, and return to the main window. Evidence uploads, downloads and
 * the photo act on the row `key_` names.
 */
#include "editors/identitas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <iterator>
#include <stdexcept>
#include <type_traits>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "app/failure_text.h"
#include "editors/ASESOR.h"
#include "editors/evidence_actions.h"
#include "editors/evidence_slot_row.h"
#include "platform/controls.h"
#include "platform/pictures.h"
#include "store/connection.h"
#include "store/evidence_slot.h"
#include "store/indonesian_error.h"
#include "store/xy_table.h"

namespace {

// Shown after a successful save, whether by "Simpan" or by closing.
const QString kSaved = QStringLiteral("Data telah disimpan");
// Shown when the store reports that the save found nothing to write, for example when no record
// was loaded.
const QString kNothingToSave = QStringLiteral("Data identitas dosen tidak ditemukan, tidak ada yang disimpan");

// The controls of the five evidence file slots, in the order of store::lecturerEvidenceSlots().
struct SlotControls {
  const char* nameEdit;
  const char* upload;
  const char* download;
};
// Row i gives the object names of slot i: its name box, upload icon and download icon. Slot 0 is
// the certificate, for example: "Edit21", "Image1", "Image4".
const SlotControls kSlotControls[] = {{"Edit21", "Image1", "Image4"},
                                      {"Edit22", "Image2", "Image3"},
                                      {"Edit23", "Image5", "Image6"},
                                      {"Edit24", "Image7", "Image8"},
                                      {"Edit25", "Image9", "Image10"}};
// Stops the build when the store's slot list and this table differ in length, so every store slot
// has controls and no table row goes unused.
static_assert(std::size(kSlotControls) ==
              std::tuple_size_v<std::decay_t<decltype(store::lecturerEvidenceSlots())>>);
// Each name is an index into the table above and the store's slot list.
constexpr int kCertificationSlot = 0, kS1Slot = 1, kS2Slot = 2, kS3Slot = 3, kIdentityCardSlot = 4;

const store::EvidenceSlot& evidenceSlot(int slot) { return store::lecturerEvidenceSlots()[size_t(slot)]; }

// Reads a line edit or a combo box. A null pointer or any other widget gives an empty string, so
// an unknown column reads as empty.
QString boxText(const QWidget* control) {
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (auto* box = qobject_cast<const QComboBox*>(control)) return box->currentText();
  return {};
}

// Every caption gets the same minimum width, so the fields of the grid start at one column.
QLabel* captionLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setMinimumWidth(110);
  return label;
}

}  // namespace

TForm2::TForm2(app::Application& application) : app_(application) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("IDENTITAS DOSEN"));
  // No buttons in the title bar: the form is left by "Simpan".
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  buildWindow();
  // The first size. Each showing resizes again in `FormShow`.
  resize(544, 684);
}

TForm2::~TForm2() { platform::detachHandlers(this); }

// ---- Layout -----------------------------------------------------------------------------

void TForm2::buildWindow() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* header = new QLabel(QStringLiteral("IDENTITAS DOSEN"), this);
  header->setObjectName(QStringLiteral("Label1"));
  header->setAlignment(Qt::AlignCenter);
  header->setMinimumHeight(45);
  header->setStyleSheet(QStringLiteral("#Label1 { background-color: #1f4e99; color: white; font-size: 16px; "
                                       "font-weight: bold; }"));
  layout->addWidget(header);

  // The fields sit in a resizable scroll area, so a window shorter than the form scrolls between
  // the fixed header and the "Simpan" bar.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ScrollBox1"));
  scroll->setWidgetResizable(true);
  scroll->setWidget(buildBody());
  layout->addWidget(scroll, 1);

  auto* bottom = new QFrame(this);
  bottom->setObjectName(QStringLiteral("Panel2"));
  auto* bottomLayout = new QHBoxLayout(bottom);
  bottomLayout->addStretch();
  BitBtn4 = new QPushButton(QStringLiteral("Simpan"), bottom);
  BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
  bottomLayout->addWidget(BitBtn4);
  layout->addWidget(bottom);
  connect(BitBtn4, &QPushButton::clicked, this, &TForm2::BitBtn4Click);
}

// An edit with an empty column is not registered, so the hidden `Edit26` and `Edit27` are never
// read or written as record columns.
QLineEdit* TForm2::newEdit(const char* name, const QString& column, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  platform::acceptOnlyCp1252(edit);
  if (!column.isEmpty()) controls_.insert(column, edit);
  return edit;
}

// Editable so a status or year can be typed, with `NoInsert` so typed text never becomes an item.
// The current index starts at -1, so the box stays blank until a record fills it.
QComboBox* TForm2::newBox(const char* name, const QString& column, const QStringList& items, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->addItems(items);
  box->setCurrentIndex(-1);
  platform::acceptOnlyCp1252(box);
  controls_.insert(column, box);
  return box;
}

// Builds slot `slot` with no clear icon and no caption, so evidence here can be replaced or
// downloaded but not cleared from this window.
editors::EvidenceSlotRow* TForm2::buildSlot(int slot, QWidget* parent) {
  const SlotControls& s = kSlotControls[slot];
  auto* row = new editors::EvidenceSlotRow(
      {QLatin1String(s.nameEdit), QLatin1String(s.upload), QLatin1String(s.download), QString(), QString()}, QString(),
      parent);
  row->nameEdit()->hide();  // the stored name is kept, not shown
  // The slot index is captured by value, so each row's signals reach the handler with their own
  // index.
  connect(row, &editors::EvidenceSlotRow::uploadRequested, this, [this, slot] { uploadSlot(slot); });
  connect(row, &editors::EvidenceSlotRow::downloadRequested, this, [this, slot] { downloadSlot(slot); });
  // Stored at the slot's index, so `slots_[i]` matches `evidenceSlot(i)` in loading, uploading and
  // downloading.
  slots_[size_t(slot)] = row;
  return row;
}

QWidget* TForm2::buildBody() {
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("Panel1"));
  auto* grid = new QGridLayout(body);
  int line = 0;
  // One row of the form: its caption, its boxes and, where it has one, its evidence slot.
  auto addRow = [&](const QString& caption, QWidget* field, int slot = -1) {
    grid->addWidget(captionLabel(caption, body), line, 0);
    if (field) grid->addWidget(field, line, 1);
    if (slot >= 0) grid->addWidget(buildSlot(slot, body), line, 2);
    ++line;
  };
  // Puts a fixed first widget beside one or two stretching widgets on one grid line, such as an
  // assessor button with that assessor's two edits.
  auto pair = [body](QWidget* first, QWidget* second, QWidget* third = nullptr) {
    auto* holder = new QWidget(body);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first);
    layout->addWidget(second, 1);
    if (third) layout->addWidget(third, 1);
    return holder;
  };

  // Column "ag" is the certificate number; its evidence slot is slot 0 on the same line.
  addRow(QStringLiteral("No. Sertifikat"), newEdit("Edit1", "ag", body), kCertificationSlot);
  QLineEdit* nip = newEdit("Edit2", "b", body);
  // Digits only, typed or pasted.
  platform::acceptOnlyDigits(nip);
  addRow(QStringLiteral("NIP/No. Kepeg"), nip);
  addRow(QStringLiteral("NIDN"), newEdit("Edit3", "c", body));
  addRow(QStringLiteral("Nama"), newEdit("Edit4", "d", body));
  addRow(QStringLiteral("Gelar Depan"), newEdit("Edit5", "e", body));
  addRow(QStringLiteral("Gelar Belakang"), newEdit("Edit6", "f", body));
  addRow(QStringLiteral("Alamat PT"), newEdit("Edit7", "g", body));
  // Column "no" is the functional position. `refreshLoginContext` copies it into the context only
  // after "Simpan".
  addRow(QStringLiteral("Jab. Fungsional"), newBox("ComboBox4", "no", xy::domain::functionalPositions(), body));
  addRow(QStringLiteral("Golongan"), newEdit("Edit19", "i", body));

  // The birth date is the text of `Edit12` (column "j"). The picker beside it only fills that
  // text.
  Edit12 = newEdit("Edit12", "j", body);
  DateTimePicker1 = new QDateEdit(body);
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->setFixedWidth(24);  // the edit beside it shows the date; the picker offers its button
  {
    // What little of the picker's own date would show beside its button stays out of sight.
    QPalette palette = DateTimePicker1->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      palette.setColor(group, QPalette::Text, Qt::transparent);
      palette.setColor(group, QPalette::HighlightedText, Qt::transparent);
      palette.setColor(group, QPalette::Highlight, palette.color(group, QPalette::Base));
    }
    DateTimePicker1->setPalette(palette);
  }
  // Lets `eventFilter` see mouse presses on the picker before the picker handles them.
  DateTimePicker1->installEventFilter(this);
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, &TForm2::DateTimePicker1Change);
  auto* date = new QWidget(body);
  auto* dateLayout = new QHBoxLayout(date);
  dateLayout->setContentsMargins(0, 0, 0, 0);
  dateLayout->setSpacing(0);
  dateLayout->addWidget(Edit12, 1);
  dateLayout->addWidget(DateTimePicker1);
  addRow(QStringLiteral("Tanggal Lahir"), date);

  addRow(QStringLiteral("Tempat Lahir"), newEdit("Edit8", "k", body));
  addRow(QStringLiteral("Pendidikan S1"), newEdit("Edit9", "l", body), kS1Slot);
  addRow(QStringLiteral("Pendidikan S2"), newEdit("Edit10", "o", body), kS2Slot);
  addRow(QStringLiteral("Pendidikan S3"), newEdit("Edit11", "r", body), kS3Slot);

  // The status box: picking an item loads its thresholds, and leaving it checks typed text.
  ComboBox1 = newBox("ComboBox1", "u", store::lecturer::statuses(), body);
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, &TForm2::ComboBox1Select);
  platform::onExit(ComboBox1, [this] { ComboBox1Exit(); });
  addRow(QStringLiteral("Jenis"), ComboBox1);
  addRow(QStringLiteral("Bidang Ilmu"), newEdit("Edit17", "v", body));

  // The "1" and "2" buttons open the assessor chooser for that assessor. The result arrives
  // through `takeAssessor`.
  auto* button1 = new QPushButton(QStringLiteral("1"), body);
  button1->setObjectName(QStringLiteral("Button1"));
  button1->setFixedWidth(30);
  connect(button1, &QPushButton::clicked, this, &TForm2::Button1Click);
  addRow(QStringLiteral("Asesor 1"), pair(button1, newEdit("Edit13", "z", body), newEdit("Edit14", "aa", body)));
  auto* button2 = new QPushButton(QStringLiteral("2"), body);
  button2->setObjectName(QStringLiteral("Button2"));
  button2->setFixedWidth(30);
  connect(button2, &QPushButton::clicked, this, &TForm2::Button2Click);
  addRow(QStringLiteral("Asesor 2"), pair(button2, newEdit("Edit15", "ab", body), newEdit("Edit16", "ac", body)));

  addRow(QStringLiteral("No. HP"), newEdit("Edit18", "w", body));
  addRow(QStringLiteral("Tahun Akademik"), newBox("ComboBox2", "x", store::lecturer::academicYears(), body));
  addRow(QStringLiteral("Semester"), newBox("ComboBox3", "y", xy::domain::semesters(), body));
  addRow(QStringLiteral("Email"), newEdit("Edit20", "ad", body));
  // The identity card line has a caption and a slot but no field.
  addRow(QStringLiteral("KTP"), nullptr, kIdentityCardSlot);
  // The photo takes its own grid line under the field column, after the last captioned line.
  grid->addWidget(buildPhoto(body), line++, 1);

  // The window's state: the thresholds, the photo's stored name and the last download target.
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(body);
    // Label i is named "Label" plus 27 + i: i = 0 gives "Label27", i = 5 gives "Label32".
    label->setObjectName(QStringLiteral("Label%1").arg(27 + i));
    label->hide();
    thresholdLabels_[size_t(i)] = label;
  }
  // `Edit26` holds the last download target and `Edit27` the photo's stored name. Neither is in
  // `controls_`.
  Edit26 = newEdit("Edit26", QString(), body);
  Edit27 = newEdit("Edit27", QString(), body);
  Edit26->hide();
  Edit27->hide();
  // Only the field column widens, and the empty line after the last one takes the spare height, so
  // the fields stay at the top.
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(line, 1);
  return body;
}

QWidget* TForm2::buildPhoto(QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  Image12 = new QLabel(holder);
  Image12->setObjectName(QStringLiteral("Image12"));
  Image12->setFixedSize(120, 120);
  Image12->setFrameShape(QFrame::Box);
  Image12->setAlignment(Qt::AlignCenter);
  BitBtn5 = new QPushButton(QStringLiteral("Upload Foto"), holder);
  BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
  connect(BitBtn5, &QPushButton::clicked, this, &TForm2::BitBtn5Click);
  layout->addWidget(Image12);
  layout->addWidget(BitBtn5, 0, Qt::AlignBottom);
  layout->addStretch();
  return holder;
}

// ---- Showing ----------------------------------------------------------------------------

void TForm2::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimized window is
  // restored, so the record is reloaded only when the program shows the window.
  if (!event->spontaneous()) FormShow();
}

// Loads the first lecturer identity record; a failure leaves the form without a record, so that
// nothing can be saved into a record it did not load.
void TForm2::FormShow() {
  resize(537, 610);
  // The key is cleared before loading, so a failed or empty load leaves no earlier record's key
  // behind.
  key_ = {};
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    const std::optional<store::LoadedLecturer> loaded = store::loadLecturerIdentity(connection);
    // A null pointer when there is no record: `showRecord` then empties every control.
    showRecord(loaded ? &*loaded : nullptr);
  } catch (const std::exception&) {
    // A database failure shows no message. The form stays without a key, and saving then reports
    // `kNothingToSave` or whatever the store reports.
    key_ = {};
  }
}

void TForm2::showRecord(const store::LoadedLecturer* loaded) {
  // Each column's text is read from the record, or is empty when there is no record.
  auto field = [loaded](const QString& column) { return loaded ? loaded->fields.value(column) : QString(); };
  for (const QString& column : store::lecturerIdentityColumns()) setColumnText(column, field(column));
  lastStatus_ = ComboBox1->currentText();
  // Slot i takes its name from the store slot's name column, so the download icons show for
  // exactly the files the record holds.
  for (int i = 0; i < 5; ++i) slots_[size_t(i)]->setStoredName(field(evidenceSlot(i).nameColumn));
  // The record's own thresholds; the login context's where the record has none.
  const app::LoginContext context = app_.form1()->loginContext();
  std::array<QString, 6> thresholds;
  for (int i = 0; i < 6; ++i) {
    const QString stored = field(store::thresholdColumns()[i]);
    // Thresholds are filled one by one: a record with only some stored keeps those and takes the
    // rest from the login context.
    thresholds[size_t(i)] = stored.isEmpty() ? context.thresholds[size_t(i)] : stored;
  }
  setThresholds(thresholds);
  Edit27->setText(field(QStringLiteral("set1")));
  // `Edit27` is non-empty only when a record was loaded, because `field` gives empty otherwise, so
  // `loaded` is never null here.
  if (!Edit27->text().isEmpty()) showPhoto(loaded->photo);
  // The key is taken last, after every control shows this record.
  if (loaded) key_ = loaded->key;
}

void TForm2::showPhoto(const QByteArray& jpeg) {
  QPixmap pixmap;
  // Bytes that do not decode as JPEG leave whatever picture was shown before.
  if (!pixmap.loadFromData(jpeg, "JPEG")) return;
  // Scaled into the 120 by 120 frame with its aspect ratio kept.
  Image12->setPixmap(pixmap.scaled(Image12->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QString TForm2::columnText(const QString& column) const { return boxText(controls_.value(column)); }

// An unknown column does nothing. A combo box gets its text through `platform::setChoiceText`, not
// by adding an item.
void TForm2::setColumnText(const QString& column, const QString& text) {
  QWidget* control = controls_.value(column);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(text);
  if (auto* box = qobject_cast<QComboBox*>(control)) platform::setChoiceText(box, text);
}

// Label i holds threshold i, in the order of `store::thresholdColumns()` as `showRecord` reads
// them.
void TForm2::setThresholds(const std::array<QString, 6>& values) {
  for (size_t i = 0; i < values.size(); ++i) thresholdLabels_[i]->setText(values[i]);
}

std::array<QString, 6> TForm2::thresholds() const {
  std::array<QString, 6> values;
  for (size_t i = 0; i < values.size(); ++i) values[i] = thresholdLabels_[i]->text();
  return values;
}

// ---- Status, date, assessors ------------------------------------------------------------

void TForm2::ComboBox1Select() {
  // The pick is remembered even when the status has no thresholds; in that case the shown
  // thresholds stay as they are.
  lastStatus_ = ComboBox1->currentText();
  if (const auto values = store::statusThresholds(lastStatus_)) setThresholds(*values);
}

// A typed text that is not the chosen item gives way to the status last chosen or loaded.
void TForm2::ComboBox1Exit() {
  // `itemText` of index -1 is empty, so any typed text that matches no chosen item is put back to
  // `lastStatus_`. Blank text with no item is left as it is.
  if (ComboBox1->currentText() != ComboBox1->itemText(ComboBox1->currentIndex())) platform::setChoiceText(ComboBox1, lastStatus_);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  // Returns the base result, so the press still reaches the picker and opens its calendar.
  if (watched == DateTimePicker1 && event->type() == QEvent::MouseButtonPress) DateTimePicker1Click();
  return QWidget::eventFilter(watched, event);
}

// Each press moves the picker to the current moment, so the calendar opens on today. If that
// changes the date, `DateTimePicker1Change` writes it into `Edit12`.
void TForm2::DateTimePicker1Click() { DateTimePicker1->setDateTime(QDateTime::currentDateTime()); }

// Written as day/month/year, for example 05/03/1980, which replaces whatever was typed in
// `Edit12`.
void TForm2::DateTimePicker1Change() { Edit12->setText(DateTimePicker1->date().toString(QStringLiteral("dd/MM/yyyy"))); }

void TForm2::Button1Click() { app_.form10()->openFor(1); }
void TForm2::Button2Click() { app_.form10()->openFor(2); }

// Assessor 1 fills "z" and "aa"; any other number fills assessor 2's "ab" and "ac".
void TForm2::takeAssessor(int assessor, const QString& name, const QString& number) {
  setColumnText(assessor == 1 ? QStringLiteral("z") : QStringLiteral("ab"), name);
  setColumnText(assessor == 1 ? QStringLiteral("aa") : QStringLiteral("ac"), number);
}

// ---- Saving -----------------------------------------------------------------------------

store::LecturerIdentityEdit TForm2::edit() const {
  // Takes the current text of every identity column, the six threshold labels, and the two
  // assessor names again as their own fields.
  store::LecturerIdentityEdit e;
  for (const QString& column : store::lecturerIdentityColumns()) e.fields.insert(column, columnText(column));
  e.thresholds = thresholds();
  e.assessor1 = columnText(QStringLiteral("z"));
  e.assessor2 = columnText(QStringLiteral("ab"));
  return e;
}

// Returns false after a message when the store saves nothing or throws, so callers go on only
// after a real save.
bool TForm2::save(store::LecturerSaveMode mode) {
  const store::LecturerIdentityEdit values = edit();
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    if (!store::saveLecturerIdentity(connection, key_, values, mode)) {
      app_.dialogs().error(kNothingToSave);
      return false;
    }
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Data identitas dosen tidak dapat disimpan"), e), e);
    return false;
  }
  // The lecturer's rows carry the new NIDN now.
  key_.nidn = values.fields.value(QStringLiteral("c"));
  return true;
}

// Builds the context from the shown fields: the full name from the titles "e" and "f" around the
// name "d", the year "x", the semester "y", the NIDN "c" and the thresholds. The position "no" is
// copied only when `withPosition` is true.
void TForm2::refreshLoginContext(bool withPosition) {
  TForm1* mainWindow = app_.form1();
  app::LoginContext context = mainWindow->loginContext();
  context.fullName = store::fullNameWithTitles(columnText(QStringLiteral("e")), columnText(QStringLiteral("d")),
                                               columnText(QStringLiteral("f")));
  context.year = columnText(QStringLiteral("x"));
  context.semester = columnText(QStringLiteral("y"));
  context.lecturerId = columnText(QStringLiteral("c"));
  if (withPosition) context.position = columnText(QStringLiteral("no"));
  context.thresholds = thresholds();
  mainWindow->setLoginContext(context);
}

// The main window is shown before this window hides.
void TForm2::backToMainWindow() {
  app_.form1()->show();
  hide();
}

// "Simpan": saves, then back to the main window. A save that fails keeps the form open.
void TForm2::BitBtn4Click() {
  // On failure the message has already been shown and the form stays open.
  if (!save(store::LecturerSaveMode::Save)) return;
  refreshLoginContext(true);
  app_.dialogs().information(kSaved);
  backToMainWindow();
}

// Closing the window saves too (the identity records with a non-empty `jpt`, the assessor
// accounts as they are) and forgets the slot names until the next showing.
void TForm2::FormClose() {
  // Closing saves in closing mode and leaves out the position. The slot names are cleared only
  // when the save succeeded.
  if (save(store::LecturerSaveMode::Closing)) {
    refreshLoginContext(false);
    for (editors::EvidenceSlotRow* row : slots_) row->setStoredName(QString());
    app_.dialogs().information(kSaved);
  }
  // Returns to the main window even when the save failed.
  backToMainWindow();
}

// ---- Evidence files and photo -----------------------------------------------------------

qint64 TForm2::loadedRow() const {
  // Throws when no record was loaded, so an upload or download has no row to act on and reports a
  // failure.
  if (!key_.isValid()) throw store::IndonesianError(QStringLiteral("Data identitas dosen tidak ditemukan"));
  return key_.rowid;
}

// The locator ignores the connection and gives the loaded record's row; nothing is inserted.
void TForm2::uploadSlot(int slot) {
  editors::uploadIntoSlot(app_, *slots_[size_t(slot)], evidenceSlot(slot),
                          [this](store::Connection&) { return loadedRow(); });
}

// A successful download leaves its path in the hidden `Edit26`.
void TForm2::downloadSlot(int slot) {
  QString written;
  if (editors::downloadFromSlot(app_, *slots_[size_t(slot)], evidenceSlot(slot),
                                [this](store::Connection&) { return loadedRow(); }, {}, &written))
    Edit26->setText(written);
}

// "Upload Foto": the picture as JPEG bytes into the lecturer's identity records, shown once stored.
void TForm2::BitBtn5Click() {
  // A cancelled dialog returns an empty path and the function does nothing.
  const QString path = app_.dialogs().openFile(QStringLiteral("All Files (*.jpg*)"), QString());
  if (path.isEmpty()) return;
  try {
    const platform::JpegPicture picture = platform::readPictureAsJpeg(path);
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    // The picture is stored as JPEG bytes, together with its bare file name, for the loaded
    // lecturer key.
    store::storeLecturerPhoto(connection, key_, picture.jpeg, store::bareFileName(path));
    // Shown only after storing succeeded, so the frame shows what the record holds.
    showPhoto(picture.jpeg);
  } catch (const std::exception& e) {
    app_.dialogs().error(QStringLiteral("Foto tidak dapat disimpan. Pilih file gambar lain, atau periksa ruang kosong disk dan hak tulis folder kerja, lalu coba lagi."), e);
  }
}
