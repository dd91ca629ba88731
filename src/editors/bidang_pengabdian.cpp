/*
 * Runs window Form16, the editor of a lecturer's obligation items for one period. It lists the
 * items of the period's range in a grid, loads the current row into the edit boxes, and saves,
 * updates, deletes or marks items through the obligation store functions, using the main window's
 * shared connection. Each item has four evidence slots, and each lecturer period has one approval
 * sheet; both hold uploaded files. A new item gets its database row either from Simpan or from its
 * first upload, and newItemRow_ remembers that row so a later Simpan completes it instead of
 * inserting again. The same window also opens in a read-only checklist mode, where an assessor
 * sets only each item's checklist value.
 */
#include "editors/bidang_pengabdian.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <exception>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "app/failure_text.h"
#include "editors/evidence_actions.h"
#include "editors/evidence_slot_row.h"
#include "editors/profesor.h"
#include "platform/controls.h"
#include "reports/KESIMPULAN_WAJIB.h"
#include "reports/stored_file.h"
#include "reports/stored_file_download.h"
#include "store/connection.h"
#include "ui_bidang_pengabdian.h"

namespace {

// Shared by Simpan, the update button and the checklist mark, each of which reports it after a
// change that touched rows.
const QString kSaved = QStringLiteral("Data berhasil disimpan");

// The controls of the four evidence slots, in slot order.
const std::array<editors::EvidenceSlotNames, 4> kSlotNames{{
    {QStringLiteral("sLabel1"), QStringLiteral("Image1"), QStringLiteral("Image4"), QStringLiteral("Image16"),
     QStringLiteral("Label19")},
    {QStringLiteral("sLabel2"), QStringLiteral("Image2"), QStringLiteral("Image11"), QStringLiteral("Image17"),
     QStringLiteral("Label20")},
    {QStringLiteral("sLabel6"), QStringLiteral("Image3"), QStringLiteral("Image12"), QStringLiteral("Image18"),
     QStringLiteral("Label21")},
    {QStringLiteral("sLabel9"), QStringLiteral("Image21"), QStringLiteral("Image22"), QStringLiteral("Image23"),
     QStringLiteral("Label27")},
}};

// The uploads of this window also say "Upload gagal" when the open dialog is cancelled.
editors::EvidenceTexts uploadTexts() {
  editors::EvidenceTexts texts;
  texts.cancelled = QStringLiteral("Upload gagal");
  return texts;
}

// A null row, meaning no current item, gives empty text for every column, so loadItem clears all
// boxes with the same code that fills them. A non-null row must have more than `column` values.
QString field(const store::Row* row, int column) { return row ? (*row)[size_t(column)].toString() : QString(); }

// A stored file's name as a red italic text rather than a box: the slot names read as labels.
void showNameAsLabel(QLineEdit* name, const QString& family, int pixelSize) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setItalic(true);
  name->setFont(font);
  name->setFrame(false);
  name->setStyleSheet(QStringLiteral("QLineEdit { color: red; background: transparent; }"));
}

// The width that every document-kind caption of every kind fits into.
int widestSlotCaption(const QLabel& label) {
  int widest = 0;
  for (const obligation::KindLayout& layout : obligation::kindLayouts())
    for (const QString& caption : layout.slotCaptions)
      widest = std::max(widest, label.fontMetrics().horizontalAdvance(caption));
  // The 4 extra pixels are a margin past the widest advance. With no layouts at all the width is
  // 4.
  return widest + 4;
}

}  // namespace

// Fonts, input filters and the designed box texts are set before the slots are built and the
// handlers wired. FormResize runs last so the right-anchored buttons are placed for the initial
// width.
TForm16::TForm16(app::Application& application) : app_(application), ui_(std::make_unique<Ui::TForm16>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form16"));
  // Once CustomizeWindowHint is set only the named hints are shown, so the title bar has no
  // minimize, maximize or close buttons and the window is left through its own buttons.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  move(117, 113);

  QFont cells(QStringLiteral("Tahoma"));
  cells.setPixelSize(13);
  ui_->DBGridEh1->setFont(cells);
  QFont titles(QStringLiteral("Tahoma"));
  titles.setPixelSize(15);
  titles.setBold(true);
  ui_->DBGridEh1->horizontalHeader()->setFont(titles);
  // The period stays readable on the title strip while the checklist mode locks it.
  for (QComboBox* period : {ui_->ComboBox3, ui_->ComboBox4}) {
    QPalette palette = period->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
      palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    period->setPalette(palette);
  }

  // The year takes digits only; every other box whose text reaches the table takes only what
  // Windows-1252 can hold.
  platform::acceptOnlyDigits(ui_->Edit6);
  for (QLineEdit* edit : {ui_->Edit7, ui_->Edit8, ui_->Edit9, ui_->Edit10, ui_->Edit11})
    platform::acceptOnlyCp1252(edit);
  for (QComboBox* box : {ui_->ComboBox2, ui_->ComboBox5, ui_->ComboBox6}) platform::acceptOnlyCp1252(box);

  // Designed texts of the boxes.
  ui_->ComboBox3->setCurrentIndex(-1);
  ui_->ComboBox3->setEditText(QString());
  ui_->ComboBox4->setCurrentIndex(-1);
  ui_->ComboBox4->setEditText(QString());
  ui_->ComboBox2->setEditText(QStringLiteral("  "));
  ui_->ComboBox5->setCurrentIndex(-1);
  ui_->ComboBox5->setEditText(QStringLiteral("ComboBox5"));

  // buildSlots must run before connectHandlers, because connectHandlers connects to the slot rows
  // and the sheet row that buildSlots creates.
  buildSlots();
  connectHandlers();
  FormResize();
}

TForm16::~TForm16() { platform::detachHandlers(this); }

void TForm16::buildSlots() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    // Each row is parented to GroupBox2 and then placed in slotsLayout, so Qt owns it. Its caption
    // starts as twelve spaces until a kind's layout sets it.
    slots_[i] = new editors::EvidenceSlotRow(kSlotNames[i], QString(12, QLatin1Char(' ')), ui_->GroupBox2);
    // Icons stay hidden until applyKindLayout shows them for a known kind, so no kind means no
    // upload.
    slots_[i]->setIconsVisible(false);
    showNameAsLabel(slots_[i]->nameEdit(), QStringLiteral("Tahoma"), 12);
    // The names of the four slots start in one column, whatever the kind's captions.
    slots_[i]->captionLabel()->setFixedWidth(widestSlotCaption(*slots_[i]->captionLabel()));
    ui_->slotsLayout->addWidget(slots_[i]);
  }
  // The approval sheet of the period: its icons stay hidden; its name shows.
  sheet_ = new editors::EvidenceSlotRow({QStringLiteral("sLabel7"), QStringLiteral("Image19"), QStringLiteral("Image20"),
                                         QString(), QString()},
                                        QString(), ui_->sheetSlot);
  sheet_->setIconsVisible(false);
  // Its icons give up their place while hidden: the name stands alone in the button strip.
  for (QPushButton* icon : {sheet_->uploadButton(), sheet_->downloadButton()})
    platform::keepPlaceWhenHidden(icon, false);
  showNameAsLabel(sheet_->nameEdit(), QStringLiteral("Times New Roman"), 15);
  // A long stored name is cut off at 98 pixels instead of widening the sheet row.
  sheet_->nameEdit()->setFixedWidth(98);
  auto* sheetLayout = new QHBoxLayout(ui_->sheetSlot);
  sheetLayout->setContentsMargins(0, 0, 0, 0);
  sheetLayout->addWidget(sheet_);
}

void TForm16::connectHandlers() {
  // activated fires only when the user picks an item, not on setCurrentIndex or setChoiceText.
  // Loading a stored period therefore does not store it again.
  connect(ui_->ComboBox3, QOverload<int>::of(&QComboBox::activated), this, &TForm16::ComboBox3Select);
  connect(ui_->BitBtn3, &QPushButton::clicked, this, &TForm16::BitBtn3Click);
  // Both a mouse press and a key release reload the current item, so moving through the grid with
  // the arrow keys loads the row reached.
  connect(ui_->DBGridEh1, &platform::DataGrid::mousePressed, this, &TForm16::DBGridEh1MouseDown);
  connect(ui_->DBGridEh1, &platform::DataGrid::keyReleased, this, &TForm16::DBGridEh1KeyPress);
  // editTextChanged also fires on typing and on the setEditText in loadItem, and each time it
  // re-applies the layout. activated fires only on a pick, and that path sets the code and weight.
  connect(ui_->ComboBox2, &QComboBox::editTextChanged, this, &TForm16::ComboBox2Change);
  connect(ui_->ComboBox2, QOverload<int>::of(&QComboBox::activated), this, &TForm16::ComboBox2Select);
  // Leaving ComboBox2 puts back the last picked or loaded kind, so a typed kind never stays in the
  // box.
  platform::onExit(ui_->ComboBox2, [this] { ComboBox2Exit(); });
  connect(ui_->Edit14, &QLineEdit::textChanged, this, &TForm16::Edit14Change);
  connect(ui_->Button1, &QPushButton::clicked, this, &TForm16::Button1Click);
  connect(ui_->BitBtn4, &QPushButton::clicked, this, &TForm16::BitBtn4Click);
  connect(ui_->BitBtn6, &QPushButton::clicked, this, &TForm16::BitBtn6Click);
  connect(ui_->BitBtn5, &QPushButton::clicked, this, &TForm16::BitBtn5Click);
  connect(ui_->BitBtn7, &QPushButton::clicked, this, &TForm16::BitBtn7Click);
  connect(ui_->BitBtn8, &QPushButton::clicked, this, &TForm16::BitBtn8Click);
  connect(ui_->BitBtn9, &QPushButton::clicked, this, &TForm16::BitBtn9Click);
  connect(ui_->BitBtn10, &QPushButton::clicked, this, &TForm16::BitBtn10Click);
  connect(ui_->ComboBox5, QOverload<int>::of(&QComboBox::activated), this, &TForm16::ComboBox5Select);
  for (int i = 0; i < int(slots_.size()); ++i) {
    // Each lambda captures its slot index by value, so the upload, download and clear handlers of
    // a row always act on that row's storage slot.
    connect(slots_[size_t(i)], &editors::EvidenceSlotRow::uploadRequested, this, [this, i] { uploadSlot(i); });
    connect(slots_[size_t(i)], &editors::EvidenceSlotRow::downloadRequested, this, [this, i] { downloadSlot(i); });
    connect(slots_[size_t(i)], &editors::EvidenceSlotRow::clearRequested, this, [this, i] { clearSlot(i); });
  }
  connect(sheet_, &editors::EvidenceSlotRow::uploadRequested, this, &TForm16::Image19Click);
  connect(sheet_, &editors::EvidenceSlotRow::downloadRequested, this, &TForm16::Image20Click);
}

// Connects the main window's shared connection before returning it. Every database step of this
// window runs on that one connection.
store::Connection& TForm16::connection() {
  store::Connection& connection = app_.form1()->ZConnection1;
  connection.connect();
  return connection;
}

// ---- Assessor-checklist mode

void TForm16::showChecklistMode(ChecklistOpener opener, const QString& recordType, const QString& caption) {
  checklistMode_ = true;
  ui_->Panel5->show();
  ui_->Panel4->hide();
  // Hides the add, list, save, delete and update buttons, and then locks the period boxes and the
  // slots. The checklist box is left as the only way to change an item.
  for (QWidget* w : {static_cast<QWidget*>(ui_->Button1), static_cast<QWidget*>(ui_->BitBtn3),
                     static_cast<QWidget*>(ui_->BitBtn4), static_cast<QWidget*>(ui_->BitBtn5),
                     static_cast<QWidget*>(ui_->BitBtn6)})
    w->hide();
  ui_->ComboBox3->setEnabled(false);
  ui_->ComboBox4->setEnabled(false);
  for (editors::EvidenceSlotRow* row : slots_) row->setReadOnly(true);
  // From the main window the mark button BitBtn9 shows. From any other opener BitBtn10 shows
  // instead, and it opens form20 and hides this window.
  if (opener == ChecklistOpener::MainWindow) ui_->BitBtn9->show();
  else ui_->BitBtn10->show();
  FormResize();
  // checklistMode_ is already set here, so fillGrid puts the checklist values in the fourth column
  // under the title CEKLIST ASESOR.
  fillGrid();
  app_.form1()->setCurrentRecordType(recordType);
  setWindowTitle(caption);
  show();
  // The opener is hidden only after this window is shown, so one of the two windows stays visible
  // throughout.
  if (opener == ChecklistOpener::MainWindow) app_.form1()->hide();
  else app_.form18()->hide();
}

// ---- Showing, leaving, placing the buttons

void TForm16::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only a show the program asks for reloads the data. A spontaneous show from the window system,
  // such as restoring from minimized, keeps any edits in progress.
  if (event->spontaneous()) return;
  FormShow();
}

// Reads the lecturer's stored period, lists its items and loads the current one, then shows the
// approval sheet's stored name. Without a stored period record the window stays as it was. A
// database error stops the load partway through and is reported.
void TForm16::FormShow() {
  try {
    store::Connection& db = connection();
    const app::LoginContext context = app_.form1()->loginContext();
    const obligation::StoredPeriod stored = obligation::readPeriod(db, context.lecturerId);
    if (!stored.found) return;
    // The stored period stands in the boxes as their item, so that leaving a box unchanged is
    // no pick.
    platform::setChoiceText(ui_->ComboBox3, stored.start);
    platform::setChoiceText(ui_->ComboBox4, stored.end);
    // A start that is blank or made only of spaces counts as no period, and the sheet name is then
    // not looked up.
    const bool hasPeriod = !stored.start.trimmed().isEmpty();
    if (hasPeriod) {
      setPeriodRange(obligation::periodStartingIn(stored.start));
      fillList();
    } else {
      // A lecturer who has not chosen a period yet has nothing to list.
      setPeriodRange({});
      items_.clear();
      fillGrid();
    }
    // ComboBox2 loses its items here. loadCurrentItem then sets only its edit text, and
    // Button1Click fills the items again for a new entry.
    ui_->ComboBox2->clear();
    loadCurrentItem();
    ui_->Label7->setText(context.position);
    sheet_->setStoredName(hasPeriod ? reports::readStoredFileName(db, reports::obligationApprovalSheet(),
                                                                  {context.lecturerId, ui_->ComboBox3->currentText(),
                                                                   ui_->ComboBox4->currentText()})
                                    : QString());
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Data wajib khusus tidak dapat dimuat"), e), e);
  }
}

void TForm16::FormClose() {
  app_.form1()->show();
  hide();
}

void TForm16::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

void TForm16::FormResize() {
  // The buttons keep fixed distances from the right edge: 117 pixels for save, update and the
  // checklist buttons, and 230 for cancel-add. At a width of 900 they land at x 783 and x 670.
  const int right = width();
  for (QPushButton* b : {ui_->BitBtn4, ui_->BitBtn6, ui_->BitBtn9, ui_->BitBtn10}) b->move(right - 117, b->y());
  ui_->BitBtn7->move(right - 230, ui_->BitBtn7->y());
  // Of the buttons sharing a place, the later in the strip's order lies in front.
  for (QPushButton* b : {ui_->Button1, ui_->BitBtn4, ui_->BitBtn5, ui_->BitBtn6, ui_->BitBtn7, ui_->BitBtn8,
                         ui_->BitBtn9, ui_->BitBtn10})
    b->raise();
}

// Deletes the two report pictures, then returns to the main window. A picture that is missing only
// makes QFile::remove return false.
void TForm16::BitBtn8Click() {
  ui_->BitBtn7->hide();
  // The pictures written beside the program for the reports, and nothing else.
  QFile::remove(app_.programFile(QStringLiteral("ft.jpg")));
  QFile::remove(app_.programFile(QStringLiteral("pt.jpg")));
  app_.form1()->show();
  hide();
}

// ---- The period and the list

void TForm16::setPeriodRange(const obligation::Period& period) {
  // Label28 holds the period's end, and Edit12 and Edit13 hold the from and to bounds that
  // fillList passes on with it.
  ui_->Edit12->setText(period.from);
  ui_->Label28->setText(period.end);
  ui_->Edit13->setText(period.to);
}

// A picked start recomputes the whole period, lists it and then stores it. If listing throws,
// nothing is stored, but the boxes keep the new values.
void TForm16::ComboBox3Select() {
  try {
    const obligation::Period period = obligation::periodStartingIn(ui_->ComboBox3->currentText());
    setPeriodRange(period);
    // The stored end follows the start year, so that it never disagrees with the shown one.
    platform::setChoiceText(ui_->ComboBox4, period.end);
    fillList();
    obligation::storePeriod(connection(), app_.form1()->loginContext().lecturerId, period);
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Periode tidak dapat disimpan"), e), e);
  }
}

// Unlike a start pick, this keeps the hand-edited from and to bounds and stores them as the
// period, together with the start and end boxes.
void TForm16::BitBtn3Click() {
  try {
    fillList();
    const obligation::Period period{ui_->ComboBox3->currentText(), ui_->ComboBox4->currentText(),
                                    ui_->Edit12->text(), ui_->Edit13->text()};
    obligation::storePeriod(connection(), app_.form1()->loginContext().lecturerId, period);
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Periode tidak dapat disimpan"), e), e);
  }
}

// Sets the bounds and lists the items without storing the period.
void TForm16::listItemsBetween(const QString& from, const QString& to) {
  ui_->Edit12->setText(from);
  ui_->Edit13->setText(to);
  fillList();
}

// items_ is replaced only if listItems returns. A database error keeps the old items and reaches
// the caller's catch.
void TForm16::fillList() {
  const obligation::Period range{ui_->ComboBox3->currentText(), ui_->Label28->text(), ui_->Edit12->text(),
                                 ui_->Edit13->text()};
  items_ = obligation::listItems(connection(), range);
  fillGrid();
}

// Rows keep the order of items_, so a grid row number indexes items_ directly, which
// loadCurrentItem relies on. The NO column gets empty values. The fourth column holds the kind, or
// the checklist value in checklist mode.
void TForm16::fillGrid() {
  std::vector<store::Row> rows;
  rows.reserve(items_.size());
  const int fourth = checklistMode_ ? obligation::kChecklist : obligation::kKind;
  for (const store::Row& item : items_)
    rows.push_back({store::Value(), item[obligation::kYear], item[obligation::kTitle], item[size_t(fourth)]});
  const QString fourthTitle = checklistMode_ ? QStringLiteral("CEKLIST ASESOR") : QStringLiteral("JENIS KARYA");
  ui_->DBGridEh1->setContents({QStringLiteral("NO"), QStringLiteral("e"), QStringLiteral("b"), QStringLiteral("f")}, rows,
                              {QStringLiteral("NO"), QStringLiteral("TAHUN"), QStringLiteral("JUDUL KARYA"), fourthTitle},
                              {37, 62, 263, 497});
  // Makes the first row current so loadCurrentItem loads it. An empty grid is left without a
  // current index.
  if (!rows.empty()) ui_->DBGridEh1->setCurrentIndex(ui_->DBGridEh1->model()->index(0, 0));
}

void TForm16::reloadList() {
  fillList();
  loadCurrentItem();
}

void TForm16::DBGridEh1MouseDown() { loadCurrentItem(); }
void TForm16::DBGridEh1KeyPress() { loadCurrentItem(); }

void TForm16::loadCurrentItem() {
  // Without a valid current index, row 0 is taken. An empty list then loads null and clears the
  // boxes, while a filled grid without a current cell loads the first item.
  const int row = ui_->DBGridEh1->currentIndex().isValid() ? ui_->DBGridEh1->currentIndex().row() : 0;
  loadItem(row >= 0 && size_t(row) < items_.size() ? &items_[size_t(row)] : nullptr);
}

// Fills every box from the row, or clears them all for null, and resets newItemRow_ so later
// uploads and saves treat the item as existing. Edit15 and Edit16 keep the loaded title and year
// as the key, so editing Edit7 or Edit6 does not change which item an update or delete targets.
void TForm16::loadItem(const store::Row* row) {
  using namespace obligation;
  ui_->Edit6->setText(field(row, kYear));
  ui_->Edit7->setText(field(row, kTitle));
  ui_->Edit8->setText(field(row, kField1));
  // The first field goes into both the box and the choice list. applyKindLayout decides which of
  // the two shows, and entryValues reads the one that is visible.
  ui_->ComboBox6->setEditText(field(row, kField1));
  ui_->Edit9->setText(field(row, kField2));
  ui_->Edit10->setText(field(row, kField3));
  ui_->Edit11->setText(field(row, kField4));
  // The mirror changes even when the loaded kind equals the last, so the layout always follows.
  ui_->Edit14->setText(QStringLiteral("ok"));
  ui_->ComboBox2->setEditText(field(row, kKind));
  ui_->Edit14->setText(field(row, kKind));
  ui_->Edit17->setText(field(row, kCode));
  ui_->Edit18->setText(field(row, kWeight));
  ui_->Edit16->setText(field(row, kYear));
  ui_->Edit15->setText(field(row, kTitle));
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i]->setStoredName(field(row, kName1 + int(i)));
  ui_->ComboBox5->setEditText(field(row, kChecklist));
  loaded_ = row != nullptr;
  loadedLecturer_ = field(row, kLecturer);
  lastKind_ = field(row, kKind);
  newItemRow_ = 0;
}

// Built from the copies taken at load and the row's own lecturer, not from the edited boxes or the
// login, so changes reach the item as it was loaded.
obligation::ItemKey TForm16::itemKey() const {
  return {ui_->Edit15->text(), ui_->Edit16->text(), loadedLecturer_};
}

obligation::ItemValues TForm16::entryValues() const {
  obligation::ItemValues v;
  v.title = ui_->Edit7->text();
  v.year = ui_->Edit6->text();
  v.kind = ui_->ComboBox2->currentText();
  v.code = ui_->Edit17->text();
  v.weight = ui_->Edit18->text();
  // With ComboBox6 hidden the first field comes from Edit8, otherwise from the choice list. The
  // captions stored are those applyKindLayout last set.
  v.fields = {ui_->ComboBox6->isHidden() ? ui_->Edit8->text() : ui_->ComboBox6->currentText(), ui_->Edit9->text(),
              ui_->Edit10->text(), ui_->Edit11->text()};
  v.fieldCaptions = {ui_->Label15->text(), ui_->Label16->text(), ui_->Label17->text(), ui_->Label18->text()};
  // The lecturer here is the logged-in one, even when the loaded key carries another lecturer.
  v.lecturerId = app_.form1()->loginContext().lecturerId;
  return v;
}

// ---- The kind and its layout

void TForm16::ComboBox2Change() { applyKindLayout(); }
void TForm16::Edit14Change() { applyKindLayout(); }

void TForm16::applyKindLayout() {
  const obligation::KindLayout* layout = obligation::layoutOf(ui_->ComboBox2->currentText());
  // An unknown kind or an empty title leaves the layout as it was, and edits to Edit7 do not
  // re-run it. For a kind with fieldsShown 2, Edit9 shows while Edit10 and Edit11 hide.
  if (!layout || ui_->Edit7->text().isEmpty()) return;
  ui_->Edit8->setVisible(!layout->firstFieldIsChoice);
  ui_->ComboBox6->setVisible(layout->firstFieldIsChoice);
  ui_->Edit9->setVisible(layout->fieldsShown >= 2);
  ui_->Edit10->setVisible(layout->fieldsShown >= 3);
  ui_->Edit11->setVisible(layout->fieldsShown >= 4);
  const std::array<QLabel*, 4> captions{ui_->Label15, ui_->Label16, ui_->Label17, ui_->Label18};
  for (size_t i = 0; i < captions.size(); ++i) captions[i]->setText(layout->fieldCaptions[i]);
  // Slots 0 to 2 always show their icons. The fourth slot shows them only when the kind's layout
  // asks for it.
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i]->setCaption(layout->slotCaptions[i]);
    slots_[i]->setIconsVisible(i < 3 || layout->fourthSlotShown);
  }
}

// A pick records the kind that ComboBox2Exit restores and mirrors it into Edit14, which re-runs
// the layout. It also takes the kind's code and weight, but a kind without a code leaves the
// earlier code and weight in place.
void TForm16::ComboBox2Select() {
  const QString kind = ui_->ComboBox2->currentText();
  lastKind_ = kind;
  ui_->Edit14->setText(kind);
  const obligation::ItemKind* known = obligation::kindNamed(kind);
  if (known && !known->code.isEmpty()) {
    ui_->Edit17->setText(known->code);
    ui_->Edit18->setText(known->weight);
  }
}

void TForm16::ComboBox2Exit() {
  // A typed kind that was not picked gives way to the last kind picked or loaded.
  if (ui_->ComboBox2->currentText() != lastKind_) ui_->ComboBox2->setEditText(lastKind_);
}

// ---- Adding, saving, updating, deleting

void TForm16::Button1Click() {
  // Starting a new item clears every box and slot and hides all fields until a kind is picked. It
  // also locks the grid so a click cannot load another item over the entry. BitBtn4 then saves and
  // BitBtn7 cancels.
  for (QLineEdit* edit : {ui_->Edit6, ui_->Edit7, ui_->Edit14, ui_->Edit15, ui_->Edit16}) edit->clear();
  ui_->ComboBox2->clear();
  // Kinds are offered only while adding, and FormShow empties the list again.
  ui_->ComboBox2->addItems(obligation::offeredKinds());
  ui_->ComboBox2->setCurrentIndex(-1);
  ui_->ComboBox2->setEditText(QString());
  for (QLineEdit* edit : {ui_->Edit8, ui_->Edit9, ui_->Edit10, ui_->Edit11}) {
    edit->clear();
    edit->hide();
  }
  ui_->ComboBox6->setEditText(QString());
  ui_->ComboBox6->hide();
  for (QLabel* label : {ui_->Label15, ui_->Label16, ui_->Label17, ui_->Label18}) label->clear();
  for (editors::EvidenceSlotRow* row : slots_) {
    row->setCaption(QString());
    row->setStoredName(QString());
    row->setIconsVisible(false);
  }
  ui_->BitBtn6->hide();
  ui_->BitBtn4->show();
  ui_->BitBtn7->show();
  ui_->DBGridEh1->setEnabled(false);
  loaded_ = false;
  loadedLecturer_.clear();
  lastKind_.clear();
  // A newItemRow_ of zero means no upload has yet made a row for this entry.
  newItemRow_ = 0;
}

// Reverses Button1Click's button swap and grid lock, after a save or a cancel.
void TForm16::endAdding() {
  ui_->DBGridEh1->setEnabled(true);
  ui_->BitBtn4->hide();
  ui_->BitBtn7->hide();
  ui_->BitBtn6->show();
}

void TForm16::BitBtn4Click() {
  // Year, title and kind are required, and the other fields may stay empty.
  if (ui_->Edit6->text().isEmpty() || ui_->Edit7->text().isEmpty() || ui_->ComboBox2->currentText().isEmpty()) {
    app_.dialogs().information(QStringLiteral("Silahkan lengkapi data"));
    return;
  }
  try {
    const obligation::ItemValues values = entryValues();
    store::Connection& db = connection();
    // A new item whose first upload already made its row completes that row.
    if (newItemRow_ != 0) {
      // updateItemRow must report exactly one row. Any other count is reported as nothing found,
      // and endAdding is skipped so the entry stays open.
      if (obligation::updateItemRow(db, newItemRow_, values) != 1) return sayNothingChanged(false);
    } else {
      obligation::insertItem(db, values);
    }
    newItemRow_ = 0;
    endAdding();
    reloadList();
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Data tidak dapat disimpan"), e), e);
    return;
  }
  app_.dialogs().information(kSaved);
}

// The update goes to every row the store matches with itemKey. A count of zero is reported as
// nothing found.
void TForm16::BitBtn6Click() {
  changeLoadedItem([this](store::Connection& db) { return obligation::updateItems(db, itemKey(), entryValues()); },
                   kSaved);
}

// Asks before deleting. Declining changes nothing and shows no message.
void TForm16::BitBtn5Click() {
  changeLoadedItem([this](store::Connection& db) { return obligation::deleteItems(db, itemKey()); },
                   QStringLiteral("Data berhasil dihapus"), QStringLiteral("Yakin akan menghapus data?"));
}

// Cancelling drops only the entry. A row an earlier upload already inserted stays in the table.
void TForm16::BitBtn7Click() {
  newItemRow_ = 0;
  endAdding();
  try {
    reloadList();
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Daftar tidak dapat dimuat ulang"), e), e);
  }
}

// Shared by update, delete and the checklist mark. Without a loaded item it reports that nothing
// is selected, and a count of zero reports nothing found. Only a change that touched rows reloads
// the list and the current item, so the boxes show the stored result before the done message.
void TForm16::changeLoadedItem(const std::function<int(store::Connection&)>& change, const QString& done,
                               const QString& confirmation) {
  if (!itemLoaded()) return sayNothingChanged(true);
  if (!confirmation.isEmpty() && !app_.dialogs().confirm(confirmation)) return;
  try {
    if (change(connection()) == 0) return sayNothingChanged(false);
    reloadList();
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Perubahan tidak dapat disimpan"), e), e);
    return;
  }
  app_.dialogs().information(done);
}

void TForm16::sayNothingChanged(bool keyEmpty) {
  app_.dialogs().error(keyEmpty ? QStringLiteral("Belum ada data yang dipilih")
                                : QStringLiteral("Data tidak ditemukan, tidak ada yang diubah"));
}

// ---- Evidence slots

qint64 TForm16::slotRow(store::Connection& db, int index, bool mayInsert, qint64* inserted) {
  // Picks the row that holds a slot, in this order: the row a first upload made for the new entry,
  // then the loaded item's row, which itemRow may create when mayInsert is set. For an upload with
  // neither, it inserts a new item row from the boxes. A download or clear without a row throws
  // EvidenceError.
  const obligation::ItemSlot& slot = obligation::itemSlots()[size_t(index)];
  if (newItemRow_ != 0) return obligation::existingItemRow(db, newItemRow_);
  if (itemLoaded()) return obligation::itemRow(db, itemKey(), slot, slots_[size_t(index)]->storedName(), mayInsert);
  if (!mayInsert) throw store::EvidenceError(QStringLiteral("data tidak ditemukan"));
  // The first upload of a new item makes its whole row, as "Simpan" would.
  *inserted = obligation::insertItem(db, entryValues());
  return *inserted;
}

void TForm16::uploadSlot(int index) {
  // A new entry needs a year and title before its first upload, because that upload inserts the
  // item row. Once a row exists or an item is loaded, an upload goes ahead.
  if (newItemRow_ == 0 && !itemLoaded() && (ui_->Edit6->text().isEmpty() || ui_->Edit7->text().isEmpty())) {
    app_.dialogs().information(QStringLiteral("Upload gagal, silahkan lengkapi data"));
    return;
  }
  const obligation::ItemSlot& slot = obligation::itemSlots()[size_t(index)];
  editors::EvidenceSlotRow& row = *slots_[size_t(index)];
  // The caption is written to the row with the file, and clearSlot empties it again.
  const QString caption = row.captionLabel()->text();
  qint64 inserted = 0;
  const bool stored = editors::uploadIntoSlot(app_, row, slot.slot, [&](store::Connection& db) {
    // Reset inside the callback so that only a row inserted on this run counts.
    inserted = 0;
    const qint64 rowid = slotRow(db, index, true, &inserted);
    obligation::setSlotCaption(db, rowid, slot, caption);
    return rowid;
  }, uploadTexts());
  // Only a successful upload that inserted a row makes that row this entry's own. If the store
  // answered 57, later uploads and Simpan use row 57 instead of inserting again. A failed upload
  // leaves newItemRow_ as it was.
  if (stored && inserted != 0) newItemRow_ = inserted;
}

// Downloads never insert: mayInsert is false and no inserted pointer is given.
void TForm16::downloadSlot(int index) {
  editors::downloadFromSlot(app_, *slots_[size_t(index)], obligation::itemSlots()[size_t(index)].slot,
                            [&](store::Connection& db) { return slotRow(db, index, false, nullptr); });
}

// Clears the file and empties the slot's caption on the same row. Without a row, slotRow throws.
void TForm16::clearSlot(int index) {
  const obligation::ItemSlot& slot = obligation::itemSlots()[size_t(index)];
  editors::EvidenceTexts texts;
  texts.cleared = QStringLiteral("File terhapus");
  editors::clearSlot(
      app_, *slots_[size_t(index)], slot.slot,
      [&](store::Connection& db) {
        const qint64 rowid = slotRow(db, index, false, nullptr);
        obligation::setSlotCaption(db, rowid, slot, QString());
        return rowid;
      },
      texts);
}

// ---- Assessor checklist, conclusion, approval sheet

void TForm16::ComboBox5Select() { BitBtn9Click(); }

// Both a pick in the checklist box and BitBtn9 store the box's text as the checklist value of
// every item matching the loaded key.
void TForm16::BitBtn9Click() {
  changeLoadedItem(
      [this](store::Connection& db) { return obligation::markItems(db, itemKey(), ui_->ComboBox5->currentText()); },
      kSaved);
}

// Shows form20 before hiding this window.
void TForm16::BitBtn10Click() {
  app_.form20()->show();
  hide();
}

void TForm16::Image19Click() {
  const QString lecturer = app_.form1()->loginContext().lecturerId;
  const QString start = ui_->ComboBox3->currentText();
  const QString end = ui_->ComboBox4->currentText();
  // The sheet belongs to one lecturer's period: without them there is no record to hold it.
  if (lecturer.isEmpty() || start.isEmpty() || end.isEmpty()) {
    app_.dialogs().information(QStringLiteral("Upload gagal"));
    return;
  }
  // approvalSheetRecord gives the row id the upload writes to, for this lecturer's period.
  editors::uploadIntoSlot(app_, *sheet_, obligation::approvalSheetSlot(), [&](store::Connection& db) {
    return obligation::approvalSheetRecord(db, lecturer, start, end);
  }, uploadTexts());
}

// The download is keyed by the same lecturer, start and end the upload used, read again from the
// login and the period boxes.
void TForm16::Image20Click() {
  const QString name = sheet_->storedName();
  if (name.isEmpty()) return;
  const reports::RecordKey key{app_.form1()->loginContext().lecturerId, ui_->ComboBox3->currentText(),
                               ui_->ComboBox4->currentText()};
  reports::downloadApprovalSheet(app_, reports::obligationApprovalSheet(), key, name, ui_->Label22);
}
