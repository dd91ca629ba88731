/*
 * Builds a record editor entirely from a store::OutputFormShape: its fields, list columns,
 * evidence slots and special controls (key box, "Lainnya" choice and its text) decide every box
 * and row. The window holds a title strip, a list panel with a grid, and an entry panel, and only
 * one of the two panels is visible at a time. The entry view opens in Add, Edit or Review mode,
 * which decides which save button and which slot icons appear. A programmatic show reloads the
 * list and the first record. Inserts, updates and deletes go through store functions on form1's
 * ZConnection1 and then reload. After enterReviewMode, adding, editing, deleting, saving and
 * uploading all return early.
 */
#include "editors/output_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "app/failure_text.h"
#include "editors/evidence_actions.h"
#include "editors/evidence_slot_row.h"
#include "platform/controls.h"
#include "platform/data_grid.h"

namespace editors {
namespace {

const QString kOther = QStringLiteral("Lainnya");
// Width above which a slot caption wraps onto several lines.
constexpr int kLongestUnbrokenCaption = 260;  // pixels

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

// Hidden edits keep values the user never sees: the old key values copied before an edit, and the
// path of each downloaded file.
QLineEdit* hiddenEdit(QWidget* parent, const QString& name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->hide();
  return e;
}

QLabel* boxLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("font: bold 13px 'Tahoma';"));
  return label;
}

}  // namespace

OutputForm::OutputForm(app::Application& application, const store::OutputFormShape& shape)
    : app_(application), shape_(shape) {
  setObjectName(shape.objectName);
  setWindowTitle(shape.caption);
  buildWindow();
  showListView();
}

OutputForm::~OutputForm() { platform::detachHandlers(this); }

// ---- Building the window ------------------------------------------------------------------

void OutputForm::buildWindow() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  titleStrip_ = new QLabel(shape_.title, this);
  titleStrip_->setObjectName(QStringLiteral("Panel1"));
  titleStrip_->setAlignment(Qt::AlignCenter);
  titleStrip_->setFixedHeight(49);
  titleStrip_->setStyleSheet(QStringLiteral("background: #0066cc; color: white; font: bold 19px 'Tahoma';"));
  layout->addWidget(titleStrip_);
  layout->addWidget(buildListPanel(), 1);
  layout->addWidget(buildEntryPanel(), 1);
  // One hidden box per oldKey entry, named by its first member. copyOldKey reads the second member
  // and fills these boxes by index, so their order must follow shape_.oldKey.
  for (const auto& [oldKey, source] : shape_.oldKey) {
    Q_UNUSED(source);
    oldKeyBoxes_.push_back(hiddenEdit(this, oldKey));
  }
  resize(shape_.width, shape_.height);
}

QWidget* OutputForm::buildListPanel() {
  listPanel_ = new QGroupBox(this);
  listPanel_->setObjectName(QStringLiteral("GroupBox3"));
  auto* layout = new QVBoxLayout(listPanel_);
  auto* top = new QHBoxLayout;
  listHeading_ = new QLabel(QStringLiteral("  Ringkasan Data"), listPanel_);
  listHeading_->setObjectName(QStringLiteral("Label22"));
  listHeading_->setStyleSheet(QStringLiteral("font: bold 13px 'Tahoma';"));
  listHeading_->setFixedHeight(25);
  top->addWidget(listHeading_, 1);
  add_ = button(listPanel_, "BitBtn4", "Tambah");
  edit_ = button(listPanel_, "BitBtn2", "Edit");
  delete_ = button(listPanel_, "BitBtn3", "Hapus");
  review_ = button(listPanel_, "BitBtn7", "Review");
  for (QPushButton* b : {add_, edit_, delete_, review_}) top->addWidget(b);
  layout->addLayout(top);
  grid_ = new platform::DataGrid(listPanel_);
  grid_->setObjectName(QStringLiteral("DBGridEh1"));
  layout->addWidget(grid_, 1);

  connect(add_, &QPushButton::clicked, this, &OutputForm::BitBtn4Click);
  connect(edit_, &QPushButton::clicked, this, &OutputForm::BitBtn2Click);
  connect(delete_, &QPushButton::clicked, this, &OutputForm::BitBtn3Click);
  connect(review_, &QPushButton::clicked, this, &OutputForm::BitBtn7Click);
  // A mouse press and a key release both run DBGridEh1KeyUp, so the copied columns follow the
  // selection whether it is moved by mouse or by keyboard.
  connect(grid_, &platform::DataGrid::mousePressed, this, &OutputForm::DBGridEh1KeyUp);
  connect(grid_, &platform::DataGrid::keyReleased, this, &OutputForm::DBGridEh1KeyUp);
  return listPanel_;
}

QWidget* OutputForm::buildEntryPanel() {
  entryPanel_ = new QGroupBox(this);
  entryPanel_->setObjectName(QStringLiteral("GroupBox2"));
  auto* layout = new QVBoxLayout(entryPanel_);
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignLeft);
  form->setHorizontalSpacing(12);
  form->setVerticalSpacing(4);
  QHBoxLayout* lastRow = nullptr;
  for (const store::OutputField& field : shape_.fields) {
    QWidget* box = buildBox(field);
    // A field with no label joins the previous row, inserted before that row's trailing stretch
    // (count() - 1). The first field has no previous row, so an unlabelled first field gets its
    // own row with an empty label.
    if (field.label.isEmpty() && lastRow) {  // a box beside the one above (the "Lainnya" text)
      lastRow->insertWidget(lastRow->count() - 1, box, 2);
      continue;
    }
    // lastRow is not moved to this field, so any further besideRowAbove fields also join the same
    // row, each with its own label.
    if (lastRow && field.besideRowAbove) {
      lastRow->insertSpacing(lastRow->count() - 1, 6);
      lastRow->insertWidget(lastRow->count() - 1, boxLabel(field.label, entryPanel_));
      lastRow->insertWidget(lastRow->count() - 1, box, 1);
      continue;
    }
    if (!field.heading.isEmpty()) form->addRow(boxLabel(field.heading, entryPanel_));
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(box, 3);
    if (!field.note.isEmpty()) row->addWidget(new QLabel(field.note, entryPanel_));
    // The stretch must stay the last item of the row; every insert above uses count() - 1 to place
    // boxes before it.
    row->addStretch(0);
    form->addRow(boxLabel(field.label, entryPanel_), row);
    lastRow = row;
  }
  // Slot rows come after all fields and follow the order of shape_.evidenceSlots; slotRows_,
  // noticeIcons_ and pathBoxes_ share that index.
  for (const store::OutputSlotShape& slot : shape_.evidenceSlots) buildSlotRow(slot, form);
  layout->addLayout(form);
  layout->addStretch(1);

  auto* buttons = new QHBoxLayout;
  back_ = button(entryPanel_, "BitBtn6", "Kembali");
  saveNew_ = button(entryPanel_, "BitBtn5", "Simpan");
  // Both buttons read "Simpan": BitBtn5 inserts a new record and BitBtn1 updates the loaded one.
  // showEntryView never shows both.
  saveEdit_ = button(entryPanel_, "BitBtn1", "Simpan");
  buttons->addWidget(back_);
  buttons->addStretch(1);
  buttons->addWidget(saveNew_);
  buttons->addWidget(saveEdit_);
  layout->addLayout(buttons);
  connect(back_, &QPushButton::clicked, this, &OutputForm::BitBtn6Click);
  connect(saveNew_, &QPushButton::clicked, this, &OutputForm::BitBtn5Click);
  connect(saveEdit_, &QPushButton::clicked, this, &OutputForm::BitBtn1Click);
  return entryPanel_;
}

QWidget* OutputForm::buildBox(const store::OutputField& field) {
  QWidget* box = nullptr;
  switch (field.kind) {
    case store::FieldKind::Line: {
      auto* edit = new QLineEdit(entryPanel_);
      platform::acceptOnlyCp1252(edit, field.maxLength);
      box = edit;
      break;
    }
    case store::FieldKind::Choice: {
      auto* combo = new QComboBox(entryPanel_);
      combo->setEditable(true);
      // With NoInsert, typed text never becomes an item; ChoiceExit replaces unlisted text when
      // the box is left. The cleared edit text leaves no item showing at first.
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->addItems(field.items);
      combo->setEditText(QString());
      // A long item does not widen the box beyond its row.
      combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      combo->setMinimumContentsLength(8);
      platform::acceptOnlyCp1252(combo, field.maxLength);
      platform::onExit(combo, [this, combo] { ChoiceExit(combo); });
      // Only the choice named as otherChoice reacts to a pick, which shows or hides the "Lainnya"
      // text box.
      if (field.control == shape_.otherChoice)
        connect(combo, qOverload<int>(&QComboBox::activated), this, &OutputForm::OtherChoiceSelect);
      box = combo;
      break;
    }
    case store::FieldKind::Memo: {
      auto* memo = new QPlainTextEdit(entryPanel_);
      memo->setFixedHeight(60);
      platform::acceptOnlyCp1252(memo);
      box = memo;
      break;
    }
  }
  // The control name is also the object name: ChoiceExit finds a field through objectName, and
  // boxes_ maps the same name to the widget.
  box->setObjectName(field.control);
  boxes_.insert(field.control, box);
  // The key box must be a Line field; for any other kind the cast yields null and no connection is
  // made, so edit and delete would not follow typing.
  if (field.control == shape_.keyBox)
    connect(qobject_cast<QLineEdit*>(box), &QLineEdit::textChanged, this, &OutputForm::KeyBoxChange);
  // The "Lainnya" text box starts hidden until OtherChoiceSelect shows it.
  if (field.control == shape_.otherEdit) box->hide();
  return box;
}

void OutputForm::buildSlotRow(const store::OutputSlotShape& slot, QFormLayout* form) {
  auto* row = new EvidenceSlotRow({slot.nameBox, slot.uploadIcon, slot.downloadIcon, QString(), QString()}, QString(),
                                  entryPanel_);
  // The stored name box cannot be typed into; setStoredName, called from loadRecord and
  // clearEntryPanel, changes it.
  row->nameEdit()->setEnabled(false);
  // The notice icon stands where the upload icon stands, with its picture: one of the two shows,
  // and the one shown takes the place.
  auto* notice = new QPushButton(row);
  notice->setObjectName(slot.noticeIcon);
  notice->setIcon(row->uploadButton()->icon());
  notice->setFixedSize(row->uploadButton()->size());
  notice->setFlat(true);
  notice->setCursor(Qt::PointingHandCursor);
  auto* rowLayout = qobject_cast<QHBoxLayout*>(row->layout());
  rowLayout->insertWidget(rowLayout->indexOf(row->uploadButton()), notice);
  platform::keepPlaceWhenHidden(notice, false);
  platform::keepPlaceWhenHidden(row->uploadButton(), false);
  // The index is taken before push_back, so it equals this row's position in slotRows_, which the
  // lambdas below pass on.
  const size_t index = slotRows_.size();
  slotRows_.push_back(row);
  noticeIcons_.push_back(notice);
  pathBoxes_.push_back(hiddenEdit(this, slot.pathBox));
  QLabel* caption = boxLabel(slot.caption, entryPanel_);
  // Only a caption too long for the label column breaks into lines.
  caption->setWordWrap(caption->fontMetrics().horizontalAdvance(slot.caption) > kLongestUnbrokenCaption);
  form->addRow(caption, row);
  connect(row, &EvidenceSlotRow::uploadRequested, this, [this, index] { uploadSlot(index); });
  connect(row, &EvidenceSlotRow::downloadRequested, this, [this, index] { downloadSlot(index); });
  // The notice icon is shown only in Add mode, where the record is not yet stored, and tells the
  // user that uploads go through Edit.
  connect(notice, &QPushButton::clicked, this,
          [this] { app_.dialogs().information(QStringLiteral("Upload file hanya bisa melalui menu edit")); });
}

// ---- Boxes ------------------------------------------------------------------------------------

QString OutputForm::boxText(const QString& control) const {
  // An unknown control yields a null box, and every cast then fails, so the result is an empty
  // string.
  QWidget* box = boxes_.value(control);
  if (auto* edit = qobject_cast<QLineEdit*>(box)) return edit->text();
  if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->currentText();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) return platform::memoText(memo);
  return {};
}

// An unknown control does nothing. A choice box gets only its edit text, without changing the
// current item.
void OutputForm::setBoxText(const QString& control, const QString& text) {
  QWidget* box = boxes_.value(control);
  if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->setText(text);
  if (auto* combo = qobject_cast<QComboBox*>(box)) combo->setEditText(text);
  if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) platform::setMemoText(memo, text);
}

// Values are keyed by database column, not by control name.
store::OutputValues OutputForm::valuesFromPanel() const {
  store::OutputValues values;
  for (const store::OutputField& f : shape_.fields) values.insert(f.column, boxText(f.control));
  return values;
}

void OutputForm::clearEntryPanel() {
  for (const store::OutputField& f : shape_.fields) setBoxText(f.control, QString());
  for (EvidenceSlotRow* row : slotRows_) row->setStoredName(QString());
}

void OutputForm::loadRecord(qint64 rowid) {
  // A negative rowid skips the query. An empty result, whether from no rowid or no such record,
  // clears every box and slot name.
  const store::OutputValues values =
      rowid < 0 ? store::OutputValues() : store::loadOutputRecord(app_.form1()->ZConnection1, shape_, rowid);
  if (values.isEmpty()) {
    clearEntryPanel();
    return;
  }
  for (const store::OutputField& f : shape_.fields) setBoxText(f.control, values.value(f.column));
  // Slot i takes the name column of evidenceSlots[i], which relies on slotRows_ having been built
  // in the same order.
  for (size_t i = 0; i < slotRows_.size(); ++i) slotRows_[i]->setStoredName(values.value(shape_.evidenceSlots[i].nameColumn));
}

void OutputForm::copyOldKey() {
  // Runs after loadRecord, so each hidden box keeps the record's key value before the user can
  // change it.
  for (size_t i = 0; i < shape_.oldKey.size(); ++i) oldKeyBoxes_[i]->setText(boxText(shape_.oldKey[i].second));
}

// ---- The list ---------------------------------------------------------------------------------

void OutputForm::reloadList() {
  // The list and grid are emptied first, so if connecting or listing throws, the window shows no
  // rows and currentRow returns -1.
  list_ = {};
  grid_->clear();
  store::Connection& connection = app_.form1()->ZConnection1;
  connection.connect();
  store::OutputList list = store::listOutputRecords(connection, shape_);
  // A leading "No." column 30 px wide comes before the shape's list columns.
  QStringList titles{QStringLiteral("No.")};
  QVector<int> widths{30};
  for (const store::OutputListColumn& c : shape_.listColumns) {
    titles << c.title;
    widths << c.width;
  }
  grid_->setContents(list.fields, list.rows, titles, widths);
  list_ = std::move(list);
  // Selecting row 0 makes currentRowid refer to the first record after each reload.
  if (!list_.rowids.empty()) grid_->selectRow(0);
}

int OutputForm::currentRow() const {
  if (list_.rowids.empty()) return -1;
  // With no valid current index, row 0 is used; a row outside the list gives -1, so with three
  // rowids a current row of 5 yields -1.
  const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
  return row >= 0 && size_t(row) < list_.rowids.size() ? row : -1;
}

qint64 OutputForm::currentRowid() const {
  const int row = currentRow();
  return row < 0 ? -1 : list_.rowids[size_t(row)];
}

void OutputForm::copyListedColumns(int row) {
  // Each column is found by name in the listed fields. For example, with row 2 and the column at
  // index 4, the control gets rows[2][4] as text; a missing column or a row of -1 clears it.
  for (const auto& [column, control] : shape_.copiedOnClick) {
    const int at = list_.fields.indexOf(column);
    setBoxText(control, row >= 0 && at >= 0 ? list_.rows[size_t(row)][size_t(at)].toString() : QString());
  }
}

// ---- Views ------------------------------------------------------------------------------------

void OutputForm::showListView() {
  entryPanel_->hide();
  listPanel_->show();
}

void OutputForm::showEntryView(EntryMode mode) {
  mode_ = mode;
  listPanel_->hide();
  entryPanel_->show();
  for (size_t i = 0; i < slotRows_.size(); ++i) {
    EvidenceSlotRow* row = slotRows_[i];
    // Upload shows only in Edit and the notice only in Add; download shows in Edit or Review when
    // the slot has a stored name.
    row->uploadButton()->setVisible(mode == EntryMode::Edit);
    noticeIcons_[i]->setVisible(mode == EntryMode::Add);
    row->downloadButton()->setVisible(mode != EntryMode::Add && !row->storedName().isEmpty());
  }
  saveNew_->setVisible(mode == EntryMode::Add);
  // The update button is hidden in Review mode and after enterReviewMode, so a reviewed record has
  // no save button.
  saveEdit_->setVisible(mode != EntryMode::Add && !reviewMode_);
}

void OutputForm::enterReviewMode() {
  reviewMode_ = true;
  for (QPushButton* b : {edit_, delete_, add_}) b->hide();
  // The heading is one pixel taller in review mode; FormShow reapplies the same height on each
  // show.
  listHeading_->setFixedHeight(26);
  showListView();
}

// ---- Handlers ---------------------------------------------------------------------------------

void OutputForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show from the window system, such as a restore from minimised, does not reload;
  // only a show() call from code does.
  if (!event->spontaneous()) FormShow();
}

void OutputForm::FormShow() {
  listHeading_->setFixedHeight(reviewMode_ ? 26 : 25);
  resize(shape_.width, shape_.height);
  // Load failures are ignored: the window keeps whatever was loaded, and a failed reloadList
  // leaves the list empty.
  try {
    reloadList();
    loadRecord(currentRowid());
  } catch (const std::exception&) {
  }
  // Called directly because setText does not signal when the key text stays unchanged, and because
  // loading may have failed.
  KeyBoxChange();
}

void OutputForm::FormClose() {
  app_.form1()->show();
  hide();
}

void OutputForm::DBGridEh1KeyUp() {
  // An invalid index gives row -1, and a row outside the list is ignored.
  const int row = grid_->currentIndex().row();
  if (row < 0 || size_t(row) >= list_.rowids.size()) return;
  copyListedColumns(row);
}

void OutputForm::KeyBoxChange() {
  // The key box gets its text from loadRecord or from copyListedColumns.
  const bool selected = !boxText(shape_.keyBox).isEmpty();
  edit_->setEnabled(selected);
  delete_->setEnabled(selected);
}

void OutputForm::BitBtn4Click() {
  if (reviewMode_) return;
  // With -1 the record locator refuses uploads and downloads until a stored record is loaded.
  loadedRowid_ = -1;
  clearEntryPanel();
  showEntryView(EntryMode::Add);
}

void OutputForm::BitBtn2Click() {
  if (reviewMode_) return;
  // With no row selected this is -1: loadRecord clears the panel and BitBtn1Click later reports
  // "Proses gagal".
  loadedRowid_ = currentRowid();
  loadRecord(loadedRowid_);
  copyOldKey();
  showEntryView(EntryMode::Edit);
}

// Review does not check reviewMode_, because it is the one entry path left in review mode.
void OutputForm::BitBtn7Click() {
  loadedRowid_ = currentRowid();
  loadRecord(loadedRowid_);
  copyOldKey();
  showEntryView(EntryMode::Review);
}

void OutputForm::BitBtn5Click() {
  if (reviewMode_ || mode_ != EntryMode::Add) return;
  const store::OutputValues values = valuesFromPanel();
  // Any missing required field stops the save with a message and writes nothing.
  if (!store::missingRequiredFields(shape_, values).isEmpty()) {
    app_.dialogs().information(QStringLiteral("Silahkan lengkapi data"));
    return;
  }
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    // The new record is tied to the lecturer of the current login.
    store::insertOutputRecord(connection, shape_, values, app_.form1()->loginContext().lecturerId);
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Data tidak dapat disimpan"), e), e);
    return;
  }
  app_.dialogs().information(QStringLiteral("Data telah disimpan"));
  showListView();
  // FormShow reloads the list and loads its first record into the panel.
  FormShow();
}

void OutputForm::BitBtn1Click() {
  if (reviewMode_ || mode_ == EntryMode::Add) return;
  bool written = false;
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    // A negative loadedRowid_ skips the update, and an update that returns false also ends in the
    // failure message below.
    written = loadedRowid_ >= 0 && store::updateOutputRecord(connection, shape_, loadedRowid_, valuesFromPanel());
  } catch (const std::exception& e) {
    app_.dialogs().information(QStringLiteral("Proses gagal"));
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Data tidak dapat diubah"), e), e);
    return;
  }
  if (!written) {
    app_.dialogs().information(QStringLiteral("Proses gagal"));
    return;
  }
  app_.dialogs().information(QStringLiteral("Data telah disimpan"));
  showListView();
  FormShow();
}

void OutputForm::BitBtn3Click() {
  if (reviewMode_) return;
  const qint64 rowid = currentRowid();
  if (rowid < 0) return;
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    store::deleteOutputRecord(connection, shape_, rowid);
    reloadList();
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Data tidak dapat dihapus"), e), e);
    return;
  }
  // After a delete the boxes take the first row of the reloaded list, or are cleared when the list
  // is now empty.
  copyListedColumns(currentRow());
}

void OutputForm::BitBtn6Click() {
  try {
    // A failed reload is ignored and the list view is shown anyway.
    reloadList();
  } catch (const std::exception&) {
  }
  showListView();
}

void OutputForm::ChoiceExit(QComboBox* box) {
  const QString text = box->currentText();
  // Empty text and text equal to an item are kept. Other text is replaced by the field's fallback:
  // with items A and B, typed C and fallback A, the box shows A at index 0.
  if (text.isEmpty() || box->findText(text, Qt::MatchExactly) >= 0) return;
  const store::OutputField* field = shape_.field(box->objectName());
  if (!field) return;
  box->setCurrentIndex(box->findText(field->fallback, Qt::MatchExactly));
  box->setEditText(field->fallback);
}

void OutputForm::OtherChoiceSelect(int index) {
  auto* box = qobject_cast<QComboBox*>(boxes_.value(shape_.otherChoice));
  // The text box shows only while the picked item is "Lainnya"; picking any other item hides it
  // again.
  if (QWidget* other = boxes_.value(shape_.otherEdit); box && other) other->setVisible(box->itemText(index) == kOther);
}

// ---- Evidence files ---------------------------------------------------------------------------

RowLocator OutputForm::loadedRecordLocator() const {
  const qint64 rowid = loadedRowid_;
  const store::OutputFormShape& shape = shape_;
  // The rowid is captured by value and the shape by reference, so the locator is valid only while
  // this form exists. Each call checks that the record still exists and throws EvidenceError when
  // it does not.
  return [rowid, &shape](store::Connection& connection) {
    if (rowid < 0 || !store::outputRecordExists(connection, shape, rowid))
      throw store::EvidenceError(QStringLiteral("tidak ada data yang dipilih"));
    return rowid;
  };
}

store::EvidenceSlot OutputForm::evidenceSlot(size_t slot) const {
  return {shape_.evidenceSlots[slot].nameColumn, shape_.evidenceSlots[slot].bytesColumn};
}

void OutputForm::uploadSlot(size_t slot) {
  // Uploads happen only in the Edit entry view and never after enterReviewMode.
  if (reviewMode_ || mode_ != EntryMode::Edit) return;
  uploadIntoSlot(app_, *slotRows_[slot], evidenceSlot(slot), loadedRecordLocator());
}

void OutputForm::downloadSlot(size_t slot) {
  QString path;
  // Downloads work in any mode; when one succeeds, the chosen path goes into the slot's hidden
  // path box.
  if (downloadFromSlot(app_, *slotRows_[slot], evidenceSlot(slot), loadedRecordLocator(), {}, &path))
    pathBoxes_[slot]->setText(path);
}

}  // namespace editors
