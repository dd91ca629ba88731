/*
 * Builds one performance row: edits, memos, two editable boxes, save and delete buttons, five
 * evidence slot rows and hidden labels, all placed by fixed geometry and named from the row
 * number. The hidden labels hold the row's state: marker_ holds the row number while the row is
 * stored, holder_ holds the credited credits, and one label per slot holds the last download path.
 * showStored, showEmpty, showSaved and showDeleted fill the controls from store values. The credit
 * rule recomputes performance and credited credits when credits are typed or a recommendation is
 * chosen. Save, delete and slot requests leave as signals for the editor window.
 */
#include "rows/performance_row_panel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QValidator>
#include <functional>

#include "editors/evidence_slot_row.h"
#include "platform/controls.h"
#include "store/xy_table.h"

namespace rows {
namespace {

// An editable box that says when it drops its list down.
class CategoryBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // Set by the panel after construction; while it is unset, the popup opens as usual.
  std::function<void()> onDropDown;
  void showPopup() override {
    // Called before the popup opens, so the list opens under the already widened box.
    if (onDropDown) onDropDown();
    QComboBox::showPopup();
  }
};

constexpr int kNarrowCategory = 40;
constexpr int kWideCategory = 700;

// Refuses any input that is not credits: digits with at most one decimal point.
class CreditsValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Each edit is judged whole by store::isCreditsText. There is no Intermediate state, so a text
  // it refuses cannot be typed even as a step toward a valid one.
  State validate(QString& input, int&) const override { return store::isCreditsText(input) ? Acceptable : Invalid; }
};

// Credits only, typed or pasted.
void acceptOnlyCredits(QLineEdit* edit) { edit->setValidator(new CreditsValidator(edit)); }

// Rows 1 to 3 keep sPanel1 to sPanel3, and later rows are shifted by ten, so row 4 is sPanel14.
// This leaves sPanel4 to sPanel13 to the header cells.
QString panelName(int k) { return QStringLiteral("sPanel%1").arg(k <= 3 ? k : k + 10); }

}  // namespace


PerformanceRowPanel::PerformanceRowPanel(int number, QWidget* parent) : QFrame(parent), number_(number) {
  setObjectName(panelName(number));
  setFixedSize(kWidth, kHeight);
  setFrameShape(QFrame::StyledPanel);
  // Rows 2, 4, 6 and 8 get the tinted background; odd rows and row 10 keep the default.
  if (number % 2 == 0 && number <= 8) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(191, 205, 219));
    setPalette(p);
  }
  build();
  buildSlots();
  // Runs last, because showEmpty fills the slots and hidden labels built just above.
  showEmpty();
}

void PerformanceRowPanel::build() {
  const int k = number_;
  // Object names are numbered across all rows: four edits, three memos, two boxes and two buttons
  // per row. Row 2's first edit is therefore Edit5 and its first memo Memo4.
  rowNumber_ = addEdit(4 * k - 3, {2, 1, 33, 25});
  activity_ = addMemo(3 * k - 2, {35, 1, 206, 120});
  category_ = addBox(2 * k - 1, {241, 1, kNarrowCategory, 25}, xy::domain::performanceCategories());
  assignedCredits_ = addEdit(4 * k - 2, {520, 1, 50, 25});
  assignment_ = addMemo(3 * k - 1, {280, 1, 241, 48});
  period_ = addEdit(4 * k - 1, {570, 1, 111, 25});
  evidence_ = addMemo(3 * k, {682, 1, 183, 48});
  performanceCredits_ = addEdit(4 * k, {864, 1, 50, 25});
  recommendation_ = addBox(2 * k, {915, 1, 110, 25}, xy::domain::recommendations());
  QPushButton* save = addButton(2 * k - 1, QStringLiteral("Simpan"), {936, 96, 75, 25});
  QPushButton* remove = addButton(2 * k, QStringLiteral("Hapus"), {936, 56, 75, 25});
  marker_ = addHiddenLabel(QStringLiteral("sLabelFX%1").arg(k));
  holder_ = addHiddenLabel(QStringLiteral("Label%1").arg(80 + k));

  for (QPlainTextEdit* memo : {activity_, assignment_, evidence_}) platform::acceptOnlyCp1252(memo);
  platform::acceptOnlyCp1252(period_);
  platform::acceptOnlyCp1252(category_);
  platform::acceptOnlyCp1252(recommendation_);
  acceptOnlyCredits(assignedCredits_);
  acceptOnlyCredits(performanceCredits_);
  // Only row 1's category box loses its completer, so typing there does not complete from the
  // list.
  if (k == 1) category_->setCompleter(nullptr);
  // The cast holds because addBox always creates a CategoryBox.
  static_cast<CategoryBox*>(category_)->onDropDown = [this] { CategoryDropDown(); };
  platform::onExit(category_, [this] { CategoryExit(); });

  // Queued: an edit does not take a new text from inside its own change signal.
  connect(rowNumber_, &QLineEdit::textChanged, this, &PerformanceRowPanel::RowNumberChange, Qt::QueuedConnection);
  // textEdited fires only for user edits, so the setText inside applyCreditRule does not trigger
  // the rule again.
  connect(performanceCredits_, &QLineEdit::textEdited, this, &PerformanceRowPanel::CreditsChange);
  connect(recommendation_, &QComboBox::activated, this, &PerformanceRowPanel::RecommendationSelect);
  connect(save, &QPushButton::clicked, this, &PerformanceRowPanel::saveRequested);
  connect(remove, &QPushButton::clicked, this, &PerformanceRowPanel::deleteRequested);

  // The slot controls are left out; buildSlots gives them click focus only.
  tabStops_ = {rowNumber_, activity_, category_, assignedCredits_, assignment_, period_,
               evidence_, performanceCredits_, recommendation_, save, remove};
}

void PerformanceRowPanel::buildSlots() {
  // Each row uses fifteen Image numbers, so row 2 starts at Image16 for its first upload icon.
  const int first = 15 * (number_ - 1);
  auto image = [first](int i) { return QStringLiteral("Image%1").arg(first + i); };
  // Pictures of a row in their numbering: upload and download of the two assignment slots, upload
  // and download of the three performance slots, then the five delete icons.
  const int upload[] = {1, 2, 5, 6, 7};
  const int download[] = {3, 4, 8, 9, 10};
  const QRect places[] = {{284, 50, 236, 25}, {284, 74, 236, 25}, {683, 49, 181, 25}, {683, 73, 181, 25},
                          {683, 97, 181, 25}};
  for (int s = 0; s < store::kPerformanceSlotCount; ++s) {
    // Five slot labels per row: row 2, slot 0 gives Label6 and sLabel6.
    const int label = 5 * (number_ - 1) + s + 1;
    editors::EvidenceSlotNames names;
    names.nameEdit = QStringLiteral("Label%1").arg(label);
    names.upload = image(upload[s]);
    names.download = image(download[s]);
    // The five delete icons take numbers 11 to 15 within the row.
    names.clear = image(11 + s);
    auto* slot = new editors::EvidenceSlotRow(names, QString(), this);
    slot->setGeometry(places[s]);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    font.setItalic(true);
    slot->nameEdit()->setFont(font);
    slot->nameEdit()->setStyleSheet(QStringLiteral("color: red"));
    for (QWidget* w : std::initializer_list<QWidget*>{slot->nameEdit(), slot->uploadButton(), slot->downloadButton(),
                                                       slot->clearButton()})
      w->setFocusPolicy(Qt::ClickFocus);
    connect(slot, &editors::EvidenceSlotRow::uploadRequested, this, [this, s] { emit uploadRequested(s); });
    connect(slot, &editors::EvidenceSlotRow::downloadRequested, this, [this, s] { emit downloadRequested(s); });
    connect(slot, &editors::EvidenceSlotRow::clearRequested, this, [this, s] { emit clearRequested(s); });
    slots_[size_t(s)] = slot;
    downloadPaths_[size_t(s)] = addHiddenLabel(QStringLiteral("sLabel%1").arg(label));
  }
}

QLineEdit* PerformanceRowPanel::addEdit(int index, const QRect& geometry) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QStringLiteral("Edit%1").arg(index));
  edit->setGeometry(geometry);
  return edit;
}

QPlainTextEdit* PerformanceRowPanel::addMemo(int index, const QRect& geometry) {
  auto* memo = new QPlainTextEdit(this);
  memo->setObjectName(QStringLiteral("Memo%1").arg(index));
  memo->setGeometry(geometry);
  // Tab leaves the memo instead of inserting a tab character, which keeps the chained tab order
  // working.
  memo->setTabChangesFocus(true);
  return memo;
}

QComboBox* PerformanceRowPanel::addBox(int index, const QRect& geometry, const QStringList& items) {
  auto* box = new CategoryBox(this);
  box->setObjectName(QStringLiteral("ComboBox%1").arg(index));
  box->setEditable(true);
  // Typed text is not added to the list, but it stays the current text that fields() reads.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->addItems(items);
  box->setGeometry(geometry);
  return box;
}

QPushButton* PerformanceRowPanel::addButton(int index, const QString& caption, const QRect& geometry) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(QStringLiteral("BitBtn%1").arg(index));
  button->setGeometry(geometry);
  return button;
}

QLabel* PerformanceRowPanel::addHiddenLabel(const QString& name) {
  auto* label = new QLabel(this);
  label->setObjectName(name);
  label->hide();
  return label;
}

store::PerformanceFields PerformanceRowPanel::fields() const {
  store::PerformanceFields f;
  f.activity = platform::memoText(activity_);
  f.category = category_->currentText();
  f.assignment = platform::memoText(assignment_);
  f.assignedCredits = assignedCredits_->text();
  f.period = period_->text();
  f.evidence = platform::memoText(evidence_);
  f.performanceCredits = performanceCredits_->text();
  f.recommendation = recommendation_->currentText();
  return f;
}

void PerformanceRowPanel::showStored(const store::PerformanceRow& row) {
  // An empty stored number shows the panel's own number, which is how showEmpty shows 1 to 10.
  rowNumber_->setText(row.number.isEmpty() ? QString::number(number_) : row.number);
  platform::setMemoText(activity_, row.fields.activity);
  category_->setEditText(row.fields.category);
  platform::setMemoText(assignment_, row.fields.assignment);
  assignedCredits_->setText(store::creditsShown(row.fields.assignedCredits));
  period_->setText(row.fields.period);
  platform::setMemoText(evidence_, row.fields.evidence);
  performanceCredits_->setText(store::creditsShown(row.fields.performanceCredits));
  recommendation_->setEditText(row.fields.recommendation);
  for (int s = 0; s < store::kPerformanceSlotCount; ++s) {
    slots_[size_t(s)]->setStoredName(row.evidenceNames[size_t(s)]);
    // Loading a row drops any download path shown before.
    downloadPaths_[size_t(s)]->clear();
  }
  holder_->setText(row.creditedCredits);
  setStored(true);
}

void PerformanceRowPanel::showEmpty() {
  store::PerformanceRow empty;
  showStored(empty);
  // showStored always marks the row stored, so the mark is cleared afterwards.
  setStored(false);
}

void PerformanceRowPanel::showDeleted() {
  // The credits come from the recommendation still chosen, with empty credits and holder, before
  // showEmpty resets the box; they survive the reset.
  const QString credits = store::applyRecommendation(recommendation_->currentText(), QString(), QString()).performance;
  showEmpty();
  performanceCredits_->setText(credits);
}

void PerformanceRowPanel::showSaved(const store::Credits& written) {
  performanceCredits_->setText(store::creditsShown(written.performance));
  holder_->setText(written.credited);
  setStored(true);
}

// A row counts as stored while the hidden marker holds text; setStored writes the row number there
// or clears it.
bool PerformanceRowPanel::isStored() const { return !marker_->text().isEmpty(); }

void PerformanceRowPanel::setStored(bool stored) { marker_->setText(stored ? QString::number(number_) : QString()); }

QString PerformanceRowPanel::creditedCredits() const { return holder_->text(); }

void PerformanceRowPanel::setDownloadPath(int index, const QString& path) {
  downloadPaths_.at(size_t(index))->setText(path);
}

void PerformanceRowPanel::RowNumberChange() {
  // A number cleared by the user is refilled with the panel's own number.
  if (rowNumber_->text().isEmpty()) rowNumber_->setText(QString::number(number_));
}

void PerformanceRowPanel::CreditsChange() { applyCreditRule(); }

void PerformanceRowPanel::RecommendationSelect() { applyCreditRule(); }

void PerformanceRowPanel::applyCreditRule() {
  const store::Credits credits =
      store::applyRecommendation(recommendation_->currentText(), performanceCredits_->text(), holder_->text());
  holder_->setText(credits.credited);
  // Only a changed text is written back, because setText would move the cursor while the user is
  // typing.
  if (performanceCredits_->text() != credits.performance) performanceCredits_->setText(credits.performance);
}

// The wide box lies over the controls to its right until it narrows again.
void PerformanceRowPanel::CategoryDropDown() {
  category_->resize(kWideCategory, category_->height());
  // Raised above its sibling controls in this panel, so the widened box is not hidden under them.
  category_->raise();
}

// The focus that moves into the box's own open list has not left the box.
void PerformanceRowPanel::CategoryExit() {
  // While the box's own list is open, the exit is ignored and the box stays wide.
  if (category_->view()->isVisible()) return;
  category_->resize(kNarrowCategory, category_->height());
}

}  // namespace rows
